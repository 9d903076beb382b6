#pragma once
#include <string>

#include "AdsScripts/AdBase/AdNetwork.h"

namespace teavora::engine {
class Behaviour;
}

namespace Brisko::Scripts {

// One ad unit of a named placement on one network.
class AdBase {
  public:
    AdBase(std::string name, std::string adId, AdNetwork adNetwork);
    virtual ~AdBase() = default;
    AdBase(const AdBase&) = delete;
    AdBase& operator=(const AdBase&) = delete;

    const std::string& Name() const { return name; }
    const std::string& AdID() const { return id; }
    AdNetwork Network() const { return network; }

    virtual void LoadAd() = 0;
    virtual void ShowAd() = 0;
    virtual void DestroyAd() = 0;
    virtual bool IsAvailable() const = 0;

  protected:
    // The device has any network reachability; `owner` reaches the device.
    static bool HaveInternet(const teavora::engine::Behaviour& owner);

    std::string name;
    std::string id;
    AdNetwork network;
};

}  // namespace Brisko::Scripts
