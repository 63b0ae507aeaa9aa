#pragma once
// The simulator's picture: the outcome bars and her state occupancy (the share
// of the summed game time in each state she entered), for the difficulty the
// games were played at, drawn with stb into a PNG.
#include <string>

#include "app/Simulator.h"

namespace app {

/// False when the file cannot be written.
bool DrawSimulationPlot(const std::string& file, const SimulationSummary& summary);

}  // namespace app
