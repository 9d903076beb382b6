#pragma once
#include <memory>

#include "scene/SceneContext.h"

// The one scene of the game: builds every object and sets every field, in an order that lets
// the services register before the screens wake. The engine's Load then runs the hooks.
class GameScene {
  public:
    static std::unique_ptr<SceneContext> Build(teavora::engine::Scene& scene,
                                               const SceneData& data);
    // Every static single instance and process-wide flag back to its start value; run when a
    // scene is torn down so the next one starts fresh.
    static void ResetStatics();

  private:
    // The short dark-to-clear transition whenever the shown screen changes.
    static void BuildScreenFade(SceneContext& context);
    // The services the game's behaviours look up, checked once when the scene loads.
    static void RequireServices(teavora::engine::Scene& scene);
};
