// The school saved and loaded as a player does it: out of the staff room into
// the first autosave volume, then a second run of the game that opens the
// saved game through the loading scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "../player/TestWorld.h"
#include "SchoolOpening.h"
#include "content/LoadingScene.h"
#include "content/School.h"
#include "content/Scenes.h"
#include "engine/core/Random.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Resources.h"
#include "game/Tutorial.h"
#include "game/UIFader.h"
#include "interaction/DynamicObject.h"
#include "interaction/InteractManager.h"
#include "interaction/Inventory.h"
#include "interaction/InventoryItem.h"
#include "interaction/KeyNameTag.h"
#include "interaction/placement/DoorAndKeyManager.h"
#include "level/Keypad.h"
#include "yandere/markup/AIInteractibleObject.h"
#include "yandere/markup/AIRoom.h"
#include "persistence/Corvane/JsonManager/JsonManager.h"
#include "persistence/saves/Autosave.h"
#include "persistence/saves/SaveGameHandler.h"
#include "persistence/saves/SaveObject.h"
#include "persistence/saves/SceneLoader.h"
#include "player/body/HealthManager.h"
#include "player/body/PlayerController.h"
#include "yandere/ai/YandereController.h"

using engine::Vector3;

namespace {

// Plays the school, saves it, starts a second engine and compares what that run holds with what
// the first one recorded. Both tests go through Open and Settle, play, let the write queue drain,
// then call NewRunThroughTheLoadingScreen and Settle again. What crosses the restart is plain
// values: the Layout string, key ids, positions and names. Objects are looked up afresh in the
// second run, because the first run's pointers belong to the engine that was stopped.
constexpr const char* kStaffRoomDoor = "door Registry 0";
constexpr const char* kFirstVolume = "Autosave Registry";

// Open must come before Settle, and Settle before anything that uses player, which stays null
// until then and is set again for each run.
class SchoolSave : public playertest::World {
 protected:
  void Open(const char* scene) {
    UIFader::Reset();
    // The path and its flag are statics that outlast an engine, so both are cleared before a scene
    // is opened; otherwise a folder set by an earlier test in the process would still stand.
    Corvane::JsonManager::JsonManager::folderPath.clear();
    Corvane::JsonManager::JsonManager::pathSet = false;
    game->System<engine::Resources>().SetRoot(std::filesystem::path(KURUNE_SOURCE_DIR) / "assets");
    content::RegisterScenes(*game);
    game->scenes().LoadScene(scene);
    game->RunFrames(2);
  }
  // Used in both runs, as a restored level also starts behind the tutorial screen. It lets some
  // forty frames pass and writes the intro preference, so anything about the untouched start has
  // to be checked before it.
  void Settle() {
    schooltest::SkipOpening(*game);
    // SkipOpening ends with her awake, so switching her off has to follow it.
    if (auto* her = game->FindObjectOfType<YandereController>()) her->isActive = false;  // the hunt is not played here
    player = game->Find("FPSPLAYER");
    ASSERT_NE(player, nullptr);
  }
  // Walks in a straight line with no path finding, so the caller picks points with a clear way
  // between them. Height is ignored. True means within 0.2 of the point; false means that 900
  // frames, 15 seconds at 60 Hz, were not enough.
  bool WalkTo(float x, float z) {
    auto* body = player->GetComponent<engine::CharacterController>();
    for (int frame = 0; frame < 900; ++frame) {
      const Vector3 at = body->transform()->position();
      const Vector3 flat{x - at.x, 0, z - at.z};
      const float distance = engine::Vec3::Magnitude(flat);
      if (distance < 0.2f) return true;
      // The factor scales the offset to a step of 0.05, which is 3 units a second at 60 Hz: at
      // distance 3.2 it is 0.05 / 3.2, about 0.0156. Distances under 0.2 have already returned, so
      // this never divides by zero.
      body->Move(flat * (std::min(distance, 3.0f / 60.0f) / distance));
      game->Frame();
    }
    return false;
  }
  // Looks the door up on each call, so it serves both runs; null if the door or its component is
  // missing.
  DynamicObject* StaffRoomDoor() const {
    engine::GameObject* door = game->Find(kStaffRoomDoor);
    return door ? door->GetComponent<DynamicObject>() : nullptr;
  }
  /// As the load list leaves it: the level and the save asked for, and the loading scene opened.
  void NewRunThroughTheLoadingScreen() {
    StopEngine();
    StartEngine();
    // With the same seed the layout check after the load would pass even if the save had restored
    // nothing.
    engine::Random::InitState(engine::Random::seed() + 6);  // this run would draw another layout
    // All three preferences are written before the loading scene opens, so they are in place when
    // its objects start.
    game->prefs().SetInt(SaveGameHandler::kLoadGamePref, 1);
    game->prefs().SetString(SaveGameHandler::kLoadSaveNamePref, "Save0.sav");
    game->prefs().SetString(SceneLoader::kLevelToLoadPref, content::kSchoolScene);
    Open(content::kLoadingScene);
    // Waits at most 120 frames for the prompt. The scene must still be the loading scene
    // afterwards, which shows that the level waits for Space and does not open by itself.
    for (int frame = 0; frame < 120 && !game->Find("ManualSwitchText"); ++frame) game->Frame();
    game->RunFrames(5);
    ASSERT_EQ(game->scenes().GetActiveScene()->name(), content::kLoadingScene);
    Tap("Space");
    // The switch takes a varying number of frames, so this polls for up to 300 and leaves the
    // verdict to the assertion below.
    for (int frame = 0; frame < 300 && game->scenes().GetActiveScene()->name() != content::kSchoolScene; ++frame) {
      game->Frame();
    }
    ASSERT_EQ(game->scenes().GetActiveScene()->name(), content::kSchoolScene);
    game->RunFrames(2);
  }
  // Ends in a slash so that callers can append a file name directly.
  std::string SavesFolder() const { return (root / "data").string() + "/Data/SavedGame/"; }
  /// What the level drew: the locked rooms in pick order and the keypad code.
  std::string Layout() const {
    // Rooms A1 and B2 with code 4711 would give "A1 B2 4711". The order counts, so the same rooms
    // picked in another order compare as different.
    std::string layout;
    for (const auto& room : DoorAndKeyManager::instance->roomsSelected) layout += room->roomName + " ";
    return layout + std::to_string(game->FindObjectOfType<Keypad>()->AccessCode);
  }
  // Inactive keys are left out, which is why a key she carries has to be added by hand. The ids
  // are sorted because the search order may differ between runs, and duplicates stay in, so a key
  // that lies twice breaks the comparison.
  std::vector<int> KeysLying() const {
    std::vector<int> ids;
    for (const KeyNameTag* key : game->FindObjectsOfType<KeyNameTag>()) ids.push_back(key->keyId);
    std::sort(ids.begin(), ids.end());
    return ids;
  }

  /// The object saved under `uniqueName`.
  engine::GameObject* Saved(const std::string& uniqueName) const {
    for (SaveObject* saved : game->FindObjectsOfType<SaveObject>()) {
      if (saved->uniqueName == uniqueName) return saved->gameObject();
    }
    return nullptr;
  }
  /// A pickup the player can still see and take.
  static bool LiesThere(const engine::GameObject& pickup) {
    // A taken pickup can still be found as an object, so finding it proves nothing. Both its
    // collider and its model must be on; if either is missing it counts as gone.
    const auto* box = pickup.GetComponent<engine::Collider>();
    const engine::Transform* model = pickup.transform()->Find("Model");
    return box && box->enabled() && model && model->gameObject()->activeInHierarchy();
  }
  void SaveNow() {
    ASSERT_TRUE(game->FindObjectOfType<SaveGameHandler>()->Save(true));
    // Files are written through a queue, so the check for the file has to wait for the drain.
    Corvane::FileWriteQueue::DrainAll();
    game->RunFrames(2);
    ASSERT_TRUE(std::filesystem::exists(SavesFolder() + "Save0.sav"));
  }

  engine::GameObject* player = nullptr;
};

TEST_F(SchoolSave, ThePlayerSavesOutsideTheStaffRoomAndTheNextRunOpensTheSaveThroughTheLoadingScene) {
  Open(content::kSchoolScene);
  Settle();
  const std::string layout = Layout();
  // The player has found one key already.
  KeyNameTag* found = game->FindObjectOfType<KeyNameTag>();
  ASSERT_NE(found, nullptr);
  const int foundKey = found->keyId;
  std::vector<int> lying = KeysLying();
  // Removes a single entry. The id is sure to be in the list, since both come from the same search
  // of active keys.
  lying.erase(std::find(lying.begin(), lying.end(), foundKey));
  // Taking the key is done here in two halves: the id goes into the inventory, then the pickup is
  // used so that it leaves the level. The frame after that lets the change show in KeysLying.
  game->FindObjectOfType<Inventory>()->AddItem(foundKey, 1);
  found->GetComponent<InventoryItem>()->UseObject();
  game->Frame();
  ASSERT_EQ(KeysLying(), lying);
  DynamicObject* door = StaffRoomDoor();
  ASSERT_NE(door, nullptr);
  ASSERT_TRUE(door->isLocked) << "the registry is locked round the player tied in it";
  game->FindObjectOfType<Inventory>()->AddItem(door->keyID, 1);  // its key, found by the chair
  door->UseObject(false);
  game->RunSeconds(1.5f);
  ASSERT_TRUE(door->isOpened);
  // Stops short of the autosave volume. The log capture starts only after this leg, so the save
  // line must come from the second leg, the one that enters the volume.
  ASSERT_TRUE(WalkTo(52.0f, 10.8f));
  engine::LogCapture lines;
  ASSERT_TRUE(WalkTo(52.0f, 14.0f));
  Corvane::FileWriteQueue::DrainAll();
  game->RunFrames(2);
  EXPECT_TRUE(lines.Contains("saved Save0.sav"));
  ASSERT_TRUE(std::filesystem::exists(SavesFolder() + "Save0.sav"));
  const auto save = Corvane::JsonManager::JsonObject::parse(engine::ReadFile(SavesFolder() + "Save0.sav").value_or(""));
  // Read from the file because the player walks on after the save is made; the position at the end
  // of the walk would not match the restored one.
  const Vector3 saved = save["playerData"]["playerPosition"].get<Vector3>();
  EXPECT_EQ(save["scene"], content::kSchoolScene);
  EXPECT_EQ(save[kStaffRoomDoor]["isOpen"], true);

  // Even a player whose preferences forgot the opening is past the chair in a restored game.
  game->prefs().DeleteKey(Tutorial::kIntroPreference);
  NewRunThroughTheLoadingScreen();
  // Checked before Settle, which sets the intro preference itself and would hide whether the
  // restored game alone offers the skipping start.
  const Tutorial* tutorial = game->FindObjectOfType<Tutorial>();
  ASSERT_NE(tutorial, nullptr);
  EXPECT_TRUE(tutorial->startButton->activeSelf()) << "the start that skips the opening";
  EXPECT_FALSE(tutorial->normalStartButton->activeSelf());
  EXPECT_FALSE(tutorial->startIntroButton->activeSelf());
  Settle();
  EXPECT_EQ(Layout(), layout);  // the same rooms locked and the same code, not a new draw
  EXPECT_EQ(KeysLying(), lying);
  EXPECT_TRUE(game->FindObjectOfType<Inventory>()->CheckItemIDInventory(foundKey));
  EXPECT_LT(engine::Vec3::Distance(player->transform()->position(), saved), 0.1f);
  ASSERT_NE(StaffRoomDoor(), nullptr);
  EXPECT_TRUE(StaffRoomDoor()->isOpened);
  EXPECT_TRUE(game->Find(kFirstVolume)->GetComponent<Autosave>()->isPlayed);
  // The player is back where the autosave was made. If the volume had forgotten that it was
  // played, it could save again during these two seconds and leave a Save1.sav.
  game->RunSeconds(2.0f);
  Corvane::FileWriteQueue::DrainAll();
  EXPECT_FALSE(std::filesystem::exists(SavesFolder() + "Save1.sav"));  // the volume stays quiet
}

}  // namespace

namespace {

// Brings pickups into different states before one save: taken, taken and dropped, carried off,
// used up and left alone. After the load each must be in exactly one place, neither lost nor
// doubled.
TEST_F(SchoolSave, TakenPickupsAndKeysAreInTheInventoryOnceAfterTheLoadNotInTheLevelAndDroppedOnesLieWhereTheyFell) {
  constexpr const char* kBattery = "pickup BatterySpot 0";
  constexpr int kBatteryItem = 24;
  constexpr const char* kFlashlight = "pickup FlashlightSpot";
  constexpr int kFlashlightItem = 27;
  Open(content::kSchoolScene);
  Settle();
  const std::string layout = Layout();
  std::vector<int> lying = KeysLying();
  ASSERT_GE(lying.size(), 2u);
  auto* interact = game->FindObjectOfType<InteractManager>();
  auto* inventory = game->FindObjectOfType<Inventory>();
  engine::GameObject* battery = Saved(kBattery);
  ASSERT_NE(battery, nullptr);
  ASSERT_TRUE(LiesThere(*battery));
  ASSERT_TRUE(interact->Interact(battery));
  // The flashlight taken and dropped again: made in play, it is in no saved object.
  ASSERT_TRUE(interact->Interact(Saved(kFlashlight)));
  engine::GameObject* droppedLight = inventory->DropItemGroundAndGet(kFlashlightItem);
  ASSERT_NE(droppedLight, nullptr);
  // Two keys taken: the second in hand drops the first, which lies where it falls.
  std::vector<KeyNameTag*> keys = game->FindObjectsOfType<KeyNameTag>();
  // The ids are copied before the keys are taken, as later checks need them in both runs.
  const int droppedKey = keys[0]->keyId, takenKey = keys[1]->keyId;
  ASSERT_NE(droppedKey, takenKey);
  ASSERT_TRUE(interact->Interact(keys[0]->gameObject()));
  ASSERT_TRUE(interact->Interact(keys[1]->gameObject()));
  game->Frame();
  engine::GameObject* dropped = player->GetComponent<PlayerController>()->lastDroppedKey.get();
  ASSERT_NE(dropped, nullptr);
  // The resting places are recorded only after this second, since the later checks allow a drift
  // of just 0.01.
  game->RunSeconds(1.0f);  // it falls where it falls
  const Vector3 droppedAt = dropped->transform()->position();
  const Vector3 droppedLightAt = droppedLight->transform()->position();
  ASSERT_EQ(inventory->GetItemAmount(kBatteryItem), 1);
  ASSERT_TRUE(inventory->CheckItemIDInventory(takenKey));
  ASSERT_FALSE(inventory->CheckItemIDInventory(droppedKey));
  ASSERT_FALSE(LiesThere(*battery)) << "taken, it hides where it lay";
  // She has locked the player into a classroom with its key inside, which no layout lays.
  AIRoom* lockIn = nullptr;
  for (AIRoom* room : game->FindObjectsOfType<AIRoom>()) {
    // No break here, so the last classroom that fits is used. It must be unlocked and have a spawn
    // point for the key.
    if (room->roomType == RoomType::ClassRoom && !room->isLockedRoom && !room->keySpawnPoints.empty()) lockIn = room;
  }
  ASSERT_NE(lockIn, nullptr);
  DoorAndKeyManager::instance->SpawnRandomDoorLockKeyInRoomAndLockDoor(*lockIn);
  const std::string lockInRoom = lockIn->roomName;
  // And she carries a stolen key off: the level holds it hidden, as it holds the spare key by the chair.
  KeyNameTag* carried = nullptr;
  for (KeyNameTag* key : game->FindObjectsOfType<KeyNameTag>()) {
    // Skips the dropped key and the lock-in key, which have checks of their own; of the other
    // active keys the last one found is used.
    if (key->keyId != droppedKey && key->keyId != DoorAndKeyManager::instance->spawnedRandomDoorKeyId) carried = key;
  }
  ASSERT_NE(carried, nullptr);
  carried->gameObject()->SetActive(false);
  // The infirmary's first-aid kit is used up.
  auto* body = player->GetComponent<PlayerController>();
  // Lowered first so that the rise checked below proves the kit was really used.
  body->hm->Health = 50.0f;
  game->SendMessage(Saved(DoorAndKeyManager::kInfirmaryItemName + std::string("2")), "UseObject");
  game->Frame();
  ASSERT_GT(body->hm->Health, 50.0f);
  // Taken again because the drop, the lock-in and the hidden key have all changed what lies in the
  // level. Adding the carried key breaks the order, hence the second sort.
  lying = KeysLying();
  lying.push_back(carried->keyId);  // she carries nothing after a load: it lies where she took it
  std::sort(lying.begin(), lying.end());
  SaveNow();
  const auto save = Corvane::JsonManager::JsonObject::parse(engine::ReadFile(SavesFolder() + "Save0.sav").value_or(""));
  EXPECT_EQ(save[kBattery]["objectEnabled"], false);
  // The untouched battery is the counterpart: a save that marked every pickup as taken would fail
  // here.
  EXPECT_EQ(save["pickup BatterySpot 1"]["objectEnabled"], true);

  NewRunThroughTheLoadingScreen();
  Settle();
  EXPECT_EQ(Layout(), layout);
  inventory = game->FindObjectOfType<Inventory>();
  // Zero would mean that the save lost the battery, two that it was counted twice.
  EXPECT_EQ(inventory->GetItemAmount(kBatteryItem), 1);
  EXPECT_TRUE(inventory->CheckItemIDInventory(takenKey));
  EXPECT_FALSE(inventory->CheckItemIDInventory(droppedKey));
  ASSERT_NE(Saved(kBattery), nullptr);
  EXPECT_FALSE(LiesThere(*Saved(kBattery))) << "the battery in the inventory is not in the world again";
  EXPECT_TRUE(LiesThere(*Saved("pickup BatterySpot 1")));
  EXPECT_FALSE(LiesThere(*Saved(kFlashlight)));
  EXPECT_FALSE(inventory->CheckItemIDInventory(kFlashlightItem));
  // Searches by item id, not by saved name, since the dropped flashlight was made in play. The
  // hidden original at its spot is filtered out by LiesThere.
  std::vector<Vector3> lights;
  for (const InventoryItem* pickup : game->FindObjectsOfType<InventoryItem>()) {
    if (pickup->InventoryID == kFlashlightItem && LiesThere(*pickup->gameObject())) lights.push_back(pickup->transform()->position());
  }
  ASSERT_EQ(lights.size(), 1u) << "the dropped flashlight lies once, where it was dropped";
  EXPECT_LT(engine::Vec3::Distance(lights.front(), droppedLightAt), 0.01f);
  EXPECT_EQ(Saved(DoorAndKeyManager::kInfirmaryItemName + std::string("2")), nullptr) << "the used kit is not back";
  EXPECT_NE(Saved(DoorAndKeyManager::kInfirmaryItemName + std::string("0")), nullptr) << "the antidote never drunk is";
  EXPECT_EQ(KeysLying(), lying) << "the taken key is gone; the dropped, the carried and the lock-in key lie once; the spare still waits";
  for (AIRoom* room : game->FindObjectsOfType<AIRoom>()) {
    // The room is matched by name because the AIRoom pointer belongs to the first run.
    if (room->roomName != lockInRoom) continue;
    EXPECT_TRUE(room->door.front()->dynamicObj->isLocked) << lockInRoom;
  }
  for (const KeyNameTag* key : game->FindObjectsOfType<KeyNameTag>()) {
    if (key->keyId != droppedKey) continue;
    EXPECT_LT(engine::Vec3::Distance(key->transform()->position(), droppedAt), 0.01f);
    EXPECT_EQ(key->roomName, DoorAndKeyManager::instance->KeyRoomName(droppedKey));
  }
}

}  // namespace
