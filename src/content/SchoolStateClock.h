#pragma once
// Counts the game seconds Kurune spends in each of her states while the school
// runs, one physics step at a time, and the longest unbroken stretch of each,
// so a headless run or a soak can say where her time went and whether a state
// held her too long. It also counts what she did to the player: the hits the
// player took and how often she began a push, a ride, a choke or a kill. Steps while she is switched off (before the first door is
// unlocked, or after the player died) count as asleep, whatever her state says.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "yandere/ai/YandereTypes.h"

class YandereController;

namespace content {

class SchoolStateClock : public engine::Component {
 public:
  /// The label of the steps she spends switched off.
  static constexpr const char* kAsleep = "(asleep)";

  /// Found on the same object on creation.
  engine::Ref<YandereController> her;
  /// Seconds per state name.
  std::map<std::string, double> seconds;
  /// The longest unbroken stretch of each state (seconds).
  std::map<std::string, double> longest;

  void Awake() override;
  void FixedUpdate() override;

  /// Times she entered each state.
  std::map<std::string, int> entries;
  /// Physics steps in which the player lost health.
  int hits = 0;

  /// One line per state, the most time first: "<state> <seconds> s <share> %, longest <seconds> s".
  std::vector<std::string> Table() const;
  /// "hits N, pushes N, rides N, chokes N, drags N, front kills N, neck breaks N; the player <ending>".
  std::string AttackLine() const;

 private:
  int Entered(const char* state) const;
  std::string current_;
  double currentSince_ = 0.0;
  float lastHealth_ = -1.0f;
};

}  // namespace content
