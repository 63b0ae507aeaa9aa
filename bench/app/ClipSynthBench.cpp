// Making the sounds of every clip the game names, and reading them back from
// the cache folder as the next start does. Runs headless:
//   build/bench/app/bench_app --benchmark_filter=Clip
// Reports milliseconds per pass and the seconds of sound made.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>

#include "app/desktop/ClipSynth.h"
#include "app/desktop/ClipSynthCache.h"
#include "app/desktop/ClipSynthList.h"

namespace {

// Both benchmarks take their clips from here, so their times cover the same work.
std::vector<app::NamedClip> GameClips() { return app::ClipsNamedIn(std::filesystem::path(KURUNE_SOURCE_DIR) / "assets"); }

// Adds up the lengths asked for, in the clips' own list, without looking at the samples made.
double SecondsOf(const std::vector<app::NamedClip>& clips) {
  double seconds = 0.0;
  for (const app::NamedClip& clip : clips) seconds += clip.length;
  return seconds;
}

void MakeEveryGameClip(benchmark::State& state) {
  const std::vector<app::NamedClip> clips = GameClips();
  for (auto _ : state) {
    for (const app::NamedClip& clip : clips) benchmark::DoNotOptimize(app::MakeClipSamples(clip.name, clip.length));
  }
  state.counters["clips"] = static_cast<double>(clips.size());
  state.counters["sound_s"] = SecondsOf(clips);
}
BENCHMARK(MakeEveryGameClip)->Unit(benchmark::kMillisecond)->Iterations(3);

void ReadEveryGameClipFromTheCache(benchmark::State& state) {
  const std::vector<app::NamedClip> clips = GameClips();
  // mkdtemp writes the real name over the X's in place, so the string must be writable and names
  // the new folder afterwards.
  std::string pattern = (std::filesystem::temp_directory_path() / "kurune-bench-sounds-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::filesystem::path folder = pattern;
  {
    // Fills the folder before the timing starts. The block ends this cache's life before the first
    // timed one opens.
    app::ClipSynthCache firstStart(folder);
    for (const app::NamedClip& clip : clips) firstStart.Get(clip.name, clip.length);
  }
  int read = 0;
  for (auto _ : state) {
    // A new cache object for each pass, as a new start of the game would have, so the last pass's
    // object cannot answer for the folder.
    app::ClipSynthCache nextStart(folder);
    for (const app::NamedClip& clip : clips) benchmark::DoNotOptimize(nextStart.Get(clip.name, clip.length));
    // Overwritten on each pass: the counter shows the last pass, not the sum of the five.
    read = nextStart.counts().read;
  }
  state.counters["read"] = read;
  std::error_code ignored;
  std::uintmax_t bytes = 0;
  for (const auto& file : std::filesystem::directory_iterator(folder, ignored)) bytes += file.file_size(ignored);
  state.counters["cache_MB"] = static_cast<double>(bytes) / 1e6;
  std::filesystem::remove_all(folder, ignored);
}
BENCHMARK(ReadEveryGameClipFromTheCache)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
