#pragma once
// Counts the game seconds Kurune spends in each of her states while the school
// runs, one physics step at a time, so a headless run or a soak can say where
// her time went. Steps while she is switched off (before the first door is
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

  void Awake() override;
  void FixedUpdate() override;

  /// One line per state, the longest first: "<state> <seconds> s <share> %".
  std::vector<std::string> Table() const;
};

}  // namespace content
