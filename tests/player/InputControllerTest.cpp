/*
 * Exercises the key bindings from the first load to the rebinding of a key, using a rig with the
 * controller, its rows and the options screen. A default table and the settings file meet in the
 * load, which happens in the rig's first frame; the tests then compare the controller's bindings,
 * the row texts and the stored configuration, since all three must agree. A rebind locks the rows
 * and waits for a key, and a key that is already taken hands over to a prompt whose answer
 * finishes or cancels the change.
 */
#include "OptionsRig.h"
#include "TestWorld.h"

using engine::KeyCode;
using namespace playertest;

namespace {

// A small table with distinct keys, so that a duplicate arises only where a test presses a key
// already in use. With `rewrite` set, the defaults replace what the file holds.
std::shared_ptr<const InputScriptable> FourActions(bool rewrite = false) {
  return Table({{"Use", KeyCode::E}, {"Pickup", KeyCode::F}, {"Fire", KeyCode::Mouse0}, {"Inventory", KeyCode::Tab}},
               rewrite);
}

class Bindings : public World {
 protected:
  OptionsRig Load(std::shared_ptr<const InputScriptable> table = FourActions()) {
    OptionsRig rig = OptionsRig::Build(*game, std::move(table));
    // Building alone binds nothing: the load runs in this first frame, so a test that must change
    // the rig beforehand cannot use this helper.
    game->Frame();
    return rig;
  }
  std::string Configured(const std::string& action) {
    return ConfigManager::Deserialize("Input", action).value_or("<none>");
  }
};

TEST_F(Bindings, AFirstRunBindsTheDefaultsAndWritesThemToTheSettingsFile) {
  OptionsRig rig = Load();

  EXPECT_TRUE(log.Contains("Input Error: There are no \"Input\" section in Config File!"));
  ASSERT_EQ(rig.controller->Count(), 4);
  EXPECT_EQ(rig.controller->GetInput("Fire"), KeyCode::Mouse0);
  EXPECT_EQ(rig.KeyText("Fire"), "Mouse0");
  EXPECT_EQ(rig.Label("Inventory"), "INVENTORY");
  EXPECT_EQ(rig.Row("Use")->transform()->localScale, engine::Vector3(1.0f, 1.0f, 1.0f));
  // The options screen beside it writes its "Graphic" section on the same first run.
  EXPECT_NE(ConfigText().find("[Input]\nUse \"E\"\nPickup \"F\"\nFire \"Mouse0\"\nInventory \"Tab\"\n"),
            std::string::npos);
}

TEST_F(Bindings, LookupsOfUnknownActionsGiveNone) {
  OptionsRig rig = Load();
  EXPECT_EQ(rig.controller->GetInput("Teleport"), KeyCode::None);
  EXPECT_FALSE(rig.controller->ContainsInput("Teleport"));
  EXPECT_TRUE(rig.controller->ContainsInput("Use"));
  EXPECT_TRUE(rig.controller->ContainsKey("Tab"));
  EXPECT_FALSE(rig.controller->ContainsKey("K"));
}

TEST_F(Bindings, ConfiguredKeysWinOverTheDefaults) {
  WriteConfig("[Input]\nUse \"K\"\nFire \"Mouse1\"\nInventory \"I\"\n");
  // The engine is restarted after the write so that the load starts from this file and not from
  // the configuration already in memory.
  StopEngine();
  StartEngine();
  OptionsRig rig = Load();
  EXPECT_EQ(rig.controller->GetInput("Use"), KeyCode::K);
  EXPECT_EQ(rig.controller->GetInput("Fire"), KeyCode::Mouse1);
  // Not in the file: unbound, as the player left it.
  EXPECT_EQ(rig.controller->GetInput("Pickup"), KeyCode::None);
  EXPECT_EQ(rig.KeyText("Pickup"), "None");
}

TEST_F(Bindings, AHandEditedKeyThatIsNoKeyLeavesTheActionUnboundWithALogLine) {
  WriteConfig("[Input]\nUse \"Banana\"\nPickup \"F\"\nFire \"Mouse0\"\nInventory \"Tab\"\n");
  StopEngine();
  StartEngine();
  OptionsRig rig = Load();
  EXPECT_EQ(rig.controller->GetInput("Use"), KeyCode::None);
  EXPECT_TRUE(log.Contains("\"Banana\""));
}

TEST_F(Bindings, RewriteConfigPutsAHandEditedKeyBackToItsDefault) {
  WriteConfig("[Input]\nUse \"K\"\nPickup \"F\"\nFire \"Mouse0\"\nInventory \"Tab\"\n");
  StopEngine();
  StartEngine();
  OptionsRig rig = Load(FourActions(/*rewrite=*/true));
  EXPECT_EQ(rig.controller->GetInput("Use"), KeyCode::E);
  EXPECT_EQ(rig.KeyText("Use"), "E");
  EXPECT_NE(ConfigText().find("Use \"E\""), std::string::npos);
}

// The file has five keys against the table's four. The count alone condemns the whole section, so
// even the four valid entries are lost, and the actions end up with no key rather than with their
// defaults as on a first run.
TEST_F(Bindings, AnInputSectionWithMoreKeysThanTheTableIsDroppedAndRebuiltUnbound) {
  WriteConfig("[Input]\nUse \"E\"\nPickup \"F\"\nFire \"Mouse0\"\nInventory \"Tab\"\nOld \"X\"\n");
  StopEngine();
  StartEngine();
  OptionsRig rig = Load();
  EXPECT_FALSE(ConfigManager::ContainsSection("Input"));
  for (const char* action : {"Use", "Pickup", "Fire", "Inventory"}) {
    EXPECT_EQ(rig.controller->GetInput(action), KeyCode::None) << action;
  }
  EXPECT_EQ(ConfigText().find("Old"), std::string::npos);
}

TEST_F(Bindings, LoadErrorsStopTheLoadAndLeaveNoBindings) {
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas below capture nothing; each receives
    // the rig it is to break.
    void (*breakIt)(OptionsRig&);
    const char* message;
  };
  const Case cases[] = {
      {"no options screen", [](OptionsRig& r) { r.controller->Options.reset(); },
       "Input Error: Missing ConfigHandler or UICustomOptions script in Options"},
      {"no table", [](OptionsRig& r) { r.controller->inputMapper.reset(); },
       "Input Error: Input Mapper field cannot be null!"},
      {"no row template", [](OptionsRig& r) { r.controller->inputObject = engine::Prefab(); },
       "Input Error: There are fields which cannot be empty! (inputsContent or inputObject)"},
  };
  for (const Case& c : cases) {
    OptionsRig rig = OptionsRig::Build(*game, FourActions());
    c.breakIt(rig);  // after Awake, before the load in the first frame
    // Cleared after the build and before the frame, so a message from an earlier case cannot
    // satisfy the check.
    log.Clear();
    game->Frame();
    EXPECT_TRUE(log.Contains(c.message)) << c.what;
    EXPECT_FALSE(rig.controller->HasInputs()) << c.what;
    // The broken rig is removed before the next one is built, so that only one controller loads in
    // each case.
    game->Destroy(rig.object);
    game->Frame();
  }
}

// --- rebinding ----------------------------------------------------------------

TEST_F(Bindings, ARebindWaitsForAKeyWithTheRowsLocked) {
  OptionsRig rig = Load();
  rig.RowButton("Use")->Press();
  EXPECT_TRUE(rig.controller->rebind);
  EXPECT_EQ(rig.KeyText("Use"), "按下键");
  EXPECT_TRUE(rig.RowsLocked());

  Tap("K");
  EXPECT_FALSE(rig.controller->rebind);
  EXPECT_EQ(rig.KeyText("Use"), "K");
  EXPECT_EQ(rig.controller->GetInput("Use"), KeyCode::K);
  EXPECT_EQ(Configured("Use"), "K");
  EXPECT_TRUE(rig.RowsInteractable());
}

TEST_F(Bindings, PressingTheKeyTheActionAlreadyHasEndsTheRebindWithoutWriting) {
  OptionsRig rig = Load();
  // The marker is no key name and differs from "E", so even writing back the same key would show
  // up as a change.
  ConfigManager::UpdateDictionary("Input", "Use", "E-marker");  // any write would replace it
  rig.controller->Rebind("Use");
  Tap("E");
  EXPECT_FALSE(rig.controller->rebind);
  EXPECT_EQ(rig.KeyText("Use"), "E");
  EXPECT_EQ(Configured("Use"), "E-marker");
  EXPECT_TRUE(rig.RowsInteractable());
}

TEST_F(Bindings, EscapeCancelsAWaitingRebindAndIsNeverBound) {
  OptionsRig rig = Load();
  rig.controller->Rebind("Pickup");
  Tap("Escape");
  EXPECT_FALSE(rig.controller->rebind);
  EXPECT_EQ(rig.KeyText("Pickup"), "F");
  EXPECT_EQ(rig.controller->GetInput("Pickup"), KeyCode::F);
  EXPECT_FALSE(rig.controller->ContainsKey("Escape"));
  EXPECT_TRUE(rig.RowsInteractable());
}

TEST_F(Bindings, AKeyAnotherActionHasRaisesTheDuplicatePrompt) {
  OptionsRig rig = Load();
  rig.controller->Rebind("Use");
  Tap("Tab");
  EXPECT_TRUE(rig.options->DuplicateInputGo->activeSelf());
  EXPECT_EQ(rig.question->text, "输入键 \"Tab\" 已经被指定");
  EXPECT_EQ(rig.options->RewriteKeycode, "Tab");
  // The controller has stopped listening, but the rebind is still undecided: the rows stay locked
  // and the row keeps its waiting text until Rewrite or BackRewrite answers the prompt.
  EXPECT_FALSE(rig.controller->rebind);
  EXPECT_EQ(rig.KeyText("Use"), "按下键");
  EXPECT_TRUE(rig.RowsLocked());
  EXPECT_EQ(rig.controller->GetInput("Inventory"), KeyCode::Tab);
}

TEST_F(Bindings, OverwritingFromTheDuplicatePromptUnbindsTheOtherAction) {
  OptionsRig rig = Load();
  rig.controller->Rebind("Use");
  Tap("Tab");
  // The options screen keeps the contested key as text while the prompt is open, and passing it
  // back is what completes the rebind of "Use".
  rig.controller->Rewrite(rig.options->RewriteKeycode);

  EXPECT_EQ(rig.controller->GetInput("Use"), KeyCode::Tab);
  EXPECT_EQ(rig.controller->GetInput("Inventory"), KeyCode::None);
  EXPECT_EQ(rig.KeyText("Use"), "Tab");
  // The row shows its own wording for an unbound action, while the configuration stores the plain
  // word "None".
  EXPECT_EQ(rig.KeyText("Inventory"), "没有");
  EXPECT_EQ(Configured("Inventory"), "None");
  EXPECT_EQ(Configured("Use"), "Tab");
  EXPECT_TRUE(rig.RowsInteractable());
  // An empty name means that no action is waiting for a key any more.
  EXPECT_TRUE(rig.controller->inputName.empty());
}

TEST_F(Bindings, CancellingTheDuplicatePromptKeepsBothBindings) {
  OptionsRig rig = Load();
  rig.controller->Rebind("Use");
  Tap("Tab");
  rig.controller->BackRewrite();

  EXPECT_EQ(rig.KeyText("Use"), "E");
  EXPECT_EQ(rig.controller->GetInput("Use"), KeyCode::E);
  EXPECT_EQ(rig.controller->GetInput("Inventory"), KeyCode::Tab);
  EXPECT_TRUE(rig.RowsInteractable());
  // Keys pressed after the answer rebind nothing.
  Tap("K");
  EXPECT_EQ(rig.controller->GetInput("Use"), KeyCode::E);
}

TEST_F(Bindings, OnlyTheFirstKeyOfAFrameIsTaken) {
  OptionsRig rig = Load();
  rig.controller->Rebind("Use");
  // Both keys go down before the frame runs, so the controller sees them together. K ends the
  // rebind and M must not be bound as well.
  hands.Down("K");
  hands.Down("M");
  game->Frame();
  EXPECT_EQ(rig.controller->GetInput("Use"), KeyCode::K);
  EXPECT_FALSE(rig.controller->ContainsKey("M"));
}

TEST_F(Bindings, RebindingAnUnknownActionLocksNothing) {
  OptionsRig rig = Load();
  // The name is checked before anything is locked; otherwise the rows would wait for a key that no
  // action could take.
  rig.controller->Rebind("Teleport");
  EXPECT_FALSE(rig.controller->rebind);
  EXPECT_TRUE(rig.RowsInteractable());
  EXPECT_TRUE(log.Contains("Teleport"));
}

TEST_F(Bindings, RefreshInputsPicksUpKeysWrittenByTheOptionsScreen) {
  OptionsRig rig = Load();
  // This writes past the controller, whose own copy of the bindings stays as it was until
  // RefreshInputs reads the configuration again.
  ConfigManager::Serialize("Input", "Pickup", "Mouse2");
  rig.controller->Call("RefreshInputs");
  EXPECT_EQ(rig.controller->GetInput("Pickup"), KeyCode::Mouse2);
}

}  // namespace
