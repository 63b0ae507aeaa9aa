#pragma once
// Runs the game without a window or sound at a fixed frame step, for tests,
// simulation and measuring. What a player would see goes to standard output;
// the run ends with a one-line summary.
#include <iosfwd>
#include <map>
#include <string>

#include "app/Options.h"

namespace app {

struct RunReport {
  int frames = 0;
  double gameSeconds = 0.0;
  unsigned long long physicsSteps = 0;
  double wallSeconds = 0.0;
  std::string scene;
  // Measured only in bench and soak runs.
  double frameMedianMs = 0.0, frameP95Ms = 0.0, frameP99Ms = 0.0, frameMaxMs = 0.0;
  long peakMemoryKb = 0;
  // How a game ended, in runs that play one (the bot, a script): "good ending",
  // "bad ending", "death", or "time limit" when the run ended first.
  std::string outcome;
  double endSeconds = 0.0;  // game seconds from the level's start to its end (or to the limit)
  // Kurune's seconds per state and the times she entered each, in scenes that keep her clock.
  std::map<std::string, double> stateSeconds;
  std::map<std::string, int> stateEntries;
  // The bot's quick-time events: broken free (15 taps), or over before that.
  int quickTimeWon = 0, quickTimeLost = 0;
};

/// Runs and reports; returns the process exit status: 0, or 1 with one line on
/// `err` (or in the log) when there is no data folder, a file named on the
/// command line cannot be read or written, or a scene cannot be built.
int RunHeadless(const Options& options, std::ostream& out, std::ostream& err, RunReport* report = nullptr);

}  // namespace app
