/*
 * Keeps one aimed-at target in RaycastObject and dynamic, and derives the prompts, the crosshair
 * and the use action from it. Update handles the tap before it casts the new ray, so a tap acts on
 * the target remembered from an earlier frame. The tap runs Interact, which first offers an
 * InventoryItem to the inventory and, unless that refuses it, sends "UseObject" through Pickup.
 * Start saves the crosshair defaults that ResetCrosshair later restores, so it has to run before
 * any target is handled.
 */
#include "interaction/InteractManager.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/ScriptManager.h"
#include "game/UIObjectInfo.h"
#include "game/VELK_GameManager.h"
#include "interaction/CrosshairReticle.h"
#include "interaction/DynamicNode.h"
#include "interaction/DynamicObject.h"
#include "interaction/DynamicObjectPlank.h"
#include "interaction/ExamineItem.h"
#include "interaction/InteractionRoles.h"
#include "interaction/Inventory.h"
#include "interaction/InventoryItem.h"
#include "interaction/KeyNameTag.h"
#include "interaction/PlayerState.h"
#include "kit/ItemSwitcher.h"
#include "player/bindings/InputController.h"
#include "player/body/PlayerController.h"

namespace {
// Tags the level gives usable objects.
constexpr const char* kOnlyGrabTag = "OnlyGrab";
constexpr const char* kGrabTag = "Grab";
constexpr const char* kPaperTag = "Paper";

/// Objects that take the use flag; the rest hear "UseObject" with nothing.
bool TakesUseFlag(const std::string& name) {
  // A door matches when DynamicName::Door appears anywhere in its name; the other three names must
  // be equal in full.
  return name.find(DynamicName::Door) != std::string::npos || name == DynamicName::Locker ||
         name == DynamicName::Switch || name == DynamicName::PowerSwitch;
}
}  // namespace

// --- before the first frame -----------------------------------------------

void InteractManager::Start() {
  auto* scripts = GetComponent<ScriptManager>();
  if (!scripts)
    engine::Log::Error(name() + ": no ScriptManager beside the interact manager; keys, HUD and hands are missing");
  if (scripts) {
    inputManager = scripts->GetScript<InputController>();
    gameManager = scripts->GetScript<VELK_GameManager>();
    itemSelector = scripts->GetScript<kit::ItemSwitcher>();
  }
  // Saved before any target is seen, because ApplyReticle overwrites interactSize and
  // interactCrosshair with the target's own values.
  default_interactSize = interactSize;
  default_crosshairSize = crosshairSize;
  default_interactCrosshair = interactCrosshair;
  if (gameManager) CrosshairUI = gameManager->Crosshair;
  playerCam = engine::Camera::main(*engine());
  if (!playerCam) engine::Log::Error(name() + ": no main camera; the interaction ray is not cast");
  if (InteractLayerIndex() < 0) engine::Log::Error(name() + ": InteractLayer '" + InteractLayer + "' names no layer");
  RaycastObject.reset();
  dynamic.reset();
}

// --- every frame ----------------------------------------------------------

void InteractManager::Update() {
  RefreshKeys();
  HandleUseTap();
  CastRay();
  if (!RaycastObject) {
    if (gameManager) gameManager->HideSprites(hideType::Interact);
    useTexture = false;
    dynamic.reset();
  }
  DrawCrosshair();
}

void InteractManager::RefreshKeys() {
  // Looked up every frame rather than in Start, so an inventory the script manager returns only
  // later is still found.
  if (auto* scripts = GetComponent<ScriptManager>()) inventory = scripts->GetScript<Inventory>();
  // Until the controller has its inputs the keys keep their last values, which are KeyCode::None
  // at first.
  if (inputManager && inputManager->HasInputs()) {
    UseKey = inputManager->GetInput("Use");
    PickupKey = inputManager->GetInput("Pickup");
  }
}

void InteractManager::HandleUseTap() {
  // The use fires on release, and only while nothing is held or in use and the player is able to
  // act.
  if (input().GetButtonUp(kInteractButton) && RaycastObject && !isPressed && !isHeld && !inUse && !PlayerCannotAct()) {
    Interact(RaycastObject);
    isPressed = true;
  }
  // Once a release has been used, further releases do nothing until a frame in which the button
  // reads as held clears the flag.
  if (input().GetButton(kInteractButton) && isPressed) isPressed = false;
}

bool InteractManager::PlayerCannotAct() const {
  // Without a player nothing blocks the tap.
  const PlayerController* player = interaction::ThePlayer();
  return player && (player->IsDead() || interaction::PlayerAttackedOrFallen());
}

int InteractManager::InteractLayerIndex() const {
  auto* physics = engine()->FindSystem<engine::PhysicsWorld>();
  // Without a physics system the result is -1, which CastRay must not compare with an object's
  // layer; hence its check for a layer of at least 0.
  return physics ? physics->NameToLayer(InteractLayer) : -1;
}

void InteractManager::CastRay() {
  engine::RaycastHit hit;
  bool hitSomething = false;
  if (playerCam) {
    playerAim = playerCam->ViewportPointToRay({0.5f, 0.5f, 0.0f});
    hitSomething = engine::Physics::Raycast(*engine(), playerAim, hit, RayLength, cullLayers);
  }
  engine::GameObject* hitObject = hitSomething ? hit.gameObject() : nullptr;
  if (hitObject) {
    RaycastTag = hitObject->tag();
    const int layer = InteractLayerIndex();
    if (layer >= 0 && hitObject->layer() == layer) {
      OnInteractHit(hitObject);
      return;
    }
  }
  // Reached when the ray hits nothing or an object on another layer. Dropping correctLayer here
  // makes ForgetTarget run in the same frame, so a lost target cannot be used by a later tap.
  if (RaycastObject) correctLayer = false;
  if (!correctLayer) ForgetTarget();
}

void InteractManager::ForgetTarget() {
  useTexture = false;
  RaycastTag.clear();
  RaycastObject.reset();
  dynamic.reset();
  ResetCrosshair();
}

void InteractManager::OnInteractHit(engine::GameObject* hit) {
  // The old prompts go before new ones are drawn: ShowPrompts may fill only prompt 1, which would
  // leave prompt 2 of the earlier target untouched.
  if (hit != RaycastObject.get() && gameManager) gameManager->HideSprites(hideType::Interact);
  RaycastObject = hit;
  correctLayer = true;
  dynamic = hit->GetComponent<DynamicObject>();
  if (!dynamic) {
    // A DynamicNode stands for the door it refers to, so aiming at it gives that door's reticle
    // and prompts. Pickup still sends its message to the node's own object.
    if (auto* node = hit->GetComponent<DynamicNode>()) dynamic = node->door;
  }
  ApplyReticle(hit);
  // When one target directly follows another, the crosshair starts again from the defaults, so an
  // object without a reticle does not inherit the last one's. The new target's own reticle is
  // applied again on the next frame.
  if (LastRaycastObject && LastRaycastObject.get() != RaycastObject.get()) ResetCrosshair();
  LastRaycastObject = RaycastObject;
  if (auto* info = hit->GetComponent<UIObjectInfo>(); info && gameManager) gameManager->ShowInteractInfo(info->objectTitle);
  if (!inUse) ShowPrompts(hit);
}

void InteractManager::ApplyReticle(engine::GameObject* hit) {
  useTexture = true;
  auto* reticle = hit->GetComponent<CrosshairReticle>();
  if (!reticle) return;
  std::shared_ptr<const engine::Sprite> candidate;
  // The order of the cases matters. A locked object whose key the player has gets the unlock
  // sprite, even if FoundLocked is set. A locked one without a key gets the plain sprite once
  // FoundLocked is true; until then it falls to the last case and looks like one that opens.
  if (!dynamic) {
    candidate = reticle->interactSprite;
  } else if (dynamic->CheckHasKey() && dynamic->isLocked) {
    candidate = reticle->interactUnlockSprite;
  } else if (dynamic->isLocked && dynamic->FoundLocked) {
    candidate = reticle->interactSprite;
  } else {
    candidate = reticle->interactOpenSprite;
  }
  // With no sprite for this case, the size is left alone too, so sprite and size change together.
  if (!candidate) return;
  interactCrosshair = candidate;
  interactSize = reticle->size;
}

void InteractManager::ShowPrompts(engine::GameObject* hit) {
  if (!gameManager) return;
  VELK_GameManager& hud = *gameManager;
  const std::string& tag = hit->tag();
  // The checks below reuse the same prompt numbers, so their order decides the result: the
  // component comes first, then the tag, and ExamineItem has the last word. A "Paper" object
  // without a dynamic component first asks for UseText on prompt 1, then for ExamineText on the
  // same prompt.
  if (dynamic) {
    const bool unlockable = dynamic->useType == Type_Use::Locked && dynamic->CheckHasKey();
    hud.ShowInteractSprite(1, unlockable ? UnlockText : UseText, UseKey);
  } else if (hit->GetComponent<DynamicObjectPlank>()) {
    hud.ShowInteractSprite(1, RemoveText, UseKey);
  } else if (tag != kOnlyGrabTag) {
    hud.ShowInteractSprite(1, UseText, UseKey);
  }
  if (tag == kOnlyGrabTag) {
    hud.ShowInteractSprite(1, GrabText, PickupKey);
  } else if (tag == kGrabTag) {
    hud.ShowInteractSprite(1, UseText, UseKey);
    hud.ShowInteractSprite(2, GrabText, PickupKey);
  } else if (tag == kPaperTag) {
    hud.ShowInteractSprite(1, ExamineText, PickupKey);
  }
  if (const auto* examinable = hit->GetComponent<ExamineItem>()) {
    if (examinable->isUsable) {
      hud.ShowInteractSprite(1, UseText, UseKey);
      hud.ShowInteractSprite(2, ExamineText, PickupKey);
    } else {
      hud.ShowInteractSprite(1, ExamineText, PickupKey);
    }
  }
}

void InteractManager::DrawCrosshair() {
  if (!CrosshairUI) return;
  auto* rect = CrosshairUI->rectTransform();
  // Size and sprite follow the same flag. With the header's initial values the crosshair is 10 by
  // 10 on a target and 5 by 5 elsewhere.
  const float size = static_cast<float>(useTexture ? interactSize : crosshairSize);
  if (rect) rect->sizeDelta = {size, size};
  CrosshairUI->sprite = useTexture ? interactCrosshair : defaultCrosshair;
}

void InteractManager::CrosshairVisible(bool state) {
  if (CrosshairUI) CrosshairUI->setEnabled(state);
}

void InteractManager::ResetCrosshair() {
  crosshairSize = default_crosshairSize;
  interactCrosshair = default_interactCrosshair;
  // A reticle's size goes with its sprite, or the next target keeps the last one's size.
  interactSize = default_interactSize;
}

// --- using what is aimed at -------------------------------------------------

bool InteractManager::Interact(engine::GameObject* target) {
  // Shown before the item is offered to the inventory, so this text appears even when the item is
  // then refused.
  if (const auto* marker = target->GetComponent<Message>()) ShowText(marker->messageType, marker->message);
  auto* pickup = target->GetComponent<InventoryItem>();
  if (!pickup) {
    Pickup(target);
    return true;
  }
  // A refusal ends the flow before Pickup, so the object never hears "UseObject" and stays in the
  // world.
  if (!CollectItem(*pickup)) return false;
  ShowPickupMessage(*pickup);
  Pickup(target);
  return true;
}

bool InteractManager::CollectItem(const InventoryItem& pickup) {
  if (!inventory) {
    engine::Log::Error(name() + ": no inventory from the script manager; " + pickup.name() + " stays where it is");
    return false;
  }
  ItemPtr record = inventory->GetItem(pickup.InventoryID);
  if (pickup.markLightObject && record && itemSelector) itemSelector->currentLightObject = record->useSwitcherID;
  // Handled ahead of the space checks, so a backpack can be taken while every slot is full.
  if (pickup.ItemType == InventoryItem::Type::BackpackExpand) {
    inventory->ExpandSlots(pickup.BackpackExpand);
    return true;  // collected even when no more slots fit
  }
  const bool held = inventory->CheckItemIDInventory(pickup.InventoryID);
  // An item already held passes even with no empty slot, because AddItem can raise the amount of a
  // stackable entry in place.
  if (!inventory->CheckInventorySpace() && !held) {
    if (gameManager) gameManager->ShowHint(kNoSpaceHint);
    return false;
  }
  // A maxItemCount of 0 means no limit. GetItemAmount gives -1 for an item not held, so the first
  // one passes any positive limit. With a limit of 3, a player holding 2 passes and one holding 3
  // is refused.
  if (record && record->maxItemCount != 0 && inventory->GetItemAmount(record->ID) >= record->maxItemCount) {
    if (gameManager) gameManager->ShowHint(kCannotCarryMoreHint + record->Title);
    return false;
  }
  switch (pickup.ItemType) {
    case InventoryItem::Type::WeaponItem:
      inventory->AddItem(pickup.InventoryID, pickup.Amount);
      if (pickup.weaponType == InventoryItem::WeaponType::Weapon && itemSelector) {
        itemSelector->selectItem(pickup.WeaponID);
        // The pickup and the inventory record each carry a type, and weaponItem changes only when
        // both say weapon.
        if (record && record->itemType == typeEnum::Weapon) itemSelector->weaponItem = pickup.WeaponID;
      }
      break;
    case InventoryItem::Type::InventoryItem:
      inventory->AddItem(pickup.InventoryID, pickup.Amount);
      break;
    // Goes straight to the item switcher without an inventory entry, although the space and limit
    // checks above still apply to it.
    case InventoryItem::Type::SwitcherItem:
      if (itemSelector) itemSelector->selectItem(pickup.WeaponID);
      break;
    // Other types add nothing but count as collected, so Interact goes on to Pickup.
    default:
      break;
  }
  return true;
}

void InteractManager::ShowPickupMessage(const InventoryItem& pickup) {
  // The pickup has its own message enum, which is mapped here so that ShowText deals with one kind
  // only. None shows nothing.
  switch (pickup.messageType) {
    case InventoryItem::MessageType::Hint:
      ShowText(Message::MessageType::Hint, pickup.message);
      break;
    case InventoryItem::MessageType::Message:
      ShowText(Message::MessageType::Message, pickup.message);
      break;
    case InventoryItem::MessageType::ItemName:
      ShowText(Message::MessageType::ItemName, pickup.message);
      break;
    case InventoryItem::MessageType::None:
      break;
  }
}

void InteractManager::ShowText(Message::MessageType kind, const std::string& text) {
  if (!gameManager) return;
  switch (kind) {
    case Message::MessageType::Hint:
      gameManager->ShowHint(text);
      break;
    case Message::MessageType::Message:
      gameManager->AddMessage(text);
      break;
    case Message::MessageType::ItemName:
      gameManager->AddPickupMessage(text);
      break;
  }
}

void InteractManager::Pickup(engine::GameObject* target) {
  engine::Log::Info("Interact: " + target->name());
  if (gameManager) gameManager->HideSprites(hideType::Interact);
  // The argument has to suit the receiver: objects named in TakesUseFlag get false, while handlers
  // such as HealthPack::UseObject take no argument.
  if (TakesUseFlag(target->name())) {
    engine()->SendMessage(target, "UseObject", false);
  } else {
    engine()->SendMessage(target, "UseObject");
  }
  if (target->GetComponent<KeyNameTag>()) HoldInHand(target);
}

void InteractManager::HoldInHand(engine::GameObject* target) {
  auto* tag = target->GetComponent<KeyNameTag>();
  // The tag is tested again although Pickup has done so, because this method is public and can be
  // called directly.
  if (!tag || !gameManager || !gameManager->Player) return;
  // The body takes the key by message, (key id, room name).
  engine()->SendMessage(gameManager->Player, "HoldKey", std::pair<int, std::string>(tag->keyId, tag->roomName));
}
