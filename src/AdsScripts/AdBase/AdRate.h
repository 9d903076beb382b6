#pragma once
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/ui/Image.h"

namespace Brisko::Scripts {

// A native ad's star rating: each star image filled by how much of it the rating covers.
class AdRate : public teavora::engine::Behaviour {
  public:
    std::vector<teavora::ui::Image*> star;

    // 3.5 over five stars fills 1, 1, 1, 0.5, 0.
    void SetRate(float rate);
};

}  // namespace Brisko::Scripts
