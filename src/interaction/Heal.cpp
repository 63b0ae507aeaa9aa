#include "interaction/Heal.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "player/body/HealthManager.h"

void Heal::Start() {
  if (hm) return;
  engine::Camera* camera = engine::Camera::main(*engine());
  if (camera) hm = camera->transform()->root()->gameObject()->GetComponent<HealthManager>();
  if (!hm) engine::Log::Error(name() + ": no HealthManager on the main camera's root; the heal cannot be used");
}

void Heal::UseObject() {
  if (!hm) return;
  hm->ApplyHeal(HealAmout);
  // The ceiling is the health manager's maximum (200), so at 100 health this
  // heals nothing and is still used up, as the inventory's heal is.
  if (hm->isMaximum) return;
  if (HealSound) engine::AudioSource::PlayClipAtPoint(*engine(), HealSound, transform()->position(), 1.0f);
  engine()->Destroy(gameObject());
}

engine::MessageTable Heal::Messages() const {
  static const engine::MessageEntry table[] = {engine::Message<&Heal::UseObject>("UseObject")};
  return table;
}
