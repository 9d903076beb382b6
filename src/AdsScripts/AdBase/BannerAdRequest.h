#pragma once
#include <string>
#include <utility>

#include "AdsScripts/AdBase/AdRequestInfo.h"

namespace Brisko::Scripts {

// A banner placement's request: where the banner sits and whether it may open collapsible.
class BannerAdRequest : public AdRequestInfo {
  public:
    BannerPosition adPosition = BannerPosition::Bottom;
    bool isCollapsible = false;

    BannerAdRequest() = default;
    BannerAdRequest(std::string name, AdNetwork network, std::string id, BannerPosition positon,
                    bool collapsible)
        : AdRequestInfo(std::move(name), network, std::move(id)),
          adPosition(positon),
          isCollapsible(collapsible) {}
};

}  // namespace Brisko::Scripts
