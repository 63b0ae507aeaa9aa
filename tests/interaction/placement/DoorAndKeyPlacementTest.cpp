/*
 * Checks where the placement puts locks, keys, head, body and healing items, and how the later
 * calls that hide a key or lock a room behave. In most tests the fixture's Build sets up a school
 * and runs its first frame, after which the finished layout is read from the manager and the
 * scene. Keys and items are traced back to rooms by position, since they lie on key spawn points.
 * ReachableRooms plays the key hunt through to show that the whole school can be opened, and
 * Layout turns a placement into text so that two seeds can be compared.
 */
#include <algorithm>
#include <map>
#include <set>
#include <sstream>

#include "PlacementFixture.h"
#include "yandere/markup/CustomTag.h"

using namespace placementtest;

namespace {

/// The room with a key spawn point at `at`.
AIRoom* RoomOfPoint(const std::vector<AIRoom*>& rooms, const engine::Vector3& at) {
  // The fixture's rooms stand 20 apart and their points reach at most 6 along x, so points of
  // different rooms never coincide and the first match within the tolerance is the right one.
  for (AIRoom* room : rooms)
    for (const auto& point : room->keySpawnPoints)
      if (engine::Vec3::Distance(point->position(), at) < 1e-4f) return room;
  return nullptr;
}

AIRoom* RoomOfKey(const std::vector<AIRoom*>& rooms, const KeyNameTag& key) { return RoomOfPoint(rooms, key.transform()->position()); }

/// Opens what the keys lying in open rooms open until nothing more opens.
std::set<const AIRoom*> ReachableRooms(const std::vector<AIRoom*>& rooms, const std::vector<KeyNameTag*>& keys) {
  // Starts from the rooms that were never locked. The set holds pointers, so a room is counted
  // once however many keys name it.
  std::set<const AIRoom*> open;
  for (AIRoom* room : rooms)
    if (!room->isLockedRoom) open.insert(room);
  // Repeats until a full pass opens nothing, because the order of the keys is arbitrary. If A1's
  // key lies in locked B2 and B2's key in Storage, a pass that meets A1's key first skips it,
  // opens B2, and the next pass opens A1. It ends because the set only grows and cannot exceed the
  // rooms.
  for (bool more = true; more;) {
    more = false;
    for (const KeyNameTag* key : keys) {
      // A key on no spawn point yields a null room, which is never in the set, so it opens
      // nothing.
      if (!open.count(RoomOfKey(rooms, *key))) continue;
      // insert().second is true just for a newly opened room; without that test a key already used
      // would keep the loop running forever.
      for (AIRoom* room : rooms)
        if (room->roomName == key->roomName && open.insert(room).second) more = true;
    }
  }
  return open;
}

// Writes the locked rooms in selection order, each key as target@holder, the head's room and the
// keypad code into one line. Every key must lie on a spawn point and the head must hang in a
// cabinet, because the results of those lookups are followed unchecked.
std::string Layout(const DoorAndKeyManager& manager, const std::vector<AIRoom*>& rooms, const std::vector<KeyNameTag*>& keys) {
  std::ostringstream text;
  for (const auto& room : manager.roomsSelected) text << room->roomName << ' ';
  for (const KeyNameTag* key : keys) text << key->roomName << '@' << RoomOfKey(rooms, *key)->roomName << ' ';
  // The head's parent is the cabinet and the cabinet's parent is the room, hence two steps up.
  text << manager.deadHead->transform()->parent()->parent()->name() << ' ';
  text << manager.letterPuzzleManager->keyPad->AccessCode;
  return text.str();
}

TEST_F(Placement, OverManySeedsFourRoomsLockWithOneReachableKeyEachNeverInItsOwnRoom) {
  std::map<std::string, int> lockedCounts;
  for (uint32_t seed = 1; seed <= 150; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Build(seed);
    // Fatal, unlike most checks here: the later ones rely on four selected rooms and would only
    // add noise after a wrong count.
    ASSERT_EQ(manager->roomsSelected.size(), 4u);
    const std::vector<KeyNameTag*> keys = Keys();
    ASSERT_EQ(keys.size(), 4u);
    std::set<std::string> keyRooms;
    for (const auto& room : manager->roomsSelected) {
      lockedCounts[room->roomName]++;
      EXPECT_EQ(room->roomType, RoomType::ClassRoom);
      EXPECT_TRUE(room->isLockedRoom);
      for (const auto& door : room->door) {
        EXPECT_EQ(door->dynamicObj->useType, Type_Use::Locked);
        EXPECT_TRUE(door->dynamicObj->isLocked);
        EXPECT_EQ(door->dynamicObj->keyID, room->GetKeyID());
      }
    }
    for (const KeyNameTag* key : keys) {
      AIRoom* holder = RoomOfKey(rooms, *key);
      // The next lines follow this pointer, so a key lying off the spawn points has to end the
      // test here.
      ASSERT_NE(holder, nullptr);
      EXPECT_NE(holder->roomName, key->roomName) << "a key lies in its own room";
      EXPECT_EQ(key->keyId, Room(key->roomName)->GetKeyID());
      EXPECT_EQ(key->textMesh->text, key->roomName);
      EXPECT_EQ(key->GetComponent<InventoryItem>()->InventoryID, key->keyId);
      EXPECT_EQ(key->GetComponent<InventoryItem>()->message, "你找到 " + key->roomName + " 门钥匙!");
      // A set, so two keys for the same room would leave fewer than four names and fail the count
      // below.
      keyRooms.insert(key->roomName);
    }
    EXPECT_EQ(keyRooms.size(), 4u) << "one key per locked room";
    // The last entry of keyNames is the key that must lie in a utility room. Those rooms are never
    // locked here, so the hunt has a place to begin.
    const auto lastKey = std::find_if(keys.begin(), keys.end(), [&](const KeyNameTag* k) { return k->roomName == manager->keyNames.back(); });
    ASSERT_NE(lastKey, keys.end());
    EXPECT_EQ(RoomOfKey(rooms, **lastKey)->roomType, RoomType::UtilityRoom);
    // Compares against the whole school of 17 rooms, so two locked rooms holding each other's keys
    // would fail. The layout is printed to show the deadlock.
    EXPECT_EQ(ReachableRooms(rooms, keys).size(), rooms.size()) << Layout(*manager, rooms, keys);
    EXPECT_EQ(manager->keyNames.size(), 4u);
    for (const auto& room : manager->roomsSelected) {
      int digits = 0;
      // Adds one for each slot that carries a material, so the sum is the number of digits shown
      // on the boards of this room.
      for (const auto& board : letters->boards)
        if (board->roomName == room->roomName)
          for (const auto& holder : board->holders) digits += holder->sharedMaterial(0) != nullptr;
      EXPECT_EQ(digits, 1) << room->roomName << "'s board shows one digit";
    }
  }
  // 150 games with four locks make 600 in total, about 50 per classroom if spread evenly, so a
  // classroom missing from the map points to a biased choice rather than bad luck.
  EXPECT_EQ(lockedCounts.size(), 12u) << "every classroom gets locked in some game";
}

TEST_F(Placement, TheHeadLiesInTheCabinetOfAClassroomWithoutAStartKey) {
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Build(seed);
    engine::Transform* cabinet = manager->deadHead->transform()->parent();
    ASSERT_NE(cabinet, nullptr);
    const AIRoom* room = cabinet->gameObject()->GetComponentInParent<AIRoom>();
    EXPECT_EQ(room->roomType, RoomType::ClassRoom);
    EXPECT_TRUE(room->spawnLocations.empty());
    // The fixture hangs a classroom's seventh point, index 6, on the cabinet, so sharing that
    // parent proves the head is in the cabinet and not in the locker.
    EXPECT_EQ(cabinet, room->keySpawnPoints[6]->parent());
    // Child 0 is the cabinet's body and child 1 its door; the head must be tied to that door.
    EXPECT_EQ(manager->deadHead->interaction.get(), cabinet->children()[1]->GetComponent<DynamicObject>());
    EXPECT_EQ(manager->deadHead->transform()->localPosition, DoorAndKeyManager::kHeadPosition);
    EXPECT_FLOAT_EQ(manager->deadHead->transform()->localScale.x, 100.0f);
    for (const auto& key : manager->roomsWithKeys) EXPECT_NE(key.get(), room);
  }
}

TEST_F(Placement, TheDeadBodyHidesInALockerOfACandidateRoom) {
  Build(5);
  const engine::Transform* cabinet = manager->deadbody->transform()->parent();
  ASSERT_NE(cabinet, nullptr);
  // The locker's door was created as its first child, before the body was put in, so it stays at
  // the front.
  const auto* locker = cabinet->children().front()->GetComponent<AIInteractibleObject>();
  ASSERT_NE(locker, nullptr);
  EXPECT_TRUE(locker->hasDeadBody);
  EXPECT_EQ(manager->deadbody->bodyForce->locker.get(), locker->dynamicObj.get());
}

TEST_F(Placement, TheInfirmaryGetsTwoAntidotesAndAKitOnDifferentSpotsAndTheOfficeKeyLiesInTheStaffRoom) {
  Build(9);
  std::set<AIRoom*> places;
  // The infirmary's points differ in x, so three distinct pairs prove that no two items share a
  // spot.
  std::set<std::pair<float, float>> spots;
  int antidotes = 0, kits = 0;
  for (const InventoryItem* item : game->FindObjectsOfType<InventoryItem>()) {
    const std::string& name = item->gameObject()->name();
    // Keys carry an InventoryItem too, so the name filter keeps them out of the counts.
    if (name != "Antidote" && name != "FirstAidKit") continue;
    (name == "Antidote" ? antidotes : kits)++;
    spots.insert({item->transform()->position().x, item->transform()->position().y});
    places.insert(RoomOfPoint(rooms, item->transform()->position()));
  }
  EXPECT_EQ(antidotes, 2);
  EXPECT_EQ(kits, 1);
  EXPECT_EQ(spots.size(), 3u);
  // Comparing whole sets also rejects an item on no spawn point, which would add a null entry.
  EXPECT_EQ(places, std::set<AIRoom*>{Room("Infirmary")});
  EXPECT_EQ(RoomOfPoint(rooms, manager->officeRoomKey->transform()->position()), Room("Registry"));
}

struct DifficultyRow {
  DifficultyChosen difficulty;
  bool shoes, firstAidKit;
};

TEST_F(Placement, TheDifficultyDecidesTheShoesAndTheExtraFirstAidKit) {
  const DifficultyRow table[] = {
      {DifficultyChosen::Normal, true, false},
      {DifficultyChosen::Hard, false, false},
      {DifficultyChosen::Easy, true, true},
      {DifficultyChosen::Practice, false, false},
  };
  for (const DifficultyRow& row : table) {
    SCOPED_TRACE("difficulty " + std::to_string(static_cast<int>(row.difficulty)));
    Build(3, row.difficulty);
    EXPECT_EQ(manager->shoes->activeSelf(), row.shoes);
    EXPECT_EQ(manager->firstAidKit->activeSelf(), row.firstAidKit);
    if (row.shoes) {
      // Each group has ten points at z 0 to 9, so z below 9 leaves out the last one. The groups
      // stand at x -10 and -11, so shoes left at the origin would fail the x check.
      EXPECT_LT(manager->shoes->transform()->position().z, 9.0f) << "one of the first nine points";
      EXPECT_LE(manager->shoes->transform()->position().x, -10.0f);
    }
  }
}

// Every Build makes a fresh engine, so equal text for seed 42 shows that nothing carried over from
// the earlier game influences the draw.
TEST_F(Placement, TheSameSeedLaysTheSameLayoutAndAnotherSeedADifferentOne) {
  Build(42);
  const std::string first = Layout(*manager, rooms, Keys());
  Build(42);
  EXPECT_EQ(Layout(*manager, rooms, Keys()), first);
  Build(43);
  EXPECT_NE(Layout(*manager, rooms, Keys()), first);
}

// --- the hooks of the yandere ---------------------------------------------------

TEST_F(Placement, AHiddenKeyAvoidsThePlayersRoomTheHallsNamesAndLockedRooms) {
  Build(7);
  game->Frame();
  engine::GameObject* tile = game->CreateGameObject("Floor");
  auto* tag = tile->AddComponent<CustomTag>();
  tag->aiFloorType = AIFloor::Hall;
  tag->Tag = "A";
  // The choice is random, so one draw proves little; sixty make a forbidden room very likely to
  // turn up if it were allowed.
  for (int i = 0; i < 60; ++i) {
    const AIRoom* room = manager->GetRoomToHideKey(tag);
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->roomName.find('A'), std::string::npos);
    EXPECT_FALSE(room->isLockedRoom);
    EXPECT_EQ(room->roomType, RoomType::ClassRoom);
  }
  tag->aiFloorType = AIFloor::Room;
  // A locked room would be left out anyway and prove nothing, so B2 stands in when B1 is locked.
  tag->room = Room("B1")->isLockedRoom ? Room("B2") : Room("B1");
  for (int i = 0; i < 60; ++i) EXPECT_NE(manager->GetRoomToHideKey(tag), tag->room.get());
  EXPECT_NE(manager->GetRoomToHideKey(nullptr), nullptr);
}

TEST_F(Placement, NoRoomToHideAKeyInGivesNone) {
  Build(7);
  for (AIRoom* room : rooms) room->isLockedRoom = true;
  EXPECT_EQ(manager->GetRoomToHideKey(nullptr), nullptr);
}

TEST_F(Placement, ALockInLocksEveryDoorWithTheKeyInsideAndItsRemovalTakesTheKeyAway) {
  Build(7);
  AIRoom* room = Room("Infirmary");
  manager->SpawnRandomDoorLockKeyInRoomAndLockDoor(*room);
  KeyNameTag* key = manager->spawnedRandomDoorKey.get();
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(RoomOfKey(rooms, *key), room);
  EXPECT_EQ(key->keyId, 13);
  EXPECT_EQ(key->GetComponent<InventoryItem>()->message, "You found Infirmary door key!");
  EXPECT_EQ(key->GetComponentInChildren<engine::MeshRenderer>()->sharedMaterial(0), manager->nonGlowKeyMat);
  EXPECT_TRUE(room->isLockedRoom);
  for (const auto& door : room->door) {
    EXPECT_TRUE(door->dynamicObj->isLocked);
    EXPECT_EQ(door->dynamicObj->keyID, 13);
  }
  manager->RemoveSpawnRandomDoorKey();
  // The removal shows after a frame has run: the handle then reads null and the four placed keys
  // remain.
  game->Frame();
  EXPECT_EQ(manager->spawnedRandomDoorKey.get(), nullptr);
  EXPECT_EQ(Keys().size(), 4u);
  manager->RemoveSpawnRandomDoorKey();  // nothing left to take: nothing happens
  game->Frame();
  EXPECT_EQ(Keys().size(), 4u);
}

TEST_F(Placement, KeysUnlockedCountTheLockedRoomsWhoseFirstDoorIsOpenAndTheKeyIdsNameTheirRooms) {
  Build(7);
  EXPECT_EQ(manager->GetNumberOfKeysUnlocked(), 0);
  EXPECT_FALSE(manager->CheckIfNumberOfKeysAreUnlocked(1));
  // Opens just the first door of two rooms. Their second doors stay locked, yet both rooms count.
  manager->roomsSelected[0]->door.front()->dynamicObj->isLocked = false;
  manager->roomsSelected[2]->door.front()->dynamicObj->isLocked = false;
  EXPECT_EQ(manager->GetNumberOfKeysUnlocked(), 2);
  EXPECT_TRUE(manager->CheckIfNumberOfKeysAreUnlocked(2));
  // keyIds and keyNames run in parallel, so entry j of one must describe entry j of the other.
  for (size_t j = 0; j < manager->keyIds.size(); ++j) EXPECT_EQ(manager->KeyRoomName(manager->keyIds[j]), manager->keyNames[j]);
  EXPECT_EQ(manager->KeyRoomName(13), "Infirmary");
  EXPECT_EQ(manager->KeyRoomName(99), "");
}

TEST_F(Placement, AThinLevelIsLoggedAndNothingCrashes) {
  engine::LogCapture log;
  game = std::make_unique<engine::Engine>();
  {
    engine::Engine::BuildScope scope(*game);
    roomManager = game->CreateGameObject("AIRoomManager")->AddComponent<AIRoomManager>();
    // Passing false for classroom gives a room of classroom type without locker, cabinet or board,
    // and the zero leaves it without key spawn points.
    AddRoom("A1", RoomType::ClassRoom, 2, 0, false);
    manager = game->CreateGameObject("DoorAndKeyManager")->AddComponent<DoorAndKeyManager>();
    manager->roomManager = roomManager;
    manager->keyPrefab = KeyTemplate();
  }
  game->Frame();
  EXPECT_EQ(manager->roomsSelected.size(), 1u);
  EXPECT_TRUE(log.Contains("only 1 classrooms to lock of 4"));
  EXPECT_TRUE(log.Contains("no letters puzzle"));
  EXPECT_TRUE(log.Contains("no utility room for the last key"));
  manager->RemoveSpawnRandomDoorKey();
  manager->SpawnRandomDoorLockKeyInRoomAndLockDoor(*rooms.front());
  EXPECT_TRUE(log.Contains("has no key spawn points"));
}

}  // namespace
