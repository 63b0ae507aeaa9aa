#pragma once
// Collaborators of the player's body that belong to later subsystems, reduced
// to what movement asks of them. The real components derive from these, so the
// controller finds them by type on its own object (footsteps) or in the scene
// (camera sequences); when none is there, the step that needs it is skipped.
#include "engine/core/Component.h"
#include "game/Roles.h"

/// The footsteps on the player object: surface sounds, landings, ladder rungs.
class FootstepsRole : public engine::Component {
 public:
  /// Set by water volumes while the player wades.
  bool inWater = false;
  /// Starts the landing sound sequence.
  virtual void JumpLand() = 0;
  /// Plays one ladder rung sound.
  virtual void PlayLadderSound() = 0;
};

/// The camera rig's scripted sequences (tied to the chair, death, falls).
class CameraMotionControllerRole : public engine::Component {
 public:
  /// A sequence hides the body on its own terms.
  bool bodyDisabled = false;
  virtual void ToggleBodyParts(bool show, bool hasShoes) = 0;
  /// Starts the opening sequence with the player tied to the chair; it hands control back.
  virtual void SittingInChair() = 0;
};

/// The yandere, as far as the body's visibility asks of her.
class YandereBodyRole : public YandereTutorialRole {
 public:
  /// A choke or kidnap attempt is under way: the body stays in view.
  virtual bool IsChoking() const = 0;
};
