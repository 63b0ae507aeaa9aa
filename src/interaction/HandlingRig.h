#pragma once
// What the examine manager and the drag component share on the player's main
// camera: the companions they reach (script manager, HUD, bindings,
// interaction ray, the arms' sway, the player's capsule), the centre-of-view
// ray, the turning of a held object by the look axes, and the switching of
// the player's other scripts while something is held.
#include <string>

#include "engine/core/Component.h"
#include "engine/input/KeyCode.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

namespace engine {
class Collider;
class Input;
}  // namespace engine
class DelayEffect;
class InputController;
class InteractManager;
class ScriptManager;
class VELK_GameManager;

class HandlingRig {
 public:
  engine::Ref<ScriptManager> scripts;
  engine::Ref<VELK_GameManager> gameManager;
  engine::Ref<InputController> bindings;
  engine::Ref<InteractManager> interact;
  engine::Ref<engine::Camera> camera;
  engine::Ref<DelayEffect> sway;
  /// The player's capsule, which a held object must not push.
  engine::Ref<engine::Collider> playerCollider;

  /// Finds the companions of `owner`, a component on the main camera.
  void Find(engine::Component& owner);
  /// The key bound to `inputName`, or `current` while the bindings are not loaded.
  engine::KeyCode Binding(const char* inputName, engine::KeyCode current) const;
  bool Paused() const;
  /// The first hit of the centre-of-view ray within `range`.
  bool CastCentre(engine::Engine& engine, float range, engine::LayerMask mask, engine::RaycastHit& hit) const;
  /// A point `distance` units along the centre-of-view ray.
  engine::Vector3 AlongCentre(float distance) const;
  /// Sway, the overlap flag and the player's other scripts while something is (not) held.
  void SetHolding(bool holding);
  void SetPlayerFunctions(bool enabled);
  void SetCrosshair(bool visible);
  /// Every collider of `object` and the player's capsule pass through each other (or no longer).
  void IgnorePlayer(engine::GameObject& object, bool ignore) const;
};

/// One look-axis turn amount: `axis` × `speed`, nothing within the dead zone.
float TurnInput(float axis, float speed, float deadzone);
/// Turns `object` by this frame's look axes about the camera's up and right axes.
void TurnHeldObject(engine::Transform& object, const engine::Transform& eye, const engine::Input& input,
                    float rotateSpeed, float deadzone);
/// Holds `flag` up for `seconds` of scaled time: the wait after a return to idle.
engine::Routine RaiseFor(bool& flag, float seconds);
