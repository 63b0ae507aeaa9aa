/*
 * Turns the component's settings into voices on the audio system's back end. Play owns a single
 * main voice, while PlayOneShot adds independent voices that are remembered with their own volume
 * scale. Settings are read when a voice starts, and SyncVoices later passes changed fields on to
 * the voices still held. Stop, which also runs on disable and destroy, ends them all.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

AudioBackend& AudioSource::backend() const { return engine()->System<AudioSystem>().backend(); }

void AudioSource::Awake() { engine()->System<AudioSystem>().Add(this); }

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

VoiceSettings AudioSource::SettingsFor(float volumeScale) const {
  VoiceSettings settings;
  // The product is clamped, not the factors: volume 0.8 with scale 2 gives 1, and with scale 0.5
  // gives 0.4.
  settings.volume = mute ? 0.0f : Mathf::Clamp01(volume * volumeScale);
  settings.pitch = Mathf::Clamp(pitch, -3.0f, 3.0f);
  settings.loop = loop;
  // The blend acts as a switch here: 0.5 is still unpositioned, 0.6 is positioned.
  settings.spatial = spatialBlend > 0.5f;
  settings.position = transform()->position();
  return settings;
}

bool AudioSource::CanPlay(const char* operation) const {
  if (isActiveAndEnabled()) return true;
  Log::Warning("AudioSource on " + name() + ": " + operation + " on a source that is switched off; nothing plays");
  return false;
}

void AudioSource::Play() {
  if (!CanPlay("Play")) return;
  if (!clip) {
    Log::Warning("AudioSource on " + name() + ": Play without a clip");
    return;
  }
  // The old voice must end before its id is overwritten, or nothing could stop it any more;
  // playing again thus restarts the sound.
  backend().Stop(main_);
  main_ = backend().Start(clip, SettingsFor(1.0f));
}

void AudioSource::PlayOneShot(const AudioClipPtr& shot, float volumeScale) {
  if (!CanPlay("PlayOneShot")) return;
  if (!shot) {
    Log::Warning("AudioSource on " + name() + ": PlayOneShot without a clip");
    return;
  }
  VoiceSettings settings = SettingsFor(volumeScale);
  settings.loop = false;  // a one-shot never repeats, whatever the source does
  VoiceId voice = backend().Start(shot, settings);
  // 0 means that nothing started, so there is no voice to keep track of.
  if (voice) oneShots_.push_back({voice, volumeScale});
}

void AudioSource::Stop() {
  // backend() goes through engine(), so a source without an engine has to leave before that call.
  if (!engine()) return;
  AudioBackend& sound = backend();
  sound.Stop(main_);
  // Forgetting the ids lets SyncVoices return early and leaves a repeated Stop with no voices of
  // its own to end.
  main_ = 0;
  for (const OneShot& shot : oneShots_) sound.Stop(shot.voice);
  oneShots_.clear();
}

void AudioSource::Pause() {
  backend().SetPaused(main_, true);
  for (const OneShot& shot : oneShots_) backend().SetPaused(shot.voice, true);
}

void AudioSource::UnPause() {
  backend().SetPaused(main_, false);
  for (const OneShot& shot : oneShots_) backend().SetPaused(shot.voice, false);
}

bool AudioSource::isPlaying() const {
  AudioBackend& sound = backend();
  if (sound.IsPlaying(main_)) return true;
  return std::any_of(oneShots_.begin(), oneShots_.end(),
                     [&](const OneShot& shot) { return sound.IsPlaying(shot.voice); });
}

// Follows the main voice only, as Loudness does, although isPlaying also counts one-shots.
float AudioSource::time() const { return static_cast<float>(backend().Position(main_)); }

std::optional<float> AudioSource::Loudness(double windowSeconds) const {
  return backend().Loudness(main_, windowSeconds);
}

void AudioSource::PlayClipAtPoint(Engine& engine, const AudioClipPtr& clip, const Vector3& position, float volume) {
  engine.System<AudioSystem>().PlayClipAtPoint(clip, position, volume);
}

void AudioSource::SyncVoices() {
  if (!main_ && oneShots_.empty()) return;
  AudioBackend& sound = backend();
  // One-shots that ended are forgotten; paused ones are kept.
  oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(),
                                 [&](const OneShot& shot) {
                                   // IsPlaying is false for a paused voice too, so both tests are
                                   // needed to tell an ended one from a paused one.
                                   return !sound.IsPlaying(shot.voice) && !sound.IsPaused(shot.voice);
                                 }),
                  oneShots_.end());
  sound.Change(main_, SettingsFor(1.0f));
  for (const OneShot& shot : oneShots_) {
    // Rebuilt with the scale given to PlayOneShot, so a change of the source's volume keeps each
    // shot's relative loudness.
    VoiceSettings settings = SettingsFor(shot.volumeScale);
    // SettingsFor copies the source's loop flag, which would otherwise make a running one-shot
    // repeat.
    settings.loop = false;
    sound.Change(shot.voice, settings);
  }
}

}  // namespace engine
