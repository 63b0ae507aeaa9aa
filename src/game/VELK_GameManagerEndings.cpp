// How a level ends or turns: the dead panel, the bad and the good ending with
// the completion panel, the struggles of alternating taps, the second phase of
// the kidnap story and the hand-over to the loading scene.
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/EndingSequenceController.h"
#include "game/HudObjects.h"
#include "game/ScriptManager.h"
#include "game/VELK_GameManager.h"
#include "kit/FadePanelControl.h"
#include "kit/ItemSwitcher.h"

using hud::SetShown;

// --- shared steps -----------------------------------------------------------

void VELK_GameManager::PutHandItemsAway() {
  kit::ItemSwitcher* switcher = scriptManager ? scriptManager->bl_ItemSwitcher.get() : nullptr;
  if (switcher) switcher->DeselectItems();
}

void VELK_GameManager::HidePlayPanels() {
  SetShown(PauseGamePanel, false);
  SetShown(MainGamePanel, false);
  SetTouchControlsEnabled(false);
}

// The whole text is the key: insert reports true only the first time a text is seen, so a warning
// reached again and again is logged once per manager, while texts that differ in a scene name are
// each logged.
void VELK_GameManager::WarnOnce(const std::string& text) const {
  if (warned_.insert(text).second) engine::Log::Warning(text);
}

YandereFlowRole* VELK_GameManager::Yandere() {
  // Looked up while she is still active: the kidnap story switches her object off.
  if (!yandere_) yandere_ = engine()->FindObjectOfType<YandereFlowRole>(true);
  if (!yandere_) WarnOnce(name() + ": no yandere in the level; the endings and the second phase leave her be");
  return yandere_.get();
}

CameraSequencesRole* VELK_GameManager::CameraSequences() {
  // Looked up afresh on each call and not kept, unlike the yandere, so callers must test the
  // result for null.
  auto* camera = engine()->FindObjectOfType<CameraSequencesRole>(true);
  if (!camera) WarnOnce(name() + ": no camera sequences on the player's rig; the chair escape and the eyelids are skipped");
  return camera;
}

// --- death and endings --------------------------------------------------------

void VELK_GameManager::ShowDeadPanel() {
  PutHandItemsAway();
  SetShown(PauseGamePanel, false);
  SetShown(MainGamePanel, false);
  SetShown(PlayerDeadPanel, true);
  SetTouchControlsEnabled(false);
  // From here Update returns before the pause and inventory handling, and FreePointerForPanels
  // reads the same flag to release the cursor.
  uiInteractive = false;
  // A run without a window still says what the player sees.
  engine::Log::Info("dead panel shown after " + FormatPlayTime(seconds) + " of play");
}

// The steps both endings share. It leaves the completion panel and the play timer alone, because
// the good ending may still have its escape to show first; ShowCompletePanel deals with both.
void VELK_GameManager::EndPlay(const std::string& top, const std::string& bottom) {
  if (topCompletionText) topCompletionText->text = top;
  if (bottomCompletionText) bottomCompletionText->text = bottom;
  PutHandItemsAway();
  if (CameraSequencesRole* camera = CameraSequences()) camera->HideEyeBlink();
  HidePlayPanels();
  uiInteractive = false;
}

void VELK_GameManager::GoodEnding() {
  if (YandereFlowRole* her = Yandere()) her->EnterGoodEnding();
  if (Player) Player->SetActive(false);
  // Must be set before StartGoodEndingSequence, which can call ShowCompletePanel straight away,
  // and that is where the flag decides on the reward.
  goodEndingReached_ = true;
  EndPlay("你逃脱了！", kGoodEndingText);
  StartGoodEndingSequence();
}

void VELK_GameManager::StartGoodEndingSequence() {
  if (!EndingSequenceController::instance) {
    engine::Log::Error(name() + ": no EndingSequenceController in the level; the escape is not shown");
    // With no sequence to play, the panel is shown at once so that the level still ends.
    ShowCompletePanel();
    return;
  }
  EndingSequenceController::instance->StartGoodEndingSequence();
}

void VELK_GameManager::BadEnding() {
  EndPlay("你死掉了！", kBadEndingText);
  ShowCompletePanel();
}

std::string VELK_GameManager::FormatPlayTime(int seconds) {
  // Whole hours: a run past a day still reads as its length, not as a time of day.
  char text[32];
  // 3725 seconds gives 01h:02m:05s: 3725 / 3600 is 1, 3725 / 60 is 62 and 62 % 60 is 2, and 3725 %
  // 60 is 5. The hours are not wrapped, so 90000 seconds reads 25h:00m:00s.
  std::snprintf(text, sizeof text, "%02dh:%02dm:%02ds", seconds / 3600, seconds / 60 % 60, seconds % 60);
  return text;
}

void VELK_GameManager::ShowCompletePanel() {
  // Stopping the count first keeps seconds at the figure the panel shows.
  StopTimer();
  const std::string played = FormatPlayTime(seconds);
  if (completionTimerText) completionTimerText->text = played;
  auto* run = engine()->FindObjectOfType<RunDifficultyRole>(true);
  // The limit is exclusive: 299 seconds on the hard difficulty earns the reward, 300 does not. A
  // bad ending leaves goodEndingReached_ untouched.
  if (goodEndingReached_ && seconds < kRewardSeconds && run && run->HardDifficulty() && rewardText) {
    rewardText->gameObject()->SetActive(true);
    engine::Log::Info("reward shown: " + rewardText->text);
  }
  if (playerController) {
    playerController->controllable = false;
    playerController->SetBodyColliderEnabled(false);
  }
  SetShown(CompletePanel, true);
  engine::Log::Info("completion panel shown: " + (topCompletionText ? topCompletionText->text : std::string()) + " " +
                    (bottomCompletionText ? bottomCompletionText->text : std::string()) + ", " + played);
  // EndPlay has already done these steps for the bad ending; repeating them lets the panel be
  // shown without it.
  SetShown(PauseGamePanel, false);
  SetShown(MainGamePanel, false);
  PutHandItemsAway();
  SetTouchControlsEnabled(false);
}

// --- quick-time events ----------------------------------------------------------

void VELK_GameManager::SetQuickTimeButtons(bool leftShown, bool rightShown) {
  // Index 0 is the left button and index 1 the right; a shorter list simply shows fewer.
  if (quickTimeButtons.size() > 0) SetShown(quickTimeButtons[0], leftShown);
  if (quickTimeButtons.size() > 1) SetShown(quickTimeButtons[1], rightShown);
}

void VELK_GameManager::SetGameButtonsShown(bool shown) {
  for (engine::GameObject* button : gameButtons) SetShown(button, shown);
}

// Only the expected side counts, and each counted tap flips the expectation. Left, left, right
// therefore counts two: the second left is ignored without penalty. A right tap raises the counter
// too but returns false, which the chair struggle relies on to count left taps alone.
bool VELK_GameManager::CountQuickTap(bool& leftExpected) {
  if (leftExpected && input().GetButtonUp(kQuickLeftButton)) {
    ++numberOfTimeQuickClicked;
    leftExpected = false;
    engine::Log::Info("点击左");
    return true;
  }
  if (!leftExpected && input().GetButtonUp(kQuickRightButton)) {
    ++numberOfTimeQuickClicked;
    leftExpected = true;
    engine::Log::Info("点击右");
  }
  return false;
}

void VELK_GameManager::StartQuickTimeEvents() {
  StopCoroutine(kQuickTimeSequence);
  StartCoroutine(kQuickTimeSequence, startQuickTimeEvents());
}

void VELK_GameManager::StopQuickTimeEvents() {
  StopCoroutine(kQuickTimeSequence);
  // The stopped routine never reaches its own hiding step, so the buttons are hidden here.
  SetQuickTimeButtons(false, false);
}

engine::Routine VELK_GameManager::startQuickTimeEvents() {
  SetGameButtonsShown(false);
  numberOfTimeQuickClicked = 0;
  engine::Ref<PlayerControllerRole> player = playerController;
  co_await engine::WaitForSeconds(kQuickTimeLeadIn);
  bool leftExpected = true;
  SetQuickTimeButtons(true, false);
  // The attack may also end elsewhere, and player can go null during a wait, so both are tested
  // again on each pass.
  while (player && player->attacked) {
    CountQuickTap(leftExpected);
    // One pass per frame: without this wait the loop would never hand control back, and no new
    // release could arrive.
    co_await engine::NextFrame{};
    SetQuickTimeButtons(leftExpected, !leftExpected);
    // Taps start on the left, so the fifteenth is a left one. Clearing attacked is what frees the
    // player and also ends the loop.
    if (player && numberOfTimeQuickClicked >= kTapsToBreakFree) player->attacked = false;
  }
  SetQuickTimeButtons(false, false);
  SetGameButtonsShown(true);
  co_await engine::NextFrame{};
}

void VELK_GameManager::StartEscapeKidnapQuickTimeEvents() {
  StopCoroutine(kChairQuickTimeSequence);
  StartCoroutine(kChairQuickTimeSequence, startEscapeKidnapQuickTimeEvents());
}

engine::Routine VELK_GameManager::startEscapeKidnapQuickTimeEvents() {
  SetGameButtonsShown(false);
  numberOfTimeQuickClicked = 0;
  engine::Ref<PlayerControllerRole> player = playerController;
  co_await engine::WaitForSeconds(kQuickTimeLeadIn);
  bool leftExpected = true;
  SetQuickTimeButtons(true, false);
  int leftTaps = 0;
  while (player && player->boundedInChair) {
    // The left-tap count rises only when CountQuickTap returns true. Left taps are numbers 1, 3, 5
    // and so on of the total, so the cloth sound and Resist come on taps 3, 7, 11 and 15.
    if (CountQuickTap(leftExpected) && ++leftTaps == 2) {
      leftTaps = 0;
      if (auto* sounds = engine()->FindObjectOfType<ClothSoundRole>()) sounds->PlayClothSound();
      player->Resist();
    }
    co_await engine::NextFrame{};
    SetQuickTimeButtons(leftExpected, !leftExpected);
    // Unlike the attack struggle, this one leaves the player's flag alone and just breaks out; the
    // release is handed to EscapeKidnap below.
    if (numberOfTimeQuickClicked >= kTapsToBreakFree) break;
  }
  // Runs however the loop ended, also when boundedInChair was cleared elsewhere or was never set.
  if (CameraSequencesRole* camera = CameraSequences()) camera->EscapeKidnap();
  SetQuickTimeButtons(false, false);
  SetGameButtonsShown(true);
  co_await engine::NextFrame{};
}

// --- the second phase -------------------------------------------------------------

void VELK_GameManager::DeactivateYandere() {
  if (YandereFlowRole* her = Yandere()) her->DeactivateForSecondPhase();
}

void VELK_GameManager::SecondPhase() {
  DeactivateYandere();
  if (objectsToApearLater.empty()) WarnOnce(name() + ": objectsToApearLater is empty; the second phase reveals nothing");
  for (engine::GameObject* later : objectsToApearLater) SetShown(later, true);
}

void VELK_GameManager::RespawnYandereBack() {
  if (objectsToApearLater.empty()) {
    WarnOnce(name() + ": objectsToApearLater is empty; her sleeping figure is not hidden");
  } else {
    // The order of the list matters: its first entry must be her sleeping figure, which
    // SecondPhase revealed with the rest.
    SetShown(objectsToApearLater[0], false);
  }
  if (YandereFlowRole* her = Yandere()) her->GetUpfromSleep();
}

// --- scene changes -----------------------------------------------------------------

void VELK_GameManager::Retry() {
  const engine::Scene* active = engine()->scenes().GetActiveScene();
  if (!active) return;
  LoadScene(active->name(), true);
}

void VELK_GameManager::LoadNextScene(const std::string& scene) {
  // Without a save handler, or with dataBetweenScenes off, the call does nothing and the current
  // level stays.
  if (!saveHandler || !saveHandler->dataBetweenScenes) return;
  saveHandler->SaveNextSceneData();
  // The fade has to start before LoadScene, whose routine waits only for a fade already running.
  if (kit::FadePanelControl* fade = saveHandler->FadeControl()) fade->FadeIn();
  LoadScene(scene, false);
}

void VELK_GameManager::LoadScene(const std::string& scene, bool LoadSceneData) {
  // The latest request wins: an earlier one still waiting for its fade is dropped.
  StopCoroutine(kLoadSceneSequence);
  StartCoroutine(kLoadSceneSequence, loadScene(scene, LoadSceneData));
}

// The name is taken by value because the routine outlives the call that started it, and a
// reference could dangle across the wait.
engine::Routine VELK_GameManager::loadScene(std::string scene, bool loadSceneData) {
  // Without a save handler or a fade panel there is nothing to wait for.
  engine::Ref<SaveHandlerRole> handler = saveHandler;
  if (!handler) WarnOnce(name() + ": no save handler in the level; " + scene + " starts fresh");
  if (handler) {
    if (kit::FadePanelControl* fade = handler->FadeControl()) {
      engine::Ref<kit::FadePanelControl> watched = fade;
      // A panel that disappears during the fade ends the wait too, so the change of scene cannot
      // hang on it.
      co_await engine::WaitWhile([watched] { return watched && watched->isFading(); });
    }
  }
  engine::PlayerPrefs& prefs = engine()->prefs();
  // All three keys are written before either load below, so they are in place when the next scene
  // starts. Retry leaves LoadGame at 1, LoadNextScene at 0.
  prefs.SetString("LoadSaveName", handler ? handler->lastSave : std::string());
  prefs.SetInt("LoadGame", loadSceneData ? 1 : 0);
  prefs.SetString("LevelToLoad", scene);
  engine::SceneManager& scenes = engine()->scenes();
  if (!m_sceneLoader.empty() && scenes.IsInBuild(m_sceneLoader)) {
    scenes.LoadScene(m_sceneLoader);
  } else {
    // Until the level has a loading scene the level itself is loaded straight away.
    WarnOnce(name() + ": no loading scene \"" + m_sceneLoader + "\" in the build; " + scene + " is loaded directly");
    scenes.LoadScene(scene);
  }
}
