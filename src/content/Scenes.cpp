#include "content/Scenes.h"

#include "content/DemoYard.h"
#include "content/LoadingScene.h"
#include "content/MainMenu.h"
#include "content/MovementYard.h"
#include "content/School.h"
#include "content/TestRoom.h"
#include "engine/core/Engine.h"
#include "persistence/Corvane/AppFolders.h"

namespace content {

void PrepareGame(engine::Engine& engine) {
  // Before any scene wakes: a save handler may read before the settings handler does.
  Corvane::UseApplicationFolders(engine.options().paths);
  RegisterScenes(engine);
}

void RegisterScenes(engine::Engine& engine) {
  engine.scenes().AddToBuild(kMainMenuScene, BuildMainMenu);    // 0: the main menu
  engine.scenes().AddToBuild(kLoadingScene, BuildLoadingScene);  // 1: every level opens through it
  engine.scenes().AddToBuild(kSchoolScene, BuildSchool);         // 2: the first level
  engine.scenes().AddToBuild("DemoYard", BuildDemoYard);
  engine.scenes().AddToBuild(kMovementYardScene, BuildMovementYard);
  engine.scenes().AddToBuild(kTestRoomScene, BuildTestRoom);
}

std::string FirstScene() { return kSchoolScene; }

}  // namespace content
