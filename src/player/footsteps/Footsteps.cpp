/*
 * Turns the character controller's contacts into footstep sounds, wading foam and knowledge of
 * which room or locker the player is in. A contact refreshes the speed and ground tag, then the
 * room, and then may start a step on dry ground or in water. Both kinds share the `step` gate,
 * which StepSequence() closes while a step lasts, so contacts arriving meanwhile start no other.
 * Landings and ladder rungs come in through their own calls and ignore that gate.
 */
#include "player/footsteps/Footsteps.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/ParticleSystem.h"
#include "player/body/PlayerController.h"
#include "yandere/markup/AIRoom.h"
#include "yandere/markup/AIRoomManager.h"
#include "yandere/markup/CustomTag.h"

namespace {
/// Steeper contacts are walls and ceilings, not ground.
constexpr float kGroundNormalY = 0.3f;
/// The margin under a posture's speed that still counts as moving at it.
constexpr float kSpeedMargin = 0.5f;
/// The foam shows while the wading body moves faster than this.
constexpr float kFoamShowSpeed = 1.0f;
constexpr float kFoamRemoveDelay = 2.0f;
// A landing is two sounds this far apart, the second quieter.
constexpr float kLandGap = 0.12f;
constexpr float kLandFirstVolume = 0.5f, kLandSecondVolume = 0.4f;
}  // namespace

void Footsteps::Awake() {
  if (!controller) controller = GetComponent<engine::CharacterController>();
  if (!playerController) playerController = GetComponent<PlayerController>();
}

// A step cut off by the object going inactive never set `step` again.
void Footsteps::OnEnable() { step = true; }

void Footsteps::OnControllerColliderHit(const engine::ControllerColliderHit& hit) {
  engine::GameObject* touched = hit.gameObject();
  if (!touched) return;
  speed = controller ? engine::Vec3::Magnitude(controller->velocity()) : 0.0f;
  curMat = touched->tag();
  // Done before the controller check, so the room is tracked even when no PlayerController is
  // found.
  UpdateFloorTag(*touched);
  if (!playerController) return;

  // A normal with y above 0.3 lets slopes up to about 72 degrees count as ground.
  const bool onGround = controller && controller->isGrounded() && hit.normal.y > kGroundNormalY;
  if (step && onGround && !inWater && HasClipsFor(curMat)) {
    if (std::optional<Gait> gait = GaitForSpeed()) StartStep(curMat, *gait);
  }
  UpdateFoam();
}

void Footsteps::JumpLand() {
  // CanSound() comes first because it proves soundsGO is set before it is used.
  if (!CanSound() || !soundsGO->isActiveAndEnabled()) return;
  StartCoroutine("JumpLand", LandingSequence());
}

void Footsteps::PlayLadderSound() {
  if (!CanSound()) return;
  // Rungs use the second entry by position, whatever its ground tag, so reordering the list
  // changes the ladder sound.
  if (m_Footsteps.size() < 2 || m_Footsteps[1].footstep.empty()) {
    if (!reportedNoLadder_) {
      engine::Log::Warning(name() + ": Footsteps has no ladder clips (the second m_Footsteps entry)");
    }
    reportedNoLadder_ = true;
    return;
  }
  PlayFrom(m_Footsteps[1], audioVolumeWalk);
}

// Picks the gait from posture and measured speed, or none. With a walkSpeed of 3 and a crouchSpeed
// of 1.5, crouched steps sound from 1.0 to just under 2.5 and walking ones from 2.5. With `run`
// set and a runSpeed of 6, a speed of 4 gives no step: it is too slow for running, and walking is
// not tried.
std::optional<Footsteps::Gait> Footsteps::GaitForSpeed() const {
  const PlayerController& body = *playerController;
  const float walking = body.walkSpeed - kSpeedMargin;
  if (body.state == Posture::Crouching) {
    if (body.crouchSpeed - kSpeedMargin <= speed && speed < walking) return CrouchGait();
    return std::nullopt;
  }
  if (body.state != Posture::Standing) return std::nullopt;  // a crawling player makes no footsteps
  if (!body.run) return speed >= walking ? std::optional<Gait>(WalkGait()) : std::nullopt;
  if (body.runSpeed - kSpeedMargin <= speed && speed > walking) return RunGait();
  return std::nullopt;
}

void Footsteps::StartStep(const std::string& groundTag, const Gait& gait) {
  if (CanSound()) StartCoroutine("Step", StepSequence(groundTag, gait));
}

// Takes both arguments by value, since the sequence outlives the call and curMat may change while
// it waits.
engine::Routine Footsteps::StepSequence(std::string groundTag, Gait gait) {
  // By index: the list may change while a step waits.
  for (size_t i = 0; i < m_Footsteps.size(); ++i) {
    if (m_Footsteps[i].groundTag != groundTag || m_Footsteps[i].footstep.empty()) continue;
    // Closed before the sound starts and opened after the wait; a path that left it closed would
    // silence all later steps until the object is enabled again.
    step = false;
    PlayFrom(m_Footsteps[i], gait.volume);
    if (gait.realStep) {
      // A real step lasts as long as the source is playing, plus any extra pause; otherwise the
      // gait's fixed length sets the pace.
      co_await engine::WaitWhile([this] { return soundsGO && soundsGO->isPlaying(); });
      if (gait.extra > 0.0f) co_await engine::WaitForSeconds(gait.extra);
    } else {
      co_await engine::WaitForSeconds(gait.length);
    }
    step = true;
  }
}

engine::Routine Footsteps::LandingSequence() {
  // Copied so that a contact with other ground during the gap does not change the landing.
  const std::string groundTag = curMat;
  for (size_t i = 0; i < m_Footsteps.size(); ++i) {
    if (m_Footsteps[i].groundTag != groundTag || m_Footsteps[i].footstep.empty()) continue;
    PlayFrom(m_Footsteps[i], kLandFirstVolume);
    co_await engine::WaitForSeconds(kLandGap);
    // The list may have shrunk or the source gone during the wait.
    if (i >= m_Footsteps.size() || !soundsGO) co_return;
    PlayFrom(m_Footsteps[i], kLandSecondVolume);
  }
}

// Also starts the wading steps, so these too need the foam emitter and a fresh contact.
void Footsteps::UpdateFoam() {
  engine::GameObject* foam = playerController->emiter.get();
  if (!foam) return;
  auto* particles = foam->GetComponentInChildren<engine::ParticleSystem>();
  if (inWater && !playerController->onLadder) {
    const bool wading = speed >= playerController->inWaterSpeed - kSpeedMargin;
    if (playerController->state == Posture::Standing && step && wading && HasClipsFor(WaterFootstepTag)) {
      StartStep(WaterFootstepTag, WaterGait());
    }
    if (particles) particles->emissionEnabled = speed > kFoamShowSpeed;
    return;
  }
  // Contacts keep coming on dry land; without this flag each would start the removal again.
  if (isRemovingFoam) return;
  if (particles) particles->emissionEnabled = false;
  isRemovingFoam = true;
  StartCoroutine("RemoveFoam", RemoveFoam());
}

engine::Routine Footsteps::RemoveFoam() {
  co_await engine::WaitForSeconds(kFoamRemoveDelay);
  // Checked again, as either may have gone during the delay.
  if (playerController && playerController->emiter) engine()->Destroy(playerController->emiter.get());
  isRemovingFoam = false;
}

bool Footsteps::HasClipsFor(const std::string& groundTag) const {
  for (const footsteps& entry : m_Footsteps) {
    if (entry.groundTag == groundTag && !entry.footstep.empty()) return true;
  }
  return false;
}

// Needs soundsGO, so callers go through CanSound() first. A negative index from the picker plays
// nothing.
void Footsteps::PlayFrom(footsteps& entry, float volume) {
  const int index = entry.picker.Next(static_cast<int>(entry.footstep.size()));
  if (index >= 0) soundsGO->PlayOneShot(entry.footstep[static_cast<size_t>(index)], volume);
}

bool Footsteps::CanSound() {
  if (soundsGO) return true;
  if (!reportedNoSource_) engine::Log::Warning(name() + ": Footsteps has no soundsGO; the player's steps are silent");
  reportedNoSource_ = true;
  return false;
}

void Footsteps::UpdateFloorTag(engine::GameObject& touched) {
  // Contacts repeat while the player stands on one tile, so the work is done only when the tile
  // changes.
  if (&touched == lastFloor.get()) return;
  CustomTag* tile = FloorTagOf(touched);
  if (!tile) return;
  // Runs for each newly touched tile that names a light set, even when the floor kind stays the
  // same.
  if (tile->lightSetIndex >= 0 && AIRoomManager::instance) AIRoomManager::instance->SwitchSets(tile->lightSetIndex);

  // The very first tile always counts; after that only a change of floor kind does,
  // so walking from one room's floor straight onto another's keeps the first room.
  const CustomTag* previous = lastFloorTag.get();
  if (!previous || previous->aiFloorType != tile->aiFloorType) {
    if (tile->aiFloorType == AIFloor::Room || tile->aiFloorType == AIFloor::Locker) {
      EnterRoomOrLocker(*tile);
    } else if (previous) {
      if (previous->room) previous->room->playerInRoom = false;
      LeaveRoom();
    }
  }
  // Only tagged tiles are remembered, so brushing furniture and returning to the same tile changes
  // nothing.
  lastFloor = &touched;
  lastFloorTag = tile;
}

// A locker's floor sets both its room and its locker; a plain room empties the locker.
void Footsteps::EnterRoomOrLocker(const CustomTag& tile) {
  if (tile.room) tile.room->playerInRoom = true;
  currentRoom = tile.room;
  const bool locker = tile.aiFloorType == AIFloor::Locker;
  currentLocker = locker ? tile.locker : engine::Ref<AIInteractibleObject>();
  SetInLocker(locker);
}

void Footsteps::LeaveRoom() {
  currentRoom.reset();
  currentLocker.reset();
  SetInLocker(false);
}

void Footsteps::SetInLocker(bool inLocker) {
  if (playerController) playerController->isInLocker = inLocker;
}

CustomTag* Footsteps::FloorTagOf(engine::GameObject& touched) {
  if (!touched.CompareTag(CustomTag::kFloorTag)) return nullptr;
  CustomTag* tile = touched.GetComponent<CustomTag>();
  // Remembers only the last object reported, which keeps repeated contacts with it to one warning.
  if (!tile && reportedUntagged_ != &touched) {
    reportedUntagged_ = &touched;
    engine::Log::Warning(touched.name() + " is tagged \"Floor\" but has no CustomTag; the player's room is unchanged");
  }
  return tile;
}
