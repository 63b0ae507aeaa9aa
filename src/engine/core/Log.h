#pragma once
// The engine's log. Lines keep their text exactly as given (colour tags such as
// "<color=red>" included) so that tests can match what the game wrote; the
// terminal and the log file show them without those tags. Safe to
// call from the background writer threads. Warnings and errors can also go to
// a log file, which keeps the run before as "<file>.1".
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Debug lines (a bot's reasons, say) are printed only when the print level asks for them.
enum class LogLevel { Debug = -1, Info = 0, Warning = 1, Error = 2 };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  static void Debug(std::string_view text);
  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  /// Lines below this level are not printed to standard error (captures still see them).
  static void SetPrintLevel(LogLevel level);
  /// When false nothing is printed; captures still see every line.
  static void SetPrinting(bool enabled);

  /// From now on warnings and errors also go to `file` (its folder is made).
  /// The log a run before left there is kept as `file` + ".1", replacing an
  /// older one. False, with the reason in `error`, when it cannot be opened.
  static bool StartFile(const std::filesystem::path& file, std::string& error);
  /// Closes the log file; lines go on being printed.
  static void StopFile();
  /// The log file being written, or empty.
  static std::filesystem::path File();
  /// Only to the log file, for a line the front end prints in its own words.
  static void WriteToFile(LogLevel level, std::string_view text);
};

/// Records every line written while it lives; captures nest.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<LogLine> Lines() const;
  /// True when some line contains `fragment`.
  bool Contains(std::string_view fragment) const;
  /// Number of lines that contain `fragment`.
  int Count(std::string_view fragment) const;
  void Clear();

 private:
  friend class Log;
  void Add(LogLevel level, std::string_view text);
  mutable std::mutex mutex_;
  std::vector<LogLine> lines_;
};

}  // namespace engine
