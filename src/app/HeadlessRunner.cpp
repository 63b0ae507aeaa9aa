/*
 * Plays one scene to a frame limit, a quit request or, for a bot, an ending, then prints a
 * summary. Options become an engine, an input source and preferences before the scene loads; the
 * input source is attached after one unmeasured frame. Each pass of the loop advances the engine
 * and then looks at what that frame did. Record and trace files are finished before the report is
 * printed, so a failed write ends the run with status 1.
 */
#include "app/HeadlessRunner.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

#include "app/MindTrace.h"
#include "app/RunSetup.h"
#include "bot/PlayerBot.h"
#include "content/GameStateHash.h"
#include "content/PlaySummary.h"
#include "content/SchoolStateClock.h"
#include "content/ScreenReport.h"
#include "content/Scenes.h"
#include "engine/core/Engine.h"
#include "engine/core/FileIO.h"
#include "engine/input/InputScript.h"
#include "game/VELK_GameManager.h"

namespace app {

namespace {
constexpr double kDefaultSeconds = 10.0;
constexpr double kSoakSeconds = 600.0;
/// A bot run without a length plays to an ending, or for half an hour of game time.
constexpr double kBotSeconds = 1800.0;

// Reads the kernel's high-water mark of resident memory. The number starts after the six
// characters of "VmHWM:"; atol skips the blanks before it and stops at the unit. Gives 0 where the
// file or the line is absent.
long PeakMemoryKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  }
  return 0;
}

// Picks the nearest sample without interpolating; the caller must have sorted the list. With 10
// samples, p 0.95 gives 0.95 * 9 + 0.5 = 9.05, so index 9, the largest. An empty list gives 0.
double Percentile(std::vector<double> sorted, double p) {
  if (sorted.empty()) return 0.0;
  std::size_t index = static_cast<std::size_t>(p * static_cast<double>(sorted.size() - 1) + 0.5);
  return sorted[std::min(index, sorted.size() - 1)];
}

// An explicit frame count wins over seconds, and a soak run's default length wins over a bot's.
// Rounding matters because the step is a float: 10 s over a 1/60 s step comes to just under 600,
// which plain truncation would make 599. The result is at least one frame.
int FramesToRun(const Options& options, float frameStep) {
  if (options.frames) return *options.frames;
  double seconds = options.seconds ? *options.seconds
                   : options.mode == Mode::Soak ? kSoakSeconds
                   : options.bot || options.mode == Mode::Simulate ? kBotSeconds
                                                : kDefaultSeconds;
  return std::max(1, static_cast<int>(seconds / frameStep + 0.5));
}

// A null result means the reason has already gone to `err`, so the caller just returns 1.
// Preferences found in the script come back through `preferences`, to be applied once there is an
// engine.
std::unique_ptr<engine::ScriptedInput> LoadScript(const std::string& file, std::vector<engine::ScriptPreference>& preferences,
                                                  std::ostream& err) {
  auto text = engine::ReadFile(file);
  if (!text) {
    Fail(err, "cannot read input file " + file);
    return nullptr;
  }
  engine::InputScriptError error;
  auto events = engine::ParseInputScript(*text, &error, &preferences);
  if (!events) {
    Fail(err, file + ":" + std::to_string(error.line) + ": " + error.message);
    return nullptr;
  }
  return std::make_unique<engine::ScriptedInput>(std::move(*events));
}

/// How the level ended, as its panels say; empty while it goes on.
std::string Outcome() {
  const VELK_GameManager* m = VELK_GameManager::instance;
  if (!m) return {};
  // Death is checked before the completion text, so it wins if both are showing.
  if (m->PlayerDeadPanel && m->PlayerDeadPanel->activeSelf()) return "death";
  const std::string ending = m->bottomCompletionText ? m->bottomCompletionText->text : std::string();
  if (ending == VELK_GameManager::kGoodEndingText) return "good ending";
  if (ending == VELK_GameManager::kBadEndingText) return "bad ending";
  return {};
}

// Without a clock in the scene the report's maps stay empty.
void ReadClock(engine::Engine& engine, RunReport& r) {
  if (const auto* clock = engine.FindObjectOfType<content::SchoolStateClock>()) {
    r.stateSeconds = clock->seconds;
    r.stateEntries = clock->entries;
  }
}
}  // namespace

int RunHeadless(const Options& options, std::ostream& out, std::ostream& err, RunReport* report) {
  std::optional<engine::EngineOptions> engineOptions = EngineOptionsOf(options, true, err);
  if (!engineOptions) return 1;
  std::unique_ptr<engine::ScriptedInput> script;
  std::vector<engine::ScriptPreference> preferences;
  if (!options.inputFile.empty()) {
    script = LoadScript(options.inputFile, preferences, err);
    if (!script) return 1;
  }

  engine::Engine engine(*engineOptions);
  if (script) ClickWidgetsOf(engine, *script);
  // The command line's preferences go in after the script's, so they have the last word where both
  // set the same one.
  ApplyScriptPreferences(engine.prefs(), preferences);
  ApplyRunPreferences(options, engine.prefs());
  // The bot's perception waits for the level; its input is fed from the first frame.
  std::unique_ptr<bot::PlayerBot> botPlayer;
  // A plain pointer to whichever object plays, null when neither a script nor a bot does. The
  // script or the bot keeps ownership and must live as long as the engine reads from it.
  engine::InputSource* source = script.get();
  if (options.bot) {
    botPlayer = std::make_unique<bot::PlayerBot>(engine, options.skill);
    source = botPlayer.get();
  }
  engine::InputRecorder recorder(source);
  // Taken after both sets of preferences are applied, so that the record starts from what this run
  // really used.
  RecordRunPreferences(recorder, engine.prefs());

  content::PrepareGame(engine);
  std::string scene = options.scene.empty() ? content::FirstScene() : options.scene;
  // Asked before loading, so that a mistyped name ends with a message that repeats it.
  if (!engine.scenes().IsInBuild(scene)) return Fail(err, "there is no scene named '" + scene + "'");
  engine.scenes().LoadScene(scene);
  engine.Frame(0.0f);  // the scene goes live before the first measured frame
  // Its build said why it failed; an empty scene is never played as if it were the level.
  if (!engine.scenes().buildFailure().empty()) return Fail(err, "");
  CarryDifficulty(options);
  // Declared after the engine and so destroyed before it; its destructor still reaches into a
  // watch that the engine's scene holds.
  MindTrace trace;
  if (!options.traceFile.empty()) {
    if (!trace.Open(options.traceFile)) return Fail(err, "cannot write trace file " + options.traceFile);
    trace.Follow(engine);
  }
  // Scripts count their frames from here.
  engine.SetInputSource(options.recordFile.empty() ? source : &recorder);

  bool measuring = options.mode == Mode::Bench || options.mode == Mode::Soak;
  int frames = FramesToRun(options, engineOptions->frameStep);
  std::vector<double> frameMs;
  // Reserved up front so that growing the list does not add to the wall time being measured.
  if (measuring) frameMs.reserve(static_cast<std::size_t>(frames));
  auto wallStart = std::chrono::steady_clock::now();
  int ran = 0;
  content::ScreenReport screen;
  std::string outcome;
  // A record ends where its run did, so that its replay stops there too.
  if (script && script->endFrame()) frames = std::min(frames, *script->endFrame());
  // The frame that brings an ending is counted too: the outcome is set inside the body, `ran` goes
  // up, and then the condition stops the loop.
  for (; ran < frames && !engine.application().quitRequested() && outcome.empty(); ++ran) {
    auto frameStart = std::chrono::steady_clock::now();
    engine.Frame();
    if (measuring) {
      frameMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - frameStart).count());
    } else {
      // Skipped in measured runs, where the polling and printing would count towards the wall
      // time.
      for (const std::string& seen : screen.Poll(engine)) out << "kurune headless: " << seen << "\n";
    }
    // A scene the game loads on its way (a level after the menu) can fail too.
    if (!engine.scenes().buildFailure().empty()) return Fail(err, "");
    // A bot's game is played to its end.
    if (botPlayer) outcome = Outcome();
    // Asked again after each frame because a level loaded during that frame may have brought a new
    // watch.
    if (!options.traceFile.empty()) trace.Follow(engine);
  }
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

  // The record is written in one piece after the loop, so a run that stopped on a failed scene
  // leaves none.
  if (!options.recordFile.empty() && !engine::WriteFileAtomic(options.recordFile, recorder.text())) {
    return Fail(err, "cannot write input record " + options.recordFile);
  }
  if (!options.traceFile.empty()) {
    if (!trace.Close()) return Fail(err, "cannot write trace file " + options.traceFile);
    if (!trace.foundHer()) err << "kurune: the scene has no Kurune; the trace " << options.traceFile << " is empty\n";
  }

  RunReport r;
  r.frames = ran;
  r.gameSeconds = engine.time().time();
  r.physicsSteps = engine.time().physicsStepCount();
  r.wallSeconds = wall;
  r.scene = engine.scenes().GetActiveScene()->name();
  // A bot that reached no ending ran out of frames, or the game quit. Other runs do not stop at an
  // ending, so their panels are read here, after the last frame.
  r.outcome = outcome.empty() ? (botPlayer ? "time limit" : Outcome()) : outcome;
  // The two agree for a bot because its loop stops on the frame of the ending.
  r.endSeconds = r.gameSeconds;
  ReadClock(engine, r);
  if (botPlayer) {
    r.quickTimeWon = botPlayer->quickTimeWon();
    r.quickTimeLost = botPlayer->quickTimeLost();
  }
  char line[512];
  // snprintf cuts an overlong scene name to fit the buffer; the same buffer serves the later
  // summary lines.
  std::snprintf(line, sizeof line, "kurune headless: scene %s, %d frames, %.2f s of game time, %llu physics steps, seed %u, %.3f s wall",
                r.scene.c_str(), r.frames, r.gameSeconds, r.physicsSteps, options.seed, r.wallSeconds);
  out << line << "\n";
  // Where the player ended up, in scenes that have one.
  if (std::string player = content::PlaySummary(engine); !player.empty()) out << "kurune headless: " << player << "\n";
  if (std::string items = content::ItemsSummary(engine); !items.empty()) out << "kurune headless: " << items << "\n";
  // Where Kurune's time went, in scenes that keep her clock.
  if (std::vector<std::string> states = content::KuruneStateTable(engine); !states.empty()) {
    out << "kurune headless: Kurune's seconds per state\n";
    for (const std::string& state : states) out << "  " << state << "\n";
  }
  if (std::string attacks = content::KuruneAttackSummary(engine); !attacks.empty())
    out << "kurune headless: Kurune and the player: " << attacks << "\n";
  if (botPlayer) {
    std::snprintf(line, sizeof line, "kurune headless: the bot (skill %.2f) played to %s after %.1f s; quick-time events won %d, lost %d",
                  options.skill, r.outcome.c_str(), r.endSeconds, r.quickTimeWon, r.quickTimeLost);
    out << line << "\n";
  }
  out << "kurune headless: state hash " << content::GameStateHashText(engine) << "\n";
  if (measuring) {
    // Percentile and the maximum taken from the back both rely on this order.
    std::sort(frameMs.begin(), frameMs.end());
    r.frameMedianMs = Percentile(frameMs, 0.5);
    r.frameP95Ms = Percentile(frameMs, 0.95);
    r.frameP99Ms = Percentile(frameMs, 0.99);
    r.frameMaxMs = frameMs.empty() ? 0.0 : frameMs.back();
    r.peakMemoryKb = PeakMemoryKb();
    std::snprintf(line, sizeof line,
                  "kurune bench: %.1f game seconds per wall second; frame cost median %.3f ms, p95 %.3f ms, p99 %.3f ms, max %.3f ms; peak memory %ld KiB",
                  wall > 0.0 ? r.gameSeconds / wall : 0.0, r.frameMedianMs, r.frameP95Ms, r.frameP99Ms, r.frameMaxMs,
                  r.peakMemoryKb);
    out << line << "\n";
  }
  // Filled in on success alone; the early returns leave the caller's report untouched.
  if (report) *report = r;
  return 0;
}

}  // namespace app
