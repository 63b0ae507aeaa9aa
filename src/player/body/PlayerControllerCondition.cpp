// The player's condition as pickups, wounds and the key in hand change it:
// healing, shoes, bleeding, the drug and the poison and their cure, the key
// held in the hand, the blood left behind, and the low vision of a dark room.
#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/TextMesh.h"
#include "game/VELK_GameManager.h"
#include "player/body/HealthManager.h"
#include "player/body/PlayerController.h"

using namespace engine;

namespace {
// A patch lies this far above its spot, not level with it.
constexpr float kPatchLift = 0.05f;
/// Pools on the upper floor (front spot above 3) lie at its height.
constexpr float kUpperFloorAbove = 3.0f;
constexpr float kUpperPoolHeight = 4.105f, kLowerPoolHeight = 0.105f;
constexpr float kUpperCentreHeight = 4.1f, kLowerCentreHeight = 0.1f;
/// Her lock-in fog: the view ends this close while the player is trapped.
constexpr float kTrappedFogEnd = 5.0f;
/// Looking up between these pitch angles (0..360, up is below 360) is compromising.
constexpr float kPervertPitchLow = 295.0f, kPervertPitchHigh = 340.0f;
}  // namespace

// Without a health manager this reads 0 while IsDead() reads false: the poison loop then ends at
// its first check and heldInAttack() gives no motion back, yet nothing counts the player as dead.
float PlayerController::GetHealth() const { return hm ? hm->Health : 0.0f; }

bool PlayerController::IsDead() const { return hm && hm->isDead; }

// Raises the flag IsDead() reads without going through damage, so Health keeps its value.
void PlayerController::SetDead() {
  if (hm) hm->isDead = true;
}

void PlayerController::ApplyDamage(float damage) {
  if (hm) hm->ApplyDamage(damage);
}

void PlayerController::RestoreHealth(float amount) {
  isBleeding = false;
  bleedingStack = 0;
  // The zeroed timer matters as much as the flag: startBleeding() then wakes with no time left and
  // runs on to hide the glass in the feet. With time left it would skip that step, and the loop
  // would end with the shards still showing.
  bleedingTimer = 0.0f;
  if (hm) hm->ApplyHeal(amount);
}

void PlayerController::PutShoesOn() { hasShoes = true; }

// The exact text is the key, so a message with a changing number in it would be logged again for
// each new value.
void PlayerController::WarnOnce(const std::string& text) {
  if (std::find(warned_.begin(), warned_.end(), text) != warned_.end()) return;
  warned_.push_back(text);
  Log::Warning(name() + ": " + text);
}

void PlayerController::ShowHint(const std::string& hint) {
  if (VELK_GameManager::instance) VELK_GameManager::instance->ShowHint(hint);
}

// --- bleeding ---

void PlayerController::StartBleeding() {
  // A further wound restarts the countdown and raises the stack instead of starting a second
  // sequence: two wounds in a row give a stack of 2 and one full bleeding time counted from the
  // second.
  if (!isBleeding) {
    StartCoroutine("startBleeding", startBleeding());
    return;
  }
  bleedingTimer = kBleedingSeconds;
  bleedingStack += 1;
}

// Counts the bleeding time down in fixed steps and clears up when it runs out. It takes no health
// itself.
Routine PlayerController::startBleeding() {
  isBleeding = true;
  timeBeforeNextBleed = 1.0f;
  bleedingStack = 1;
  bleedingTimer = kBleedingSeconds;
  // A heal stops the bleeding by clearing the flag; the sequence ends with it.
  while (isBleeding) {
    co_await WaitForFixedUpdate{};
    if (bleedingTimer > 0.0f) {
      bleedingTimer -= time().fixedDeltaTime();
      continue;
    }
    FeetShardsToggle(false);
    bleedingStack = 0;
    isBleeding = false;
  }
}

void PlayerController::FeetShardsToggle(bool show) {
  for (GameObject* shard : feetGlass) {
    if (shard) shard->SetActive(show);
  }
}

// --- the drug and the poison ---

void PlayerController::GetsDrugged() { StartCoroutine(kDrugSequence, getsDrugged()); }

Routine PlayerController::getsDrugged() {
  isDrugged = true;
  timeBeforeSleep = kDrugSleepSeconds;
  bool lineSaid = false;
  // The first pass only spends time; symptoms are checked from the second on, once a fixed step
  // has gone by. The two feeling flags make each hint and eyelid change happen once.
  for (bool first = true;; first = false) {
    if (!first) {
      if (timeBeforeSleep < kDrugDizzyBelow && !isDruggedFeeling) {
        isDruggedFeeling = true;
        if (eyeBlinkAnim) eyeBlinkAnim->SetTrigger("dizzy");
        ShowHint(kDizzyHint);
      }
      if (timeBeforeSleep < kDrugSleepyBelow && !isFeelingSleepy) {
        isFeelingSleepy = true;
        if (eyeBlinkAnim) eyeBlinkAnim->SetBool("sleepy", true);
        ShowHint(kSleepyHint);
      }
      // Tried again on each fixed step until she really says it, since she may be talking or not
      // have the player in view.
      if (timeBeforeSleep < kDrugSleepyBelow && !lineSaid && yandere_)
        lineSaid = yandere_->SayLineWhileWatching(kDrugLine, false);
    }
    // The test is strict, so the end comes only below zero: with 0.01 s left and a step of 0.02 s
    // the timer goes to -0.01, and the loop ends after the next wait.
    if (timeBeforeSleep < 0.0f) break;
    timeBeforeSleep -= time().fixedDeltaTime();
    co_await WaitForFixedUpdate{};
  }
  isDruggedFeeling = false;
  DropKeyAndGoToSleep();
}

void PlayerController::GetsPoisoned() { StartCoroutine("getsPoisoned", getsPoisoned()); }

// A cure drunk during the first 10 s does not prevent the poison: it only
// clears a flag the sequence sets afterwards.
Routine PlayerController::getsPoisoned() {
  // The flag goes up only after the delay, so the loop below must not be entered before it: it
  // would find the flag down and end at once.
  co_await WaitForSeconds(kPoisonDelay);
  isPoisoned = true;
  ShowHint(kPoisonHint);
  bool lineSaid = false;
  while (GetHealth() > 0.0f && isPoisoned) {
    // Her line gets one try a second, in step with the damage, until she has said it.
    if (!lineSaid && yandere_) lineSaid = yandere_->SayLineWhileWatching(kPoisonLine, true);
    co_await WaitForSeconds(1.0f);
    // A cure during the wait ends the poison before another tick.
    if (!isPoisoned) break;
    if (hm) hm->ApplyBleedDamage(1.0f);
  }
}

void PlayerController::GetsCured() {
  if (isDrugged) {
    isDrugged = isFeelingSleepy = isDruggedFeeling = false;
    if (eyeBlinkAnim) eyeBlinkAnim->SetBool("sleepy", false);
    // Clearing isDrugged alone would not save the player: the drug loop never reads it and would
    // still reach DropKeyAndGoToSleep().
    StopCoroutine(kDrugSequence);
  }
  // The poison sequence ends at its next tick when it finds the flag cleared.
  isPoisoned = false;
}

// --- the key in hand ---

void PlayerController::HoldKeyMessage(const std::pair<int, std::string>& key) { HoldKey(key.first, key.second); }

// Only showing needs the object, so hiding without one passes silently.
void PlayerController::ShowKey(bool show) {
  if (fpsKeyObj) {
    fpsKeyObj->SetActive(show);
  } else if (show) {
    WarnOnce("PlayerController has no fpsKeyObj to show the key in hand");
  }
}

void PlayerController::HoldKey(int keyId, const std::string& keyName) {
  // The old key has to go first, because DropKey() hides the key object and resets both hand
  // fields. Holding 3 and taking 5 drops 3, then stores 5; in the other order the new key would be
  // wiped.
  if (hasKeyInHand) DropKey(currentKeyIdInHand);
  ShowKey(true);
  if (keyCode) keyCode->text = keyName;
  hasKeyInHand = true;
  currentKeyIdInHand = keyId;
  if (yandere_) yandere_->NoticeKeyInHand();
}

// The hand is emptied even when there is no inventory to drop from; lastDroppedKey then keeps its
// earlier value. An id of -1 marks the empty hand.
void PlayerController::DropKey(int keyId) {
  ShowKey(false);
  hasKeyInHand = false;
  auto* inventory = VELK_GameManager::instance ? VELK_GameManager::instance->inventoryScript.get() : nullptr;
  if (inventory) {
    lastDroppedKey = inventory->DropItemGroundAndGet(keyId);
  } else {
    WarnOnce("PlayerController finds no inventory to drop the key in hand from");
  }
  currentKeyIdInHand = -1;
}

// Empties the hand as DropKey() does, but puts nothing on the ground and leaves lastDroppedKey
// alone.
void PlayerController::RemoveKeyFromHand() {
  ShowKey(false);
  hasKeyInHand = false;
  currentKeyIdInHand = -1;
}

void PlayerController::DropHeldKey() {
  // The check keeps the empty hand's -1 from reaching the inventory as a key id.
  if (hasKeyInHand) DropKey(currentKeyIdInHand);
}

// The end of the drug sequence. The key is dropped before the camera sequence starts, so the
// player does not fall asleep holding it.
void PlayerController::DropKeyAndGoToSleep() {
  DropHeldKey();
  ShowHint(kSleepHint);
  canBeKidnapped = true;
  if (cameraMotion_) cameraMotion_->PlaySleepAnim();
}

void PlayerController::DropKeyAndGetKidnapped() {
  DropHeldKey();
  canBeKidnapped = true;
  if (cameraMotion_) cameraMotion_->PlayKidnapAnim();
}

// --- low vision in her dark room ---

void PlayerController::ToggleLowVision(bool trapped) { isTrapped = trapped; }

void PlayerController::StartLowVisionChange() { StartCoroutine("lowVisionChange", lowVisionChange()); }

// Waits for the light in the drag room to go out before trapping the player; with no yandere there
// is nothing to wait for.
Routine PlayerController::lowVisionChange() {
  while (yandere_ && yandere_->DragRoomLit()) co_await WaitForFixedUpdate{};
  isTrapped = true;
  while (engine()->System<RenderWorld>().fog.endDistance == kTrappedFogEnd) {
    co_await WaitForFixedUpdate{};
    // A missing yandere counts as a lit room, so the player is not kept trapped without her.
    if (!yandere_ || yandere_->PlayerRoomLitOrNone()) {
      isTrapped = false;
      break;
    }
  }
  co_await NextFrame{};
}

// --- blood ---

Ref<GameObject> PlayerController::CopyBlood(const Prefab& from, const Vector3& at, const Quaternion& rotation) {
  // Callers that use the result at once must check the template first, as an invalid one gives
  // null.
  if (!from.valid()) return nullptr;
  GameObject* copy = engine()->Instantiate(from, at, rotation);
  // Shows the copy even when its template is stored inactive.
  copy->SetActive(true);
  return copy;
}

// Leaves one patch at the spot with a random mesh from the list. An empty list, or a copy without
// a renderer, keeps the template's own mesh.
void PlayerController::SpawnPatch(const std::vector<std::shared_ptr<const Mesh>>& meshes) {
  if (!bloodPatches.valid() || !bloodPatchesSpot) {
    WarnOnce("PlayerController has no bloodPatches template to leave blood with");
    return;
  }
  GameObject* patch = CopyBlood(bloodPatches, bloodPatchesSpot->position() + Vector3(0.0f, kPatchLift, 0.0f),
                                bloodPatchesSpot->rotation());
  auto* shape = patch->GetComponentInChildren<MeshRenderer>();
  if (shape && !meshes.empty())
    shape->mesh = meshes[static_cast<size_t>(Random::Range(0, static_cast<int>(meshes.size())))];
}

void PlayerController::SpawnBlood() { SpawnPatch(smallBloodMesh); }

void PlayerController::SpawnBigBlood() { SpawnPatch(bigBloodMesh); }

void PlayerController::SpawnBloodPool() {
  if (!bloodPool.valid() || !frontSpot) {
    WarnOnce("PlayerController has no bloodPool template or frontSpot to spill blood at");
    return;
  }
  const Vector3 front = frontSpot->transform()->position();
  // A front spot at 3.5 puts the pool at 4.105, one at 1.2 puts it at 0.105; exactly 3 still
  // counts as the lower floor.
  const float height = front.y > kUpperFloorAbove ? kUpperPoolHeight : kLowerPoolHeight;
  // Only the latest pool is remembered, so MoveBloodPoolToCenter() leaves earlier ones where they
  // are.
  spawnedBloodPool = CopyBlood(bloodPool, {front.x, height, front.z}, Quat::identity);
}

// Moves the pool to where the front spot is now and picks the floor afresh, so the body may have
// moved since the spill.
void PlayerController::MoveBloodPoolToCenter() {
  if (!spawnedBloodPool || !frontSpot) return;
  const Vector3 front = frontSpot->transform()->position();
  const float height = front.y > kUpperFloorAbove ? kUpperCentreHeight : kLowerCentreHeight;
  spawnedBloodPool->transform()->setPosition({front.x, height, front.z});
}

void PlayerController::PlayBloodSpray() {
  if (!bloodSpray) {
    WarnOnce("PlayerController has no bloodSpray to play");
    return;
  }
  bloodSpray->gameObject()->SetActive(true);
  bloodSpray->Play();
}

void PlayerController::PlayRandomScream() {
  if (hm) hm->PlayRandomScream();
}

// --- what she reads of the body ---

bool PlayerController::CheckPervertPosition() const {
  if (state != Posture::Crouching || !cameraGO || !yandere_) return false;
  // Raising the view by 30 degrees reads as 330 and counts; 10 degrees reads as 350 and does not.
  // The window is thus 20 to 65 degrees above level, both ends excluded.
  const float pitch = cameraGO->localEulerAngles().x;
  return pitch > kPervertPitchLow && pitch < kPervertPitchHigh && yandere_->PlayerLooksAtHer();
}

// Gives a yaw-only rotation and leaves turning to the caller. A point straight above or below has
// no direction once flattened, so the present rotation is returned.
Quaternion PlayerController::RotateTowardsYandere(const Vector3& point) const {
  Vector3 flat = point - transform()->position();
  flat.y = 0.0f;
  if (Vec3::Magnitude(flat) == 0.0f) return transform()->rotation();
  return Quat::LookRotation(flat, Vec3::up);
}
