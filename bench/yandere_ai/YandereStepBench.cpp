// One physics step of the yandere (her controller's step with its perception
// queries, her perception's glow, her mood) in the real school, with the
// player in view down the ground-floor hall and out of view a storey above.
// She is chasing (the contact memory casts its sight rays every step). In the
// chase at strike range she is close enough to strike and goes through the
// whole strike choice every step; her non-lethal mood makes her hold the blow,
// so the step is the same each time.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "content/School.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavigationSystem.h"
#include "player/body/HealthManager.h"
#include "player/body/PlayerController.h"
#include "yandere/ai/YandereAI.h"
#include "yandere/ai/YandereController.h"
#include "yandere/ai/YandereMoodController.h"
#include "yandere/ai/YanderePrefab.h"
#include "yandere/markup/StalkPointGroup.h"
#include "yandere/markup/WaypointGroup.h"

namespace {

using engine::Vector3;

struct SchoolWithHer {
  engine::Engine game;
  YandereController* controller = nullptr;

  explicit SchoolWithHer(const Vector3& herPosition) {
    engine::Log::SetPrinting(false);
    const std::filesystem::path assets = std::filesystem::path(KURUNE_SOURCE_DIR) / "assets";
    game.scenes().AddToBuild(content::kSchoolScene, [assets](engine::Scene& scene) {
      const content::SchoolLayoutLoad load = content::LoadSchoolLayout(assets / content::kSchoolLayoutFile);
      if (load.layout) content::BuildSchoolFrom(scene, *load.layout);
    });
    game.scenes().LoadScene(content::kSchoolScene);
    game.Frame();
    game.System<engine::NavigationSystem>().BakeScene();
    PlayerController* player = game.FindObjectOfType<PlayerController>();
    player->transform()->setPosition({32.0f, 1.0f, 14.0f});
    // She faces along the hall, towards the player's end of it.
    engine::GameObject* her = game.Instantiate(yandere_prefab::YanderePrefab(assets), herPosition,
                                               engine::Quat::LookRotation(engine::Vec3::right), nullptr);
    controller = her->GetComponent<YandereController>();
    controller->playerChar = player;
    controller->settings.playerHead = player->playerHeadPos;
    controller->aI->player = player;
    controller->aI->Waypoints = game.FindObjectOfType<WaypointGroup>();
    controller->aI->stalkPoints = game.FindObjectOfType<StalkPointGroup>();
    controller->hasCountedDown = true;
    controller->isActive = true;
    game.RunFrames(5);
    // Settled on the mesh, she is turned to look along the hall (the agent turned her while standing).
    her->transform()->setRotation(engine::Quat::LookRotation(engine::Vec3::right));
  }

  /// Her violent temper, unspent, in a mood that holds every blow.
  void HoldTheBlow() {
    controller->mood->kuruneState = KuruneState::Yangire;
    controller->mood->numberOfTimeSwitchedToYangire = 1;
    controller->mood->nonLethal = true;
  }

  // Her controller's step runs her mood's first.
  void Step() {
    controller->aI->currentState = AIState::Attacking;
    controller->lastTimeDetected = 0.0f;
    controller->mood->timeSinceTurnedYangire = 100.0f;
    controller->FixedUpdate();
    controller->aI->FixedUpdate();
  }
};

void StepWithPlayer(benchmark::State& state, const Vector3& herPosition, bool holdTheBlow = false) {
  SchoolWithHer school(herPosition);
  if (holdTheBlow) school.HoldTheBlow();
  const bool inView = school.controller->IsInViewRange();
  for (auto _ : state) school.Step();
  state.counters["playerInView"] = inView ? 1.0 : 0.0;
}

void BM_StepPlayerInView(benchmark::State& state) { StepWithPlayer(state, {24.0f, 0.0f, 14.0f}); }
void BM_StepPlayerOutOfView(benchmark::State& state) { StepWithPlayer(state, {32.0f, 4.0f, 22.0f}); }
void BM_StepChaseAtStrikeRange(benchmark::State& state) { StepWithPlayer(state, {30.5f, 0.0f, 14.0f}, true); }

}  // namespace

BENCHMARK(BM_StepPlayerInView)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_StepPlayerOutOfView)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_StepChaseAtStrikeRange)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
