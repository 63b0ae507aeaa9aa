/*
 * Keeps a list of playing voices behind one mutex and moves or mixes them. The public calls take
 * the lock, then use private helpers that expect it to be held. Advance only moves positions; Pull
 * mixes a block of sound first and then moves the voices by that block's length. Both end in
 * MoveOn, so driving a mixer with both would count time twice. Listener position, rotation and
 * volume are shared state, read for each voice while mixing.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Positioned sounds are at full volume within this distance and fade as 1/d beyond it,
// to silence past the far distance (world units).
constexpr float kNearDistance = 1.0f;
constexpr float kFarDistance = 500.0f;
// How much quieter the far ear hears a sound straight to one side (the head's shadow).
constexpr float kFarEarCut = 0.7f;
}  // namespace

VoiceId Mixer::Start(const AudioClipPtr& clip, const VoiceSettings& settings) {
  // Returning 0 for "no voice" is unambiguous because ids start at 1. Refusing empty lengths also
  // keeps the fmod in MoveOn from dividing by zero.
  if (!clip || clip->length() <= 0.0f) return 0;
  std::lock_guard lock(mutex_);
  VoiceId id = nextId_++;
  voices_.push_back({id, clip, settings});
  return id;
}

// Takes no lock, since the callers already hold the non-recursive mutex_. The pointer leads into
// voices_, so it must not be kept past the lock: a later Start or Stop may move the elements.
Mixer::Voice* Mixer::Find(VoiceId id) {
  auto it = std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
  return it == voices_.end() ? nullptr : &*it;
}

const Mixer::Voice* Mixer::Find(VoiceId id) const { return const_cast<Mixer*>(this)->Find(id); }

void Mixer::Change(VoiceId voice, const VoiceSettings& settings) {
  std::lock_guard lock(mutex_);
  if (Voice* found = Find(voice)) found->settings = settings;
}

void Mixer::Stop(VoiceId voice) {
  std::lock_guard lock(mutex_);
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; }),
                voices_.end());
}

void Mixer::SetPaused(VoiceId voice, bool paused) {
  std::lock_guard lock(mutex_);
  if (Voice* found = Find(voice)) found->paused = paused;
}

bool Mixer::IsPlaying(VoiceId voice) const {
  std::lock_guard lock(mutex_);
  const Voice* found = Find(voice);
  return found && !found->paused;
}

bool Mixer::IsPaused(VoiceId voice) const {
  std::lock_guard lock(mutex_);
  const Voice* found = Find(voice);
  return found && found->paused;
}

double Mixer::Position(VoiceId voice) const {
  std::lock_guard lock(mutex_);
  const Voice* found = Find(voice);
  return found ? found->position : 0.0;
}

std::optional<float> Mixer::Loudness(VoiceId voice, double windowSeconds) const {
  std::lock_guard lock(mutex_);
  const Voice* found = Find(voice);
  if (!found || !found->clip->hasSamples()) return std::nullopt;
  if (found->paused) return 0.0f;
  // A voice at pitch 2 gets through twice as much of its clip in the same listening time.
  return found->clip->LoudnessAt(found->position, windowSeconds * std::fabs(found->settings.pitch));
}

void Mixer::SetListener(const Vector3& position, float volume) {
  std::lock_guard lock(mutex_);
  listenerPosition_ = position;
  listenerVolume_ = Mathf::Clamp01(volume);
}

void Mixer::SetListenerRotation(const Quaternion& rotation) {
  std::lock_guard lock(mutex_);
  listenerRotation_ = rotation;
}

bool Mixer::ReplaceClip(VoiceId voice, const AudioClipPtr& clip) {
  std::lock_guard lock(mutex_);
  Voice* found = Find(voice);
  // Equal lengths keep the voice's position, counted in seconds, valid in the new clip, even if
  // the sample rates differ.
  if (!found || !clip || clip->length() != found->clip->length()) return false;
  found->clip = clip;
  return true;
}

AudioClipPtr Mixer::ClipOf(VoiceId voice) const {
  std::lock_guard lock(mutex_);
  const Voice* found = Find(voice);
  return found ? found->clip : nullptr;
}

int Mixer::voiceCount() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(voices_.size());
}

void Mixer::Advance(double seconds) {
  std::lock_guard lock(mutex_);
  MoveOn(seconds);
}

void Mixer::MoveOn(double seconds) {
  for (Voice& voice : voices_) {
    // Position counts clip seconds, not listening seconds: 0.5 s at pitch 2 moves it by 1 s. A
    // negative pitch also runs forwards, because only its size is used.
    if (!voice.paused) voice.position += seconds * std::fabs(voice.settings.pitch);
  }
  auto ended = [](Voice& voice) {
    double length = voice.clip->length();
    if (voice.position < length) return false;
    if (!voice.settings.loop) return true;
    // Keeps the overshoot so a loop stays in time: position 2.3 in a 2 s clip becomes 0.3, not 0.
    voice.position = std::fmod(voice.position, length);
    return false;
  };
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(), ended), voices_.end());
}

float Mixer::GainOf(const Voice& voice) const {
  float gain = voice.settings.volume * listenerVolume_;
  if (!voice.settings.spatial) return gain;
  float distance = Vec3::Distance(voice.settings.position, listenerPosition_);
  if (distance >= kFarDistance) return 0.0f;
  // With volume 0.8, listener volume 1 and distance 4 this gives 0.2. The max keeps the gain from
  // rising above its full value closer than the near distance.
  return gain * kNearDistance / std::max(distance, kNearDistance);
}

std::array<float, 2> Mixer::EarsOf(const Voice& voice) const {
  if (!voice.settings.spatial) return {1.0f, 1.0f};
  // Turns the offset into the listener's own axes, so x tells right from left whichever way the
  // listener faces.
  const Vector3 heard = Quat::Inverse(listenerRotation_) * (voice.settings.position - listenerPosition_);
  const float distance = Vec3::Magnitude(heard);
  if (distance <= 0.0f) return {1.0f, 1.0f};
  // -1 straight left .. 1 straight right; a sound within reach is less one-sided.
  const float side = heard.x / std::max(distance, kNearDistance);
  // Left ear first. A sound at x 3, z 4 is 5 away, so side is 0.6: the left ear gets 0.58 and the
  // right ear 1.
  return {1.0f - kFarEarCut * std::max(0.0f, side), 1.0f - kFarEarCut * std::max(0.0f, -side)};
}

// Adds to what is already in out, so voices sum up. It leaves voice.position alone; MoveOn changes
// that after the whole block.
void Mixer::MixVoice(const Voice& voice, float* out, int frames, int sampleRate) const {
  const AudioClip& clip = *voice.clip;
  if (!clip.hasSamples() || voice.paused) return;
  float gain = GainOf(voice);
  if (gain <= 0.0f) return;
  const std::array<float, 2> ears = EarsOf(voice);
  // Clip frames per output frame: the pitch and the two sample rates together.
  double step = std::fabs(voice.settings.pitch) * clip.frequency() / sampleRate;
  double frame = voice.position * clip.frequency();
  int count = clip.frameCount();
  int channels = clip.channels();
  const std::vector<float>& samples = clip.samples();
  // A 22050 Hz clip at pitch 1 into 44100 Hz output has step 0.5, so every other output frame
  // falls halfway between two clip frames.
  for (int i = 0; i < frames; ++i, frame += step) {
    if (frame >= count) {
      if (!voice.settings.loop) break;
      frame = std::fmod(frame, count);
    }
    // Straight-line between neighbouring sample frames.
    int a = static_cast<int>(frame);
    // At the last frame a looping voice blends into frame 0, which joins the ends; otherwise the
    // frame is its own neighbour, so nothing is read past the samples.
    int b = a + 1 < count ? a + 1 : (voice.settings.loop ? 0 : a);
    float t = static_cast<float>(frame - a);
    for (int side = 0; side < 2; ++side) {
      // A mono clip feeds channel 0 to both ears; channels past the second are not heard.
      int channel = std::min(side, channels - 1);
      float sa = samples[static_cast<size_t>(a * channels + channel)];
      float sb = samples[static_cast<size_t>(b * channels + channel)];
      out[i * 2 + side] += (sa + (sb - sa) * t) * gain * ears[static_cast<size_t>(side)];
    }
  }
}

void Mixer::Pull(float* out, int frames, int sampleRate) {
  // Cleared before the rate check, so a caller with an unusable rate still gets silence.
  std::fill(out, out + static_cast<ptrdiff_t>(frames) * 2, 0.0f);
  if (sampleRate <= 0) return;
  std::lock_guard lock(mutex_);
  for (const Voice& voice : voices_) MixVoice(voice, out, frames, sampleRate);
  // Clamped after summing, since two voices at 0.8 can reach 1.6 together.
  for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
  MoveOn(static_cast<double>(frames) / sampleRate);
}

}  // namespace engine
