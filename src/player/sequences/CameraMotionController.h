#pragma once
// Every moment the player loses the view: tied to the chair at the start and
// after a capture, the escapes from it, falls and getting up, the choke, the
// broken and the stabbed neck, the drugged sleep, death and the chair's
// fatality. Each is a timed sequence driving the rig's, the eyelids', the
// intro camera's, the chair's, the body's and her animators; after every
// frame the camera copies the point it follows.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/render/ParticleSystem.h"
#include "player/body/PlayerRoles.h"

class MouseLook;
class PlayerController;
class YandereController;
class SoundManager;

class CameraMotionController : public CameraMotionControllerRole {
 public:
  engine::Ref<engine::Animator> chairAnim;
  engine::Ref<MouseLook> mouseLook;
  engine::Ref<PlayerController> playerController;
  engine::Ref<engine::Transform> chairTransform, chairOriginalParent;
  /// The chair's local pose, recorded on creation (the player may start the chair sequence first).
  engine::Vector3 chairPos = engine::Vec3::zero, chairScale = engine::Vec3::one;
  engine::Quaternion chairRot = engine::Quat::identity;
  engine::AudioClipPtr fallDownSound, breakFallSound, screamSound, neckBreakSound;
  engine::Ref<engine::AudioSource> source;
  engine::Ref<engine::Transform> headDropPoint;
  /// The visible body parts; entries 3 and 5 are the shoes.
  std::vector<engine::Ref<engine::GameObject>> body;
  engine::Ref<engine::GameObject> deadBodyOnChair, bloodPoodle;
  engine::Ref<engine::ParticleSystem> deadBodyGush;
  engine::Ref<engine::Transform> headPosAttachment, introPosAttachment, decapitationAttachment;
  bool isFollowingObject = false, isFollowingPlayerHead = false, isFollowingIntroCam = false,
       isFollowingDecapitateCam = false, layingDown = false;

  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  engine::MessageTable Messages() const override;

  // Sequence starters.
  void SittingInChair() override;
  void EscapeChair() override;
  void EscapeKidnap() override;
  void WakeUpFromKidnap() override;
  void PlayFallDown() override;
  void PlayerGetUp() override;
  void PlayChoking() override;
  void PlayNeckBreakAnimation() override;
  void PlayNeckStabAnimation() override;
  void PlaySleepAnim() override;
  void PlayKidnapAnim() override;
  void PlayDieAnim() override;
  void PlayFinalDeathAnimation() override;
  void BadEndingFatality() override;

  // Operations animation and scene events call by name.
  void ToggleBodyParts(bool toggle, bool hasShoes) override;
  void RotatePlayerToFaceEnemy(bool isFreezeMovement) override;
  void RotatePlayerToFaceKidnapPosition(bool isFreezeMovement);
  void SwitchToHeadCam() override;
  void SwitchToIntroCam() override;
  void DisableAllCameraFollow() override;
  void SetFollowingHeadBool(bool follow) { isFollowingPlayerHead = follow; }
  void EnableBackTheBody() { bodyDisabled = false; }
  void PlayFallDownSound();
  void PlayFallDownHardSound() override;
  void PlayScreamSound();
  void PlayNeckSnapSound();
  void FinalStab();
  void ChangeParentOfChair();
  void PlayDoorCloseDelay();
  void PlayDoorLockedDelay();
  void PlayChairImpactSound();
  void delayNeckBreakVoiceAudio();
  void HideEyeBlink() override;

 private:
  engine::Routine sittingInChair();
  engine::Routine escapeChair();
  engine::Routine escapeKidnap();
  engine::Routine playFallDown();
  engine::Routine playerGetUp();
  engine::Routine playChokeAnim();
  engine::Routine playNeckBreakAnimation();
  engine::Routine playNeckStabAnim();
  engine::Routine playSleepAnim();
  engine::Routine playKidnappedAnim();
  engine::Routine tiedAfterSleep();
  engine::Routine playDieAnim();
  engine::Routine playFinalDeathAnimation();
  engine::Routine badEndingFatality();
  engine::Routine leaveTheChair();
  engine::Routine getUpAndControl();
  engine::Routine arriveCaptured();

  void Start(const char* name, engine::Routine routine);
  void Eyelid(const char* trigger);
  void EyelidBool(const char* name, bool value);
  void IntroCam(const char* trigger);
  void Body(const char* trigger);
  void BodyBool(const char* name, bool value);
  void HerTrigger(const char* trigger);
  void SetOwnAnimator(bool enabled);
  void SetMouseLook(bool enabled);
  void SetControl(bool controllable, bool collider);
  void FollowOnly(bool head, bool intro);
  void FaceTowards(const engine::Vector3& target, bool isFreezeMovement);
  void ShowDeadPanel();
  void GiveControlBack();
  void Placed(engine::Transform* point);
  void WarnOnce(const std::string& text) const;
  YandereController* Her() const;
  SoundManager* Director() const;

  engine::Ref<engine::Animator> ownAnimator_;
  mutable std::vector<std::string> warned_;
};
