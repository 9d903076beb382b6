#pragma once
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/ui/Button.h"

// The language screen: asks for its banner while shown and for the menu banner when left by
// `back` or `apply`. Choosing and applying are the Language behaviour's; the layout binds them.
class LanguageUI : public teavora::engine::Behaviour {
  public:
    teavora::ui::Button* back = nullptr;
    teavora::ui::Button* apply = nullptr;

    // The last banner placement this screen asked for (empty until it asks).
    const std::string& requestedBanner() const { return requestedBanner_; }

  protected:
    void Awake() override;
    void OnEnable() override;

  private:
    void RequestBanner(const char* placement);
    std::string requestedBanner_;
};
