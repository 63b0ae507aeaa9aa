// What a dynamic object does every frame, by kind, and its timed sequences.
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "interaction/DynamicObject.h"

// The lock state is settled before the work for the kind, so a door unlocked earlier by other code
// already has its normal use type and a free hinge when UpdateDoor runs.
void DynamicObject::Update() {
  if (CanLockType()) UpdateLockState();
  switch (dynamicType) {
    case Type_Dynamic::Door:
      UpdateDoor();
      break;
    case Type_Dynamic::Lever:
      UpdateLever();
      break;
    case Type_Dynamic::Valve:
      UpdateValve();
      break;
    case Type_Dynamic::MovableInteract:
      UpdateMovablePart();
      break;
    case Type_Dynamic::Drawer:
      break;
  }
  // Rearms the valve sound between holds. During a hold the flag stays down once UpdateValve has
  // used it, so a hold does not start a new sound sequence every frame.
  if (!isHolding) turnSound = true;
}

void DynamicObject::UpdateLockState() {
  if (isLocked) return;
  useType = Type_Use::Normal;
  if (interactType == Type_Interact::Mouse && Joint) SetHingeFree(true);
}

// --- doors ------------------------------------------------------------------

void DynamicObject::UpdateDoor() {
  Angle = transform()->eulerAngles().y;
  if (GetLockStatus() && useJammedPlanks) UpdatePlanks();
  if (interactType == Type_Interact::Mouse) UpdateDraggedDoor();
}

// An empty list unlocks the door too, so useJammedPlanks without planks does not keep it shut.
// DynamicObjectPlank::UseObject makes a plank non-kinematic, which is what the filter looks for.
void DynamicObject::UpdatePlanks() {
  // A knocked-off plank falls under physics; one that was destroyed is gone too.
  std::erase_if(Planks, [](const engine::Ref<engine::Rigidbody>& plank) { return !plank || !plank->isKinematic(); });
  // UpdateLockState has already run this frame, so useType and the hinge follow in the next one.
  if (Planks.empty()) isLocked = false;
}

void DynamicObject::UpdateDraggedDoor() {
  if (!Joint) return;
  // Set before the early return below, so the motor stops after a hold at whatever angle the door
  // stands.
  Joint->useMotor = isHolding;
  if (Angle <= 1.0f) return;
  // The sign of the lower hinge limit tells which way the door swings. The opening and closing
  // thresholds lie apart, so a door resting near one does not repeat its sounds: with defaultAngle
  // 90 it opens at 88 and closes from 89.5 within the close range, or, swinging the other way,
  // opens at 90.5 and closes at 90.2.
  const bool opensTowardsSmallerAngles = Joint->limits.min < -1.0f;
  if (opensTowardsSmallerAngles) {
    if (Angle <= defaultAngle - 2.0f && !isOpened) {
      PlaySound(Open, 1.0f);
      isOpened = true;
    }
    if (Angle > minCloseAngle && Angle < maxCloseAngle && Angle >= defaultAngle - 0.5f && isOpened) {
      PlaySound(Close, 1.0f);
      isOpened = false;
    }
  } else {
    if (Angle >= defaultAngle + 0.5f && !isOpened) {
      PlaySound(Open, 1.0f);
      isOpened = true;
    }
    if (Angle <= defaultAngle + 0.2f && isOpened) {
      PlaySound(Close, 1.0f);
      isOpened = false;
    }
  }
  if (DebugAngle) {
    engine::Log::Info(name() + ": angle " + std::to_string(Angle) + ", default " + std::to_string(defaultAngle) +
                      ", close range " + std::to_string(minCloseAngle) + ".." + std::to_string(maxCloseAngle));
  }
}

// --- levers -----------------------------------------------------------------

void DynamicObject::UpdateLever() {
  const engine::Vector3 local = transform()->localEulerAngles();
  Angle = reverseMove ? local.x : local.y;
  if (interactType == Type_Interact::Animation) {
    // A lever a saved game restored as up.
    if (isUp && !isInvoked && !isOpened) {
      if (!loadDisabled) StartCoroutine(eventSequence());
      // Stops the restored lever from starting the sequence again while isInvoked is still false.
      isOpened = true;
    }
    return;
  }
  UpdateDraggedLever();
}

void DynamicObject::UpdateDraggedLever() {
  // Hold still has the value of the previous frame here. With lockOnUp a raised lever stays
  // kinematic even when held; otherwise holding it frees the body so that it can be pulled down
  // again.
  if (lockOnUp) {
    SetBodyMode(Hold, !Hold);
  } else {
    SetBodyMode(!isHolding && Hold, !Hold);
  }
  if (DebugAngle) {
    engine::Log::Info(name() + ": lever angle " + std::to_string(Angle) + ", up at " + std::to_string(stopAngle));
    // Leaves before the events and the update of Hold, so with DebugAngle on the lever triggers
    // nothing.
    return;
  }
  // The events repeat every frame on their side of stopAngle, so listeners must bear repeated
  // calls; isPlayed limits the sound to once per raise. After a load with loadDisabled set, the
  // raised lever stays silent until it has dropped below stopAngle once.
  if (Angle >= stopAngle) {
    if (!loadDisabled) {
      InteractEvent.Invoke();
      if (!isPlayed) {
        PlaySound(LeverUpSound, 1.0f);
        isPlayed = true;
      }
    }
    Hold = true;
  } else {
    DisabledEvent.Invoke();
    loadDisabled = false;
    isPlayed = false;
    Hold = false;
  }
}

void DynamicObject::SetBodyMode(bool kinematic, bool gravity) const {
  auto* body = GetComponent<engine::Rigidbody>();
  if (!body) return;
  if (body->isKinematic() != kinematic) body->setIsKinematic(kinematic);
  if (body->useGravity() != gravity) body->setUseGravity(gravity);
}

// --- valves and movable parts -----------------------------------------------

void DynamicObject::UpdateValve() {
  if (rotateValue >= 1.0f && !valveInvoked) {
    if (!loadDisabled) InteractEvent.Invoke();
    // Set even when loadDisabled holds the event back, so a valve loaded as finished does not fire
    // later.
    valveInvoked = true;
  } else if (turnSound) {
    StartCoroutine(valveSoundSequence());
    turnSound = false;
  }
}

void DynamicObject::UpdateMovablePart() {
  // A range without width, such as 0 to 0, turns the trigger off.
  if (isInvoked || !(minMaxMove.x < minMaxMove.y)) return;
  const engine::Vector3 local = transform()->localPosition;
  // The two axes trigger in opposite directions: with InteractPos 0.3, x fires at 0.3 or below and
  // z at 0.3 or above.
  const bool reached = moveWithX ? local.x <= InteractPos : local.z >= InteractPos;
  if (!reached) return;
  InteractEvent.Invoke();
  isInvoked = true;
}

// --- timed sequences --------------------------------------------------------

engine::Routine DynamicObject::eventSequence() {
  co_await engine::WaitWhile([this] { return IsAnimationPlaying(); });
  // Works as a toggle, with isInvoked read after the animation ends: one run raises the lever and
  // the next lowers it.
  if (isInvoked) {
    DisabledEvent.Invoke();
    loadDisabled = false;
    isInvoked = false;
    isUp = false;
  } else {
    InteractEvent.Invoke();
    isInvoked = true;
    isUp = true;
  }
}

engine::Routine DynamicObject::leverSoundSequence() {
  co_await engine::WaitWhile([this] { return IsAnimationPlaying(); });
  if (LeverUpSound) PlaySound(LeverUpSound, m_Volume);
}

engine::Routine DynamicObject::valveSoundSequence() {
  // Checked again after each wait, so the sounds end with the release or with the valve's event.
  while (isHolding && !valveInvoked) {
    const int index = rand.Next(static_cast<int>(valveTurnSounds.size()));
    if (index >= 0) PlaySound(valveTurnSounds[static_cast<size_t>(index)], m_Volume);
    co_await engine::WaitForSeconds(valveSoundAfter);
  }
}
