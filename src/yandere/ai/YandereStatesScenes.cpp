// Her side of the opening and ending scenes: the forty lines with their camera
// cues while the player sits tied, her walk out of the registry, the skipped
// opening, the three lines before the chair's fatality, the good ending's
// stillness and her getting up after the drugged sleep of the kidnap story.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/TrailRenderer.h"
#include "game/VELK_GameManager.h"
#include "player/body/PlayerController.h"
#include "yandere/ai/RandomSpawner.h"
#include "yandere/ai/SoundManager.h"
#include "yandere/ai/YandereAI.h"
#include "yandere/ai/YandereController.h"
#include "yandere/ai/YandereFacialControl.h"

namespace {
constexpr int kIntroLines = 40;
constexpr int kBadEndingLines = 3;
/// Seconds a line may play before its lips are stopped.
constexpr float kLineFailSafe = 8.0f;
// Seconds of quiet before the first line of the opening and of the bad ending, counted down in
// `delayBetweenDialogue`.
constexpr float kIntroDelay = 4.0f;
constexpr float kBadEndingDelay = 6.0f;
// Line numbers as `currentCount` holds them, starting at 1: 21 is `introVoices[20]`, 24 is
// `introVoices[23]`, and the fatality's 2 is `badEndingVoices[1]`.
constexpr int kNeverFearLine = 21;
constexpr int kViolentEyesLine = 24;
constexpr int kFatalityLine = 2;

// Animations during which `dontLookForced` is held on; the next spoken line without an animation
// releases it.
bool LooksAway(const std::string& animName) {
  return animName == "Demo" || animName == "KnifeTaunt" || animName == "NoNoNo";
}
}  // namespace

// --- the camera rig and the level's director ------------------------------------------

CameraMotionControllerRole* YandereController::PlayerCamera() {
  // The rig is looked up on first use and kept; while none is found, each call searches again, so
  // callers must handle null.
  if (!playerCamera_) playerCamera_ = engine()->FindObjectOfType<CameraMotionControllerRole>(true);
  if (!playerCamera_) WarnOnce(gameObject()->name() + ": no camera sequences on the player's rig; her scenes move no camera");
  return playerCamera_.get();
}

YandereFacialControl* YandereController::Face() const {
  // `facial` is held as a more general type, so the cast gives null both when it is unset and when
  // it is some other kind.
  auto* face = dynamic_cast<YandereFacialControl*>(facial.get());
  if (!face) WarnOnce(gameObject()->name() + ": no YandereFacialControl on her; her scenes have no lines");
  return face;
}

void YandereController::SetIntroCamBool(const char* name, bool value) {
  if (CameraMotionControllerRole* camera = PlayerCamera(); camera && camera->introCamAnim)
    camera->introCamAnim->SetBool(name, value);
}

void YandereController::SpawnEnemy() {
  auto* spawner = VELK_GameManager::instance ? dynamic_cast<RandomSpawner*>(VELK_GameManager::instance->spawner.get())
                                             : nullptr;
  if (!spawner) {
    WarnOnce(gameObject()->name() + ": the game manager has no random spawner; she stays where she is");
    return;
  }
  spawner->SpawnEnemy();
}

// --- the opening ------------------------------------------------------------------------

void YandereController::StartIntro() {
  if (CameraMotionControllerRole* camera = PlayerCamera()) {
    if (camera->introCamAnim) camera->introCamAnim->SetTrigger("WakeUp");
    if (camera->eyeBlinkAnim) {
      camera->eyeBlinkAnim->SetTrigger("WakeUp");
      camera->eyeBlinkAnim->SetBool("NormalIntro", true);
    }
  }
  if (SoundManager::instance) SoundManager::instance->PlayFearBackground();
  SetBool("LookingDown", true);
  delayBetweenDialogue = kIntroDelay;
  if (aI) aI->SwitchKuruneEye(KuruneState::Yandere);
  SetState(AIState::Intro);
  SetAgentStopped(true);
}

// One step of the opening: the delay runs out first, then each line goes through playing, its
// pause with the cues of the following line, and the speaking of that line. Returns false once she
// has been sent off to the reset point.
bool YandereController::IntroState(float step) {
  if (PlayerObject()) RotateTowardsObject(PlayerPosition());
  if (delayBetweenDialogue > 0.0f) {
    delayBetweenDialogue -= step;
    return true;
  }
  YandereFacialControl* face = Face();
  const bool playing = face && face->IsPlaying();
  if (currentCount > kIntroLines && !playing) {
    currentCount = 1;
    countDownSafeFailTimer = 0.0f;
    GoAndResetPosition();
    return false;
  }
  if (!face) return true;
  if (playing) {
    CutLineAfterFailSafe(step);
  } else if (scenes.timeAfterDialogueEnd <= 0.0f) {
    SpeakIntroLine(*face);
  } else {
    // A line's cues fire in the pause left by the line before it, so that line needs a
    // `waitingTimeAfterNext` above 0 for them to run.
    scenes.timeAfterDialogueEnd -= step;
    ApplyNextLineCues(*face);
  }
  return true;
}

// Keeps a voice that does not end from holding up the scene. The timer grows only in steps where a
// line is playing, and the speaking methods zero it for each new line.
void YandereController::CutLineAfterFailSafe(float step) {
  countDownSafeFailTimer += step;
  if (countDownSafeFailTimer > kLineFailSafe && facial && facial->IsPlaying()) facial->StopLipSync();
}

void YandereController::SpeakIntroLine(YandereFacialControl& face) {
  const size_t index = static_cast<size_t>(currentCount - 1);
  // Missing lines are still counted, one per step, so the opening can end: with 38 voices, 39 and
  // 40 are passed over and 41 finishes it.
  if (index >= face.introVoices.size()) {
    WarnOnce(gameObject()->name() + ": introVoices has " + std::to_string(face.introVoices.size()) +
             " lines, not 40; the missing ones are skipped");
    ++currentCount;
    return;
  }
  const LipSyncVoice& line = face.introVoices[index];
  if (currentCount == kViolentEyesLine && aI) {
    aI->SwitchKuruneEye(KuruneState::Yangire);
    // The lit eye outlasts this line; it is cleared when she reaches the reset point or when the
    // opening is skipped.
    aI->forcedEyeLit = true;
  }
  if (currentCount == kNeverFearLine) {
    SetBool("LookingDownBroke", true);
    if (SoundManager::instance) SoundManager::instance->PlayNeverFearBackground();
  }
  // With an animation named, the flag keeps what the cue step set for this line during the pause
  // before.
  if (line.animName.empty()) dontLookForced = false;
  if (!line.introCamAnim.empty()) {
    SetIntroCamBool(line.introCamAnim.c_str(), true);
  } else {
    SetIntroCamBool("LookUp", false);
    SetIntroCamBool("LookDown", false);
  }
  hasTopAnimationForced = line.isStanding;
  SetBool("LookingDown", !line.isStanding);
  // Set before the voice starts, but not counted down until it stops, because `IntroState` tests
  // for playing first.
  scenes.timeAfterDialogueEnd = line.waitingTimeAfterNext;
  face.PlayIntroVoice(static_cast<int>(index));
  countDownSafeFailTimer = 0.0f;
  ++currentCount;
}

// Prepares the line about to be spoken: camera, resisting and body animation. Called on every step
// of the pause, it acts on the first one and returns early on the rest.
void YandereController::ApplyNextLineCues(YandereFacialControl& face) {
  const size_t index = static_cast<size_t>(currentCount - 1);
  if (index >= face.introVoices.size()) return;
  // This must be a reference: `triggerAnimOnce` is stored in the face's own line, and on a copy
  // the mark would be lost and the triggers would fire again each step.
  LipSyncVoice& next = face.introVoices[index];
  if (next.triggerAnimOnce) return;
  CameraMotionControllerRole* camera = PlayerCamera();
  if (next.doResist) {
    if (camera) camera->SwitchToHeadCam();
    if (playerChar) playerChar->Resist();
    if (SoundManager::instance) SoundManager::instance->PlayClothSound();
  } else if (camera) {
    camera->SwitchToIntroCam();
  }
  next.triggerAnimOnce = true;
  if (next.introCamAnim == "LookAtRope" && camera && camera->eyeBlinkAnim)
    camera->eyeBlinkAnim->SetTrigger("LookingAtRope");
  if (!next.animName.empty()) {
    SetTrigger(next.animName.c_str());
    if (LooksAway(next.animName)) dontLookForced = true;
  }
}

void YandereController::GoAndResetPosition() {
  dontLookForced = false;
  hasTopAnimationForced = false;
  // Both delays count from the moment she sets off, not from her arrival. The strings name the
  // methods below, so rename them together.
  Invoke("DelayNormalMusic", 2.0f);
  Invoke("DelayScreamEcho", 12.0f);
  SetBool("LookingDownBroke", false);
  SetBool("LookingDown", false);
  SetState(AIState::GoAndResetPosition);
  // The state is already set, so without a point `GoAndResetPositionState` skips the path test and
  // finishes on its next step.
  if (!settings.goAndResetPoint) {
    WarnOnce(gameObject()->name() + ": no goAndResetPoint; she leaves the opening where she stands");
    return;
  }
  PatrolToDestination(settings.goAndResetPoint->position());
}

bool YandereController::GoAndResetPositionState() {
  if (settings.goAndResetPoint && !PathCompleted()) return true;
  if (aI) aI->forcedEyeLit = false;
  if (CameraMotionControllerRole* camera = PlayerCamera()) camera->EscapeChair();
  isActive = false;
  SetAgentStopped(true);
  SpawnEnemy();
  SetState(AIState::Searching);
  return false;
}

void YandereController::DelayNormalMusic() {
  if (SoundManager::instance) SoundManager::instance->PlayNormalBackground();
}

// Also ends the eye-blink animator's `NormalIntro`, which `StartIntro` switched on.
void YandereController::DelayScreamEcho() {
  if (SoundManager::instance) SoundManager::instance->PlayScreamEcho();
  if (CameraMotionControllerRole* camera = PlayerCamera(); camera && camera->eyeBlinkAnim)
    camera->eyeBlinkAnim->SetBool("NormalIntro", false);
}

// Does in one call what the opening would have left behind: eyes, chair, cameras, the player on
// their feet, her spawn and the normal music. Unlike the walked exit, it leaves her agent free to
// move.
void YandereController::ResetToNormalPosition() {
  hasCountedDown = true;
  if (aI) {
    aI->forcedEyeLit = false;
    aI->SwitchKuruneEye(KuruneState::Yangire);
  }
  dontLookForced = false;
  hasTopAnimationForced = false;
  if (CameraMotionControllerRole* camera = PlayerCamera()) {
    if (camera->chairWithRope) camera->chairWithRope->SetActive(false);
    if (camera->cameraMotionAnim) camera->cameraMotionAnim->setEnabled(true);
    camera->DisableAllCameraFollow();
    // Nothing else opens the eyes when the opening that opens them is skipped.
    if (camera->eyeBlinkAnim) camera->eyeBlinkAnim->SetTrigger("ForceOpen");
  }
  if (playerChar && playerChar->playerAnimModel) {
    playerChar->playerAnimModel->SetBool("Sitting", false);
    playerChar->playerAnimModel->SetTrigger("GetUp");
  }
  isActive = false;
  SetAgentStopped(false);
  SpawnEnemy();
  SetState(AIState::Searching);
  if (SoundManager::instance) SoundManager::instance->PlayNormalBackground();
}

// --- the bad ending ------------------------------------------------------------------------

void YandereController::PlaceAt(const engine::Ref<engine::Transform>& place, const char* what) {
  gameObject()->SetActive(true);
  if (!place) {
    WarnOnce(gameObject()->name() + ": no " + what + "; she appears where she was");
  } else if (playerAgent && playerAgent->enabled()) {
    // `Warp` takes a position alone, so the rotation is set separately.
    playerAgent->Warp(place->position());
    transform()->setRotation(place->rotation());
  } else {
    transform()->SetPositionAndRotation(place->position(), place->rotation());
  }
  // Enabled last, so an agent switched off by `DeactivateForSecondPhase` comes back on when she
  // already stands at the new place.
  if (playerAgent) playerAgent->setEnabled(true);
}

void YandereController::SpawnAtGameIntroPos() {
  // Has to come first, since it activates her and enables the agent that is stopped next.
  PlaceAt(settings.yandereIntroPos, "yandereIntroPos");
  SetAgentStopped(true);
  isActive = true;
  QuickKuruneSwitch();
  currentCount = 1;
  delayBetweenDialogue = kBadEndingDelay;
  scenes.timeAfterDialogueEnd = 0.0f;
  SetState(AIState::BadEnding);
  SetTrigger("EndingBadStart");
}

void YandereController::BadEndingState(float step) {
  SetAgentStopped(true);
  if (delayBetweenDialogue > 0.0f) {
    delayBetweenDialogue -= step;
    return;
  }
  // After the third line the count is 4, and from then on she just stands still in this state.
  if (currentCount >= kBadEndingLines + 1) return;
  YandereFacialControl* face = Face();
  if (!face) return;
  if (face->IsPlaying()) {
    CutLineAfterFailSafe(step);
  } else if (scenes.timeAfterDialogueEnd > 0.0f) {
    scenes.timeAfterDialogueEnd -= step;
  } else {
    SpeakBadEndingLine(*face);
  }
}

void YandereController::SpeakBadEndingLine(YandereFacialControl& face) {
  const size_t index = static_cast<size_t>(currentCount - 1);
  if (index < face.badEndingVoices.size()) {
    scenes.timeAfterDialogueEnd = face.badEndingVoices[index].waitingTimeAfterNext;
    face.PlayBadEndingVoice(static_cast<int>(index));
  } else {
    WarnOnce(gameObject()->name() + ": badEndingVoices has " + std::to_string(face.badEndingVoices.size()) +
             " lines, not 3; the missing ones are skipped");
  }
  if (currentCount == kFatalityLine) {
    dontLookForced = true;
    if (CameraMotionControllerRole* camera = PlayerCamera()) camera->BadEndingFatality();
  }
  ++currentCount;
  countDownSafeFailTimer = 0.0f;
}

void YandereController::StartDecapitationTrail() {
  if (!settings.trail) {
    WarnOnce(gameObject()->name() + ": no knife trail; the decapitation shows none");
    return;
  }
  settings.trail->gameObject()->SetActive(true);
  settings.trail->emitting = true;
  // The trail is shown for two seconds; the string must match the method below.
  Invoke("StopDecapitationTrail", 2.0f);
}

void YandereController::StopDecapitationTrail() {
  if (!settings.trail) return;
  settings.trail->emitting = false;
  settings.trail->gameObject()->SetActive(false);
}

// --- the game manager's calls ------------------------------------------------------------------

void YandereController::EnterGoodEnding() { SetState(AIState::GoodEnding); }

// Undone by `PlaceAt`, which activates the object and enables the agent again.
void YandereController::DeactivateForSecondPhase() {
  gameObject()->SetActive(false);
  if (playerAgent) playerAgent->setEnabled(false);
}

void YandereController::GetUpfromSleep() {
  PlaceAt(settings.getUpFromSleepPosition, "getUpFromSleepPosition");
  if (PlayerObject()) RotateTowardsObject(PlayerPosition());
  isActive = true;
  QuickKuruneSwitch();
  SetState(AIState::Attacking);
  // The goal is where the player is at this moment; it is set once here, after the state change.
  PatrolToDestination(PlayerPosition());
}
