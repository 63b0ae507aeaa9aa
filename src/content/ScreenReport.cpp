/*
 * Turns what changed in the running game since the last call into printable lines. Each poll looks
 * up the objects it needs anew and compares them with the state kept from the poll before, so a
 * line appears once per change. The scene is checked first, because a new one resets the rest of
 * that state.
 */
#include "content/ScreenReport.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/VELK_GameManager.h"
#include "persistence/saves/SaveGameHandler.h"
#include "persistence/saves/SceneLoader.h"
#include "yandere/ai/GameData.h"
#include "yandere/ai/YandereFacialControl.h"

namespace content {
namespace {

const char* NameOf(DifficultyChosen difficulty) {
  switch (difficulty) {
    case DifficultyChosen::Normal: return "Normal";
    case DifficultyChosen::Hard: return "Hard";
    case DifficultyChosen::Easy: return "Easy";
    case DifficultyChosen::Practice: return "Practice";
  }
  // Reached only by a value outside the enum, since each case returns.
  return "?";
}

}  // namespace

std::vector<std::string> ScreenReport::Poll(engine::Engine& engine) {
  std::vector<std::string> lines;
  const engine::Scene* scene = engine.scenes().GetActiveScene();
  const auto* saves = engine.FindObjectOfType<SaveGameHandler>();
  if (scene && scene != scene_) {
    scene_ = scene;
    subtitle_.clear();
    prompted_ = false;
    // Takes over the save name the scene opens with, so that only a later change counts as
    // "saved".
    lastSave_ = saves ? saves->lastSave : std::string();
    std::string line = "scene " + scene->name();
    // Only a level is played on a difficulty; the menu and the loading screen are not.
    if (engine.FindObjectOfType<VELK_GameManager>()) line += std::string(", difficulty ") + NameOf(GameData::CurrentDifficulty());
    if (saves && saves->loadGame && !saves->lastSave.empty()) line += ", restored from " + saves->lastSave;
    lines.push_back(line);
  }
  if (saves && saves->lastSave != lastSave_) {
    lastSave_ = saves->lastSave;
    lines.push_back("saved " + lastSave_);
  }
  if (const auto* loader = engine.FindObjectOfType<SceneLoader>(); loader && loader->manuallySwitchText) {
    const engine::GameObject& prompt = *loader->manuallySwitchText;
    if (prompt.activeInHierarchy() && !prompted_) {
      const auto* words = prompt.GetComponent<engine::Text>();
      lines.push_back("prompt: " + (words ? words->text : prompt.name()));
    }
    // Updated while hidden too, so a prompt that goes away and returns is reported again.
    prompted_ = prompt.activeInHierarchy();
  }
  const auto* face = engine.FindObjectOfType<YandereFacialControl>();
  const engine::Text* subtitle = face ? face->subTitle.get() : nullptr;
  // A hidden subtitle counts as empty: it prints nothing, but the same words shown again later get
  // a new line.
  const std::string shown = subtitle && subtitle->isActiveAndEnabled() ? subtitle->text : std::string();
  if (shown != subtitle_) {
    subtitle_ = shown;
    if (!shown.empty()) lines.push_back("subtitle: " + shown);
  }
  return lines;
}

}  // namespace content
