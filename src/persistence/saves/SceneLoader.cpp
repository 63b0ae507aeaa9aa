/*
 * Runs the loading scene from the stored level name to the switch. Start sets up the screen, reads
 * the name from the preferences and either returns to the main menu or calls LoadLevelAsync. That
 * fills in the texts and picture and starts the LoadScene coroutine, which waits, loads, and then
 * switches at once or after a key and a fade.
 */
#include "persistence/saves/SceneLoader.h"

#include "engine/core/Engine.h"
#include "engine/core/FileIO.h"
#include "engine/core/Log.h"
#include "game/Roles.h"
#include "kit/FadePanelControl.h"
#include "persistence/Spinner.h"

using Corvane::Scene::SceneTool;

void SceneLoader::Start() {
  // 1. The screen as it stands while loading.
  engine()->time().setTimeScale(1.0f);
  input().SetCursorLocked(false);
  SetSpinnerShown(true);
  if (manuallySwitchText) manuallySwitchText->SetActive(false);
  SetTipShown(true);
  // 2. The loads' priority.
  SceneTool::threadPriority = threadPriority;
  // 3. The level asked for.
  engine::PlayerPrefs& prefs = engine()->prefs();
  if (!prefs.HasKey(kLevelToLoadPref)) {
    if (SpinnerGO) SpinnerGO->isSpinning = false;
    return BackToMainMenu(kNoScene);
  }
  const std::string scene = prefs.GetString(kLevelToLoadPref);
  // An empty reason means the scene can be loaded; the check comes before any loading begins.
  if (const std::string why = RefusalOf(scene); !why.empty()) return BackToMainMenu(why);
  LoadLevelAsync(scene);
}

std::string SceneLoader::RefusalOf(const std::string& scene) const {
  if (!engine::IsPlainFileName(scene)) return "Loading Error: \"" + scene + "\" is no scene name";
  if (!engine()->scenes().IsInBuild(scene)) return "Loading Error: there is no scene \"" + scene + "\" to load";
  // Loading itself would run Start again with the same stored name, over and over.
  if (scene == gameObject()->scene()->name()) {
    return "Loading Error: \"" + scene + "\" is the loading scene itself, not a level";
  }
  return {};
}

void SceneLoader::BackToMainMenu(const std::string& why) {
  engine::Log::Error(why + "; back to the main menu");
  engine()->scenes().LoadScene(kMainMenuBuildIndex);
}

void SceneLoader::LoadLevelAsync(const std::string& scene) {
  if (sceneName) sceneName->text = scene;
  int matches = 0;
  const SceneInfo* info = nullptr;
  // The loop runs on after a match in order to count duplicates. With two entries for one scene
  // neither is used: the description is cleared and the background stays as it was.
  for (const SceneInfo& entry : sceneInfos) {
    if (entry.SceneName != scene) continue;
    ++matches;
    info = &entry;
  }
  if (matches > 1) engine::Log::Error(name() + ": the scene table has " + std::to_string(matches) + " entries for " + scene);
  if (matches == 1) {
    if (sceneDescription) sceneDescription->text = info->SceneDescription;
    if (backgroundImg) backgroundImg->sprite = info->Background;
  } else if (sceneDescription) {
    sceneDescription->text.clear();
  }
  StartCoroutine(LoadScene(scene, static_cast<float>(timeBeforeLoad)));
}

// The name is taken by value because the coroutine outlives the caller's string; a reference could
// dangle after the first wait.
engine::Routine SceneLoader::LoadScene(std::string scene, float timeWait) {
  co_await engine::WaitForSeconds(timeWait);
  if (!SwitchManually) {
    co_await SceneTool::LoadSceneAsyncSwitch(*engine(), scene);
    co_return;
  }
  // From here the level loads but does not take over until AllowSceneActivation below, which gives
  // the prompt and the fade their time.
  co_await SceneTool::LoadSceneAsync(*engine(), scene);
  co_await engine::WaitUntil([] { return SceneTool::LoadingDone; });
  SetSpinnerShown(false);
  if (manuallySwitchText) manuallySwitchText->SetActive(true);
  SetTipShown(false);
  co_await engine::WaitUntil([this] { return engine()->input().anyKey(); });
  if (fadeController) {
    fadeController->FadeIn();
    // fadeController is checked again at each test, so the wait also ends if the reference empties
    // during the fade.
    co_await engine::WaitWhile([this] { return fadeController && fadeController->isFading(); });
  }
  SceneTool::AllowSceneActivation();
}

void SceneLoader::SetSpinnerShown(bool shown) const {
  if (!SpinnerGO) return;
  // Switching the parent also hides whatever is grouped with the spinner; a spinner without a
  // parent is switched alone.
  engine::Transform* group = SpinnerGO->transform()->parent();
  (group ? group->gameObject() : SpinnerGO->gameObject())->SetActive(shown);
}

void SceneLoader::SetTipShown(bool shown) const {
  if (!tipsManager) return;
  if (engine::GameObject* tip = tipsManager->TipTextObject()) tip->SetActive(shown);
}
