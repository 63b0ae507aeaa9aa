#pragma once
// The player bot: an input source that plays the level from the chair to an
// ending, as a person with a touch screen would. Each frame it perceives
// (BotSenses), chooses a goal and works it through the action layer
// (BotLegs) into the buttons, stick and look of BotHands.
//
// Goals, the first that applies wins:
//   0. start      the screen the level opens behind is up: its start (a released Space)
//   1. struggle   a quick-time event is on the screen: alternating taps at the skill's rate
//   2. wait       the body is not its own (the chair, a camera scene)
//   3. flee       she is in view and near: run away from her
//   4. face her   she is heard close behind: look back at her
//   5. hide       she is heard near but not in view, a locker close: get in and keep still
//   6. heal       health is low and a health item was seen
//   7. the way out, in order: unlock a door with the key in hand, take a key
//      seen, read the boards of opened rooms, restore the power (the electric
//      puzzle, then the lever), enter the code, walk out; with nothing else to
//      do, search the rooms not searched yet.
// Every change of goal is logged at debug level with its reason.
#include <string>

#include "bot/BotHands.h"
#include "bot/BotLegs.h"
#include "bot/BotSenses.h"
#include "engine/input/Input.h"

namespace bot {

enum class Goal { Start, Wait, Struggle, Flee, Face, Hide, Heal, UnlockDoor, TakeKey, ReadBoards, RestorePower, EnterCode, Escape, Search, Done };
const char* GoalName(Goal goal);

class PlayerBot : public engine::InputSource {
 public:
  /// `skill` 0..1: how fast its thumb taps in a quick-time event (see TapsPerSecond).
  PlayerBot(engine::Engine& engine, float skill);

  void Feed(engine::Input& input, int frame, double seconds) override;

  /// Alternating taps per second at a skill: 0.5 a slow thumb, 1 a fast one.
  static float TapsPerSecond(float skill);
  /// Health below which it goes for a health item it has seen.
  static constexpr float kLowHealth = 45.0f;
  /// She is near enough to run from (seen) or hide from (heard).
  static constexpr float kFleeDistance = 12.0f, kHideDistance = 14.0f;
  /// She is heard this near out of sight: it looks back at her.
  static constexpr float kFaceDistance = 6.0f;

  /// The key whose release starts the level from its opening screen.
  static constexpr const char* kStartKey = "Space";
  /// Taps that break free of a quick-time event: the game frees the player at the fifteenth.
  static constexpr int kTapsToBreakFree = 15;

  Goal goal() const { return goal_; }
  /// Quick-time events it broke free of, and those that ended before it did.
  int quickTimeWon() const { return quickTimeWon_; }
  int quickTimeLost() const { return quickTimeLost_; }
  const BotSenses& senses() const { return senses_; }
  float skill() const { return skill_; }

 private:
  void Think(float now);
  void SetGoal(Goal goal, const std::string& why);
  void Work(float now);

  // One function per goal.
  void Start(float now);
  void Struggle(float now);
  void Flee(float now);
  void Hide(float now);
  void Face();
  void Heal(float now);
  void UnlockDoor(float now);
  void TakeKey(float now);
  void ReadBoards(float now);
  void RestorePower(float now);
  void EnterCode(float now);
  void Escape(float now);
  void Search(float now);

  // Choices the goals share.
  bool ShouldFlee(float now) const;
  engine::Vector3 FarthestPointFrom(const engine::Vector3& her, const engine::Vector3& at) const;
  AIInteractibleObject* LockerNear() const;
  engine::Vector3 LeafToAimAt(const AIInteractibleObject& locker, float now) const;
  const SeenItem* NearestItem(SeenItem::Kind kind) const;
  const SeenItem* KeyWorthTaking() const;
  AIRoom* RoomWithUnreadBoard() const;
  KnownRoom* NextRoomToSearch();
  bool PickUp(const SeenItem& item, float now);
  bool PressSwitch(int index, float now);
  int NextPuzzleSwitch() const;
  int NextKeypadKey(const std::string& shown) const;
  void NoteUnlocked(KnownDoor& door);

  engine::Engine& engine_;
  float skill_;
  BotHands hands_;
  BotSenses senses_;
  BotLegs legs_;
  bool mapLearned_ = false;
  Goal goal_ = Goal::Wait;
  float goalSince_ = 0.0f;

  // Scratch of the goals, reset when the goal changes.
  float nextTap_ = 0.0f;
  int tapsThisEvent_ = 0;
  int quickTimeWon_ = 0, quickTimeLost_ = 0;
  float lastPress_ = -1e9f;
  float arrivedSince_ = 0.0f;
  const engine::GameObject* reaching_ = nullptr;
  engine::Vector3 reachFrom_{0.0f};
  int searchSpot_ = -1;
  float spotSince_ = 0.0f;
  float lookAroundUntil_ = 0.0f;
  engine::Vector3 fleeTo_{0.0f};
  float fleePlannedAt_ = -1e9f;
  AIInteractibleObject* hideLocker_ = nullptr;
  int hidePhase_ = 0;
  float leavingSince_ = 0.0f;
  KnownRoom* searching_ = nullptr;
  /// The door it last used with a key in hand, until it is seen unlocked.
  KnownDoor* unlocking_ = nullptr;
  std::vector<int> keysUsed_;
  /// Items it failed to reach, left alone for a while (object, until when).
  std::vector<std::pair<const engine::GameObject*, float>> givenUp_;
  bool GivenUp(const engine::GameObject* object, float now) const;
};

}  // namespace bot
