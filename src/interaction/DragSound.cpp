/*
 * Plays a clip at the object's position when a grab message arrives, with two flags deciding
 * whether this grab sounds.
 */
#include "interaction/DragSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"

void DragSound::OnRigidbodyDrag() {
  if (isPlayed) return;
  isPlayed = true;
  if (soundType == dragSoundType::Once) {
    // A release clears isPlayed but not this flag, so the sound stays spent.
    if (once) return;
    once = true;
  }
  if (dragSound) engine::AudioSource::PlayClipAtPoint(*engine(), dragSound, transform()->position(), dragVolume);
}

engine::MessageTable DragSound::Messages() const {
  static const engine::MessageEntry table[] = {
      engine::Message<&DragSound::OnRigidbodyDrag>("OnRigidbodyDrag"),
      engine::Message<&DragSound::OnRigidbodyRelease>("OnRigidbodyRelease"),
  };
  return table;
}
