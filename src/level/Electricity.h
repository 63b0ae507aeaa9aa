#pragma once
// The building's power, on the game manager's object. Off at the start; the
// power lever's up and down events switch it, and it fans the state out to
// every light switch, the main switch's indicator lamp and the two lamps
// beside the lever that tell whether the electric puzzle is solved. Turning
// the power on wakes the yandere.
//
// A scene without a security camera system skips the cameras' part of the
// fan-out; its monitors still follow the power.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "interaction/InteractionRoles.h"
#include "yandere/ai/YandereRoles.h"

class CCTVCameraSystem;
class CTVMonitor;
class DynamicObject;
class ElectricPuzzle;
class LightSwitch;
class VELK_GameManager;

class Electricity : public PowerRole {
 public:
  static constexpr const char* kPowerOffHint = "你需要恢复储藏室的电源。";

  engine::Ref<VELK_GameManager> gameManager;
  engine::Ref<ElectricPuzzle> electricPuzzle;
  /// Glows while the power is on; its first child carries a light.
  engine::Ref<engine::GameObject> LampIndicator;
  /// The main power lever ("powerswitch").
  engine::Ref<DynamicObject> powerSwitch;
  /// Every light switch of the scene, found before the first frame.
  std::vector<engine::Ref<LightSwitch>> lightSwitch;
  /// Every security monitor, by monitor index, found before the first frame.
  std::vector<engine::Ref<CTVMonitor>> monitors;
  engine::Ref<CCTVCameraSystem> camSystem;
  bool isPoweredOn = false;

  void Start() override;
  engine::MessageTable Messages() const override;

  bool IsPowerOff() const override { return !isPoweredOn; }
  void SwitcherUp();
  void SwitcherDown();
  void ElectricityOff(const std::string& Hint);
  void DefaultSwitchOnLights();
  void DefaultSwitchOffLights();
  void ActivateCameraSystemAndMonitors();
  void DectivateCameraSystemAndMonitors();

 private:
  void SetIndicatorLamp(bool on);
  /// Index 0 lit for power on with the puzzle solved, index 1 for power off with it solved.
  void ShowPuzzleIndicators();
  void WakeTheYandere();
  void WarnNoCameraSystem();
  /// The monitor of channel 0, which a power cut leaves on camera 0.
  CTVMonitor* FirstMonitor() const;

  engine::Ref<YandereRole> yandere_;
  engine::Ref<SoundManagerRole> sounds_;
  bool warnedNoCameras_ = false;
};
