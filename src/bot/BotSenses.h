#pragma once
// What the bot knows, and only that. The map it learned as a player learns
// one: the rooms, their doors, lockers and search spots from the level's
// markup. Everything else it perceives: a key, a health item, a board's
// digit, a puzzle switch's light only once a straight line from the camera
// reaches it with nothing solid between; Kurune only while she is in view or
// heard, with the ranges her own hearing uses for the player (walking within
// 10 units in a clear line, running within 40 through walls).
// Distances are world units, angles degrees, times game seconds.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

class AIInteractibleObject;
class AIRoom;
class Electricity;
class ElectricPuzzleSwitch;
class Keypad;
class KeypadButton;
class LettersPuzzleManager;
class PlayerController;
class Tutorial;
class YandereController;
namespace engine {
class Material;
}

namespace bot {

/// A door of the map and what the bot found out about it.
struct KnownDoor {
  AIInteractibleObject* marker = nullptr;
  AIRoom* room = nullptr;
  bool foundLocked = false;
  /// It was found locked, or opened with a key, some time: its room held something locked away.
  bool wasLocked = false;
};

struct KnownRoom {
  AIRoom* room = nullptr;
  bool searched = false;
};

/// Something it saw lying in the world.
struct SeenItem {
  enum class Kind { Key, Health };
  engine::Ref<engine::GameObject> object;
  engine::Vector3 at{0.0f};
  Kind kind = Kind::Key;
  int keyId = -1;
  std::string roomName;
};

class BotSenses {
 public:
  /// How far it notices things lying about, and half the width of its view.
  static constexpr float kSightRange = 14.0f;
  static constexpr float kViewHalfAngle = 50.0f;
  /// Her footsteps: walking is heard within 10 in a clear line, running within 40 through walls.
  static constexpr float kWalkHeard = 10.0f, kRunHeard = 40.0f;
  static constexpr float kWalkSpeed = 2.0f, kRunSpeed = 4.0f;
  /// Seconds between two glances at the surroundings.
  static constexpr float kGlanceInterval = 0.1f;

  explicit BotSenses(engine::Engine& engine);

  /// The map, learned once the level is live; false when the level has no player or rooms.
  bool LearnMap();
  /// Looks and listens from where the camera is now.
  void Perceive(float now);

  /// A straight line from `eye` reaches `point` with nothing solid between but `target`'s own parts.
  bool LineReaches(const engine::Vector3& eye, const engine::Vector3& point, const engine::GameObject* target) const;
  /// `point` lies in the view and within `range`, and the line reaches it.
  bool InView(const engine::Vector3& point, const engine::GameObject* target, float range) const;

  // The body it plays, as a player feels it.
  engine::GameObject* player() const { return player_; }
  PlayerController* body() const { return body_; }
  engine::Vector3 feet() const;
  engine::Vector3 eye() const;
  engine::Vector3 viewForward() const;
  float viewYaw() const;
  float viewPitch() const;
  float health() const;
  int keyInHand() const;
  /// The quick-time button on the screen now: 0 left, 1 right, -1 none.
  int QuickTimeButtonShown() const;
  /// The screen the level opens behind is up, waiting for its start.
  bool StartScreenShown() const;
  /// The death panel or the completion panel is up.
  bool GameOver() const;

  // Her, as last perceived.
  std::optional<engine::Vector3> herPosition;
  float herPerceivedAt = -1e9f;
  bool herSeen = false;   // in view this glance
  bool herHeard = false;  // heard this glance
  float SinceHerPerceived(float now) const { return now - herPerceivedAt; }
  /// How fast she comes nearer (units per second, negative going away), from what it perceived.
  float herClosing = 0.0f;

  // The map.
  std::vector<KnownRoom> rooms;
  std::vector<KnownDoor> doors;
  std::vector<AIInteractibleObject*> lockers;
  KnownDoor* DoorOf(const AIInteractibleObject* marker);
  KnownRoom* Room(const std::string& name);
  /// The exit beyond the exit door.
  engine::Vector3 exitPoint{0.0f};

  // What it has seen.
  std::vector<SeenItem> items;
  /// The code's digits read from the boards, by position; -1 unread.
  std::array<int, 4> digits{-1, -1, -1, -1};
  bool CodeKnown() const;
  std::string Code() const;
  /// Boards it has looked at, by room name.
  std::map<std::string, bool> boardsRead;
  /// A puzzle switch's light colour, learned while the switch was on.
  std::array<const engine::Material*, 6> switchColour{};
  std::array<bool, 6> switchOn{};

  /// What the keypad's display shows, while it is in view near enough to read.
  std::optional<std::string> KeypadShows() const;

  Electricity* power() const { return power_; }
  Keypad* keypad() const { return keypad_; }
  const std::vector<KeypadButton*>& keypadButtons() const { return keypadButtons_; }
  engine::GameObject* her() const;

 private:
  void Glance();
  void SeeItems();
  void ReadBoards();
  void WatchSwitches();
  void PerceiveHer(float now);
  void Remember(SeenItem item);

  engine::Engine& engine_;
  engine::GameObject* player_ = nullptr;
  PlayerController* body_ = nullptr;
  YandereController* her_ = nullptr;
  Tutorial* startScreen_ = nullptr;
  LettersPuzzleManager* letters_ = nullptr;
  Electricity* power_ = nullptr;
  Keypad* keypad_ = nullptr;
  std::vector<KeypadButton*> keypadButtons_;
  float nextGlance_ = 0.0f;
};

}  // namespace bot
