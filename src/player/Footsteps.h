#pragma once
// The player's footsteps, heard on every contact of the body with the world.
// This is where the game learns which room, locker and light set the player
// is in: the floor tile last stood on decides them (see UpdateFloorTag).
//
// A floor object without a CustomTag is a level fault: it is reported once and
// the player's room stays as the last tagged tile left it.
#include <string>

#include "engine/core/Component.h"
#include "engine/physics/Collision.h"

namespace engine {
class CharacterController;
}
class AIInteractibleObject;
class AIRoom;
class CustomTag;
class PlayerController;

class Footsteps : public engine::Component {
 public:
  /// Found on the same object on creation when the level leaves them empty.
  engine::Ref<engine::CharacterController> controller;
  engine::Ref<PlayerController> playerController;

  // --- kept at run time ---
  /// Tag of the object last touched.
  std::string curMat;
  /// Body speed at the last contact (units per second).
  float speed = 0.0f;
  /// The floor tile last stood on.
  engine::Ref<CustomTag> lastFloorTag;
  engine::Ref<engine::GameObject> lastFloor;
  /// The player's room and locker as the floor tiles say; the yandere reads them.
  engine::Ref<AIRoom> currentRoom;
  engine::Ref<AIInteractibleObject> currentLocker;

  void Awake() override;
  void OnControllerColliderHit(const engine::ControllerColliderHit& hit) override;

  /// The room and light-set bookkeeping for a touch of `touched`.
  void UpdateFloorTag(engine::GameObject& touched);

 private:
  void EnterRoomOrLocker(const CustomTag& tile);
  void LeaveRoom();
  void SetInLocker(bool inLocker);
  /// The floor tag of a "Floor" object, or none (reported once per object).
  CustomTag* FloorTagOf(engine::GameObject& touched);

  const engine::GameObject* reportedUntagged_ = nullptr;
};
