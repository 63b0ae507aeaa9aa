#pragma once
// A sound: a name and a length, and the samples when a back end is to hear it.
// Clips are shared, read-only, by every source that plays them.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioClip {
 public:
  /// A clip that only has a length (seconds): what headless runs and tests play.
  static AudioClipPtr Silent(std::string name, float lengthSeconds);
  /// A clip of samples (-1..1, channels interleaved; 1 or 2 channels); its length follows from them.
  static AudioClipPtr FromSamples(std::string name, std::vector<float> samples, int channels, int frequency);

  AudioClip(std::string name, float lengthSeconds, std::vector<float> samples, int channels, int frequency);

  const std::string& name() const { return name_; }
  float length() const { return length_; }
  bool hasSamples() const { return !samples_.empty(); }
  const std::vector<float>& samples() const { return samples_; }
  int channels() const { return channels_; }
  /// Sample frames per second.
  int frequency() const { return frequency_; }
  int frameCount() const { return channels_ > 0 ? static_cast<int>(samples_.size()) / channels_ : 0; }
  /// How loud the clip is (root mean square, 0..1) over `windowSeconds` from
  /// `seconds` into it; 0 without samples and past its end.
  float LoudnessAt(double seconds, double windowSeconds) const;

 private:
  std::string name_;
  float length_;
  std::vector<float> samples_;
  int channels_;
  int frequency_;
};

}  // namespace engine
