/*
 * Starts or toggles one audio source, depending on audioType. Both modes ask the source itself
 * whether it is playing.
 */
#include "level/InteractAudio.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

void InteractAudio::UseObject() {
  engine::AudioSource* source = audioS.get();
  if (!source) {
    engine::Log::Warning(name() + ": InteractAudio has no audio source to play");
    return;
  }
  if (audioType == AudioType::Switch) {
    Switch(*source);
    return;
  }
  if (!source->isPlaying()) source->Play();
}

void InteractAudio::Switch(engine::AudioSource& source) {
  if (switchSound) engine::AudioSource::PlayClipAtPoint(*engine(), switchSound, transform()->position(), switchVolume);
  // The source decides, not the isPlaying field, which only records the last toggle. A sound that
  // ended by itself therefore starts again on the next use.
  if (!source.isPlaying()) {
    source.Play();
    isPlaying = true;
  } else {
    source.Stop();
    isPlaying = false;
  }
}

engine::MessageTable InteractAudio::Messages() const {
  static const engine::MessageEntry table[] = {
      engine::Message<static_cast<void (InteractAudio::*)()>(&InteractAudio::UseObject)>("UseObject")};
  return table;
}
