#pragma once
// A ceiling light under a switch. It keeps its flicker clip and the glow of its
// fitting (the second material of its parent's mesh) in step with the light;
// a lamp that is only a glowing material keeps its own material's glow instead.
#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/render/Light.h"

class WallLamp : public engine::Component {
 public:
  /// The fitting's glow is its mesh's second material.
  static constexpr int kGlowSlot = 1;

  /// No light: the lamp is only a glowing material on this object.
  bool onlyMaterial = false;
  /// The light plays a looping flicker clip (the Animation on this object).
  bool isFilckering = false;
  bool isOn = true;

  void Start() override;
  void Update() override;
  void LightState(bool State);

 private:
  engine::Light* OwnLight() const { return GetComponent<engine::Light>(); }
  engine::Animation* Flicker() const { return GetComponent<engine::Animation>(); }
  void SetFlicker(bool playing) const;
};
