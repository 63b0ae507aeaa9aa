/*
 * Turns the command line into an options value or a one-line message, with CLI11 doing the
 * splitting. Each option is declared once, with its help text, its complaint and a callback that
 * writes straight into the options being built. Values are checked as they are read; combinations
 * are checked after the last word, so the order of the options does not matter to them. The help
 * text is made from the same declarations, in the order they were added.
 */
#include "app/Options.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <functional>
#include <sstream>
#include <utility>

namespace app {

namespace {
// The whole text must be a number: "12x", " 12", "+12" and an empty text fail, and so does one too
// large for the type. `out` may already hold an out-of-range number when this returns false, so
// callers read into a local and copy it on success.
bool ParseInt(const std::string& text, long long min, long long max, long long& out) {
  auto result = std::from_chars(text.data(), text.data() + text.size(), out);
  return result.ec == std::errc() && result.ptr == text.data() + text.size() && out >= min && out <= max;
}

bool ParseSeconds(const std::string& text, double& out) {
  auto result = std::from_chars(text.data(), text.data() + text.size(), out);
  // from_chars accepts "inf" and "nan", so the finite check is needed; "0" and negative numbers
  // fail the last test.
  return result.ec == std::errc() && result.ptr == text.data() + text.size() && std::isfinite(out) && out > 0.0;
}

// "1280x720": both sides from 64 to 16384 pixels.
bool ParseSize(const std::string& text, int& width, int& height) {
  std::size_t x = text.find('x');
  long long w = 0, h = 0;
  // The text is cut at the first x, so "1280x720x2" leaves "720x2" for the height, which fails.
  // Width and height are set once both sides have passed, never one alone.
  if (x == std::string::npos || !ParseInt(text.substr(0, x), 64, 16384, w) || !ParseInt(text.substr(x + 1), 64, 16384, h)) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

// The help lists the options as they are described, after one line for the
// run without a mode; an option is shown by its first long name, and its
// description names the others.
class HelpFormat : public CLI::Formatter {
 public:
  HelpFormat() { column_width(22); }
  // CLI11's default would add the other names; get_name gives one, so "--scene,--level" is listed
  // as --scene.
  std::string make_option_name(const CLI::Option* option, bool) const override { return option->get_name(); }
  // Replaces CLI11's whole layout, so groups, footers and its own usage line do not appear.
  std::string make_help(const CLI::App* cli, std::string, CLI::AppFormatMode) const override {
    std::string text = "usage: kurune [options]\n";
    text += make_line("(no mode)", "play in a window; without a display, runs the headless demo");
    for (const CLI::Option* option : cli->get_options()) text += make_option(option, false);
    return text;
  }

 private:
  // Goes through the formatter's own column helper, so that the line without an option aligns with
  // the real ones.
  std::string make_line(const std::string& name, const std::string& description) const {
    std::ostringstream line;
    CLI::detail::format_help(line, name, description, get_column_width());
    return line.str();
  }
};

// The command line as CLI11 reads it. Every option acts as it is read, so a
// later one wins, as it always did; a value that does not read throws the
// option's own one-line message.
class CommandLine {
 public:
  CommandLine() {
    cli_.set_help_flag();  // ours below, so that parsing only says what was asked
    cli_.allow_extras();   // unknown words are named in our own words
    cli_.formatter(std::make_shared<HelpFormat>());
    // Options copy these defaults when they are added, so this has to come before Describe.
    // Without it a value option given twice would be an error.
    cli_.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    Describe();
  }

  ParseResult Parse(const std::vector<std::string>& args) {
    std::vector<std::string> reversed(args.rbegin(), args.rend());  // CLI11 takes them from the back
    try {
      // The callbacks run inside this call and fill options_ as they go; on a throw the
      // half-filled options are dropped, because an error result carries none.
      cli_.parse(reversed);
    } catch (const CLI::ArgumentMismatch& mismatch) {
      // ArgumentMismatch is itself a ParseError, so it must be caught first, or a missing value
      // would show CLI11's wording.
      return Error(NeedsOf(mismatch.what()));
    } catch (const CLI::ParseError& error) {
      return Error(error.what());
    }
    if (std::vector<std::string> unknown = cli_.remaining(); !unknown.empty()) {
      // Names the first unknown word alone, to keep the message to one line.
      return Error("unknown option '" + unknown.front() + "' (try --help)");
    }
    // From here on each check sees the final values, after later options have replaced earlier
    // ones.
    if (options_.frames && options_.seconds) return Error("give --frames or --seconds, not both");
    if (!options_.screenshotFile.empty() && options_.mode != Mode::Desktop) {
      return Error("--screenshot needs the window; it cannot go with --headless, --bench or --soak");
    }
    if (!options_.screenshotFile.empty() && options_.seconds) return Error("--screenshot counts --frames, not --seconds");
    if (options_.bot && !options_.inputFile.empty()) return Error("give --bot or --input, not both");
    if (options_.mode == Mode::Simulate && (!options_.inputFile.empty() || !options_.recordFile.empty() ||
                                            !options_.traceFile.empty() || options_.frames)) {
      return Error("--simulate plays bot games for --seconds; it cannot go with --input, --record, --trace or --frames");
    }
    // Jobs are compared with their default, so "--jobs 1" passes without --simulate while "--jobs
    // 4" does not.
    if (options_.mode != Mode::Simulate && (!options_.csvFile.empty() || !options_.plotFile.empty() || options_.jobs != 1)) {
      return Error("--csv, --plot and --jobs go with --simulate");
    }
    if (!options_.traceFile.empty() && options_.mode == Mode::Desktop) {
      return Error("--trace writes from a run without a window; add --headless");
    }
    if (options_.debugOverlay && options_.mode != Mode::Desktop) {
      return Error("--debug-overlay draws in the window; it cannot go with --headless, --bench or --soak");
    }
    // An empty message goes with options that can be used.
    return {options_, {}};
  }

  std::string Help() const { return cli_.help(); }

 private:
  // The missing options are what mark the result as failed.
  static ParseResult Error(std::string message) { return {std::nullopt, std::move(message)}; }

  // The order of these calls is the order of the help text, so a new option belongs beside its
  // relatives.
  void Describe() {
    ModeFlag("--headless", Mode::Headless, "run without a window or sound at a fixed 60 Hz frame step");
    ModeFlag("--bench", Mode::Bench, "headless run that reports speed, frame cost percentiles and memory");
    ModeFlag("--soak", Mode::Soak, "a long --bench run (10 minutes of game time unless told otherwise)");
    Value("--frames", "N", "how many frames to run", "--frames needs a whole number of frames from 1",
          [this](const std::string& text) {
            long long n = 0;
            // The upper bound keeps the number within an int for the cast below.
            if (!ParseInt(text, 1, 100000000, n)) return false;
            options_.frames = static_cast<int>(n);
            return true;
          });
    Value("--seconds", "S", "how many seconds of game time to run", "--seconds needs a number of seconds above 0",
          [this](const std::string& text) {
            double s = 0.0;
            if (!ParseSeconds(text, s)) return false;
            options_.seconds = s;
            return true;
          });
    Value("--seed", "N", "the seed of all game randomness (default 1)", "--seed needs a whole number from 0 to 4294967295",
          [this](const std::string& text) {
            long long n = 0;
            // The range is that of uint32_t, so the cast below loses nothing.
            if (!ParseInt(text, 0, 4294967295LL, n)) return false;
            options_.seed = static_cast<uint32_t>(n);
            return true;
          });
    Text("--input", "FILE", "play a scripted input file (see README)", "--input needs a file name", options_.inputFile);
    Text("--record", "FILE", "write this run's input to FILE in the same format", "--record needs a file name", options_.recordFile);
    // Both names belong to one option, so they share a value and the later one on the command line
    // wins.
    Text("--scene,--level", "NAME", "start in the named scene of the build list (--level NAME is the same)", "--scene needs a scene name", options_.scene);
    Text("--data", "DIR", "keep preferences, saves and settings under DIR", "--data needs a folder", options_.dataRoot);
    Text("--assets", "DIR", "read the game's data from DIR (default: beside the program, else where it was installed)",
         "--assets needs a folder", options_.assetsDir);
    Text("--log", "FILE",
         "also write this run's warnings and errors to FILE\n(a window run keeps them in $XDG_STATE_HOME/kurune/kurune.log)",
         "--log needs a file name", options_.logFile);
    Text("--trace", "FILE",
         "write Kurune's mind (state, temper, cooldowns, path, sight, noise, the player's room)\nas one JSON line per physics step (headless)",
         "--trace needs a file name", options_.traceFile);
    Text("--screenshot", "FILE",
         "play --frames N frames (default 1) at the fixed step, idle or from --input,\nand write the last one to FILE as a PNG",
         "--screenshot needs a file name", options_.screenshotFile);
    Value("--size", "WxH", "the window's size in pixels (default: as the last run left it, else 1280x720)",
          "--size needs a window size like 1280x720 (64 to 16384 pixels a side)", [this](const std::string& text) {
            if (!ParseSize(text, options_.windowWidth, options_.windowHeight)) return false;
            // Lets later code tell a size that was asked for from the one already in the options.
            options_.windowSizeGiven = true;
            return true;
          });
    WindowFlag("--fullscreen", true, "start full screen (F11 toggles it while playing)");
    WindowFlag("--windowed", false, "start in a window even if the last run ended full screen");
    Flag("--bot", "the player bot plays, through the player's input (headless or in the window)", options_.bot);
    Value("--skill", "S", "the bot's skill from 0 to 1: how fast it taps in quick-time events (default 1)",
          "--skill needs a number from 0 to 1", [this](const std::string& text) {
            double s = 0.0;
            auto result = std::from_chars(text.data(), text.data() + text.size(), s);
            // Written as a negated range because a "nan" compares false with both ends and so is
            // turned away as well.
            if (result.ec != std::errc() || result.ptr != text.data() + text.size() || !(s >= 0.0 && s <= 1.0)) return false;
            options_.skill = static_cast<float>(s);
            return true;
          });
    Value("--difficulty", "D", "the difficulty of the level: Normal, Hard, Easy or Practice",
          "--difficulty needs Normal, Hard, Easy or Practice", [this](const std::string& text) {
            // The names must match in case too: "hard" is refused.
            if (text != "Normal" && text != "Hard" && text != "Easy" && text != "Practice") return false;
            options_.difficulty = text;
            return true;
          });
    Flag("--skip-opening", "start as a player who saw the opening before: the start screen skips it", options_.skipOpening);
    Value("--simulate", "N", "play N seeded bot games (seeds from --seed on), headless, and print their table",
          "--simulate needs a whole number of games from 1", [this](const std::string& text) {
            long long n = 0;
            if (!ParseInt(text, 1, 1000000, n)) return false;
            options_.simulateGames = static_cast<int>(n);
            // The one value option that also picks the mode, so "--bench --simulate 5" ends as a
            // simulation of 5 games.
            options_.mode = Mode::Simulate;
            return true;
          });
    Value("--jobs", "J", "how many --simulate games play at once (default 1)", "--jobs needs a whole number from 1 to 256",
          [this](const std::string& text) {
            long long n = 0;
            if (!ParseInt(text, 1, 256, n)) return false;
            options_.jobs = static_cast<int>(n);
            return true;
          });
    Text("--csv", "FILE", "write one row per simulated game, with its seed, to FILE", "--csv needs a file name", options_.csvFile);
    Text("--plot", "FILE", "draw the simulation's outcomes and her state occupancy into a PNG", "--plot needs a file name",
         options_.plotFile);
    Flag("--debug", "print debug lines too (the bot says why it does what it does)", options_.debugLog);
    cli_.add_flag_callback("--debug-overlay", [this] { options_.debugOverlay = true; },
                           "show Kurune's mind over the scene from the start (F3 toggles it)")->trigger_on_parse();
    ModeFlag("--version", Mode::Version, "print the version");
    ModeFlag("-h,--help", Mode::Help, "print this text");
  }

  // trigger_on_parse runs the callback when the word is met; otherwise CLI11 would run callbacks
  // after parsing, in the order of declaration. So the last mode on the command line wins:
  // "--bench --headless" is a plain headless run.
  void ModeFlag(const std::string& names, app::Mode mode, const std::string& help) {
    cli_.add_flag_callback(names, [this, mode] { options_.mode = mode; }, help)->trigger_on_parse();
  }

  // The callback keeps a reference to `out`, which therefore has to live as long as the parser;
  // the callers pass members of options_.
  void Flag(const std::string& name, const std::string& help, bool& out) {
    cli_.add_flag_callback(name, [&out] { out = true; }, help)->trigger_on_parse();
  }

  // The two window flags write the same pair of fields, so the later one wins. The second field
  // records that either was given, which a plain false could not show.
  void WindowFlag(const std::string& name, bool fullScreen, const std::string& help) {
    cli_.add_flag_callback(name, [this, fullScreen] {
          options_.fullScreen = fullScreen;
          options_.fullScreenGiven = true;
        }, help)->trigger_on_parse();
  }

  // Adds an option that takes one value. `read` converts and stores the text and returns false to
  // refuse it; the refusal is thrown as `needs`, which Parse hands on as the message.
  void Value(const std::string& names, const std::string& placeholder, const std::string& help, const std::string& needs,
             std::function<bool(const std::string&)> read) {
    CLI::Option* option = cli_.add_option_function<std::string>(
        names, [read, needs](const std::string& text) {
          if (!read(text)) throw CLI::ValidationError(needs);
        }, help);
    option->type_name(placeholder)->trigger_on_parse();
    // The same message is kept for a missing value, where `read` is never called. The colon ends
    // the name, so an option cannot match a longer one that begins alike.
    needs_.emplace_back(option->get_name() + ":", needs);
  }

  // A Value whose text is stored as it is; an empty text, as in --log "", is refused with the same
  // message as a missing one.
  void Text(const std::string& names, const std::string& placeholder, const std::string& help, const std::string& needs,
            std::string& out) {
    Value(names, placeholder, help, needs, [&out](const std::string& text) {
      out = text;
      return !text.empty();
    });
  }

  // CLI11 says "--frames: 1 required TEXT missing" when the value is missing; we say what the option needs.
  std::string NeedsOf(const std::string& mismatch) const {
    for (const auto& [prefix, needs] : needs_) {
      // rfind from position 0 is a test for a prefix: "--frames: 1 required..." finds the entry
      // "--frames:". A message that matches no entry is passed on unchanged.
      if (mismatch.rfind(prefix, 0) == 0) return needs;
    }
    return mismatch;
  }

  CLI::App cli_{"", "kurune"};
  // Filled directly by the callbacks, several of which hold references into it, so it must stay in
  // place while cli_ can still parse.
  Options options_;
  std::vector<std::pair<std::string, std::string>> needs_;  // "--frames:", its message
};
}  // namespace

// A new parser for each call, so nothing carries over from one command line to the next.
ParseResult ParseOptions(const std::vector<std::string>& args) { return CommandLine().Parse(args); }

std::string HelpText() { return CommandLine().Help(); }

}  // namespace app
