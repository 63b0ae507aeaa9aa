/*
 * Sets up a fresh engine with a complete school for each Build call and runs one frame, so the
 * placement has happened when a test looks. Build creates the game data and room manager first,
 * then the rooms through AddRoom, then the manager and its props through BuildManager, which needs
 * the room manager to exist. The engine owns the objects; the fixture keeps raw pointers to them,
 * which are stale as soon as the next Build replaces the engine.
 */
#pragma once
// A school in miniature for the door-and-key placement: twelve classrooms of
// two doors each (a locker, seven key spawn points, the last on a cabinet
// whose second child is its door, a letters board), three utility rooms, an
// infirmary and a staff room, with the key template, the dead body, the head,
// the healing item templates, the shoes, the office key and the keypad.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/TextMesh.h"
#include "interaction/DynamicObject.h"
#include "interaction/InventoryItem.h"
#include "interaction/KeyNameTag.h"
#include "interaction/ShoesSpawnPoints.h"
#include "interaction/placement/DoorAndKeyManager.h"
#include "level/ApplyForce.h"
#include "level/ApplyForceHead.h"
#include "level/Keypad.h"
#include "level/LettersPuzzleBoard.h"
#include "level/LettersPuzzleManager.h"
#include "yandere/ai/GameData.h"
#include "yandere/markup/AIInteractibleObject.h"
#include "yandere/markup/AIRoom.h"
#include "yandere/markup/AIRoomManager.h"
#include "yandere/markup/DeadBody.h"
#include "yandere/markup/KeyPointsInRoom.h"

namespace placementtest {

// The order fixes each classroom's position, and the leading letter matters to the test that keeps
// hidden keys out of rooms whose names contain the player's hall tag.
inline const char* const kClassrooms[] = {"A1", "A2", "A3", "B1", "B2", "B3", "C1", "C2", "C3", "D1", "D2", "D3"};

// Builds a key with the parts the tests read back: a TextMesh on one child for the room name and a
// MeshRenderer on another for the material. KeyNameTag is added last, when the children and the
// InventoryItem are already there.
inline engine::Prefab KeyTemplate() {
  return engine::Prefab(DoorAndKeyManager::kKeyPrefabName, [](engine::Scene& scene) {
    engine::GameObject* key = scene.CreateGameObject("Key");
    engine::GameObject* label = scene.CreateGameObject("Label", key->transform());
    label->AddComponent<engine::TextMesh>();
    scene.CreateGameObject("Mesh", key->transform())->AddComponent<engine::MeshRenderer>();
    auto* pickup = key->AddComponent<InventoryItem>();
    pickup->messageType = InventoryItem::MessageType::Hint;
    pickup->disableType = InventoryItem::DisableType::Destroy;
    key->AddComponent<KeyNameTag>();
    return key;
  });
}

inline engine::Prefab ItemTemplate(const std::string& name) {
  // Captures the name by value, because the prefab runs this function after the argument may be
  // gone. The object takes the same name, which is how the tests tell antidotes from kits.
  return engine::Prefab(name, [name](engine::Scene& scene) {
    engine::GameObject* item = scene.CreateGameObject(name);
    item->AddComponent<InventoryItem>();
    return item;
  });
}

class Placement : public ::testing::Test {
 protected:
  void SetUp() override { engine::Log::SetPrinting(false); }
  // Drops the engine first, while both instances are still set, and then clears them, because
  // statics outlive a test and would otherwise carry the old game into the next one.
  void TearDown() override {
    game.reset();
    GameData::instance = nullptr;
    DoorAndKeyManager::instance = nullptr;
  }

  /// Builds the school and runs its first frame, the placement drawing from `seed`.
  void Build(uint32_t seed, DifficultyChosen difficulty = DifficultyChosen::Normal) {
    engine::EngineOptions options;
    options.seed = seed;
    // The new engine is constructed before the assignment destroys the previous one, so for a
    // moment both exist.
    game = std::make_unique<engine::Engine>(options);
    // These pointers belong to the previous engine. The list must also be empty because AddRoom
    // derives each position from its size.
    rooms.clear();
    {
      // Everything is wired inside this scope, and the frame runs after it closes, so the
      // placement never meets a half-built school.
      engine::Engine::BuildScope scope(*game);
      game->CreateGameObject("GameData")->AddComponent<GameData>()->difficultyChosen = difficulty;
      roomManager = game->CreateGameObject("AIRoomManager")->AddComponent<AIRoomManager>();
      for (const char* name : kClassrooms) AddRoom(name, RoomType::ClassRoom, 2, 7, true);
      for (const char* name : {"Storage", "Archive", "Janitor"}) AddRoom(name, RoomType::UtilityRoom, 1, 3, false);
      AddRoom("Infirmary", RoomType::Infirmary, 1, 4, false);
      AddRoom("Registry", RoomType::StaffRoom, 1, 2, false);
      BuildManager();
    }
    game->Frame();
  }

  // Needs game and roomManager to be set. The classroom flag, not the type, decides on cabinet,
  // locker and board, so a bare room of classroom type can be made as well.
  AIRoom* AddRoom(const std::string& name, RoomType type, int doors, int keySpawns, bool classroom) {
    engine::GameObject* object = game->CreateGameObject(name);
    // Uses the number of rooms added so far: the first stands at x 0, and B1, the fourth, at 60.
    // The spacing keeps spawn points of neighbouring rooms apart.
    object->transform()->setPosition({static_cast<float>(rooms.size()) * 20.0f, 0, 0});
    auto* room = object->AddComponent<AIRoom>();
    room->roomName = name;
    room->roomType = type;
    for (int i = 0; i < doors; ++i) {
      engine::GameObject* door = game->CreateGameObject("door", object->transform());
      auto* marker = door->AddComponent<AIInteractibleObject>();
      // Marker and DynamicObject sit on the same object, and the marker also points back to its
      // room, so a door can be followed both ways.
      marker->dynamicObj = door->AddComponent<DynamicObject>();
      marker->room = room;
      room->door.emplace_back(marker);
    }
    auto* points = object->AddComponent<KeyPointsInRoom>();
    for (int i = 0; i < keySpawns; ++i) {
      engine::Transform* parent = object->transform();
      // This point hangs on the cabinet instead of the room. Body, door and then the point are
      // created in that order, which makes the door child 1, where the head test looks for it. A
      // classroom with too few points to reach this index gets no cabinet.
      if (classroom && i == DoorAndKeyManager::kHeadSpawnPoint) {
        engine::GameObject* cabinet = game->CreateGameObject("Cabinet", object->transform());
        game->CreateGameObject("Body", cabinet->transform());
        game->CreateGameObject("door", cabinet->transform())->AddComponent<DynamicObject>();
        parent = cabinet->transform();
      }
      engine::GameObject* point = game->CreateGameObject("KeySpawn " + std::to_string(i), parent);
      // Sets the world position, so a point under the cabinet lines up with its siblings. Point 6
      // of A2, whose room stands at x 20, lies at (26, 1, 0).
      point->transform()->setPosition(object->transform()->position() + engine::Vector3(static_cast<float>(i), 1, 0));
      points->keySpawnPoints.emplace_back(point->transform());
    }
    room->keypointSpawns = points;
    // Assigned after the loop, when the list is complete; the room and its KeyPointsInRoom then
    // name the same points.
    room->keySpawnPoints = points->keySpawnPoints;
    if (classroom) {
      engine::GameObject* cabinet = game->CreateGameObject("Locker", object->transform());
      // Must stay the locker's first child, since the dead body test takes the front child as its
      // door.
      engine::GameObject* lockerDoor = game->CreateGameObject("locker", cabinet->transform());
      auto* locker = lockerDoor->AddComponent<AIInteractibleObject>();
      locker->isLocker = true;
      locker->dynamicObj = lockerDoor->AddComponent<DynamicObject>();
      room->lockers.emplace_back(locker);
      auto* board = game->CreateGameObject("LettersBoard", object->transform())->AddComponent<LettersPuzzleBoard>();
      // The four slots get no material here, so one found after the first frame was put there by
      // the game. The board's roomName is not set here either, though the tests look boards up by
      // it.
      for (int k = 0; k < 4; ++k) board->holders.emplace_back(game->CreateGameObject("Slot", board->transform())->AddComponent<engine::MeshRenderer>());
    }
    // The manager's list and the fixture's own stay in the same order.
    roomManager->rooms.emplace_back(room);
    rooms.push_back(room);
    return room;
  }

  void BuildManager() {
    engine::GameObject* object = game->CreateGameObject("DoorAndKeyManager");
    manager = object->AddComponent<DoorAndKeyManager>();
    manager->roomManager = roomManager;
    manager->keyPrefab = KeyTemplate();
    manager->antidoteBottlePrefab = ItemTemplate("Antidote");
    manager->firstAidKitPrefab = ItemTemplate("FirstAidKit");
    manager->nonGlowKeyMat = std::make_shared<engine::Material>("NonGlowKey");
    letters = game->CreateGameObject("LettersPuzzle")->AddComponent<LettersPuzzleManager>();
    // The index is the digit, so materials[7] is the one named "Digit 7".
    for (int d = 0; d < 10; ++d) letters->materials[static_cast<size_t>(d)] = std::make_shared<engine::Material>("Digit " + std::to_string(d));
    letters->keyPad = game->CreateGameObject("Keypad")->AddComponent<Keypad>();
    manager->letterPuzzleManager = letters;
    engine::GameObject* body = game->CreateGameObject("DeadBody");
    manager->deadbody = body->AddComponent<DeadBody>();
    manager->deadbody->bodyForce = body->AddComponent<ApplyForce>();
    manager->deadHead = game->CreateGameObject("head")->AddComponent<ApplyForceHead>();
    manager->shoes = game->CreateGameObject("Shoes");
    manager->firstAidKit = game->CreateGameObject("FirstAidKitExtra");
    manager->officeRoomKey = game->CreateGameObject("OfficeKey");
    // Two groups of ten points at x -10 and -11, with z from 0 to 9. The rooms start at x 0, so x
    // alone shows that the shoes were moved to a point.
    for (int group = 0; group < 2; ++group) {
      auto* points = game->CreateGameObject("ShoesSpawnPoints")->AddComponent<ShoesSpawnPoints>();
      for (int i = 0; i < 10; ++i) {
        engine::GameObject* point = game->CreateGameObject("Point", points->transform());
        point->transform()->setPosition({-10.0f - static_cast<float>(group), 0, static_cast<float>(i)});
        points->points.emplace_back(point->transform());
      }
      manager->shoesSpawnPoints.emplace_back(points);
    }
  }

  // Gives null for an unknown name. The tests follow the result directly, so they must ask for
  // rooms that Build made.
  AIRoom* Room(const std::string& name) const {
    for (AIRoom* room : rooms)
      if (room->roomName == name) return room;
    return nullptr;
  }
  // Searches the scene on every call instead of keeping a list, so a key that has been destroyed
  // drops out of the count.
  std::vector<KeyNameTag*> Keys() const { return game->FindObjectsOfType<KeyNameTag>(); }

  std::unique_ptr<engine::Engine> game;
  AIRoomManager* roomManager = nullptr;
  DoorAndKeyManager* manager = nullptr;
  LettersPuzzleManager* letters = nullptr;
  std::vector<AIRoom*> rooms;
};

}  // namespace placementtest
