#include "engine/audio/LipSync.h"

#include <optional>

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
  // The clip's own samples, else what the back end plays for it.
  const std::optional<float> loudness =
      clip.hasSamples() ? clip.LoudnessAt(voice->time(), kWindowSeconds) : voice->Loudness(kWindowSeconds);
  if (!loudness) return 1.0f;  // nothing tells how loud it is: open while it plays
  return Mathf::Clamp01(*loudness / kOpenLoudness);
}

}  // namespace engine
