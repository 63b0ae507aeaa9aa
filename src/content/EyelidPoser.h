#pragma once
// Shows the eyelid animator's state: its child "Openness" is scaled in y from 0
// (shut) to 1 (open), and two black lids close over the screen from the top
// and the bottom to match.
#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace content {

class EyelidPoser : public engine::Component {
 public:
  /// The animated child, by name.
  static constexpr const char* kOpennessName = "Openness";
  engine::Ref<engine::Transform> openness;
  engine::Ref<engine::RectTransform> topLid, bottomLid;

  void LateUpdate() override;
};

}  // namespace content
