// A save of 300 objects: building the object, writing it as indented JSON
// (plain or encrypted) whole-then-rename, and reading it back.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "BenchFolder.h"
#include "persistence/Corvane/JsonManager/JsonManager.h"

using Corvane::JsonManager::JsonManager;
using Corvane::JsonManager::JsonObject;

namespace {
constexpr int kObjects = 300;

// Needed for its initialisation alone: it points the stores at the temporary folder before
// BuildSave and the saves run.
const persistencebench::BenchFolder& folder = persistencebench::Folder();

void BuildSave() {
  // The store is static, so it is cleared first; otherwise a build would start from the previous
  // one's objects.
  JsonManager::ClearArray();
  for (int i = 0; i < kObjects; ++i) {
    JsonObject object = JsonObject::object();
    object["name"] = "Object" + std::to_string(i);
    // Values vary with the index: object 4 stands at (1, 1.5, -3), is enabled because 4 % 3 is 1,
    // and has state 4.
    object["position"] = engine::Vector3(0.25f * i, 1.5f, -0.75f * i);
    object["rotation"] = engine::Quaternion(1, 0, 0, 0);
    object["enabled"] = i % 3 != 0;
    object["state"] = i % 7;
    (void)JsonManager::UpdateArray("object" + std::to_string(i), std::move(object));
  }
}

void BM_BuildSerialiseWrite(benchmark::State& state) {
  JsonManager::enableEncryption = state.range(0) != 0;
  for (auto _ : state) {
    // Building is inside the timed loop, so the result covers objects, serialising and writing
    // together.
    BuildSave();
    if (!JsonManager::SerializeJsonData("BenchSave", false)) state.SkipWithError("save failed");
  }
  state.SetLabel(JsonManager::enableEncryption ? "encrypted" : "plain");
  // Read after the loop, because fullPath must name a file that a save has already written.
  state.counters["fileBytes"] = static_cast<double>(std::filesystem::file_size(JsonManager::fullPath));
}

void BM_ReadBack(benchmark::State& state) {
  // Set before both the save and the reads, so the file is read back in the same form it was
  // written.
  JsonManager::enableEncryption = state.range(0) != 0;
  BuildSave();
  // One untimed save supplies the file that every iteration reads again.
  JsonManager::SerializeJsonData("BenchSave", false);
  for (auto _ : state) {
    if (!JsonManager::DeserializeData("BenchSave")) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(JsonManager::Json());
  }
  state.SetLabel(JsonManager::enableEncryption ? "encrypted" : "plain");
}
}  // namespace

BENCHMARK(BM_BuildSerialiseWrite)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(BM_ReadBack)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
