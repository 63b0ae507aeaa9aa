/*
 * Keeps a lamp's light, flicker clip and glow in step with isOn. SwitchLamp changes all of them
 * with a sound, while Start applies the initial state silently. The glow is not set there: Update
 * derives it each frame from the light itself.
 */
#include "level/Lamp.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"

void Lamp::Awake() {
  if (!EmissionObject) EmissionObject = gameObject();
}

void Lamp::Start() {
  if (isOn) LoopFlicker(true);
  if (switchLight) switchLight->setEnabled(isOn);
}

void Lamp::Update() {
  // A Static lamp keeps the emission its material already has.
  if (m_lampType == LampType::Static || !EmissionObject) return;
  auto* mesh = EmissionObject->GetComponent<engine::MeshRenderer>();
  if (!mesh || mesh->materialCount() == 0) return;
  // Reads the light and not isOn, so the glow also follows a light that something else turns on or
  // off. Without a light the glow is black.
  const bool lit = switchLight && switchLight->enabled();
  mesh->material()->SetColor(engine::MaterialProperty::EmissionColor,
                             lit ? engine::Color::white() : engine::Color::black());
}

void Lamp::UseObject() { SwitchLamp(!isOn); }

void Lamp::SwitchLamp(bool LampState) {
  LoopFlicker(LampState);
  if (switchLight) switchLight->setEnabled(LampState);
  isOn = LampState;
  const engine::AudioClipPtr& clip = LampState ? SwitchOn : SwitchOff;
  if (clip) engine::AudioSource::PlayClipAtPoint(*engine(), clip, transform()->position(), kSwitchVolume);
}

void Lamp::OnLoad() {
  if (isOn) LoopFlicker(true);
}

void Lamp::LoopFlicker(bool playing) const {
  // Only the Flickering type uses the clip; for the others this call does nothing.
  if (m_lampType != LampType::Flickering || !animationObject) return;
  if (playing) {
    animationObject->wrapMode = engine::WrapMode::Loop;
    animationObject->Play();
  } else {
    animationObject->Stop();
  }
}

engine::MessageTable Lamp::Messages() const {
  static const engine::MessageEntry table[] = {
      engine::Message<&Lamp::UseObject>("UseObject"),
      engine::Message<&Lamp::SwitchLamp>("SwitchLamp"),
      engine::Message<&Lamp::OnLoad>("OnLoad"),
  };
  return table;
}
