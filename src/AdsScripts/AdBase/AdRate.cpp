#include "AdsScripts/AdBase/AdRate.h"

namespace Brisko::Scripts {

void AdRate::SetRate(float rate) {
    for (std::size_t k = 0; k < star.size(); ++k) {
        const float index = static_cast<float>(k);
        float fill = 0;
        if (index + 1 <= rate) {
            fill = 1;
        } else if (index < rate) {
            fill = rate - index;
        }
        if (star[k]) star[k]->fillAmount = fill;
    }
}

}  // namespace Brisko::Scripts
