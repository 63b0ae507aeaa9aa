#include "bot/BotLegs.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavigationSystem.h"
#include "interaction/DynamicObject.h"
#include "interaction/InteractManager.h"
#include "player/body/PlayerController.h"
#include "yandere/markup/AIInteractibleObject.h"
#include "yandere/markup/AIRoom.h"

using engine::GameObject;
using engine::Vector3;

namespace bot {

namespace {
/// The player walks the walkable area only: the table slides are hers.
constexpr int kWalkableAreas = 1 << engine::NavArea::Walkable;
/// Seconds it backs off when stuck.
constexpr float kBackOffSeconds = 0.6f;
/// How far short of its target a path may end and still count as getting there.
constexpr float kShortOfTarget = 1.2f;
/// A corner nearer than this is passed.
constexpr float kCornerReached = 0.35f;
/// A door this near the path (flat) stands in it.
constexpr float kDoorOnPath = 0.7f;
/// Seconds a door takes to swing open after a tap, and the taps it gives a door.
constexpr float kDoorSwing = 0.9f;
constexpr int kDoorTaps = 3;
/// Seconds it gives itself to step onto the spot before a door.
constexpr float kToTheSpot = 2.0f;
/// Where it looks at a door: the middle of its leaf.
constexpr float kDoorAimHeight = 1.0f;
/// How far from its door a leaf sweeps into the side it opens to (its width),
/// with the body's half width and a step to spare.
constexpr float kClearOfTheLeaf = 1.2f + 0.3f + 0.3f;

float Flat(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

float FlatDistanceToSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
  const glm::vec2 ap{p.x - a.x, p.z - a.z}, ab{b.x - a.x, b.z - a.z};
  const float length2 = glm::dot(ab, ab);
  const float t = length2 > 1e-6f ? std::clamp(glm::dot(ap, ab) / length2, 0.0f, 1.0f) : 0.0f;
  return glm::length(ap - ab * t);
}

bool Answers(const GameObject& hit, const GameObject& object) {
  for (const engine::Transform* t = hit.transform(); t; t = t->parent())
    if (t->gameObject() == &object) return true;
  return false;
}
}  // namespace

BotLegs::BotLegs(engine::Engine& engine, BotSenses& senses, BotHands& hands)
    : engine_(engine), senses_(senses), hands_(hands) {}

bool BotLegs::Plan(const Vector3& target) {
  corners_.clear();
  next_ = 0;
  target_ = target;
  engine::NavMeshPath path;
  if (!PathBetween(senses_.feet(), target, path)) return false;
  corners_ = path.corners;
  if (const KnownDoor* locked = LockedDoorOn(corners_)) WayAround(*locked, target, corners_);
  next_ = corners_.size() > 1 ? 1 : 0;
  return true;
}

bool BotLegs::PathBetween(const Vector3& from, const Vector3& to, engine::NavMeshPath& path) const {
  const engine::NavMesh& mesh = engine_.System<engine::NavigationSystem>().navMesh();
  return mesh.CalculatePath(from, to, kWalkableAreas, path) && !path.corners.empty();
}

// The mesh runs through every door; a door it found locked, and holds no key
// for, stands in the way as a wall would.
bool BotLegs::KnownLocked(const KnownDoor& door) const {
  const DynamicObject& leaf = *door.marker->dynamicObj;
  return door.foundLocked && leaf.isLocked && senses_.keyInHand() != leaf.keyID;
}

const KnownDoor* BotLegs::LockedDoorOn(const std::vector<Vector3>& corners) const {
  for (std::size_t i = 1; i < corners.size(); ++i)
    for (const KnownDoor& door : senses_.doors) {
      const Vector3 p = door.marker->transform()->position();
      if (KnownLocked(door) && std::abs(p.y - corners[i].y) < 2.0f && FlatDistanceToSegment(p, corners[i - 1], corners[i]) < kDoorOnPath)
        return &door;
    }
  return nullptr;
}

// Round a locked door through another door of its room, the shortest way;
// the path is left as it is when the room has no other door it may try.
void BotLegs::WayAround(const KnownDoor& locked, const Vector3& target, std::vector<Vector3>& corners) const {
  float best = 1e9f;
  for (const KnownDoor& door : senses_.doors) {
    if (&door == &locked || door.room != locked.room || KnownLocked(door)) continue;
    const Vector3 gap = door.marker->transform()->position();
    engine::NavMeshPath there, on;
    if (!PathBetween(senses_.feet(), gap, there) || !PathBetween(gap, target, on)) continue;
    if (LockedDoorOn(there.corners) || LockedDoorOn(on.corners) || there.length() + on.length() >= best) continue;
    best = there.length() + on.length();
    corners = there.corners;
    corners.insert(corners.end(), on.corners.begin() + 1, on.corners.end());
  }
}

void BotLegs::Stop() {
  hands_.Walk({0.0f, 0.0f});
  hands_.Release(PlayerController::kRunButton);
  corners_.clear();
  target_ = Vector3(1e9f);
  opening_ = nullptr;
  plansTried_ = 0;
}

KnownDoor* BotLegs::ClosedDoorAhead() const {
  const Vector3 at = senses_.feet();
  float along = 0.0f;
  Vector3 from = at;
  for (std::size_t i = next_; i < corners_.size() && along < kDoorLookAhead; ++i) {
    for (KnownDoor& door : senses_.doors) {
      const Vector3 p = door.marker->transform()->position();
      if (std::abs(p.y - at.y) > 2.0f || door.marker->dynamicObj->isOpened) continue;
      if (FlatDistanceToSegment(p, from, corners_[i]) < kDoorOnPath) return &door;
    }
    along += Flat(from, corners_[i]);
    from = corners_[i];
  }
  return nullptr;
}

BotLegs::Walk BotLegs::GoTo(const Vector3& target, float within, bool run, float now) {
  blockingDoor = nullptr;
  const Vector3 at = senses_.feet();
  if (Flat(at, target) < within && std::abs(at.y - target.y) < 1.5f) {
    hands_.Walk({0.0f, 0.0f});
    hands_.Release(PlayerController::kRunButton);
    return Walk::Arrived;
  }
  if (opening_) return OpenDoor(*opening_, now);
  if (now < unstickUntil_) {
    const Vector3 local = senses_.player()->transform()->InverseTransformDirection(unstickWay_);
    hands_.Walk({local.x, local.z});
    return Walk::Going;
  }
  if (Flat(target, target_) > 0.5f) {
    plansTried_ = 0;
    stuckFrom_ = at;
    stuckSince_ = now;
    corners_.clear();
  }
  if (corners_.empty() && !Plan(target)) {
    engine::Log::Debug("bot: no path to (" + std::to_string(target.x) + ", " + std::to_string(target.y) + ", " +
                       std::to_string(target.z) + ")");
    return Walk::Blocked;
  }
  // A path that ends short of the target (behind a locked door, say) has no way
  // there; one that ends a little short (a key on a desk) ends at the desk.
  if (next_ + 1 >= corners_.size() && Flat(at, corners_.back()) < kCornerReached &&
      Flat(at, target) < within + kShortOfTarget) {
    hands_.Walk({0.0f, 0.0f});
    hands_.Release(PlayerController::kRunButton);
    return Walk::Arrived;
  }
  if (Flat(corners_.back(), target) > within + kShortOfTarget) {
    engine::Log::Debug("bot: the path ends short at (" + std::to_string(corners_.back().x) + ", " +
                       std::to_string(corners_.back().z) + ")");
    return Walk::Blocked;
  }
  if (KnownDoor* door = ClosedDoorAhead(); door && Flat(at, door->marker->transform()->position()) < kDoorReach) {
    opening_ = door;
    openingSince_ = now;
    openingTaps_ = 0;
    return OpenDoor(*door, now);
  }
  if (now - stuckSince_ > kStuckSeconds) {
    if (Flat(at, stuckFrom_) < 0.3f) {
      if (++plansTried_ > kStuckPlans) return Walk::Blocked;
      engine::Log::Debug("bot: stuck at (" + std::to_string(at.x) + ", " + std::to_string(at.z) +
                         "), backing off and planning again");
      // Step out another way each time before the new plan, round the compass:
      // a pocket between a door leaf and the wall lets go only one way.
      const float angle = glm::radians(135.0f * static_cast<float>(plansTried_));
      unstickWay_ = Vector3(std::sin(angle), 0.0f, std::cos(angle));
      unstickUntil_ = now + kBackOffSeconds;
      corners_.clear();
      stuckFrom_ = at;
      stuckSince_ = now + kBackOffSeconds;
      return Walk::Going;
    }
    stuckFrom_ = at;
    stuckSince_ = now;
  }
  Step(run);
  return Walk::Going;
}

void BotLegs::Step(bool run) {
  const Vector3 at = senses_.feet();
  while (next_ + 1 < corners_.size() && Flat(at, corners_[next_]) < kCornerReached) ++next_;
  if (next_ >= corners_.size()) return;
  const Vector3 corner = corners_[next_];
  const Vector3 world{corner.x - at.x, 0.0f, corner.z - at.z};
  const float length = engine::Vec3::Magnitude(world);
  if (length < 1e-3f) return;
  // The stick pushes towards the corner whatever the view; the view follows the way.
  const Vector3 local = senses_.player()->transform()->InverseTransformDirection(world / length);
  hands_.Walk({local.x, local.z});
  const float yaw = glm::degrees(std::atan2(world.x, world.z));
  hands_.Turn(AngleDelta(yaw, senses_.viewYaw()), -senses_.viewPitch());
  if (run && local.z > 0.5f)
    hands_.Hold(PlayerController::kRunButton);
  else
    hands_.Release(PlayerController::kRunButton);
}

BotLegs::Walk BotLegs::OpenDoor(KnownDoor& door, float now) {
  DynamicObject& leaf = *door.marker->dynamicObj;
  hands_.Walk({0.0f, 0.0f});
  hands_.Release(PlayerController::kRunButton);
  // A leaf still swinging sweeps whoever walks on into it past its hinge, into
  // the pocket against the wall: the way on waits till it stands still.
  if (now - openingSince_ < kDoorSwing && openingTaps_ > 0) return Walk::Going;
  if (leaf.isOpened) {
    opening_ = nullptr;
    Plan(target_);
    return Walk::Going;
  }
  if (openingTaps_ > 0 && leaf.isLocked && !door.foundLocked) {
    engine::Log::Debug("bot: the door of " + door.room->roomName + " is locked");
    door.foundLocked = door.wasLocked = true;
  }
  if (KnownLocked(door)) {
    opening_ = nullptr;
    // Another door of its room may let it through.
    if (Plan(target_) && !LockedDoorOn(corners_)) return Walk::Going;
    blockingDoor = &door;
    return Walk::Blocked;
  }
  if (openingTaps_ >= kDoorTaps) {
    opening_ = nullptr;
    blockingDoor = &door;
    return Walk::Blocked;
  }
  // From the spot on its side: the leaf swings away from the hand that opens it.
  const Vector3 aim = door.marker->transform()->position() + Vector3(0.0f, kDoorAimHeight, 0.0f);
  if (openingTaps_ == 0 && now - openingSince_ < kToTheSpot && !StepTowards(SpotBefore(door))) {
    LookAt(aim);
    return Walk::Going;
  }
  hands_.Walk({0.0f, 0.0f});
  if (UseWhenAimed(*door.marker->gameObject(), aim)) {
    ++openingTaps_;
    openingSince_ = now;
  } else if (now - openingSince_ > kToTheSpot + 3.0f) {
    // It cannot get the door into its crosshair from here: step back onto the path.
    opening_ = nullptr;
    blockingDoor = &door;
    return Walk::Blocked;
  }
  return Walk::Going;
}

Vector3 BotLegs::StandingSpotFor(const Vector3& point, const GameObject* target, float reach) const {
  const engine::NavMesh& mesh = engine_.System<engine::NavigationSystem>().navMesh();
  const Vector3 from = senses_.feet();
  const float eyeHeight = senses_.eye().y - from.y;
  Vector3 best = point;
  float bestLength = 1e9f;
  for (float radius : {0.9f, 1.4f, 1.9f}) {
    for (int i = 0; i < 12; ++i) {
      const float angle = glm::radians(30.0f * static_cast<float>(i));
      const Vector3 probe{point.x + radius * std::sin(angle), from.y, point.z + radius * std::cos(angle)};
      engine::NavMeshHit hit;
      if (!mesh.SamplePosition(probe, hit, 0.4f, kWalkableAreas)) continue;
      const Vector3 eye = hit.position + Vector3(0.0f, eyeHeight, 0.0f);
      if (engine::Vec3::Distance(eye, point) > reach || !senses_.LineReaches(eye, point, target)) continue;
      engine::NavMeshPath path;
      if (!mesh.CalculatePath(from, hit.position, kWalkableAreas, path) || path.corners.empty() ||
          Flat(path.corners.back(), hit.position) > 0.3f)
        continue;
      if (path.length() < bestLength) {
        bestLength = path.length();
        best = hit.position;
      }
    }
    if (bestLength < 1e9f) break;
  }
  return best;
}

// On the side a leaf swings into, the spot stands clear of its sweep: a leaf
// opening onto the body shoves it into the pocket between the leaf and the wall.
Vector3 BotLegs::SpotBefore(const KnownDoor& door) const {
  const engine::Transform& frame = *door.marker->transform();
  Vector3 spot = frame.position();
  float nearest = 1e9f;
  for (const auto& point : door.marker->pointsOfInteraction) {
    if (!point) continue;
    const Vector3 p = point->transform()->position();
    const float d = engine::Vec3::Distance(p, senses_.feet());
    if (d < nearest) {
      nearest = d;
      spot = p;
    }
  }
  const Vector3 swing = frame.forward();
  const Vector3 off = spot - frame.position();
  if (glm::dot(glm::vec2(off.x, off.z), glm::vec2(swing.x, swing.z)) > 0.0f)
    spot = Vector3(frame.position().x, spot.y, frame.position().z) + Vector3(swing.x, 0.0f, swing.z) * kClearOfTheLeaf;
  return spot;
}

bool BotLegs::StepTowards(const Vector3& point) {
  const Vector3 at = senses_.feet();
  const Vector3 way{point.x - at.x, 0.0f, point.z - at.z};
  const float length = engine::Vec3::Magnitude(way);
  if (length < 0.25f) {
    hands_.Walk({0.0f, 0.0f});
    return true;
  }
  const Vector3 local = senses_.player()->transform()->InverseTransformDirection(way / length);
  hands_.Walk({local.x, local.z});
  return false;
}

bool BotLegs::LookAt(const Vector3& point, float tolerance) {
  const Vector3 eye = senses_.eye();
  const Vector3 way = point - eye;
  const float yaw = glm::degrees(std::atan2(way.x, way.z));
  const float pitch = glm::degrees(std::atan2(way.y, std::hypot(way.x, way.z)));
  const float dYaw = AngleDelta(yaw, senses_.viewYaw()), dPitch = pitch - senses_.viewPitch();
  hands_.Turn(dYaw, dPitch);
  return std::abs(dYaw) < tolerance && std::abs(dPitch) < tolerance;
}

bool BotLegs::Aimed(const GameObject& object) const {
  if (!ray_) ray_ = engine_.FindObjectOfType<InteractManager>();
  if (!ray_ || !ray_->RaycastObject) return false;
  if (Answers(*ray_->RaycastObject, object)) return true;
  return ray_->dynamic && Answers(*ray_->dynamic->gameObject(), object);
}

// The view may still follow last frame's turn while the press lands: a small
// target (a keypad key) wants the view settled on it first, and no turn is
// asked for in the frame of the press.
bool BotLegs::UseWhenAimed(const GameObject& object, const Vector3& point, float steadyWithin) {
  if (!LookAt(point, steadyWithin) || !Aimed(object)) return false;
  hands_.Turn(0.0f, 0.0f);
  hands_.Tap(InteractManager::kInteractButton);
  return true;
}

}  // namespace bot
