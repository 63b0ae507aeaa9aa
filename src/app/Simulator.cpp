/*
 * Plays many seeded games in forked worker processes and boils their reports down to a table, a
 * CSV file and a chart. RunSimulation keeps up to --jobs workers alive; each plays one headless
 * game, sends its report as JSON through a pipe and exits. The parent gathers the text of all
 * pipes with poll, and the end of a pipe's data makes FinishWorker reap the process and parse the
 * report. Once every game is in, the results are sorted by seed and summed by Summarise, whose
 * summary feeds both the table and the chart.
 */
#include "app/Simulator.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>

#include "app/RunSetup.h"
#include "app/SimulationPlot.h"
#include "engine/core/FileIO.h"
#include "engine/core/Log.h"
#include "yandere/ai/YandereTypes.h"

namespace app {

namespace {
/// Her states that are attacks, counted by the times she entered them.
const char* const kAttackStates[] = {"Attacking",   "FakeAttack",       "PushPlayerDown", "RideOnTheBack",
                                     "ChokePlayer", "AtemptAtKidnap",   "DragPlayerToRoom", "KillFromFront",
                                     "Kill",        "CaptureMC",        "KidnapSenpai"};
// Given by the parent to a game whose worker failed or whose report cannot be read.
constexpr const char* kCrash = "crash";

// The keys must match those in ReadReport, which quietly falls back to a default for a key it does
// not find.
nlohmann::json ReportJson(const RunReport& r) {
  return {{"outcome", r.outcome},           {"endSeconds", r.endSeconds},       {"wallSeconds", r.wallSeconds},
          {"stateSeconds", r.stateSeconds}, {"stateEntries", r.stateEntries},   {"quickTimeWon", r.quickTimeWon},
          {"quickTimeLost", r.quickTimeLost}};
}

bool ReadReport(const std::string& text, RunReport& r) {
  // With exceptions turned off, text that is not JSON yields a discarded value. That covers the
  // empty text of a failed run and a report cut short, since its closing brace is missing.
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return false;
  r.outcome = j.value("outcome", std::string(kCrash));
  r.endSeconds = j.value("endSeconds", 0.0);
  r.wallSeconds = j.value("wallSeconds", 0.0);
  r.stateSeconds = j.value("stateSeconds", std::map<std::string, double>{});
  r.stateEntries = j.value("stateEntries", std::map<std::string, int>{});
  r.quickTimeWon = j.value("quickTimeWon", 0);
  r.quickTimeLost = j.value("quickTimeLost", 0);
  return true;
}

// One game in a worker process of its own: its own data folder (the game saves
// as it goes), nothing printed, the report back through the pipe.
[[noreturn]] void PlayInWorker(const Options& options, uint32_t seed, int pipe) {
  // The child begins as a copy of the parent, logging included, so printing and the log file are
  // switched off before the game can write to either.
  engine::Log::SetPrinting(false);
  engine::Log::StopFile();
  Options game = options;
  game.mode = Mode::Headless;
  game.bot = true;
  game.seed = seed;
  game.logFile.clear();
  std::error_code ignored;
  // The process id keeps the folders of workers running at the same time apart.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path(ignored) / ("kurune-simulate-" + std::to_string(getpid()));
  game.dataRoot = folder.string();
  std::ostringstream sink;
  RunReport report;
  const int status = RunHeadless(game, sink, sink, &report);
  std::filesystem::remove_all(folder, ignored);
  const std::string text = status == 0 ? ReportJson(report).dump() : std::string();
  // A pipe may take only part of the text in one write, so the loop goes on from where the last
  // one stopped. If writing fails, the parent receives incomplete JSON and counts the game as a
  // crash.
  for (std::size_t written = 0; written < text.size();) {
    const ssize_t n = write(pipe, text.data() + written, text.size() - written);
    if (n <= 0) break;
    written += static_cast<std::size_t>(n);
  }
  close(pipe);
  // _exit skips the exit handlers and stdio buffers inherited from the parent, which would
  // otherwise run or be flushed a second time in the child.
  _exit(status);
}

// The parent's record of one running game. It is a plain copyable value with no destructor: the
// pipe's read end and the process stay open until FinishWorker is called, which must happen
// exactly once for each started worker.
struct Worker {
  pid_t pid = -1;
  int pipe = -1;
  uint32_t seed = 0;
  std::string text;
};

bool StartWorker(const Options& options, uint32_t seed, Worker& worker) {
  int ends[2];
  if (pipe(ends) != 0) return false;
  const pid_t pid = fork();
  if (pid < 0) {
    close(ends[0]);
    close(ends[1]);
    return false;
  }
  if (pid == 0) {
    close(ends[0]);
    PlayInWorker(options, seed, ends[1]);
  }
  // The parent must give up its write end at once. While any copy of it is open, read never
  // reports the end of the data, and workers forked later would inherit that copy too.
  close(ends[1]);
  worker = {pid, ends[0], seed, {}};
  return true;
}

// Blocks until the process has exited and collects its status, so no zombie is left. A game counts
// as a crash when the worker was killed by a signal, exited with a status other than 0, or sent a
// report that does not parse.
SimulatedGame FinishWorker(Worker& worker) {
  close(worker.pipe);
  int status = 0;
  waitpid(worker.pid, &status, 0);
  SimulatedGame game{worker.seed, {}};
  const bool clean = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  if (!clean || !ReadReport(worker.text, game.report)) game.report.outcome = kCrash;
  return game;
}

void ShowProgress(std::ostream& err, int done, int total) {
  constexpr int kWidth = 40;
  // Whole cells, rounded down: 3 of 8 games fill 3 * 40 / 8 = 15 cells and leave 25 dots. The
  // carriage return makes each call draw over the last bar.
  const int filled = total > 0 ? done * kWidth / total : kWidth;
  err << "\r[" << std::string(static_cast<std::size_t>(filled), '#') << std::string(static_cast<std::size_t>(kWidth - filled), '.')
      << "] " << done << "/" << total << std::flush;
}

double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  // Picks an actual value by nearest rank, without interpolating. For ten values, p = 0.9 gives
  // 0.9 * 9 = 8.1, so index 8, the ninth smallest; p = 0.5 gives 4.5, which lround takes up to
  // index 5.
  const auto index = static_cast<std::size_t>(std::lround(p * static_cast<double>(values.size() - 1)));
  return values[std::min(index, values.size() - 1)];
}

std::string Fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}
}  // namespace

// This order also fixes which colour the chart gives each outcome. A report's outcome must be
// spelled exactly like one of these to show up in the table or the chart.
const std::vector<std::string>& SimulationOutcomes() {
  static const std::vector<std::string> outcomes{"good ending", "bad ending", "death", "time limit", kCrash};
  return outcomes;
}

// Sums the reports into everything the table needs except wallSeconds, which the caller fills in
// because only it knows when the run began.
SimulationSummary Summarise(const std::vector<SimulatedGame>& games, const Options& options) {
  SimulationSummary s;
  s.difficulty = options.difficulty.empty() ? "Normal" : options.difficulty;
  s.skill = options.skill;
  s.games = static_cast<int>(games.size());
  std::vector<double> ends;
  std::map<std::string, int> entered;
  for (const SimulatedGame& game : games) {
    const RunReport& r = game.report;
    ++s.outcomes[r.outcome];
    // Games stopped by the time limit or a crash have no true ending time and would distort the
    // median and the p90.
    if (r.outcome != "time limit" && r.outcome != kCrash) ends.push_back(r.endSeconds);
    for (const char* attack : kAttackStates) {
      const auto it = r.stateEntries.find(attack);
      if (it != r.stateEntries.end()) s.attacks[attack] += it->second;
    }
    s.quickTimeWon += r.quickTimeWon;
    s.quickTimeLost += r.quickTimeLost;
    for (const auto& [state, seconds] : r.stateSeconds) s.stateSeconds[state] += seconds;
    for (const auto& [state, times] : r.stateEntries) entered[state] += times;
  }
  s.medianEndSeconds = Percentile(ends, 0.5);
  s.p90EndSeconds = Percentile(ends, 0.9);
  // Walking the enum rather than the reports is what finds the states that no game mentions; they
  // are listed in enum order.
  for (int i = 0; i < kAIStateCount; ++i) {
    const std::string name(AIStateName(static_cast<AIState>(i)));
    if (!entered.contains(name)) s.neverEntered.push_back(name);
  }
  return s;
}

std::string SimulationTable(const SimulationSummary& s) {
  std::string t = "kurune simulate: " + std::to_string(s.games) + " games on " + s.difficulty + " at skill " + Fixed(s.skill, 2) +
                  ", " + Fixed(s.wallSeconds, 1) + " s wall\n";
  t += "  outcomes:";
  for (const std::string& outcome : SimulationOutcomes()) {
    const auto it = s.outcomes.find(outcome);
    // The four regular outcomes appear even at 0, but crashes are mentioned only when there were
    // some.
    if (it != s.outcomes.end() || outcome != kCrash) t += " " + outcome + " " + std::to_string(it == s.outcomes.end() ? 0 : it->second) + ",";
  }
  // Each entry ends in a comma and at least four are written, so the last character is a comma
  // that can become the line break.
  t.back() = '\n';
  int ended = 0;
  for (const auto& [outcome, count] : s.outcomes)
    if (outcome != "time limit" && outcome != kCrash) ended += count;
  t += "  time to the end: median " + Fixed(s.medianEndSeconds, 1) + " s, p90 " + Fixed(s.p90EndSeconds, 1) + " s (over " +
       std::to_string(ended) + " games that ended)\n";
  t += "  her attacks (times begun):";
  if (s.attacks.empty()) t += " none";
  for (const auto& [attack, times] : s.attacks) t += " " + attack + " " + std::to_string(times) + ",";
  if (t.back() == ',') t.pop_back();
  t += "\n  quick-time events: won " + std::to_string(s.quickTimeWon) + ", lost " + std::to_string(s.quickTimeLost) + "\n";
  std::vector<std::pair<std::string, double>> rows(s.stateSeconds.begin(), s.stateSeconds.end());
  // The rows come from a map, so the stable sort leaves states with equal times in name order and
  // the output repeatable.
  std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  double total = 0.0;
  for (const auto& row : rows) total += row.second;
  t += "  her seconds per state, summed over the games:\n";
  for (const auto& [state, seconds] : rows) {
    char line[128];
    std::snprintf(line, sizeof line, "    %-22s %10.1f s %5.1f %%\n", state.c_str(), seconds, total > 0.0 ? 100.0 * seconds / total : 0.0);
    t += line;
  }
  t += "  states never entered (" + std::to_string(s.neverEntered.size()) + " of " + std::to_string(kAIStateCount) + "):";
  for (const std::string& state : s.neverEntered) t += " " + state;
  t += "\n";
  return t;
}

// One row per game in the order given. The states column counts different states entered, while
// the attacks column adds up entries, so an attack begun three times counts three. Fields are
// written without quotes, which works because no listed outcome contains a comma.
std::string SimulationCsv(const std::vector<SimulatedGame>& games) {
  std::string csv = "seed,outcome,end_seconds,quick_time_won,quick_time_lost,states_entered,attacks_begun\n";
  for (const SimulatedGame& game : games) {
    const RunReport& r = game.report;
    int attacks = 0;
    for (const char* attack : kAttackStates) {
      const auto it = r.stateEntries.find(attack);
      if (it != r.stateEntries.end()) attacks += it->second;
    }
    csv += std::to_string(game.seed) + "," + r.outcome + "," + Fixed(r.endSeconds, 2) + "," + std::to_string(r.quickTimeWon) + "," +
           std::to_string(r.quickTimeLost) + "," + std::to_string(r.stateEntries.size()) + "," + std::to_string(attacks) + "\n";
  }
  return csv;
}

int RunSimulation(const Options& options, std::ostream& out, std::ostream& err, double* gameSeconds) {
  const auto start = std::chrono::steady_clock::now();
  const bool terminal = isatty(STDERR_FILENO) != 0;
  const int total = options.simulateGames;
  std::vector<SimulatedGame> games;
  std::vector<Worker> running;
  int next = 0;
  while (next < total || !running.empty()) {
    // 1. keep --jobs workers busy
    while (next < total && static_cast<int>(running.size()) < options.jobs) {
      Worker worker;
      // Seeds count up from --seed: --seed 7 with --simulate 3 plays seeds 7, 8 and 9.
      if (!StartWorker(options, options.seed + static_cast<uint32_t>(next), worker)) {
        for (Worker& each : running) FinishWorker(each);
        return Fail(err, "cannot start a worker process for the simulation");
      }
      running.push_back(worker);
      ++next;
    }
    // 2. read what they say; a closed pipe is a finished game
    std::vector<pollfd> fds;
    for (const Worker& worker : running) fds.push_back({worker.pipe, POLLIN, 0});
    // A failed poll, such as one interrupted by a signal, leaves the results in fds unusable, so
    // the round starts over with a fresh list.
    if (poll(fds.data(), fds.size(), -1) < 0) continue;
    // Going backwards keeps fds[i] and running[i] paired: erasing an entry shifts only those after
    // it, which have been handled already.
    for (std::size_t i = running.size(); i-- > 0;) {
      if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      char buffer[4096];
      // Reading while the games still run also keeps a worker with a long report from blocking on
      // a full pipe. Each round takes at most 4096 bytes per worker, and poll reports the rest
      // again.
      const ssize_t n = read(running[i].pipe, buffer, sizeof buffer);
      if (n > 0) {
        running[i].text.append(buffer, static_cast<std::size_t>(n));
        continue;
      }
      games.push_back(FinishWorker(running[i]));
      running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
      if (terminal) ShowProgress(err, static_cast<int>(games.size()), total);
    }
  }
  if (terminal) err << "\n";
  // Games finish in any order, so sorting by seed makes the CSV rows independent of --jobs and
  // timing.
  std::sort(games.begin(), games.end(), [](const SimulatedGame& a, const SimulatedGame& b) { return a.seed < b.seed; });
  SimulationSummary summary = Summarise(games, options);
  summary.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  out << SimulationTable(summary);
  // Filled in before the files are written, so the caller has the total even when one of them
  // fails and the result is 1.
  if (gameSeconds) {
    *gameSeconds = 0.0;
    for (const SimulatedGame& game : games) *gameSeconds += game.report.endSeconds;
  }
  if (!options.csvFile.empty() && !engine::WriteFileAtomic(options.csvFile, SimulationCsv(games)))
    return Fail(err, "cannot write " + options.csvFile);
  if (!options.plotFile.empty() && !DrawSimulationPlot(options.plotFile, summary)) return Fail(err, "cannot write " + options.plotFile);
  return 0;
}

}  // namespace app
