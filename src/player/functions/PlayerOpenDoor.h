#pragma once
// Taps doors open: a tap of "InteractBtn" on a collider tagged "Door", within
// `rayDistance` of the main camera under the pointer, toggles that door.
// A "Door" collider without a Door on it or above it is a level fault,
// reported once per object.
#include <set>

#include "engine/core/Component.h"

class PlayerOpenDoor : public engine::Component {
 public:
  static constexpr const char* kDoorTag = "Door";
  static constexpr const char* kInteractButton = "InteractBtn";

  /// World units.
  float rayDistance = 5.0f;

  void Update() override;

 private:
  std::set<const engine::GameObject*> reportedNoDoor_;
};
