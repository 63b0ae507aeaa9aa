#pragma once
// The game manager's level with the interaction pieces added: the inventory on
// "GAMEMANAGER" with slot and entry templates and its three buttons, a main
// camera at the origin looking along +z, the interact manager on the camera
// rig, and builders for doors with real legacy clips. Stand-ins answer for the
// yandere, her mood, the power puzzle and the player's hand.
#include <memory>
#include <string>
#include <utility>

#include "../game/LevelRig.h"
#include "engine/anim/Animation.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "interaction/DynamicObject.h"
#include "interaction/InteractManager.h"
#include "interaction/InteractionRoles.h"
#include "interaction/Inventory.h"
#include "interaction/InventoryItem.h"
#include "interaction/InventoryItemData.h"
#include "interaction/InventorySlot.h"

namespace interactiontest {

// Objects take the layer by number and the interact manager by name. AddInventory ties the two
// together with SetLayerName, so a change to one constant carries through.
inline constexpr int kInteractLayer = 8;
inline constexpr const char* kInteractLayerName = "Interact";

/// Answers the door's questions about the yandere: her distance and state.
struct StandInYandere : YandereRole {
  // Far away by default, so she counts as near a door only for a minDist above 100 until a test
  // moves her.
  float distance = 100.0f;
  int state = 0;
  int alerts = 0;
  // Holds the force argument of the latest alert alone. The second argument is not recorded.
  bool lastAlertForced = false;
  int slams = 0;
  int AIStateValue() const override { return state; }
  void ResetToNormalPosition() override {}
  bool IsChoking() const override { return false; }
  void AlertToPlayerPosition(bool force, bool) override {
    ++alerts;
    lastAlertForced = force;
  }
  // The comparison is strict: at distance 2 a minDist of 2 gives false and 2.5 gives true.
  bool DistanceReachedPlayerAndAI(float minDist) const override { return distance < minDist; }
  float GetPlayerDistance() const override { return distance; }
  void SlamOnPlayerFace() override { ++slams; }
  // Writes the same field AIStateValue reads, so a state set through the role is seen by the next
  // query.
  void SetAIStateValue(int value) override { state = value; }
  // The body's questions; doors never ask them.
  bool IsAttemptingKidnap() const override { return false; }
  bool IsKillingFromFront() const override { return false; }
  void PlayFinalMurderAnimation() override {}
  void PlayNeckBreak() override {}
  void NoticeKeyInHand() override {}
  bool SayLineWhileWatching(int, bool) override { return false; }
  bool DragRoomLit() const override { return false; }
  bool PlayerRoomLitOrNone() const override { return true; }
  bool PlayerLooksAtHer() const override { return false; }
  engine::Transform* HeadTransform() const override { return nullptr; }
  /// The floor tile she stands on, for the cameras that follow her.
  const CustomTag* tile = nullptr;
  const CustomTag* LastFloorTag() const override { return tile; }
  void EnterGoodEnding() override {}
  void DeactivateForSecondPhase() override {}
  int getUps = 0;
  void GetUpfromSleep() override { ++getUps; }
};

// enraged and calm are separate fields with no rule between them, so a test that needs one to
// exclude the other must set both. exitKidnapArmed latches: nothing here sets it back to false.
struct StandInMood : YandereMoodRole {
  bool enraged = false;
  int doorEvents = 0;
  bool calm = false;
  int angerRaised = 0;
  bool exitKidnapArmed = false;
  bool IsEnraged() const override { return enraged; }
  void TriggerDoorOpenCloseEvent() override { ++doorEvents; }
  bool IsCalmTemper() const override { return calm; }
  void IncreaseAngerNumber() override { ++angerRaised; }
  void ArmExitKidnapAttempt() override { exitKidnapArmed = true; }
};

// Just the solved answer can be set. The key queries give fixed replies, so a test that needs
// others derives from this type, as KeyRooms does.
struct StandInPowerPuzzle : DoorKeyManagerRole {
  bool solved = false;
  bool ElectricPuzzleSolved() const override { return solved; }
  int GetNumberOfKeysUnlocked() const override { return 0; }
  bool CheckIfRoomsHaveKeys() const override { return false; }
  void RemoveSpawnRandomDoorKey() override {}
};

/// The player's hand: counts the keys taken from it.
struct StandInHand : engine::Component {
  int keysRemoved = 0;
  // An id of -1 means that no key has been handed over yet. HoldKey replaces the pair, while
  // RemoveKeyFromHand counts the call and leaves the pair as it was.
  std::pair<int, std::string> heldKey{-1, ""};
  void RemoveKeyFromHand() { ++keysRemoved; }
  void HoldKey(std::pair<int, std::string> key) { heldKey = std::move(key); }
  // The hand is reached by message name, so these strings have to match the names the senders use.
  engine::MessageTable Messages() const override {
    static const engine::MessageEntry table[] = {engine::Message<&StandInHand::RemoveKeyFromHand>("RemoveKeyFromHand"),
                                                 engine::Message<&StandInHand::HoldKey>("HoldKey")};
    return table;
  }
};

// The prefab keeps a function that builds a new slot in the scene it is given and returns the root
// object.
inline engine::Prefab SlotTemplate() {
  return engine::Prefab("Slot", [](engine::Scene& scene) {
    engine::GameObject* slot = scene.CreateGameObject("Slot");
    slot->AddComponent<engine::RectTransform>();
    slot->AddComponent<engine::Image>();
    slot->AddComponent<InventorySlot>();
    return slot;
  });
}

inline engine::Prefab EntryTemplate() {
  return engine::Prefab("Entry", [](engine::Scene& scene) {
    engine::GameObject* entry = scene.CreateGameObject("Entry");
    entry->AddComponent<engine::RectTransform>();
    entry->AddComponent<engine::Image>();
    auto* data = entry->AddComponent<InventoryItemData>();
    engine::GameObject* amount = scene.CreateGameObject("Amount", entry->transform());
    amount->AddComponent<engine::RectTransform>();
    // The label sits on a child object, so the entry's data must be given a pointer to it here.
    data->textAmount = amount->AddComponent<engine::Text>();
    return entry;
  });
}

/// A drop template: a small box with a pickup of `itemId`.
inline engine::Prefab DropTemplate(const std::string& name, int itemId) {
  // The name and id are captured by value because the prefab runs this function after DropTemplate
  // has returned, when references to its parameters would dangle.
  return engine::Prefab(name, [name, itemId](engine::Scene& scene) {
    engine::GameObject* drop = scene.CreateGameObject(name);
    drop->AddComponent<engine::BoxCollider>()->size = {0.2f, 0.2f, 0.2f};
    drop->AddComponent<engine::Rigidbody>();
    auto* pickup = drop->AddComponent<InventoryItem>();
    pickup->InventoryID = itemId;
    pickup->messageType = InventoryItem::MessageType::ItemName;
    return drop;
  });
}

// Only droppable is switched on. A test that wants a stackable, usable or combinable item sets
// that toggle on the returned copy before adding it to a catalogue. The ID is not set here either.
inline ItemMapper Entry(std::string title, typeEnum type = typeEnum::Normal) {
  ItemMapper m;
  m.Title = std::move(title);
  m.itemType = type;
  m.itemToggles.isDroppable = true;
  return m;
}

/// Door clips turn the leaf about its hinge; events sit at their ends.
inline engine::AnimationClipPtr DoorClip(const std::string& name, float from, float to, const char* event) {
  // The clip lasts 0.5 seconds, and the second key and the event share that time. For "Open" the
  // leaf reaches 90 degrees just as DoorOpenEvent is due.
  auto clip = std::make_shared<engine::AnimationClip>(name, 0.5f);
  clip->AddCurve("", engine::CurveProperty::Rotation, {{0.0f, {0.0f, from, 0.0f}}, {0.5f, {0.0f, to, 0.0f}}});
  clip->AddEvent(0.5f, event);
  return clip;
}

// Fixture for the interaction tests. Its three pointers stay null until BuildInteraction runs, so
// a derived fixture or test calls that before using them or MakeDoor.
class InteractionLevel : public gametest::Level {
 protected:
  void BuildInteraction(std::shared_ptr<const InventoryScriptable> catalogue, int slotCount = 4,
                        std::shared_ptr<const InputScriptable> table = gametest::LevelActions()) {
    BuildLevel(std::move(table));
    // Opened after BuildLevel and kept to the end of the function, so the camera, hand, inventory
    // and manager are added within one scope. MakeDoor opens its own because it is called later.
    engine::Engine::BuildScope scope(*game);
    engine::GameObject* camera = rig.health->gameObject();
    camera->AddComponent<engine::Camera>();
    hand = rig.player->AddComponent<StandInHand>();
    // The camera is the drop parent, so the drop point moves and turns with the view.
    AddInventory(std::move(catalogue), slotCount, camera->transform());
    AddInteractManager(*rig.scripts);
  }

  /// The inventory on "GAMEMANAGER", its panel under the HUD's tab panel, dropping at `dropParent`.
  void AddInventory(std::shared_ptr<const InventoryScriptable> catalogue, int slotCount,
                    engine::Transform* dropParent) {
    // Registers the name that AddInteractManager later sets as InteractLayer.
    game->System<engine::PhysicsWorld>().SetLayerName(kInteractLayer, kInteractLayerName);
    engine::GameObject* panel = gametest::Widget(*game, "InventoryPanel", m->TabButtonPanel->transform());
    inventory = m->gameObject()->AddComponent<Inventory>();
    inventory->inventoryDatabase = std::move(catalogue);
    inventory->inventorySlot = SlotTemplate();
    inventory->inventoryItem = EntryTemplate();
    inventory->slotAmout = slotCount;
    inventory->SlotsPanel = gametest::Widget(*game, "Slots", panel->transform());
    inventory->UseButton = gametest::Widget(*game, "Use", panel->transform())->AddComponent<engine::Button>();
    inventory->DropButton = gametest::Widget(*game, "Drop", panel->transform())->AddComponent<engine::Button>();
    inventory->CombineButton = gametest::Widget(*game, "Combine", panel->transform())->AddComponent<engine::Button>();
    inventory->ItemLabel = gametest::TextWidget(*game, "Label", panel->transform());
    inventory->ItemDescription = gametest::TextWidget(*game, "Description", panel->transform());
    inventory->slotSelected = {1.0f, 0.8f, 0.0f, 1.0f};
    inventory->slotDisabled = {0.3f, 0.3f, 0.3f, 1.0f};
    inventory->inventoryDropPos = game->CreateGameObject("DropPoint", dropParent)->transform();
    // The game manager and the inventory share an object, but the manager's own pointer still has
    // to be set.
    m->inventoryScript = inventory;
  }

  /// The interact manager beside the script manager of the camera rig.
  void AddInteractManager(ScriptManager& scripts) {
    scripts.bl_Inventory = inventory;
    interact = scripts.gameObject()->AddComponent<InteractManager>();
    interact->InteractLayer = kInteractLayerName;
    scripts.bl_InteractManager = interact;
  }

  /// A door named `name` whose hinge stands at `position`; the leaf spans +x from it.
  DynamicObject* MakeDoor(const std::string& name, engine::Vector3 position) {
    engine::Engine::BuildScope scope(*game);
    engine::GameObject* object = game->CreateGameObject(name);
    object->transform()->localPosition = position;
    object->setLayer(kInteractLayer);
    auto* box = object->AddComponent<engine::BoxCollider>();
    box->center = {0.5f, 1.0f, 0.0f};
    box->size = {1.0f, 2.0f, 0.1f};
    auto* clips = object->AddComponent<engine::Animation>();
    clips->AddClip(DoorClip("Open", 0.0f, 90.0f, "DoorOpenEvent"));
    clips->AddClip(DoorClip("OpenBack", 0.0f, -90.0f, "DoorOpenEvent"));
    // Each closing clip starts at the angle where its opening partner ends, 90 or -90, so the leaf
    // does not jump between them.
    clips->AddClip(DoorClip("Close", 90.0f, 0.0f, "DoorCloseEvent"));
    clips->AddClip(DoorClip("CloseBack", -90.0f, 0.0f, "DoorCloseEvent"));
    auto* door = object->AddComponent<DynamicObject>();
    door->dynamicType = Type_Dynamic::Door;
    door->m_Animation = clips;
    // These strings must equal the clip names added above, because the door refers to its
    // animations by name.
    door->useAnim = "Open";
    door->useAnim2 = "OpenBack";
    door->backUseAnim = "Close";
    door->backUseAnim2 = "CloseBack";
    // The clip names given here are what a test passes to TimesPlayed.
    door->Open = engine::AudioClip::Silent("open", 0.5f);
    door->Close = engine::AudioClip::Silent("close", 0.5f);
    door->UnlockSound = engine::AudioClip::Silent("unlock", 0.5f);
    door->LockedTry = engine::AudioClip::Silent("lockedTry", 0.5f);
    return door;
  }

  // The four settings belong together: the door is of the locked type, is locked now, and takes
  // its key from the inventory under this item id.
  static void LockWithKey(DynamicObject& door, int keyId) {
    door.useType = Type_Use::Locked;
    door.isLocked = true;
    door.keyType = Type_Key::Inventory;
    door.keyID = keyId;
  }

  int TimesPlayed(const std::string& clip) {
    // The cast is to a reference, so it throws std::bad_cast if the level runs on another audio
    // backend.
    auto& backend = dynamic_cast<engine::NullAudioBackend&>(game->System<engine::AudioSystem>().backend());
    return backend.TimesPlayed(clip);
  }

  // Borrowed pointers: the components belong to the game objects they were added to.
  Inventory* inventory = nullptr;
  InteractManager* interact = nullptr;
  StandInHand* hand = nullptr;
};

}  // namespace interactiontest
