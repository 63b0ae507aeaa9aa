#pragma once
// The crouch spots around one desk that Kurune hides behind. A spot is good
// when, crouched there, she cannot see the player, but rising 2 units she can:
// she ducks out of sight and comes up to watch. Of the good spots she takes the
// one farthest from the player. A chosen spot stays good while the player,
// seen from the room's main door, stands within 15 degrees of it.
//
// A sight ray runs from one point towards the other, up to 100 units, against
// `mask`; it sees the player when the first thing it meets is the player's
// body ("FPSPLAYER") or head ("head").
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/Physics.h"

class AIRoom;
class PlayerController;

class HideBehind : public engine::Component {
 public:
  static constexpr float kRiseHeight = 2.0f;
  static constexpr float kSightRange = 100.0f;
  /// Degrees, at the room's main door, between the player and the chosen spot.
  static constexpr float kDoorAngle = 15.0f;

  std::vector<engine::Ref<engine::Transform>> points;
  engine::Ref<engine::Transform> currentPointUsed;
  engine::LayerMask mask = engine::DefaultRaycastLayers;

  /// The farthest spot from `player` that hides her crouched and shows him when risen; none without one.
  engine::Transform* GetPossibleHidePoint(engine::GameObject& player);
  bool IsChosenPointValid(const PlayerController& player, const AIRoom& room) const;
  /// From the chosen spot the player's head is hidden, and 2 units above it, seen.
  bool IsChosenPointInHiddenIsValid(const PlayerController& player) const;

 private:
  bool Sees(const engine::Vector3& from, const engine::Vector3& to) const;
  /// Hidden crouched at `spot`, seen when risen.
  bool HidesAndWatches(const engine::Vector3& spot, const engine::Vector3& target) const;
};
