/*
 * Locks a random set of classrooms when the level starts, lays their keys so that the chain of
 * locked rooms can be opened, and hides the dead body, the severed head, healing items and shoes.
 * Start drives it: rooms are locked first, then the body and keys are placed, then the props that
 * depend on where keys went. keyIds, keyNames and keyRooms share one index j per locked room, and
 * an empty keyRooms[j] means that key is not laid yet. After setup, other code can count unlocked
 * rooms, look up key names, or lock a further room with a spare key and withdraw that key again.
 */
#include "interaction/placement/DoorAndKeyManager.h"

#include <algorithm>
#include <iterator>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/VELK_GameManager.h"
#include "interaction/DynamicObject.h"
#include "interaction/InventoryItem.h"
#include "interaction/KeyNameTag.h"
#include "interaction/ShoesSpawnPoints.h"
#include "level/ApplyForce.h"
#include "level/ApplyForceHead.h"
#include "level/ElectricPuzzle.h"
#include "level/Electricity.h"
#include "level/LettersPuzzleManager.h"
#include "persistence/saves/SaveObject.h"
#include "player/body/PlayerController.h"
#include "yandere/ai/GameData.h"
#include "yandere/markup/AIInteractibleObject.h"
#include "yandere/markup/AIRoom.h"
#include "yandere/markup/AIRoomManager.h"
#include "yandere/markup/CustomTag.h"
#include "yandere/markup/DeadBody.h"
#include "yandere/markup/KeyPointsInRoom.h"

namespace {

/// A uniform pick from the game's random source.
size_t PickIndex(size_t count) { return static_cast<size_t>(engine::Random::Range(0, static_cast<int>(count))); }

// Null both for an empty door entry and for a door without a DynamicObject, so callers make one
// test for the two cases.
DynamicObject* DoorOf(const engine::Ref<AIInteractibleObject>& door) { return door ? door->dynamicObj.get() : nullptr; }

}  // namespace

void DoorAndKeyManager::Start() {
  instance = this;
  if (engine::GameObject* manager = engine()->Find(kGameManagerName)) electricity = manager->GetComponent<Electricity>();
  // Only a warning, because the doors and keys do not need it: without Electricity,
  // ElectricPuzzleSolved simply answers false.
  if (!electricity) engine::Log::Warning(name() + ": no Electricity on " + kGameManagerName);
  SetupDoorsAndKey();
  SetupBloodSink();
}

void DoorAndKeyManager::OnDestroy() {
  // Clears the pointer only while it still names this object; a manager that started later has
  // already put itself there and must stay reachable.
  if (instance.get() == this) instance = nullptr;
}

// Keeps the order of roomManager->rooms, which matters to callers that take back(): they get the
// last listed room of the type.
std::vector<AIRoom*> DoorAndKeyManager::RoomsOfType(RoomType type) const {
  std::vector<AIRoom*> found;
  if (!roomManager) return found;
  for (const auto& room : roomManager->rooms) {
    if (room && room->roomType == type) found.push_back(room.get());
  }
  return found;
}

void DoorAndKeyManager::SetupDoorsAndKey() {
  if (!roomManager) {
    engine::Log::Error(name() + ": no roomManager; no door is locked and no key is laid");
    return;
  }
  std::vector<AIRoom*> candidates = RoomsOfType(RoomType::ClassRoom);
  std::vector<AIRoom*> utilityRooms = RoomsOfType(RoomType::UtilityRoom);
  // Removes the rooms it locks from candidates, so what remains afterwards is the classrooms it
  // left open.
  PickLockedRooms(candidates);
  if (letterPuzzleManager) {
    letterPuzzleManager->SetupPuzzle(keyNames);
  } else {
    engine::Log::Warning(name() + ": no letters puzzle; the keypad code is shown nowhere");
  }
  engine::Random::Shuffle(utilityRooms);
  // From here on roomsSelected no longer lines up with keyIds and keyNames, so a room's key must
  // be found through GetKeyID, not by position. The shuffle makes the three rooms taken below a
  // random choice.
  engine::Random::Shuffle(roomsSelected);
  // Keys may lie behind other locked doors: three of the locked rooms hold keys too.
  for (size_t i = 0; i < std::min<size_t>(3, roomsSelected.size()); ++i) candidates.push_back(roomsSelected[i].get());
  // Must come before PlaceStartKeys, which uses up the candidates list. As locked rooms have just
  // been added, the body may lie behind a locked door.
  PlaceDeadBody(candidates);
  PlaceStartKeys(candidates);
  // Guards the size() - 1 below, which would wrap to a huge index with no locked rooms. The last
  // key goes to a utility room without the KeyRefusedIn test, since PickLockedRooms draws from
  // classrooms only and this key therefore cannot close a circle.
  if (!keyIds.empty()) {
    if (utilityRooms.empty()) {
      engine::Log::Error(name() + ": no utility room for the last key; " + keyNames.back() + " cannot be opened");
    } else {
      PlaceKey(*utilityRooms.front(), keyIds.size() - 1);
    }
  }
  // Has to follow the key placing: SpawnDeadHead tells rooms with a key from rooms without one by
  // the marks UseKeySpawnPoint leaves.
  SpawnFirstAidKitShoesAndDeadHead();
}

// One key and one name per locked room, whatever its number of doors; every
// door of it locks on the room's key id.
void DoorAndKeyManager::PickLockedRooms(std::vector<AIRoom*>& candidates) {
  roomsSelected.clear();
  keyIds.clear();
  keyNames.clear();
  // Stops at whichever runs out first. With keysToSpawn 5 and 3 classrooms, all 3 are locked, the
  // candidates list ends empty and the warning below reports 3 of 5.
  while (static_cast<int>(roomsSelected.size()) < keysToSpawn && !candidates.empty()) {
    const size_t at = PickIndex(candidates.size());
    AIRoom* room = candidates[at];
    // Drawing without putting back keeps a room from being locked twice and from getting two
    // entries in the key lists.
    candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(at));
    roomsSelected.emplace_back(room);
    room->isLockedRoom = true;
    LockRoom(*room, room->GetKeyID(), false);
    keyIds.push_back(room->GetKeyID());
    keyNames.push_back(room->roomName);
  }
  // One empty slot per key; KeyRefusedIn reads an empty slot as the end of the trail, so the size
  // must match keyIds.
  keyRooms.assign(keyIds.size(), nullptr);
  if (static_cast<int>(roomsSelected.size()) < keysToSpawn) {
    engine::Log::Warning(name() + ": only " + std::to_string(roomsSelected.size()) + " classrooms to lock of " +
                         std::to_string(keysToSpawn));
  }
}

void DoorAndKeyManager::LockRoom(AIRoom& room, int keyId, bool onceUnlocked) const {
  for (const auto& door : room.door) {
    DynamicObject* dynamic = DoorOf(door);
    if (!dynamic) continue;
    // The use type, the lock flag and the key id are set together on each door, so any door of the
    // room answers to the same key.
    dynamic->useType = Type_Use::Locked;
    dynamic->isLocked = true;
    dynamic->keyID = keyId;
    if (onceUnlocked) dynamic->SetOnceUnlocked();
  }
}

void DoorAndKeyManager::PlaceDeadBody(const std::vector<AIRoom*>& candidates) {
  if (!deadbody) {
    engine::Log::Warning(name() + ": no dead body to hide");
    return;
  }
  // Only rooms with a locker can hide it; an empty locker entry is passed over.
  std::vector<AIRoom*> rooms;
  for (AIRoom* room : candidates) {
    // The parent is required because PutInsideLocker is given the locker's parent transform, which
    // is dereferenced below.
    if (std::any_of(room->lockers.begin(), room->lockers.end(), [](const auto& l) { return l && l->transform()->parent(); }))
      rooms.push_back(room);
  }
  if (rooms.empty()) {
    engine::Log::Warning(name() + ": no candidate room has a locker; the dead body is not hidden");
    return;
  }
  AIRoom* room = rooms[PickIndex(rooms.size())];
  // Filtered by the same test that admitted the room, so the list has at least one entry and the
  // pick below has something to choose from.
  std::vector<AIInteractibleObject*> lockers;
  for (const auto& locker : room->lockers) {
    if (locker && locker->transform()->parent()) lockers.push_back(locker.get());
  }
  AIInteractibleObject* locker = lockers[PickIndex(lockers.size())];
  locker->hasDeadBody = true;
  // The body's force role is told which locker door it lies behind before the body is moved
  // inside.
  if (BodyForceRole* force = deadbody->bodyForce.get()) force->locker = locker->dynamicObj;
  deadbody->PutInsideLocker(*locker->transform()->parent());
  engine::Log::Info("dead body spawned in : " + room->roomName);
}

void DoorAndKeyManager::PlaceStartKeys(std::vector<AIRoom*>& candidates) {
  roomsWithKeys.clear();
  // All keys but the last. With 5 locked rooms, keys 0 to 3 are laid here and key 4 is left for
  // the utility room; the test for empty avoids wrapping 0 - 1.
  const size_t startKeys = keyIds.empty() ? 0 : keyIds.size() - 1;
  for (size_t j = 0; j < startKeys; ++j) {
    bool placed = false;
    while (!placed && !candidates.empty()) {
      const size_t at = PickIndex(candidates.size());
      AIRoom* room = candidates[at];
      // A drawn room leaves the list whether or not it takes the key. That ends the loop once the
      // rooms run out, and keeps a room that took a key from being drawn for the next one.
      candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(at));
      if (KeyRefusedIn(*room, j) || room->keySpawnPoints.empty()) continue;
      roomsWithKeys.emplace_back(room);
      PlaceKey(*room, j);
      placed = true;
    }
    if (!placed) engine::Log::Error(name() + ": no room left for the key of " + keyNames[j] + "; it cannot be opened");
  }
}

// Following a locked room's key to the room it lies in, and on while that room
// is locked too, must never come back to key j's own room: a room holding the
// key of a room that holds its key would lock both for good.
bool DoorAndKeyManager::KeyRefusedIn(const AIRoom& room, size_t j) const {
  // Example with locked rooms A (key 0) and B (key 1): key 0 may go into B, as keyRooms[1] is
  // still empty and the trail ends. Then key 1 is tried in A: A is locked by key 0, which lies in
  // B, and B is locked by key 1 itself, so A is refused.
  const AIRoom* current = &room;
  // The step limit ends the walk even if the trail should run in a circle that does not include
  // key j.
  for (size_t steps = 0; current && steps <= keyIds.size(); ++steps) {
    const auto lockedBy = std::find(keyIds.begin(), keyIds.end(), current->GetKeyID());
    // An open room, or one whose lock has no key in this list, ends the trail: the player can get
    // in without key j as far as these keys go.
    if (!current->isLockedRoom || lockedBy == keyIds.end()) return false;
    const auto m = static_cast<size_t>(lockedBy - keyIds.begin());
    if (m == j) return true;
    current = keyRooms[m].get();
  }
  return false;
}

engine::Transform* DoorAndKeyManager::UseKeySpawnPoint(AIRoom& room) const {
  if (room.keySpawnPoints.empty()) return nullptr;
  const size_t at = PickIndex(room.keySpawnPoints.size());
  // Leaves the list non-empty with one true entry at the chosen point. SpawnDeadHead takes a
  // non-empty list as the sign that the room holds a key.
  room.spawnLocations.assign(room.keySpawnPoints.size(), false);
  room.spawnLocations[at] = true;
  return room.keySpawnPoints[at].get();
}

void DoorAndKeyManager::PlaceKey(AIRoom& room, size_t j) {
  engine::Transform* point = UseKeySpawnPoint(room);
  if (!point) {
    engine::Log::Error(name() + ": room " + room.roomName + " has no key spawn point for the key of " + keyNames[j]);
    return;
  }
  // Recorded so that KeyRefusedIn can follow this key when the later ones are placed.
  keyRooms[j] = &room;
  SpawnKey(keyIds[j], keyNames[j], point->position());
}

// Returns the key's tag, adding one if the prefab has none, or null when nothing was built; a
// caller that locks a door for this key must check that first.
KeyNameTag* DoorAndKeyManager::SpawnKey(int id, const std::string& roomName, const engine::Vector3& position) {
  engine::GameObject* key = engine()->Instantiate(keyPrefab, position);
  if (!key) {
    engine::Log::Error(name() + ": keyPrefab builds nothing; the key of " + roomName + " is missing");
    return nullptr;
  }
  key->SetActive(true);
  if (auto* pickup = key->GetComponent<InventoryItem>()) {
    pickup->InventoryID = id;
    pickup->message = "你找到 " + roomName + " 门钥匙!";
  }
  auto* tag = key->GetComponent<KeyNameTag>();
  if (!tag) tag = key->AddComponent<KeyNameTag>();
  tag->SetKey(id, roomName);
  return tag;
}

void DoorAndKeyManager::SetupBloodSink() {
  if (!bloodSinks.empty()) {
    engine::MeshRenderer* sink = bloodSinks[PickIndex(bloodSinks.size())].get();
    if (sink) {
      sink->setSharedMaterial(0, bloodySinkMat);
      if (bloodInSink) {
        // Attached without keeping the world position, then zeroed, so the blood sits exactly at
        // the origin of the sink's parent.
        bloodInSink->SetParent(sink->transform()->parent(), false);
        bloodInSink->localPosition = engine::Vec3::zero;
        bloodInSink->localRotation = engine::Quat::identity;
      }
    }
  }
  if (infirmaryKey && infirmaryKeySpawns) {
    infirmaryKey->transform()->SetPositionAndRotation(infirmaryKeySpawns->position(), infirmaryKeySpawns->rotation());
  }
}

void DoorAndKeyManager::SpawnFirstAidKitShoesAndDeadHead() {
  PlaceInfirmaryItems();
  const std::vector<AIRoom*> staffRooms = RoomsOfType(RoomType::StaffRoom);
  // Uses the last listed staff room only. The warning branch below is reached when the office key
  // exists but that room, or its spawn points, do not.
  if (officeRoomKey && !staffRooms.empty() && !staffRooms.back()->keySpawnPoints.empty()) {
    const auto& points = staffRooms.back()->keySpawnPoints;
    if (engine::Transform* point = points[PickIndex(points.size())].get())
      officeRoomKey->transform()->setPosition(point->position());
  } else if (officeRoomKey) {
    engine::Log::Warning(name() + ": no staff room with key spawn points; the office key stays where it is");
  }
  PlaceByDifficulty();
  SpawnDeadHead();
}

void DoorAndKeyManager::PlaceInfirmaryItems() {
  const std::vector<AIRoom*> infirmaries = RoomsOfType(RoomType::Infirmary);
  if (infirmaries.empty()) {
    engine::Log::Warning(name() + ": no infirmary; the antidotes and the first-aid kit are not placed");
    return;
  }
  std::vector<engine::Transform*> points;
  for (const auto& point : infirmaries.back()->keySpawnPoints) {
    if (point) points.push_back(point.get());
  }
  // The position in this array becomes the end of the save name: 0 and 1 are the antidotes, 2 the
  // first-aid kit. Reordering it would attach saved states to the wrong items.
  const engine::Prefab* items[] = {&antidoteBottlePrefab, &antidoteBottlePrefab, &firstAidKitPrefab};
  for (size_t n = 0; n < std::size(items); ++n) {
    if (points.empty()) {
      engine::Log::Warning(name() + ": the infirmary has too few key spawn points for its healing items");
      return;
    }
    const size_t at = PickIndex(points.size());
    if (engine::GameObject* item = engine()->Instantiate(*items[n], points[at]->position())) {
      // Saved by the order they are laid in, which a loaded game's draw repeats: one used up stays so.
      auto* saved = item->AddComponent<SaveObject>();
      saved->saveType = SaveType::ObjectActive;
      saved->uniqueName = kInfirmaryItemName + std::to_string(n);
    }
    // Each point is used once, so items do not overlap. With only 2 points both antidotes are laid
    // and the kit is left out with the warning above.
    points.erase(points.begin() + static_cast<std::ptrdiff_t>(at));
  }
}

void DoorAndKeyManager::PlaceByDifficulty() {
  const DifficultyChosen difficulty = GameData::CurrentDifficulty();
  // Easy keeps both the shoes and the first-aid kit, Normal only the shoes, and other difficulties
  // neither. The kit here is the object already in the scene, not the one built for the infirmary.
  const bool withShoes = difficulty == DifficultyChosen::Normal || difficulty == DifficultyChosen::Easy;
  const bool withFirstAidKit = difficulty == DifficultyChosen::Easy;
  if (firstAidKit && !withFirstAidKit) firstAidKit->SetActive(false);
  if (!shoes) return;
  if (withShoes) {
    PlaceShoes();
  } else {
    shoes->SetActive(false);
  }
}

void DoorAndKeyManager::PlaceShoes() {
  if (shoesSpawnPoints.empty()) {
    engine::Log::Warning(name() + ": no shoes spawn points; the shoes stay where they are");
    return;
  }
  const ShoesSpawnPoints* group = shoesSpawnPoints[PickIndex(shoesSpawnPoints.size())].get();
  // Only the first kShoesPointsUsed points of a group take part; a shorter group offers all it
  // has, and an empty group entry counts as 0 points.
  const size_t usable = group ? std::min<size_t>(kShoesPointsUsed, group->points.size()) : 0;
  if (usable == 0) {
    engine::Log::Warning(name() + ": a shoes spawn group has no points; the shoes stay where they are");
    return;
  }
  if (engine::Transform* point = group->points[PickIndex(usable)].get()) shoes->transform()->setPosition(point->position());
}

void DoorAndKeyManager::SpawnDeadHead() {
  if (!deadHead) {
    engine::Log::Warning(name() + ": no severed head to hide");
    return;
  }
  std::vector<AIRoom*> rooms;
  for (AIRoom* room : RoomsOfType(RoomType::ClassRoom)) {
    // The size is tested before the fixed index is read, and the parent is tested because it is
    // the furniture the head is attached to. Locked classrooms qualify too, as long as no key lies
    // in them.
    if (room->spawnLocations.empty() && room->keySpawnPoints.size() > static_cast<size_t>(kHeadSpawnPoint) &&
        room->keySpawnPoints[kHeadSpawnPoint] && room->keySpawnPoints[kHeadSpawnPoint]->parent())
      rooms.push_back(room);
  }
  if (rooms.empty()) {
    engine::Log::Warning(name() + ": no classroom without a key has furniture for the head; it is not hidden");
    return;
  }
  AIRoom* room = rooms[PickIndex(rooms.size())];
  engine::Transform* furniture = room->keySpawnPoints[kHeadSpawnPoint]->parent();
  engine::Transform* head = deadHead->transform();
  head->SetParent(furniture, false);
  // Set after the parenting, since these values are relative to the furniture.
  head->localPosition = kHeadPosition;
  head->localRotation = engine::Quat::identity;
  head->localScale = engine::Vector3(kHeadScale);
  const auto& parts = furniture->children();
  deadHead->interaction = parts.size() > 1 ? parts[1]->GetComponent<DynamicObject>() : nullptr;
  if (!deadHead->interaction) engine::Log::Warning(furniture->name() + ": the head's furniture has no door as its second child");
}

void DoorAndKeyManager::CloseDoorAndLockRegistryRoom() {
  for (AIRoom* room : RoomsOfType(RoomType::StaffRoom)) {
    if (room->door.empty()) continue;
    // An open first door is closed before the loop below turns it into a locked one.
    if (DynamicObject* first = DoorOf(room->door.front()); first && first->isOpened) first->UseObject(false);
    for (const auto& door : room->door) {
      DynamicObject* dynamic = DoorOf(door);
      if (!dynamic) continue;
      // Unlike LockRoom, this leaves keyID alone, so the doors keep the key id they already had.
      dynamic->useType = Type_Use::Locked;
      dynamic->isLocked = true;
      dynamic->SetOnceUnlocked();
    }
  }
}

bool DoorAndKeyManager::ElectricPuzzleSolved() const {
  const ElectricPuzzle* puzzle = electricity ? electricity->electricPuzzle.get() : nullptr;
  return puzzle && puzzle->puzzleSolved;
}

int DoorAndKeyManager::GetNumberOfKeysUnlocked() const {
  int unlocked = 0;
  for (const auto& room : roomsSelected) {
    // The first door stands for the whole room, so a room with several doors counts once. A room
    // without a usable first door counts as still locked.
    const DynamicObject* first = room && !room->door.empty() ? DoorOf(room->door.front()) : nullptr;
    if (first && !first->isLocked) ++unlocked;
  }
  return unlocked;
}

bool DoorAndKeyManager::CheckIfRoomsHaveKeys() const {
  const auto locked = std::count_if(roomsWithKeys.begin(), roomsWithKeys.end(), [](const auto& room) { return room && room->isLockedRoom; });
  // True from two rooms up: one locked room among those that took a start key gives false, two
  // give true. The utility room with the last key is not in roomsWithKeys.
  return locked > 1;
}

AIRoom* DoorAndKeyManager::GetRoomToHideKey(const CustomTag* playerFloorTag) {
  // The default applies when the player is not in a hall: room names containing this text are then
  // left out. In a hall its tag replaces it, so a tag "B" rules out every classroom with "B" in
  // its name.
  std::string excluded = "X";
  if (playerFloorTag && playerFloorTag->aiFloorType == AIFloor::Hall) {
    excluded = playerFloorTag->Tag;
    engine::Log::Info("player in hall " + excluded);
  }
  const AIRoom* playerRoom = playerFloorTag ? playerFloorTag->room.get() : nullptr;
  std::vector<AIRoom*> rooms;
  for (AIRoom* room : RoomsOfType(RoomType::ClassRoom)) {
    // An empty tag must be tested for, because find on an empty string matches every name and
    // would exclude all the rooms.
    const bool named = !excluded.empty() && room->roomName.find(excluded) != std::string::npos;
    if (!room->isLockedRoom && !named && room != playerRoom) rooms.push_back(room);
  }
  if (rooms.empty()) return nullptr;
  return rooms[PickIndex(rooms.size())];
}

void DoorAndKeyManager::SpawnRandomDoorLockKeyInRoomAndLockDoor(AIRoom& room) {
  // The room's own key points component takes precedence; the plain list serves only when there is
  // none.
  const auto& points = room.keypointSpawns ? room.keypointSpawns->keySpawnPoints : room.keySpawnPoints;
  if (points.empty() || !points.front()) {
    engine::Log::Warning(name() + ": room " + room.roomName + " has no key spawn points; she cannot lock the player in");
    return;
  }
  const engine::Transform* point = points[PickIndex(points.size())].get();
  if (!point) return;
  const int keyId = room.GetKeyID();
  // The key is made before any door is locked, so a failure here returns with the room still open.
  // Its id does not join keyIds, so KeyRoomName finds it through the room list.
  KeyNameTag* key = SpawnKey(keyId, room.roomName, point->position());
  if (!key) return;
  if (auto* pickup = key->GetComponent<InventoryItem>()) pickup->message = "You found " + room.roomName + " door key!";
  room.isLockedRoom = true;
  LockRoom(room, keyId, true);
  if (auto* mesh = key->GetComponentInChildren<engine::MeshRenderer>(); mesh && nonGlowKeyMat) mesh->setSharedMaterial(0, nonGlowKeyMat);
  spawnedRandomDoorKey = key;
  spawnedRandomDoorKeyId = keyId;
}

void DoorAndKeyManager::RemoveSpawnRandomDoorKey() {
  if (spawnedRandomDoorKeyId < 0) return;
  // Cleared first, so a second call does nothing until another key is spawned. The doors' locks
  // are not touched here.
  spawnedRandomDoorKeyId = -1;
  if (KeyNameTag* key = spawnedRandomDoorKey.get()) {
    engine()->Destroy(key->gameObject());
    spawnedRandomDoorKey = nullptr;
    return;
  }
  // Taken already: a pickup leaves the world, so the key is the one in the player's hand.
  engine::GameObject* player = VELK_GameManager::instance ? VELK_GameManager::instance->Player.get() : nullptr;
  const auto* body = player ? player->GetComponent<PlayerController>() : nullptr;
  if (body && body->hasKeyInHand) engine()->SendMessage(player, "RemoveKeyFromHand", {}, engine::SendMessageOptions::DontRequireReceiver);
}

std::string DoorAndKeyManager::KeyRoomName(int keyId) const {
  // The keys of the setup are looked up first, by the index shared with keyNames. Any other id is
  // matched against all rooms, and an unknown one gives an empty string.
  const auto at = std::find(keyIds.begin(), keyIds.end(), keyId);
  if (at != keyIds.end()) return keyNames[static_cast<size_t>(at - keyIds.begin())];
  if (roomManager) {
    for (const auto& room : roomManager->rooms) {
      if (room && room->GetKeyID() == keyId) return room->roomName;
    }
  }
  return {};
}

engine::MessageTable DoorAndKeyManager::Messages() const {
  static const engine::MessageEntry table[] = {
      engine::Message<&DoorAndKeyManager::CloseDoorAndLockRegistryRoom>("CloseDoorAndLockRegistryRoom"),
  };
  return table;
}
