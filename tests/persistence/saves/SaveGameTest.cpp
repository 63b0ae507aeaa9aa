/*
 * Runs the save handler end to end: a level is built and changed, then saved, and the result is
 * checked as text on disk or in a second engine over the same folders. BuildSaveLevel adds the
 * objects and the handler, SaveNow writes and drains the queue, NewRun restarts the engine, and
 * AskToLoad leaves a request in the prefs for the next BuildSaveLevel to restore. A request must
 * therefore come before the build that should load it. Pointers such as handler and health are set
 * again by each build, so none may be kept across NewRun.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "SaveRig.h"
#include "SaveStandIns.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "persistence/GameFiles.h"
#include "persistence/saves/Autosave.h"
#include "persistence/saves/SaveFiles.h"

namespace savetest {
namespace {

class SaveGameTest : public SaveLevel {
 protected:
  // Sets the type and leaves the other fields at their defaults; the component is returned so that
  // the caller can add state such as isUp or rotateValue.
  DynamicObject* Dynamic(engine::GameObject* object, Type_Dynamic type) {
    auto* dynamic = object->AddComponent<DynamicObject>();
    dynamic->dynamicType = type;
    return dynamic;
  }

  /// One saved object of each save type, in the order of the types.
  void OneOfEachType() {
    engine::GameObject* crate = Object("Crate");
    crate->transform()->setPosition({1.0f, 0.5f, 2.0f});
    crate->AddComponent<engine::MeshRenderer>();
    Mark(crate, SaveType::Transform, "crate");
    engine::GameObject* ball = Object("Ball");
    ball->transform()->setPosition({0.0f, 1.0f, 0.0f});
    auto* body = ball->AddComponent<engine::Rigidbody>();
    body->setMass(2.5f);
    body->setIsKinematic(true);  // stays where it is put while the level settles
    Mark(ball, SaveType::TransformRigidbody, "ball");
    Mark(Object("Marker"), SaveType::Position, "marker")->transform()->setPosition({3.0f, 0.0f, -1.5f});
    Mark(Object("Sign"), SaveType::Rotation, "sign");
    engine::GameObject* poster = Object("Poster");
    // Switched off before the save, so this entry is written from a renderer that differs from a
    // newly added one.
    poster->AddComponent<engine::MeshRenderer>()->setEnabled(false);
    Mark(poster, SaveType::RendererActive, "poster");
    Mark(Object("Note"), SaveType::ObjectActive, "note");
    // Kept in a local because the gate lever further down points at the same door.
    DynamicObject* door = MakeDoor("door A1 0", {5.0f, 0.0f, 0.0f});
    Mark(door->gameObject(), SaveType::Door, "door A1 0");
    engine::GameObject* cabinet = Object("Cabinet");
    // The shell is parented first, which makes the drawer the second child: code that simply took
    // child 0 would find the wrong object here.
    Object("Shell")->transform()->SetParent(cabinet->transform());
    engine::GameObject* drawer = Object("draws");
    drawer->transform()->SetParent(cabinet->transform());
    drawer->transform()->setPosition({2.0f, 0.7f, 4.0f});
    Dynamic(drawer, Type_Dynamic::Drawer);
    Mark(cabinet, SaveType::Drawer, "cabinet");
    engine::GameObject* lever = Object("Lever");
    Dynamic(lever, Type_Dynamic::Lever)->isUp = true;
    Mark(lever, SaveType::Lever, "lever");
    engine::GameObject* gateLever = Object("GateLever");
    Dynamic(gateLever, Type_Dynamic::Lever);
    SaveObject* gate = Mark(gateLever, SaveType::Lever, "gate lever");
    // A lever with hasDoor set must also name its door. Without one it loses its entry, as the
    // last test in this file shows.
    gate->hasDoor = true;
    gate->dynamicObject = door;
    DynamicObject* valve = Dynamic(Object("Valve"), Type_Dynamic::Valve);
    valve->rotateValue = 0.25f;
    Mark(valve->gameObject(), SaveType::Valve, "valve");
    Mark(Dynamic(Object("Part"), Type_Dynamic::MovableInteract)->gameObject(), SaveType::MovableInteract, "part");
    engine::GameObject* keypad = Object("Keypad");
    keypad->AddComponent<StandInKeypad>()->granted = true;
    Mark(keypad, SaveType::Keypad, "keypad");
    engine::GameObject* lamp = Object("Lamp");
    lamp->AddComponent<StandInLamp>()->on = true;
    Mark(lamp, SaveType::Light, "lamp");
    engine::GameObject* lightSwitch = Object("Switch");
    lightSwitch->AddComponent<kit::SaveHelper>();
    lightSwitch->AddComponent<StandInSwitch>()->isOn = true;
    // The mark's type is SaveHelper, while the on state sits in the StandInSwitch beside it, so
    // the object carries both components.
    Mark(lightSwitch, SaveType::SaveHelper, "switch");
    engine::GameObject* volume = Object("Autosave");
    volume->AddComponent<Autosave>();
    Mark(volume, SaveType::AttributeSave, "autosave hall");
    Mark(Object("Visitor"), SaveType::NPC, "visitor");  // nothing of its own: no entry
    engine::GameObject* poster2 = Object("Poster2");
    poster2->AddComponent<MarkedFields>();
    // The save type is not AttributeSave here, so this flag is what brings the MarkedFields into
    // the entry.
    Mark(poster2, SaveType::RendererActive, "marked poster")->includeAttribute = true;
    engine::GameObject* book = Object("Book");
    // The examined flag has no save type of its own; it travels with whatever type the object has,
    // here Position and in SaveObjectTest.cpp a Light.
    book->AddComponent<StandInExaminable>()->examined = true;
    Mark(book, SaveType::Position, "book");
  }
};

// Compares the whole text, so a changed member, order or number format fails the test. That works
// only because the rig hands the handler a fixed clock.
TEST_F(SaveGameTest, AFullSaveWritesEveryTypeInTheGoldenLayout) {
  BuildSaveLevel([this] { OneOfEachType(); });
  PlayerRoot()->setPosition({1.5f, 1.0f, -2.0f});
  look->SetRotation({30.0f, -10.0f});
  // 80.5 is exact in binary, so widening it to a double adds no stray digits to the text.
  health->Health = 80.5f;
  inventory->AddItemSlot(1, Bandage, 2);
  SaveNow();

  const std::string golden = KURUNE_SOURCE_DIR "/tests/persistence/saves/golden/full_save.json";
  const std::string written = SaveText("Save0.sav");
  // With the variable set and not empty, the golden file is rewritten first and the comparison
  // below then passes, so the new file has to be read by hand. The temporary stream closes at the
  // end of this statement, before the file is read back.
  if (const char* update = std::getenv("KURUNE_WRITE_GOLDEN"); update && *update) std::ofstream(golden) << written;
  EXPECT_EQ(written, engine::ReadFile(golden).value_or("<no golden file>"));
  EXPECT_EQ(handler->lastSave, "Save0.sav");
}

TEST_F(SaveGameTest, TheBetweenScenesDataCarriesHealthAndInventoryButNotThePlaceAndIsDeletedOnceRead) {
  BuildSaveLevel();
  PlayerRoot()->setPosition({4.0f, 0.0f, 4.0f});
  health->Health = 42.0f;
  inventory->AddItemSlot(0, Key, 1);
  inventory->AddItemSlot(2, Bandage, 3);
  handler->SaveNextSceneData();
  // SaveNow is not used here, so the queue has to be drained by hand before the file is read.
  Corvane::FileWriteQueue::DrainAll();
  const std::string file = DataFolder() + std::string(kBetweenScenesFile);
  // The two fallback texts differ on purpose: if both files were missing, equal fallbacks would
  // let the test pass.
  EXPECT_EQ(engine::ReadFile(file).value_or("<missing>"),
            engine::ReadFile(KURUNE_SOURCE_DIR "/tests/persistence/saves/golden/between_scenes.json").value_or("?"));
  EXPECT_EQ(JsonManager::folderPath, SavesFolder());  // the saves keep their folder
  EXPECT_TRUE(handler->lastSave.empty());

  NewRun();
  // No save is asked for, so the health and items seen below come from the between-scenes file.
  game->prefs().SetInt(SaveGameHandler::kLoadGamePref, 0);
  BuildSaveLevel();
  EXPECT_FLOAT_EQ(health->Health, 42.0f);
  EXPECT_EQ(ItemIn(0), Key);
  EXPECT_EQ(AmountIn(2), 3);
  // The place belongs to the level being left, so the player must not stand at the old coordinates
  // in the new one.
  EXPECT_NE(PlayerRoot()->position(), engine::Vector3(4.0f, 0.0f, 4.0f));
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(SaveGameTest, AFullSaveRestoresThePlayerAndTheInventoryInTheNextRun) {
  BuildSaveLevel();
  PlayerRoot()->setPosition({1.5f, 1.0f, -2.0f});
  look->SetRotation({30.0f, -10.0f});
  health->Health = 55.0f;
  inventory->AddItemSlot(3, Bandage, 4);
  SaveNow();

  NewRun();
  // The request has to be in the prefs before the build, because the restore happens in the frames
  // that BuildSaveLevel runs.
  AskToLoad("Save0.sav");
  BuildSaveLevel();
  EXPECT_EQ(PlayerRoot()->position(), engine::Vector3(1.5f, 1.0f, -2.0f));
  EXPECT_EQ(look->GetRotation(), engine::Vector2(30.0f, -10.0f));
  EXPECT_FLOAT_EQ(health->Health, 55.0f);
  EXPECT_EQ(ItemIn(3), Bandage);
  EXPECT_EQ(AmountIn(3), 4);
  // Nothing was saved in this run; loading a save also makes it the last one.
  EXPECT_EQ(handler->lastSave, "Save0.sav");
}

TEST_F(SaveGameTest, AnObjectGoneBeforeTheSaveIsGoneAgainAfterTheLoadAndOnlyThatOne) {
  // Both runs use the same builder, so the second level starts with both kits again and only the
  // load can remove one.
  const auto level = [this] {
    BuildSaveLevel([this] {
      Mark(Object("Used kit"), SaveType::ObjectActive, "kit 0");
      Mark(Object("Kit"), SaveType::ObjectActive, "kit 1");
    });
  };
  level();
  game->Destroy(game->Find("Used kit"));
  // Gives the destroy a frame to take effect before the objects are written.
  game->Frame();
  SaveNow();
  // Compares the entire entry: a destroyed object keeps the flag and nothing else.
  EXPECT_EQ(SaveTree("Save0.sav")["kit 0"], JsonObject({{SaveObject::kDestroyed, true}}));
  EXPECT_EQ(SaveTree("Save0.sav")["kit 1"]["objectEnabled"], true);

  NewRun();
  AskToLoad("Save0.sav");
  level();
  EXPECT_EQ(game->Find("Used kit"), nullptr);
  EXPECT_NE(game->Find("Kit"), nullptr);
}

TEST_F(SaveGameTest, SavesAreNumberedOneAboveTheHighestPresent) {
  struct Case {
    std::vector<std::string> present;
    std::string next;
  };
  // The next number is the highest plus one and gaps are not filled: 0 and 2 give 3. Numbers are
  // compared as numbers: with 9 and 10 present the answer is 11, while text order would put Save9
  // last and give the taken name Save10. A leading zero, a letter, a minus sign, another extension
  // or a prefix keeps a name from counting, so the last case starts at 0.
  const std::vector<Case> cases = {
      {{}, "Save0.sav"},
      {{"Save0.sav", "Save1.sav", "Save2.sav", "Save3.sav", "Save4.sav", "Save5.sav", "Save6.sav", "Save7.sav",
        "Save8.sav", "Save9.sav"},
       "Save10.sav"},
      {{"Save0.sav", "Save2.sav"}, "Save3.sav"},
      {{"Save10.sav", "Save9.sav"}, "Save11.sav"},
      {{"Save01.sav", "Savex.sav", "Save-1.sav", "Save1.dat", "MySave3.sav"}, "Save0.sav"},
  };
  for (const Case& c : cases) {
    const std::filesystem::path folder = root / "numbering";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    for (const std::string& name : c.present) ASSERT_TRUE(engine::WriteFileAtomic(folder / name, "{}"));
    EXPECT_EQ(saves::NextSaveName(folder), c.next);
  }
  // A folder that does not exist counts as empty.
  EXPECT_EQ(saves::NextSaveName(root / "no such folder"), "Save0.sav");
  const std::filesystem::path folder = root / "numbering";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  // Written out of order; sorting by text would list 0, 10, 2 in place of 0, 2, 10.
  for (const char* name : {"Save10.sav", "Save2.sav", "Save0.sav"}) ASSERT_TRUE(engine::WriteFileAtomic(folder / name, "{}"));
  std::vector<std::string> listed;
  for (const saves::SaveFile& save : saves::ListSaveFiles(folder)) listed.push_back(save.fileName);
  EXPECT_EQ(listed, (std::vector<std::string>{"Save0.sav", "Save2.sav", "Save10.sav"}));
}

TEST_F(SaveGameTest, AnAssetNamingTheDocumentsFolderCountsWritesAndLoadsThere) {
  // The settings belong to the test fixture and not to the engine, so this choice survives NewRun
  // and the second run looks in the same folder.
  settings->filePath = JsonManager::FilePath::DocumentsPath;
  const std::string documents = (root / "documents").string() + "/SavedGame/";
  std::filesystem::create_directories(documents);
  // With Save4 already there, the name Save5 shows that the numbering counts in the documents
  // folder.
  ASSERT_TRUE(engine::WriteFileAtomic(documents + "Save4.sav", "{}"));
  BuildSaveLevel();
  health->Health = 33.0f;
  SaveNow();
  EXPECT_TRUE(std::filesystem::exists(documents + "Save5.sav"));
  EXPECT_FALSE(std::filesystem::exists(SavesFolder() + "Save0.sav"));

  NewRun();
  AskToLoad("Save5.sav");
  BuildSaveLevel();
  EXPECT_FLOAT_EQ(health->Health, 33.0f);
}

TEST_F(SaveGameTest, TheSavedSlotCountOnlyEverAddsSlotsAndNullOrMissingSlotsAreSkipped) {
  struct Case {
    const char* name;
    int levelSlots;
    std::string inventoryData;
    int slotsAfter;
    int bandagesInSlot1;
    // Null means that the case expects no particular log line.
    const char* logged;
  };
  // An empty slot is the string "null", not a JSON null. In "larger" the level's 2 slots grow to
  // the saved 4. In "smaller" the level keeps its 4, and slot 2, absent from the file, is logged
  // and skipped. A count of "two" cannot be read and leaves the 2 slots alone, and an amount of -3
  // leaves slot 1 empty.
  const std::vector<Case> cases = {
      {"larger", 2,
       R"({"inv_slots_count": 4, "slotsData": {"inv_slot_0": "null", "inv_slot_1": {"slotID": 1, "itemID": 1, "itemAmount": 2}, "inv_slot_2": "null", "inv_slot_3": "null"}})",
       4, 2, nullptr},
      {"smaller", 4,
       R"({"inv_slots_count": 2, "slotsData": {"inv_slot_0": "null", "inv_slot_1": {"slotID": 1, "itemID": 1, "itemAmount": 2}}})",
       4, 2, "has no inv_slot_2"},
      {"missing member", 2, R"({"inv_slots_count": 2, "slotsData": {"inv_slot_0": "null", "inv_slot_1": {"slotID": 1, "itemID": 1}}})",
       2, 0, "no member \"itemAmount\""},
      {"wrong kinds", 2,
       R"({"inv_slots_count": "two", "slotsData": {"inv_slot_0": 7, "inv_slot_1": {"slotID": 1, "itemID": 1, "itemAmount": -3}}})",
       2, 0, "holds -3 of item 1"},
      {"no slots at all", 2, R"({})", 2, 0, "no member \"slotsData\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The scene must be the active one, or the load would be refused as a save of another scene
    // before any slot is read.
    WriteSave("Save0.sav", R"({"scene": ")" + game->scenes().GetActiveScene()->name() +
                               R"(", "playerData": {}, "itemSwitcherData": {}, "inventoryData": )" + c.inventoryData +
                               "}");
    AskToLoad("Save0.sav");
    // Capturing starts before the build, since the load logs its lines during it.
    engine::LogCapture lines;
    BuildSaveLevel({}, c.levelSlots);
    EXPECT_EQ(static_cast<int>(inventory->slots.size()), c.slotsAfter);
    EXPECT_EQ(AmountIn(1), c.bandagesInSlot1);
    if (c.logged) {
      EXPECT_TRUE(lines.Contains(c.logged));
    }
    NewRun();
  }
}

TEST_F(SaveGameTest, ADamagedOrForeignSaveStartsTheLevelFreshWithALine) {
  struct Case {
    const char* name;
    std::string saveName;
    std::string text;  // empty: no file
    const char* logged;
    // True when the file parsed as an object: even a save of another scene, or one with bad
    // members, becomes the last save. A missing file, a refused name or broken text does not.
    bool lastSaveSet;
  };
  const std::string scene = "{\"scene\": \"elsewhere\", \"playerData\": {\"playerHealth\": 5.0}}";
  const std::vector<Case> cases = {
      {"missing", "Save7.sav", "", "No load found: Save7.sav", false},
      {"not JSON", "Save0.sav", "{\"scene\": ", "is not valid JSON", false},
      {"not an object", "Save0.sav", "[1, 2, 3]", "holds no JSON object", false},
      {"another scene", "Save0.sav", scene, "is a save of elsewhere", true},
      {"a path", "../Save0.sav", "", "only a plain file name", false},
      {"bad members", "Save0.sav",
       "{\"scene\": \"" + std::string("SCENE") + "\", \"playerData\": {\"playerHealth\": \"lots\"}, \"inventoryData\": 3}",
       "\"playerHealth\" holds \"lots\"", true},
  };
  // Taken by value because the text is edited below.
  for (Case c : cases) {
    SCOPED_TRACE(c.name);
    // Puts the active scene's name into the "bad members" text, so that case gets past the scene
    // check and fails on its members. The 5 is the length of the marker word.
    if (const auto at = c.text.find("SCENE"); at != std::string::npos) {
      c.text.replace(at, 5, game->scenes().GetActiveScene()->name());
    }
    if (!c.text.empty()) WriteSave(c.saveName, c.text);
    AskToLoad(c.saveName);
    engine::LogCapture lines;
    BuildSaveLevel();
    EXPECT_TRUE(lines.Contains(c.logged));
    // A new player has 100. The save from elsewhere holds 5.0, so applying it by mistake would
    // show here.
    EXPECT_FLOAT_EQ(health->Health, 100.0f);  // nothing restored
    EXPECT_EQ(handler->lastSave.empty(), !c.lastSaveSet);
    NewRun();
    // Clears the folder so that a Save0.sav from this case cannot be found by the next.
    std::filesystem::remove_all(SavesFolder());
  }
}

TEST_F(SaveGameTest, AFailedWriteWarnsOnTheHudAndKeepsTheLastSave) {
  BuildSaveLevel();
  SaveNow();
  ASSERT_EQ(handler->lastSave, "Save0.sav");
  // The saves folder turns into a file: nothing can be written into it.
  std::filesystem::remove_all(SavesFolder());
  // SavesFolder() ends in a slash, so parent_path() only strips that slash and names the saves
  // folder itself, where a file now takes its place.
  ASSERT_TRUE(engine::WriteFileAtomic(std::filesystem::path(SavesFolder()).parent_path(), "not a folder"));
  engine::LogCapture lines;
  const size_t before = m->Notifications.size();
  // Called directly because SaveNow would drain the queue at once, and the icon has to be checked
  // while the write is still pending.
  handler->Save(true);
  EXPECT_TRUE(m->saveNotification->activeSelf());  // the icon shows at once
  Corvane::FileWriteQueue::DrainAll();
  // The result of the write is known once the queue is drained; the next frame brings the warning
  // to the HUD.
  game->Frame();
  EXPECT_EQ(m->Notifications.size(), before + 1);
  EXPECT_EQ(handler->lastSave, "Save0.sav");
  EXPECT_TRUE(lines.Contains("could not be written"));
}

TEST_F(SaveGameTest, AnObjectThatCannotBeSavedLosesOnlyItsOwnEntry) {
  BuildSaveLevel([this] {
    Mark(Object("First"), SaveType::Position, "twin")->transform()->setPosition({1.0f, 0.0f, 0.0f});
    Mark(Object("Second"), SaveType::Position, "twin")->transform()->setPosition({2.0f, 0.0f, 0.0f});
    SaveObject* lever = Mark(Object("Lever"), SaveType::Lever, "lever");
    lever->gameObject()->AddComponent<DynamicObject>()->dynamicType = Type_Dynamic::Lever;
    // Asks for a door, but dynamicObject is not set, so the lever cannot be written.
    lever->hasDoor = true;
    Mark(Object("NotADoor"), SaveType::Door, "not a door");
    Mark(Object("Kept"), SaveType::Position, "kept");
  });
  engine::LogCapture lines;
  SaveNow();
  // The second save separates the two kinds of log line: a repeated name is reported at each save,
  // so twice, while an object that lacks a part is reported once.
  SaveNow();
  const JsonObject save = SaveTree("Save1.sav");
  // Of two objects with one name the first keeps the entry: x is 1, not 2.
  EXPECT_EQ(save["twin"]["position"]["x"], 1.0);
  EXPECT_FALSE(save.contains("lever"));
  EXPECT_FALSE(save.contains("not a door"));
  EXPECT_TRUE(save.contains("kept"));
  EXPECT_EQ(lines.Count("repeats the unique name \"twin\""), 2);
  EXPECT_EQ(lines.Count(std::string(SaveObject::kNoLeverDoor) + "Lever"), 1);  // once per object, not per save
  EXPECT_EQ(lines.Count("NotADoor: its save type needs a DynamicObject"), 1);
}

}  // namespace
}  // namespace savetest
