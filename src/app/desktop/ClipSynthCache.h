#pragma once
// Made sounds, made once. A clip asked for by name and length is made the
// first time in a run and kept in memory; with a folder it is also written
// there as a WAV file (32-bit float, mono, 48 kHz) named by a hash of the name,
// the length and the recipe version, and read back on the next start instead
// of being made again. A file that does not read back whole and unchanged is
// made again and rewritten. Safe to use from several threads: a clip asked for
// while another thread makes it waits for that one.
#include <filesystem>
#include <future>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace app {

class ClipSynthCache {
 public:
  /// `folder` empty: memory only.
  explicit ClipSynthCache(std::filesystem::path folder);

  /// $XDG_CACHE_HOME/kurune/sounds, else ~/.cache/kurune/sounds.
  static std::filesystem::path DefaultFolder();

  /// The clip `name` with made samples, exactly `length` seconds long; null for a
  /// length that is not above 0.
  engine::AudioClipPtr Get(const std::string& name, float length);
  /// The clip when it is ready, else null at once (nothing is made).
  engine::AudioClipPtr Ready(const std::string& name, float length) const;

  /// Where the clip's file goes (empty path without a folder).
  std::filesystem::path FileFor(const std::string& name, float length) const;

  struct Counts {
    int made = 0;    // made by the recipes (new, or a damaged file replaced)
    int read = 0;    // read back from files
    int remade = 0;  // of those made, how many replaced a damaged file
  };
  Counts counts() const;

 private:
  engine::AudioClipPtr Load(const std::string& name, float length);

  std::filesystem::path folder_;
  mutable std::mutex mutex_;
  std::map<std::pair<std::string, float>, std::shared_future<engine::AudioClipPtr>> clips_;
  Counts counts_;
};

/// The WAV file of mono float samples at 48 kHz, with a checksum of the samples
/// in a chunk of its own (players skip chunks they do not know).
std::string EncodeClipFile(const std::vector<float>& samples);
/// The samples of a file written by EncodeClipFile, or nothing when it is
/// damaged, of another format, or not `expectedSamples` long.
std::optional<std::vector<float>> DecodeClipFile(std::string_view bytes, int expectedSamples);

}  // namespace app
