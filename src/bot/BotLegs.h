#pragma once
// The bot's action layer: walking a path of the navigation mesh with the
// joystick while the look turns the view along it, opening the closed doors
// the path runs through, and using what the crosshair rests on. Its path
// queries are its own, with no agent: a player's legs are not steered.
// Distances are world units, angles degrees, times game seconds.
#include <vector>

#include "bot/BotHands.h"
#include "bot/BotSenses.h"
#include "engine/core/Engine.h"
#include "engine/nav/NavMeshTypes.h"

class InteractManager;

namespace bot {

class BotLegs {
 public:
  enum class Walk { Going, Arrived, Blocked };
  /// How far ahead along its path it looks for a closed door, and how near it opens one from.
  static constexpr float kDoorLookAhead = 5.0f, kDoorReach = 1.6f;
  /// Seconds without getting anywhere before it plans again, and plans it tries before giving up.
  static constexpr float kStuckSeconds = 1.5f;
  static constexpr int kStuckPlans = 8;

  BotLegs(engine::Engine& engine, BotSenses& senses, BotHands& hands);

  /// Walks towards `target` until within `within` (flat distance); opens closed
  /// doors on the way. Blocked when there is no way or a door it cannot open
  /// stands in it (`blockingDoor` says which).
  Walk GoTo(const engine::Vector3& target, float within, bool run, float now);
  /// Pushes the stick straight towards `point`, off the path; true once within a quarter unit.
  bool StepTowards(const engine::Vector3& point);
  /// A mesh point near `point` from which an eye at standing height sees it
  /// within `reach`, the nearest to walk to; `point` itself when there is none.
  engine::Vector3 StandingSpotFor(const engine::Vector3& point, const engine::GameObject* target, float reach) const;
  /// The spot before `door` on the side it stands: where one stands to use it.
  engine::Vector3 SpotBefore(const KnownDoor& door) const;
  /// Stands still and forgets the path.
  void Stop();
  /// Turns the view onto `point`; true once it points there within `tolerance`.
  bool LookAt(const engine::Vector3& point, float tolerance = 2.5f);
  /// Taps use the frame the crosshair rests on `object` (or a use node of it)
  /// with the view within `steadyWithin` degrees of `point`; true then.
  bool UseWhenAimed(const engine::GameObject& object, const engine::Vector3& point, float steadyWithin = 180.0f);
  /// It found `door` locked and holds no key for it: the door stands in the way as a wall would.
  bool KnownLocked(const KnownDoor& door) const;
  /// The object the crosshair rests on answers to `object`.
  bool Aimed(const engine::GameObject& object) const;

  KnownDoor* blockingDoor = nullptr;
  const std::vector<engine::Vector3>& path() const { return corners_; }

 private:
  bool Plan(const engine::Vector3& target);
  bool PathBetween(const engine::Vector3& from, const engine::Vector3& to, engine::NavMeshPath& path) const;
  const KnownDoor* LockedDoorOn(const std::vector<engine::Vector3>& corners) const;
  void WayAround(const KnownDoor& locked, const engine::Vector3& target, std::vector<engine::Vector3>& corners) const;
  KnownDoor* ClosedDoorAhead() const;
  Walk OpenDoor(KnownDoor& door, float now);
  void Step(bool run);

  engine::Engine& engine_;
  BotSenses& senses_;
  BotHands& hands_;
  mutable InteractManager* ray_ = nullptr;
  std::vector<engine::Vector3> corners_;
  std::size_t next_ = 0;
  engine::Vector3 target_{1e9f};
  // Getting stuck: where it was when the clock last started, and how often it planned again.
  engine::Vector3 stuckFrom_{0.0f};
  float stuckSince_ = 0.0f;
  int plansTried_ = 0;
  float unstickUntil_ = -1.0f;
  engine::Vector3 unstickWay_{0.0f};
  // The door it is opening, since when, and how often it tapped.
  KnownDoor* opening_ = nullptr;
  float openingSince_ = 0.0f;
  int openingTaps_ = 0;
};

}  // namespace bot
