#pragma once
// A stand-alone lamp the player switches by using it: a light, an optional
// flicker clip and an object whose material glows while the light is on.
#include "engine/anim/Animation.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/render/Light.h"
#include "game/Roles.h"
#include "persistence/saves/SaveRoles.h"

enum class LampType { Static = 0, Normal = 1, Flickering = 2 };

class Lamp : public engine::Component, public TitledObjectRole, public LampSaveRole {
 public:
  TitleKind TitleKindOf() const override { return TitleKind::Lamp; }
  bool TitleOpenOrOn() const override { return isOn; }
  /// Volume (0..1) of the switching sounds.
  static constexpr float kSwitchVolume = 0.75f;

  LampType m_lampType = LampType::Normal;
  engine::Ref<engine::Light> switchLight;
  engine::Ref<engine::Animation> animationObject;
  /// The lamp itself when unset.
  engine::Ref<engine::GameObject> EmissionObject;
  bool isOn = false;
  engine::AudioClipPtr SwitchOn, SwitchOff;

  void Awake() override;
  void Start() override;
  void Update() override;
  engine::MessageTable Messages() const override;

  void UseObject();
  void SwitchLamp(bool LampState);
  /// After a restored game has set `isOn`.
  void OnLoad() override;
  bool IsLampOn() const override { return isOn; }
  void SetLampOn(bool on) override { isOn = on; }

 private:
  void LoopFlicker(bool playing) const;
};
