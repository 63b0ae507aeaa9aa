#include "engine/audio/LipSync.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// The mouth follows the loudness over about one video frame of sound.
constexpr float kWindowSeconds = 1.0f / 30.0f;
// Speech rarely goes past a quarter of full scale; that counts as wide open.
constexpr float kOpenLoudness = 0.25f;
}  // namespace

void LipSync::Awake() {
  if (source) return;
  source = GetComponent<AudioSource>();
  if (!source) source = gameObject()->AddComponent<AudioSource>();
}

AudioSource* LipSync::Source(const char* operation) const {
  AudioSource* found = source.get();
  if (!found) Log::Error("LipSync on " + name() + ": " + operation + " without an audio source");
  return found;
}

void LipSync::Play(const AudioClipPtr& clip) {
  AudioSource* voice = Source("Play");
  if (!voice) return;
  voice->clip = clip;
  voice->loop = false;
  voice->Play();
}

void LipSync::Stop() {
  if (AudioSource* voice = Source("Stop")) voice->Stop();
}

bool LipSync::IsPlaying() const {
  AudioSource* voice = source.get();
  return voice && voice->isPlaying();
}

float LipSync::mouthOpen() const {
  AudioSource* voice = source.get();
  if (!voice || !voice->isPlaying() || !voice->clip) return 0.0f;
  const AudioClip& clip = *voice->clip;
  if (!clip.hasSamples()) return 1.0f;
  int first = static_cast<int>(voice->time() * static_cast<float>(clip.frequency()));
  int count = std::max(1, static_cast<int>(kWindowSeconds * static_cast<float>(clip.frequency())));
  int last = std::min(clip.frameCount(), first + count);
  double sum = 0.0;
  int taken = 0;
  for (int frame = first; frame < last; ++frame) {
    float sample = clip.samples()[static_cast<size_t>(frame * clip.channels())];
    sum += static_cast<double>(sample) * sample;
    ++taken;
  }
  if (taken == 0) return 0.0f;
  float loudness = static_cast<float>(std::sqrt(sum / taken));
  return Mathf::Clamp01(loudness / kOpenLoudness);
}

}  // namespace engine
