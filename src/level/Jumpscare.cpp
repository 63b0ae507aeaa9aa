/*
 * Plays a fright once, when a collider with the player's tag first enters. isPlayed is set before
 * the effects, and a missing animation, sound or shake is skipped without stopping the others.
 */
#include "level/Jumpscare.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "level/TrapPlayer.h"

void Jumpscare::Start() {
  if (!effects) effects = engine()->FindObjectOfType<kit::ScareEffects>();
}

void Jumpscare::OnTriggerEnter(engine::Collider& other) {
  if (isPlayed || !other.CompareTag(kPlayerTag)) return;
  isPlayed = true;
  if (AnimationObject) AnimationObject->Play();
  const engine::Camera* camera = engine::Camera::main(*engine());
  if (AnimationSound && camera) {
    engine::AudioSource::PlayClipAtPoint(*engine(), AnimationSound, camera->transform()->position(), SoundVolume);
  }
  if (effects) effects->Scare(ScareLevelSec);
}
