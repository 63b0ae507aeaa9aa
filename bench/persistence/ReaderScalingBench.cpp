// How reading grows with the size of a file: a settings file of n keys in one
// section, one of n sections, and a save of n top-level members read from disk
// and parsed. Reading must stay linear: the "perEntry" counter (seconds per
// entry) should stay flat from 10 thousand to a million entries.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchFolder.h"
#include "engine/core/FileIO.h"
#include "persistence/Corvane/Configuration/ConfigFormat.h"
#include "persistence/Corvane/JsonManager/JsonManager.h"

using Corvane::JsonManager::JsonManager;
namespace config = Corvane::Configuration;

namespace {
// Binding this at namespace scope runs Folder() before main, so the temporary directory exists and
// the stores point at it before a benchmark starts. The directory is removed at program exit, so
// files written here need no clean-up of their own.
const persistencebench::BenchFolder& folder = persistencebench::Folder();

// Every key gets its own number, so none repeats: two keys give the [Input] line, then Action0 and
// Action1, each bound to "Mouse0".
std::string SettingsOfKeys(std::size_t keys) {
  std::string text = "[Input]\n";
  for (std::size_t i = 0; i < keys; ++i) text += "Action" + std::to_string(i) + " \"Mouse0\"\n";
  return text;
}

std::string SettingsOfSections(std::size_t sections) {
  std::string text;
  for (std::size_t i = 0; i < sections; ++i) text += "[Section" + std::to_string(i) + "]\nVolume \"0.8\"\n\n";
  return text;
}

std::string SaveOfMembers(std::size_t members) {
  std::string text = "{\n";
  // The comma goes in front of every member but the first, which leaves none trailing before the
  // closing brace. The remainder keeps values to three digits at most: member 1234 holds 234.
  for (std::size_t i = 0; i < members; ++i)
    text += (i == 0 ? "  \"m" : ",\n  \"m") + std::to_string(i) + "\": " + std::to_string(i % 1000);
  return text + "\n}";
}

void PerEntry(benchmark::State& state) {
  // The rate is entries times iterations over elapsed time, and kInvert turns it into seconds per
  // entry: 10,000 entries read in 5 ms show as 0.0000005.
  state.counters["perEntry"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                  benchmark::Counter::kIsIterationInvariantRate |
                                                      benchmark::Counter::kInvert);
}

void ReadSettings(benchmark::State& state, const std::string& text) {
  for (auto _ : state) {
    // Fresh containers each time, so no pass parses into the results of the one before; creating
    // and destroying them is part of the measured time.
    config::ConfigSections sections;
    std::vector<std::string> keys;
    const config::ConfigReadResult result = config::ReadConfigText(text, sections, keys);
    if (!result.complete) state.SkipWithError("the settings did not read whole");
    benchmark::DoNotOptimize(sections);
  }
  PerEntry(state);
}

void BM_ReadSettingsKeys(benchmark::State& state) {
  // The text is built before the call, outside the timed loop, and the temporary outlives the
  // reference that ReadSettings holds.
  ReadSettings(state, SettingsOfKeys(static_cast<std::size_t>(state.range(0))));
}

void BM_ReadSettingsSections(benchmark::State& state) {
  ReadSettings(state, SettingsOfSections(static_cast<std::size_t>(state.range(0))));
}

void BM_ReadSaveMembers(benchmark::State& state) {
  const std::string file = (folder.root / "Members.sav").string();
  if (!engine::WriteFileAtomic(file, SaveOfMembers(static_cast<std::size_t>(state.range(0))))) {
    state.SkipWithError("the save could not be written");
    return;
  }
  // The flag is static and keeps what an earlier benchmark set, so it is cleared here to match the
  // plain text just written.
  JsonManager::enableEncryption = false;
  for (auto _ : state) {
    if (!JsonManager::DeserializeData(std::filesystem::directory_entry(file))) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(JsonManager::Json());
  }
  PerEntry(state);
}
}  // namespace

BENCHMARK(BM_ReadSettingsKeys)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadSettingsSections)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadSaveMembers)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
