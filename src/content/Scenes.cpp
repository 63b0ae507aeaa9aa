#include "content/Scenes.h"

#include "content/DemoYard.h"
#include "engine/core/Engine.h"

namespace content {

void RegisterScenes(engine::Engine& engine) { engine.scenes().AddToBuild("DemoYard", BuildDemoYard); }

std::string FirstScene() { return "DemoYard"; }

}  // namespace content
