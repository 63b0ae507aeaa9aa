// The struggles of alternating taps, the dead panel, the two endings with the
// completion panel, the exit trigger, the second phase and the retry.
#include <string>
#include <vector>

#include "LevelRig.h"
#include "engine/physics/BoxCollider.h"
#include "game/EndGameTrigger.h"
#include "game/EndingSequenceController.h"

using namespace gametest;

namespace {

// Counts the camera calls in place of playing a sequence. EscapeKidnap does not free the player,
// so a test that wants the chair left has to clear boundedInChair itself.
struct FixtureCamera : CameraSequencesRole {
  int escapes = 0;
  int eyelidsHidden = 0;
  void EscapeKidnap() override { ++escapes; }
  void HideEyeBlink() override { ++eyelidsHidden; }
};

// Counts the calls and also switches its own object off and on. That matters for the second phase,
// where she must be found again while inactive.
struct FixtureYandere : YandereFlowRole {
  int goodEndings = 0, deactivations = 0, getUps = 0;
  void EnterGoodEnding() override { ++goodEndings; }
  void ResetToNormalPosition() override {}
  void DeactivateForSecondPhase() override {
    ++deactivations;
    gameObject()->SetActive(false);
  }
  void GetUpfromSleep() override {
    ++getUps;
    gameObject()->SetActive(true);
  }
};

struct FixtureSounds : ClothSoundRole {
  int cloth = 0;
  void PlayClothSound() override { ++cloth; }
};

struct FixtureRun : RunDifficultyRole {
  bool hard = false;
  bool HardDifficulty() const override { return hard; }
};

// Starts locked, so a test has to open it before the exit can work.
struct FixtureDoor : LockableRole {
  bool locked = true;
  bool IsLocked() const override { return locked; }
};

// Adds to Level the widgets and roles that struggles and endings need. The pointers below are
// filled anew by each SetUp, so they must not be kept across a rebuild of the level.
class Endings : public Level {
 protected:
  void SetUp() override {
    Level::SetUp();
    // Has to come before the widgets, since they hang beside MainGamePanel, which must exist by
    // then.
    BuildLevel();
    // The panels become siblings of MainGamePanel and not its children, so hiding the main panel
    // at an ending does not hide them too.
    engine::Transform* h = m->MainGamePanel->transform()->parent();
    // The order is fixed: index 0 is the left button and index 1 the right one, as Left() and
    // Right() read them.
    m->quickTimeButtons = {playertest::Widget(*game, "QuickLeft", h), playertest::Widget(*game, "QuickRight", h)};
    for (engine::GameObject* button : m->quickTimeButtons) button->SetActive(false);
    m->PlayerDeadPanel = playertest::Widget(*game, "DeadPanel", h);
    m->PlayerDeadPanel->SetActive(false);
    m->CompletePanel = playertest::Widget(*game, "CompletePanel", h);
    m->CompletePanel->SetActive(false);
    m->completionTimerText = playertest::TextWidget(*game, "Time", m->CompletePanel->transform());
    m->topCompletionText = playertest::TextWidget(*game, "Top", m->CompletePanel->transform());
    m->bottomCompletionText = playertest::TextWidget(*game, "Bottom", m->CompletePanel->transform());
    m->rewardText = playertest::TextWidget(*game, "Reward", m->CompletePanel->transform());
    // Switched off on its own, although its panel is off as well, because the reward test reads
    // this object's own flag.
    m->rewardText->gameObject()->SetActive(false);
    camera = game->CreateGameObject("CameraSequences")->AddComponent<FixtureCamera>();
    her = game->CreateGameObject("Kurune")->AddComponent<FixtureYandere>();
    sounds = game->CreateGameObject("Sounds")->AddComponent<FixtureSounds>();
    run = game->CreateGameObject("GameData")->AddComponent<FixtureRun>();
    game->Frame();
  }

  bool Left() const { return m->quickTimeButtons[0]->activeSelf(); }
  bool Right() const { return m->quickTimeButtons[1]->activeSelf(); }
  bool GameButtons() const { return m->gameButtons[0]->activeSelf() && m->gameButtons[1]->activeSelf(); }
  // The extra 0.05 s carries the clock safely past the end of the lead-in, so frame rounding
  // cannot leave the buttons hidden.
  void LeadIn() { game->RunSeconds(VELK_GameManager::kQuickTimeLeadIn + 0.05f); }
  /// Taps "L" or "R" in turn, one release per two frames.
  void Taps(const std::string& sides) {
    // Any letter other than L counts as the right side.
    for (char side : sides) Tap(side == 'L' ? "QuickLeftBtn" : "QuickRightBtn");
  }
  // Starts on the left, so even positions are L and an odd count ends on the left: three gives
  // "LRL".
  static std::string Alternating(int count) {
    std::string taps;
    for (int i = 0; i < count; ++i) taps += i % 2 == 0 ? 'L' : 'R';
    return taps;
  }

  FixtureCamera* camera = nullptr;
  FixtureYandere* her = nullptr;
  FixtureSounds* sounds = nullptr;
  FixtureRun* run = nullptr;
};

// One sequence of taps with the count it should reach and whether the player is still held
// afterwards.
struct TapCase {
  const char* what;
  std::string taps;
  int counted;
  bool stillHeld;
};

TEST_F(Endings, OnlyTheExpectedSidesReleaseCountsAndTheFifteenthFreesThePlayer) {
  // Taps on the side that is not expected are skipped without resetting the count. "LL" followed
  // by the last 13 of 14 makes 15 taps but counts 14, and a leading R makes 16 taps but counts 15.
  const std::vector<TapCase> cases = {
      {"fourteen taps", Alternating(14), 14, true},
      {"fifteen taps, the last on the left", Alternating(15), 15, false},
      {"one side twice counts once", "LL" + Alternating(14).substr(1), 14, true},
      {"the right first is not counted", "R" + Alternating(15), 15, false},
  };
  for (const TapCase& c : cases) {
    // Set again for each case, because a struggle that was won has cleared it.
    rig.body->attacked = true;
    m->StartQuickTimeEvents();
    EXPECT_FALSE(GameButtons()) << c.what;
    game->Frame();
    EXPECT_FALSE(Left()) << c.what << ": nothing shows in the first half second";
    LeadIn();
    EXPECT_TRUE(Left() && !Right()) << c.what << ": the left button is expected first";
    Taps(c.taps);
    game->Frame();
    EXPECT_EQ(m->numberOfTimeQuickClicked, c.counted) << c.what;
    EXPECT_EQ(rig.body->attacked, c.stillHeld) << c.what;
    // The game buttons come back a little after the player is freed, so two more frames are
    // allowed.
    game->RunFrames(2);
    EXPECT_EQ(GameButtons(), !c.stillHeld) << c.what;
    // The cases share one level. A struggle that was not won is stopped here so that it does not
    // run on into the next case.
    if (c.stillHeld) m->StopQuickTimeEvents();
  }
}

TEST_F(Endings, TheExpectedButtonShowsAndTheAttackerCanEndTheStruggle) {
  rig.body->attacked = true;
  m->StartQuickTimeEvents();
  LeadIn();
  Taps("L");
  EXPECT_TRUE(Left() && !Right()) << "the switch shows from the next frame";
  game->Frame();
  EXPECT_TRUE(!Left() && Right()) << "after a left tap the right button is expected";
  // No tap brings this about: the struggle watches the flag and cleans up after itself when
  // something else clears it.
  rig.body->attacked = false;  // her sequence gave up
  game->RunFrames(2);
  EXPECT_FALSE(Left() || Right());
  EXPECT_TRUE(GameButtons());
}

TEST_F(Endings, AStopHidesTheQuickTimeButtonsOnlyAndARestartBeginsAgain) {
  rig.body->attacked = true;
  m->StartQuickTimeEvents();
  LeadIn();
  // After three taps the right side is expected. The restart must go back to the left, or the "LR"
  // below would count one tap and not two.
  Taps("LRL");
  m->StartQuickTimeEvents();  // restarted by name: one struggle, counted from 0
  EXPECT_EQ(m->numberOfTimeQuickClicked, 0);
  LeadIn();
  Taps("LR");
  // Were the first struggle still running next to the second, the taps could be counted twice.
  EXPECT_EQ(m->numberOfTimeQuickClicked, 2);
  m->StopQuickTimeEvents();
  // Frames pass so that a struggle still running would have time to show its buttons again.
  game->RunFrames(3);
  EXPECT_FALSE(Left() || Right());
  EXPECT_FALSE(GameButtons()) << "the death or the recovery that follows decides the HUD";
  Taps("LRLR");
  EXPECT_EQ(m->numberOfTimeQuickClicked, 2) << "a stopped struggle counts nothing more";
}

TEST_F(Endings, TheChairStruggleResistsEverySecondLeftTapAndEscapesAtFifteen) {
  rig.body->boundedInChair = true;
  m->StartEscapeKidnapQuickTimeEvents();
  LeadIn();
  Taps(Alternating(14));
  // Of 14 taps 7 are on the left, and the second, fourth and sixth of them make the sound, so 3.
  EXPECT_EQ(sounds->cloth, 3) << "seven left taps: every second one pulls at the ropes";
  EXPECT_EQ(rig.body->resists, 3);
  EXPECT_EQ(camera->escapes, 0);
  // After 14 counted taps the left is expected again. The R is ignored and the L becomes the
  // fifteenth.
  Taps("R");  // the right side is not expected: it does nothing
  Taps("L");
  game->RunFrames(2);
  EXPECT_EQ(m->numberOfTimeQuickClicked, 15);
  EXPECT_EQ(camera->escapes, 1);
  EXPECT_FALSE(Left() || Right());
  EXPECT_TRUE(GameButtons());

  // Freed by another cause, the struggle ends the same way.
  m->StartEscapeKidnapQuickTimeEvents();
  // The chair flag is still set from the start of the test, as the camera fixture does not clear
  // it. Clearing it after the lead-in, without a tap, must lead to the same escape call.
  LeadIn();
  rig.body->boundedInChair = false;
  game->RunFrames(2);
  EXPECT_EQ(camera->escapes, 2);
  EXPECT_TRUE(GameButtons());
}

TEST_F(Endings, TheDeadPanelEndsTheHud) {
  // Works from a level in play, so the checks show that the call itself hides the HUD, stops the
  // touch rig and turns interaction off.
  m->ShowDeadPanel();
  EXPECT_TRUE(Shown(m->PlayerDeadPanel));
  EXPECT_FALSE(Shown(m->MainGamePanel));
  EXPECT_FALSE(Shown(m->PauseGamePanel));
  EXPECT_FALSE(m->touchRig->enabled());
  EXPECT_FALSE(m->uiInteractive);
  EXPECT_TRUE(log.Contains("dead panel shown after 00h:00m:00s of play"));
  // Pressed after the panel is up, to show that the pause button no longer opens its panel.
  Tap("PauseBtn");
  EXPECT_FALSE(Shown(m->PauseGamePanel)) << "no pause after death";
}

TEST_F(Endings, PlayTimeShowsWholeHoursMinutesAndSeconds) {
  EXPECT_EQ(VELK_GameManager::FormatPlayTime(3725), "01h:02m:05s");
  EXPECT_EQ(VELK_GameManager::FormatPlayTime(90000), "25h:00m:00s");
  EXPECT_EQ(VELK_GameManager::FormatPlayTime(0), "00h:00m:00s");
}

TEST_F(Endings, TheGoodEndingShowsTheEscapeThenTheCompletionPanel) {
  engine::GameObject* runner = game->CreateGameObject("Runner");
  runner->SetActive(false);
  engine::GameObject* place = game->CreateGameObject("CamPlace");
  place->transform()->setPosition({3, 4, 5});
  auto* ending = game->CreateGameObject("Ending")->AddComponent<EndingSequenceController>();
  ending->endPlayerRunner = runner;
  ending->endingCam = game->CreateGameObject("EndingCam")->AddComponent<engine::Camera>();
  ending->endingCam->gameObject()->SetActive(false);
  // With a single position in the list the camera can end up in one place only, which makes the
  // position check below exact.
  ending->camPositions = {place->transform()};
  game->Frame();
  // Set after the frame above, so the count starts from exactly 01h:02m:05s when the ending
  // begins.
  m->seconds = 3725;

  m->GoodEnding();
  EXPECT_EQ(her->goodEndings, 1);
  EXPECT_FALSE(rig.player->activeSelf());
  EXPECT_EQ(m->topCompletionText->text, "你逃脱了！");
  EXPECT_EQ(m->bottomCompletionText->text, "好的结局");
  EXPECT_EQ(camera->eyelidsHidden, 1);
  EXPECT_FALSE(m->uiInteractive);
  EXPECT_TRUE(runner->activeSelf());
  EXPECT_TRUE(ending->endingCam->gameObject()->activeSelf());
  EXPECT_EQ(ending->endingCam->transform()->position(), engine::Vector3(3, 4, 5));
  // The panel is due after 5 seconds. The test looks at 4.9 and at 5.1 s, leaving a tenth on both
  // sides for the length of a frame.
  game->RunSeconds(4.9f);
  EXPECT_FALSE(Shown(m->CompletePanel));
  game->RunSeconds(0.2f);
  EXPECT_TRUE(Shown(m->CompletePanel));
  // Five seconds of escape are added to the 3725, giving 3730. The counter stops when the panel
  // shows, not when the ending starts.
  EXPECT_EQ(m->completionTimerText->text, "01h:02m:10s") << "the counter runs on through the escape";
  EXPECT_FALSE(rig.body->controllable);
  EXPECT_FALSE(rig.body->colliderOn);
  const int frozen = m->seconds;
  game->RunSeconds(2.0f);
  EXPECT_EQ(m->seconds, frozen) << "the play-time counter stopped";
}

// One ending with its difficulty and play time, and whether the reward should show.
struct RewardCase {
  bool hard;
  int seconds;
  bool good;
  bool shown;
};

TEST_F(Endings, TheRewardShowsOnlyForAQuickGoodEndingOnHard) {
  // The limit is below 300 seconds: 299 earns the reward and 300 does not. The other two cases
  // fail on one condition each, the difficulty or the kind of ending, with a time that would be
  // quick enough.
  const RewardCase cases[] = {
      {true, 299, true, true}, {true, 300, true, false}, {false, 10, true, false}, {true, 10, false, false}};
  for (const RewardCase& c : cases) {
    // An ending leaves the level finished, so each case gets a new one. The framework has already
    // run SetUp once and runs TearDown once at the end, so tearing down first keeps the calls
    // paired.
    Level::TearDown();
    SetUp();
    // SetUp has replaced this pointer, so the difficulty must be set after it and before the
    // ending.
    run->hard = c.hard;
    m->seconds = c.seconds;
    if (c.good) {
      m->GoodEnding();
      game->RunSeconds(1.0f);  // no cut-scene in this level: the panel comes at once
    } else {
      // The panel is checked without running a frame, so a bad ending has to show it within the
      // call.
      m->BadEnding();
    }
    EXPECT_TRUE(Shown(m->CompletePanel));
    EXPECT_EQ(m->rewardText->gameObject()->activeSelf(), c.shown)
        << "hard " << c.hard << ", " << c.seconds << " s, good " << c.good;
  }
}

TEST_F(Endings, TheBadEndingSaysSoOnTheCompletionPanel) {
  m->BadEnding();
  EXPECT_EQ(m->topCompletionText->text, "你死掉了！");
  EXPECT_EQ(m->bottomCompletionText->text, "坏结局");
  EXPECT_TRUE(Shown(m->CompletePanel));
  // The log line joins the upper text, the lower text and the play time, so a change in wording or
  // order has to be made here as well.
  EXPECT_TRUE(log.Contains("completion panel shown: 你死掉了！ 坏结局, 00h:00m:00s"));
  EXPECT_FALSE(Shown(m->MainGamePanel));
  EXPECT_FALSE(m->uiInteractive);
}

TEST_F(Endings, TheExitTriggerEndsTheGameOnceTheDoorIsUnlocked) {
  auto* door = game->CreateGameObject("ExitDoor")->AddComponent<FixtureDoor>();
  auto* trigger = game->CreateGameObject("ExitTrigger")->AddComponent<EndGameTrigger>();
  trigger->exitDoor = door;
  engine::GameObject* walker = game->CreateGameObject("walker");
  // The tag is what the trigger goes by. The walker is a separate object from the rig's player.
  walker->setTag("Player");
  auto* feet = walker->AddComponent<engine::BoxCollider>();
  engine::GameObject* other = game->CreateGameObject("box");
  auto* box = other->AddComponent<engine::BoxCollider>();
  game->Frame();

  // The trigger is called directly, so no physics step is needed and the order of the three
  // attempts is fixed: player at a locked door, box at an open one, player at an open one.
  trigger->OnTriggerEnter(*feet);
  EXPECT_EQ(her->goodEndings, 0) << "locked";
  door->locked = false;
  trigger->OnTriggerEnter(*box);
  EXPECT_EQ(her->goodEndings, 0) << "only the player";
  trigger->OnTriggerEnter(*feet);
  EXPECT_EQ(her->goodEndings, 1);
  // The good ending hides the rig's player, not the object whose collider entered.
  EXPECT_FALSE(rig.player->activeSelf());
}

TEST_F(Endings, TheSecondPhaseSwitchesHerOffAndAnUnlockBringsHerBack) {
  engine::Transform* h = m->MainGamePanel->transform()->parent();
  engine::GameObject* sleeping = playertest::Widget(*game, "Sleeping", h);
  engine::GameObject* spareKey = playertest::Widget(*game, "SpareKey", h);
  sleeping->SetActive(false);
  spareKey->SetActive(false);
  // The order matters: coming back hides the first entry again, while the spare key in second
  // place stays for the player to find.
  m->objectsToApearLater = {sleeping, spareKey};
  m->SecondPhase();
  EXPECT_EQ(her->deactivations, 1);
  EXPECT_TRUE(sleeping->activeSelf() && spareKey->activeSelf());
  m->RespawnYandereBack();
  EXPECT_EQ(her->getUps, 1) << "found again though she was switched off";
  EXPECT_FALSE(sleeping->activeSelf());
  EXPECT_TRUE(spareKey->activeSelf());

  // With nothing in the list both calls must still run through, leaving a log line and not reading
  // a first entry that does not exist.
  m->objectsToApearLater.clear();
  m->SecondPhase();
  m->RespawnYandereBack();
  EXPECT_TRUE(log.Contains("objectsToApearLater is empty"));
}

TEST_F(Endings, RetryReloadsTheLevelAndSaysWhichSaveToLoad) {
  int builds = 0;
  // This builder creates no objects and just counts, which is why BuildLevel has to fill the level
  // again after the load.
  game->scenes().AddToBuild("Level", [&builds](engine::Scene&) { ++builds; });
  game->scenes().LoadScene("Level");
  game->Frame();
  BuildLevel();
  // The first load has already counted once. Starting from 0 makes the check below show the reload
  // alone.
  builds = 0;
  m->Retry();
  game->RunFrames(3);
  EXPECT_EQ(builds, 1) << "without a loading scene the level loads directly";
  // The preferences carry the request across the reload: a flag that a save is to be loaded, and
  // the name of the level. With no handler for saves in this level, the retry still goes through
  // and logs that.
  EXPECT_EQ(game->prefs().GetInt("LoadGame"), 1);
  EXPECT_EQ(game->prefs().GetString("LevelToLoad"), "Level");
  EXPECT_TRUE(log.Contains("no save handler"));
}

}  // namespace
