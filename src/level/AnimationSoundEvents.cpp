/*
 * Matches an event name against the sound entries and plays each match through Play, which prefers
 * the `Audio` source and otherwise plays at the object's position.
 */
#include "level/AnimationSoundEvents.h"

#include "engine/core/Engine.h"

void AnimationSoundEvents::Awake() {
  if (!Audio) Audio = GetComponent<engine::AudioSource>();
}

void AnimationSoundEvents::EventPlaySound(const std::string& SoundEvent) {
  for (events& entry : SoundEvents) {
    if (entry.eventName != SoundEvent || !entry.eventSound) continue;
    if (entry.playMode == SoundMode::Once) {
      // The flag belongs to the entry, so other entries with the same name still play.
      if (entry.isPlayed) continue;
      entry.isPlayed = true;
    }
    Play(entry.eventSound);
  }
}

void AnimationSoundEvents::Play(const engine::AudioClipPtr& sound) {
  if (engine::AudioSource* source = Audio.get()) {
    // The source holds one clip, so a later match in the same event replaces the earlier one.
    source->clip = sound;
    source->volume = soundVolume;
    source->Play();
    return;
  }
  engine::AudioSource::PlayClipAtPoint(*engine(), sound, transform()->position(), soundVolume);
}

engine::MessageTable AnimationSoundEvents::Messages() const {
  static const engine::MessageEntry table[] = {
      engine::Message<&AnimationSoundEvents::EventPlaySound>("EventPlaySound")};
  return table;
}
