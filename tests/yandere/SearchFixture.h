#pragma once
// Her patrol on a flat floor with a navigation mesh: her agent, the animator
// of her body and the one of her look target (whose triggers stay set, as no
// transition takes them, so a test can read which look she chose), a room
// with a locker, and the player `distance` ahead of her along z, facing her.
// She faces the player unless a test turns her away.
#include <string>

#include "YandereFixture.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerBuilder.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshTypes.h"
#include "engine/nav/NavigationSystem.h"
#include "player/footsteps/Footsteps.h"
#include "yandere/markup/AIInteractibleObject.h"
#include "yandere/markup/AIRoom.h"
#include "yandere/markup/CustomTag.h"
#include "yandere/markup/Waypoint.h"
#include "yandere/markup/WaypointGroup.h"

namespace searchtest {

inline constexpr const char* kLooks[] = {"LookLeft", "LookRight", "LookBehind"};

class SearchRig : public yanderetest::Rig {
 protected:
  /// Half the side of the square floor around her (units).
  static constexpr float kFloorHalf = 32.0f;

  void Ready(float distance, KuruneState temper) {
    Build(distance, DifficultyChosen::Normal);
    agent = her->AddComponent<engine::NavMeshAgent>();
    body = her->AddComponent<engine::Animator>();
    body->setController(engine::AnimatorControllerBuilder("Kurune")
                            .Trigger(YandereController::Param::LookingAroundCrazy)
                            .Trigger(YandereController::Param::CancelLookingAround)
                            .Layer("Base")
                            .State("Idle", 1.0f, true)
                            .Build());
    engine::GameObject* target = game->CreateGameObject("lookAtAnim", her->transform());
    look = target->AddComponent<engine::Animator>();
    engine::AnimatorControllerBuilder looks("LookTarget");
    for (const char* name : kLooks) looks.Trigger(name);
    look->setController(looks.Layer("Base").State("Ahead", 1.0f, true).Build());
    // Her creation already ran with the scene built, so her body parts added since are linked here.
    controller->playerAgent = agent;
    controller->anim = body;
    controller->settings.lookAtAnim = look;
    controller->hasCountedDown = true;  // the opening scene is not part of these runs
    Wake();
    engine::NavMeshBuildInput floor;
    const float h = kFloorHalf;
    floor.AddTriangles({{-h, 0.0f, -h}, {-h, 0.0f, h}, {h, 0.0f, h}, {h, 0.0f, -h}}, {0, 1, 2, 0, 2, 3},
                       engine::NavArea::Walkable);
    ASSERT_TRUE(game->System<engine::NavigationSystem>().Bake(floor).ok);
    controller->isActive = true;
    agent->speed = controller->settings.patrolSpeed;
    mood->kuruneState = temper;
    engine::Random::InitState(7);
  }

  /// Her physics steps alone: no frame, so no sequence or walk advances.
  void Steps(int count) {
    for (int i = 0; i < count; ++i) controller->FixedUpdate();
  }
  /// She looks away from the player, who is then behind her and unseen.
  void TurnHerAway() { her->transform()->setRotation(engine::Quat::LookRotation(-engine::Vec3::forward)); }

  /// The look her look target was asked for since the last call; "" for none.
  std::string TakeLook() {
    std::string picked;
    for (const char* name : kLooks) {
      if (!look->GetBool(name)) continue;
      picked += name;
      look->ResetTrigger(name);
    }
    return picked;
  }

  /// A room named `name` with one locker at `at`, its interaction spots `spots` units apart along x.
  AIInteractibleObject* RoomWithLocker(const char* name, const engine::Vector3& at, int spots) {
    room = game->CreateGameObject(name)->AddComponent<AIRoom>();
    room->roomName = name;
    engine::GameObject* lockerObject = game->CreateGameObject("locker");
    lockerObject->transform()->setPosition(at);
    auto* locker = lockerObject->AddComponent<AIInteractibleObject>();
    locker->isLocker = true;
    for (int i = 0; i < spots; ++i) {
      engine::GameObject* spot = game->CreateGameObject("spot", lockerObject->transform());
      spot->transform()->setPosition(at + engine::Vector3(1.0f + static_cast<float>(i), 0.0f, 0.0f));
      locker->pointsOfInteraction.emplace_back(spot);
    }
    room->lockers.emplace_back(locker);
    engine::GameObject* centre = game->CreateGameObject("roomPoint");
    centre->transform()->setPosition(at + engine::Vector3(0.0f, 0.0f, -3.0f));
    room->roomPoint = centre->AddComponent<Waypoint>();
    return locker;
  }

  /// The player hides in `locker` of the room, and she stands on that room's floor.
  void HideInLocker(AIInteractibleObject* locker) {
    player->isInLocker = true;
    steps->currentRoom = room;
    steps->currentLocker = locker;
    tile = game->CreateGameObject("tile")->AddComponent<CustomTag>();
    tile->room = room;
    controller->lastFloorTag = tile;
  }

  engine::NavMeshAgent* agent = nullptr;
  engine::Animator* body = nullptr;
  engine::Animator* look = nullptr;
  AIRoom* room = nullptr;
  CustomTag* tile = nullptr;
};

}  // namespace searchtest
