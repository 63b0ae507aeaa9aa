/*
 * Runs the level's start screen. Start picks the buttons from the stored preference and the save
 * handler, while a delayed coroutine freezes the player. StartGame then either skips the opening
 * or lets it play, hides the screen and turns the player's services back on.
 */
#include "game/Tutorial.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "game/VELK_GameManager.h"

void Tutorial::Start() {
  StartCoroutine(freezePlayer());
  restoredGame_ = gamemanager && gamemanager->saveHandler && gamemanager->saveHandler->restoresSavedGame;
  const bool introSeen = engine()->prefs().GetInt(kIntroPreference, 0) == 1;
  // Opening unseen: only the normal start shows. Seen: the skipping start and the replay show.
  // Restored game: only the skipping start, whatever the preference says.
  if (startButton) startButton->SetActive(introSeen || restoredGame_);
  if (startIntroButton) startIntroButton->SetActive(introSeen && !restoredGame_);
  if (normalStartButton) normalStartButton->SetActive(!introSeen && !restoredGame_);
}

engine::Routine Tutorial::freezePlayer() {
  co_await engine::WaitForSeconds(kFreezeDelay);
  if (playerController) playerController->controllable = false;
  if (gamemanager) gamemanager->uiInteractive = false;
  SetPlayerServices(false);
}

void Tutorial::Update() {
  if (input().GetKeyUp(engine::KeyCode::Space)) StartGame();
}

bool Tutorial::OpeningSkipped() const {
  // A restored player stands where the save left them: the opening would play round an empty chair.
  return restoredGame_ || engine()->prefs().GetInt(kIntroPreference, 0) != 0;
}

void Tutorial::StartGame() {
  if (OpeningSkipped()) {
    // Seen before: the opening is skipped.
    if (yandere) yandere->ResetToNormalPosition();
    if (playerController) {
      playerController->boundedInChair = false;
      if (auto* body = playerController->GetComponentInChildren<engine::Animator>()) body->SetBool("Sitting", false);
    }
  } else {
    // Stored as soon as the opening begins, so the next start screen counts it as seen even if the
    // player leaves midway.
    engine()->prefs().SetInt(kIntroPreference, 1);
    if (playerController) playerController->controllable = true;
    if (yandere) yandere->isActive = true;
  }
  if (gamemanager) gamemanager->uiInteractive = true;
  gameObject()->SetActive(false);
  SetPlayerServices(true);
}

// Clearing the preference makes OpeningSkipped false, so StartGame takes the opening branch and
// stores 1 again. A restored game would still skip.
void Tutorial::StartFromIntro() {
  engine()->prefs().SetInt(kIntroPreference, 0);
  StartGame();
}

void Tutorial::SetPlayerServices(bool enabled) {
  if (!gamemanager) return;
  gamemanager->SetPlayerFunctionsEnabled(enabled);
  gamemanager->SetTouchControlsEnabled(enabled);
}
