#include "level/TriggerSound.h"

#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "level/TrapPlayer.h"

// The player's body is what walks in, whatever the volume was first meant to wait for.
void TriggerSound::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag(kPlayerTag)) return;
  if (auto* volume = GetComponent<engine::Collider>()) volume->setEnabled(false);
  PlayOwnAnimation();
  if (!m_Sound) {
    engine::Log::Error(Kind() + ": Sound not specified for - " + name());
    return;
  }
  engine::AudioSource::PlayClipAtPoint(*engine(), m_Sound, transform()->position());
}

void TriggerAnimSound::PlayOwnAnimation() {
  if (auto* animation = GetComponent<engine::Animation>()) animation->Play();
}
