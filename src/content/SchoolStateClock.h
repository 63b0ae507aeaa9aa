#pragma once
// Counts the game seconds Kurune spends in each of her states while the school
// runs, one physics step at a time, and the longest unbroken stretch of each,
// so a headless run or a soak can say where her time went and whether a state
// held her too long. Steps while she is switched off (before the first door is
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

  /// One line per state, the most time first: "<state> <seconds> s <share> %, longest <seconds> s".
  std::vector<std::string> Table() const;

 private:
  std::string current_;
  double currentSince_ = 0.0;
};

}  // namespace content
