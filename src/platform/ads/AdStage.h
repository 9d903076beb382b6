#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Screen.h"

namespace teavora::platform {
struct DeviceRecord;
}

namespace teavora::engine {
class Scene;
}

namespace teavora::ads {

// The screen the simulated ad networks draw on, and the player's hand on it. A shown full-screen
// ad stays here until the player closes it (the scenario's `ad close` / `ad reward`, the desktop
// test ad's close button); the banners on screen are listed for drawing and the state dump.
// Everything that comes on screen is also appended to the device record (ads, banners).
//
// Both networks must be built with the same stage, and the stage must outlive them and every ad
// object they hand out. Main thread only.
class AdStage {
  public:
    static constexpr std::string_view kAdmob = "Admob";
    static constexpr std::string_view kIronSource = "IronSource";

    using Ticket = std::uint64_t;  // 0 means "not on stage"

    struct FullScreenAd {
        std::string network;  // kAdmob, kIronSource
        std::string format;   // AdFormatName: "interstitial", "rewarded", "appOpen"
        std::string unit;     // Admob unit id or IronSource placement
    };
    // How the stage reaches back into the network for the player's actions. Each runs on the
    // main thread; the network raises the matching events later, not inside these calls.
    struct FullScreenControls {
        std::function<void()> close;
        std::function<void()> grantReward;  // empty for ads that grant nothing
        std::function<void()> click;
    };
    struct Banner {
        std::string network;
        std::string unit;      // Admob unit id or IronSource placement
        std::string position;  // "top", "bottom", "center", ...
        int widthDp = 0;
        int heightDp = 0;
        // A collapsible banner's ad first opens over the game, expandedHeightDp high, with a
        // collapse control; collapsed, it sits at its own size.
        bool expanded = false;
        int expandedHeightDp = 0;
    };
    // Where a tap on the screen lands among the visible banners.
    struct BannerHit {
        std::size_t index = 0;  // in visibleBanners()
        bool collapse = false;  // on the expanded banner's collapse control
    };

    // ---- where banners sit on a screen (screen pixels, origin top-left, y down) ----
    struct PixelRect {
        float x = 0, y = 0, width = 0, height = 0;
    };
    // A phone screen is this many dp wide, whatever its pixels.
    static constexpr int kScreenWidthDp = 411;
    static float PixelsPerDp(const ui::Screen& screen);
    // The safe area in dp: what anchored adaptive banners are sized for.
    static int SafeWidthDp(const ui::Screen& screen);
    static int SafeHeightDp(const ui::Screen& screen);
    // Where `banner` is drawn: centred (or at its corner) inside the safe area's width, at the
    // safe area's bottom, top or middle; an expanded banner grows from that edge.
    static PixelRect BannerRect(const Banner& banner, const ui::Screen& screen);
    // The collapse control of an expanded banner: a round button at the end of the edge that
    // faces the game (the top edge of a bottom banner).
    static PixelRect CollapseRect(const Banner& banner, const ui::Screen& screen);
    // The band a bottom anchored adaptive banner takes on `screen`: the full safe width, at the
    // bottom of the safe area, as high as the banner. Layouts keep every control out of it on
    // the screens that request a banner, whether or not one is on screen at the moment.
    static PixelRect BannerBand(const ui::Screen& screen);

    AdStage(engine::Scene& scene, platform::DeviceRecord& record);
    AdStage(const AdStage&) = delete;
    AdStage& operator=(const AdStage&) = delete;

    // ---- what the player sees and does ----
    bool fullScreenOnScreen() const { return current_.has_value(); }
    // {network, format, unit} of the full-screen ad on screen.
    std::optional<FullScreenAd> onScreen() const;
    // Closes the full-screen ad on screen; false if there is none.
    bool Close();
    // Grants the reward of the ad on screen (if it grants one), then closes it; false if none.
    bool GrantRewardAndClose();
    // Taps the full-screen ad on screen; false if there is none.
    bool ClickFullScreen();
    std::vector<Banner> visibleBanners() const;
    // Taps the index-th visible banner; false if there is no such banner.
    bool ClickBanner(std::size_t index);
    // Taps the collapse control of the index-th visible banner; false if there is no such
    // banner or it is not expanded.
    bool CollapseBanner(std::size_t index);
    // The banner (and whether its collapse control) at (x, y) in screen pixels, y down; the
    // last one to come on screen wins where two overlap.
    std::optional<BannerHit> BannerAt(const ui::Screen& screen, float x, float y) const;

    // ---- the state dump ----
    // {"network", "format"} of the full-screen ad on screen, or null.
    nlohmann::json AdJson() const;
    // Per network the formats loaded and ready to show now, e.g.
    // {"Admob": ["interstitial", "rewarded"], "IronSource": []}. Both networks are always listed.
    nlohmann::json AdsReadyJson() const;
    // The visible banners: [{"network", "unit", "position", "expanded"}].
    nlohmann::json BannersJson() const;

    // ---- used by the networks ----
    // Puts a full-screen ad on screen and records it; 0 when another one is already there.
    Ticket Present(FullScreenAd ad, FullScreenControls controls);
    // Takes the ad off screen without a close (its ad object was destroyed). Unknown tickets
    // are ignored.
    void Withdraw(Ticket ticket);
    // `collapse` runs when the player collapses an expanded banner (empty: it cannot be).
    Ticket AddBanner(Banner banner, std::function<void()> click,
                     std::function<void()> collapse = {});
    // A banner on screen changes shape (collapsed, for one); unknown tickets are ignored.
    void UpdateBanner(Ticket ticket, Banner banner);
    void RemoveBanner(Ticket ticket);
    // How a network tells which formats it has ready; replaced on each call, cleared with an
    // empty function.
    void SetReadyFormats(std::string_view network, std::function<std::vector<std::string>()> ready);

  private:
    struct ShownFullScreen {
        Ticket ticket;
        FullScreenAd ad;
        FullScreenControls controls;
    };
    struct ShownBanner {
        Banner banner;
        std::function<void()> click;
        std::function<void()> collapse;
    };

    double Now() const;

    engine::Scene* scene_;
    platform::DeviceRecord* record_;
    Ticket nextTicket_ = 1;
    std::optional<ShownFullScreen> current_;
    std::map<Ticket, ShownBanner> banners_;  // in the order they came on screen
    std::map<std::string, std::function<std::vector<std::string>()>, std::less<>> ready_;
};

}  // namespace teavora::ads
