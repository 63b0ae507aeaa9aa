#include "content/Scenes.h"

#include "content/DemoYard.h"
#include "content/TestRoom.h"
#include "engine/core/Engine.h"

namespace content {

void RegisterScenes(engine::Engine& engine) {
  engine.scenes().AddToBuild("DemoYard", BuildDemoYard);
  engine.scenes().AddToBuild(kTestRoomScene, BuildTestRoom);
}

std::string FirstScene() { return "DemoYard"; }

}  // namespace content
