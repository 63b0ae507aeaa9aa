/*
 * Plays the good ending as a coroutine: it frames the escape, switches the runner on, waits, then
 * has the game manager show the complete panel. The shared instance is set only from Start on.
 */
#include "game/EndingSequenceController.h"

#include "engine/core/Log.h"
#include "game/VELK_GameManager.h"

void EndingSequenceController::Start() { instance = this; }

void EndingSequenceController::OnDestroy() {
  // Another controller may have taken over the instance since; it must not be cleared then.
  if (instance == this) instance = nullptr;
}

void EndingSequenceController::StartGoodEndingSequence() {
  // Stopping first keeps a repeated call from running two sequences at once.
  StopCoroutine(kSequence);
  StartCoroutine(kSequence, goodEndingSequenceForKurune());
}

void EndingSequenceController::MoveEndCamToIndex(int index) {
  if (!endingCam || index < 0 || index >= static_cast<int>(camPositions.size()) || !camPositions[index]) {
    engine::Log::Error(name() + ": no ending camera or no camera place " + std::to_string(index) +
                       "; the escape is not framed");
    // The sequence carries on without the camera move, so the panel still comes.
    return;
  }
  engine::Transform* place = camPositions[index];
  endingCam->transform()->SetPositionAndRotation(place->position(), place->rotation());
  endingCam->gameObject()->SetActive(true);
  endingCam->setEnabled(true);
}

engine::Routine EndingSequenceController::goodEndingSequenceForKurune() {
  MoveEndCamToIndex(0);
  if (endPlayerRunner) endPlayerRunner->SetActive(true);
  co_await engine::WaitForSeconds(kRunSeconds);
  if (VELK_GameManager::instance) VELK_GameManager::instance->ShowCompletePanel();
  co_await engine::NextFrame{};
}
