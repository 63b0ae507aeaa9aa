/*
 * Switches a group of lights together with their wall lamps and glowing fittings. UseObject and
 * the two default methods go through Switch, which adds sound and animation to ShowState; OnLoad
 * calls ShowState directly to stay silent. Update copies the power state into canSwitchOn, which
 * only UseObject checks, so the default methods work regardless of power.
 */
#include "level/LightSwitch.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "kit/SaveHelper.h"
#include "level/Electricity.h"
#include "level/WallLamp.h"

void LightSwitch::Start() {
  if (!electricity) electricity = engine()->FindObjectOfType<Electricity>();
  // A switch that starts without power goes dark, even if isOn was set.
  if (electricity && !electricity->isPoweredOn) DefaultSwitchOff();
}

void LightSwitch::Update() { canSwitchOn = !electricity || electricity->isPoweredOn; }

void LightSwitch::UseObject() {
  if (!canSwitchOn) {
    // Without power the hint goes to Electricity and isOn stays as it was.
    if (electricity) electricity->ElectricityOff(ElectricityOffHint);
    return;
  }
  Switch(!isOn, true);
}

void LightSwitch::DefaultSwitchOn() { Switch(true, true); }

void LightSwitch::DefaultSwitchOff() { Switch(false, false); }

void LightSwitch::Switch(bool on, bool click) {
  ShowState(on);
  const engine::AudioClipPtr& clip = on ? SwitchOn : SwitchOff;
  // The click flag gates only the sound; the animation below plays either way.
  if (click && clip) engine::AudioSource::PlayClipAtPoint(*engine(), clip, transform()->position(), kClickVolume);
  if (SwitchAnim) SwitchAnim->Play(on ? AnimSwitchOn : AnimSwitchOff);
  isOn = on;
}

void LightSwitch::ShowState(bool on) {
  for (const auto& light : switchLight) {
    if (!light) continue;
    if (auto* lamp = light->GetComponent<WallLamp>()) lamp->LightState(on);
    SetGlow(*light, on ? OnColor : OffColor);
    light->setEnabled(on);
  }
}

void LightSwitch::SetGlow(engine::Light& light, const engine::Color& color) const {
  // The glow belongs to the mesh on the light's parent. A light without a parent, or a mesh with
  // fewer than two materials, gets no glow change.
  engine::Transform* fitting = light.transform()->parent();
  auto* mesh = fitting ? fitting->gameObject()->GetComponent<engine::MeshRenderer>() : nullptr;
  if (!mesh || mesh->materialCount() <= kGlowSlot) return;
  mesh->material(kGlowSlot)->SetColor(engine::MaterialProperty::EmissionColor, color);
}

void LightSwitch::OnSave() {
  if (auto* helper = GetComponent<kit::SaveHelper>()) helper->SetValue(kSaveKey, isOn);
}

// A restored switch takes the look of its state, as switching it would, but
// silently: the glow in its own On or Off colour, lamps and lights in step.
void LightSwitch::OnLoad(nlohmann::json token) {
  // The order matters: a non-object must be refused before its key is read, and operator[] on a
  // non-const json would insert a missing key. A number such as 1 is refused too.
  if (!token.is_object() || !token.contains(kSaveKey) || !token[kSaveKey].is_boolean()) {
    engine::Log::Warning(name() + ": saved light switch has no boolean \"isOn\"; it keeps its state");
    return;
  }
  isOn = token[kSaveKey].get<bool>();
  ShowState(isOn);
}

engine::MessageTable LightSwitch::Messages() const {
  static const engine::MessageEntry table[] = {
      engine::Message<static_cast<void (LightSwitch::*)()>(&LightSwitch::UseObject)>("UseObject"),
      engine::Message<&LightSwitch::DefaultSwitchOn>("DefaultSwitchOn"),
      engine::Message<&LightSwitch::DefaultSwitchOff>("DefaultSwitchOff"),
      engine::Message<&LightSwitch::OnSave>("OnSave"),
      engine::Message<&LightSwitch::OnLoad>("OnLoad"),
  };
  return table;
}
