/*
 * Answers questions about the player and the level by casting rays, measuring angles and
 * distances, and querying the navigation mesh, and sets the glow of her materials every physics
 * step. The private position helpers feed nearly all of it and fall back to a coarser position
 * when a link is not set. Sight questions go through FirstHit, which reports only the nearest
 * collider, and door questions through DetectObjectWithName. Awake must have found the controller
 * before head positions, mood and the striking glow can be taken from it. Apart from the materials
 * and that link, the methods here change nothing.
 */
#include "yandere/ai/YandereAI.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/render/Material.h"
#include "interaction/DynamicObject.h"
#include "player/body/PlayerController.h"
#include "yandere/ai/YandereController.h"
#include "yandere/ai/YandereMoodController.h"
#include "yandere/ai/YanderePlayerView.h"
#include "yandere/markup/AIInteractibleObject.h"
#include "yandere/markup/StalkPoint.h"
#include "yandere/markup/StalkPointGroup.h"

using engine::Vector3;

// Without a controller she keeps working on fallbacks: sight rays start at her own position
// instead of her head, and her mood reads as Yangire.
void YandereAI::Awake() {
  controller = gameObject()->GetComponent<YandereController>();
  if (!controller) engine::Log::Error(gameObject()->name() + ": YandereAI has no YandereController beside it");
}

void YandereAI::FixedUpdate() { UpdateGlow(); }

// --- where things are -----------------------------------------------------------

Vector3 YandereAI::Position() const { return transform()->position(); }

// With no player this is her own position, so GetPlayerDistance then gives 0, not a large number.
Vector3 YandereAI::PlayerPosition() const { return player ? player->transform()->position() : Position(); }

Vector3 YandereAI::HeadPosition() const {
  return controller && controller->settings.headPos ? controller->settings.headPos->position() : Position();
}

Vector3 YandereAI::PlayerHeadPosition() const {
  return controller && controller->settings.playerHead ? controller->settings.playerHead->position() : PlayerPosition();
}

const engine::GameObject* YandereAI::PlayerHeadObject() const {
  return controller && controller->settings.playerHead ? controller->settings.playerHead->gameObject() : nullptr;
}

// A missing controller or mood controller counts as Yangire, which UpdateGlow treats as the
// violent mood.
KuruneState YandereAI::Mood() const {
  const YandereMoodController* mood = controller ? controller->mood.get() : nullptr;
  return mood ? mood->kuruneState : KuruneState::Yangire;
}

// An unbaked mesh is reported as null, so callers need a single test before they sample it or ask
// for a path.
const engine::NavMesh* YandereAI::Mesh() const {
  const engine::NavMesh& mesh = engine()->System<engine::NavigationSystem>().navMesh();
  return mesh.isBaked() ? &mesh : nullptr;
}

// --- sight and attention ------------------------------------------------------

namespace {

/// The first collider a sight ray from `from` towards `to` meets, or none.
engine::GameObject* FirstHit(engine::Engine& eng, const Vector3& from, const Vector3& to, engine::LayerMask mask) {
  const Vector3 offset = to - from;
  const float length = engine::Vec3::Magnitude(offset);
  // The direction below is the offset divided by its length, so two points that all but coincide
  // are answered as no hit before that division.
  if (length < 1e-5f) return nullptr;
  // Whatever the ray meets first lies before its target or just past it (the target is inside
  // the collider it looks for), so the ray need not run the full sight range.
  const float reach = std::min(YandereAI::kSightRange, length + 1.0f);
  engine::RaycastHit hit;
  // Trigger colliders are passed through, so only solid ones can block the view or be the answer.
  // A target 4 units away gets a ray of 5 units.
  if (!engine::Physics::Raycast(eng, from, offset / length, hit, reach, mask,
                                engine::QueryTriggerInteraction::Ignore))
    return nullptr;
  return hit.gameObject();
}

}  // namespace

// A clear view is proven by hitting the player, not by hitting nothing: a ray that meets no
// collider counts as not seen. The colliders are recognised by object name, so renaming them in
// the scene breaks her sight.
bool YandereAI::RayCastToAndFrom(const Vector3& from, const Vector3& to) const {
  const engine::GameObject* hit = FirstHit(*engine(), from, to, mask);
  return hit && (hit->name() == kPlayerHeadName || hit->name() == kPlayerBodyName);
}

// Here the first hit must be the very object given, whatever its name; a null `obj` gives false.
bool YandereAI::RayCastToAndFrom(const Vector3& from, const Vector3& to, const engine::GameObject* obj) const {
  const engine::GameObject* hit = FirstHit(*engine(), from, to, mask);
  return hit && obj && hit == obj;
}

bool YandereAI::PlayerCanDetectAI() const {
  if (!player) return false;
  if (player->isInLocker) {
    // A locker without a dynamicObj counts as shut. When no locker is known for the player, the
    // ray alone decides.
    const AIInteractibleObject* locker = YanderePlayerView::Locker(*player);
    // A shut locker hides the player whatever the ray says.
    if (locker && !(locker->dynamicObj && locker->dynamicObj->isOpened)) return false;
  }
  return RayCastToAndFrom(HeadPosition(), PlayerHeadPosition());
}

// Stricter than PlayerCanDetectAI: the ray must meet the head object first, so the player's body
// in the way gives false. Lockers are not considered.
bool YandereAI::DetectPlayerLookingDown() const {
  return RayCastToAndFrom(HeadPosition(), PlayerHeadPosition(), PlayerHeadObject());
}

float YandereAI::GetAngleBetweenAIandPlayer() const {
  // 180 is the widest angle there is, so a missing player fails the "looking at her" test.
  if (!player) return 180.0f;
  return engine::Vec3::Angle(player->transform()->forward(), Position() - PlayerPosition());
}

// Only the direction counts here, not walls or distance: 54 degrees off the player's forward
// passes, 55 does not.
bool YandereAI::playerLookingAt() const { return player && GetAngleBetweenAIandPlayer() < kLookingAtAngle; }

bool YandereAI::playerLookingAtPoint(const Vector3& point) const {
  if (!player) return false;
  return engine::Vec3::Angle(player->transform()->forward(), point - PlayerPosition()) < kLookingAtPointAngle;
}

bool YandereAI::stalkPointFacing(const StalkPoint& point) const {
  if (!point.pointer || !player) return false;
  // The angle is measured at the pointer, between its forward direction and the player; where the
  // player looks plays no part.
  const Vector3 toPlayer = PlayerPosition() - point.pointer->position();
  return engine::Vec3::Angle(point.pointer->forward(), toPlayer) < kStalkFacingAngle;
}

float YandereAI::RunNoiseRange() const { return player && player->hasShoes ? 60.0f : 40.0f; }

float YandereAI::NearNoiseRange() const { return player && player->hasShoes ? 20.0f : 10.0f; }

bool YandereAI::PlayerAttactAI() const {
  if (!player) return false;
  const float distance = GetPlayerDistance();
  // Running is heard far off through walls; walking only near and in sight.
  if (player->run && distance < RunNoiseRange()) return true;
  // The ray comes last, so it is cast only for a player who is fast and near enough. A run 50
  // units away is heard with shoes on (limit 60); barefoot it fails the limit of 40 and then this
  // one of 10.
  return player->velMagnitude > kAudibleSpeed && distance < NearNoiseRange() && PlayerCanDetectAI();
}

bool YandereAI::CanSeePlayerFromStalk() const {
  return chosenStalkPoint && chosenStalkPoint->midPoint &&
         RayCastToAndFrom(chosenStalkPoint->midPoint->position(), PlayerHeadPosition());
}

bool YandereAI::CheckIfStalkPointIsStillValid(const StalkPoint* point) const {
  if (!point || !point->midPoint) return false;
  // Both halves must hold: the player's head or body is in view from midPoint but not from
  // stalkMid. The point is lost when the first view is blocked and equally when the second one
  // opens.
  return RayCastToAndFrom(point->midPoint->position(), PlayerHeadPosition()) &&
         !RayCastToAndFrom(point->stalkMid, PlayerHeadPosition());
}

bool YandereAI::CheckIfNewStalkBecomeValid() const { return CheckIfStalkPointIsStillValid(chosenStalkPoint.get()); }

bool YandereAI::CheckIfChosenPointIsStillValid() const {
  // Adds her own distance to the player to the test: at 25.9 units the point is kept, at 26 it is
  // dropped.
  return CheckIfStalkPointIsStillValid(chosenStalkPoint.get()) && GetPlayerDistance() < kStalkKeepRange;
}

bool YandereAI::CheckIfSpookPointIsValid() const {
  // The ray starts at the player's own backSpotDetector and ends at the head, so anything solid
  // between the two makes the spot invalid.
  if (!player || !player->backSpotDetector) return false;
  return RayCastToAndFrom(player->backSpotDetector->transform()->position(), PlayerHeadPosition());
}

// --- distances ----------------------------------------------------------------

float YandereAI::GetPlayerDistance() const { return engine::Vec3::Distance(Position(), PlayerPosition()); }

bool YandereAI::AIDistanceLessThenPlayer(const Vector3& point) const {
  // Compares straight lines through walls; IsAIFurthestFromPointFromPlayer is the one that
  // compares walking distance.
  return engine::Vec3::Distance(Position(), point) < engine::Vec3::Distance(PlayerPosition(), point);
}

bool YandereAI::IsDistanceBetweenTwoPointsLess(const Vector3& a, const Vector3& b, float range) {
  return engine::Vec3::Distance(a, b) < range;
}

bool YandereAI::IsDistanceBetweenTwoPointsGreater(const Vector3& a, const Vector3& b, float range) {
  return engine::Vec3::Distance(a, b) > range;
}

float YandereAI::GetDistanceWithNavmeshPathFinding(const Vector3& a, const Vector3& b, std::string_view) const {
  const engine::NavMesh* mesh = Mesh();
  // The result is 0 for a missing mesh as well as for a missing or partial path.
  if (!mesh) return 0.0f;
  engine::NavMeshPath path;
  // A path that stops short of the point is no path to it.
  if (!mesh->CalculatePath(a, b, engine::NavMesh::AllAreas, path) ||
      path.status != engine::NavMeshPathStatus::PathComplete)
    return 0.0f;
  return GetPathLength(path);
}

float YandereAI::GetPathLength(const engine::NavMeshPath& path) { return path.length(); }

bool YandereAI::IsAIFurthestFromPointFromPlayer(const StalkPoint& point) const {
  const Vector3 spot = point.transform()->position();
  // True when the player has the shorter walk, for example 10 units against her 14; equal lengths
  // give false. Each call costs two path calculations, so avoid running it over many points in one
  // frame.
  return GetDistanceWithNavmeshPathFinding(PlayerPosition(), spot, "player") <
         GetDistanceWithNavmeshPathFinding(Position(), spot, "enemy");
}

namespace {
/// Tries at a point on the origin's storey before she settles for the origin's own mesh point.
constexpr int kStoreyPointTries = 8;
/// A mesh point more than this above or below the origin's lies on another storey (units).
constexpr float kSameStorey = 1.0f;
}  // namespace

// The offset is drawn across the floor, not in 3-D, and a point that the mesh
// snaps onto the other storey (through a stairwell, the floor above) is drawn
// again: a point "near the player" is one she can look around at the player's
// own height, not one that sends her up and down the stairs.
Vector3 YandereAI::RandomNavSphere(const Vector3& origin, float dist, int areaMask) const {
  const engine::NavMesh* mesh = Mesh();
  engine::NavMeshHit floor;
  // The origin's own mesh point gives the height that later draws are compared with. If there is
  // none within `dist`, the origin comes back unchanged and may lie off the mesh.
  if (!mesh || !mesh->SamplePosition(origin, floor, dist, areaMask)) return origin;
  for (int attempt = 0; attempt < kStoreyPointTries; ++attempt) {
    const float heading = engine::Random::Range(0.0f, 360.0f) * engine::Mathf::Deg2Rad;
    // The offset is 0.5 to 3 units long whatever `dist` is; a draw of 0.5 gives 1.75. `dist` only
    // limits how far a sample may snap to the mesh.
    const float reach = engine::Random::value() * 2.5f + 0.5f;
    const Vector3 wanted = origin + Vector3{std::cos(heading), 0.0f, std::sin(heading)} * reach;
    engine::NavMeshHit hit;
    // With the floor at height 0, a hit at 0.3 is accepted and one at 3 is drawn again.
    if (mesh->SamplePosition(wanted, hit, dist, areaMask) && std::abs(hit.position.y - floor.position.y) < kSameStorey)
      return hit.position;
  }
  return floor.position;
}

// --- objects in front of her ---------------------------------------------------

AIInteractibleObject* YandereAI::DetectObjectWithName(std::string_view name, float range) const {
  return DetectObjectWithName(name, range, engine::Vec3::forward);
}

AIInteractibleObject* YandereAI::DetectObjectWithName(std::string_view name, float range,
                                                      const Vector3& localDirection) const {
  // The ray is lifted off her feet so that it runs above the floor instead of starting on it.
  const Vector3 origin = Position() + engine::Vec3::up * kObjectRayHeight;
  // The direction is given in her own space, so "right" stays her right whichever way she faces.
  const Vector3 direction = engine::Vec3::Normalized(transform()->TransformDirection(localDirection));
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(*engine(), origin, direction, hit, range, mask,
                                engine::QueryTriggerInteraction::Ignore))
    return nullptr;
  engine::GameObject* object = hit.gameObject();
  // Only the first collider counts: a door behind another solid object is not found. The name is
  // checked on the collider's object, while the AIInteractibleObject may sit on a parent, and the
  // result is null when there is none.
  if (!object || object->name() != name) return nullptr;
  return object->GetComponentInParent<AIInteractibleObject>();
}

AIInteractibleObject* YandereAI::DetectDoorAllSide() const {
  // Order matters: front, then right, then left, and the first door found wins. Her back is not
  // tested.
  for (const Vector3& side : {engine::Vec3::forward, engine::Vec3::right, -engine::Vec3::right})
    if (AIInteractibleObject* door = DetectObjectWithName(kDoorName, kDoorReach, side)) return door;
  return nullptr;
}

AIInteractibleObject* YandereAI::DetectDoor(bool) const {
  const bool hunting = currentState == AIState::Attacking || currentState == AIState::FoundYou ||
                       currentState == AIState::Kill;
  // The side doors are tried only when she is hunting and has no view of the player, which
  // includes a player in a shut locker. Otherwise only a door straight ahead counts.
  if (hunting && !PlayerCanDetectAI()) return DetectDoorAllSide();
  return DetectObjectWithName(kDoorName, kDoorReach);
}

// --- mood eyes and glow ---------------------------------------------------------

void YandereAI::SwitchKuruneEye(KuruneState state) {
  if (!eyeMat) {
    engine::Log::Warning(gameObject()->name() + ": YandereAI has no eyeMat to swap the eyes on");
    return;
  }
  // Every mood other than Yandere gets the yangire texture.
  eyeMat->setMainTexture(state == KuruneState::Yandere ? yandereEyeTexture : yangireEyeTexture);
}

void YandereAI::UpdateGlow() {
  // With no player the materials keep whatever glow was set last.
  if (!player) return;
  const float d = GetPlayerDistance();
  const bool violent = Mood() == KuruneState::Yangire;
  float selfLit = 0.0f;
  float eyeAlpha = 0.0f;
  if (d > 5.0f) {
    eyeAlpha = violent ? 1.0f : 0.0f;
  } else if (d < 3.0f) {
    selfLit = 0.1f;
    const bool striking = controller && (controller->isAttacking || controller->attack.breakNeck);
    // Up close the eyes stay dark unless she is violent and either striking or forced lit;
    // forcedEyeLit alone does not light them in a calm mood.
    eyeAlpha = violent && (striking || forcedEyeLit) ? 0.25f : 0.0f;
  } else {
    // Between 3 and 5 units `a` runs from 0 to 1, fading the body out while violent eyes fade in.
    // At 4 units `a` is 0.5, the body glow 0.05 and the eye alpha 0.5. The ends meet the far
    // values at 5 and the body glow at 3, so nothing jumps there.
    const float a = (d - 3.0f) * 0.5f;
    selfLit = 0.1f - a * 0.1f;
    eyeAlpha = violent ? a : 0.0f;
  }
  // This must follow the distance cases because it overrides their eye value; the body glow is
  // left as it was worked out.
  if (currentState == AIState::HideInsideLocker) eyeAlpha = 0.0f;
  for (const auto& material : toonShader)
    if (material) material->SetFloat(kSelfLitProperty, selfLit);
  if (eyeShader) eyeShader->setColor({1.0f, 1.0f, 1.0f, eyeAlpha});
}
