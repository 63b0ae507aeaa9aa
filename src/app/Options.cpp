#include "app/Options.h"

#include <charconv>
#include <cmath>

namespace app {

namespace {
bool ParseInt(const std::string& text, long long min, long long max, long long& out) {
  auto result = std::from_chars(text.data(), text.data() + text.size(), out);
  return result.ec == std::errc() && result.ptr == text.data() + text.size() && out >= min && out <= max;
}

bool ParseSeconds(const std::string& text, double& out) {
  auto result = std::from_chars(text.data(), text.data() + text.size(), out);
  return result.ec == std::errc() && result.ptr == text.data() + text.size() && std::isfinite(out) && out > 0.0;
}

ParseResult Error(std::string message) { return {std::nullopt, std::move(message)}; }

// "1280x720": both sides from 64 to 16384 pixels.
bool ParseSize(const std::string& text, int& width, int& height) {
  std::size_t x = text.find('x');
  long long w = 0, h = 0;
  if (x == std::string::npos || !ParseInt(text.substr(0, x), 64, 16384, w) || !ParseInt(text.substr(x + 1), 64, 16384, h)) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}
}  // namespace

ParseResult ParseOptions(const std::vector<std::string>& args) {
  Options options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string text;
    if (arg == "--help" || arg == "-h") {
      options.mode = Mode::Help;
    } else if (arg == "--version") {
      options.mode = Mode::Version;
    } else if (arg == "--headless") {
      options.mode = Mode::Headless;
    } else if (arg == "--bench") {
      options.mode = Mode::Bench;
    } else if (arg == "--soak") {
      options.mode = Mode::Soak;
    } else if (arg == "--frames") {
      long long n = 0;
      if (!value(text) || !ParseInt(text, 1, 100000000, n)) return Error("--frames needs a whole number of frames from 1");
      options.frames = static_cast<int>(n);
    } else if (arg == "--seconds") {
      double s = 0.0;
      if (!value(text) || !ParseSeconds(text, s)) return Error("--seconds needs a number of seconds above 0");
      options.seconds = s;
    } else if (arg == "--seed") {
      long long n = 0;
      if (!value(text) || !ParseInt(text, 0, 4294967295LL, n)) return Error("--seed needs a whole number from 0 to 4294967295");
      options.seed = static_cast<uint32_t>(n);
    } else if (arg == "--input") {
      if (!value(options.inputFile) || options.inputFile.empty()) return Error("--input needs a file name");
    } else if (arg == "--record") {
      if (!value(options.recordFile) || options.recordFile.empty()) return Error("--record needs a file name");
    } else if (arg == "--scene" || arg == "--level") {
      if (!value(options.scene) || options.scene.empty()) return Error("--scene needs a scene name");
    } else if (arg == "--data") {
      if (!value(options.dataRoot) || options.dataRoot.empty()) return Error("--data needs a folder");
    } else if (arg == "--screenshot") {
      if (!value(options.screenshotFile) || options.screenshotFile.empty()) return Error("--screenshot needs a file name");
    } else if (arg == "--size") {
      if (!value(text) || !ParseSize(text, options.windowWidth, options.windowHeight)) {
        return Error("--size needs a window size like 1280x720 (64 to 16384 pixels a side)");
      }
      options.windowSizeGiven = true;
    } else if (arg == "--fullscreen" || arg == "--windowed") {
      options.fullScreen = arg == "--fullscreen";
      options.fullScreenGiven = true;
    } else {
      return Error("unknown option '" + arg + "' (try --help)");
    }
  }
  if (options.frames && options.seconds) return Error("give --frames or --seconds, not both");
  if (!options.screenshotFile.empty() && options.mode != Mode::Desktop) return Error("--screenshot needs the window; it cannot go with --headless, --bench or --soak");
  if (!options.screenshotFile.empty() && options.seconds) return Error("--screenshot counts --frames, not --seconds");
  return {options, {}};
}

std::string HelpText() {
  return "usage: kurune [options]\n"
         "  (no mode)         play in a window; without a display, runs the headless demo\n"
         "  --headless        run without a window or sound at a fixed 60 Hz frame step\n"
         "  --bench           headless run that reports speed, frame cost percentiles and memory\n"
         "  --soak            a long --bench run (10 minutes of game time unless told otherwise)\n"
         "  --frames N        how many frames to run\n"
         "  --seconds S       how many seconds of game time to run\n"
         "  --seed N          the seed of all game randomness (default 1)\n"
         "  --input FILE      play a scripted input file (see README)\n"
         "  --record FILE     write this run's input to FILE in the same format\n"
         "  --scene NAME      start in the named scene of the build list (--level NAME is the same)\n"
         "  --data DIR        keep preferences, saves and settings under DIR\n"
         "  --screenshot FILE play --frames N frames (default 1) at the fixed step, idle or from --input,\n"
         "                    and write the last one to FILE as a PNG\n"
         "  --size WxH        the window's size in pixels (default: as the last run left it, else 1280x720)\n"
         "  --fullscreen      start full screen (F11 toggles it while playing)\n"
         "  --windowed        start in a window even if the last run ended full screen\n"
         "  --version         print the version\n"
         "  --help            print this text\n";
}

}  // namespace app
