#pragma once
// The back end of headless runs: voices keep time by the engine clock and make
// no sound; every sound started is written down so tests can read what played.
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/Mixer.h"

namespace engine {

struct PlayedSound {
  std::string clip;
  VoiceSettings settings;
  /// Back-end seconds when it started.
  double startedAt = 0.0;
};

class NullAudioBackend : public Mixer {
 public:
  VoiceId Start(const AudioClipPtr& clip, const VoiceSettings& settings) override;
  void Advance(double seconds) override;

  const std::vector<PlayedSound>& played() const { return played_; }
  int TimesPlayed(std::string_view clip) const;
  double clock() const { return clock_; }

 private:
  std::vector<PlayedSound> played_;
  double clock_ = 0.0;
};

}  // namespace engine
