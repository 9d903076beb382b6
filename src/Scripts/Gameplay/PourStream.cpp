#include "Scripts/Gameplay/PourStream.h"

#include "Scripts/GameManager.h"
#include "Scripts/Gameplay/WaterRotation.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"

void PourStream::Update() {
    if (!stream || !waterRotation) return;
    // The pour runs exactly while its sound does: the finger is down and the cup not yet full.
    const bool pouring = GameManager::instance &&
                         GameManager::instance->startMode == Mode_AddMilkTea &&
                         waterRotation->gameObject().activeInHierarchy() &&
                         waterRotation->pouringSound && waterRotation->pouringSound->isPlaying();
    stream->SetEnabled(pouring);
    if (!pouring) return;
    transform().SetPosition({0, topY, 0});
}
