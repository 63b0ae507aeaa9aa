#pragma once
// The start-of-game layout of the escape, one per level. Before the first
// frame it locks four classrooms, hands their names to the letters puzzle,
// lays their keys (three in other rooms, never where the key cannot be
// reached, the fourth in a utility room), hides the dead body in a locker and
// the severed head in furniture of a room without a key, places the healing
// items, the office key and the shoes by difficulty, and bloodies one sink.
// Afterwards it answers the yandere: where to hide a stolen key, locking the
// player in, counting the unlocked rooms.
//
// Every pick and shuffle draws from the game's one seeded random source, so a
// seed repeats the layout.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "interaction/InteractionRoles.h"
#include "yandere/markup/RoomTypes.h"

class AIRoomManager;
class ApplyForceHead;
class DeadBody;
class DynamicObject;
class Electricity;
class KeyNameTag;
class LettersPuzzleManager;
class ShoesSpawnPoints;

class DoorAndKeyManager : public DoorKeyManagerRole {
 public:
  static inline engine::Ref<DoorAndKeyManager> instance;

  static constexpr const char* kGameManagerName = "GAMEMANAGER";
  /// The key's pickup and the dropped key are built from this template.
  static constexpr const char* kKeyPrefabName = "KeyDrop";
  /// The severed head's place in its furniture (local units) and scale.
  static constexpr engine::Vector3 kHeadPosition{-0.382f, 0.3043f, 0.0f};
  static constexpr float kHeadScale = 100.0f;
  /// The key spawn point whose parent is the head's furniture.
  static constexpr int kHeadSpawnPoint = 6;
  static constexpr int kShoesPointsUsed = 9;
  /// The saved name of the infirmary's healing items, + their number in the order laid.
  static constexpr const char* kInfirmaryItemName = "infirmary item ";

  // --- set by the level ---
  engine::Ref<AIRoomManager> roomManager;
  engine::Ref<LettersPuzzleManager> letterPuzzleManager;
  engine::Prefab antidoteBottlePrefab, firstAidKitPrefab, keyPrefab;
  engine::Ref<engine::GameObject> infirmaryKey;
  std::vector<engine::Ref<engine::MeshRenderer>> bloodSinks;
  engine::Ref<engine::Transform> infirmaryKeySpawns, bloodInSink;
  std::shared_ptr<engine::Material> bloodySinkMat;
  /// Classrooms locked at the start.
  int32_t keysToSpawn = 4;
  engine::Ref<AIRoom> storageRoom;
  engine::Ref<AIInteractibleObject> powerSwitch;
  engine::Ref<DeadBody> deadbody;
  std::shared_ptr<engine::Material> noGlassMat;
  engine::Prefab glassPrefab, glassTrapPrefab;
  engine::Ref<engine::GameObject> shoes, firstAidKit, officeRoomKey;
  /// The look of a key spawned during play.
  std::shared_ptr<engine::Material> nonGlowKeyMat;
  engine::Ref<ApplyForceHead> deadHead;
  std::vector<engine::Ref<ShoesSpawnPoints>> shoesSpawnPoints;

  // --- kept at run time ---
  /// Found on the game manager's object.
  engine::Ref<Electricity> electricity;
  std::vector<int32_t> rndOrder;
  /// The locked classrooms, in pick order until the set-up shuffles them.
  std::vector<engine::Ref<AIRoom>> roomsSelected;
  /// Rooms in which a start key was placed.
  std::vector<engine::Ref<AIRoom>> roomsWithKeys;
  /// The key spawned by the last lock-in.
  engine::Ref<KeyNameTag> spawnedRandomDoorKey;
  /// Its key id until it is taken away again; -1 for none.
  int32_t spawnedRandomDoorKeyId = -1;
  /// One entry per locked room, in pick order: its key id, its name, and the room its key lies in.
  std::vector<int32_t> keyIds;
  std::vector<std::string> keyNames;
  std::vector<engine::Ref<AIRoom>> keyRooms;

  void Start() override;
  void OnDestroy() override;
  engine::MessageTable Messages() const override;

  void SetupDoorsAndKey();
  void SetupBloodSink();
  void SpawnFirstAidKitShoesAndDeadHead();
  void SpawnDeadHead();
  /// A start key with its pickup, message and name tag; the new key's tag.
  KeyNameTag* SpawnKey(int id, const std::string& roomName, const engine::Vector3& position) override;
  void CloseDoorAndLockRegistryRoom() override;
  engine::Prefab GlassTrapPrefab() const override { return glassTrapPrefab; }
  bool CheckIfNumberOfKeysAreUnlocked(int number) const { return GetNumberOfKeysUnlocked() >= number; }

  // What the power lever and the yandere ask.
  bool ElectricPuzzleSolved() const override;
  AIRoom* StorageRoom() const override { return storageRoom.get(); }
  AIInteractibleObject* PowerSwitch() const override { return powerSwitch.get(); }
  int GetNumberOfKeysUnlocked() const override;
  bool CheckIfRoomsHaveKeys() const override;
  void RemoveSpawnRandomDoorKey() override;
  AIRoom* GetRoomToHideKey(const CustomTag* playerFloorTag) override;
  void SpawnRandomDoorLockKeyInRoomAndLockDoor(AIRoom& room) override;
  std::string KeyRoomName(int keyId) const override;

 private:
  std::vector<AIRoom*> RoomsOfType(RoomType type) const;
  void LockRoom(AIRoom& room, int keyId, bool onceUnlocked) const;
  void PickLockedRooms(std::vector<AIRoom*>& candidates);
  void PlaceDeadBody(const std::vector<AIRoom*>& candidates);
  void PlaceStartKeys(std::vector<AIRoom*>& candidates);
  /// Key `j` may not lie in its own room, nor in a room whose key leads through locked rooms back to it.
  bool KeyRefusedIn(const AIRoom& room, size_t j) const;
  /// Marks one random key spawn point of `room` as used and returns it; none for a room without points.
  engine::Transform* UseKeySpawnPoint(AIRoom& room) const;
  void PlaceKey(AIRoom& room, size_t j);
  void PlaceInfirmaryItems();
  void PlaceByDifficulty();
  void PlaceShoes();
};
