/*
 * Picks where she stands to use an object and carries out the breaking of its glass pane. Awake
 * settles which dynamic object the other steps work with. Breaking a pane queues two delayed
 * calls, shards first and removal second, and the shard step reads the room type and the door's
 * open state at that later moment, not at the break.
 */
#include "yandere/markup/AIInteractibleObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "interaction/DynamicNode.h"
#include "interaction/DynamicObject.h"
#include "kit/BreakableWindow.h"
#include "yandere/markup/AIRoom.h"

namespace {
// Farther than any two spots of the school; a nearer spot always replaces it.
constexpr float kNoSpotDistance = 1000.0f;
}  // namespace

void AIInteractibleObject::Awake() {
  if (dynamicNode) {
    dynamicNode = GetComponent<DynamicNode>();
    if (dynamicNode) dynamicObj = dynamicNode->door;
  }
  // Also reached when the node was not found or had no door, so the object's own component is the
  // fallback in both cases.
  if (!dynamicObj) dynamicObj = GetComponent<DynamicObject>();
}

engine::MessageTable AIInteractibleObject::Messages() const {
  static const engine::MessageEntry table[] = {
      engine::Message<&AIInteractibleObject::SpawnGlassShardTraps>("SpawnGlassShardTraps"),
      engine::Message<&AIInteractibleObject::DestroyeGlassWindow>("DestroyeGlassWindow")};
  return table;
}

engine::Vector3 AIInteractibleObject::GetNearestDoorPoint(const engine::Vector3& source) {
  float nearest = kNoSpotDistance;
  engine::Vector3 spot = engine::Vec3::zero;
  for (size_t i = 0; i < pointsOfInteraction.size(); ++i) {
    engine::GameObject* point = pointsOfInteraction[i].get();
    if (!point) continue;
    const float distance = engine::Vec3::Distance(point->transform()->position(), source);
    // Strictly nearer, so the earlier spot wins a tie: distances 3, 2, 2 pick index 1. With no
    // usable spot, lastPointInteracted keeps its previous value.
    if (distance < nearest) {
      nearest = distance;
      spot = point->transform()->position();
      lastPointInteracted = static_cast<int>(i);
    }
  }
  return spot;
}

void AIInteractibleObject::BreakGlassWindow() {
  if (!glassWindow) return;
  glassWindow->breakWindow();
  Invoke("SpawnGlassShardTraps", kGlassShardsDelay);
  Invoke("DestroyeGlassWindow", kGlassClearDelay);
}

void AIInteractibleObject::SpawnGlassShardTraps() {
  auto* placement = engine()->FindObjectOfType<DoorKeyManagerRole>();
  const engine::Prefab shards = placement ? placement->GlassTrapPrefab() : engine::Prefab();
  if (!shards.valid()) {
    engine::Log::Warning(name() + ": the door-and-key placement has no glassTrapPrefab; the broken pane leaves no shards");
    return;
  }
  // A missing dynamicObj counts as closed. With the default offset of 1.0, a closed classroom door
  // gives a shift of 1.8, otherwise it stays 1.0.
  const bool closedClassroom = room && room->roomType == RoomType::ClassRoom && !(dynamicObj && dynamicObj->isOpened);
  const float shift = glassSpawnOffset + (closedClassroom ? kClosedClassroomShardsShift : 0.0f);
  engine::GameObject* trap = engine()->Instantiate(shards, engine::Vec3::zero, engine::Quat::identity, transform()->parent());
  // Trap and door share a parent, so the door's local position carries over directly.
  trap->transform()->localPosition = transform()->localPosition + engine::Vector3(shift, 0.0f, 0.0f);
  trap->transform()->localRotation = engine::Quat::identity;
  trap->transform()->localScale = engine::Vector3(kGlassShardsScale);
}

void AIInteractibleObject::DestroyeGlassWindow() {
  if (glassWindow) engine()->Destroy(glassWindow->gameObject());
  // Once this is empty, a later BreakGlassWindow returns at its first check.
  glassWindow.reset();
}

void AIInteractibleObject::UnlockRoom() {
  foundLocked = false;
  // Waypoint::IsAccessible tests this flag, so the room's waypoints open again.
  if (room) room->isLockedRoom = false;
}
