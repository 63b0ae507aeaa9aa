// The way out of the real school, played headless with the default seed and
// Kurune asleep: the player is placed before each target in turn and uses it
// through the interaction ray, as a hand on the use button would. The keys
// open the four locked classrooms (each key taken where it lies, the rooms in
// an order their keys allow), their boards give the code, the electric puzzle
// frees the lever, the lever brings the power back, a switch works, the keypad
// takes the code and the exit door lets the player out to the exit trigger.
// The layout, the code and every hint are printed on the way.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "SchoolLevel.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/ui/Text.h"
#include "game/VELK_GameManager.h"
#include "interaction/DynamicObject.h"
#include "interaction/InteractManager.h"
#include "interaction/KeyNameTag.h"
#include "interaction/placement/DoorAndKeyManager.h"
#include "level/ElectricPuzzle.h"
#include "level/ElectricPuzzleSwitch.h"
#include "level/Electricity.h"
#include "level/Keypad.h"
#include "level/KeypadButton.h"
#include "level/LettersPuzzleBoard.h"
#include "level/LettersPuzzleManager.h"
#include "level/LightSwitch.h"
#include "yandere/ai/YandereController.h"
#include "yandere/markup/AIInteractibleObject.h"
#include "yandere/markup/AIRoom.h"

using engine::GameObject;
using engine::Vector3;

namespace {

class SchoolEscape : public contenttest::SchoolLevel {
 protected:
  void SetUp() override {
    SchoolLevel::SetUp();
    ray = game->FindObjectOfType<InteractManager>();
    keys = DoorAndKeyManager::instance.get();
    ASSERT_NE(ray, nullptr);
    ASSERT_NE(keys, nullptr) << "the school has no door-and-key placement";
    auto* her = game->FindObjectOfType<YandereController>();
    ASSERT_NE(her, nullptr);
    her->isActive = false;  // the escape is played here, not the hunt
  }

  /// Stands beside `target` (a point of `object`) where the ray meets it, and taps the use button.
  bool UseAt(const GameObject& object, const Vector3& target, float floorY) {
    for (float reach : {1.1f, 1.5f, 0.8f, 2.0f}) {
      for (int i = 0; i < 16; ++i) {
        const float angle = glm::radians(22.5f * static_cast<float>(i));
        const Vector3 feet{target.x + reach * std::sin(angle), floorY, target.z + reach * std::cos(angle)};
        AimFrom(feet, target);
        if (!ray->RaycastObject || !Answers(*ray->RaycastObject, object)) continue;
        Tap(InteractManager::kInteractButton);
        game->RunSeconds(1.2f);
        PrintHint();
        return true;
      }
    }
    return false;
  }
  /// The ray's target is `object`, a part of it, or a use node of its door.
  bool Answers(const GameObject& hit, const GameObject& object) const {
    for (const engine::Transform* t = hit.transform(); t; t = t->parent())
      if (t->gameObject() == &object) return true;
    return ray->dynamic && ray->dynamic->gameObject() == &object;
  }
  bool UseDoor(DynamicObject& door) {
    const engine::Transform* leaf = door.transform()->Find("Hinge")->Find("door");
    return UseAt(*door.gameObject(), leaf->position() + Vector3(0, 0.3f, 0), door.transform()->position().y);
  }

  void PrintHint() {
    const std::string hint = m->HintText->text;
    if (hint.empty() || hint == lastHint) return;
    lastHint = hint;
    hints.push_back(hint);
    std::printf("  hint: %s\n", hint.c_str());
  }

  static AIRoom* RoomOfPoint(const std::vector<AIRoom*>& rooms, const Vector3& at) {
    for (AIRoom* room : rooms)
      for (const auto& point : room->keySpawnPoints)
        if (engine::Vec3::Distance(point->position(), at) < 1e-3f) return room;
    return nullptr;
  }
  AIRoom* Room(const std::string& name) const {
    for (AIRoom* room : game->FindObjectsOfType<AIRoom>())
      if (room->roomName == name) return room;
    return nullptr;
  }

  /// Walks the body straight towards (x, z); false when it does not get there.
  bool WalkTo(float x, float z) {
    auto* body = player->GetComponent<engine::CharacterController>();
    for (int frame = 0; frame < 600; ++frame) {
      const Vector3 at = body->transform()->position();
      const Vector3 flat{x - at.x, 0, z - at.z};
      const float distance = engine::Vec3::Magnitude(flat);
      if (distance < 0.2f) return true;
      body->Move(flat * (std::min(distance, 4.0f / 60.0f) / distance));
      game->Frame();
    }
    return false;
  }

  InteractManager* ray = nullptr;
  DoorAndKeyManager* keys = nullptr;
  std::string lastHint;
  std::vector<std::string> hints;
};

TEST_F(SchoolEscape, ThePlayerFindsTheKeysSolvesThePuzzlesEntersTheCodeAndWalksOut) {
  const std::vector<AIRoom*> rooms = game->FindObjectsOfType<AIRoom>();
  auto* letters = game->FindObjectOfType<LettersPuzzleManager>();
  auto* keypad = game->FindObjectOfType<Keypad>();
  auto* power = game->FindObjectOfType<Electricity>();
  ASSERT_TRUE(letters && keypad && power);
  const std::string code = std::to_string(keypad->AccessCode);
  std::printf("layout (seed %u):\n", engine::Random::seed());
  for (const KeyNameTag* key : game->FindObjectsOfType<KeyNameTag>()) {
    const AIRoom* in = RoomOfPoint(rooms, key->transform()->position());
    std::printf("  key of %-9s lies in %s\n", key->roomName.c_str(), in ? in->roomName.c_str() : "(placed by the level)");
  }
  std::printf("  code %s\n", code.c_str());
  ASSERT_EQ(keys->roomsSelected.size(), 4u);

  // A switch in the dark first: it asks for the power.
  LightSwitch* storageSwitch = Room("Storage")->lightSwitch->GetComponent<LightSwitch>();
  ASSERT_TRUE(UseAt(*storageSwitch->gameObject(), storageSwitch->transform()->position(), 0.0f));
  EXPECT_EQ(lastHint, "你需要恢复储藏室的电源。");
  EXPECT_FALSE(storageSwitch->isOn);

  // Keys and rooms, in an order the keys allow.
  std::set<std::string> opened;
  for (int round = 0; round < 8 && opened.size() < 4; ++round) {
    for (KeyNameTag* key : game->FindObjectsOfType<KeyNameTag>()) {
      AIRoom* in = RoomOfPoint(rooms, key->transform()->position());
      AIRoom* target = Room(key->roomName);
      if (!in || !target || in->isLockedRoom || !target->isLockedRoom) continue;
      std::printf("take the key of %s in %s\n", key->roomName.c_str(), in->roomName.c_str());
      ASSERT_TRUE(UseAt(*key->gameObject(), key->transform()->position(), in->transform()->position().y)) << key->roomName;
      ASSERT_TRUE(UseDoor(*target->door.front()->dynamicObj)) << "the door of " << target->roomName;
      EXPECT_FALSE(target->door.front()->dynamicObj->isLocked) << target->roomName << " stays locked";
      EXPECT_TRUE(target->door.front()->dynamicObj->isOpened);
      opened.insert(target->roomName);
      break;
    }
  }
  ASSERT_EQ(opened.size(), 4u) << "not every locked room could be opened";

  // The boards of the four rooms give the code, one digit each in its slot.
  std::string read(4, '?');
  for (const auto& board : letters->boards) {
    for (int k = 0; k < 4; ++k) {
      const auto material = board->holders[static_cast<size_t>(k)]->sharedMaterial(0);
      for (int d = 0; d < 10; ++d)
        if (material == letters->materials[static_cast<size_t>(d)]) {
          read[static_cast<size_t>(k)] = static_cast<char>('0' + d);
          std::printf("  the board of %s shows %d in slot %d\n", board->roomName.c_str(), d, k + 1);
          EXPECT_TRUE(opened.count(board->roomName)) << "a digit hangs in a room that was never locked";
        }
    }
  }
  EXPECT_EQ(read, code);

  // The electric puzzle, pair by pair, then the lever.
  ElectricPuzzle* puzzle = power->electricPuzzle.get();
  ASSERT_NE(puzzle, nullptr);
  for (int i = 0; i < ElectricPuzzle::kSwitchCount; ++i) {
    ElectricPuzzleSwitch& each = *puzzle->switches[static_cast<size_t>(puzzle->puzzlePair[static_cast<size_t>(i)])];
    ASSERT_TRUE(UseAt(*each.gameObject(), each.transform()->position(), 0.0f)) << "puzzle switch " << each.index;
  }
  game->RunSeconds(0.5f);
  EXPECT_TRUE(puzzle->puzzleSolved);
  DynamicObject* lever = power->powerSwitch.get();
  ASSERT_TRUE(UseAt(*lever->gameObject(), lever->transform()->position(), 0.0f));
  game->RunSeconds(0.5f);
  EXPECT_TRUE(power->isPoweredOn);
  EXPECT_TRUE(storageSwitch->isOn);
  ASSERT_TRUE(UseAt(*storageSwitch->gameObject(), storageSwitch->transform()->position(), 0.0f));
  EXPECT_FALSE(storageSwitch->isOn) << "with power the switch works";

  // The code at the keypad.
  std::vector<KeypadButton*> pad(12);
  for (KeypadButton* key : game->FindObjectsOfType<KeypadButton>()) pad[static_cast<size_t>(key->number)] = key;
  for (char digit : code + std::string(1, static_cast<char>('0' + Keypad::kConfirm))) {
    KeypadButton* key = pad[static_cast<size_t>(digit - '0')];
    const Vector3 at = key->transform()->position();
    AimFrom({at.x, 0.0f, at.z + 0.9f}, at);
    ASSERT_TRUE(ray->RaycastObject && Answers(*ray->RaycastObject, *key->gameObject())) << "keypad key " << key->number;
    Tap(InteractManager::kInteractButton);
  }
  game->Frame();
  std::printf("  keypad shows %s\n", keypad->AccessCodeText->text.c_str());
  EXPECT_EQ(keypad->AccessCodeText->text, "授予");
  EXPECT_TRUE(keypad->m_accessGranted);

  // Out through the exit door to the trigger beyond it.
  DynamicObject* exitDoor = Room("Exit")->door.front()->dynamicObj.get();
  EXPECT_FALSE(exitDoor->isLocked) << "the keypad did not unlock the exit";
  ASSERT_TRUE(UseDoor(*exitDoor));
  EXPECT_TRUE(exitDoor->isOpened);
  GameObject* trigger = game->Find("ExitTrigger");
  ASSERT_NE(trigger, nullptr);
  AimFrom({32.0f, 0.0f, -2.0f}, trigger->transform()->position());
  // The trigger ends the game as the player steps in: the walk stops there.
  WalkTo(31.4f, -6.5f);
  EXPECT_FALSE(player->activeSelf()) << "the player did not reach the exit trigger";
  auto* manager = VELK_GameManager::instance;
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->topCompletionText->text, "你逃脱了！");
  EXPECT_EQ(manager->bottomCompletionText->text, "好的结局");
  game->RunSeconds(5.1f);
  EXPECT_TRUE(manager->CompletePanel->activeSelf()) << "the completion panel follows the escape";
  std::printf("the player leaves the school (%zu hints): %s\n", hints.size(), manager->completionTimerText->text.c_str());
  EXPECT_GE(hints.size(), 5u);
}

}  // namespace
