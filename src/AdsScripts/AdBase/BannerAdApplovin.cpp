/*
 * Refuses each banner operation by throwing std::logic_error with the operation's name in its
 * text.
 */
#include "AdsScripts/AdBase/BannerAdApplovin.h"

#include <stdexcept>

namespace Brisko::Scripts {

namespace {
[[noreturn]] void NotImplemented(const char* operation) {
    throw std::logic_error(std::string("BannerAdApplovin::") + operation +
                           ": Applovin banners are not implemented");
}
}  // namespace

BannerAdApplovin::BannerAdApplovin(std::string name_, AdNetwork adNetwork, BannerPosition position_,
                                   std::string adId, BannerAdManager& bannerAdManager)
    : BannerAd(std::move(name_), std::move(adId), adNetwork, position_, bannerAdManager) {
    // Inside the constructor this call reaches this class's own LoadAd, which throws, so
    // construction never completes: the base part already built is destroyed and the caller gets
    // the exception instead of an object.
    LoadAd();
}

void BannerAdApplovin::LoadAd() {
    NotImplemented("LoadAd");
}
void BannerAdApplovin::ShowAd() {
    NotImplemented("ShowAd");
}
void BannerAdApplovin::DestroyAd() {
    NotImplemented("DestroyAd");
}
bool BannerAdApplovin::IsAvailable() const {
    NotImplemented("IsAvailable");
}
void BannerAdApplovin::HideAd() {
    NotImplemented("HideAd");
}

}  // namespace Brisko::Scripts
