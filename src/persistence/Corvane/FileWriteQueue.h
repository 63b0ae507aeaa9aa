#pragma once
// Background writes of whole files, for the save writer and the configuration
// writer. Each file has its own queue: its writes happen one at a time, in the
// order they were asked for, each one whole-then-rename (engine::WriteFileAtomic),
// so two writes never mix and a crash leaves either the old or the new file.
// Writes to different files do not wait for each other.
#include <filesystem>
#include <functional>
#include <future>
#include <string>

namespace Corvane {

class FileWriteQueue {
 public:
  /// Called on the writer thread once the write is over, with its success.
  using Done = std::function<void(bool written)>;

  /// Queues `text` to become the whole of `file`. The result is ready when the
  /// write is over: true when the file now holds the text.
  static std::shared_future<bool> Write(const std::filesystem::path& file, std::string text, Done done = {});
  /// Waits until every write queued so far for `file` is over.
  static void Drain(const std::filesystem::path& file);
  /// Waits until every write queued so far is over (tests, quitting).
  static void DrainAll();
};

}  // namespace Corvane
