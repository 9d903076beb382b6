/*
 * Starts consent through the ads singleton; without one, nothing happens.
 */
#include "scene/ConsentStart.h"

#include "Scripts/Services/AdsUtilities.h"

void ConsentStart::Start() {
    if (AdsUtilities::instance) AdsUtilities::instance->StarCMP_Admod();
}
