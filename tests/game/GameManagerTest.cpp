/*
 * Drives the game manager through pausing, notes, locks, settings, play time and the script
 * manager's lookup. Most tests call BuildLevel, which wakes a whole level and runs one frame, then
 * press a named button or call the manager through m and read the result from the HUD objects, the
 * fixtures in rig or the engine clock. Preferences and config text that the manager reads at
 * startup have to be written before BuildLevel. Tests that need a bare manager or an unstarted rig
 * skip that call, and m stays null in them.
 */
#include "LevelRig.h"
#include "engine/audio/AudioSystem.h"
#include "game/DefaultTimeScale.h"

using engine::KeyCode;
using namespace gametest;
using playertest::ConfigManager;

namespace {

TEST_F(Level, CreationFindsTheCompanionsAndSetsTheHudUp) {
  // Stored before the level exists, because the slider takes its starting value from this
  // preference while the manager starts.
  game->prefs().SetFloat("mouseSensitive", 3.5f);
  BuildLevel();
  EXPECT_EQ(VELK_GameManager::instance, m);
  EXPECT_EQ(m->scriptManager.get(), rig.scripts);
  EXPECT_EQ(m->playerController.get(), rig.body);
  EXPECT_EQ(m->healthManager.get(), rig.health);
  EXPECT_NE(m->configHandler.get(), nullptr);
  for (engine::GameObject* button : m->gameButtons) EXPECT_FALSE(Shown(button));
  EXPECT_FLOAT_EQ(m->mouseSlider->value(), 3.5f);
  EXPECT_FALSE(Shown(m->saveNotification));
  EXPECT_FALSE(Shown(m->InteractUI));
  EXPECT_FALSE(Shown(m->DownGrabUI));
  EXPECT_FALSE(Shown(m->DownExamineUI));
  EXPECT_FALSE(Shown(m->PauseGamePanel));
  EXPECT_TRUE(Shown(m->MainGamePanel));
  EXPECT_FALSE(Shown(m->HintText->gameObject()));
  EXPECT_EQ(m->UseKey, KeyCode::E);
  EXPECT_EQ(m->GrabKey, KeyCode::F);
  EXPECT_EQ(m->ThrowKey, KeyCode::G);
  EXPECT_EQ(m->RotateKey, KeyCode::Mouse0);
  EXPECT_EQ(m->InventoryKey, KeyCode::Tab);

  // Destruction is carried out by the next frame, so the instance pointer is checked after Frame
  // and not straight after Destroy.
  game->Destroy(m->gameObject());
  game->Frame();
  EXPECT_EQ(VELK_GameManager::instance, nullptr);
}

TEST_F(Level, AManagerWithoutItsCompanionsLogsAndKeepsRunning) {
  // No BuildLevel here, so m is null and the test works on its own pointer. The manager has no
  // player, settings handler, bindings or HUD objects.
  VELK_GameManager* alone = game->CreateGameObject("GAMEMANAGER")->AddComponent<VELK_GameManager>();
  game->RunFrames(3);
  EXPECT_TRUE(log.Contains("Player field is not set"));
  EXPECT_TRUE(log.Contains("no ConfigHandler"));
  EXPECT_TRUE(log.Contains("inputManager is not set"));
  // Each of these calls reaches for a companion or HUD object that was not wired. Getting through
  // them and three more frames without a crash is the main check.
  alone->LockStates(true, true, true, false, false);
  alone->ShowHint("still here");
  alone->AddMessage("no template");
  alone->OpenNotePad(1);
  alone->MouseLookState(false);
  game->RunFrames(3);
  EXPECT_TRUE(log.Contains("no language manager"));
  // Without a notification prefab AddMessage must not leave an empty entry in the list.
  EXPECT_TRUE(alone->Notifications.empty());
}

TEST_F(Level, ADeadPlayerGetsNoHudHandling) {
  BuildLevel();
  rig.body->dead = true;
  Tap("PauseBtn");
  EXPECT_FALSE(m->isPaused);
  EXPECT_FALSE(Shown(m->PauseGamePanel));
}

// --- pause and notes ----------------------------------------------------------

TEST_F(Level, PausingHidesTheHudAndFreezesThePlayersHandsButNotTheWorld) {
  BuildLevel();
  Tap("PauseBtn");
  EXPECT_TRUE(m->isPaused);
  EXPECT_TRUE(Shown(m->PauseGamePanel));
  EXPECT_FALSE(Shown(m->MainGamePanel));
  EXPECT_FALSE(m->touchRig->enabled());
  EXPECT_FALSE(rig.functions->enabled());
  // With reallyPause left at its default, pausing blocks the player's hands and leaves the time
  // scale alone, so the play-time counter goes on.
  EXPECT_FLOAT_EQ(game->time().timeScale(), 1.0f);
  const int before = m->seconds;
  game->RunSeconds(2.0f);
  // The bound is loose because the pause can begin anywhere within a counted second; two seconds
  // of running must add at least one.
  EXPECT_GE(m->seconds, before + 1);
  EXPECT_FALSE(game->input().cursorLocked()) << "the pause panel is clicked with a free cursor";

  // Moving the slider is not enough to store the value. The preference is checked after Unpause,
  // which writes it.
  m->mouseSlider->setValue(6.0f);
  m->Call("Unpause");
  EXPECT_FALSE(m->isPaused);
  EXPECT_TRUE(m->touchRig->enabled());
  EXPECT_FALSE(Shown(m->PauseGamePanel));
  EXPECT_TRUE(Shown(m->MainGamePanel));
  EXPECT_FLOAT_EQ(game->prefs().GetFloat("mouseSensitive"), 6.0f);
  // The cursor is locked by a later frame's handling, so a few frames run before the check.
  game->RunSeconds(0.1f);
  EXPECT_TRUE(game->input().cursorLocked()) << "play holds the cursor again";
}

TEST_F(Level, ReallyPauseStopsTimeUntilTheGameResumes) {
  BuildLevel();
  m->reallyPause = true;
  Tap("PauseBtn");
  EXPECT_FLOAT_EQ(game->time().timeScale(), 0.0f);
  const int before = m->seconds;
  game->RunSeconds(3.0f);
  EXPECT_EQ(m->seconds, before);

  Tap("PauseBtn");  // the same button resumes
  EXPECT_FALSE(m->isPaused);
  EXPECT_FLOAT_EQ(game->time().timeScale(), 1.0f);
  EXPECT_TRUE(rig.functions->enabled());
  EXPECT_TRUE(m->touchRig->enabled());
}

TEST_F(Level, ThePauseButtonWithANoteOpenClosesTheNoteOnly) {
  BuildLevel();
  // Set so that the open note also stops the clock, which lets the test see that closing the note
  // starts it again.
  m->reallyPause = true;
  // FixtureLanguage builds its text from the index, so page 3 reads "note 3".
  m->OpenNotePad(3);
  EXPECT_TRUE(Shown(m->notePanel));
  EXPECT_EQ(m->noteText->text, "note 3");
  EXPECT_TRUE(m->isPaused);
  EXPECT_FALSE(m->touchRig->enabled());
  EXPECT_FLOAT_EQ(game->time().timeScale(), 0.0f);

  Tap("PauseBtn");
  EXPECT_FALSE(Shown(m->notePanel));
  EXPECT_FALSE(Shown(m->PauseGamePanel));
  EXPECT_TRUE(Shown(m->MainGamePanel));
  EXPECT_FALSE(m->isPaused);
  EXPECT_TRUE(m->touchRig->enabled());
  EXPECT_FLOAT_EQ(game->time().timeScale(), 1.0f);
}

TEST_F(Level, TheInventoryKeyHidesTheCrosshairAndPromptsWhileTheTabPanelIsOpen) {
  BuildLevel();
  // The prompt is put up first so that its disappearance below proves something; it starts hidden.
  m->ShowInteractSprite(1, "Open", KeyCode::E);
  m->TabButtonPanel->SetActive(true);  // the inventory opens its panel on the same key
  hands.Down("Tab");
  game->Frame();
  EXPECT_FALSE(m->Crosshair->enabled());
  EXPECT_FALSE(Shown(m->InteractUI));

  // The key must be seen released for a frame, or the Tap below would not count as a new press.
  hands.Up("Tab");
  game->Frame();
  // The fixture inventory does not close its panel, so the test does. The next press then finds it
  // closed and brings the crosshair back.
  m->TabButtonPanel->SetActive(false);
  Tap("Tab");
  EXPECT_TRUE(m->Crosshair->enabled());
}

TEST_F(Level, LockStatesFreezeOnlyWhatTheyName) {
  BuildLevel();
  m->LockStates(true, true, true, true, true);
  EXPECT_TRUE(rig.interact->inUse);
  EXPECT_FALSE(rig.body->controllable);
  EXPECT_FALSE(rig.functions->enabled());
  // Even with all five flags set, LockStates leaves mouse look running; MouseLookState is what
  // switches it.
  EXPECT_TRUE(rig.look->enabled());

  // Here just the third flag is true. The player and the functions are released, while the
  // interact fixture stays in use from the call before.
  m->LockStates(false, false, true, false, false);
  EXPECT_TRUE(rig.interact->inUse);
  EXPECT_TRUE(rig.body->controllable);
  EXPECT_TRUE(rig.functions->enabled());

  m->MouseLookState(false);
  EXPECT_FALSE(rig.look->enabled());
}

// --- settings and play time ---------------------------------------------------

TEST_F(Level, TheMasterVolumeFollowsTheSettings) {
  WriteConfig("[Game]\nVolume \"0.25\"\n");
  BuildLevel();
  EXPECT_FLOAT_EQ(game->System<engine::AudioSystem>().listenerVolume(), 0.25f);
}

TEST_F(Level, AVolumeThatIsNotANumberSkipsTheRestOfEachFrame) {
  BuildLevel();
  ConfigManager::UpdateDictionary("Game", "Volume", "loud");
  // The bad volume ends the manager's frame early, so this press is never handled and the game
  // stays unpaused.
  Tap("PauseBtn");
  game->RunFrames(10);
  EXPECT_FALSE(m->isPaused);
  // The bad text is met again on each of these frames, yet it is logged once and does not flood
  // the log.
  EXPECT_EQ(log.Count("\"loud\" is not a number"), 1);

  // The dictionary is read again while running, so a good value restores both the volume and the
  // input handling without a reload.
  ConfigManager::UpdateDictionary("Game", "Volume", "0.5");
  Tap("PauseBtn");
  EXPECT_TRUE(m->isPaused);
  EXPECT_FLOAT_EQ(game->System<engine::AudioSystem>().listenerVolume(), 0.5f);
}

TEST_F(Level, PlayTimeCountsWholeSecondsOfScaledTimeOnly) {
  BuildLevel();
  // The extra 0.05 keeps the run clear of the two-second boundary, where rounding in the summed
  // frame times could lose a count.
  game->RunSeconds(2.05f);
  EXPECT_EQ(m->seconds, 2);
  game->time().setTimeScale(0.0f);
  game->RunSeconds(5.0f);
  EXPECT_EQ(m->seconds, 2);
  game->time().setTimeScale(1.0f);
  m->StopTimer();
  game->RunSeconds(2.0f);
  EXPECT_EQ(m->seconds, 2);
  m->StartTimer();
  // Two counters running side by side would take the total from 2 to 4 in the next second; the
  // expected 3 shows there is one.
  m->StartTimer();  // started twice, still one counter
  game->RunSeconds(1.01f);
  EXPECT_EQ(m->seconds, 3);
}

TEST_F(Level, DefaultTimeScaleUnfreezesANewScene) {
  game->time().setTimeScale(0.0f);
  // Added outside a build scope, the component wakes at once, so the scale is back at 1 without a
  // frame being run.
  game->CreateGameObject("TimeScale")->AddComponent<DefaultTimeScale>();
  EXPECT_FLOAT_EQ(game->time().timeScale(), 1.0f);
}

// --- the script manager -------------------------------------------------------

struct OtherInteract : InteractManagerRole {};

TEST_F(Level, TheScriptManagerHandsOutThePlayerServicesByType) {
  BuildLevel();
  ScriptManager& s = *rig.scripts;
  EXPECT_TRUE(s.SetScriptEnabledGlobal);
  EXPECT_EQ(s.GetScript<InputController>(), rig.options.controller);
  EXPECT_EQ(s.GetScript<VELK_GameManager>(), m);
  EXPECT_EQ(s.GetScript<FixtureInteract>(), rig.interact);
  // A lookup by role finds the fixture derived from it, just as the lookup by the concrete type
  // above does.
  EXPECT_EQ(s.GetScript<PlayerFunctionsRole>(), rig.functions);
  EXPECT_EQ(s.GetScript<InventoryRole>(), m->inventoryScript.get());
  EXPECT_EQ(s.GetScript<FixtureHealth>(), nullptr);  // not a service it hands out
  // The interact role is filled, but by a FixtureInteract. The cast to this sibling type fails,
  // which gives null and a log line, not a wrongly typed pointer.
  EXPECT_EQ(s.GetScript<OtherInteract>(), nullptr);
  EXPECT_TRUE(log.Contains("invalid cast"));
}

TEST_F(Level, TheScriptManagerFindsAnInactiveItemSwitcherBelowIt) {
  // Builds the rig directly, so no frame runs before the switcher is added below.
  rig = LevelRig::Build(*game, LevelActions());
  engine::GameObject* hands_ = game->CreateGameObject("Hands", rig.scripts->transform());
  hands_->SetActive(false);
  auto* switcher = hands_->AddComponent<kit::ItemSwitcher>();
  // Awake already ran when Build returned, before the switcher existed. Running it again repeats
  // the search, which has to include inactive children.
  rig.scripts->Awake();
  EXPECT_EQ(rig.scripts->GetScript<kit::ItemSwitcher>(), switcher);
}

}  // namespace
