#include "content/Scenes.h"

#include "content/DemoYard.h"
#include "content/MovementYard.h"
#include "content/School.h"
#include "content/TestRoom.h"
#include "engine/core/Engine.h"

namespace content {

void RegisterScenes(engine::Engine& engine) {
  engine.scenes().AddToBuild("DemoYard", BuildDemoYard);
  engine.scenes().AddToBuild(kTestRoomScene, BuildTestRoom);
  engine.scenes().AddToBuild(kMovementYardScene, BuildMovementYard);
  engine.scenes().AddToBuild(kSchoolScene, BuildSchool);
}

std::string FirstScene() { return "DemoYard"; }

}  // namespace content
