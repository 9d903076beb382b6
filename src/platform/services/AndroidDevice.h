#pragma once
#include <string>
#include <string_view>

namespace teavora::platform {

// The parts of the Android device the game reaches through the current activity: the vibrator,
// native toasts, intents, opening URLs, the clipboard, and the app's identity.
class AndroidDevice {
  public:
    struct Intent {
        std::string action;
        std::string category;
        int flags = 0;
    };
    static constexpr int kFlagActivityNewTask = 268435456;
    static constexpr int kToastShort = 0;
    static constexpr int kToastLong = 1;

    virtual ~AndroidDevice() = default;
    virtual void Vibrate(int milliseconds) = 0;
    // "android.widget.Toast".makeText(context, text, duration).show(), built on the UI thread.
    virtual void ShowNativeToast(std::string_view text, int duration) = 0;
    // Starts the activity the intent names, as a new screen over the game. Returns false, having
    // started nothing, when the device has no activity for it (Android's ActivityNotFound);
    // never throws, so a caller on the frame loop only has to look at the result.
    virtual bool StartActivity(const Intent& intent) = 0;
    virtual void OpenUrl(std::string_view url) = 0;
    virtual void SetClipboard(std::string_view text) = 0;
    virtual std::string applicationIdentifier() const = 0;
    virtual std::string productName() const = 0;
};

}  // namespace teavora::platform
