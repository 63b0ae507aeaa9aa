/*
 * Runs one carried object through grab, carry, turn, zoom and release. GrabObject is what the
 * player asks for and isObjectHeld is what is so; Update compares the two each frame and picks,
 * holds or drops to make them agree. The target it picks comes from AimAt, which runs later in
 * Update, so a key press acts on the previous frame's aim. Drop and throw share LetGo, which
 * clears the request and the references together. Two named coroutines run beside Update: one
 * drops an object that strays too far, the other times the wait between key presses.
 */
#include "interaction/DragRigidbody.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/ScriptManager.h"
#include "game/VELK_GameManager.h"
#include "interaction/DragDistance.h"
#include "interaction/ExamineManager.h"
#include "interaction/InteractManager.h"
#include "kit/ItemSwitcher.h"

void DragRigidbody::Start() {
  rig_.Find(*this);
  // May be null; Update then treats the player as not examining.
  examine_ = GetComponent<ExamineManager>();
}

// --- every frame ------------------------------------------------------------

void DragRigidbody::Update() {
  // 1. Keys and the held flag; nothing else while paused.
  RefreshKeys();
  // Published before the pause check, so other systems also get the flag while paused. A grab or
  // drop made further down reaches them on the next frame.
  PublishHeld();
  if (rig_.Paused()) return;
  // 2. The pickup key toggles the grab, but not while an object is examined or
  //    just put down by the same press (the examine manager runs first).
  const bool examining = examine_ && (examine_->isExaminig || examine_->isObjectHeld || examine_->antiSpam);
  // The same press grabs and releases: while an object is carried it turns the request off, and
  // the branch below drops it. It needs objectRaycast even then, which is why AimAt keeps the last
  // target during a carry.
  if (objectRaycast && !antiSpam && !examining && input().GetKeyDown(GrabButton)) GrabObject = !GrabObject;
  // 3. Carry, grab or drop.
  if (GrabObject) {
    if (isObjectHeld) {
      HoldObject();
    } else {
      TryPickObject();
      // TryPickObject clears GrabObject when it fails, so this is true only after a grab that
      // worked.
      tryPickupObject = GrabObject;
    }
  } else if (isObjectHeld) {
    DropObject();
  }
  // 4. The throw; the player's functions come back when its key is let go.
  if (input().GetKey(ThrowButton) && isObjectHeld) {
    throwPressed = true;
    // Cleared before the throw so that HoldObject cannot overwrite the thrown body's velocity on
    // the next frame.
    isObjectHeld = false;
    ThrowObject();
  }
  // Tested outside the throw branch because the object is already gone by the time the key comes
  // up.
  if (throwPressed && !input().GetKey(ThrowButton)) {
    throwPressed = false;
    rig_.SetPlayerFunctions(true);
  }
  // 5. What is under the crosshair.
  AimAt();
  // 6. Turning and the wheel.
  if (isObjectHeld) TurnOrZoom();
}

void DragRigidbody::RefreshKeys() {
  GrabButton = rig_.Binding("Pickup", GrabButton);
  ThrowButton = rig_.Binding("Throw", ThrowButton);
  rotateObject = rig_.Binding("Fire", rotateObject);
}

void DragRigidbody::PublishHeld() {
  if (rig_.gameManager) rig_.gameManager->isHeld = isObjectHeld;
  if (rig_.interact) rig_.interact->isHeld = isObjectHeld;
}

void DragRigidbody::AimAt() {
  engine::RaycastHit hit;
  engine::GameObject* aimed = nullptr;
  if (rig_.CastCentre(*engine(), PickupRange, CullLayers, hit)) {
    engine::GameObject* candidate = hit.gameObject();
    auto* physics = engine()->FindSystem<engine::PhysicsWorld>();
    // Layer and tag must both match: the grab layer, plus either of the two tags. Without a
    // physics world nothing qualifies.
    const bool onGrabLayer = physics && candidate->layer() == physics->NameToLayer(GrabLayerName);
    if (onGrabLayer && (candidate->CompareTag(GrabTag) || candidate->CompareTag(OnlyGrabTag))) aimed = candidate;
  }
  if (aimed) {
    objectRaycast = aimed;
    if (rig_.gameManager) rig_.gameManager->canGrab = true;
  } else if (!tryPickupObject) {
    objectRaycast.reset();
    if (rig_.gameManager) rig_.gameManager->canGrab = false;
  }
}

void DragRigidbody::TurnOrZoom() {
  auto* body = objectHeld ? objectHeld->GetComponent<engine::Rigidbody>() : nullptr;
  if (!body) return;
  const bool turning = enableObjectRotation && input().GetKey(rotateObject);
  SetRotating(turning);
  if (turning) {
    // Physics must not spin the body while the look turns it.
    body->setFreezeRotation(true);
    if (rig_.camera)
      TurnHeldObject(*objectHeld->transform(), *rig_.camera->transform(), input(), rotateSpeed, rotationDeadzone);
  }
  if (!enableObjectZooming) return;
  // The clamp comes before the wheel step, so one step may overshoot until the next frame. With
  // the default limits and speed, 2.9 and a wheel reading of 0.1 give 3.2; HoldObject uses that
  // once, then it is cut to 3.0.
  distance = engine::Mathf::Clamp(distance, minDistanceZoom, maxDistanceZoom);
  const float wheel = input().GetAxis(engine::Input::kScrollWheelAxis);
  if ((wheel > 0.0f && distance < maxDistanceZoom) || (wheel < 0.0f && distance > minDistanceZoom))
    distance += wheel * objectZoomSpeed;
}

void DragRigidbody::SetRotating(bool rotating) {
  // The look switches only when turning starts or stops, so a look another
  // sequence froze stays frozen while an object is merely carried.
  if (rotating == rotating_) return;
  rotating_ = rotating;
  if (rig_.gameManager) rig_.gameManager->MouseLookState(!rotating);
}

// --- grabbing -----------------------------------------------------------------

void DragRigidbody::TryPickObject() {
  // Started before the body is checked, so a failed attempt also makes the player wait.
  StartAntiSpam();
  objectHeld = objectRaycast;
  auto* body = objectHeld ? objectHeld->GetComponent<engine::Rigidbody>() : nullptr;
  if (!body) {
    // Left armed, the next grabbable aimed at would be taken unasked.
    if (objectHeld && reportedNoBody_.insert(objectHeld.get()).second)
      engine::Log::Error(objectHeld->name() + " has no Rigidbody; it cannot be grabbed");
    objectHeld.reset();
    GrabObject = false;
    return;
  }
  engine::Transform& held = *objectHeld->transform();
  if (enableObjectPull && rig_.camera) {
    auto* own = objectHeld->GetComponent<DragDistance>();
    // An object with a distance of its own is pulled to it; others start from where they are.
    distance = own ? own->dragDistance : engine::Vec3::Distance(held.position(), rig_.camera->transform()->position());
    // A start near or beyond the far limit is brought close instead. With limits 1.5 and 3.0 the
    // threshold is 2.0: an object 2.5 away is carried at 1.75, one at 1.8 stays at 1.8.
    if (distance > maxDistanceZoom - 1.0f) distance = minDistanceZoom + 0.25f;
  }
  body->setUseGravity(false);
  // A kinematic body ignores velocity, and velocity is all that HoldObject uses to move it.
  if (body->isKinematic()) body->setIsKinematic(false);
  if (FreezeRotation) body->setFreezeRotation(true);
  if (fixedHold && rig_.camera) {
    // Saved before the camera becomes the parent; LetGo puts it back.
    oldParent = held.parent();
    held.SetParent(rig_.camera->transform(), true);
  }
  if (dragHideWeapon && rig_.scripts && rig_.scripts->bl_ItemSwitcher) rig_.scripts->bl_ItemSwitcher->Ladder(true);
  rig_.SetHolding(true);
  if (rig_.gameManager) {
    rig_.gameManager->ShowGrabSprites();
    rig_.gameManager->HideSprites(hideType::Examine);
    rig_.gameManager->isGrabbed = true;
  }
  rig_.SetCrosshair(false);
  rig_.SetPlayerFunctions(false);
  rig_.IgnorePlayer(*objectHeld, true);
  engine()->SendMessage(objectHeld, kDragMessage, {}, engine::SendMessageOptions::DontRequireReceiver);
  // Stopping the old watch first leaves a single one running and gives this grab its full first
  // second.
  StopCoroutine(kDistanceSequence);
  StartCoroutine(kDistanceSequence, DropDistance());
  // Set after the watch starts, which works because DropDistance waits a second before it first
  // reads the flag.
  isObjectHeld = true;
}

void DragRigidbody::HoldObject() {
  if (rig_.gameManager) rig_.gameManager->HideSprites(hideType::Interact);
  auto* body = objectHeld ? objectHeld->GetComponent<engine::Rigidbody>() : nullptr;
  if (!body || !rig_.camera) return;
  // Speed follows the remaining gap, so the object slows as it arrives: 0.2 units off at a
  // DragSpeed of 10 gives 2 units per second, and none at the target point.
  body->setVelocity((rig_.AlongCentre(distance) - objectHeld->transform()->position()) * DragSpeed);
}

engine::Routine DragRigidbody::DropDistance() {
  co_await engine::WaitForSeconds(1.0f);
  // A drop or throw ends the loop by itself, since both clear the flag.
  while (isObjectHeld) {
    if (objectHeld && rig_.camera &&
        engine::Vec3::Distance(objectHeld->transform()->position(), rig_.camera->transform()->position()) >
            maxDistanceGrab) {
      DropObject();
      co_return;
    }
    co_await engine::NextFrame{};
  }
}

// --- letting go ---------------------------------------------------------------

void DragRigidbody::LetGo(engine::Rigidbody* body) {
  // First of all, the look goes back to the player if the object was let go in the middle of a
  // turn.
  SetRotating(false);
  if (fixedHold && objectHeld) objectHeld->transform()->SetParent(oldParent, true);
  if (dragHideWeapon && rig_.scripts && rig_.scripts->bl_ItemSwitcher) rig_.scripts->bl_ItemSwitcher->Ladder(false);
  if (rig_.gameManager) {
    rig_.gameManager->HideSprites(hideType::Grab);
    rig_.gameManager->isGrabbed = false;
  }
  rig_.SetCrosshair(true);
  if (body) {
    body->setUseGravity(true);
    body->setFreezeRotation(false);
  }
  if (objectHeld) {
    rig_.IgnorePlayer(*objectHeld, false);
    // Sent while objectHeld still points at the object; the references are cleared only after the
    // last step that needs them.
    engine()->SendMessage(objectHeld, kReleaseMessage, {}, engine::SendMessageOptions::DontRequireReceiver);
  }
  rig_.SetHolding(false);
  objectRaycast.reset();
  objectHeld.reset();
  tryPickupObject = false;
  // If the request stayed set, Update would try to pick up again on the next frame.
  GrabObject = false;
}

void DragRigidbody::DropObject() {
  LetGo(objectHeld ? objectHeld->GetComponent<engine::Rigidbody>() : nullptr);
  // A drop returns control at once, where a throw waits for its key. DropDistance also comes
  // through here, so this cannot depend on a key.
  rig_.SetPlayerFunctions(true);
  isObjectHeld = false;
  StartAntiSpam();
}

void DragRigidbody::ThrowObject() {
  auto* body = objectHeld ? objectHeld->GetComponent<engine::Rigidbody>() : nullptr;
  // A force over one physics step, not an impulse: an impulse of the same size
  // would send a book through the walls at a thousand units a second.
  if (body && rig_.camera)
    body->AddForce(rig_.camera->transform()->forward() * ThrowStrength * kThrowForcePerStrength,
                   engine::ForceMode::Force);
  // Comes after the force, because LetGo clears objectHeld, from which the body was found.
  LetGo(body);
  // The player's functions come back when the throw key is let go.
}

void DragRigidbody::StartAntiSpam() {
  // Restarts the wait instead of letting an older one end it early.
  StopCoroutine(kAntiSpamSequence);
  StartCoroutine(kAntiSpamSequence, RaiseFor(antiSpam, spamWaitTime));
}
