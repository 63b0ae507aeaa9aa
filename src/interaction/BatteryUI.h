#pragma once
// The flashlight's legacy battery counter: spare batteries counted here rather
// than in the inventory, put in with `BatteryReloadKey` while the flashlight is
// out and below 90 %, which fills it to 100. Pickups add to the count up to
// `MaxBatteries`.
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/input/KeyCode.h"

class ScriptManager;
class VELK_GameManager;
class FlashlightScript;

class BatteryUI : public engine::Component {
 public:
  static constexpr float kReloadVolume = 0.75f;
  /// Below this charge (percent) a battery is put in.
  static constexpr float kReloadBelow = 90.0f;

  engine::Ref<ScriptManager> scriptManager;
  engine::Ref<VELK_GameManager> gameManager;
  /// The flashlight on this object when not set.
  engine::Ref<FlashlightScript> Flashlight;
  engine::AudioClipPtr ReloadBatteriesSound;
  engine::KeyCode BatteryReloadKey = engine::KeyCode::B;
  int32_t MinBatteries = 0;
  int32_t MaxBatteries = 5;
  std::string MaxBatteryText = "You have Max Batteries";
  std::string PickupText = "Battery +1";
  int32_t Batteries = 0;
  bool canPickup = true;

  void Start() override;
  void Update() override;
  /// Adds picked-up batteries, or warns that no more fit.
  void AddBattery(int quantity);

  engine::MessageTable Messages() const override;

 private:
  void PutInBattery();
  void KeepCountInRange();
};
