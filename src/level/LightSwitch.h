#pragma once
// A room's light switch: it switches a set of ceiling lights and the glow of
// their fittings (the second material of the mesh each light hangs under).
// Without power it refuses with a hint and changes nothing; the building's
// power forces it off at every power loss and on when the power returns.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/Animation.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Light.h"
#include "yandere/ai/YandereRoles.h"

class Electricity;

class LightSwitch : public LightSwitchRole {
 public:
  static constexpr const char* kSaveKey = "isOn";
  /// Volume (0..1) of the click.
  static constexpr float kClickVolume = 0.6f;
  /// The fitting's glow is its mesh's second material.
  static constexpr int kGlowSlot = 1;

  engine::Ref<Electricity> electricity;
  /// Replaced before the first frame by the power's hint.
  std::string ElectricityOffHint = "好像断了电，到外面去开。";
  std::vector<engine::Ref<engine::Light>> switchLight;
  engine::Ref<engine::Animation> SwitchAnim;
  std::string AnimSwitchOn, AnimSwitchOff;
  engine::AudioClipPtr SwitchOn, SwitchOff;
  bool isOn = false;
  /// Mirrors the power every frame; true without an Electricity.
  bool canSwitchOn = true;
  engine::Color OnColor = engine::Color::white();
  engine::Color OffColor = engine::Color::black();

  void Start() override;
  void Update() override;
  engine::MessageTable Messages() const override;

  bool IsOn() const override { return isOn; }
  void UseObject() override;
  void DefaultSwitchOn();
  void DefaultSwitchOff();
  void OnSave();
  void OnLoad(nlohmann::json token);

 private:
  /// Lights, lamps and glow to `on`; the click and the switch's clip when `click`.
  void Switch(bool on, bool click);
  /// Lamps, lights and glow to `on`, with no sound or clip.
  void ShowState(bool on);
  void SetGlow(engine::Light& light, const engine::Color& color) const;
};
