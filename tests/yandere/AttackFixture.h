#pragma once
// Her attacks' rig: the real player body and health manager, recorders for her
// face, the camera's sequences and the inventory, and a bare game manager whose
// hint line shows what the player is told. She has a navigation agent but no
// mesh, so she never walks: a spot she is sent to counts as reached when she
// stands on it. Her temper is held still unless a test lets it run.
#include <string>
#include <vector>

#include "../player/ConditionRig.h"
#include "YandereFixture.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/ui/Text.h"
#include "game/VELK_GameManager.h"
#include "persistence/ConfigHandler.h"

namespace yanderetest {

struct DropRecorder : InventoryRole {
  std::vector<int> dropped;
  engine::GameObject* DropItemGroundAndGet(int itemId) override {
    dropped.push_back(itemId);
    return engine()->CreateGameObject("dropped key " + std::to_string(itemId));
  }
};

class Attack : public Rig {
 protected:
  void Ready(float distance, DifficultyChosen difficulty = DifficultyChosen::Hard) {
    Build(distance, difficulty);
    {
      engine::Engine::BuildScope scope(*game);
      agent = her->AddComponent<engine::NavMeshAgent>();
      for (const char* name : {"knife", "threatKnife"})
        controller->settings.knifes.emplace_back(game->CreateGameObject(name, her->transform()));
      camera = game->CreateGameObject("camera rig")->AddComponent<playertest::CameraRecorder>();
      engine::GameObject* manager = game->CreateGameObject("GAMEMANAGER");
      manager->AddComponent<ConfigHandler>();
      gm = manager->AddComponent<VELK_GameManager>();
      gm->HintText = game->CreateGameObject("HintText")->AddComponent<engine::Text>();
      inventory = game->CreateGameObject("Inventory")->AddComponent<DropRecorder>();
      gm->inventoryScript = inventory;
      for (const char* spot : {"backSpot", "frontSpot", "threatenPoint"}) {
        engine::GameObject* point = game->CreateGameObject(spot, player->transform());
        point->transform()->localPosition = {0.0f, 0.0f, std::string(spot) == "backSpot" ? -0.8f : 0.8f};
        (std::string(spot) == "backSpot" ? player->backSpot
         : std::string(spot) == "frontSpot" ? player->frontSpot
                                             : player->threatenPoint) = point;
      }
    }
    controller->hasCountedDown = true;
    Wake();
    mood->setEnabled(false);
    controller->playerAgent = agent;
    controller->isActive = true;
    player->controllable = true;
  }
  void Steps(int count) {
    for (int i = 0; i < count; ++i) controller->FixedUpdate();
  }
  /// A strike at close range: her temper and attack kind, the rest as each case sets it.
  void CloseIn(AIState state, KuruneState temper, AttackState kind) {
    EnterState(state);
    controller->playerKnows = true;
    mood->kuruneState = temper;
    mood->numberOfTimeSwitchedToYangire = 1;
    controller->currentAttackState = kind;
  }

  engine::NavMeshAgent* agent = nullptr;
  playertest::CameraRecorder* camera = nullptr;
  VELK_GameManager* gm = nullptr;
  DropRecorder* inventory = nullptr;
};

}  // namespace yanderetest
