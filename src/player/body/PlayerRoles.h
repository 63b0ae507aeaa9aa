#pragma once
// Collaborators of the player's body that belong to later subsystems, reduced
// to what movement asks of them. The real components derive from these, so the
// controller finds them by type on its own object (footsteps) or in the scene
// (camera sequences); when none is there, the step that needs it is skipped.
#include <vector>

#include "engine/anim/Animator.h"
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

/// The camera rig's scripted sequences (tied to the chair, death, falls), as
/// the body, her attacks and her scenes start them.
class CameraMotionControllerRole : public CameraSequencesRole {
 public:
  /// The rig's own animator, the eyelid overlay and the intro camera.
  engine::Ref<engine::Animator> cameraMotionAnim, eyeBlinkAnim, introCamAnim;
  /// The chair with ropes, shown while the player is tied.
  engine::Ref<engine::GameObject> chairWithRope;
  /// A sequence hides the body on its own terms.
  bool bodyDisabled = false;
  virtual void ToggleBodyParts(bool show, bool hasShoes) = 0;

  // The sequences.
  /// Tied to the chair, at the start and after every capture; it hands control back.
  virtual void SittingInChair() = 0;
  virtual void EscapeChair() = 0;
  virtual void WakeUpFromKidnap() = 0;
  virtual void PlayFallDown() = 0;
  /// The thud of a body hitting the floor hard (the foot of the stairs after a push).
  virtual void PlayFallDownHardSound() {}
  virtual void PlayerGetUp() = 0;
  virtual void PlayChoking() = 0;
  virtual void PlayNeckBreakAnimation() = 0;
  virtual void PlayNeckStabAnimation() = 0;
  virtual void PlaySleepAnim() = 0;
  virtual void PlayKidnapAnim() = 0;
  virtual void PlayDieAnim() = 0;
  virtual void PlayFinalDeathAnimation() = 0;
  virtual void BadEndingFatality() = 0;
  /// Turns the player (yaw only) to face her; with `isFreezeMovement` the player is held.
  virtual void RotatePlayerToFaceEnemy(bool isFreezeMovement) = 0;

  // The follow modes the scenes switch.
  virtual void SwitchToHeadCam() = 0;
  virtual void SwitchToIntroCam() = 0;
  virtual void DisableAllCameraFollow() = 0;
};

/// The yandere, as far as the body asks of her: the struggles and deaths she
/// stages, and what she says about the player's condition.
class YandereBodyRole : public YandereFlowRole {
 public:
  /// A choke or kidnap attempt is under way: the body stays in view.
  virtual bool IsChoking() const = 0;
  /// Her choke is a kidnap attempt, which the player cannot break free of.
  virtual bool IsAttemptingKidnap() const = 0;
  /// Units between her and the player.
  virtual float GetPlayerDistance() const = 0;
  /// Her kill from the front is under way; its own scene stages the death.
  virtual bool IsKillingFromFront() const = 0;
  /// The player died by her hand, close to her: her last blow.
  virtual void PlayFinalMurderAnimation() = 0;
  /// The neck break: she stops where she is and plays it.
  virtual void PlayNeckBreak() = 0;
  /// The player took a key in hand; she is angered when she sees it.
  virtual void NoticeKeyInHand() = 0;
  /// Says voice line `line` when she is silent and has the player in view (with
  /// `calmOnly`, only in her calm temper); true when she said it.
  virtual bool SayLineWhileWatching(int line, bool calmOnly) = 0;
  /// The room she dragged the player to still has its light on.
  virtual bool DragRoomLit() const = 0;
  /// The player stands in no room, or in one whose light is on.
  virtual bool PlayerRoomLitOrNone() const = 0;
  /// The player's view rests on her.
  virtual bool PlayerLooksAtHer() const = 0;
  /// Her head, which a held player's view turns to.
  virtual engine::Transform* HeadTransform() const = 0;
};

/// A stair trap's volume, as the body remembers the one it stands in.
class StairTrapRole : public engine::Component {
 public:
  /// Where the yandere stands to push the player down these stairs.
  std::vector<engine::Ref<engine::Transform>> pointsForKuruneToBe;
};
