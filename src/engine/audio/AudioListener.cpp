/*
 * Registers the listener with the audio system on waking and passes the volume calls on to that
 * system; the component itself stores no volume.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

namespace engine {

void AudioListener::Awake() { engine()->System<AudioSystem>().Add(this); }

float AudioListener::volume(Engine& engine) { return engine.System<AudioSystem>().listenerVolume(); }

void AudioListener::setVolume(Engine& engine, float volume) { engine.System<AudioSystem>().setListenerVolume(volume); }

}  // namespace engine
