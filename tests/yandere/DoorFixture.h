#pragma once
// A classroom's front for her interactions: she stands at the origin facing
// +z on a baked square of floor, the room's door right in front of her (an
// AIInteractibleObject with its DynamicObject, a spot outside on her side and
// one inside, and a glass pane), and the room's light switch beside it. The
// player stands behind the door. Stand-ins record the switch's uses and the
// sounds played.
#include <vector>

#include "YandereFixture.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationSystem.h"
#include "interaction/DynamicObject.h"
#include "kit/BreakableWindow.h"
#include "yandere/markup/AIInteractibleObject.h"
#include "yandere/markup/AIRoom.h"
#include "yandere/markup/CustomTag.h"

namespace yanderetest {

/// The light-switch component of the switch: counts uses and flips `on`.
class SwitchRecorder : public LightSwitchRole {
 public:
  bool on = true;
  int uses = 0;
  bool IsOn() const override { return on; }
  void UseObject() override {
    ++uses;
    on = !on;
  }
};

class DoorRig : public Rig {
 protected:
  static constexpr float kDoorAhead = 1.5f;

  /// Builds the scene and switches her on in `state`; the player `distance` ahead, facing her.
  void Ready(AIState state, float distance = 10.0f) {
    Build(distance, DifficultyChosen::Normal);
    controller->hasCountedDown = true;  // the opening scene is not part of these runs
    {
      engine::Engine::BuildScope scope(*game);
      agent = her->AddComponent<engine::NavMeshAgent>();
      sounds = game->CreateGameObject("SoundManager")->AddComponent<SoundRecorder>();
      BuildRoom();
    }
    Wake();
    engine::NavMeshBuildInput floor;
    floor.AddTriangles({{-10.0f, 0.0f, -10.0f}, {-10.0f, 0.0f, 20.0f}, {10.0f, 0.0f, 20.0f}, {10.0f, 0.0f, -10.0f}},
                       {0, 1, 2, 0, 2, 3}, engine::NavArea::Walkable);
    ASSERT_TRUE(game->System<engine::NavigationSystem>().Bake(floor).ok);
    controller->playerAgent = agent;
    controller->isActive = true;
    EnterState(state);
  }

  void Steps(int count) {
    for (int i = 0; i < count; ++i) controller->FixedUpdate();
  }
  /// Runs her steps until `done` or `limit` steps; the number of steps taken.
  template <class Done>
  int StepsUntil(Done done, int limit = 1000) {
    int taken = 0;
    while (!done() && taken < limit) {
      controller->FixedUpdate();
      ++taken;
    }
    return taken;
  }
  void FaceAwayFromTheDoor() { her->transform()->setRotation(engine::Quat::LookRotation(-engine::Vec3::forward)); }
  /// Makes her stand where she is headed, so the walk counts as done.
  void StandAtDestination() { her->transform()->setPosition(agent->destination()); }
  engine::Vector3 Destination() const { return agent->destination(); }

  engine::NavMeshAgent* agent = nullptr;
  SoundRecorder* sounds = nullptr;
  AIRoom* room = nullptr;
  AIInteractibleObject* door = nullptr;
  DynamicObject* doorLeaf = nullptr;
  kit::BreakableWindow* pane = nullptr;
  AIInteractibleObject* lightSwitch = nullptr;
  SwitchRecorder* switchComponent = nullptr;
  CustomTag* roomFloor = nullptr;

 private:
  engine::GameObject* Spot(const char* name, engine::Transform* parent, const engine::Vector3& at) {
    engine::GameObject* spot = game->CreateGameObject(name, parent);
    spot->transform()->setPosition(at);
    return spot;
  }

  void BuildRoom() {
    engine::GameObject* roomObject = game->CreateGameObject("Room 1");
    room = roomObject->AddComponent<AIRoom>();
    room->roomName = "Room 1";
    room->roomType = RoomType::ClassRoom;
    roomFloor = roomObject->AddComponent<CustomTag>();
    roomFloor->aiFloorType = AIFloor::Room;
    roomFloor->room = room;

    engine::GameObject* doorObject = game->CreateGameObject("door", roomObject->transform());
    doorObject->transform()->setPosition({0.0f, 0.0f, kDoorAhead});
    auto* leafCollider = doorObject->AddComponent<engine::BoxCollider>();
    leafCollider->center = {0.0f, 1.1f, 0.0f};
    leafCollider->size = {1.2f, 2.2f, 0.1f};
    doorLeaf = doorObject->AddComponent<DynamicObject>();
    door = doorObject->AddComponent<AIInteractibleObject>();
    door->room = room;
    door->dynamicObj = doorLeaf;
    door->pointsOfInteraction.emplace_back(Spot("Spot Outside", doorObject->transform(), {0.0f, 0.0f, 0.8f}));
    door->pointsOfInteraction.emplace_back(Spot("Spot Inside", doorObject->transform(), {0.0f, 0.0f, 2.2f}));
    engine::GameObject* glass = game->CreateGameObject("glass", doorObject->transform());
    glass->transform()->setPosition({0.0f, 1.5f, kDoorAhead});
    pane = glass->AddComponent<kit::BreakableWindow>();
    door->glassWindow = pane;
    room->door.emplace_back(door);

    engine::GameObject* switchObject = game->CreateGameObject("switch", roomObject->transform());
    switchObject->transform()->setPosition({2.0f, 1.3f, 0.5f});
    lightSwitch = switchObject->AddComponent<AIInteractibleObject>();
    lightSwitch->room = room;
    lightSwitch->pointsOfInteraction.emplace_back(Spot("Switch Spot", switchObject->transform(), {2.0f, 0.0f, 0.0f}));
    switchComponent = switchObject->AddComponent<SwitchRecorder>();
    room->lightSwitch = lightSwitch;
  }
};

}  // namespace yanderetest
