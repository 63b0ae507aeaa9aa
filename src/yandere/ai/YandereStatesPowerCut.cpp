// Her power cut: from her patrol she runs to the storage room, pulls the main
// power lever and then lies in wait there, crouched in a locker or standing
// inside the room (YandereStatesHiding.cpp). `MoveToLocation` is also the run
// to the room she hides a stolen key in (YandereStatesKeyTheft.cpp); what her
// arrival means is `slowDownType`.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "interaction/DynamicObject.h"
#include "player/body/PlayerController.h"
#include "yandere/ai/YandereAI.h"
#include "yandere/ai/YandereController.h"
#include "yandere/ai/YandereMoodController.h"
#include "yandere/markup/AIInteractibleObject.h"
#include "yandere/markup/AIRoom.h"

namespace {
constexpr const char* kInteract = "Interact";
/// Seconds she waits after pulling the lever.
constexpr float kLeverUseWait = 0.25f;
/// The lever's spot she stands on to pull it.
constexpr size_t kLeverSpot = 0;
}  // namespace

bool YandereController::MoveToLocationState() {
  // 1. Without a key to hide she still hunts on the way, unless the player lies fallen.
  if (!stolenKey && !playerChar->fellDown) {
    engine::Log::Info("stolen key is null");
    if (PlayerFoundDetection()) {
      slowDownType = SlowDownType::Normal;
      return false;
    }
  }
  // 2. On the way she opens the doors in front of her.
  if (!PathCompleted()) {
    CheckDoorAhead();
    return true;
  }
  switch (slowDownType) {
    // 3. At the room where the stolen key goes.
    case SlowDownType::StealKey:
      if (AIRoom* room = harass.hideRoom.get()) {
        HideTheStolenKey(*room);
        return false;
      }
      NoRoomToHideTheKey();
      return true;
    // 4. In the storage room, to cut the power.
    case SlowDownType::PowerShutDown: {
      const DoorKeyManagerRole* keys = engine()->FindObjectOfType<DoorKeyManagerRole>();
      AIInteractibleObject* lever = keys ? keys->PowerSwitch() : nullptr;
      if (!keys || !harass.hideRoom || harass.hideRoom.get() != keys->StorageRoom() || !lever) {
        if (!lever) WarnOnce(gameObject()->name() + ": the door-and-key manager names no powerSwitch; no power cut");
        SetState(AIState::Searching);
        return true;
      }
      // Where she hides once the lights are out; the lever's use hands it back as `prevState`.
      SetState(engine::Random::Range(0, 2) == 0 ? AIState::HideInsideLocker : AIState::WaitInsideRoom);
      slowDownType = SlowDownType::Normal;
      RunPowerShutDown(*lever);
      return false;
    }
    // 5. Anywhere else she just stands.
    default:
      return true;
  }
}

void YandereController::RunPowerShutDown(AIInteractibleObject& lightswitch) {
  playerInteractedDoor = &lightswitch;
  aI->prevState = State();
  DisablePendingAnimations();
  SetState(AIState::ShutDownPower);
  patrol.isLookingAround = false;
  RunToDestination(LockerSpot(lightswitch, kLeverSpot));
}

bool YandereController::GiveUpForDoorAhead() {
  AIInteractibleObject* door = aI->DetectDoor(false);
  if (!door) return false;
  playerInteractedDoor = door;
  SetState(AIState::FoundYou);
  ChaseThePlayer();
  return true;
}

bool YandereController::ShutDownPowerState(float step) {
  // 1. On the way, any door ahead means the player is near.
  if (!PathCompleted()) return !GiveUpForDoorAhead();
  // 2. At the lever.
  lockerToCheck = nullptr;
  if (!isInteracting) {
    isInteracting = true;
    SetTrigger(kInteract);
    AIInteractibleObject* power = playerInteractedDoor.get();
    DynamicObject* lever = power ? power->powerSwitch.get() : nullptr;
    // Pulled while the power is off, the lever would switch it back on for the player.
    if (!lever)
      WarnOnce(gameObject()->name() + ": the power switch she went to has no powerSwitch lever to pull");
    else if (mood->PowerIsOn())
      lever->UseObject(false);
    patrol.doorOpenCoolDown = kLeverUseWait;
    StopAgent(true);
    return true;
  }
  // 3. The lever is down: the hiding she chose.
  if (!InteractionWaitOver(kInteract, step)) return true;
  StopUsingAndGoBack();
  return HideAfterPowerCut();
}

bool YandereController::HideAfterPowerCut() {
  switch (State()) {
    case AIState::HideInsideLocker:
      mood->SetCooldownForPowerOut();
      HideInsideLockerCurrentRoom();
      return false;
    case AIState::WaitInsideRoom:
      mood->SetCooldownForPowerOut();
      WaitForAmbushInsideRoom();
      return false;
    case AIState::Searching:
      PatrolToDestination(wayPointChosenLocation);
      return true;
    default:
      return true;
  }
}
