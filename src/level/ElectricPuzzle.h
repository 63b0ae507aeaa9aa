#pragma once
// The electric puzzle beside the power lever: six switches hide three colour
// pairs. A switch shows its colour only while it is on; the player may have
// one switch of an unfinished pair on at a time, and turning on a switch of a
// second unfinished pair fails and turns every switch off. Once all three
// pairs are on the puzzle is solved and the lever may move.
//
// Checks run 0.25 s after a press and the solve 0.25 s after the last check;
// a reset cancels both, so a quick reset never leaves the puzzle solved.
#include <array>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/render/Material.h"

class ElectricPuzzleSwitch;
class Electricity;

class ElectricPuzzle : public engine::Component {
 public:
  static constexpr int kSwitchCount = 6;
  static constexpr int kPairCount = 3;
  /// Seconds from a press to its check, and from the last check to the solve.
  static constexpr float kCheckDelay = 0.25f;

  /// Index 0 lit while the power is on with the puzzle solved, index 1 while it is solved and the power is off.
  std::array<engine::Ref<engine::GameObject>, 2> mainSwitchIndicators;
  std::array<engine::Ref<ElectricPuzzleSwitch>, kSwitchCount> switches;
  /// A permutation of 0..5: elements 0-1, 2-3 and 4-5 are the pairs.
  std::array<int32_t, kSwitchCount> puzzlePair{0, 1, 2, 3, 4, 5};
  /// One LED colour per pair.
  std::array<std::shared_ptr<engine::Material>, kPairCount> puzzleLed;
  engine::Ref<engine::AudioSource> electricPuzzleSource;
  engine::AudioClipPtr switchPress, puzzleSuccess, puzzleFail;
  bool puzzleSolved = false;
  int32_t numOfPairFinished = 0;

  void Start() override;
  engine::MessageTable Messages() const override;

  void SetupPuzzle();
  void SwitchUpPuzzle(int index);
  void CheckPuzzle();
  bool CheckCanContinue();
  void ResetPuzzle();
  void PuzzleSolved();

  /// Lights main switch indicator `index` and darkens the other.
  void ShowIndicator(int index);
  void HideIndicators();

 private:
  void PlayOnce(const engine::AudioClipPtr& clip) const;
  bool SwitchIsOn(int index) const;
};
