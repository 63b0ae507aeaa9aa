#pragma once
// What a player of a headless run would have seen, as lines to print: each
// scene as it opens (a level with the difficulty it is played on, and the save
// it was restored from), the loading screen's prompt, each save written, and each of Kurune's subtitles as
// it shows. Polled once a frame; it says only what changed.
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace content {

class ScreenReport {
 public:
  /// The lines new since the last poll.
  std::vector<std::string> Poll(engine::Engine& engine);

 private:
  const void* scene_ = nullptr;
  std::string subtitle_;
  std::string lastSave_;
  bool prompted_ = false;
};

}  // namespace content
