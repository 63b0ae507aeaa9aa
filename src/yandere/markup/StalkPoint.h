#pragma once
// A spot at a hall corner or doorway from which the yandere peeks at the
// player. She leans out to the right when the object's name contains "Right",
// otherwise to the left.
#include <vector>

#include "engine/core/Component.h"

class AIRoom;
class AIInteractibleObject;

class StalkPoint : public engine::Component {
 public:
  static constexpr const char* kRightLeanMark = "Right";
  /// Height of her hidden eyes above the spot (units).
  static constexpr float kEyeHeight = 2.0f;

  /// Where her head is when she leans out.
  engine::Ref<engine::Transform> midPoint;
  /// Overrides the computed hidden eye position.
  engine::Ref<engine::Transform> customStalkMid;
  /// Spots further back, used when none can watch the player.
  std::vector<engine::Ref<StalkPoint>> hideBackStalkPoint;
  /// Its forward is the direction the spot watches.
  engine::Ref<engine::Transform> pointer;
  /// When set she turns to the pointer's forward while here.
  engine::Ref<engine::Transform> rotateTowards;
  engine::Ref<AIRoom> roomStalkPoint;
  /// A glass door she may break from here.
  engine::Ref<AIInteractibleObject> glassDoor;
  /// When set the spot moves here on creation.
  engine::Ref<engine::Transform> prePosition;

  /// The hidden eye position, computed on creation.
  engine::Vector3 stalkMid = engine::Vec3::zero;

  void Awake() override;
  bool LeansRight() const;
};
