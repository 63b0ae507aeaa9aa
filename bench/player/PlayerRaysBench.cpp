// One frame of the rays the player's camera casts in the real school: the
// interaction ray, the examine and drag rays, the tap controller's ray, the
// lean's side ray and the door ray under the pointer, each component's whole
// per-frame step, with the player in a classroom looking at a book on a desk.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "../SchoolFolder.h"
#include "content/School.h"
#include "content/Scenes.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Resources.h"
#include "game/Tutorial.h"
#include "interaction/DragRigidbody.h"
#include "interaction/DynamicObjectController.h"
#include "interaction/ExamineManager.h"
#include "interaction/InteractManager.h"
#include "persistence/Corvane/FileWriteQueue.h"
#include "player/camera/MouseLook.h"
#include "player/functions/PlayerFunctions.h"
#include "player/functions/PlayerOpenDoor.h"

namespace {

using Folder = bench::SchoolFolder;

void BM_PlayerRaysOneFrame(benchmark::State& state) {
  engine::Log::SetPrinting(false);
  Folder folder;
  engine::EngineOptions options;
  options.paths = engine::AppPaths::Under(folder.root);
  engine::Engine game(options);
  game.System<engine::Resources>().SetRoot(std::filesystem::path(KURUNE_SOURCE_DIR) / "assets");
  content::PrepareGame(game);
  // A player who has seen the opening skips it at the tutorial screen, and the chair lets go.
  game.prefs().SetInt(Tutorial::kIntroPreference, 1);
  game.scenes().LoadScene(content::kSchoolScene);
  game.RunFrames(2);
  auto* tutorial = game.FindObjectOfType<Tutorial>();
  auto* skip = tutorial && tutorial->startButton ? tutorial->startButton->GetComponent<engine::Button>() : nullptr;
  if (!skip || !tutorial->startButton->activeInHierarchy()) {
    state.SkipWithError("the school's tutorial screen offers no start that skips the opening");
    return;
  }
  skip->onClick.Invoke();
  game.RunSeconds(1.0f);
  engine::GameObject* player = game.Find("FPSPLAYER");
  engine::Camera* eye = engine::Camera::main(game);
  if (!player || !eye) {
    state.SkipWithError("the school has no player or camera");
    return;
  }
  // In a classroom, a step from a book on a desk, looking down at it.
  engine::GameObject* book = nullptr;
  for (engine::Transform* thing : game.Find("Places")->transform()->children()) {
    if (thing->gameObject()->CompareTag("Grab")) book = thing->gameObject();
  }
  if (!book) {
    state.SkipWithError("no book lies in the school");
    return;
  }
  const engine::Vector3 target = book->transform()->position();
  const engine::Vector3 feet{target.x + 0.8f, 0.0f, target.z - 0.8f};
  player->transform()->setPosition(feet + engine::Vector3(0.0f, 1.02f, 0.0f));
  const engine::Vector3 flat{target.x - feet.x, 0.0f, target.z - feet.z};
  player->transform()->setRotation(engine::Quat::Euler(0.0f, glm::degrees(std::atan2(flat.x, flat.z)), 0.0f));
  if (auto* look = player->GetComponentInChildren<MouseLook>()) {
    const float rise = target.y - eye->transform()->position().y;
    look->playerOriginalRotation = player->transform()->rotation();
    look->SetRotation({0.0f, glm::degrees(std::atan2(rise, engine::Vec3::Magnitude(flat)))});
  }
  engine::GameObject* camera = eye->gameObject();
  auto* door = camera->AddComponent<PlayerOpenDoor>();
  game.RunFrames(3);
  auto* interact = camera->GetComponent<InteractManager>();
  auto* examine = camera->GetComponent<ExamineManager>();
  auto* drag = camera->GetComponent<DragRigidbody>();
  auto* mouse = camera->GetComponent<DynamicObjectController>();
  auto* lean = camera->GetComponent<PlayerFunctions>();
  if (!interact || !examine || !drag || !mouse || !lean) {
    state.SkipWithError("the camera lacks one of the player's ray components");
    return;
  }
  for (auto _ : state) {
    interact->Update();
    examine->Update();
    drag->Update();
    mouse->Update();
    lean->Update();
    door->Update();
  }
  state.counters["aimedAtGrab"] = drag->objectRaycast ? 1.0 : 0.0;
}
BENCHMARK(BM_PlayerRaysOneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
