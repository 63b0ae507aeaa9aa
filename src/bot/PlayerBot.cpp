#include "bot/PlayerBot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavigationSystem.h"
#include "game/VELK_GameManager.h"
#include "interaction/DynamicObject.h"
#include "interaction/InteractManager.h"
#include "level/ElectricPuzzle.h"
#include "level/ElectricPuzzleSwitch.h"
#include "level/Electricity.h"
#include "level/Keypad.h"
#include "level/KeypadButton.h"
#include "level/LettersPuzzleBoard.h"
#include "level/LettersPuzzleManager.h"
#include "player/body/PlayerController.h"
#include "yandere/markup/AIInteractibleObject.h"
#include "yandere/markup/AIRoom.h"
#include "yandere/ai/YandereAI.h"
#include "yandere/markup/Waypoint.h"

using engine::GameObject;
using engine::Vector3;

namespace bot {

namespace {
/// Seconds between two presses of a switch, a lever or a key of the keypad: the
/// press must show before the next.
constexpr float kPressInterval = 0.7f, kKeypadInterval = 0.45f;
/// Seconds it stands at the keypad before the first press.
constexpr float kStandStill = 0.4f;
/// Degrees the view may still be off a keypad key or a puzzle switch when it
/// presses: they sit close together.
constexpr float kKeySteady = 0.6f;
/// Seconds it keeps still in a locker after it last perceived her, and how near she may be then.
constexpr float kHideQuiet = 8.0f;
/// Seconds it tries to open the locker from inside before it walks out as it can.
constexpr float kOutOfTheLocker = 6.0f;
/// Seconds it gives one goal on one thing before trying something else.
constexpr float kGiveUpSeconds = 40.0f, kLeftAloneSeconds = 60.0f;
/// How far from the eye it reaches for an item: the use ray is 3 long.
constexpr float kUseReach = 2.6f;
/// She is too close to stay (units); closing faster than this (units per second) she is coming.
constexpr float kTooClose = 4.0f, kClosingSpeed = 0.8f;
/// Seconds it keeps looking back at where it last heard her.
constexpr float kLookBackFor = 1.5f;
/// Where it looks for her face: about her head.
constexpr float kHerHeadHeight = 1.5f;
/// Seconds a flight lasts at least, so that it does not turn back and forth.
constexpr float kFleeAtLeast = 2.0f;
/// How far round it (units) it looks for a place to run to when no room will do.
constexpr float kFleeAround = 10.0f;
/// Seconds it gives one search spot before it goes on to the next.
constexpr float kSpotSeconds = 20.0f;
/// Seconds it looks at each search spot.
constexpr float kLookAtSpot = 0.5f;

float Flat(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

Vector3 PointOf(const AIRoom& room) {
  return room.roomPoint ? room.roomPoint->transform()->position() : room.transform()->position();
}
}  // namespace

const char* GoalName(Goal goal) {
  switch (goal) {
    case Goal::Start: return "start";
    case Goal::Wait: return "wait";
    case Goal::Struggle: return "struggle";
    case Goal::Flee: return "flee";
    case Goal::Hide: return "hide";
    case Goal::Face: return "face her";
    case Goal::Heal: return "heal";
    case Goal::UnlockDoor: return "unlock a door";
    case Goal::TakeKey: return "take a key";
    case Goal::ReadBoards: return "read a board";
    case Goal::RestorePower: return "restore the power";
    case Goal::EnterCode: return "enter the code";
    case Goal::Escape: return "escape";
    case Goal::Search: return "search";
    case Goal::Done: return "done";
  }
  return "?";
}

PlayerBot::PlayerBot(engine::Engine& engine, float skill)
    : engine_(engine), skill_(std::clamp(skill, 0.0f, 1.0f)), senses_(engine), legs_(engine, senses_, hands_) {}

float PlayerBot::TapsPerSecond(float skill) { return 2.0f + 10.0f * std::clamp(skill, 0.0f, 1.0f); }

void PlayerBot::Feed(engine::Input& input, int, double) {
  if (!mapLearned_) {
    mapLearned_ = senses_.LearnMap();
    if (!mapLearned_) return;
  }
  const float now = engine_.time().time();
  senses_.Perceive(now);
  if (senses_.GameOver()) {
    SetGoal(Goal::Done, "the game is over");
    hands_.Rest();
  } else {
    Think(now);
    Work(now);
  }
  hands_.Feed(input, senses_.viewYaw(), senses_.viewPitch());
}

void PlayerBot::SetGoal(Goal goal, const std::string& why) {
  if (goal == goal_) return;
  if (goal_ == Goal::Struggle) {
    (tapsThisEvent_ >= kTapsToBreakFree ? quickTimeWon_ : quickTimeLost_) += 1;
    engine::Log::Debug("bot: the quick-time event ended after " + std::to_string(tapsThisEvent_) + " taps");
  }
  tapsThisEvent_ = 0;
  const Vector3 at = senses_.feet();
  engine::Log::Debug(std::string("bot: ") + GoalName(goal) + " at (" + std::to_string(static_cast<int>(at.x)) + ", " +
                     std::to_string(static_cast<int>(at.z)) + "), because " + why);
  goal_ = goal;
  goalSince_ = engine_.time().time();
  legs_.Stop();
  hands_.Rest();
  searchSpot_ = -1;
  fleePlannedAt_ = -1e9f;
  if (goal != Goal::Hide) hidePhase_ = 0;
}

// She is run from when she comes at it, or stands close; a figure standing
// still across the hall is walked past. Once running it keeps on a moment
// after she went out of sight.
bool PlayerBot::ShouldFlee(float now) const {
  if (!senses_.herPosition) return false;
  const float distance = engine::Vec3::Distance(*senses_.herPosition, senses_.feet());
  if (goal_ == Goal::Flee && now - goalSince_ < kFleeAtLeast) return true;
  if (senses_.herSeen) return distance < kTooClose || (distance < kFleeDistance && senses_.herClosing > kClosingSpeed);
  return goal_ == Goal::Flee && senses_.SinceHerPerceived(now) < 3.0f && distance < kFleeDistance * 1.5f;
}

void PlayerBot::Think(float now) {
  if (senses_.StartScreenShown()) return SetGoal(Goal::Start, "the level waits behind its opening screen");
  if (senses_.QuickTimeButtonShown() >= 0) return SetGoal(Goal::Struggle, "a quick-time event is on the screen");
  if (!senses_.body()->TakesInput()) return SetGoal(Goal::Wait, "the body is not the player's to move");
  // Once in a locker it stays until it comes out on its own.
  if (goal_ == Goal::Hide && hidePhase_ > 0) return;
  const float herDistance =
      senses_.herPosition ? engine::Vec3::Distance(*senses_.herPosition, senses_.feet()) : 1e9f;
  if (ShouldFlee(now)) return SetGoal(Goal::Flee, "she is in view " + std::to_string(static_cast<int>(herDistance)) + " units away");
  // Heard close behind, she is creeping up on it: a look back makes her
  // show herself; a locker serves only while she is not at its back already.
  if (senses_.herHeard && !senses_.herSeen && herDistance < kFaceDistance)
    return SetGoal(Goal::Face, "she is heard " + std::to_string(static_cast<int>(herDistance)) + " units away, behind it");
  if (goal_ == Goal::Face && senses_.SinceHerPerceived(now) < kLookBackFor) return;
  if (senses_.herHeard && !senses_.herSeen && herDistance < kHideDistance && LockerNear())
    return SetGoal(Goal::Hide, "she is heard " + std::to_string(static_cast<int>(herDistance)) + " units away, out of sight");
  if (senses_.health() < kLowHealth && NearestItem(SeenItem::Kind::Health))
    return SetGoal(Goal::Heal, "health is " + std::to_string(static_cast<int>(senses_.health())) + " and a health item was seen");
  if (unlocking_ && !unlocking_->marker->dynamicObj->isLocked) NoteUnlocked(*unlocking_);
  const int key = senses_.keyInHand();
  if (key >= 0 && std::find(keysUsed_.begin(), keysUsed_.end(), key) == keysUsed_.end())
    return SetGoal(Goal::UnlockDoor, "a key is in hand");
  if (KeyWorthTaking()) return SetGoal(Goal::TakeKey, "a key was seen");
  if (RoomWithUnreadBoard()) return SetGoal(Goal::ReadBoards, "an opened room has a board not read");
  const Electricity* power = senses_.power();
  const Keypad* keypad = senses_.keypad();
  if (keypad && keypad->m_accessGranted) return SetGoal(Goal::Escape, "the keypad let the code in");
  if (senses_.CodeKnown() && power && !power->isPoweredOn) return SetGoal(Goal::RestorePower, "the code is known and the power is off");
  if (senses_.CodeKnown()) return SetGoal(Goal::EnterCode, "the code is known");
  SetGoal(Goal::Search, "nothing better to do than look for keys");
}

void PlayerBot::Work(float now) {
  switch (goal_) {
    case Goal::Wait:
    case Goal::Done: hands_.Rest(); return;
    case Goal::Start: return Start(now);
    case Goal::Struggle: return Struggle(now);
    case Goal::Flee: return Flee(now);
    case Goal::Hide: return Hide(now);
    case Goal::Face: return Face();
    case Goal::Heal: return Heal(now);
    case Goal::UnlockDoor: return UnlockDoor(now);
    case Goal::TakeKey: return TakeKey(now);
    case Goal::ReadBoards: return ReadBoards(now);
    case Goal::RestorePower: return RestorePower(now);
    case Goal::EnterCode: return EnterCode(now);
    case Goal::Escape: return Escape(now);
    case Goal::Search: return Search(now);
  }
}

void PlayerBot::Start(float now) {
  if (now - lastPress_ < 1.0f) return;
  hands_.Tap(kStartKey);
  lastPress_ = now;
}

// The expected button is the one shown; the game counts a tap as it is let go.
void PlayerBot::Struggle(float now) {
  hands_.Walk({0.0f, 0.0f});
  const int shown = senses_.QuickTimeButtonShown();
  if (shown < 0 || now < nextTap_) return;
  hands_.Tap(shown == 0 ? VELK_GameManager::kQuickLeftButton : VELK_GameManager::kQuickRightButton);
  ++tapsThisEvent_;
  nextTap_ = now + 1.0f / TapsPerSecond(skill_);
}

void PlayerBot::Flee(float now) {
  const Vector3 her = *senses_.herPosition;
  const Vector3 at = senses_.feet();
  if (now - fleePlannedAt_ > 1.5f) {
    fleePlannedAt_ = now;
    float best = -1e9f;
    for (const KnownRoom& room : senses_.rooms) {
      const Vector3 p = PointOf(*room.room);
      if (std::abs(p.y - at.y) > 2.0f || Flat(p, at) < 4.0f || Flat(p, at) > 30.0f) continue;
      // Away from her: the way there must not lead past her.
      if (glm::dot(glm::vec2(p.x - at.x, p.z - at.z), glm::vec2(at.x - her.x, at.z - her.z)) < 0.0f) continue;
      const float score = Flat(p, her) - 0.5f * Flat(p, at);
      if (score > best) {
        best = score;
        fleeTo_ = p;
      }
    }
    if (best < -1e8f) fleeTo_ = FarthestPointFrom(her, at);
  }
  if (legs_.GoTo(fleeTo_, 1.0f, true, now) != BotLegs::Walk::Going) fleePlannedAt_ = -1e9f;
}

// With no room to run to, the farthest from her of the places it can walk to
// towards eight points round it. Chosen without the game's random source: a
// draw from it would change what the game draws next, and its replay with it.
Vector3 PlayerBot::FarthestPointFrom(const Vector3& her, const Vector3& at) const {
  const engine::NavMesh& mesh = engine_.System<engine::NavigationSystem>().navMesh();
  Vector3 best = at;
  for (int i = 0; i < 8; ++i) {
    const float angle = glm::radians(45.0f * static_cast<float>(i));
    engine::NavMeshPath path;
    // A path that cannot get there ends at the reachable point nearest to it.
    const Vector3 toward = at + Vector3(std::sin(angle), 0.0f, std::cos(angle)) * kFleeAround;
    if (!mesh.CalculatePath(at, toward, 1 << engine::NavArea::Walkable, path) || path.corners.empty()) continue;
    if (Flat(path.corners.back(), her) > Flat(best, her)) best = path.corners.back();
  }
  return best;
}

AIInteractibleObject* PlayerBot::LockerNear() const {
  AIInteractibleObject* best = nullptr;
  float bestDistance = 6.0f;
  for (AIInteractibleObject* locker : senses_.lockers) {
    if (locker->pointsOfInteraction.size() < 3 || !locker->pointsOfInteraction[0]) continue;
    const float d = Flat(locker->pointsOfInteraction[0]->transform()->position(), senses_.feet());
    if (d < bestDistance) {
      bestDistance = d;
      best = locker;
    }
  }
  return best;
}

// Into a locker: to its front, open it, step in, shut it, keep still till she
// has gone quiet, then out the same way.
void PlayerBot::Hide(float now) {
  if (hidePhase_ == 0) {
    hideLocker_ = LockerNear();
    if (!hideLocker_) return SetGoal(Goal::Search, "no locker is near");
    hidePhase_ = 1;
  }
  DynamicObject& door = *hideLocker_->dynamicObj;
  const Vector3 front = hideLocker_->pointsOfInteraction[0]->transform()->position();
  const Vector3 inside = hideLocker_->pointsOfInteraction[2]->transform()->position();
  const Vector3 leaf = LeafToAimAt(*hideLocker_, now);
  const bool pressReady = now - lastPress_ > kPressInterval;
  hands_.Walk({0.0f, 0.0f});
  switch (hidePhase_) {
    case 1:  // to the front
      if (legs_.GoTo(front, 0.5f, false, now) != BotLegs::Walk::Going) hidePhase_ = 2;
      return;
    case 2:  // open it
      if (door.isOpened) {
        hidePhase_ = 3;
      } else if (pressReady && legs_.UseWhenAimed(*hideLocker_->gameObject(), leaf)) {
        lastPress_ = now;
      }
      if (now - goalSince_ > 10.0f) return SetGoal(Goal::Search, "the locker would not open");
      return;
    case 3:  // step in
      legs_.LookAt(front + (front - inside));
      if (legs_.StepTowards(inside) || now - goalSince_ > 12.0f) hidePhase_ = 4;
      return;
    case 4:  // shut it behind
      if (!door.isOpened) {
        hidePhase_ = 5;
      } else if (pressReady && legs_.UseWhenAimed(*hideLocker_->gameObject(), leaf)) {
        lastPress_ = now;
      }
      if (now - goalSince_ > 16.0f) hidePhase_ = 5;
      return;
    case 5:  // keep still
      if (senses_.SinceHerPerceived(now) > kHideQuiet) {
        engine::Log::Debug("bot: she has gone quiet; out of the locker");
        hidePhase_ = 6;
        leavingSince_ = now;
      }
      return;
    case 6:  // open it again; a leaf that will not answer is pushed past
      if (door.isOpened || now - leavingSince_ > kOutOfTheLocker) {
        hidePhase_ = 7;
      } else if (pressReady && legs_.UseWhenAimed(*hideLocker_->gameObject(), leaf)) {
        lastPress_ = now;
      }
      return;
    default:  // step out
      if (legs_.StepTowards(front) || now - lastPress_ > 4.0f) {
        hidePhase_ = 0;
        SetGoal(Goal::Search, "out of the locker");
      }
      return;
  }
}

void PlayerBot::Face() {
  legs_.Stop();
  legs_.LookAt(*senses_.herPosition + Vector3(0.0f, kHerHeadHeight, 0.0f));
}

// The middle of the locker's leaf where it stands now, open or shut; an aim
// the crosshair does not take is moved up and down the leaf by turns.
Vector3 PlayerBot::LeafToAimAt(const AIInteractibleObject& locker, float now) const {
  const engine::Transform* hinge = locker.transform()->Find("Hinge");
  const engine::Transform* leaf = hinge ? hinge->Find(YandereAI::kLockerName) : nullptr;
  const Vector3 middle = leaf ? leaf->position() : locker.transform()->position() + Vector3(0.0f, 1.0f, 0.0f);
  static constexpr float kAlongTheLeaf[] = {0.0f, 0.5f, -0.4f};
  const auto turn = static_cast<std::size_t>(std::max(0.0f, now - lastPress_) / kPressInterval) % std::size(kAlongTheLeaf);
  return middle + Vector3(0.0f, kAlongTheLeaf[turn], 0.0f);
}

const SeenItem* PlayerBot::NearestItem(SeenItem::Kind kind) const {
  const SeenItem* best = nullptr;
  float bestDistance = 1e9f;
  const float now = engine_.time().time();
  for (const SeenItem& item : senses_.items) {
    if (item.kind != kind || GivenUp(item.object.get(), now)) continue;
    const float d = engine::Vec3::Distance(item.at, senses_.feet());
    if (d < bestDistance) {
      bestDistance = d;
      best = &item;
    }
  }
  return best;
}

bool PlayerBot::GivenUp(const GameObject* object, float now) const {
  for (const auto& [what, until] : givenUp_)
    if (what == object && now < until) return true;
  return false;
}

bool PlayerBot::PickUp(const SeenItem& item, float now) {
  const GameObject* object = item.object.get();
  if (now - goalSince_ > kGiveUpSeconds) {
    engine::Log::Debug("bot: gives up on " + object->name() + " for now");
    givenUp_.emplace_back(object, now + kLeftAloneSeconds);
    SetGoal(Goal::Search, "an item could not be reached");
    return false;
  }
  if (reaching_ != object) {
    reaching_ = object;
    reachFrom_ = legs_.StandingSpotFor(item.at, object, kUseReach);
  }
  const BotLegs::Walk walk = legs_.GoTo(reachFrom_, 0.4f, false, now);
  if (walk == BotLegs::Walk::Blocked) {
    givenUp_.emplace_back(object, now + kLeftAloneSeconds);
    SetGoal(Goal::Search, "no way to " + object->name());
    return false;
  }
  if (walk != BotLegs::Walk::Arrived) {
    arrivedSince_ = now;
    return true;
  }
  if (now - lastPress_ > kPressInterval && legs_.UseWhenAimed(*object, item.at)) lastPress_ = now;
  legs_.LookAt(item.at);
  // Still out of reach: a shuffle straight towards it, as a hand reaching over a desk.
  if (now - arrivedSince_ > 1.5f) legs_.StepTowards(item.at);
  return true;
}

void PlayerBot::Heal(float now) {
  if (const SeenItem* item = NearestItem(SeenItem::Kind::Health)) PickUp(*item, now);
}

const SeenItem* PlayerBot::KeyWorthTaking() const {
  const float now = engine_.time().time();
  const SeenItem* best = nullptr;
  float bestDistance = 1e9f;
  for (const SeenItem& item : senses_.items) {
    if (item.kind != SeenItem::Kind::Key || GivenUp(item.object.get(), now)) continue;
    if (std::find(keysUsed_.begin(), keysUsed_.end(), item.keyId) != keysUsed_.end()) continue;
    if (item.keyId == senses_.keyInHand()) continue;
    const float d = engine::Vec3::Distance(item.at, senses_.feet());
    if (d < bestDistance) {
      bestDistance = d;
      best = &item;
    }
  }
  return best;
}

void PlayerBot::TakeKey(float now) {
  if (const SeenItem* key = KeyWorthTaking()) PickUp(*key, now);
}

// A room opened with a key is searched again: keys and boards lie behind locked doors.
void PlayerBot::NoteUnlocked(KnownDoor& door) {
  engine::Log::Debug("bot: unlocked " + door.room->roomName + " with its key");
  door.foundLocked = false;
  door.wasLocked = true;
  if (KnownRoom* room = senses_.Room(door.room->roomName)) room->searched = false;
  if (unlocking_ == &door) unlocking_ = nullptr;
}

// The key in hand opens the room of its id: to the door, and use it until it
// is unlocked (the key leaves the hand then); the room is searched again.
void PlayerBot::UnlockDoor(float now) {
  const int key = senses_.keyInHand();
  KnownDoor* target = nullptr;
  for (KnownDoor& door : senses_.doors)
    if (door.marker->dynamicObj->keyID == key && (door.marker->dynamicObj->isLocked || !target)) target = &door;
  if (!target) {
    engine::Log::Debug("bot: no door takes key " + std::to_string(key));
    keysUsed_.push_back(key);
    return;
  }
  DynamicObject& leaf = *target->marker->dynamicObj;
  if (!leaf.isLocked) {
    NoteUnlocked(*target);
    keysUsed_.push_back(key);
    return;
  }
  if (now - goalSince_ > 2.0f * kGiveUpSeconds) {
    keysUsed_.push_back(key);
    return SetGoal(Goal::Search, "the door of the key in hand cannot be reached");
  }
  if (legs_.GoTo(legs_.SpotBefore(*target), 0.6f, false, now) != BotLegs::Walk::Arrived) return;
  const Vector3 aim = target->marker->transform()->position() + Vector3(0.0f, 1.0f, 0.0f);
  if (now - lastPress_ > 1.5f && legs_.UseWhenAimed(*target->marker->gameObject(), aim)) {
    lastPress_ = now;
    unlocking_ = target;
  }
  legs_.LookAt(aim);
}

// The boards worth reading hang in the rooms that were locked and are open now.
AIRoom* PlayerBot::RoomWithUnreadBoard() const {
  const float now = engine_.time().time();
  for (const LettersPuzzleBoard* board : engine_.FindObjectsOfType<LettersPuzzleBoard>()) {
    auto read = senses_.boardsRead.find(board->roomName);
    if ((read != senses_.boardsRead.end() && read->second) || GivenUp(board->gameObject(), now)) continue;
    for (const KnownDoor& door : senses_.doors)
      if (door.room->roomName == board->roomName && door.wasLocked && !door.marker->dynamicObj->isLocked) return door.room;
  }
  return nullptr;
}

void PlayerBot::ReadBoards(float now) {
  AIRoom* room = RoomWithUnreadBoard();
  if (!room) return;
  const LettersPuzzleBoard* board = nullptr;
  for (const LettersPuzzleBoard* each : engine_.FindObjectsOfType<LettersPuzzleBoard>())
    if (each->roomName == room->roomName) board = each;
  if (!board) return;
  const Vector3 at = board->transform()->position();
  if (now - goalSince_ > kGiveUpSeconds) {
    givenUp_.emplace_back(board->gameObject(), now + kLeftAloneSeconds);
    return SetGoal(Goal::Search, "the board of " + room->roomName + " could not be read");
  }
  // From the room's middle first, then from nearer.
  const Vector3 from = now - goalSince_ < 15.0f ? PointOf(*room) : at;
  if (legs_.GoTo(from, 2.0f, false, now) == BotLegs::Walk::Blocked) {
    givenUp_.emplace_back(board->gameObject(), now + kLeftAloneSeconds);
    return SetGoal(Goal::Search, "no way to the board of " + room->roomName);
  }
  if (Flat(from, senses_.feet()) < 2.0f) legs_.LookAt(at);
}

// The next switch of the electric puzzle from what its lights showed: the
// partner of a switch that is on alone, else a switch whose colour is not
// known yet (which may fail and turn all off, but shows its colour), else one
// of a pair it knows.
int PlayerBot::NextPuzzleSwitch() const {
  const auto& on = senses_.switchOn;
  const auto& colour = senses_.switchColour;
  const int n = static_cast<int>(on.size());
  auto pairedOn = [&](int i) {
    for (int j = 0; j < n; ++j)
      if (j != i && on[j] && colour[j] && colour[j] == colour[i]) return true;
    return false;
  };
  for (int i = 0; i < n; ++i) {
    if (!on[i] || !colour[i] || pairedOn(i)) continue;
    for (int j = 0; j < n; ++j)
      if (!on[j] && colour[j] == colour[i]) return j;
    for (int j = 0; j < n; ++j)
      if (!on[j] && !colour[j]) return j;
  }
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j)
      if (!on[i] && !on[j] && colour[i] && colour[i] == colour[j]) return i;
  for (int j = 0; j < n; ++j)
    if (!on[j] && !colour[j]) return j;
  return -1;
}

bool PlayerBot::PressSwitch(int index, float now) {
  ElectricPuzzle* puzzle = senses_.power()->electricPuzzle.get();
  ElectricPuzzleSwitch* each = puzzle->switches[static_cast<std::size_t>(index)].get();
  if (!each || now - lastPress_ < kPressInterval) {
    if (each) legs_.LookAt(each->transform()->position());
    return false;
  }
  if (!legs_.UseWhenAimed(*each->gameObject(), each->transform()->position(), kKeySteady)) return false;
  lastPress_ = now;
  engine::Log::Debug("bot: presses puzzle switch " + std::to_string(index));
  return true;
}

void PlayerBot::RestorePower(float now) {
  Electricity* power = senses_.power();
  ElectricPuzzle* puzzle = power->electricPuzzle.get();
  DynamicObject* lever = power->powerSwitch.get();
  if (!puzzle || !lever) return;
  const Vector3 at = puzzle->transform()->position();
  if (legs_.GoTo(at, 1.3f, false, now) != BotLegs::Walk::Arrived) return;
  // The lit indicator beside the lever says the puzzle is solved.
  const GameObject* solved = puzzle->mainSwitchIndicators[1].get();
  if (solved && solved->activeInHierarchy()) {
    if (now - lastPress_ > 1.5f && legs_.UseWhenAimed(*lever->gameObject(), lever->transform()->position())) lastPress_ = now;
    legs_.LookAt(lever->transform()->position());
    return;
  }
  const int next = NextPuzzleSwitch();
  if (next >= 0) {
    PressSwitch(next, now);
  } else {
    legs_.LookAt(at);
  }
}

// What the keypad's display shows says what to press next: the code's next
// digit while it shows the code's start, the confirm once it shows all of it,
// the erase while it shows a wrong digit, and nothing while it answers.
int PlayerBot::NextKeypadKey(const std::string& shown) const {
  const std::string code = senses_.Code();
  if (shown == Keypad::kGrantedText || shown == Keypad::kDeniedText) return -1;
  if (code.compare(0, shown.size(), shown) != 0) return Keypad::kErase;
  return shown.size() < code.size() ? code[shown.size()] - '0' : Keypad::kConfirm;
}

void PlayerBot::EnterCode(float now) {
  Keypad* keypad = senses_.keypad();
  if (!keypad) return;
  const Vector3 at = keypad->transform()->position();
  if (legs_.GoTo(at, 1.0f, false, now) != BotLegs::Walk::Arrived) {
    arrivedSince_ = now;
    return;
  }
  const std::optional<std::string> shown = senses_.KeypadShows();
  const int number = shown ? NextKeypadKey(*shown) : -1;
  KeypadButton* button = nullptr;
  for (KeypadButton* each : senses_.keypadButtons())
    if (each->number == number) button = each;
  if (!button) {
    legs_.LookAt(at);
    return;
  }
  const Vector3 point = button->transform()->position();
  // The body stops a moment after the stick is let go; a press from a body still moving misses its key.
  if (now - lastPress_ < kKeypadInterval || now - arrivedSince_ < kStandStill) {
    legs_.LookAt(point, 1.0f);
    return;
  }
  if (legs_.UseWhenAimed(*button->gameObject(), point, kKeySteady)) lastPress_ = now;
}

void PlayerBot::Escape(float now) { legs_.GoTo(senses_.exitPoint, 0.5f, true, now); }

KnownRoom* PlayerBot::NextRoomToSearch() {
  // Shut while every door of it was found locked: one open door lets it in.
  auto locked = [&](const KnownRoom& room) {
    for (const KnownDoor& door : senses_.doors)
      if (door.room == room.room && !legs_.KnownLocked(door)) return false;
    return true;
  };
  for (int round = 0; round < 2; ++round) {
    KnownRoom* best = nullptr;
    float bestDistance = 1e9f;
    for (KnownRoom& room : senses_.rooms) {
      if (room.searched || locked(room)) continue;
      const Vector3 p = PointOf(*room.room);
      const float d = Flat(p, senses_.feet()) + 6.0f * std::abs(p.y - senses_.feet().y);
      if (d < bestDistance) {
        bestDistance = d;
        best = &room;
      }
    }
    if (best) return best;
    // Everything searched: keys move (she steals and hides them), so look again.
    engine::Log::Debug("bot: every room searched; searching them again");
    for (KnownRoom& room : senses_.rooms) room.searched = false;
  }
  return nullptr;
}

// A room is searched from its middle, then from each of its search spots in turn.
void PlayerBot::Search(float now) {
  if (!searching_ || searching_->searched) {
    searching_ = NextRoomToSearch();
    searchSpot_ = -1;
    spotSince_ = now;
    if (!searching_) return;
    engine::Log::Debug("bot: searches " + searching_->room->roomName);
  }
  const AIRoom& room = *searching_->room;
  const int spots = static_cast<int>(room.keySpawnPoints.size());
  const Vector3 spot = searchSpot_ < 0 || !room.keySpawnPoints[static_cast<std::size_t>(searchSpot_)]
                           ? PointOf(room)
                           : room.keySpawnPoints[static_cast<std::size_t>(searchSpot_)]->position();
  BotLegs::Walk walk = legs_.GoTo(spot, 1.6f, false, now);
  // A spot it cannot get to in a while is left for the next.
  if (walk == BotLegs::Walk::Going && now - spotSince_ > kSpotSeconds) walk = BotLegs::Walk::Blocked;
  if (walk == BotLegs::Walk::Going) {
    lookAroundUntil_ = now + kLookAtSpot;
    return;
  }
  if (walk == BotLegs::Walk::Blocked && legs_.blockingDoor && legs_.blockingDoor->room == &room) {
    searching_->searched = true;
    return;
  }
  if (walk == BotLegs::Walk::Arrived && now < lookAroundUntil_) {
    legs_.LookAt(spot);
    return;
  }
  spotSince_ = now;
  if (++searchSpot_ >= spots) searching_->searched = true;
}

}  // namespace bot
