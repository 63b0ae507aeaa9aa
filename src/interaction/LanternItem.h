#pragma once
// The oil lantern in hand. Drawn and put away through the item switcher; its
// light rises when drawn and sinks when put away. While in hand it burns oil,
// and at every `lightReductionRate` percent of oil (95, 90, 85 ... at the
// default 5) its light drops by a twentieth and the HUD gauge `OilRemaining`
// shows the next picture "Oil_95", "Oil_90" ... An oil bottle from the
// inventory refills it to the oil it had at the start of play. Oil is percent
// (0..100), speeds intensity per second, times seconds.
//
// Its clips sit on this object; `LanternGO` is the visible lantern and
// `LanternLight` its flame's light, whose first child is the flame mesh.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/anim/Animation.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "interaction/HandLight.h"

class LanternItem : public HandLight {
 public:
  /// Where the gauge pictures are loaded from.
  static constexpr const char* kOilSpriteFolder = "Icons/OilPercentagle/";
  /// Intensity per second of one dimming step.
  static constexpr float kDimSpeed = 0.15f;

  // Designer settings.
  engine::Ref<engine::Animation> anim;
  engine::Ref<engine::AudioSource> audioS;
  engine::Ref<engine::Image> OilSprite;
  engine::Ref<engine::Light> LanternLight;
  std::string spritePrefix = "Oil_";
  float oilLifeInSec = 300.0f;
  float oilPercentage = 100.0f;
  /// Percent of oil per dimming step.
  float lightReductionRate = 5.0f;
  float canReloadPercent = 0.0f;
  /// Light change per second when drawn and put away.
  float hideIntensitySpeed = 1.0f;
  /// Light rise per second after a refill.
  float oilReloadSpeed = 1.0f;
  /// Seconds between the refill clip's start and the refill.
  float timeWaitToReload = 0.0f;
  int32_t lanternInventoryID = -1;
  engine::Ref<engine::GameObject> LanternGO;
  std::string DrawAnim, HideAnim, ReloadAnim, IdleAnim;
  float DrawSpeed = 1.0f, HideSpeed = 1.0f, ReloadSpeed = 1.0f;
  engine::AudioClipPtr ShowSound, HideSound, ReloadOilSound;
  float ShowVolume = 1.0f, HideVolume = 1.0f, ReloadVolume = 1.0f;

  // State.
  bool showSprite = false;
  bool isSelected = false;
  bool isSelecting = false;
  bool isReloading = false;
  /// Oil level at which the next dimming step happens.
  float reductionFactor = 95.0f;
  /// Light intensity of the current step.
  float reduceIntensity = 1.0f;
  /// Intensity to return to when drawn again.
  float oldIntensity = 1.0f;
  /// The light's intensity set in the scene, taken before the first frame.
  float fullIntnesity = 1.0f;
  /// Oil at the start of play; a refill restores it.
  float defaultOilPercentagle = 100.0f;
  std::string currentSprite;
  /// The flame's tint; its alpha fades with the light.
  engine::Color FlameTint = engine::Color::white();

  void Start() override;
  void Update() override;

  void Select();
  void Deselect() override;
  void Disable();
  void LoaderSetItemEnabled();
  void Reload();
  void OnSave();
  void OnLoad(const nlohmann::json& token);

  /// In hand, not refilling, and the oil below canReloadPercent.
  bool CanReload() const override;
  bool Shown() const;

  engine::MessageTable Messages() const override;

 protected:
  const std::string& IdleClip() const override { return IdleAnim; }
  engine::Animation* HandClips() const override { return anim.get(); }

 private:
  void SetShown(bool shown);
  void PlaySound(const engine::AudioClipPtr& clip, float volume) const;
  /// The gauge picture and the next dimming level for the oil there is now.
  void SetOilStep();
  void BurnOil();
  void DimOneStep();
  void ShowOil();
  /// Light intensity and flame alpha move together.
  void ChangeBrightness(float delta);
  void SetBrightness(float value);
  float Intensity() const;
  engine::Routine drawLantern();
  engine::Routine putAwayLantern();
  engine::Routine dimLantern();
  engine::Routine reloadLantern();

  engine::Ref<engine::Renderer> flame_;
  std::string loadedSprite_;
  bool deselectAfterReload_ = false;
};
