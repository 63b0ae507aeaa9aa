#pragma once
// A security monitor: one screen showing one camera at a time through its
// channel (monitorIndex), the camera's name above it and a no-signal overlay
// for a camera without power. Using it steps to the next camera; it works only
// while it has power.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/ui/TextMesh.h"

class CCTVCameraSystem;

class CTVMonitor : public engine::Component {
 public:
  /// Which channel the screen shows.
  int32_t monitorIndex = 0;
  engine::Ref<CCTVCameraSystem> cameraSystem;
  /// The screen's own material.
  std::shared_ptr<engine::Material> currentMaterial;
  int32_t currentCamera = 0;
  bool hasPower = false;
  engine::Ref<engine::TextMesh> camNam;
  /// Shown over the screen while the chosen camera has no power.
  engine::Ref<engine::GameObject> noPower;
  engine::AudioClipPtr clickSound;
  engine::Ref<engine::AudioSource> source;

  void Start() override;
  engine::MessageTable Messages() const override;

  /// The next camera, with a click; nothing without power.
  void UseObject();
  void GetPower();
  void LoosePower();

  /// The screen black and without a picture.
  void BlankScreen() const;
  void ShowOverlayAndName(bool shown) const;
};
