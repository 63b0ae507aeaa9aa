// kurune: the game. Without options it opens a window; see --help.
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "app/BuildInfo.h"
#include "app/HeadlessRunner.h"
#include "app/Options.h"
#include "app/RunSetup.h"
#include "app/Simulator.h"
#include "app/desktop/DesktopRunner.h"
#include "engine/core/Log.h"

namespace {
// A variable that is set but empty counts as no display. No connection is tried here.
bool HasDisplay() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}
}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  app::ParseResult parsed = app::ParseOptions(args);
  if (!parsed.options) {
    std::cerr << "kurune: " << parsed.error << "\n";
    return 2;
  }
  // A copy, because the mode may still change below when no display is found.
  app::Options options = *parsed.options;
  if (options.debugLog) engine::Log::SetPrintLevel(engine::LogLevel::Debug);
  switch (options.mode) {
    case app::Mode::Help: std::cout << app::HelpText(); return 0;
    case app::Mode::Version: std::cout << app::VersionLine() << "\n"; return 0;
    case app::Mode::Simulate:
      // Each path starts its log file just before its run, once the mode is settled; Help and
      // Version return without one.
      app::StartLogFile(app::LogFileOf(options, false), std::cerr);
      return app::RunSimulation(options, std::cout, std::cerr);
    case app::Mode::Desktop:
      if (HasDisplay()) {
        app::StartLogFile(app::LogFileOf(options, true), std::cerr);
        return app::RunDesktop(options, std::cout, std::cerr);
      }
      // A screenshot request ends with status 1 instead of falling back, as the headless run would
      // otherwise take the place of the picture asked for.
      if (!options.screenshotFile.empty()) {
        std::cerr << "kurune: no display found; a screenshot needs one (try xvfb-run)\n";
        return 1;
      }
      std::cout << "kurune: no display found; running the headless demo instead\n";
      // Set before leaving the switch, so that LogFileOf and RunHeadless below see the mode that
      // really runs.
      options.mode = app::Mode::Headless;
      break;
    // Modes without a case of their own run headless.
    default: break;
  }
  app::StartLogFile(app::LogFileOf(options, false), std::cerr);
  return app::RunHeadless(options, std::cout, std::cerr);
}
