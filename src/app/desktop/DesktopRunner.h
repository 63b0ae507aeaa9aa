#pragma once
// Plays the game in a window: SDL events feed the engine's input, the engine
// runs a frame, the window shows it. With --screenshot the run is fixed-step
// (the same seed and input give the same picture) and ends after --frames
// frames with the picture written. When no window can be opened it says why
// and runs the headless demo instead; without an audio device it plays
// silently and says so.
#include <iosfwd>

#include "app/Options.h"
#include "content/TestRoom.h"

namespace app {

/// The scene a window opens when none is named, while the school is not built.
inline constexpr const char* kDesktopDefaultScene = content::kTestRoomScene;

/// Returns the process exit status, as RunHeadless does.
int RunDesktop(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace app
