#pragma once
// Runs the game without a window or sound at a fixed frame step, for tests,
// simulation and measuring. What a player would see goes to standard output;
// the run ends with a one-line summary.
#include <iosfwd>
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
};

/// Runs and reports; returns the process exit status: 0, or 1 with one line on
/// `err` (or in the log) when there is no data folder, a file named on the
/// command line cannot be read or written, or a scene cannot be built.
int RunHeadless(const Options& options, std::ostream& out, std::ostream& err, RunReport* report = nullptr);

}  // namespace app
