#include "engine/audio/AudioClip.h"

#include "engine/core/Log.h"

namespace engine {

AudioClip::AudioClip(std::string name, float lengthSeconds, std::vector<float> samples, int channels, int frequency)
    : name_(std::move(name)), length_(lengthSeconds), samples_(std::move(samples)), channels_(channels),
      frequency_(frequency) {
  if (!(length_ >= 0.0f)) {
    Log::Error("AudioClip " + name_ + ": length " + std::to_string(lengthSeconds) + " is not a duration; 0 is used");
    length_ = 0.0f;
  }
}

AudioClipPtr AudioClip::Silent(std::string name, float lengthSeconds) {
  return std::make_shared<AudioClip>(std::move(name), lengthSeconds, std::vector<float>{}, 0, 0);
}

AudioClipPtr AudioClip::FromSamples(std::string name, std::vector<float> samples, int channels, int frequency) {
  if ((channels != 1 && channels != 2) || frequency <= 0 || samples.size() % static_cast<size_t>(channels) != 0) {
    Log::Error("AudioClip " + name + ": samples need 1 or 2 channels, a positive frequency and whole frames; "
               "the clip is left silent and empty");
    return Silent(std::move(name), 0.0f);
  }
  float length = static_cast<float>(samples.size() / static_cast<size_t>(channels)) / static_cast<float>(frequency);
  return std::make_shared<AudioClip>(std::move(name), length, std::move(samples), channels, frequency);
}

}  // namespace engine
