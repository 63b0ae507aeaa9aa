#pragma once
// A door, locker, window, switch or power lever the yandere can use: the
// spots she stands on to use it (one per side of a door), the dynamic object
// that moves, its room, and the glass pane some classroom doors have.
#include <vector>

#include "engine/core/Component.h"
#include "interaction/InteractionRoles.h"

class AIRoom;
class DynamicNode;
class DynamicObject;
namespace kit {
class BreakableWindow;
}

class AIInteractibleObject : public AIInteractibleRole {
 public:
  /// Seconds after a pane breaks until its shards lie on the floor, and until its pieces are cleared away.
  static constexpr float kGlassShardsDelay = 0.5f;
  static constexpr float kGlassClearDelay = 1.0f;
  /// A closed classroom door keeps its shards this much farther off (units), clear of the leaf.
  static constexpr float kClosedClassroomShardsShift = 0.8f;
  /// The shard trap's local scale.
  static constexpr float kGlassShardsScale = 0.8f;

  /// Where she stands to use it; a door has one spot on each side.
  std::vector<engine::Ref<engine::GameObject>> pointsOfInteraction;
  engine::Ref<kit::BreakableWindow> glassWindow;
  /// Found on the same object on creation when the level leaves it empty.
  engine::Ref<DynamicObject> dynamicObj;
  /// When set, replaced on creation by the node on the same object, whose door becomes `dynamicObj`.
  engine::Ref<DynamicNode> dynamicNode;
  /// Nodes she operates instead of the object itself.
  std::vector<engine::Ref<DynamicNode>> childrenNodes;
  /// The power lever she pulls to cut the power.
  engine::Ref<DynamicObject> powerSwitch;
  bool isLocker = false;
  engine::Ref<AIRoom> room;
  /// Side shift of the shard trap left when the pane breaks (units).
  float glassSpawnOffset = 1.0f;

  // --- kept at run time ---
  /// Index of the spot `GetNearestDoorPoint` chose last (which side of a door).
  int lastPointInteracted = 0;
  bool hasDeadBody = false;
  /// She has found this door locked.
  bool foundLocked = false;

  void Awake() override;
  engine::MessageTable Messages() const override;

  /// The interaction spot nearest to `source`; the zero vector when there is none.
  engine::Vector3 GetNearestDoorPoint(const engine::Vector3& source);
  /// Breaks the pane (when there is one); a moment later its shards lie on the floor and its pieces are cleared away.
  void BreakGlassWindow() override;
  /// The door-and-key placement's glass trap, beside this door under its parent.
  void SpawnGlassShardTraps();
  void DestroyeGlassWindow();
  /// The door was unlocked: its room is open to her again.
  void UnlockRoom() override;
};
