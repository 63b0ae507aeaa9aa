/*
 * Holds the one audio back end and keeps lists of the sources and listeners registered through
 * Add. Each EndOfFrame passes the listener's pose and volume to the back end, lets the sources
 * hand over their settings, and then moves sound time on. The order matters: the voices advance
 * with this frame's pitch and loop, not the last frame's.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

AudioSystem::AudioSystem(Engine& engine) : engine_(engine), backend_(std::make_unique<NullAudioBackend>()) {}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
  // Refusing null keeps backend_ set from the constructor on, which backend() and EndOfFrame rely
  // on when they dereference it unchecked.
  if (!backend) {
    Log::Error("AudioSystem: SetBackend was given no back end; the current one stays");
    return;
  }
  backend_ = std::move(backend);
}

void AudioSystem::setListenerVolume(float volume) {
  if (std::isnan(volume)) {
    Log::Error("AudioListener volume is not a number; it stays " + std::to_string(listenerVolume_));
    return;
  }
  listenerVolume_ = Mathf::Clamp01(volume);
}

void AudioSystem::PlayClipAtPoint(const AudioClipPtr& clip, const Vector3& position, float volume) {
  if (!clip) {
    Log::Warning("PlayClipAtPoint was given no clip");
    return;
  }
  VoiceSettings settings;
  settings.volume = Mathf::Clamp01(volume);
  settings.spatial = true;
  settings.position = position;
  // The voice id is dropped, so no source can change or stop this sound later; its position stays
  // where it was given.
  backend_->Start(clip, settings);
}

void AudioSystem::Add(AudioSource* source) { sources_.emplace_back(source); }
void AudioSystem::Add(AudioListener* listener) { listeners_.emplace_back(listener); }

namespace {
template <class T>
void DropDestroyed(std::vector<Ref<T>>& list) {
  list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<T>& ref) { return !ref.get(); }), list.end());
}
}  // namespace

void AudioSystem::EndOfFrame() {
  // Must come before the loops below, which dereference every Ref without a null check.
  DropDestroyed(sources_);
  DropDestroyed(listeners_);
  // 1. The ears: the first listener that is switched on, else the world origin facing forward.
  Vector3 ears = Vec3::zero;
  Quaternion facing = Quat::identity;
  for (const Ref<AudioListener>& listener : listeners_) {
    if (listener->isActiveAndEnabled()) {
      ears = listener->transform()->position();
      facing = listener->transform()->rotation();
      break;
    }
  }
  backend_->SetListener(ears, listenerVolume_);
  backend_->SetListenerRotation(facing);
  // 2. The voices take up what game code set on their sources this frame.
  for (const Ref<AudioSource>& source : sources_) source->SyncVoices();
  // 3. Time moves on.
  backend_->Advance(engine_.time().unscaledDeltaTime());
}

}  // namespace engine
