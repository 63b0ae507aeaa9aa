#include "menus/MainMenuManager.h"

#include <array>
#include <filesystem>
#include <system_error>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/EventSystem.h"
#include "menus/PublisherService.h"
#include "persistence/Corvane/JsonManager/JsonManager.h"
#include "persistence/GameFiles.h"
#include "yandere/ai/GameData.h"

namespace {

// How the menu dresses one difficulty.
struct DifficultyLook {
  int figure;        // the one figure shown
  const char* trigger;
  int knifeShown;    // the one knife prop shown; -1 leaves both as they are
  int color;
  bool playable;
  float pitch;
};

// By DifficultyChosen: Normal, Hard, Easy, Practice.
constexpr std::array<DifficultyLook, 4> kLooks{{
    {0, "Normalmode", 1, 1, true, 1.0f},
    {1, "Hardmode", -1, 2, false, 1.44f},
    {0, "Easymode", 0, 0, true, 0.98f},
    {2, "Practicemode", -1, 3, false, 0.9f},
}};

const DifficultyLook& LookOf(DifficultyChosen difficulty) { return kLooks[static_cast<std::size_t>(difficulty)]; }

/// A hidden figure's animator stands still and keeps the triggers it is sent:
/// shown again, it would go through every pose chosen meanwhile, so only the
/// latest one is kept.
void SendOnly(engine::Animator& animator, const char* trigger) {
  for (const DifficultyLook& look : kLooks) animator.ResetTrigger(look.trigger);
  animator.SetTrigger(trigger);
}

// The toggles run Easy, Normal, Hard, Practice.
constexpr std::array<DifficultyChosen, 4> kToggleDifficulty{DifficultyChosen::Easy, DifficultyChosen::Normal,
                                                            DifficultyChosen::Hard, DifficultyChosen::Practice};

template <class T>
T* At(const std::vector<engine::Ref<T>>& list, std::size_t index) {
  return index < list.size() ? list[index].get() : nullptr;
}

void Show(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

void MainMenuManager::Start() {
  // The menu is used with the pointer: it is not held for looking.
  input().SetCursorLocked(false);
  ClearStaleHandOver();
}

// A hand-over between scenes never passes through the menu: one left here is
// from a run that stopped half-way and would be poured into the next new game.
void MainMenuManager::ClearStaleHandOver() {
  const std::filesystem::path file =
      Corvane::JsonManager::JsonManager::GetFilePath(Corvane::JsonManager::JsonManager::FilePath::GameDataPath) +
      std::string(kBetweenScenesFile);
  std::error_code error;
  if (std::filesystem::remove(file, error)) engine::Log::Info("menu: removed the stale " + file.string());
}

DifficultyChosen MainMenuManager::difficulty() const { return GameData::CurrentDifficulty(); }

void MainMenuManager::SetDifficulty(DifficultyChosen chosen) {
  if (GameData::instance) {
    GameData::instance->difficultyChosen = chosen;
  } else {
    engine::Log::Error(name() + ": no GameData in the menu; the difficulty stays Normal");
  }
}

void MainMenuManager::OpenDiffPage() {
  Show(At(cameras, 0), false);
  Show(At(cameras, 1), true);
  SetDifficulty(DifficultyChosen::Normal);
  SwitchDifficulty();
  Show(diffPage.get(), true);
  if (engine::Toggle* normal = At(toggles, 1)) {
    normal->setIsOn(true);
    if (engine::EventSystem* events = engine::EventSystem::current(*engine()))
      events->SetSelectedGameObject(normal->gameObject());
  }
}

void MainMenuManager::OnValueChange(bool) {
  bool anyOn = false;
  for (std::size_t i = 0; i < toggles.size() && i < kToggleDifficulty.size(); ++i) {
    if (!toggles[i] || !toggles[i]->isOn()) continue;
    anyOn = true;
    SetDifficulty(kToggleDifficulty[i]);
    SwitchDifficulty();
  }
  if (!anyOn && playBtn) playBtn->interactable = false;
}

void MainMenuManager::SwitchDifficulty() {
  const DifficultyLook& look = LookOf(difficulty());
  for (std::size_t i = 0; i < characters.size(); ++i) Show(characters[i].get(), static_cast<int>(i) == look.figure);
  for (const engine::Ref<engine::GameObject>& figure : characters) {
    if (!figure) continue;
    if (auto* animator = figure->GetComponentInChildren<engine::Animator>(true)) SendOnly(*animator, look.trigger);
  }
  if (look.knifeShown >= 0) {
    for (std::size_t i = 0; i < knifePos.size(); ++i) Show(knifePos[i].get(), static_cast<int>(i) == look.knifeShown);
  }
  if (static_cast<std::size_t>(look.color) < colors.size())
    engine()->System<engine::RenderWorld>().ambientLight = colors[static_cast<std::size_t>(look.color)];
  if (playBtn) playBtn->interactable = look.playable;
  if (playText) playText->text = look.playable ? kPlayText : kComingSoonText;
  if (audioS) audioS->pitch = look.pitch;
}

void MainMenuManager::StartGame() { OpenFirstLevel(); }

void MainMenuManager::PlayGame() { OpenFirstLevel(); }

// A new game: a "LoadGame" left by a load or a retry would restore that save instead.
void MainMenuManager::OpenFirstLevel() {
  engine()->prefs().DeleteKey("LoadGame");
  Show(loadingPage.get(), true);
  StartCoroutine(openFirstLevel());
}

// One frame shows the loading page before the level's build holds the frame up.
engine::Routine MainMenuManager::openFirstLevel() {
  co_await engine::NextFrame{};
  engine()->scenes().LoadScene(kFirstLevelBuildIndex);
}

void MainMenuManager::ExitGame() { engine()->application().Quit(); }

void MainMenuManager::OpenURL(const std::string& url) { engine()->application().OpenURL(url); }

void MainMenuManager::OnClickYinsi() { PublisherService::Current().ShowPrivacyPolicy(); }

void MainMenuManager::OnClickKefu() { PublisherService::Current().ShowCustomerService(); }
