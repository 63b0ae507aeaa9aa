/*
 * Starts a named animation clip once, with a sound at this object's own position.
 */
#include "level/InteractAnimation.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

void InteractAnimation::Interact() {
  if (isInteracted) return;
  // Set before the clip is looked up, so a missing clip is warned about once and later uses do
  // nothing.
  isInteracted = true;
  engine::AnimationState* clip = AnimationObject ? (*AnimationObject)[Animation] : nullptr;
  if (!clip) {
    engine::Log::Warning(name() + ": InteractAnimation has no clip \"" + Animation + "\" to play");
    return;
  }
  clip->speed = animationSpeed;
  AnimationObject->Play(Animation);
  if (AnimationAudio) engine::AudioSource::PlayClipAtPoint(*engine(), AnimationAudio, transform()->position(), kAudioVolume);
}

engine::MessageTable InteractAnimation::Messages() const {
  static const engine::MessageEntry table[] = {engine::Message<&InteractAnimation::Interact>("Interact")};
  return table;
}
