#pragma once
// The balance simulator: N seeded bot games of the level, played at once by
// --jobs worker processes (the game keeps a few single instances in globals,
// so one engine per process, not per thread), each with a data folder of its
// own. It shows a progress bar on a terminal and prints a table: outcomes,
// the median and p90 time to the end, her attacks by kind, the quick-time
// events won and lost, her seconds per state summed over the games and the
// states she never entered. --csv writes one row per game with its seed (any
// game replays with `--bot --seed S`), --plot draws the outcome and state charts.
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "app/HeadlessRunner.h"
#include "app/Options.h"

namespace app {

/// One simulated game: its seed and how it went (a report of its headless run).
struct SimulatedGame {
  uint32_t seed = 0;
  RunReport report;
};

/// What the table says, summed over the games.
struct SimulationSummary {
  std::string difficulty;
  float skill = 1.0f;
  int games = 0;
  std::map<std::string, int> outcomes;  // "good ending", "bad ending", "death", "time limit", "crash"
  double medianEndSeconds = 0.0, p90EndSeconds = 0.0;  // over the games that ended
  std::map<std::string, int> attacks;                  // her attack states by times entered
  int quickTimeWon = 0, quickTimeLost = 0;
  std::map<std::string, double> stateSeconds;
  std::vector<std::string> neverEntered;
  double wallSeconds = 0.0;
};

/// The outcomes in the order the table and the chart show them.
const std::vector<std::string>& SimulationOutcomes();
SimulationSummary Summarise(const std::vector<SimulatedGame>& games, const Options& options);
std::string SimulationTable(const SimulationSummary& summary);
std::string SimulationCsv(const std::vector<SimulatedGame>& games);

/// Plays the games and prints the table; 0, or 1 with a line on `err` when a
/// worker cannot be started or a file cannot be written. `gameSeconds`, when
/// given, receives the game time played in all.
int RunSimulation(const Options& options, std::ostream& out, std::ostream& err, double* gameSeconds = nullptr);

}  // namespace app
