/*
 * Turns the parsed command line into the folders, engine settings, log file and stored preferences
 * that a run starts from. The functions keep no state of their own: they work on objects the
 * caller owns, besides the process-wide log and GameData::instance. FoldersOf is the one place
 * where --data is read, so the engine's paths and a window run's default log file move together.
 * Fail ends a run, while CarryDifficulty and StartLogFile only report a problem and let it go on.
 */
#include "app/RunSetup.h"

#include <ostream>

#include "app/AssetFolder.h"
#include "engine/core/Log.h"
#include "engine/ui/EventSystem.h"
#include "yandere/ai/GameData.h"
#include "game/Tutorial.h"

namespace app {

void ClickWidgetsOf(engine::Engine& engine, engine::ScriptedInput& script) {
  // The locator holds a reference to the engine, so the engine must outlive every lookup the
  // script makes. An empty result is handed back after the warning.
  script.SetWidgetLocator([&engine](const std::string& name) {
    std::optional<glm::vec2> at = engine::EventSystem::ClickPoint(engine, name);
    if (!at) engine::Log::Warning("input script: nothing named \"" + name + "\" shows to click");
    return at;
  });
}

engine::AppPaths FoldersOf(const Options& options) {
  return options.dataRoot.empty() ? engine::AppPaths::FromEnvironment(engine::Application::productName)
                                  : engine::AppPaths::Under(options.dataRoot);
}

std::optional<engine::EngineOptions> EngineOptionsOf(const Options& options, bool headless, std::ostream& err) {
  const AssetFolder assets = FindAssetFolder(AssetSearchOfThisProgram(options.assetsDir));
  if (assets.folder.empty()) {
    // Only the message of Fail matters here; its exit status is dropped, and the empty optional
    // tells the caller to stop.
    Fail(err, assets.Error());
    return std::nullopt;
  }
  engine::EngineOptions engineOptions;
  engineOptions.headless = headless;
  engineOptions.seed = options.seed;
  engineOptions.paths = FoldersOf(options);
  engineOptions.assets = assets.folder;
  return engineOptions;
}

std::filesystem::path LogFileOf(const Options& options, bool window) {
  if (!options.logFile.empty()) return options.logFile;
  return window ? FoldersOf(options).state / kLogFileName : std::filesystem::path();
}

void StartLogFile(const std::filesystem::path& file, std::ostream& err) {
  std::string error;
  if (!file.empty() && !engine::Log::StartFile(file, error)) err << "kurune: no log file: " << error << "\n";
}

void CarryDifficulty(const Options& options) {
  if (options.difficulty.empty()) return;
  if (!GameData::instance) {
    engine::Log::Warning("kurune: the level has no game data; --difficulty " + options.difficulty + " is not applied");
    return;
  }
  const std::pair<const char*, DifficultyChosen> names[] = {{"Normal", DifficultyChosen::Normal},
                                                             {"Hard", DifficultyChosen::Hard},
                                                             {"Easy", DifficultyChosen::Easy},
                                                             {"Practice", DifficultyChosen::Practice}};
  // The match is exact, capitals included: "Hard" sets Hard, while "hard" matches no entry and
  // leaves the game data as it was.
  for (const auto& [name, value] : names)
    if (options.difficulty == name) GameData::instance->difficultyChosen = value;
}

void ApplyScriptPreferences(engine::PlayerPrefs& prefs, const std::vector<engine::ScriptPreference>& preferences) {
  for (const engine::ScriptPreference& preference : preferences) prefs.SetInt(preference.name, preference.value);
}

void ApplyRunPreferences(const Options& options, engine::PlayerPrefs& prefs) {
  if (options.skipOpening) prefs.SetInt(Tutorial::kIntroPreference, 1);
}

void RecordRunPreferences(engine::InputRecorder& recorder, const engine::PlayerPrefs& prefs) {
  // A preference that was never stored is recorded as 0, so a replay sets it explicitly instead of
  // relying on what its own store holds.
  recorder.StartsWith({Tutorial::kIntroPreference, prefs.GetInt(Tutorial::kIntroPreference, 0)});
}

int Fail(std::ostream& err, const std::string& why) {
  // An empty reason skips both outputs but still reaches the log file hint below, for errors the
  // log already has.
  if (!why.empty()) {
    err << "kurune: " << why << "\n";
    engine::Log::WriteToFile(engine::LogLevel::Error, "kurune: " + why);
  }
  if (const std::filesystem::path file = engine::Log::File(); !file.empty()) {
    err << "kurune: this run's warnings and errors are in " << file.string() << "\n";
  }
  return 1;
}

}  // namespace app
