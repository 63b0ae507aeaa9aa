/*
 * Adds a record of started sounds and a running clock to Mixer, which still does the voice
 * keeping.
 */
#include "engine/audio/NullAudioBackend.h"

#include <algorithm>

namespace engine {

VoiceId NullAudioBackend::Start(const AudioClipPtr& clip, const VoiceSettings& settings) {
  VoiceId voice = Mixer::Start(clip, settings);
  // Stamped with the clock before this frame's Advance, so a sound started in the first frame
  // reads 0.
  if (clip) played_.push_back({clip->name(), settings, clock_});
  return voice;
}

void NullAudioBackend::Advance(double seconds) {
  clock_ += seconds;
  Mixer::Advance(seconds);
}

int NullAudioBackend::TimesPlayed(std::string_view clip) const {
  return static_cast<int>(
      std::count_if(played_.begin(), played_.end(), [&](const PlayedSound& sound) { return sound.clip == clip; }));
}

}  // namespace engine
