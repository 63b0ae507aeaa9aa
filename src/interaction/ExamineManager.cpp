/*
 * Lets the player take up an object under the crosshair, look at it close to the camera, read or
 * take it, and put it back. The pickup key flips isExaminig, and Update compares that with
 * isObjectHeld to choose between FirstPhase, HoldObject and DropObject. FirstPhase records pose,
 * layers, shadows, triggers and body settings before changing them, and RestoreObject plays those
 * records back. Both ways out, DropObject and takeObject, end in BackToIdle, which clears the
 * records and returns control to the player.
 */
#include "interaction/ExamineManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Renderer.h"
#include "game/ScriptManager.h"
#include "game/VELK_GameManager.h"
#include "interaction/DragRigidbody.h"
#include "interaction/ExamineItem.h"
#include "interaction/InteractManager.h"

void ExamineManager::Start() {
  rig_.Find(*this);
  drag_ = GetComponent<DragRigidbody>();
  // SetCameraMasks goes back to these values after an examination, so they must be read before the
  // first one changes the masks.
  if (rig_.camera) DefaultMainCamMask = rig_.camera->cullingMask;
  if (ArmsCam) DefaultArmsCamMask = ArmsCam->cullingMask;
  if (auto* physics = engine()->FindSystem<engine::PhysicsWorld>()) examineLayer_ = physics->NameToLayer(TagExamine);
  if (examineLayer_ < 0) engine::Log::Error(name() + ": no layer named '" + TagExamine + "'; examined objects keep theirs");
}

// --- every frame ------------------------------------------------------------

void ExamineManager::Update() {
  // 1. Keys; nothing else while paused.
  RefreshKeys();
  otherHeld = drag_ && drag_->CheckHold();
  if (rig_.Paused()) return;
  // 2. The pickup key toggles examining what the crosshair is on.
  ToggleOnPress();
  // 3. Hold, take up or put down.
  if (isExaminig) {
    // The key gives the wish and isObjectHeld the fact. A press sets isExaminig and FirstPhase
    // takes the object up in the same frame, HoldObject works from the next frame on, and a second
    // press leads to DropObject.
    if (isObjectHeld) {
      HoldObject();
    } else {
      FirstPhase();
      // FirstPhase may have called the attempt off, so the flag copies the result. While it is
      // set, AimAt keeps its target even when the ray finds nothing.
      tryExamine = isExaminig;
    }
  } else if (isObjectHeld) {
    DropObject();
  }
  // 4. What is under the crosshair.
  AimAt();
  // 5. Turning the held object.
  if (isObjectHeld && objectHeld && rig_.camera && input().GetKey(rotateKey) && !isReading)
    TurnHeldObject(*objectHeld->transform(), *rig_.camera->transform(), input(), rotateSpeed, rotationDeadzone);
  // 6. Reading or taking it.
  if (isObjectHeld) ReadOrTake();
}

void ExamineManager::RefreshKeys() {
  useKey = rig_.Binding("Use", useKey);
  rotateKey = rig_.Binding("Fire", rotateKey);
  grabKey = rig_.Binding("Pickup", grabKey);
  readKey = rig_.Binding("Read", readKey);
}

void ExamineManager::ToggleOnPress() {
  // antiSpam blocks putting down as well as taking up, since both go through this toggle.
  if (!objectRaycast || antiSpam || !examinedItem) return;
  if (input().GetKeyDown(grabKey) && !otherHeld) isExaminig = !isExaminig;
}

void ExamineManager::AimAt() {
  engine::RaycastHit hit;
  engine::GameObject* aimed = nullptr;
  if (rig_.CastCentre(*engine(), PickupRange, CullLayers, hit)) {
    engine::GameObject* candidate = hit.gameObject();
    auto* physics = engine()->FindSystem<engine::PhysicsWorld>();
    const bool onInteractLayer = physics && candidate->layer() == physics->NameToLayer(InteractLayer);
    // Both the layer and one of the two tags are needed. PrepareObject can move the held object
    // off this layer, so the ray may no longer find it.
    if (onInteractLayer && (candidate->CompareTag(TagExamine) || candidate->CompareTag(TagExaminePaper)))
      aimed = candidate;
  }
  if (aimed) {
    objectRaycast = aimed;
    examinedItem = aimed->GetComponent<ExamineItem>();
  } else if (!tryExamine) {
    objectRaycast.reset();
    examinedItem.reset();
  }
}

void ExamineManager::ReadOrTake() {
  // Papers and objects exclude each other here: a paper is read and cannot be taken with the use
  // key, whatever its isUsable says.
  if (isPaper) {
    if (input().GetKeyDown(readKey)) isReading = !isReading;
    VELK_GameManager* hud = rig_.gameManager;
    if (hud && hud->PaperTextUI) hud->PaperTextUI->SetActive(isReading);
    if (hud && hud->PaperReadText && isReading && examinedItem) {
      hud->PaperReadText->text = examinedItem->paperReadText;
      hud->PaperReadText->fontSize = examinedItem->textSize;
    }
  } else if (examinedItem && examinedItem->isUsable && input().GetKeyDown(useKey)) {
    TakeIntoInventory();
  }
}

void ExamineManager::TakeIntoInventory() {
  // A take the inventory refuses (no room, carrying the most) puts the object back.
  if (rig_.interact && rig_.interact->Interact(objectHeld)) {
    takeObject();
  } else {
    DropObject();
  }
}

// --- taking up ----------------------------------------------------------------

void ExamineManager::FirstPhase() {
  // Takes the object up, or clears isExaminig and leaves isObjectHeld false, so that Update goes
  // back to idle without a drop.
  engine::GameObject* object = objectRaycast;
  if (!object || !(object->CompareTag(TagExamine) || object->CompareTag(TagExaminePaper))) {
    isExaminig = false;
    return;
  }
  // 1. The wait, the object, and its body.
  StartAntiSpam();
  objectHeld = object;
  isPaper = object->CompareTag(TagExaminePaper);
  auto* body = object->GetComponent<engine::Rigidbody>();
  if (!body) {
    // Retrying every frame would log every frame and keep the toggle locked by the wait.
    if (reportedNoBody_.insert(object).second) engine::Log::Error(object->name() + " need Rigidbody Component to pickup");
    objectHeld.reset();
    isExaminig = false;
    return;
  }
  // 2. Its name, distance and sound.
  if (examinedItem) {
    if (!isPaper) {
      // A known name appears at once; an unknown one goes through the delayed reveal. Papers show
      // no name.
      if (examinedItem->isExamined) {
        if (rig_.gameManager) rig_.gameManager->ShowExamineText(examinedItem->examineObjectName);
      } else {
        ExamineObject(examinedItem->examineObjectName);
      }
    }
    distance = examinedItem->examineDistance;
    if (examinedItem->examineSound)
      engine::AudioSource::PlayClipAtPoint(*engine(), examinedItem->examineSound, object->transform()->position(),
                                           kExamineSoundVolume);
  }
  // 3. Where it came from; drawn apart, passing through everything.
  objectPosition = object->transform()->position();
  // Saved before the paper is turned and before HoldObject moves anything, because DropObject puts
  // the object back into exactly this pose.
  objectRotation = object->transform()->rotation();
  PrepareObject(*object);
  SetCameraMasks(true);
  // 4. The examine prompts.
  if (rig_.gameManager) {
    if (isPaper) {
      rig_.gameManager->ShowExamineSprites(readKey, kReadLabel);
    } else {
      rig_.gameManager->ShowExamineSprites(true, examinedItem && examinedItem->isUsable, true, kTakeLabel);
    }
  }
  // 5. Its bodies as they are, and no pushing the player.
  ExamineRBs.clear();
  // The bodies must be recorded while they are still as the scene left them. HoldObject makes the
  // main one kinematic from the next frame on, and recording after that would restore the wrong
  // settings.
  for (engine::Rigidbody* rb : object->GetComponentsInChildren<engine::Rigidbody>(true))
    ExamineRBs.push_back({rb->gameObject(), rb, rb->isKinematic(), rb->useGravity(), rb->collisionDetectionMode()});
  rig_.IgnorePlayer(*object, true);
  // 6. A paper faces the eye.
  if (isPaper && rig_.camera) {
    const engine::Transform& eye = *rig_.camera->transform();
    const engine::Vector3 turn = examinedItem ? examinedItem->paperRotation : engine::Vec3::zero;
    // First lines the sheet up with the view, then applies paperRotation about the sheet's own
    // axes. The scene rotation was saved above and is not lost.
    object->transform()->setRotation(engine::Quat::LookRotation(eye.forward(), eye.up()) * engine::Quat::Euler(turn));
  }
  // 7. The player's hands are busy.
  rig_.SetHolding(true);
  rig_.SetPlayerFunctions(false);
  if (rig_.gameManager) rig_.gameManager->HideSprites(hideType::Interact);
  // Set last, so the early exits above never leave an object marked as held.
  isObjectHeld = true;
}

void ExamineManager::PrepareObject(engine::GameObject& object) {
  colliders_.clear();
  for (engine::Collider* collider : object.GetComponentsInChildren<engine::Collider>(true)) {
    // Mesh colliders keep their trigger setting and are not recorded, so RestoreObject leaves them
    // alone too.
    if (dynamic_cast<engine::MeshCollider*>(collider)) continue;
    colliders_.push_back({collider, collider->isTrigger});
    collider->isTrigger = true;
  }
  renderers_.clear();
  for (engine::Renderer* renderer : object.GetComponentsInChildren<engine::Renderer>(true)) {
    renderers_.push_back({renderer, renderer->gameObject()->layer(),
                          renderer->shadowCastingMode == engine::ShadowCastingMode::On});
    // Without an examine layer the renderers stay on their own, as the error in Start announces.
    if (examineLayer_ >= 0) renderer->gameObject()->setLayer(examineLayer_);
    renderer->shadowCastingMode = engine::ShadowCastingMode::Off;
  }
}

void ExamineManager::ExamineObject(const std::string& ExamineName) {
  // Restarts the reveal, so a name still waiting from an earlier object does not appear over the
  // new one.
  StopCoroutine(kRevealSequence);
  StartCoroutine(kRevealSequence, DoExamine(ExamineName));
}

// The name is passed by value because the sequence goes on after the caller has returned, when a
// reference to the item's string might no longer be valid.
engine::Routine ExamineManager::DoExamine(std::string ExamineName) {
  co_await engine::WaitForSeconds(timeToExamine);
  if (rig_.gameManager) rig_.gameManager->ShowExamineText(ExamineName);
  for (ExamineItem* item : engine()->FindObjectsOfType<ExamineItem>()) {
    // Marks all items with the same name, so the next one of that kind shows its name at once.
    // Putting the object down before timeToExamine is over stops the sequence, and the name stays
    // unknown.
    if (item->examineObjectName == ExamineName) item->isExamined = true;
  }
}

// --- holding ------------------------------------------------------------------

void ExamineManager::HoldObject() {
  if (!objectHeld || !rig_.camera) return;
  const engine::Vector3 target = rig_.AlongCentre(distance);
  rig_.SetCrosshair(false);
  if (rig_.gameManager) {
    rig_.gameManager->LockStates(true, true, true, false, false);
    // The interaction ray ran before the lock this frame and may have put its prompts back.
    rig_.gameManager->HideSprites(hideType::Interact);
  }
  // Keeps physics from pulling against the position set below; the recorded settings come back in
  // RestoreObject.
  if (auto* body = objectHeld->GetComponent<engine::Rigidbody>()) {
    body->setIsKinematic(true);
    body->setUseGravity(false);
    body->setCollisionDetectionMode(engine::CollisionDetectionMode::Discrete);
  }
  engine::Transform& held = *objectHeld->transform();
  // Covers a share of the remaining way each frame, so the object slows as it arrives: with a
  // product of 0.2, a gap of 1 unit shrinks to 0.8, then 0.64.
  held.setPosition(engine::Vec3::Lerp(held.position(), target, kHoldFollow * time().deltaTime()));
}

// --- letting go ---------------------------------------------------------------

void ExamineManager::DropObject() {
  engine::GameObject* object = objectHeld;
  // If the object is gone there is nothing to restore, but the player, cameras and HUD must still
  // be reset.
  if (object) {
    RestoreObject(*object);
    object->transform()->SetPositionAndRotation(objectPosition, objectRotation);
  }
  BackToIdle();
}

void ExamineManager::takeObject() {
  // The object went into the inventory: only the player and the HUD come back.
  if (objectHeld) rig_.IgnorePlayer(*objectHeld, false);
  BackToIdle();
}

// Parts can vanish during the examination, so each record is checked before use. Must run before
// BackToIdle, which empties the lists.
void ExamineManager::RestoreObject(engine::GameObject& object) {
  for (const RendererState& state : renderers_) {
    if (!state.renderer) continue;
    state.renderer->gameObject()->setLayer(state.layer);
    state.renderer->shadowCastingMode = state.castShadows ? engine::ShadowCastingMode::On : engine::ShadowCastingMode::Off;
  }
  for (const ColliderState& state : colliders_) {
    if (state.collider) state.collider->isTrigger = state.isTrigger;
  }
  for (const RigidbodyExamine& remembered : ExamineRBs) {
    if (!remembered.rigidbody) continue;
    remembered.rigidbody->setIsKinematic(remembered.isKinematic);
    remembered.rigidbody->setUseGravity(remembered.useGravity);
    remembered.rigidbody->setCollisionDetectionMode(remembered.detection);
    // Leaves the object at rest, so motion from before or during the hold does not carry it away
    // from its place.
    remembered.rigidbody->setVelocity(engine::Vec3::zero);
  }
  rig_.IgnorePlayer(object, false);
}

// Clears objectHeld and the records, so callers finish their work on the object first.
void ExamineManager::BackToIdle() {
  distance = 0.0f;
  // A name still waiting to be revealed must not appear once the object is down.
  StopCoroutine(kRevealSequence);
  SetCameraMasks(false);
  rig_.SetPlayerFunctions(true);
  if (VELK_GameManager* hud = rig_.gameManager) {
    hud->HideSprites(hideType::Examine);
    hud->HideHint();
    if (hud->PaperTextUI) hud->PaperTextUI->SetActive(false);
    hud->LockStates(false, true, true, false, false);
  }
  examinedItem.reset();
  isObjectHeld = isExaminig = isReading = tryExamine = false;
  rig_.SetCrosshair(true);
  ExamineRBs.clear();
  colliders_.clear();
  renderers_.clear();
  objectRaycast.reset();
  objectHeld.reset();
  rig_.SetHolding(false);
  // Starts the wait anew, so the object just put down is not taken straight up again.
  StartAntiSpam();
}

void ExamineManager::SetCameraMasks(bool examining) {
  if (rig_.camera) rig_.camera->cullingMask = examining ? ExamineMainCamMask : DefaultMainCamMask;
  if (ArmsCam) ArmsCam->cullingMask = examining ? ExamineArmsCamMask : DefaultArmsCamMask;
}

void ExamineManager::StartAntiSpam() {
  // Ends the running wait first, so that two sequences never work on antiSpam at once.
  StopCoroutine(kAntiSpamSequence);
  StartCoroutine(kAntiSpamSequence, RaiseFor(antiSpam, spamWaitTime));
}
