/*
 * Builds clips, replacing bad input with a logged, usable clip instead of failing, and measures
 * how loud a stretch of samples is. Silent clips have zero channels and frequency, so their length
 * is given, not derived.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

AudioClip::AudioClip(std::string name, float lengthSeconds, std::vector<float> samples, int channels, int frequency)
    : name_(std::move(name)), length_(lengthSeconds), samples_(std::move(samples)), channels_(channels),
      frequency_(frequency) {
  // Written as a negation so that NaN is caught along with negative lengths.
  if (!(length_ >= 0.0f)) {
    Log::Error("AudioClip " + name_ + ": length " + std::to_string(lengthSeconds) + " is not a duration; 0 is used");
    length_ = 0.0f;
  }
}

AudioClipPtr AudioClip::Silent(std::string name, float lengthSeconds) {
  return std::make_shared<AudioClip>(std::move(name), lengthSeconds, std::vector<float>{}, 0, 0);
}

AudioClipPtr AudioClip::FromSamples(std::string name, std::vector<float> samples, int channels, int frequency) {
  // The channel test comes first, so the remainder is never taken by zero.
  if ((channels != 1 && channels != 2) || frequency <= 0 || samples.size() % static_cast<size_t>(channels) != 0) {
    Log::Error("AudioClip " + name + ": samples need 1 or 2 channels, a positive frequency and whole frames; "
               "the clip is left silent and empty");
    return Silent(std::move(name), 0.0f);
  }
  // 88200 stereo samples are 44100 frames, which at 44100 Hz last 1 second.
  float length = static_cast<float>(samples.size() / static_cast<size_t>(channels)) / static_cast<float>(frequency);
  return std::make_shared<AudioClip>(std::move(name), length, std::move(samples), channels, frequency);
}

float AudioClip::LoudnessAt(double seconds, double windowSeconds) const {
  const double from = std::max(0.0, seconds) * frequency_;
  // Past this point the start lies inside the clip, so the window holds at least one frame and the
  // division below is never by zero.
  if (!hasSamples() || !(from < frameCount())) return 0.0f;
  const int first = static_cast<int>(from);
  // The window is cut to the clip's frame count before the cast, so a huge one cannot overflow
  // int.
  const int count = std::max(1, static_cast<int>(std::min(windowSeconds * frequency_, static_cast<double>(frameCount()))));
  const auto begin = static_cast<size_t>(first * channels_);
  const auto end = static_cast<size_t>(std::min(frameCount(), first + count) * channels_);
  double sum = 0.0;
  for (size_t at = begin; at < end; ++at) sum += static_cast<double>(samples_[at]) * samples_[at];
  return static_cast<float>(std::sqrt(sum / static_cast<double>(end - begin)));
}

}  // namespace engine
