#pragma once
// The command line of `kurune`. Parsing is separate from running so that every
// bad value gets the same clear one-line error (and exit status 2). The
// options are described once; the help text is made from that description.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

enum class Mode { Desktop, Headless, Bench, Soak, Simulate, Help, Version };

struct Options {
  Mode mode = Mode::Desktop;
  std::optional<int> frames;       // --frames N
  std::optional<double> seconds;   // --seconds S (game seconds of the fixed frame step)
  uint32_t seed = 1;               // --seed N
  std::string inputFile;           // --input FILE: a scripted input file to play
  std::string recordFile;          // --record FILE: writes this run's input in the same format
  std::string scene;               // --scene NAME: a scene of the build list (default: the first level)
  std::string dataRoot;            // --data DIR: keep preferences and documents under DIR
  std::string assetsDir;           // --assets DIR: the game's data folder (default: see AssetFolder.h)
  std::string logFile;             // --log FILE: warnings and errors of this run also go to FILE
  bool debugLog = false;           // --debug: debug lines (the bot's reasons) are printed too
  // The player bot and the balance simulator.
  bool bot = false;                // --bot: the bot plays, through the player's input
  float skill = 1.0f;              // --skill 0..1: how fast the bot's thumb taps
  std::string difficulty;          // --difficulty Normal|Hard|Easy|Practice (default: the game's)
  bool skipOpening = false;        // --skip-opening: start as one who saw the opening ("intro" = 1)
  int simulateGames = 0;           // --simulate N: N seeded bot games, seeds from --seed on
  int jobs = 1;                    // --jobs J: games played at once
  std::string csvFile;             // --csv FILE: one row per simulated game
  std::string plotFile;            // --plot FILE.png: the simulation's outcome and state charts
  std::string traceFile;           // --trace FILE: Kurune's mind per physics step as JSON lines (headless)
  // The window (desktop mode only).
  std::string screenshotFile;      // --screenshot FILE: a fixed-step run that writes a PNG of its last frame
  // Without --size, --fullscreen or --windowed the window keeps what the last run left.
  int windowWidth = 1280;          // --size WxH, in pixels
  int windowHeight = 720;
  bool windowSizeGiven = false;
  bool fullScreen = false;         // --fullscreen (on) or --windowed (off)
  bool fullScreenGiven = false;
  bool debugOverlay = false;       // --debug-overlay: Kurune's mind drawn over the scene from the start (F3 toggles it)
};

struct ParseResult {
  std::optional<Options> options;
  std::string error;  // one line, when options is empty
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string HelpText();

}  // namespace app
