/*
 * Chooses normal mode first, then opens gameplay at index 0.
 */
#include "scene/DirectStart.h"

#include "Scripts/GameManager.h"

void DirectStart::Start() {
    GameManager::instance->startMode = Mode_Normal;
    GameManager::instance->InitGamePlay(0);
}
