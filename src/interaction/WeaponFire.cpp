// The weapon's shots, marks and reload.
#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "interaction/Inventory.h"
#include "interaction/WeaponController.h"

namespace {
/// Marks are scaled at random within this range.
constexpr float kMarkScaleMin = 0.5f, kMarkScaleMax = 1.0f;

/// Gives `mark` the world size `s` along each of its own axes below its parent. Keeping
/// the world scale on re-parenting divides by the parent's scale axis by axis, which
/// stretches a mark turned onto a wall of unequal sides; this divides along the mark's axes.
void KeepWorldSize(engine::Transform& mark, float s) {
  const engine::Transform* parent = mark.parent();
  if (!parent) return;
  const engine::Vector3 parentScale = parent->lossyScale();
  engine::Vector3 scale{s, s, s};
  for (int i = 0; i < 3; ++i) {
    engine::Vector3 axis{0.0f, 0.0f, 0.0f};
    axis[i] = 1.0f;
    const float length = engine::Vec3::Magnitude((mark.localRotation * axis) * parentScale);
    if (length > 0.0f) scale[i] = s / length;
  }
  mark.localScale = scale;
}
}  // namespace

// --- the trigger ------------------------------------------------------------

void WeaponController::FireSemi() {
  if (reloading || bulletsRemaining <= 0) {
    if (bulletsRemaining <= 0) StartEmpty();
    return;
  }
  const float now = time().time();
  // After a pause the schedule starts again from this frame instead of catching up on missed shots.
  if (now - fireRate > nextFireTime) nextFireTime = now - time().deltaTime();
  while (nextFireTime < now) {
    FireOneBullet();
    nextFireTime = now + fireRate;
  }
}

void WeaponController::FireBurst() {
  if (reloading || bursting || bulletsRemaining <= 0 || !ShotDue()) return;
  StartCoroutine("fireBurst", fireBurst());
}

engine::Routine WeaponController::fireBurst() {
  bursting = true;
  // An empty magazine ends the burst: no shot is fired from nothing.
  for (int shot = 0; shot < shotsPerBurst && bulletsRemaining > 0; ++shot) {
    FireOneBullet();
    co_await engine::WaitForSeconds(burstTime);
  }
  nextFireTime = time().time() + fireRate;
  bursting = false;
}

void WeaponController::FireShotgun() {
  if (reloading || draw) return;
  if (bulletsRemaining <= 0) {
    StartEmpty();
    return;
  }
  if (!ShotDue()) return;
  for (int pellet = 0; pellet < pelletsPerShot; ++pellet) FireOnePellet();
  --bulletsRemaining;
  nextFireTime = time().time() + fireRate;
  AfterShot();
}

bool WeaponController::ShotDue() const { return nextFireTime <= time().time(); }

void WeaponController::FireOneBullet() {
  if (!ShotDue() || draw) return;
  Shot();
  AfterShot();
  --bulletsRemaining;
}

void WeaponController::FireOnePellet() { Shot(); }

// --- one ray ----------------------------------------------------------------

void WeaponController::Shot() {
  engine::RaycastHit hit;
  if (!CastShot(hit)) return;
  if (hit.rigidbody) hit.rigidbody->AddForceAtPosition(mainCamera->transform()->forward() * hitforce, hit.point);
  BulletMark(hit, hit.point, engine::Quat::FromToRotation(engine::Vec3::up, hit.normal));
}

bool WeaponController::CastShot(engine::RaycastHit& hit) const {
  if (!mainCamera) return false;
  const engine::Ray ray = mainCamera->ViewportPointToRay({0.5f, 0.5f, 0.0f});
  const engine::Transform* player = transform()->root();
  // Trigger volumes are not surfaces, and the player's own body is passed over.
  for (const engine::RaycastHit& met :
       engine::Physics::RaycastAll(*engine(), ray, range, layerMask, engine::QueryTriggerInteraction::Ignore)) {
    if (met.transform()->IsChildOf(player)) continue;
    hit = met;
    return true;
  }
  return false;
}

void WeaponController::AfterShot() {
  if (aSource && soundFire) aSource->PlayOneShot(soundFire);
  PlayAnimationName(fireAnim, fireAnimSpeed);
  StopCoroutine("flashMuzzle");
  StartCoroutine("flashMuzzle", flashMuzzle());
  Kick();
}

void WeaponController::Kick() {
  if (!kickGO) return;
  const float sideways = engine::Random::Range(-kickSideways, kickSideways);
  // Up is a turn about the left axis, as the look's own pitch is.
  kickGO->localRotation = kickGO->localRotation * engine::Quat::AngleAxis(kickUp, engine::Vec3::left) *
                          engine::Quat::AngleAxis(sideways, engine::Vec3::up);
}

engine::Routine WeaponController::flashMuzzle() {
  muzzleShow = true;
  if (muzzleFlash) muzzleFlash->setEnabled(true);
  if (muzzleLight) muzzleLight->setEnabled(true);
  co_await engine::WaitForFixedUpdate{};
  if (muzzleFlash) muzzleFlash->setEnabled(false);
  if (muzzleLight) muzzleLight->setEnabled(false);
  muzzleShow = false;
}

void WeaponController::StartEmpty() {
  if (reloading || playing) return;
  StartCoroutine("emptyClick", emptyClick());
}

engine::Routine WeaponController::emptyClick() {
  playing = true;
  if (soundEmpty && mainCamera) {
    engine::AudioSource::PlayClipAtPoint(*engine(), soundEmpty, mainCamera->transform()->position(), kEmptyVolume);
  }
  // One click per pull: a held trigger does not rattle every frame.
  co_await engine::WaitForSeconds(soundEmpty ? soundEmpty->length() : 0.0f);
  playing = false;
}

// --- marks ------------------------------------------------------------------

void WeaponController::BulletMark(const engine::RaycastHit& hit, const engine::Vector3& point,
                                  const engine::Quaternion& rotation) {
  engine::GameObject* surface = hit.gameObject();
  if (!surface || Bulletmarks.empty()) return;
  const float s = engine::Random::Range(kMarkScaleMin, kMarkScaleMax);
  const auto* marker = surface->GetComponent<SurfaceTagRole>();
  const std::string& tag = marker ? marker->SurfaceTag() : surface->tag();
  const auto entry = std::find_if(Bulletmarks.begin(), Bulletmarks.end(),
                                  [&tag](const m_bulletmarks& mark) { return mark.Tag == tag; });
  if (entry != Bulletmarks.end() && entry->isFlesh) {
    if (entry->BulletHole.valid()) engine()->Instantiate(entry->BulletHole, point, rotation);
    engine()->SendMessageUpwards(surface, kDamageMessage, damage, engine::SendMessageOptions::DontRequireReceiver);
    return;
  }
  // A surface no entry names takes the first entry's mark.
  const m_bulletmarks& mark = entry != Bulletmarks.end() ? *entry : Bulletmarks.front();
  if (!mark.BulletHole.valid()) return;
  engine::GameObject* hole = engine()->Instantiate(mark.BulletHole, point + hit.normal * kMarkLift, rotation);
  if (!hole) return;
  hole->transform()->SetParent(surface->transform(), true);
  KeepWorldSize(*hole->transform(), s);
}

// --- reload -----------------------------------------------------------------

void WeaponController::Reload() {
  if (reloading) return;
  StartCoroutine("reload", reload());
}

engine::Routine WeaponController::reload() {
  reloading = true;
  const int needed = bulletsPerMag - bulletsRemaining;
  canSwicthMode = false;
  if (bullets > 0 && bulletsRemaining < bulletsPerMag) {
    PlayAnimationName(reloadAnim, reloadAnimSpeed);
    co_await engine::WaitForSeconds(reloadAnimSpeed > 0.0f ? GetAnimationLenght(reloadAnim) / reloadAnimSpeed : 0.0f);
    const int spare = bullets;
    TakeSpare(needed);
    bulletsRemaining = spare >= needed ? bulletsPerMag : bulletsRemaining + spare;
  }
  canSwicthMode = true;
  reloading = false;
  isFiring = false;
}

void WeaponController::TakeSpare(int needed) {
  if (Inventory* inventory = LinkedInventory()) {
    inventory->RemoveItemAmount(bulletsID, needed);
    bullets = std::max(0, inventory->GetItemAmount(bulletsID));
  } else {
    bullets = std::max(0, bullets - needed);
  }
}
