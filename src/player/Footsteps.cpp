/*
 * Turns the contacts of the character controller into the player's room, locker and light set.
 * Each contact records the touched tag and the body's speed, then UpdateFloorTag compares the tile
 * with the last one. A change of floor kind leads to EnterRoomOrLocker or LeaveRoom, and both pass
 * the locker state on to the player controller.
 */
#include "player/Footsteps.h"

#include "engine/core/Log.h"
#include "engine/physics/CharacterController.h"
#include "player/PlayerController.h"
#include "yandere/AIRoom.h"
#include "yandere/AIRoomManager.h"
#include "yandere/CustomTag.h"

void Footsteps::Awake() {
  if (!controller) controller = GetComponent<engine::CharacterController>();
  if (!playerController) playerController = GetComponent<PlayerController>();
}

void Footsteps::OnControllerColliderHit(const engine::ControllerColliderHit& hit) {
  engine::GameObject* touched = hit.gameObject();
  if (!touched) return;
  speed = controller ? engine::Vec3::Magnitude(controller->velocity()) : 0.0f;
  curMat = touched->tag();
  UpdateFloorTag(*touched);
}

void Footsteps::UpdateFloorTag(engine::GameObject& touched) {
  // Contacts repeat while the player stands still, so the same tile again ends here.
  if (&touched == lastFloor.get()) return;
  CustomTag* tile = FloorTagOf(touched);
  if (!tile) return;
  // Light sets follow every newly touched tile, even one of the same floor kind; a negative index
  // leaves the lights alone.
  if (tile->lightSetIndex >= 0 && AIRoomManager::instance) AIRoomManager::instance->SwitchSets(tile->lightSetIndex);

  // The very first tile always counts; after that only a change of floor kind does,
  // so walking from one room's floor straight onto another's keeps the first room.
  const CustomTag* previous = lastFloorTag.get();
  if (!previous || previous->aiFloorType != tile->aiFloorType) {
    if (tile->aiFloorType == AIFloor::Room || tile->aiFloorType == AIFloor::Locker) {
      EnterRoomOrLocker(*tile);
    } else if (previous) {
      if (previous->room) previous->room->playerInRoom = false;
      LeaveRoom();
    }
  }
  // Only tagged tiles get this far, so brushing a wall does not make the same floor count as new
  // afterwards.
  lastFloor = &touched;
  lastFloorTag = tile;
}

void Footsteps::EnterRoomOrLocker(const CustomTag& tile) {
  if (tile.room) tile.room->playerInRoom = true;
  currentRoom = tile.room;
  const bool locker = tile.aiFloorType == AIFloor::Locker;
  // A room tile empties the locker reference, so stepping from a locker into a room clears it
  // along with isInLocker.
  currentLocker = locker ? tile.locker : engine::Ref<AIInteractibleObject>();
  SetInLocker(locker);
}

void Footsteps::LeaveRoom() {
  currentRoom.reset();
  currentLocker.reset();
  SetInLocker(false);
}

void Footsteps::SetInLocker(bool inLocker) {
  if (playerController) playerController->isInLocker = inLocker;
}

CustomTag* Footsteps::FloorTagOf(engine::GameObject& touched) {
  if (!touched.CompareTag(CustomTag::kFloorTag)) return nullptr;
  CustomTag* tile = touched.GetComponent<CustomTag>();
  // The remembered address is only compared, never followed, and keeps repeated contacts with one
  // faulty floor to a single line.
  if (!tile && reportedUntagged_ != &touched) {
    reportedUntagged_ = &touched;
    engine::Log::Warning(touched.name() + " is tagged \"Floor\" but has no CustomTag; the player's room is unchanged");
  }
  return tile;
}
