#pragma once
// A room with two lockers and a window wall on a flat navigation mesh, for her
// locker, window and camera states. She stands at the origin; the room lies
// behind the wall at z = -3, with the player inside at z = -6 (behind her,
// out of sight), where locker A stands; locker B stands apart. Each locker is a "locker" object with its door (a dynamic
// object) and three interaction spots: in front, beside, and in its doorway.
// Her steps are run by hand, so she never walks: a spot she is sent to counts
// as reached when she is put on it (`PutHerAt`).
#include <filesystem>
#include <string>
#include <vector>

#include "YandereFixture.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshTypes.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/render/Camera.h"
#include "interaction/DynamicObject.h"
#include "yandere/markup/AIInteractibleObject.h"
#include "yandere/markup/AIRoom.h"
#include "yandere/markup/CustomTag.h"

namespace yanderetest {

/// The security cameras: one camera per channel and the spot she stares into it from.
class CctvStandIn : public CctvRole {
 public:
  int live = 0;
  std::vector<engine::Camera*> cameras;
  std::vector<engine::Transform*> lookAtPositions;
  int CurrentChannelLive() const override { return live; }
  engine::Camera* ChannelCamera(int channel) const override {
    return channel >= 0 && channel < static_cast<int>(cameras.size()) ? cameras[static_cast<size_t>(channel)] : nullptr;
  }
  engine::Transform* CamLookAtPosition(int channel) const override {
    return channel >= 0 && channel < static_cast<int>(lookAtPositions.size())
               ? lookAtPositions[static_cast<size_t>(channel)]
               : nullptr;
  }
};

class LockerRig : public Rig {
 protected:
  static constexpr float kRoomZ = -6.0f;

  /// The scene with her in `state`; the player stands in the room, in no locker.
  void Ready(AIState state, KuruneState temper = KuruneState::Yandere,
             DifficultyChosen difficulty = DifficultyChosen::Normal) {
    Build(kRoomZ, difficulty);
    agent = her->AddComponent<engine::NavMeshAgent>();
    anim = her->AddComponent<engine::Animator>();
    const auto file = std::filesystem::path(KURUNE_SOURCE_DIR) / "assets" / "animators" / "Yandere.json";
    anim->setController(engine::AnimatorController::Load(file.string()));
    sounds = game->CreateGameObject("SoundManager")->AddComponent<SoundRecorder>();

    room = game->CreateGameObject("A1")->AddComponent<AIRoom>();
    room->roomName = "A1";
    lockerA = Locker({0.0f, 0.0f, kRoomZ});
    lockerB = Locker({-3.0f, 0.0f, kRoomZ});
    room->lockers = {lockerA, lockerB};
    mainDoor = Door({4.0f, 0.0f, -3.0f});
    room->door = {mainDoor};
    for (const engine::Vector3& at : {engine::Vector3{4.0f, 0.0f, -1.0f}, engine::Vector3{3.0f, 0.0f, -4.0f},
                                      engine::Vector3{5.0f, 0.0f, -4.0f}})
      room->pointsForWaitingPlayer.push_back(Spot("waiting point", at)->transform());
    window = Spot("window", {0.0f, 0.0f, -2.0f});
    room->windowsPositions = {window->transform()};
    engine::GameObject* wall = game->CreateGameObject("window wall");
    wall->transform()->setPosition({0.0f, 1.5f, -3.0f});
    wall->AddComponent<engine::BoxCollider>()->size = {20.0f, 3.0f, 0.2f};

    herTile = game->CreateGameObject("outside A1")->AddComponent<CustomTag>();
    herTile->aiFloorType = AIFloor::Hall;
    herTile->outSideOfRoom = room;
    playerTile = game->CreateGameObject("A1 floor")->AddComponent<CustomTag>();
    playerTile->aiFloorType = AIFloor::Room;
    playerTile->room = room;

    AddToRoom();
    controller->hasCountedDown = true;  // the opening scene is not part of these runs
    Wake();
    engine::NavMeshBuildInput input;
    input.AddTriangles({{-10.0f, 0.0f, -10.0f}, {-10.0f, 0.0f, 10.0f}, {10.0f, 0.0f, 10.0f}, {10.0f, 0.0f, -10.0f}},
                       {0, 1, 2, 0, 2, 3}, engine::NavArea::Walkable);
    ASSERT_TRUE(game->System<engine::NavigationSystem>().Bake(input).ok);
    game->Frame();  // the agent joins the mesh
    // Both came after her creation looked for them.
    controller->playerAgent = agent;
    controller->anim = anim;
    controller->isActive = true;
    mood->kuruneState = temper;
    EnterState(state);
    controller->lastFloorTag = herTile;
    steps->currentRoom = room;
    steps->lastFloorTag = playerTile;
  }

  /// What a derived rig adds to the scene before she wakes and looks around her.
  virtual void AddToRoom() {}

  /// The player hides where they stand; only locker A stands there.
  void HidePlayerIn(AIInteractibleObject* locker) {
    player->isInLocker = true;
    steps->currentLocker = locker;
  }

  /// Puts her on `at` and sends her there, so she has arrived.
  void PutHerAt(const engine::Vector3& at) {
    her->transform()->setPosition(at);
    controller->PatrolToDestination(at);
  }

  /// Her agent heads for `at` (the mesh point under it).
  bool HeadsFor(const engine::Vector3& at) const {
    engine::Vector3 to = agent->destination() - at;
    to.y = 0.0f;
    return engine::Vec3::Magnitude(to) < 0.05f;
  }

  static engine::Vector3 SpotOf(const AIInteractibleObject* locker, size_t index) {
    return locker->pointsOfInteraction[index]->transform()->position();
  }

  void Steps(int count) {
    for (int i = 0; i < count; ++i) controller->FixedUpdate();
  }

  /// Steps until her state leaves `state`, at most `limit` steps; the steps taken.
  int StepsWhileIn(AIState state, int limit) {
    int taken = 0;
    while (ai->currentState == state && taken < limit) {
      controller->FixedUpdate();
      ++taken;
    }
    return taken;
  }

  engine::NavMeshAgent* agent = nullptr;
  engine::Animator* anim = nullptr;
  SoundRecorder* sounds = nullptr;
  AIRoom* room = nullptr;
  AIInteractibleObject* lockerA = nullptr;
  AIInteractibleObject* lockerB = nullptr;
  AIInteractibleObject* mainDoor = nullptr;
  engine::GameObject* window = nullptr;
  CustomTag* herTile = nullptr;
  CustomTag* playerTile = nullptr;

 protected:
  engine::GameObject* Spot(const char* name, const engine::Vector3& at) {
    engine::GameObject* spot = game->CreateGameObject(name);
    spot->transform()->setPosition(at);
    return spot;
  }

  AIInteractibleObject* Locker(const engine::Vector3& at) {
    engine::GameObject* object = game->CreateGameObject("locker");
    object->transform()->setPosition(at);
    auto* locker = object->AddComponent<AIInteractibleObject>();
    locker->isLocker = true;
    locker->room = room;
    locker->dynamicObj = object->AddComponent<DynamicObject>();
    for (const engine::Vector3& offset :
         {engine::Vector3{0.0f, 0.0f, 1.0f}, engine::Vector3{1.0f, 0.0f, 1.0f}, engine::Vector3{0.0f, 0.0f, 0.4f}})
      locker->pointsOfInteraction.push_back(Spot("locker spot", at + offset));
    return locker;
  }

  AIInteractibleObject* Door(const engine::Vector3& at) {
    engine::GameObject* object = game->CreateGameObject("door");
    object->transform()->setPosition(at);
    auto* door = object->AddComponent<AIInteractibleObject>();
    door->room = room;
    door->dynamicObj = object->AddComponent<DynamicObject>();
    return door;
  }
};

}  // namespace yanderetest
