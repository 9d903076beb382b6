#include "AdsScripts/AdBase/AdBase.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/Scene.h"  // Behaviour::Service
#include "platform/net/Reachability.h"

namespace Brisko::Scripts {

AdBase::AdBase(std::string name_, std::string adId, AdNetwork adNetwork)
    : name(std::move(name_)), id(std::move(adId)), network(adNetwork) {}

bool AdBase::HaveInternet(const teavora::engine::Behaviour& owner) {
    return owner.Service<teavora::platform::Reachability>().IsReachable();
}

}  // namespace Brisko::Scripts
