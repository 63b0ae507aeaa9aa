#pragma once
// The battery flashlight in hand. Drawn and put away through the item switcher
// (its toggle key goes through the switcher too); while on it drains its
// battery, and its beam dims in 5 % bands that the HUD gauge `BatteryRemaining`
// shows. A battery from the inventory refills it back to the charge it had at
// the start of play. Charge is percent (0..100), times seconds.
//
// Its clips sit on this object, so that their events reach it: the draw and the
// reload clip carry "Event_FlashlightOn", which toggles the beam. The visible
// flashlight is the child `FlashlightGO`.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/anim/Animation.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Light.h"
#include "engine/ui/Image.h"
#include "interaction/BatterySpritesClass.h"
#include "interaction/HandLight.h"

class FlashlightScript : public HandLight {
 public:
  // Designer settings.
  engine::Ref<engine::Animation> AnimationComp;
  engine::Ref<engine::Image> BatterySprite;
  engine::Ref<engine::GameObject> BatterySpriteUI;
  BatterySpritesClass BatterySprites;
  int32_t FlashlightInventoryID = -1;
  engine::Ref<engine::AudioSource> audioS;
  engine::Ref<engine::Light> LightObject;
  engine::AudioClipPtr ClickSound;
  float batteryLifeInSec = 300.0f;
  float batteryPercentage = 100.0f;
  /// Refills are accepted only below this charge.
  float canReloadPercent = 0.0f;
  engine::Ref<engine::GameObject> FlashlightGO;
  std::string DrawAnim, HideAnim, ReloadAnim, IdleAnim;
  float DrawSpeed = 1.0f, HideSpeed = 1.0f, ReloadSpeed = 1.0f;
  /// The gauge's tint at or below 1 %.
  engine::Color lowBatteryColour{0.9f, 0.1f, 0.1f, 1.0f};

  // State.
  bool isOn = false;
  bool isSelected = false;
  bool isReloading = false;
  /// Charge at the start of play; a refill restores it.
  float defaultLightPercentagle = 100.0f;

  void Awake() override;
  void Start() override;
  void Update() override;

  void Select();
  void Deselect() override;
  void Disable();
  void LoaderSetItemEnabled();
  void Reload();
  /// Clip event: the beam toggles with a click.
  void Event_FlashlightOn();
  void OnSave();
  void OnLoad(const nlohmann::json& token);

  /// In hand, not refilling, and the charge below canReloadPercent.
  bool CanReload() const override;
  /// The visible flashlight is out.
  bool Shown() const;

  engine::MessageTable Messages() const override;

 protected:
  const std::string& IdleClip() const override { return IdleAnim; }
  engine::Animation* HandClips() const override { return AnimationComp.get(); }

 private:
  void SetShown(bool shown);
  void Click();
  void Drain();
  void ShowCharge();
  engine::Routine deselectFlashlight();
  engine::Routine reloadFlashlight();

  /// A put-away that arrived during a refill, carried out when the refill ends.
  bool deselectAfterReload_ = false;
};
