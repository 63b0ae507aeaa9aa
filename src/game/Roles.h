#pragma once
// The components of other subsystems that the game manager and the script
// manager reach, reduced to the part they play here. Each real component
// derives from its role (the player controller from PlayerControllerRole ...),
// so the lookups below find it without this layer knowing the subsystem; tests
// stand in small fixtures. A lookup that finds nothing is a log line and a
// skipped step.
#include <string>

#include "engine/core/Component.h"

/// The player's body (movement and condition).
class PlayerControllerRole : public engine::Component {
 public:
  /// Cleared while a lock state freezes the player.
  bool controllable = true;
  virtual bool IsDead() const = 0;
};

/// The interaction ray on the camera rig.
class InteractManagerRole : public engine::Component {
 public:
  /// While set, the interact manager does not act on what the player looks at.
  bool inUse = false;
};

/// Leaning and the other player functions on the camera rig; switched off while paused or locked.
class PlayerFunctionsRole : public engine::Component {};

/// The mouse look on the camera rig; switched off while an object is dragged.
class MouseLookRole : public engine::Component {
 public:
  /// Turns the view to `target`.
  virtual void LookAtTransform(engine::Transform* target) = 0;
};

/// The player's health, on the main camera's root.
class HealthManagerRole : public engine::Component {};

/// The player's inventory.
class InventoryRole : public engine::Component {
 public:
  /// Drops item `itemId` to the ground in front of the player; the dropped object, or none.
  virtual engine::GameObject* DropItemGroundAndGet(int itemId) = 0;
};

/// The level's texts in the chosen language.
class LanguageManagerRole : public engine::Component {
 public:
  /// Note text number `index`.
  virtual std::string GetMessageAtIndex(int index) const = 0;
};
