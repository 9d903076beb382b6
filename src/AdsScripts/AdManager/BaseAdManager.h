#pragma once
#include "platform/engine/Behaviour.h"

namespace Brisko::Scripts {

// The base of the ad managers. Its object lives as long as the game: this game has one scene,
// so there is no scene change for it to survive.
class BaseAdManager : public teavora::engine::Behaviour {};

}  // namespace Brisko::Scripts
