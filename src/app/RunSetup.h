#pragma once
// What every run of the program starts from, window or not: its folders, its
// data folder, its log file, and how it ends when it cannot go on.
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "app/Options.h"
#include "engine/core/Engine.h"
#include "engine/input/InputScript.h"

namespace app {

/// The log file a window run keeps in its state folder.
inline constexpr const char* kLogFileName = "kurune.log";

/// Under --data DIR when given, else the XDG folders.
engine::AppPaths FoldersOf(const Options& options);
/// The engine's options for a run; nothing, with one line on `err` naming the
/// folders tried, when there is no data folder.
std::optional<engine::EngineOptions> EngineOptionsOf(const Options& options, bool headless, std::ostream& err);
/// Where the run's warnings and errors are kept besides the terminal: --log
/// FILE, else for a window run kurune.log in its state folder; empty for a
/// headless run without --log.
std::filesystem::path LogFileOf(const Options& options, bool window);
/// Starts the log file; one that cannot be written is said on `err` and the run goes on without it.
void StartLogFile(const std::filesystem::path& file, std::ostream& err);
/// A script's clicks land on the widgets of `engine`'s live scenes; one naming
/// nothing shown is a warning, and the click goes nowhere.
void ClickWidgetsOf(engine::Engine& engine, engine::ScriptedInput& script);
/// The run's --difficulty onto the level's game data, once the level is live
/// and before its first frame sets anything up by it; nothing without one.
void CarryDifficulty(const Options& options);
/// Stores the preferences an input script's run starts with, before its scene loads.
void ApplyScriptPreferences(engine::PlayerPrefs& prefs, const std::vector<engine::ScriptPreference>& preferences);
/// --skip-opening: the run starts as one who saw the opening before, so the start screen skips it.
void ApplyRunPreferences(const Options& options, engine::PlayerPrefs& prefs);
/// Writes at the head of a recording the preferences that decide how a level
/// starts (whether the opening was seen), so that the recording replays the same.
void RecordRunPreferences(engine::InputRecorder& recorder, const engine::PlayerPrefs& prefs);
/// A run that cannot go on: `why` as one line on `err` and in the log file
/// (nothing when it was logged already), then where the log file is, if any.
/// Returns the exit status, 1.
int Fail(std::ostream& err, const std::string& why);

}  // namespace app
