#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ads/AdRequest.h"
#include "platform/ads/AdSize.h"
#include "platform/ads/AdmobTypes.h"
#include "platform/ads/AppOpenAd.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/ads/RewardedAd.h"

namespace teavora::ads {

// The Admob ad network SDK as the game calls it. Every call is made on the main thread and
// returns at once; completions and events come later, on the main thread, never inside the call
// that caused them.
class Admob {
  public:
    // A load's outcome: the ad and no error, or no ad and the error.
    template <class Ad>
    using LoadCallback = std::function<void(std::unique_ptr<Ad>, std::optional<LoadAdError>)>;
    using InitializationCallback = std::function<void(const InitializationStatus&)>;

    virtual ~Admob() = default;

    // Asks for every ad event to be raised on the main thread (the real network raises them on
    // its own thread otherwise). Call before anything else.
    virtual void SetRaiseAdEventsOnMainThread(bool onMainThread) = 0;
    // Starts the SDK; `onComplete` later receives every adapter's state. Loads need not wait
    // for it.
    virtual void Initialize(InitializationCallback onComplete) = 0;

    // A banner view for `unitId`, not yet loaded (see BannerView).
    virtual std::unique_ptr<BannerView> CreateBannerView(std::string unitId, AdSize size,
                                                         AdPosition position) = 0;
    // The anchored adaptive size for the current orientation; AdSize::kFullWidth for the full
    // safe width of the screen.
    virtual AdSize CurrentOrientationAnchoredAdaptiveBannerSize(int widthDp) const = 0;

    // Full-screen loads: `onLoaded` runs once, when the ad arrived or the load failed.
    virtual void LoadInterstitialAd(std::string unitId, const AdRequest& request,
                                    LoadCallback<InterstitialAd> onLoaded) = 0;
    virtual void LoadRewardedAd(std::string unitId, const AdRequest& request,
                                LoadCallback<RewardedAd> onLoaded) = 0;
    virtual void LoadAppOpenAd(std::string unitId, const AdRequest& request,
                               LoadCallback<AppOpenAd> onLoaded) = 0;
};

}  // namespace teavora::ads
