#pragma once

// The banner placements the screens ask for by name, and the one way a screen asks: through the
// ad service's banner manager, once there is one.
class BannerPlacement {
  public:
    static constexpr const char* kMenu = "146_BANNER_COLLAP_MENU";
    static constexpr const char* kSelect = "146_BANNER_COLLAP_SELECT";
    static constexpr const char* kLanguage = "146_BANNER_COLLAP_LANGUAGE";
    static constexpr const char* kDIY = "146_BANNER_COLLAP_DIY";
    static constexpr const char* kDIY2 = "146_BANNER_COLLAP_DIY2";
    static constexpr const char* kPlay = "146_BANNER_PLAY";

    // Every placement, as the scene lists them for the banner manager.
    struct Entry {
        const char* name;
        bool collapsible;
    };
    static constexpr Entry kAll[] = {
        {kMenu, true}, {kSelect, true}, {kLanguage, true},
        {kDIY, true},  {kDIY2, true},   {kPlay, false},
    };

    // Shows the named placement, hiding the one shown before; before the ad service has its
    // banner manager nothing happens.
    static void Show(const char* placement);
};
