/*
 * Reads the reload key each frame, trades one counted battery for a full charge, then brings the
 * count back into range and refreshes canPickup, which decides whether the next AddBattery is
 * accepted.
 */
#include "interaction/BatteryUI.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/ScriptManager.h"
#include "game/VELK_GameManager.h"
#include "interaction/FlashlightScript.h"

void BatteryUI::Start() {
  if (!Flashlight) Flashlight = GetComponent<FlashlightScript>();
  if (!scriptManager) scriptManager = transform()->root()->GetComponentInChildren<ScriptManager>(true);
  if (!gameManager && scriptManager) gameManager = scriptManager->GetScript<VELK_GameManager>();
  if (!Flashlight) engine::Log::Error(name() + ": BatteryUI finds no flashlight; its batteries go nowhere");
}

void BatteryUI::Update() {
  if (Flashlight && Flashlight->Shown() && input().GetKeyDown(BatteryReloadKey) && Batteries >= 1 &&
      Batteries <= MaxBatteries) {
    PutInBattery();
  }
  KeepCountInRange();
}

// Uses Flashlight unchecked, so callers must test it first, as Update does.
void BatteryUI::PutInBattery() {
  if (Flashlight->batteryPercentage >= kReloadBelow) return;
  Flashlight->batteryPercentage = 100.0f;
  --Batteries;
  if (ReloadBatteriesSound)
    engine::AudioSource::PlayClipAtPoint(*engine(), ReloadBatteriesSound, transform()->position(), kReloadVolume);
}

void BatteryUI::KeepCountInRange() {
  Batteries = std::clamp(Batteries, 0, std::max(0, MaxBatteries));
  // Applied after the clamp, so the minimum wins: with MinBatteries 1, a spent last battery is
  // counted again.
  if (Batteries <= MinBatteries) Batteries = MinBatteries;
  canPickup = Batteries < MaxBatteries;
}

void BatteryUI::AddBattery(int quantity) {
  if (!canPickup) {
    if (gameManager) gameManager->WarningMessage(MaxBatteryText);
    return;
  }
  // May overshoot until the next Update: 4 of 5 plus 3 gives 7, then is cut to 5.
  Batteries += quantity;
  if (gameManager) gameManager->AddPickupMessage(PickupText);
}

engine::MessageTable BatteryUI::Messages() const {
  static const engine::MessageEntry table[] = {engine::Message<&BatteryUI::AddBattery>("AddBattery")};
  return table;
}
