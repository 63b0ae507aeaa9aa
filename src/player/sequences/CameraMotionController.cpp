/*
 * Plays the scripted scenes that take the camera and the player's body out of the player's hands:
 * capture, escape, falls, the choke and the deaths. A public call starts a named coroutine, which
 * fires animator triggers, sounds and follow flags between timed waits. LateUpdate turns those
 * flags into the rig's pose. Captivity is joined by boundedInChair: tiedAfterSleep sets it,
 * sittingInChair waits on it, and leaveTheChair clears it so that the waiting routine gives
 * control back. Objects are tested before use, so a scene lacking one goes on without that part.
 */
#include "player/sequences/CameraMotionController.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CharacterController.h"
#include "game/VELK_GameManager.h"
#include "interaction/InteractionRoles.h"
#include "player/body/PlayerController.h"
#include "player/camera/MouseLook.h"
#include "yandere/ai/DifficultyChosen.h"
#include "yandere/ai/GameData.h"
#include "yandere/ai/SoundManager.h"
#include "yandere/ai/YandereController.h"
#include "yandere/ai/YandereFacialControl.h"

using engine::NextFrame;
using engine::Routine;
using engine::WaitForFixedUpdate;
using engine::WaitForSeconds;

namespace {
// Shown as the player is put in the chair; it reads "You have been captured!"
constexpr const char* kCapturedHint = "你被俘虏了!";
/// The yandere's line when she starts choking.
constexpr int kChokeVoiceLine = 15;
// Positions in the body list, counted from zero, that hold shoes.
constexpr size_t kShoeEntries[] = {3, 5};
}  // namespace

// --- creation and following ------------------------------------------------------------

void CameraMotionController::Awake() {
  // Recorded here: the player's Start may sit the player down before this rig's Start.
  if (chairTransform) {
    // The local pose is what sittingInChair writes back once an escape has hung the chair under
    // another parent.
    chairPos = chairTransform->localPosition;
    chairRot = chairTransform->localRotation;
    chairScale = chairTransform->localScale;
  }
  ownAnimator_ = GetComponent<engine::Animator>();
  if (!source) source = GetComponent<engine::AudioSource>();
  if (!playerController) playerController = engine()->FindObjectOfType<PlayerController>();
  if (!playerController) engine::Log::Error(name() + ": CameraMotionController has no player; its sequences move nobody");
}

void CameraMotionController::Start() {
  if (!source) source = GetComponent<engine::AudioSource>();
}

// Runs after the frame's updates, so the rig takes the pose its attachment ends the frame with. A
// mode whose point is missing does not count, and an earlier mode's choice stands; with no point
// at all the rig stays where it is.
void CameraMotionController::LateUpdate() {
  // A later mode wins: each copies over the one before.
  engine::Transform* followed = nullptr;
  if (isFollowingObject) {
    if (YandereController* her = Her()) followed = her->settings.handTransToFollow.get();
  }
  if (isFollowingPlayerHead && headPosAttachment) followed = headPosAttachment;
  if (isFollowingIntroCam && introPosAttachment) followed = introPosAttachment;
  if (isFollowingDecapitateCam && decapitationAttachment) followed = decapitationAttachment;
  if (layingDown && headDropPoint) followed = headDropPoint;
  if (followed) Placed(followed);
}

void CameraMotionController::Placed(engine::Transform* point) {
  transform()->SetPositionAndRotation(point->position(), point->rotation());
}

// --- small steps ------------------------------------------------------------------------------

void CameraMotionController::WarnOnce(const std::string& text) const {
  // The whole text is the key. LateUpdate can reach this every frame through Her, and without the
  // list it would log every time.
  if (std::find(warned_.begin(), warned_.end(), text) != warned_.end()) return;
  warned_.push_back(text);
  engine::Log::Warning(text);
}

YandereController* CameraMotionController::Her() const {
  // Looked up at each call instead of being kept. The sequences ask again after a wait rather than
  // hold the pointer across it, since she may be gone by then. Null is an ordinary answer that
  // callers must test.
  auto* her = engine()->FindObjectOfType<YandereController>(true);
  if (!her) WarnOnce(name() + ": no yandere in the level; the sequences leave her out");
  return her;
}

SoundManager* CameraMotionController::Director() const {
  if (!SoundManager::instance) WarnOnce(name() + ": no sound director; the sequences' shared sounds are silent");
  return SoundManager::instance;
}

// Restarts a sequence under its key: a copy still waiting is stopped, so two runs of one scene
// never interleave. Other keys are left alone, which lets playSleepAnim start sittingInChair
// without ending itself by force.
void CameraMotionController::Start(const char* name, Routine routine) {
  StopCoroutine(name);
  StartCoroutine(name, std::move(routine));
}

void CameraMotionController::Eyelid(const char* trigger) {
  if (eyeBlinkAnim) eyeBlinkAnim->SetTrigger(trigger);
}

void CameraMotionController::EyelidBool(const char* name, bool value) {
  if (eyeBlinkAnim) eyeBlinkAnim->SetBool(name, value);
}

void CameraMotionController::IntroCam(const char* trigger) {
  if (introCamAnim) introCamAnim->SetTrigger(trigger);
}

void CameraMotionController::Body(const char* trigger) {
  if (playerController && playerController->playerAnimModel) playerController->playerAnimModel->SetTrigger(trigger);
}

void CameraMotionController::BodyBool(const char* name, bool value) {
  if (playerController && playerController->playerAnimModel)
    playerController->playerAnimModel->SetBool(name, value);
}

void CameraMotionController::HerTrigger(const char* trigger) {
  YandereController* her = Her();
  if (her && her->anim) her->anim->SetTrigger(trigger);
}

void CameraMotionController::SetOwnAnimator(bool enabled) {
  if (ownAnimator_) ownAnimator_->setEnabled(enabled);
}

void CameraMotionController::SetMouseLook(bool enabled) {
  if (mouseLook) mouseLook->setEnabled(enabled);
}

void CameraMotionController::SetControl(bool controllable, bool collider) {
  if (!playerController) return;
  playerController->controllable = controllable;
  playerController->SetBodyColliderEnabled(collider);
}

// Touches just the head and intro flags. The hand, decapitation and lying-down modes have their
// own, and LateUpdate ranks the last two above both of these, so DisableAllCameraFollow does not
// end them.
void CameraMotionController::FollowOnly(bool head, bool intro) {
  isFollowingPlayerHead = head;
  isFollowingIntroCam = intro;
}

void CameraMotionController::ShowDeadPanel() {
  if (VELK_GameManager::instance) VELK_GameManager::instance->ShowDeadPanel();
}

void CameraMotionController::GiveControlBack() {
  // Nothing else shows the game buttons again after a struggle that was stopped.
  if (VELK_GameManager::instance) VELK_GameManager::instance->SetGameButtonsShown(true);
}

// --- named operations ---------------------------------------------------------------------

void CameraMotionController::ToggleBodyParts(bool toggle, bool hasShoes) {
  // A short list is still handled: the loop runs to the real size and the warning is the sole
  // consequence.
  if (body.size() < 6) WarnOnce(name() + ": body lists " + std::to_string(body.size()) + " parts, not six");
  for (size_t i = 0; i < body.size(); ++i) {
    if (!body[i]) continue;
    const bool shoe = std::find(std::begin(kShoeEntries), std::end(kShoeEntries), i) != std::end(kShoeEntries);
    // With toggle on and hasShoes off, entries 3 and 5 are hidden and the others shown. With
    // toggle off everything is hidden, whatever hasShoes says.
    body[i]->SetActive(toggle && (!shoe || hasShoes));
  }
}

// Clears the look's own angles, then turns the body towards the target. Freezing is one-way:
// nothing here gives back the look, control or collider, so the caller has to, as the end of
// sittingInChair does.
void CameraMotionController::FaceTowards(const engine::Vector3& target, bool isFreezeMovement) {
  if (mouseLook) mouseLook->SetRotation({0.0f, 0.0f});
  if (playerController) {
    engine::Transform* player = playerController->transform();
    engine::Vector3 flat = target - player->position();
    // Dropping the height keeps the body upright: a player at (0, 1, 0) and a target at (3, 5, 4)
    // give the direction (3, 0, 4).
    flat.y = 0.0f;
    // A target straight above or below leaves no direction to look along, and the player keeps the
    // present facing.
    if (engine::Vec3::Magnitude(flat) > 1e-4f) player->setRotation(engine::Quat::LookRotation(flat, engine::Vec3::up));
  }
  if (isFreezeMovement) {
    SetMouseLook(false);
    SetControl(false, false);
  }
}

void CameraMotionController::RotatePlayerToFaceEnemy(bool isFreezeMovement) {
  if (YandereController* her = Her()) FaceTowards(her->transform()->position(), isFreezeMovement);
}

void CameraMotionController::RotatePlayerToFaceKidnapPosition(bool isFreezeMovement) {
  if (!playerController || !playerController->kidnappedLookingAt) {
    WarnOnce(name() + ": the player has no kidnappedLookingAt; the chair does not turn the view");
    return;
  }
  FaceTowards(playerController->kidnappedLookingAt->position(), isFreezeMovement);
}

void CameraMotionController::SwitchToHeadCam() { FollowOnly(true, false); }

void CameraMotionController::SwitchToIntroCam() { FollowOnly(false, true); }

void CameraMotionController::DisableAllCameraFollow() { FollowOnly(false, false); }

void CameraMotionController::PlayFallDownSound() {
  if (source && fallDownSound) source->PlayOneShot(fallDownSound);
}

void CameraMotionController::PlayFallDownHardSound() {
  if (source && breakFallSound) source->PlayOneShot(breakFallSound);
}

void CameraMotionController::PlayScreamSound() {
  if (source && screamSound) source->PlayOneShot(screamSound);
}

void CameraMotionController::PlayNeckSnapSound() {
  if (SoundManager* director = Director(); director && neckBreakSound) director->PlayAudio(neckBreakSound);
}

void CameraMotionController::FinalStab() {
  YandereController* her = Her();
  if (her && her->settings.bloodFx) her->settings.bloodFx->SetActive(true);
  if (playerController && playerController->cameraAnimations) playerController->cameraAnimations->Play("CameraShake");
  if (SoundManager* director = Director()) director->PlayRandomStab();
}

void CameraMotionController::ChangeParentOfChair() {
  // Climbs parent by parent, because a chair near the root has no third ancestor. A second call
  // would climb from the new place, so the chair must first be put back under chairOriginalParent,
  // which sittingInChair does.
  engine::Transform* parent = chairTransform ? chairTransform->parent() : nullptr;
  engine::Transform* grand = parent ? parent->parent() : nullptr;
  engine::Transform* great = grand ? grand->parent() : nullptr;
  if (!great) {
    WarnOnce(name() + ": the chair has fewer than three ancestors; it stays where it hangs");
    return;
  }
  chairTransform->SetParent(great, true);
}

void CameraMotionController::PlayDoorCloseDelay() {
  if (SoundManager* director = Director()) director->PlayDoorClose();
  // The lock follows the closing by half a second. escapeChair starts this at 0.8 s, so the lock
  // sounds at 1.3 s, between the cloth at 1.0 s and the look around at 2.0 s.
  Invoke("PlayDoorLockedDelay", 0.5f);
}

void CameraMotionController::PlayDoorLockedDelay() {
  if (SoundManager* director = Director()) director->PlayDoorLocked();
}

// Moves the eyelids as well as playing the thud, so leaveTheChair needs a single timer for both.
void CameraMotionController::PlayChairImpactSound() {
  Eyelid("LookingAtRope");
  if (SoundManager* director = Director()) director->PlayWoodImpact();
}

void CameraMotionController::delayNeckBreakVoiceAudio() {
  YandereController* her = Her();
  // A missing yandere, a missing facial and a facial of another type all end in a null pointer
  // here, and the line is not spoken.
  if (auto* face = her ? dynamic_cast<YandereFacialControl*>(her->facial.get()) : nullptr) face->IWillKillYou();
}

void CameraMotionController::HideEyeBlink() {
  if (eyeBlinkAnim) eyeBlinkAnim->gameObject()->SetActive(false);
}

// --- tied to the chair --------------------------------------------------------------------------

void CameraMotionController::SittingInChair() { Start("sittingInChair", sittingInChair()); }

// One run spans the whole captivity: it resets the door and chair, seats the player, plays the
// arrival, then waits to be released. boundedInChair has to be true by the time the loop is
// reached, as tiedAfterSleep ensures; otherwise control comes back straight away.
Routine CameraMotionController::sittingInChair() {
  auto* doors = engine()->FindObjectOfType<DoorKeyManagerRole>();
  if (doors)
    doors->CloseDoorAndLockRegistryRoom();
  else
    WarnOnce(name() + ": no door-and-key manager in the scene; the registry door stays as it is");
  if (chairAnim) chairAnim->SetTrigger("Idle");
  // Undoes ChangeParentOfChair from an earlier escape, so a second capture finds the chair where
  // Awake recorded it. Without chairOriginalParent the chair keeps its present place.
  if (chairTransform && chairOriginalParent) {
    chairTransform->SetParent(chairOriginalParent, false);
    chairTransform->localPosition = chairPos;
    chairTransform->localRotation = chairRot;
    chairTransform->localScale = chairScale;
  }
  // Kept as a Ref and tested again after the waits, since the player's object may be gone when the
  // routine resumes.
  engine::Ref<PlayerController> player = playerController;
  if (!player) co_return;
  player->isDrugged = player->isDruggedFeeling = player->isFeelingSleepy = false;
  // Else a drug still counting down puts the tied player to sleep and captures them again.
  player->StopCoroutine(PlayerController::kDrugSequence);
  if (player->kidnappedSpot) {
    player->transform()->SetPositionAndRotation(player->kidnappedSpot->position(), player->kidnappedSpot->rotation());
  } else {
    WarnOnce(name() + ": the player has no kidnappedSpot; the chair scene plays where the player stands");
  }
  RotatePlayerToFaceKidnapPosition(true);
  // Needed even after the freezing turn above: without kidnappedLookingAt that call returns early
  // and freezes nothing.
  player->controllable = false;
  BodyBool("Sitting", true);
  SetOwnAnimator(false);
  SwitchToIntroCam();
  co_await WaitForSeconds(0.5f);
  // Repeated after the half second, which corrects any turn made in the meantime.
  RotatePlayerToFaceKidnapPosition(true);
  // arriveCaptured clears canBeKidnapped, so sitting down again before it is set anew goes
  // straight to the waiting loop.
  if (player && player->canBeKidnapped) co_await arriveCaptured();
  // Polls until leaveTheChair clears boundedInChair. Control is taken away again on every pass, so
  // other code that switches it on meanwhile is overruled within a frame.
  while (player && player->boundedInChair) {
    player->controllable = false;
    co_await NextFrame{};
  }
  if (!player) co_return;
  SetControl(true, true);
  // The chair froze the look; nothing else gives it back once the player is free.
  SetMouseLook(true);
  GiveControlBack();
}

// Plays the waking-up, which differs between the first capture and later ones, then counts it. The
// player is used without a test, so call it only while one exists, as sittingInChair does.
Routine CameraMotionController::arriveCaptured() {
  engine::Ref<PlayerController> player = playerController;
  YandereController* her = Her();
  if (player->numberOfTimesKidnapped <= 0) {
    // The first capture weakens her on Normal difficulty alone; later captures do so on any
    // difficulty.
    if (her && GameData::CurrentDifficulty() == DifficultyChosen::Normal) her->WeakensKurune();
    if (VELK_GameManager::instance) VELK_GameManager::instance->SecondPhase();
    WakeUpFromKidnap();
    // The timer does not hold this routine back: the count goes up now and the escape events start
    // four seconds later.
    if (VELK_GameManager::instance) VELK_GameManager::instance->Invoke("StartEscapeKidnapQuickTimeEvents", 4.0f);
  } else {
    if (her) her->WeakensKurune();
    if (VELK_GameManager::instance) VELK_GameManager::instance->DeactivateYandere();
    if (her) her->SpawnAtGameIntroPos();
    WakeUpFromKidnap();
    if (SoundManager* director = Director()) director->PlayNeverFearBackground();
    // Here the four seconds are waited out, so the captivity loop and any release through it begin
    // after them.
    co_await WaitForSeconds(4.0f);
  }
  // The wait above may have outlived the player, so the reference is tested before the two writes.
  if (!player) co_return;
  player->canBeKidnapped = false;
  player->numberOfTimesKidnapped += 1;
}

// NormalIntro stays set on the eyelids after this; escapeKidnap clears it as its last step.
void CameraMotionController::WakeUpFromKidnap() {
  IntroCam("WakeUp");
  Eyelid("WakeUp");
  EyelidBool("NormalIntro", true);
}

void CameraMotionController::EscapeChair() { Start("escapeChair", escapeChair()); }

// The long way out: five seconds (1 + 1 + 3) of looking about come before leaveTheChair, against
// one second in escapeKidnap.
Routine CameraMotionController::escapeChair() {
  Invoke("PlayDoorCloseDelay", 0.8f);
  co_await WaitForSeconds(1.0f);
  if (SoundManager* director = Director()) director->PlayClothSound();
  IntroCam("LookAtRope");
  co_await WaitForSeconds(1.0f);
  IntroCam("LookAround");
  co_await WaitForSeconds(3.0f);
  co_await leaveTheChair();
}

// The part both escapes share. It is awaited, not started under a key of its own, so restarting
// the outer escape does not leave a second copy registered beside it.
Routine CameraMotionController::leaveTheChair() {
  if (SoundManager* director = Director()) director->PlayClothSound();
  SwitchToHeadCam();
  if (chairAnim) chairAnim->SetTrigger("Escape");
  BodyBool("Sitting", false);
  // Both timers fall inside the four-second wait below: the thud at 1.7 s and the chair's new
  // parent at 2.65 s, before the player is released at 4 s.
  Invoke("PlayChairImpactSound", 1.7f);
  Invoke("ChangeParentOfChair", 2.65f);
  co_await WaitForSeconds(4.0f);
  // The intro flag is already off since SwitchToHeadCam, so this ends the last of the two follow
  // modes used here.
  isFollowingPlayerHead = false;
  // This releases the loop in sittingInChair, which then gives back control, look and buttons.
  // Cleared before the wait ends, it would let the player walk off in the middle of the animation.
  if (playerController) playerController->boundedInChair = false;
  if (chairWithRope) chairWithRope->SetActive(false);
  if (cameraMotionAnim) cameraMotionAnim->setEnabled(true);
}

void CameraMotionController::EscapeKidnap() { Start("escapeKidnap", escapeKidnap()); }

Routine CameraMotionController::escapeKidnap() {
  if (SoundManager* director = Director()) director->PlayClothSound();
  IntroCam("LookAtRope");
  co_await WaitForSeconds(1.0f);
  co_await leaveTheChair();
  co_await WaitForSeconds(1.0f);
  EyelidBool("NormalIntro", false);
}

// --- falls and the choke -------------------------------------------------------------------------

void CameraMotionController::PlayFallDown() { Start("playFallDown", playFallDown()); }

// Takes the player down, holds them for a time set by the kind of fall, then lets getUpAndControl
// raise them and undo the freeze.
Routine CameraMotionController::playFallDown() {
  SetOwnAnimator(false);
  // Passing false turns the player but leaves look and control working for the quarter second
  // before they are taken away.
  RotatePlayerToFaceEnemy(false);
  co_await WaitForSeconds(0.25f);
  YandereController* her = Her();
  // Read once, so a change on her side during the waits cannot mix the branches below. Without a
  // yandere the fall counts as Normal.
  const SlowDownType kind = her ? her->slowDownType : SlowDownType::Normal;
  SetMouseLook(false);
  if (playerController) {
    playerController->controllable = false;
    // A stair drop moves the player back and leaves the collider as it is; the other kinds switch
    // the collider off until the player is up again.
    if (kind == SlowDownType::StairDrop) {
      playerController->QuickMoveBack();
    } else {
      playerController->SetBodyColliderEnabled(false);
    }
  }
  SwitchToHeadCam();
  EyelidBool("DropDown", true);
  Body("PushedDown");
  co_await WaitForSeconds(0.4f);
  // Counted from the push, the rise begins after 3.4 s on stairs (0.4 + 3.0), after 1.0 s for a
  // Normal fall (0.4 + 0.6) and after 7.4 s for any other kind (0.4 + 7.0).
  if (kind == SlowDownType::StairDrop) {
    co_await WaitForSeconds(3.0f);
    // The stair drop is used up here; left in place, it would make the next fall a stair drop too.
    if (YandereController* stillHer = Her()) stillHer->slowDownType = SlowDownType::Normal;
  } else {
    PlayFallDownSound();
    co_await WaitForSeconds(kind == SlowDownType::Normal ? 0.6f : 7.0f);
  }
  co_await getUpAndControl();
}

void CameraMotionController::PlayerGetUp() { Start("playerGetUp", playerGetUp()); }

Routine CameraMotionController::playerGetUp() { co_await getUpAndControl(); }

// The common end of a fall. Look, collider and control return after the 1.4 s given to the rise,
// so the player cannot move while still getting up.
Routine CameraMotionController::getUpAndControl() {
  EyelidBool("DropDown", false);
  Body("GotUp");
  co_await WaitForSeconds(1.4f);
  if (playerController) playerController->fellDown = false;
  SetMouseLook(true);
  SetControl(true, true);
  // The head must be let go before the rig's own animator takes over, since LateUpdate would keep
  // placing the rig at the head.
  isFollowingPlayerHead = false;
  SetOwnAnimator(true);
  GiveControlBack();
}

void CameraMotionController::PlayChoking() { Start("playChokeAnim", playChokeAnim()); }

// Ends with the player still on the floor: fellDown, the DropDown eyelids and the head camera stay
// set, and getUpAndControl is what clears all three.
Routine CameraMotionController::playChokeAnim() {
  YandereController* her = Her();
  if (her) {
    if (auto* face = dynamic_cast<YandereFacialControl*>(her->facial.get())) face->PlayVoiceNumber(kChokeVoiceLine);
    her->playerKnows = her->enemyKnows = her->inChase = true;
  }
  if (playerController) {
    playerController->ToggleCharacterMotion(false);
    playerController->fellDown = true;
  }
  Eyelid("GettingChoked");
  HerTrigger("Choking");
  SetOwnAnimator(false);
  SwitchToHeadCam();
  co_await WaitForSeconds(0.1f);
  Body("ChokedFromBehind");
  co_await WaitForSeconds(6.0f);
  WarnOnce(name() + ": her taunt after a choke and the low-vision watch are not built yet; the choke ends without them");
  Body("ChangeToNormalDrop");
  co_await WaitForSeconds(0.1f);
  Eyelid("OpenEyes");
  EyelidBool("DropDown", true);
  // Cleared last, so the flag stays true until the player has been dropped.
  if (YandereController* stillHer = Her()) stillHer->attack.isChoking = false;
}

// --- deaths ------------------------------------------------------------------------------------------

void CameraMotionController::PlayNeckBreakAnimation() { Start("playNeckBreakAnimation", playNeckBreakAnimation()); }

// Follows her hand up to the snap, glides the camera to the floor and leaves it lying there. The
// player counts as dead from the snap on; with a drop point the panel follows about 3.35 s later
// (1.25 + 1 + 0.1 + 1).
Routine CameraMotionController::playNeckBreakAnimation() {
  bodyDisabled = true;
  delayNeckBreakVoiceAudio();
  co_await WaitForSeconds(0.2f);
  Eyelid("NeckBreak");
  SetMouseLook(false);
  SetControl(false, false);
  SetOwnAnimator(false);
  isFollowingObject = true;
  co_await WaitForSeconds(2.0f);
  PlayNeckSnapSound();
  if (playerController) playerController->SetDead();
  co_await WaitForSeconds(1.25f);
  // Released before the glide, because LateUpdate would otherwise put the rig back at her hand
  // every frame.
  isFollowingObject = false;
  if (headDropPoint) {
    // The start is fixed here while the end is read anew on each step, so the glide still arrives
    // if the drop point moves.
    const engine::Vector3 fromPos = transform()->position();
    const engine::Quaternion fromRot = transform()->rotation();
    for (float t = 0.0f; t < 1.0f;) {
      co_await WaitForFixedUpdate{};
      // Adding the fixed step makes the glide last about a second. The cap makes it end exactly on
      // the target: a step of 0.3 gives 0.3, 0.6, 0.9 and then 1.0, not 1.2.
      t = std::min(1.0f, t + time().fixedDeltaTime());
      // The drop point may disappear during the wait; the camera then stays at the last blended
      // pose.
      if (!headDropPoint) break;
      transform()->SetPositionAndRotation(engine::Vec3::Lerp(fromPos, headDropPoint->position(), t),
                                          engine::Quat::Slerp(fromRot, headDropPoint->rotation(), t));
    }
  }
  // From here LateUpdate holds the rig at the drop point, ahead of the other modes. The flag is
  // not cleared by this sequence, so the camera remains down behind the panel.
  layingDown = true;
  if (headDropPoint) Placed(headDropPoint);
  co_await WaitForSeconds(0.1f);
  YandereController* her = Her();
  if (auto* face = her ? dynamic_cast<YandereFacialControl*>(her->facial.get()) : nullptr) face->PlayRandomLaughForce();
  co_await WaitForSeconds(1.0f);
  ShowDeadPanel();
}

void CameraMotionController::PlayNeckStabAnimation() { Start("playNeckStabAnim", playNeckStabAnim()); }

// The waits add up to ten seconds. Unlike the neck break, the player is marked dead at the very
// end, together with the panel; until then fellDown marks the state.
Routine CameraMotionController::playNeckStabAnim() {
  if (playerController) playerController->fellDown = true;
  HerTrigger("StabsNeck");
  Body("GetsNeckStabbed");
  YandereController* her = Her();
  auto* face = her ? dynamic_cast<YandereFacialControl*>(her->facial.get()) : nullptr;
  if (face) face->PlayerSurprisedForce();
  SetOwnAnimator(false);
  SwitchToHeadCam();
  if (SoundManager* director = Director()) director->PlayFear();
  co_await WaitForSeconds(0.1f);
  Eyelid("NeckStabbed");
  if (SoundManager* director = Director()) director->PlayNeckStab();
  co_await WaitForSeconds(0.75f);
  WarnOnce(name() + ": the neck stab's blood spray, bloody look and pool are not built yet; it plays without them");
  co_await WaitForSeconds(0.55f);
  co_await WaitForSeconds(3.4f);
  // Nearly five seconds have passed since she was first looked up, so both she and her face are
  // fetched again.
  if (YandereController* stillHer = Her()) {
    if (auto* stillFace = dynamic_cast<YandereFacialControl*>(stillHer->facial.get())) stillFace->PlayAreYouOk();
  }
  co_await WaitForSeconds(4.1f);
  if (SoundManager* director = Director()) director->PlayGotNeckStabbed();
  co_await WaitForSeconds(0.1f);
  if (YandereController* stillHer = Her()) {
    if (auto* stillFace = dynamic_cast<YandereFacialControl*>(stillHer->facial.get())) stillFace->PlayRandomLaughForce();
  }
  co_await WaitForSeconds(1.0f);
  if (playerController) playerController->SetDead();
  ShowDeadPanel();
}

void CameraMotionController::PlaySleepAnim() { Start("playSleepAnim", playSleepAnim()); }

Routine CameraMotionController::playSleepAnim() {
  EyelidBool("sleepy", false);
  Eyelid("startSleep");
  SetControl(false, false);
  // The dying eyelids and body pose serve for falling asleep. SetDead is not called, and the
  // sequence goes on to the chair.
  Eyelid("Dies");
  Body("Dies");
  SetOwnAnimator(false);
  SwitchToHeadCam();
  if (SoundManager* director = Director()) director->PlayFear();
  co_await WaitForSeconds(4.0f);
  co_await tiedAfterSleep();
}

// Leads from unconsciousness to captivity. The long wait then runs under the sittingInChair key,
// so the sleep or kidnap sequence that came here can finish.
Routine CameraMotionController::tiedAfterSleep() {
  if (VELK_GameManager::instance) VELK_GameManager::instance->ShowHint(kCapturedHint);
  // leaveTheChair switches this object off, so a later capture has to bring it back.
  if (chairWithRope) chairWithRope->SetActive(true);
  // Set before the seating starts, since a false value would end the captivity loop at its first
  // test.
  if (playerController) playerController->boundedInChair = true;
  SittingInChair();
  // With no wait in the body, this statement is what makes the function a coroutine.
  co_return;
}

void CameraMotionController::PlayKidnapAnim() { Start("playKidnappedAnim", playKidnappedAnim()); }

// The same four seconds as playSleepAnim, but without its eyelid, body and camera changes.
Routine CameraMotionController::playKidnappedAnim() {
  SetControl(false, false);
  co_await WaitForSeconds(4.0f);
  co_await tiedAfterSleep();
}

void CameraMotionController::PlayDieAnim() { Start("playDieAnim", playDieAnim()); }

// Marks the player dead at the start, unlike the neck stab, and shows the panel four seconds
// later.
Routine CameraMotionController::playDieAnim() {
  if (YandereController* her = Her()) her->isActive = false;
  SetControl(false, false);
  Eyelid("Dies");
  if (playerController) playerController->SetDead();
  Body("Dies");
  SetOwnAnimator(false);
  SwitchToHeadCam();
  if (SoundManager* director = Director()) director->PlayFear();
  co_await WaitForSeconds(4.0f);
  ShowDeadPanel();
}

void CameraMotionController::PlayFinalDeathAnimation() {
  Start("playFinalDeathAnimation", playFinalDeathAnimation());
}

// Moves the camera and eyelids only: it neither takes control away nor marks the player dead, so a
// caller that needs either must do it.
Routine CameraMotionController::playFinalDeathAnimation() {
  bodyDisabled = true;
  if (cameraMotionAnim) cameraMotionAnim->SetTrigger("FinalDeath");
  Eyelid("FallDown");
  co_await WaitForSeconds(4.0f);
  ShowDeadPanel();
}

void CameraMotionController::BadEndingFatality() { Start("badEndingFatality", badEndingFatality()); }

// Counted from the call: she strikes at 1.0 s, the trail starts at 3.2 s, the slice and camera
// change come at 3.5 s, the pool at 4.0 s, the gush at 4.5 s and the ending at 11.5 s. Changing
// one wait shifts everything after it.
Routine CameraMotionController::badEndingFatality() {
  co_await WaitForSeconds(1.0f);
  HerTrigger("EndingFatality");
  if (deadBodyOnChair) deadBodyOnChair->SetActive(true);
  bodyDisabled = true;
  co_await WaitForSeconds(2.2f);
  if (SoundManager* director = Director()) director->PlayFear();
  if (YandereController* her = Her()) her->StartDecapitationTrail();
  co_await WaitForSeconds(0.3f);
  if (SoundManager* director = Director()) director->PlaySlice();
  Eyelid("decapitated");
  // LateUpdate prefers the decapitation point anyway; clearing the intro flag matters when that
  // point is missing, as the camera would otherwise go on following the intro.
  isFollowingIntroCam = false;
  isFollowingDecapitateCam = true;
  if (decapitationAttachment) decapitationAttachment->gameObject()->SetActive(true);
  co_await WaitForSeconds(0.1f);
  if (SoundManager* director = Director()) director->PlayNeckStab();
  co_await WaitForSeconds(0.4f);
  if (bloodPoodle) bloodPoodle->SetActive(true);
  co_await WaitForSeconds(0.5f);
  if (deadBodyGush) {
    // The object is switched on before Play, so an effect that starts out inactive can run.
    deadBodyGush->gameObject()->SetActive(true);
    deadBodyGush->Play();
  }
  co_await WaitForSeconds(7.0f);
  if (VELK_GameManager::instance) VELK_GameManager::instance->BadEnding();
}

// Ties text names to methods. The four names this class passes to its own Invoke are among them,
// so a renamed entry has to be changed in both places.
engine::MessageTable CameraMotionController::Messages() const {
  using C = CameraMotionController;
  // Static, so it is built on the first call and outlives it, as a returned table that refers to
  // these entries needs.
  static const engine::MessageEntry table[] = {
      engine::Message<&C::SittingInChair>("SittingInChair"),
      engine::Message<&C::EscapeChair>("EscapeChair"),
      engine::Message<&C::EscapeKidnap>("EscapeKidnap"),
      engine::Message<&C::WakeUpFromKidnap>("WakeUpFromKidnap"),
      engine::Message<&C::PlayerGetUp>("PlayerGetUp"),
      engine::Message<&C::RotatePlayerToFaceEnemy>("RotatePlayerToFaceEnemy"),
      engine::Message<&C::RotatePlayerToFaceKidnapPosition>("RotatePlayerToFaceKidnapPosition"),
      engine::Message<&C::SwitchToHeadCam>("SwitchToHeadCam"),
      engine::Message<&C::SwitchToIntroCam>("SwitchToIntroCam"),
      engine::Message<&C::DisableAllCameraFollow>("DisableAllCameraFollow"),
      engine::Message<&C::SetFollowingHeadBool>("SetFollowingHeadBool"),
      engine::Message<&C::EnableBackTheBody>("EnableBackTheBody"),
      engine::Message<&C::PlayFallDownSound>("PlayFallDownSound"),
      engine::Message<&C::PlayFallDownHardSound>("PlayFallDownHardSound"),
      engine::Message<&C::PlayScreamSound>("PlayScreamSound"),
      engine::Message<&C::PlayNeckSnapSound>("PlayNeckSnapSound"),
      engine::Message<&C::FinalStab>("FinalStab"),
      engine::Message<&C::ChangeParentOfChair>("ChangeParentOfChair"),
      engine::Message<&C::PlayDoorCloseDelay>("PlayDoorCloseDelay"),
      engine::Message<&C::PlayDoorLockedDelay>("PlayDoorLockedDelay"),
      engine::Message<&C::PlayChairImpactSound>("PlayChairImpactSound"),
      engine::Message<&C::delayNeckBreakVoiceAudio>("delayNeckBreakVoiceAudio"),
  };
  return table;
}
