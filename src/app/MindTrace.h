#pragma once
// `--trace FILE`: Kurune's mind written as one JSON object per line, one line
// per physics step, from a headless run. It follows her through a reloaded
// level (a retry after death builds her anew).
#include <cstdint>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"
#include "yandere/ai/YandereMind.h"

namespace engine {
class Engine;
}
class YandereMindWatch;

namespace app {

/// One line of the trace: the step's number and game time, then her mind.
nlohmann::ordered_json MindLine(const YandereMind& mind, uint64_t step, double time);

class MindTrace {
 public:
  MindTrace() = default;
  MindTrace(const MindTrace&) = delete;
  MindTrace& operator=(const MindTrace&) = delete;
  /// Stops watching: her watch must not call into a trace that is gone.
  ~MindTrace();
  /// Opens `file` for writing; false (with nothing written) when it cannot.
  bool Open(const std::string& file);
  /// Called after every frame: starts watching her when there is a her not yet watched.
  void Follow(engine::Engine& engine);
  /// Whether a Kurune was ever found to watch.
  bool foundHer() const { return foundHer_; }
  /// Flushes; false when a line could not be written.
  bool Close();

 private:
  std::ofstream out_;
  engine::Ref<YandereMindWatch> watch_;
  bool foundHer_ = false;
};

}  // namespace app
