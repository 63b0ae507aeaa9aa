/*
 * Casts a ray through the pointer every frame and passes a press on to the door found there.
 */
#include "player/functions/PlayerOpenDoor.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "interaction/Door.h"

void PlayerOpenDoor::Update() {
  engine::Camera* eye = engine::Camera::main(*engine());
  if (!eye) return;
  const engine::Vector2 pointer = input().mousePosition();
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(*engine(), eye->ScreenPointToRay({pointer.x, pointer.y, 0.0f}), hit, rayDistance))
    return;
  engine::GameObject* touched = hit.gameObject();
  // Tag and press are tested before the search for a Door, so merely looking at an untended
  // collider reports nothing.
  if (!touched->CompareTag(kDoorTag) || !input().GetButtonDown(kInteractButton)) return;
  Door* door = touched->GetComponentInParent<Door>();
  if (!door) {
    // The insert succeeds once per object, which limits the error to one.
    if (reportedNoDoor_.insert(touched).second)
      engine::Log::Error(touched->name() + " is tagged \"Door\" but has no Door to open");
    return;
  }
  door->ToggleDoor();
}
