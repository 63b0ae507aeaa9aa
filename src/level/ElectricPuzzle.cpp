/*
 * Shuffles six switches into three pairs and judges the presses after a short delay. A press
 * arrives in SwitchUpPuzzle, which turns the switch on and schedules CheckPuzzle; that either
 * resets everything or, with all pairs on, schedules PuzzleSolved. The delayed steps are invoked
 * by the names listed in Messages, so both must be renamed together.
 */
#include "level/ElectricPuzzle.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/MeshRenderer.h"
#include "level/ElectricPuzzleSwitch.h"
#include "level/Electricity.h"

void ElectricPuzzle::Start() { SetupPuzzle(); }

void ElectricPuzzle::SetupPuzzle() {
  std::vector<int32_t> order{0, 1, 2, 3, 4, 5};
  engine::Random::Shuffle(order);
  std::copy(order.begin(), order.end(), puzzlePair.begin());
  for (int i = 0; i < kSwitchCount; ++i) {
    ElectricPuzzleSwitch* each = switches[static_cast<size_t>(puzzlePair[static_cast<size_t>(i)])].get();
    if (!each) {
      engine::Log::Warning(name() + ": electric puzzle switch " + std::to_string(puzzlePair[static_cast<size_t>(i)]) +
                           " is missing; its pair cannot be finished");
      continue;
    }
    auto* led = each->switchLed ? each->switchLed->GetComponent<engine::MeshRenderer>() : nullptr;
    // Neighbours in the shuffled order share a material. If the order begins 4, 1, 0, 5, switches
    // 4 and 1 get puzzleLed[0] and switches 0 and 5 get puzzleLed[1].
    if (led) led->setSharedMaterial(0, puzzleLed[static_cast<size_t>(i / 2)]);
  }
}

void ElectricPuzzle::SwitchUpPuzzle(int index) {
  if (index < 0 || index >= kSwitchCount || !switches[static_cast<size_t>(index)]) {
    engine::Log::Warning(name() + ": no electric puzzle switch " + std::to_string(index));
    return;
  }
  switches[static_cast<size_t>(index)]->SwitchOn();
  PlayOnce(switchPress);
  Invoke("CheckPuzzle", kCheckDelay);
}

void ElectricPuzzle::CheckPuzzle() {
  if (!CheckCanContinue()) {
    PlayOnce(puzzleFail);
    ResetPuzzle();
    return;
  }
  // Two quick presses can both be on before the first check runs, so two checks may find the
  // puzzle complete. The pending test keeps the second from scheduling another solve.
  if (numOfPairFinished == kPairCount && !puzzleSolved && !IsInvoking("PuzzleSolved")) Invoke("PuzzleSolved", kCheckDelay);
}

// Recounts from the switches themselves, so the order of presses does not matter. With pairs
// (4,1), (0,5) and (2,3), having 4, 1 and 0 on gives one finished and one half pair, which passes;
// adding 2 makes two half pairs, which fails.
bool ElectricPuzzle::CheckCanContinue() {
  numOfPairFinished = 0;
  int halfDone = 0;
  for (int pair = 0; pair < kPairCount; ++pair) {
    const bool first = SwitchIsOn(puzzlePair[static_cast<size_t>(pair * 2)]);
    const bool second = SwitchIsOn(puzzlePair[static_cast<size_t>(pair * 2 + 1)]);
    if (first && second) ++numOfPairFinished;
    else if (first || second) ++halfDone;
  }
  return halfDone < 2;
}

void ElectricPuzzle::ResetPuzzle() {
  // A check or solve still pending would act on the switches we turn off now.
  CancelInvoke("CheckPuzzle");
  CancelInvoke("PuzzleSolved");
  for (const auto& each : switches) {
    if (each) each->SwitchOff();
  }
  puzzleSolved = false;
  numOfPairFinished = 0;
  HideIndicators();
}

void ElectricPuzzle::PuzzleSolved() {
  // The solve can also arrive as a message; a repeat must not play the success sound again.
  if (puzzleSolved) return;
  puzzleSolved = true;
  // The lamp that matches the power: 0 when it is already on, 1 while it is off.
  const auto* power = engine()->FindObjectOfType<Electricity>();
  ShowIndicator(power && power->isPoweredOn ? 0 : 1);
  PlayOnce(puzzleSuccess);
}

void ElectricPuzzle::ShowIndicator(int index) {
  for (int i = 0; i < 2; ++i) {
    if (mainSwitchIndicators[static_cast<size_t>(i)]) mainSwitchIndicators[static_cast<size_t>(i)]->SetActive(i == index);
  }
}

// Index -1 matches neither lamp, so both go dark.
void ElectricPuzzle::HideIndicators() { ShowIndicator(-1); }

bool ElectricPuzzle::SwitchIsOn(int index) const {
  const ElectricPuzzleSwitch* each = switches[static_cast<size_t>(index)].get();
  return each && each->isOn;
}

void ElectricPuzzle::PlayOnce(const engine::AudioClipPtr& clip) const {
  if (clip && electricPuzzleSource) electricPuzzleSource->PlayOneShot(clip);
}

engine::MessageTable ElectricPuzzle::Messages() const {
  static const engine::MessageEntry table[] = {
      engine::Message<&ElectricPuzzle::CheckPuzzle>("CheckPuzzle"),
      engine::Message<&ElectricPuzzle::PuzzleSolved>("PuzzleSolved"),
      engine::Message<&ElectricPuzzle::ResetPuzzle>("ResetPuzzle"),
  };
  return table;
}
