#pragma once
// Sounds for the clips the game names but does not ship as files. A clip's
// family (a footstep on wood, a door slam, her voice, the chase music...) is
// read from its name, and one recipe per family makes its samples: 48 kHz mono,
// -1..1, exactly the clip's length, the same every time for the same name (the
// seed comes from the name). Loops (music, the ambient beds, "..._loop") meet
// themselves without a seam. Pure computation: no device, no files.
#include <string>
#include <string_view>
#include <vector>

#include "app/desktop/ClipSynthBlocks.h"
#include "engine/audio/AudioClip.h"

namespace app {

enum class ClipFamily {
  Footstep, DoorOpen, DoorClose, DoorSlam, DoorKnock, Creak, LockRattle, Unlock, Switch, Clunk, GlassBreak,
  Heartbeat, Drone, Music, Lullaby, Sting, Dread, Laugh, Gasp, Scream, Cloth, Slice, Stab, Voice, Whisper, Hum, Impact, Scrape,
  Drink, Gunshot, Reload, Fallback,
};

/// What a footstep lands on.
enum class Surface { Tile, Wood, Concrete, Glass, Carpet, Metal };

struct ClipRecipe {
  ClipFamily family = ClipFamily::Fallback;
  Surface surface = Surface::Tile;
  bool loop = false;
};

/// Bumped whenever a recipe sounds different, so sounds cached by an older one are made again.
inline constexpr int kClipSynthVersion = 1;
inline constexpr int kClipSampleRate = synth::kSampleRate;

/// The recipe a clip's name asks for; an unknown name gets the quiet fallback.
ClipRecipe RecipeFor(std::string_view name);
/// A family's name for logs and reports ("footstep", "drone").
const char* FamilyName(ClipFamily family);
/// The number of samples a clip of `length` seconds has (the length rounded to a sample).
int SampleCountFor(float length);
/// The samples of clip `name`, `length` seconds long.
std::vector<float> MakeClipSamples(std::string_view name, float length);
/// A clip of made samples that keeps `length` as its length exactly.
engine::AudioClipPtr ClipOfSamples(const std::string& name, float length, std::vector<float> samples);

}  // namespace app
