#pragma once
#include <atomic>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/services/RemoteConfig.h"

class AdsUtilities;
namespace teavora::ads {
struct AdValue;
struct IronSourceImpressionData;
}  // namespace teavora::ads

// Starts the analytics and remote-configuration services when the game starts, applies the
// remote values that tune advertising to the ad service, then lets it load ads. Owns the
// readiness flags and the one analytics operation.
class FirebaseManager : public teavora::engine::Behaviour {
  public:
    // Remote keys and the defaults registered before the first fetch.
    static constexpr const char* kKeyTimeForInter = "TIME_FOR_INTER_146";
    static constexpr const char* kKeyBannerHome = "BANNER_HOME_146";
    static constexpr const char* kKeyCmpEnabled = "CMP_ENABLED";
    static constexpr const char* kKeyLevelCmp = "LEVEL_CMP";
    static constexpr std::int64_t kDefaultTimeForInter = 30;
    static constexpr bool kDefaultBannerHome = true;
    static constexpr std::int64_t kDefaultCmpEnabled = 0;
    static constexpr const char* kDefaultLevelCmp = "-1";
    static constexpr int kNoLevel = -1;  // the consent-level list when nothing usable is left
    static constexpr double kTokenToastSeconds = 1;

    // Set in the scene.
    AdsUtilities* adsUtilities = nullptr;
    bool getTokenFirebase = false;

    // Readiness flags: false when the process starts, each turns true once. `initComplete` is
    // written by the dependency check's continuation, which may run on a worker thread.
    static std::atomic<bool> initComplete;
    static bool fetchedComplete;
    static bool bannerHome;

    static FirebaseManager* instance;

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

    // "play_level_count" in the settings store.
    static int PlayLevel();
    static void SetPlayLevel(int value);

    // The consent levels of a "LEVEL_CMP" text: comma-separated decimal integers, white space
    // around each accepted. Fields that are not integers are skipped (each named in a warning
    // line); [-1] when none is left.
    static std::vector<int> ParseLevels(const std::string& text, teavora::engine::Logger& log);

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void InitRemoteConfig();
    void FetchDataAsync();
    void FetchComplete(teavora::platform::FetchTaskResult fetchTask);
    void ApplyRemoteValues();
    void OnTokenReceive(const std::string& token);
    std::int64_t ReadInteger(const char* key, std::int64_t fallback);
};
