#pragma once
// Plays the game in a window: SDL events feed the engine's input, the engine
// runs a frame, the window shows it. With --screenshot the run is fixed-step
// (the same seed and input give the same picture) and ends after --frames
// frames with the picture written. When no window can be opened it says why
// and runs the headless demo instead; without an audio device it plays
// silently and says so.
#include <iosfwd>

#include "app/Options.h"
#include "app/desktop/DesktopWindow.h"
#include "content/MainMenu.h"

namespace engine {
class Engine;
class PlayerPrefs;
}  // namespace engine

namespace app {

/// Player preferences that keep the window between runs, as the game's own
/// resolution and full-screen choices are not part of its settings file.
namespace ScreenPref {
inline constexpr const char* Width = "ScreenWidth";
inline constexpr const char* Height = "ScreenHeight";
inline constexpr const char* FullScreen = "ScreenFullScreen";
}  // namespace ScreenPref

/// The window a run opens with. The settings file the level reads (its
/// "Graphic" anti-aliasing and vertical sync) sets the engine's quality
/// settings too, so the first frame already looks as the options say; the size
/// and full-screen state are the ones the last run left; --size, --fullscreen
/// and --windowed win over both. A bad value is a log line and is left out.
WindowSettings StartWindow(const Options& options, engine::Engine& engine);
/// Keeps the window's size (out of full screen) and full-screen state for the next run.
void RememberWindow(const DesktopWindow& window, engine::PlayerPrefs& prefs);

/// The scene a window opens when none is named: the main menu.
inline constexpr const char* kDesktopDefaultScene = content::kMainMenuScene;

/// Returns the process exit status, as RunHeadless does.
int RunDesktop(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace app
