#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {

namespace {
struct LogState {
  std::mutex mutex;
  std::vector<LogCapture*> captures;
  LogLevel printLevel = LogLevel::Info;
  bool printing = true;
};

LogState& State() {
  static LogState state;
  return state;
}

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "";
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
  }
  return "";
}
}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  for (LogCapture* capture : state.captures) capture->Add(level, text);
  if (state.printing && level >= state.printLevel) {
    std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
  }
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
  captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

void LogCapture::Add(LogLevel level, std::string_view text) {
  std::lock_guard lock(mutex_);
  lines_.push_back({level, std::string(text)});
}

std::vector<LogLine> LogCapture::Lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

int LogCapture::Count(std::string_view fragment) const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& line) {
    return line.text.find(fragment) != std::string::npos;
  }));
}

void LogCapture::Clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

}  // namespace engine
