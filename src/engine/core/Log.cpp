/*
 * Hands each line to up to three receivers under one mutex: the live captures get it as written,
 * standard error gets it if printing is on and the level is high enough, and the log file gets
 * warnings and errors. WriteToFile bypasses the first two. Captures enrol themselves on
 * construction and leave on destruction. Locks nest in one order, the shared state's first and
 * then a capture's own, and new code must keep to it.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>

namespace engine {

namespace {
struct LogState {
  std::mutex mutex;
  // Not owned. The pointers stay valid because each capture adds and removes itself under the
  // mutex.
  std::vector<LogCapture*> captures;
  LogLevel printLevel = LogLevel::Info;
  bool printing = true;
  // Null while no log file is open; filePath is set and cleared together with it.
  std::FILE* file = nullptr;
  std::filesystem::path filePath;
};

LogState& State() {
  // Built on first use, so logging also works during the static initialisation of other source
  // files, and C++ guarantees that only one thread builds it.
  static LogState state;
  return state;
}

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug: ";
    case LogLevel::Info: return "";
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
  }
  return "";
}

// The game wraps some lines in colour tags ("<color=yellow>" ... "</color>")
// for a console that paints them; a terminal or a log file would show them as
// markup, so they are left out there. Captures keep the line as written.
std::string Plain(std::string_view text) {
  constexpr std::string_view kOpen = "<color=", kClose = "</color>";
  std::string plain;
  plain.reserve(text.size());
  // "<color=red>Hi</color>" comes out as "Hi". An opening tag with no '>' after it is kept as
  // ordinary text, character by character.
  for (std::size_t i = 0; i < text.size();) {
    if (text.substr(i, kClose.size()) == kClose) {
      i += kClose.size();
    } else if (const std::size_t end = text.find('>', i); text.substr(i, kOpen.size()) == kOpen && end != std::string_view::npos) {
      i = end + 1;
    } else {
      plain += text[i++];
    }
  }
  return plain;
}

// Called with the state's lock held.
void AppendToFile(LogState& state, LogLevel level, std::string_view text) {
  if (!state.file) return;
  const std::string plain = Plain(text);
  std::fprintf(state.file, "%s%s\n", Prefix(level), plain.c_str());
  // Flushed line by line: the lines before a crash are the ones that matter.
  std::fflush(state.file);
}
}  // namespace

void Log::Debug(std::string_view text) { Write(LogLevel::Debug, text); }
void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  // This comes before the level checks, so captures also see debug lines. The held lock keeps a
  // capture from being destroyed while it is in the loop.
  for (LogCapture* capture : state.captures) capture->Add(level, text);
  if (state.printing && level >= state.printLevel) {
    std::fprintf(stderr, "%s%s\n", Prefix(level), Plain(text).c_str());
  }
  // Does not depend on the printing flag or the print level: a silenced terminal still leaves
  // warnings in the file.
  if (level >= LogLevel::Warning) AppendToFile(state, level, text);
}

void Log::WriteToFile(LogLevel level, std::string_view text) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  AppendToFile(state, level, text);
}

bool Log::StartFile(const std::filesystem::path& file, std::string& error) {
  // StopFile takes the same non-recursive mutex, so it has to run before the lock at the end of
  // this function. It also means that a failed start leaves no log file open.
  StopFile();
  std::error_code failed;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), failed);
  if (failed) {
    error = "cannot make the folder " + file.parent_path().string() + ": " + failed.message();
    return false;
  }
  std::filesystem::path previous = file;
  previous += ".1";
  // On a first run there is no file: exists() returns false without an error, and the rename is
  // skipped.
  if (std::filesystem::exists(file, failed)) std::filesystem::rename(file, previous, failed);
  if (failed) {
    error = "cannot keep the last log as " + previous.string() + ": " + failed.message();
    return false;
  }
  std::FILE* opened = std::fopen(file.c_str(), "w");
  if (!opened) {
    error = "cannot write " + file.string() + ": " + std::strerror(errno);
    return false;
  }
  std::lock_guard lock(State().mutex);
  State().file = opened;
  State().filePath = file;
  return true;
}

void Log::StopFile() {
  std::lock_guard lock(State().mutex);
  if (State().file) std::fclose(State().file);
  State().file = nullptr;
  State().filePath.clear();
}

std::filesystem::path Log::File() {
  std::lock_guard lock(State().mutex);
  return State().filePath;
}

void Log::SetPrintLevel(LogLevel level) {
  std::lock_guard lock(State().mutex);
  State().printLevel = level;
}

void Log::SetPrinting(bool enabled) {
  std::lock_guard lock(State().mutex);
  State().printing = enabled;
}

LogCapture::LogCapture() {
  std::lock_guard lock(State().mutex);
  State().captures.push_back(this);
}

LogCapture::~LogCapture() {
  std::lock_guard lock(State().mutex);
  auto& captures = State().captures;
  // Removes by address, so captures may end in any order, not just the reverse of their creation.
  captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

void LogCapture::Add(LogLevel level, std::string_view text) {
  // Write calls this with the state's lock held, so nothing in here may log: that would lock the
  // same mutex twice.
  std::lock_guard lock(mutex_);
  lines_.push_back({level, std::string(text)});
}

std::vector<LogLine> LogCapture::Lines() const {
  std::lock_guard lock(mutex_);
  // Returns a copy, which the caller can walk while other threads go on logging.
  return lines_;
}

// Takes no lock itself, because Count locks the same non-recursive mutex.
bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

int LogCapture::Count(std::string_view fragment) const {
  std::lock_guard lock(mutex_);
  // A line holding the fragment twice counts once, and an empty fragment matches every line.
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& line) {
    return line.text.find(fragment) != std::string::npos;
  }));
}

void LogCapture::Clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

}  // namespace engine
