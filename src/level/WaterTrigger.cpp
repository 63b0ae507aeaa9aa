/*
 * Reacts to colliders entering, staying in and leaving a trigger volume: falling bodies get a
 * splash, floating ones a foam effect, and the player is kept wading. `WaterFoams` pairs each
 * floating object with its foam; entering adds a pair, `Update` prunes dead pairs and moves the
 * rest, and leaving or draining destroys the foam. `SurfaceHeight` supplies the level for both
 * foam and player.
 */
#include "level/WaterTrigger.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "kit/FloatingObject.h"
#include "level/TrapPlayer.h"

void WaterTrigger::Start() {
  if (!footsteps) footsteps = engine()->FindObjectOfType<FootstepsRole>();
  if (const auto* volume = GetComponent<engine::BoxCollider>()) {
    // The centre plus half the height: a box centred at 0.5 and 3 high has its top at 2. Without a
    // box, `localTop` keeps the value it had.
    localTop = engine::Vector3(volume->center).y + engine::Vector3(volume->size).y * 0.5f;
  }
}

float WaterTrigger::SurfaceHeight() const {
  // Worked out on every call, so the foam follows water that rises or sinks. With `isParent` set
  // but no parent, the volume's top serves.
  if (isParent && transform()->parent()) return transform()->parent()->position().y;
  return transform()->TransformPoint({0.0f, localTop, 0.0f}).y;
}

void WaterTrigger::Update() {
  // A floating thing destroyed in the water takes its foam with it.
  for (WaterFoamClass& foam : WaterFoams) {
    // The foam has to be destroyed before the erase below, which drops the reference needed to
    // reach it.
    if (!foam.FoamObject && foam.Foam) engine()->Destroy(foam.Foam->gameObject());
  }
  // Every pair left has both references live, which `FollowFoam` relies on when it dereferences
  // them unchecked.
  std::erase_if(WaterFoams, [](const WaterFoamClass& foam) { return !foam.FoamObject || !foam.Foam; });
  for (WaterFoamClass& foam : WaterFoams) FollowFoam(foam);
}

void WaterTrigger::FollowFoam(WaterFoamClass& foam) const {
  engine::GameObject& object = *foam.FoamObject;
  engine::Transform& at = *foam.Foam->transform();
  foam.Foam->gameObject()->setName(kFoamPrefix + object.name());
  const engine::Vector3 where = object.transform()->position();
  at.setPosition({where.x, SurfaceHeight() + foamHeight, where.z});
  const auto* body = object.GetComponent<engine::Rigidbody>();
  const float speed = body ? engine::Vec3::Magnitude(body->velocity()) : 0.0f;
  // Only the emission is switched, so the same foam starts again when the object moves on. An
  // object without a body counts as speed 0, and a speed of exactly `foamShowSpeed` shows nothing.
  foam.Foam->emissionEnabled = speed > foamShowSpeed;
}

void WaterTrigger::OnTriggerEnter(engine::Collider& other) {
  // Only what falls under its own weight splashes: a body carried along (the
  // player's corner volumes) is kinematic, whatever its gravity says.
  engine::Rigidbody* body = other.attachedRigidbody();
  if (!body || !body->useGravity() || body->isKinematic()) return;
  Splash(other);
  const auto* floating = body->GetComponent<kit::FloatingObject>();
  if (floating && floating->enableFoam && enableWaterFoam) TrackFoam(*body->gameObject());
}

void WaterTrigger::Splash(engine::Collider& other) {
  if (WaterSplash.valid()) engine()->Instantiate(WaterSplash, other.transform()->position());
}

void WaterTrigger::TrackFoam(engine::GameObject& object) {
  // A body with several colliders can enter more than once; comparing its object keeps it to one
  // foam.
  const bool tracked = std::any_of(WaterFoams.begin(), WaterFoams.end(),
                                   [&](const WaterFoamClass& foam) { return foam.FoamObject.get() == &object; });
  if (tracked || !WaterFoam.valid()) return;
  engine::GameObject* made = engine()->Instantiate(WaterFoam, object.transform()->position());
  auto* particles = made->GetComponentInChildren<engine::ParticleSystem>();
  if (!particles) {
    engine()->Destroy(made);
    return;
  }
  WaterFoams.push_back({&object, particles});
  FollowFoam(WaterFoams.back());
}

void WaterTrigger::ForgetFoam(const engine::GameObject* object) {
  for (WaterFoamClass& foam : WaterFoams) {
    if (foam.FoamObject.get() == object && foam.Foam) engine()->Destroy(foam.Foam->gameObject());
  }
  std::erase_if(WaterFoams, [&](const WaterFoamClass& foam) { return foam.FoamObject.get() == object; });
}

void WaterTrigger::OnTriggerStay(engine::Collider& other) {
  PlayerController* player = TrapPlayer(other);
  if (!player) return;
  // On a ladder, neither the wading call nor the standing posture below is applied.
  if (player->onLadder) {
    SetFootstepsInWater(false);
    return;
  }
  SetFootstepsInWater(true);
  player->PlayerInWater(SurfaceHeight() + foamHeight);
  player->state = Posture::Standing;
}

void WaterTrigger::OnTriggerExit(engine::Collider& other) {
  engine::Rigidbody* body = other.attachedRigidbody();
  // The key matches the one `OnTriggerEnter` tracks by: the body's object, not that of the
  // collider that left.
  ForgetFoam(body ? body->gameObject() : other.gameObject());
  if (TrapPlayer(other)) SetFootstepsInWater(false);
}

void WaterTrigger::SetFootstepsInWater(bool inWater) {
  if (FootstepsRole* steps = footsteps.get()) steps->inWater = inWater;
}

void WaterTrigger::DestroyEvent() {
  if (auto* volume = GetComponent<engine::Collider>()) volume->setEnabled(false);
  // Cleared here directly, without waiting for an exit from the volume just switched off.
  SetFootstepsInWater(false);
  // Drained water leaves no foam floating in the air.
  for (WaterFoamClass& foam : WaterFoams) {
    if (foam.Foam) engine()->Destroy(foam.Foam->gameObject());
  }
  WaterFoams.clear();
  engine::Transform* surface = isParent ? transform()->parent() : nullptr;
  (surface ? surface->gameObject() : gameObject())->SetActive(false);
}

engine::MessageTable WaterTrigger::Messages() const {
  static const engine::MessageEntry table[] = {engine::Message<&WaterTrigger::DestroyEvent>("DestroyEvent")};
  return table;
}
