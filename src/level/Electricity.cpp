/*
 * Holds the power state and passes each change on to the lights, cameras, monitors, lamps and the
 * yandere. Start collects the scene's objects, and later changes walk those lists without
 * searching again. SwitcherUp and SwitcherDown set isPoweredOn before they update the puzzle
 * indicators, which read it. The puzzle's solved flag decides whether those indicators light and
 * whether a raised lever is used again at once.
 */
#include "level/Electricity.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "game/VELK_GameManager.h"
#include "interaction/DynamicObject.h"
#include "level/CCTVCameraSystem.h"
#include "level/CTVMonitor.h"
#include "level/ElectricPuzzle.h"
#include "level/LightSwitch.h"

void Electricity::Start() {
  isPoweredOn = false;
  if (!gameManager) gameManager = GetComponent<VELK_GameManager>();
  if (!electricPuzzle) electricPuzzle = engine()->FindObjectOfType<ElectricPuzzle>();
  if (!electricPuzzle) engine::Log::Warning(name() + ": no electric puzzle in the scene; the main switch indicators stay dark");
  yandere_ = engine()->FindObjectOfType<YandereRole>();
  sounds_ = engine()->FindObjectOfType<SoundManagerRole>();
  // Entries already in the list are dropped first, so that a switch is not told twice of one
  // change.
  lightSwitch.clear();
  for (LightSwitch* each : engine()->FindObjectsOfType<LightSwitch>(true)) {
    each->ElectricityOffHint = kPowerOffHint;
    lightSwitch.emplace_back(each);
  }
  monitors.clear();
  for (CTVMonitor* each : engine()->FindObjectsOfType<CTVMonitor>(true)) monitors.emplace_back(each);
  // Monitors gain and lose power in this order, lowest index first. The entries were just found in
  // the scene, so the key is read without a null check.
  std::ranges::sort(monitors, {}, [](const engine::Ref<CTVMonitor>& each) { return each->monitorIndex; });
  if (!camSystem) camSystem = engine()->FindObjectOfType<CCTVCameraSystem>();
}

void Electricity::SwitcherUp() {
  isPoweredOn = true;
  SetIndicatorLamp(true);
  DefaultSwitchOnLights();
  ActivateCameraSystemAndMonitors();
  WakeTheYandere();
  if (electricPuzzle && electricPuzzle->puzzleSolved) {
    ShowPuzzleIndicators();
  } else {
    // The lever cannot stay up on an unsolved puzzle: using it again shows the circuit hint.
    if (powerSwitch) powerSwitch->UseObject(false);
    if (electricPuzzle) electricPuzzle->HideIndicators();
  }
}

void Electricity::SwitcherDown() {
  if (SoundManagerRole* sounds = sounds_.get()) sounds->PlayPowerSwitch();
  isPoweredOn = false;
  SetIndicatorLamp(false);
  DefaultSwitchOffLights();
  DectivateCameraSystemAndMonitors();
  if (electricPuzzle && electricPuzzle->puzzleSolved) {
    ShowPuzzleIndicators();
  } else if (electricPuzzle) {
    electricPuzzle->HideIndicators();
  }
}

void Electricity::ElectricityOff(const std::string& Hint) {
  if (gameManager) gameManager->ShowHint(Hint);
}

void Electricity::DefaultSwitchOnLights() {
  for (const auto& each : lightSwitch) {
    if (each) each->DefaultSwitchOn();
  }
}

void Electricity::DefaultSwitchOffLights() {
  for (const auto& each : lightSwitch) {
    if (each) each->DefaultSwitchOff();
  }
}

void Electricity::ActivateCameraSystemAndMonitors() {
  if (camSystem) {
    // The cameras get power before the monitors because GetPower asks for a picture at once, and a
    // camera without power gives only the no-signal overlay.
    camSystem->ActivateAllCameras();
  } else {
    WarnNoCameraSystem();
  }
  for (const auto& each : monitors) {
    if (each) each->GetPower();
  }
}

// Camera 0 keeps its power through a cut, so the monitor of channel 0 is put on it and skipped by
// the loop below. With monitors 0, 1 and 2, only 1 and 2 lose power. If no monitor has index 0,
// first is null and they all go dark.
void Electricity::DectivateCameraSystemAndMonitors() {
  CTVMonitor* first = FirstMonitor();
  if (camSystem) {
    camSystem->DeActivateAllCameras();
    if (first) camSystem->SwitchCameraForMonitor(*first, 0);
  } else {
    WarnNoCameraSystem();
  }
  for (const auto& each : monitors) {
    if (each && each.get() != first) each->LoosePower();
  }
}

CTVMonitor* Electricity::FirstMonitor() const {
  for (const auto& each : monitors) {
    // Should two monitors share index 0, the first in the list is taken and the other loses power
    // like the rest.
    if (each && each->monitorIndex == 0) return each.get();
  }
  return nullptr;
}

void Electricity::WarnNoCameraSystem() {
  // Both power changes come through here, so the flag keeps the log to one line however often the
  // lever moves.
  if (warnedNoCameras_) return;
  warnedNoCameras_ = true;
  engine::Log::Info(name() + ": no CCTV camera system in the scene; only the monitors follow the power");
}

void Electricity::SetIndicatorLamp(bool on) {
  if (!LampIndicator) return;
  if (auto* mesh = LampIndicator->GetComponent<engine::MeshRenderer>(); mesh && mesh->materialCount() > 0) {
    mesh->material()->SetColor(engine::MaterialProperty::EmissionColor, on ? engine::Color::white() : engine::Color::black());
  }
  // The light is looked for on the first child only, so the order of the lamp's children matters.
  const auto& children = LampIndicator->transform()->children();
  if (children.empty()) return;
  if (auto* light = children.front()->GetComponent<engine::Light>()) light->setEnabled(on);
}

// Callers must have checked that electricPuzzle is set and solved; neither is tested here.
void Electricity::ShowPuzzleIndicators() { electricPuzzle->ShowIndicator(isPoweredOn ? 0 : 1); }

void Electricity::WakeTheYandere() {
  YandereRole* her = yandere_.get();
  if (!her) return;
  // In her scare state she is put straight into the attack; in other states she is alerted to the
  // player instead.
  if (her->AIStateValue() == AIStateNumber::ScarePlayer) {
    her->SetAIStateValue(AIStateNumber::Attacking);
  } else {
    her->AlertToPlayerPosition(true, false);
  }
}

engine::MessageTable Electricity::Messages() const {
  static const engine::MessageEntry table[] = {
      engine::Message<&Electricity::SwitcherUp>("SwitcherUp"),
      engine::Message<&Electricity::SwitcherDown>("SwitcherDown"),
      engine::Message<&Electricity::DefaultSwitchOnLights>("DefaultSwitchOnLights"),
      engine::Message<&Electricity::DefaultSwitchOffLights>("DefaultSwitchOffLights"),
  };
  return table;
}
