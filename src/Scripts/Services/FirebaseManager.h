#pragma once
#include <atomic>
#include <string>

#include "platform/engine/Behaviour.h"

class AdsUtilities;
namespace teavora::ads {
struct AdValue;
struct IronSourceImpressionData;
}  // namespace teavora::ads

// Starts the analytics and remote-configuration services, applies the remote values to the ad
// service and then lets it load ads. Owns the readiness flags and the one analytics operation.
class FirebaseManager : public teavora::engine::Behaviour {
public:
    // Set in the scene.
    AdsUtilities* adsUtilities = nullptr;
    bool getTokenFirebase = false;

    // Readiness flags: false when the process starts, each turns true once. `initComplete` is
    // written by the dependency check's continuation, which may run on a worker thread.
    static std::atomic<bool> initComplete;
    static bool fetchedComplete;
    static bool bannerHome;

    // Logs the event name at warning level, then hands it to the analytics service unless the
    // service is not ready yet, in which case the event is dropped (not queued).
    static void TrackEvent(const std::string& eventName);

    // Ad revenue of one paid impression (FirebaseManagerRevenue.cpp): SendRevAdjust tracks an
    // attribution record (no readiness check); SendRevFirebase logs "ad_impression" once
    // analytics is ready and drops it before. Impression data without a revenue reports neither.
    static void SendRevAdjust(const teavora::ads::IronSourceImpressionData& impressionData);
    static void SendRevFirebase(const teavora::ads::IronSourceImpressionData& impressionData);
    static void SendRevAdjust(const teavora::ads::AdValue& adValue);
    static void SendRevFirebase(const teavora::ads::AdValue& adValue);

    static FirebaseManager* instance;

protected:
    void Awake() override;
    void OnDestroy() override;
};
