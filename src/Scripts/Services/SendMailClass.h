#pragma once
#include <string>

namespace teavora::platform {
class AndroidDevice;
}

// The fixed feedback mail: to the developers' contact address, about the game by its own name.
// The scene binds the device and the address once.
class SendMailClass {
  public:
    static constexpr const char* kSubject = "Feedback about Teavora";

    static void Bind(teavora::platform::AndroidDevice* device, std::string contactEmail);
    // Opens the mail composer with the fixed mail; without a device nothing happens.
    static void SendEmail();

  private:
    static teavora::platform::AndroidDevice* device;
    static std::string email;
};
