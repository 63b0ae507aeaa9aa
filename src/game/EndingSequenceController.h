#pragma once
// The escape cut-scene of the good ending: the ending camera at its first
// place, the running player figure, then the completion panel.
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Camera.h"
#include "game/Roles.h"

class EndingSequenceController : public engine::Component {
 public:
  /// The level's one controller; set before its first frame.
  inline static EndingSequenceController* instance = nullptr;
  static constexpr const char* kSequence = "goodEndingSequenceForKurune";
  /// Scaled seconds the escape runs before the completion panel.
  static constexpr float kRunSeconds = 5.0f;

  engine::Ref<YandereFlowRole> controller;
  engine::Ref<engine::GameObject> endPlayerRunner;
  engine::Ref<engine::Camera> endingCam;
  std::vector<engine::Ref<engine::Transform>> camPositions;
  std::vector<engine::Ref<engine::Transform>> yandereMovePos;

  void Start() override;
  void OnDestroy() override;

  void StartGoodEndingSequence();
  /// The ending camera takes the place of `camPositions[index]` and is switched on.
  void MoveEndCamToIndex(int index);

 private:
  engine::Routine goodEndingSequenceForKurune();
};
