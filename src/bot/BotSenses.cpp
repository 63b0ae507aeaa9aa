/*
 * Gathers what the bot knows about the level and holds it in public fields that the rest of the
 * bot reads. LearnMap runs first, once the level is live, and fills the map and the pointers that
 * the other methods lean on. After that Perceive drives everything: it checks on her at each call
 * and glances at items, boards and switches at a slower beat. Sight goes through InView, which
 * tests range and angle before LineReaches casts a ray. What was seen stays remembered after it
 * leaves the view.
 */
#include "bot/BotSenses.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/TextMesh.h"
#include "game/Tutorial.h"
#include "game/VELK_GameManager.h"
#include "interaction/HealthPack.h"
#include "interaction/KeyNameTag.h"
#include "level/ElectricPuzzle.h"
#include "level/ElectricPuzzleSwitch.h"
#include "level/Electricity.h"
#include "level/Keypad.h"
#include "level/KeypadButton.h"
#include "level/LettersPuzzleBoard.h"
#include "level/LettersPuzzleManager.h"
#include "player/body/HealthManager.h"
#include "player/body/PlayerController.h"
#include "yandere/ai/YandereController.h"
#include "yandere/markup/AIInteractibleObject.h"
#include "yandere/markup/AIRoom.h"
#include "yandere/markup/AIRoomManager.h"

using engine::GameObject;
using engine::Vector3;

namespace bot {

namespace {
/// Where it looks for her: about her head.
constexpr float kHerHeadHeight = 1.5f;
/// A board is read from this near, a puzzle switch's light seen from this near.
constexpr float kBoardRange = 9.0f, kSwitchRange = 3.0f;
/// A line stopped this short of its point counts as reaching it (the surface the thing lies on).
constexpr float kNearEnough = 0.25f;
/// Steps of a line through its own body from the eye, and how many at most: a unit.
constexpr float kBodyStep = 0.1f;
constexpr int kPastTheBody = 10;

// Climbs from the struck object through its parents, so a hit on a child collider counts as a hit
// on the target. A hit on the target's own parent does not.
bool PartOf(const GameObject& hit, const GameObject& target) {
  for (const engine::Transform* t = hit.transform(); t; t = t->parent())
    if (t->gameObject() == &target) return true;
  return false;
}
}  // namespace

BotSenses::BotSenses(engine::Engine& engine) : engine_(engine) {}

// Call it once: it appends to the lists without clearing them, and callers keep pointers into
// `doors` and `rooms` that a growing vector would leave dangling.
bool BotSenses::LearnMap() {
  body_ = engine_.FindObjectOfType<PlayerController>();
  player_ = body_ ? body_->gameObject() : nullptr;
  her_ = engine_.FindObjectOfType<YandereController>();
  startScreen_ = engine_.FindObjectOfType<Tutorial>();
  letters_ = engine_.FindObjectOfType<LettersPuzzleManager>();
  power_ = engine_.FindObjectOfType<Electricity>();
  keypad_ = engine_.FindObjectOfType<Keypad>();
  keypadButtons_ = engine_.FindObjectsOfType<KeypadButton>();
  AIRoomManager* manager = AIRoomManager::instance.get();
  // Only these two are required. The other pointers may stay null, and the methods that use them
  // check for it.
  if (!player_ || !manager) {
    engine::Log::Error("bot: the level has no player or no rooms; the bot stands still");
    return false;
  }
  for (const auto& room : manager->rooms) {
    if (!room) continue;
    rooms.push_back({room.get(), false});
    // Doors without a DynamicObject are left out, since BotLegs reads `marker->dynamicObj` without
    // a test.
    for (const auto& door : room->door)
      if (door && door->dynamicObj) doors.push_back({door.get(), room.get(), false});
    for (const auto& locker : room->lockers)
      if (locker && locker->dynamicObj) lockers.push_back(locker.get());
  }
  if (GameObject* exit = engine_.Find("ExitTrigger")) exitPoint = exit->transform()->position();
  return true;
}

// The pointer leads into `doors`, so what a caller notes on it, such as `foundLocked`, is
// remembered. A marker listed by two rooms gives the first entry.
KnownDoor* BotSenses::DoorOf(const AIInteractibleObject* marker) {
  for (KnownDoor& door : doors)
    if (door.marker == marker) return &door;
  return nullptr;
}

KnownRoom* BotSenses::Room(const std::string& name) {
  for (KnownRoom& room : rooms)
    if (room.room->roomName == name) return &room;
  return nullptr;
}

// The body's origin is taken to be one unit above the ground. Like the other body queries, this
// needs the player LearnMap found.
Vector3 BotSenses::feet() const { return player_->transform()->position() - Vector3(0.0f, 1.0f, 0.0f); }

// Without a camera the eye is put 0.6 above the body's origin, which is 1.6 above the feet.
Vector3 BotSenses::eye() const {
  const engine::Camera* camera = engine::Camera::main(engine_);
  return camera ? camera->transform()->position() : player_->transform()->position() + Vector3(0.0f, 0.6f, 0.0f);
}

Vector3 BotSenses::viewForward() const {
  const engine::Camera* camera = engine::Camera::main(engine_);
  return camera ? camera->transform()->forward() : player_->transform()->forward();
}

// Yaw comes from the body, pitch from the camera. It is 0 along +z and 90 along +x, the same
// convention BotLegs uses for the yaw it wants, so the two can be subtracted.
float BotSenses::viewYaw() const {
  const Vector3 f = player_->transform()->forward();
  return glm::degrees(std::atan2(f.x, f.z));
}

// Positive looks up: a forward of (0, 0.5, 0.866) gives 30 degrees.
float BotSenses::viewPitch() const {
  const Vector3 f = viewForward();
  return glm::degrees(std::atan2(f.y, std::sqrt(f.x * f.x + f.z * f.z)));
}

float BotSenses::health() const {
  const HealthManager* hm = body_ ? body_->hm.get() : nullptr;
  return hm ? hm->Health : 100.0f;
}

int BotSenses::keyInHand() const { return body_ ? body_->currentKeyIdInHand : -1; }

int BotSenses::QuickTimeButtonShown() const {
  const VELK_GameManager* m = VELK_GameManager::instance;
  if (!m) return -1;
  for (std::size_t i = 0; i < m->quickTimeButtons.size() && i < 2; ++i)
    if (m->quickTimeButtons[i] && m->quickTimeButtons[i]->activeInHierarchy()) return static_cast<int>(i);
  return -1;
}

bool BotSenses::StartScreenShown() const {
  return startScreen_ && startScreen_->gameObject()->activeInHierarchy() && startScreen_->enabled();
}

// The panels are asked for their own active flag, whatever their parents' state. A deactivated
// player also ends the game, but without a manager the answer is false before that is checked.
bool BotSenses::GameOver() const {
  const VELK_GameManager* m = VELK_GameManager::instance;
  if (!m) return false;
  return (m->PlayerDeadPanel && m->PlayerDeadPanel->activeSelf()) || (m->CompletePanel && m->CompletePanel->activeSelf()) ||
         !player_->activeInHierarchy();
}

GameObject* BotSenses::her() const { return her_ ? her_->gameObject() : nullptr; }

bool BotSenses::CodeKnown() const {
  for (int d : digits)
    if (d < 0) return false;
  return true;
}

// Only meaningful once CodeKnown is true, because an unread -1 would come out as the character
// before '0'. Digits 3, 0, 7, 1 give "3071".
std::string BotSenses::Code() const {
  std::string code;
  for (int d : digits) code += static_cast<char>('0' + d);
  return code;
}

// No value means the display cannot be read from here, which differs from a display that is read
// and shows empty text.
std::optional<std::string> BotSenses::KeypadShows() const {
  const engine::TextMesh* display = keypad_ ? keypad_->AccessCodeText.get() : nullptr;
  if (!display || !InView(display->transform()->position(), display->gameObject(), kBoardRange)) return std::nullopt;
  return display->text;
}

bool BotSenses::LineReaches(const Vector3& eye, const Vector3& point, const GameObject* target) const {
  const Vector3 way = point - eye;
  const float distance = engine::Vec3::Magnitude(way);
  // A point at the eye has no direction; dividing by this length would spoil the ray.
  if (distance < 1e-3f) return true;
  const Vector3 direction = way / distance;
  // Its own body does not hide anything from its eyes: the line goes on past
  // it, a step at a time (a line looking down stays inside the body a while).
  // Its looks are read-only, so a game it plays replays without it to the same end.
  float travelled = 0.0f;
  for (int pass = 0; pass < kPastTheBody; ++pass) {
    engine::RaycastHit hit;
    const float left = distance - travelled;
    if (!engine::Physics::RaycastReadOnly(engine_, {eye + direction * travelled, direction}, hit, left,
                                          engine::DefaultRaycastLayers, engine::QueryTriggerInteraction::Ignore))
      return true;
    const GameObject* struck = hit.gameObject();
    // Tested before the distance, so touching any part of the target counts, even far in front of
    // `point`.
    if (target && struck && PartOf(*struck, *target)) return true;
    // Anything else blocks unless it lies within kNearEnough of the end. With 4.7 left, a hit at
    // 4.5 passes and one at 4.0 does not.
    if (!struck || !PartOf(*struck, *player_)) return hit.distance >= left - kNearEnough;
    travelled += hit.distance + kBodyStep;
  }
  return false;
}

bool BotSenses::InView(const Vector3& point, const GameObject* target, float range) const {
  const Vector3 from = eye();
  const Vector3 way = point - from;
  const float distance = engine::Vec3::Magnitude(way);
  if (distance > range) return false;
  // The angle is measured in all directions, up and down as well as sideways. Within half a unit
  // it is skipped, as the direction to so near a point says little.
  if (distance > 0.5f && engine::Vec3::Angle(viewForward(), way) > kViewHalfAngle) return false;
  return LineReaches(from, point, target);
}

void BotSenses::Perceive(float now) {
  if (!player_) return;
  PerceiveHer(now);
  // The next glance is counted from this one, so a long frame causes no burst of catching up.
  if (now < nextGlance_) return;
  nextGlance_ = now + kGlanceInterval;
  Glance();
}

void BotSenses::Glance() {
  SeeItems();
  ReadBoards();
  WatchSwitches();
}

// Items are told apart by their object. A known one only gets its new position; kind, key id and
// room name stay as first stored.
void BotSenses::Remember(SeenItem item) {
  for (SeenItem& known : items)
    if (known.object.get() == item.object.get()) {
      known.at = item.at;
      return;
    }
  engine::Log::Debug("bot: sees " + item.object->name() + " at (" + std::to_string(item.at.x) + ", " +
                                                  std::to_string(item.at.z) + ") from (" + std::to_string(eye().x) + ", " + std::to_string(eye().z) + ")");
  items.push_back(std::move(item));
}

void BotSenses::SeeItems() {
  // Items taken or gone are forgotten; one seen again where it lay is updated.
  std::erase_if(items, [](const SeenItem& item) { return !item.object || !item.object->activeInHierarchy(); });
  for (KeyNameTag* key : engine_.FindObjectsOfType<KeyNameTag>()) {
    const Vector3 at = key->transform()->position();
    if (!InView(at, key->gameObject(), kSightRange)) continue;
    Remember({key->gameObject(), at, SeenItem::Kind::Key, key->keyId, key->roomName});
  }
  for (HealthPack* pack : engine_.FindObjectsOfType<HealthPack>()) {
    const Vector3 at = pack->transform()->position();
    if (!InView(at, pack->gameObject(), kSightRange)) continue;
    Remember({pack->gameObject(), at, SeenItem::Kind::Health, -1, {}});
  }
}

// A holder shows one digit's picture; the bot knows the ten pictures as a reader knows digits.
void BotSenses::ReadBoards() {
  if (!letters_) return;
  for (const auto& board : letters_->boards) {
    // The lookup itself adds a false entry for a board not yet read, so test the value in
    // `boardsRead`, not whether the name is there.
    if (!board || boardsRead[board->roomName]) continue;
    bool readAll = true;
    for (std::size_t k = 0; k < board->holders.size() && k < digits.size(); ++k) {
      const engine::MeshRenderer* holder = board->holders[k].get();
      if (!holder) continue;
      if (!InView(holder->transform()->position(), holder->gameObject(), kBoardRange)) {
        // The board stays open for later glances, while digits already seen on it are kept.
        readAll = false;
        continue;
      }
      const auto material = holder->sharedMaterial(0);
      // The index of the matching material is the digit: `materials[7]` on holder 2 sets
      // `digits[2]` to 7, logged as place 3. Boards share `digits`, each filling the places it has
      // holders for.
      for (std::size_t d = 0; d < letters_->materials.size(); ++d)
        if (material && material == letters_->materials[d] && digits[k] != static_cast<int>(d)) {
          digits[k] = static_cast<int>(d);
          engine::Log::Debug("bot: the board of " + board->roomName + " shows " + std::to_string(d) +
                                                          " in place " + std::to_string(k + 1));
        }
    }
    if (readAll) boardsRead[board->roomName] = true;
  }
}

void BotSenses::WatchSwitches() {
  ElectricPuzzle* puzzle = power_ ? power_->electricPuzzle.get() : nullptr;
  if (!puzzle) return;
  for (std::size_t i = 0; i < puzzle->switches.size(); ++i) {
    const ElectricPuzzleSwitch* each = puzzle->switches[i].get();
    if (!each || !InView(each->transform()->position(), each->gameObject(), kSwitchRange)) continue;
    const GameObject* led = each->switchLed.get();
    // A switch out of view keeps the state it was last seen in, so this can be out of date.
    switchOn[i] = led && led->activeInHierarchy();
    if (!switchOn[i]) continue;
    const auto* renderer = led->GetComponent<engine::MeshRenderer>();
    if (renderer && renderer->sharedMaterial(0)) switchColour[i] = renderer->sharedMaterial(0).get();
  }
}

void BotSenses::PerceiveHer(float now) {
  // Cleared before the early return, so an absent figure is neither seen nor heard, while
  // `herPosition` keeps the last known place.
  herSeen = herHeard = false;
  GameObject* figure = her();
  if (!figure || !figure->activeInHierarchy()) return;
  const Vector3 head = figure->transform()->position() + Vector3(0.0f, kHerHeadHeight, 0.0f);
  const float distance = engine::Vec3::Distance(head, eye());
  herSeen = InView(head, figure, 40.0f);
  const auto* agent = figure->GetComponent<engine::NavMeshAgent>();
  const float speed = agent ? engine::Vec3::Magnitude(agent->velocity()) : 0.0f;
  // Hearing ignores where the bot looks. At speed 5 she is heard 30 units off through walls; at
  // speed 3 only within 10 and along a clear line; at 2 or less not at all.
  herHeard = (speed > kRunSpeed && distance < kRunHeard) ||
             (speed > kWalkSpeed && distance < kWalkHeard && LineReaches(eye(), head, figure));
  if (herSeen || herHeard) {
    const Vector3 at = figure->transform()->position();
    // Nearing or not, from two perceptions close together in time.
    const float dt = now - herPerceivedAt;
    if (herPosition && dt > 0.0f && dt < 0.5f) {
      // Both distances use the bot's present feet, so only her movement counts, not its own.
      const float was = engine::Vec3::Distance(*herPosition, feet()), is = engine::Vec3::Distance(at, feet());
      // Smoothed so that one jerky frame does not flip the sign: coming 0.1 nearer in 0.05 seconds
      // is 2 units per second, which lifts a value of 0 to 0.4.
      herClosing = 0.8f * herClosing + 0.2f * (was - is) / dt;
    } else {
      herClosing = 0.0f;
    }
    // Stored last, because the closing speed above needs the previous position and time.
    herPosition = at;
    herPerceivedAt = now;
  }
}

}  // namespace bot
