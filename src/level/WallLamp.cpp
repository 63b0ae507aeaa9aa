/*
 * Switches a lamp and sets its emission colour to white or black every frame. `LightState` records
 * the state and passes it to the flicker clip and the light, while `Update` reads the light itself
 * rather than `isOn`, unless the lamp is only a material.
 */
#include "level/WallLamp.h"

#include "engine/render/MeshRenderer.h"

void WallLamp::Start() {
  if (!isFilckering) {
    SetFlicker(false);
    return;
  }
  const engine::Light* light = OwnLight();
  SetFlicker(light && light->enabled());
}

void WallLamp::LightState(bool State) {
  isOn = State;
  if (onlyMaterial) return;
  if (isFilckering) SetFlicker(State);
  if (engine::Light* light = OwnLight()) light->setEnabled(State);
}

void WallLamp::SetFlicker(bool playing) const {
  engine::Animation* flicker = Flicker();
  if (!flicker) return;
  if (playing) {
    flicker->setEnabled(true);
    flicker->wrapMode = engine::WrapMode::Loop;
    flicker->Play();
  } else {
    flicker->Stop();
    flicker->setEnabled(false);
  }
}

// The glow follows the light, so a flickering light's fitting flickers with it.
void WallLamp::Update() {
  engine::MeshRenderer* mesh = nullptr;
  int slot = 0;
  bool lit = isOn;
  if (onlyMaterial) {
    mesh = GetComponent<engine::MeshRenderer>();
  } else {
    engine::Transform* fitting = transform()->parent();
    mesh = fitting ? fitting->gameObject()->GetComponent<engine::MeshRenderer>() : nullptr;
    slot = kGlowSlot;
    const engine::Light* light = OwnLight();
    lit = light && light->enabled();
  }
  // The count must exceed the slot: a parent mesh with one material has only slot 0, so slot 1 is
  // left alone.
  if (!mesh || mesh->materialCount() <= slot) return;
  mesh->material(slot)->SetColor(engine::MaterialProperty::EmissionColor,
                                 lit ? engine::Color::white() : engine::Color::black());
}
