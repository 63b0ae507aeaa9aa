/*
 * Turns each crossing of the trigger by the player, in or out, into a crunch, a possible alert
 * and, for bare feet, a cut. Both trigger events meet in Step, which splits by shoes: Barefoot
 * picks hearing range and damage from speed and posture, while WithShoes only makes noise. Both
 * use AlertWithin, which does nothing unless the yandere is in range.
 */
#include "level/GlassTrap.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "interaction/InteractionRoles.h"
#include "level/TrapPlayer.h"
#include "player/body/PlayerController.h"
#include "yandere/ai/GameData.h"
#include "yandere/ai/SoundManager.h"

namespace {

/// Damage by movement on Normal and on the other difficulties.
struct GlassCut {
  float normal, other;
};
constexpr GlassCut kRunningCut{5.0f, 4.0f};
constexpr GlassCut kWalkingCut{3.0f, 2.0f};
constexpr GlassCut kCrouchingCut{1.0f, 0.0f};

// Without game data the glass cuts as on Normal.
bool OnNormal() { return !GameData::instance || GameData::instance->difficultyChosen == DifficultyChosen::Normal; }

}  // namespace

void GlassTrap::Start() { yandere_ = engine()->FindObjectOfType<YandereRole>(); }

void GlassTrap::OnTriggerEnter(engine::Collider& other) {
  if (PlayerController* player = TrapPlayer(other)) Step(*player, false);
}

void GlassTrap::OnTriggerExit(engine::Collider& other) {
  if (PlayerController* player = TrapPlayer(other)) Step(*player, true);
}

void GlassTrap::Step(PlayerController& player, bool leaving) {
  if (SoundManager::instance) SoundManager::instance->PlayRandomGlassStepSound();
  if (player.hasShoes) WithShoes(player);
  else Barefoot(player, leaving);
}

void GlassTrap::Barefoot(PlayerController& player, bool leaving) {
  if (leaving && !bloodSplat) ShowBloodSplat();
  const bool low = player.state == Posture::Crouching || player.state == Posture::Crawling;
  AlertWithin(low ? kBarefootLowHearing : kBarefootHearing);
  const bool normal = OnNormal();
  if (player.speed > kRunSpeed) {
    if (normal) player.StartBleeding();
    player.FeetShardsToggle(true);
  }
  // Speed is tested before posture: a crouching player at 7 units per second takes the running
  // cut, 5 on Normal and 4 otherwise. At exactly 6 the player does not count as running.
  const GlassCut& cut = player.speed > kRunSpeed               ? kRunningCut
                        : player.state == Posture::Crouching ? kCrouchingCut
                                                             : kWalkingCut;
  const float damage = normal ? cut.normal : cut.other;
  // The crouching cut is 0 outside Normal, and then no damage call is made at all.
  if (damage > 0.0f) player.ApplyDamage(damage);
}

void GlassTrap::WithShoes(const PlayerController& player) {
  // A low player in shoes alerts nobody, but the crunch has already played in Step.
  if (player.state != Posture::Standing) return;
  AlertWithin(player.speed > kRunSpeed ? kShoesRunHearing : kShoesWalkHearing);
}

void GlassTrap::ShowBloodSplat() {
  bloodSplat = true;
  // Without any shapes the renderer keeps its own, and the splat still shows.
  if (meshFilter && !mesh.empty()) meshFilter->mesh = mesh[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(mesh.size())))];
  if (bloodObj) bloodObj->SetActive(true);
}

void GlassTrap::AlertWithin(float range) {
  YandereRole* her = yandere_.get();
  if (her && her->DistanceReachedPlayerAndAI(range)) her->AlertToPlayerPosition(false, false);
}
