/*
 * Checks which line YandereFacialControl speaks, when it refuses to speak, and what it changes
 * along the way. The fixture fills its voice tables with numbered lines whose text and clip share
 * a name, so a test can tell which entry was chosen from the subtitle or from the count of plays.
 * Most refusals come from one of two states, her still speaking or a timer still running. The
 * tests therefore silence her with Hush or reset a timer before a call, so that just one of the
 * two can explain the result. Simulated time moves when the engine is run, not by the wall clock.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "YandereFixture.h"

using namespace engine;
using yanderetest::Line;
using yanderetest::Lines;

namespace {

class FaceVoice : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fixed seed makes the random picks repeatable, so tests that expect a whole set of lines
    // from 30 or 40 draws give the same result on each run.
    Random::InitState(7);
    YandereFacialControl& face = *scene.face;
    face.voices = Lines("voice", 20);
    face.voices[6] = Line("voice6", 1.0f, -1, 0);
    face.voices[9] = Line("voice9", 1.0f, 1);
    // voice9 links to index 1 here and linked1 links to index 2, which gives the chain voice9,
    // linked1, linked2. Nothing in that chain points to linked0, so it must stay unplayed.
    face.linkedVoices = {Line("linked0"), Line("linked1", 0.5f, 2), Line("linked2", 0.5f)};
    face.foundYou = Lines("found", 3);
    face.angryVoice = Lines("angry", 5);
    face.iwillpunish = Lines("punish", 3);
    face.dontHide = Lines("hide", 4);
    face.laughs = Lines("laugh", 2);
    face.surprise = Lines("gasp", 2);
    face.fullLaugh = Line("fullLaugh", 2.0f);
    // The word lasts 3 s against 1 s for voice6, so a subtitle that waited for the background word
    // would outstay her own clip and be noticed.
    scene.director->wordsBackground = {AudioClip::Silent("word0", 3.0f)};
    scene.engine.Frame();
  }

  /// Plays `say` `times` times, silencing her between, and returns the subtitles seen.
  template <class Say>
  std::set<std::string> Subtitles(int times, Say say) {
    std::set<std::string> seen;
    for (int i = 0; i < times; ++i) {
      // A laugh leaves its cooldown running, which would mute the next round, so it is zeroed
      // before each call.
      scene.face->timeBeforeNextLaugh = 0.0f;
      say();
      seen.insert(scene.subtitle->text);
      scene.Hush();
      // Without the clearing, a round in which she says nothing would record the previous line
      // again. Now it adds an empty string, which makes a comparison with the expected set fail.
      scene.subtitle->text.clear();
    }
    return seen;
  }

  yanderetest::FaceScene scene;
};

TEST_F(FaceVoice, AnEntryShowsItsTextPlaysItsClipAndBackgroundWordAndTheSubtitleGoesWithinAStepOfItsEnd) {
  scene.face->PlayVoiceNumber(6);
  EXPECT_EQ(scene.subtitle->text, "voice6");
  EXPECT_TRUE(scene.face->IsPlaying());
  EXPECT_EQ(scene.TimesPlayed("voice6"), 1);
  EXPECT_EQ(scene.TimesPlayed("word0"), 1);

  // A negative value means her clip has not yet been seen to end.
  double endedAt = -1.0;
  // The 3 s limit turns a subtitle that never clears into a failed expectation instead of an
  // endless loop.
  while (scene.subtitle->text == "voice6" && scene.engine.time().timeAsDouble() < 3.0) {
    scene.engine.Frame();
    if (endedAt < 0.0 && !scene.face->IsPlaying()) endedAt = scene.engine.time().timeAsDouble();
  }
  // This also fails if the subtitle vanished while the clip was still playing, because endedAt is
  // then still -1. The clip lasts 1 s, and 0.9 leaves some slack.
  ASSERT_GE(endedAt, 0.9);
  EXPECT_TRUE(scene.subtitle->text.empty());
  // The subtitle may lag the clip by one physics step plus one frame at 60 Hz, with a tiny
  // allowance for rounding.
  EXPECT_LE(scene.engine.time().timeAsDouble() - endedAt, scene.engine.time().fixedDeltaTime() + 1.0 / 60.0 + 1e-6);
}

TEST_F(FaceVoice, LinkedLinesFollowOnlyOnceSheFallsSilentAndChainOn) {
  scene.face->PlayVoiceNumber(9);
  // voice9 runs from 0 to about 1.0 s, linked1 to about 1.5 s and linked2 to about 2.0 s. The
  // checks at 0.5, 1.1 and 1.7 s fall inside those spans, and the last one at 2.7 s comes after
  // the chain has ended.
  scene.engine.RunSeconds(0.5f);
  EXPECT_EQ(scene.subtitle->text, "voice9");
  EXPECT_EQ(scene.TimesPlayed("linked1"), 0);
  scene.engine.RunSeconds(0.6f);
  EXPECT_EQ(scene.subtitle->text, "linked1");
  scene.engine.RunSeconds(0.6f);
  EXPECT_EQ(scene.subtitle->text, "linked2");
  scene.engine.RunSeconds(1.0f);
  EXPECT_EQ(scene.TimesPlayed("linked1"), 1);
  EXPECT_EQ(scene.TimesPlayed("linked2"), 1);
  EXPECT_EQ(scene.TimesPlayed("linked0"), 0);
}

TEST_F(FaceVoice, SubtitleAndClipOperationsPlayNoBackgroundAndNoFollowUp) {
  // The entry names both a follow-up and a background word, each at index 0, so the zero counts
  // below show that PlayAreYouOk passes over them and not that there was nothing to play.
  scene.face->voices[7] = Line("areYouOk", 1.0f, 0, 0);
  scene.face->PlayAreYouOk();
  EXPECT_EQ(scene.subtitle->text, "areYouOk");
  scene.engine.RunSeconds(2.0f);
  EXPECT_EQ(scene.TimesPlayed("word0"), 0);
  EXPECT_EQ(scene.TimesPlayed("linked0"), 0);
}

TEST_F(FaceVoice, FoundYouSpeaksOnceUntilTheTimerIsResetUnlessForced) {
  // Any of the three lines may be drawn, so their plays are added up.
  const auto foundLines = [&] {
    int n = 0;
    for (const char* clip : {"found0", "found1", "found2"}) n += scene.TimesPlayed(clip);
    return n;
  };
  scene.face->FoundYou(false);
  EXPECT_EQ(foundLines(), 1);
  EXPECT_FLOAT_EQ(scene.face->foundYouTimer, YandereFacialControl::kFoundYouWait);
  // She is silenced first, so that the refusal below can come from the timer alone.
  scene.Hush();
  scene.engine.RunSeconds(12.0f);  // the wait is not a cooldown: time alone does not end it
  scene.face->FoundYou(false);
  EXPECT_EQ(foundLines(), 1);
  scene.face->FoundYou(true);
  EXPECT_EQ(foundLines(), 2);
  scene.face->FoundYou(false);  // speaking, not forced
  EXPECT_EQ(foundLines(), 2);
  scene.Hush();
  scene.face->SetFoundYouTimer();
  scene.face->FoundYou(false);
  EXPECT_EQ(foundLines(), 3);
}

TEST_F(FaceVoice, FoundYouTellsHerThePlayerKnowsOnlyWhenTheyLookAtHerEvenWhileSheSpeaks) {
  scene.face->PlayVoiceNumber(0);
  scene.her->transform()->setPosition({0.0f, 0.0f, -5.0f});  // behind the player, who faces +z
  scene.face->FoundYou(false);
  EXPECT_FALSE(scene.controller->playerKnows);
  scene.her->transform()->setPosition({1.0f, 0.0f, 5.0f});
  // She is still speaking voice0, so no new line starts, yet playerKnows is set: the look test
  // does not depend on her being free to speak.
  scene.face->FoundYou(false);
  EXPECT_TRUE(scene.controller->playerKnows);
  EXPECT_EQ(scene.subtitle->text, "voice0");
}

TEST_F(FaceVoice, AnAngryVoiceWhileSpeakingIsSkippedAndHerAngerStaysUnlessForced) {
  scene.face->PlayVoiceNumber(0);
  const int anger = scene.mood->angerLevel;
  // The second argument forces the line and the third is notGiveKey. A refused call must leave the
  // anger level, the subtitle and the animator flag as they were.
  scene.face->PlayAngryVoice(1, false, false);
  EXPECT_EQ(scene.mood->angerLevel, anger);
  EXPECT_EQ(scene.subtitle->text, "voice0");
  EXPECT_FALSE(scene.anim->GetBool("Angry"));

  scene.face->PlayAngryVoice(1, true, false);
  EXPECT_EQ(scene.mood->angerLevel, anger + 1);
  EXPECT_EQ(scene.subtitle->text, "angry0");
  EXPECT_TRUE(scene.anim->GetBool("Angry"));

  scene.Hush();
  // She is silent by now, so canGetAngry is what holds her anger level in the next call.
  scene.mood->canGetAngry = false;
  scene.face->PlayAngryVoice(1, false, false);
  EXPECT_EQ(scene.mood->angerLevel, anger + 1);
}

TEST_F(FaceVoice, TheAngryLineFollowsHerAngerLevel) {
  struct Case {
    int level;
    bool notGiveKey;
    std::string line;
  };
  // In these rows notGiveKey matters at level 1, where it turns angry0 into angry3; at levels 0
  // and 3 both values give the same line. Level 7 shows that levels above 4 keep the line of level
  // 4.
  const Case cases[] = {{0, false, "angry0"}, {0, true, "angry0"}, {1, false, "angry0"}, {1, true, "angry3"},
                        {2, true, "angry3"},  {3, true, "angry2"}, {3, false, "angry2"}, {4, false, "angry4"},
                        {7, true, "angry4"}};
  for (const Case& c : cases) {
    scene.face->PlayAngryVoice(c.level, false, c.notGiveKey);
    EXPECT_EQ(scene.subtitle->text, c.line) << "level " << c.level << " notGiveKey " << c.notGiveKey;
    // The calls are not forced, so the next one would be skipped if she were still speaking.
    scene.Hush();
  }
}

TEST_F(FaceVoice, BeforeAnyKeyIsUnlockedHerThreatIsAlwaysTheWarning) {
  auto* keys = scene.engine.CreateGameObject("DoorKeys")->AddComponent<yanderetest::KeysUsed>();
  const auto threats = [&] { return Subtitles(40, [&] { scene.face->PlayFullThreat(); }); };
  EXPECT_EQ(threats(), std::set<std::string>{"punish1"});
  keys->unlocked = 1;
  EXPECT_EQ(threats(), (std::set<std::string>{"punish0", "punish1"}));
  // Lower health brings punish2 into the draw. The check asks just for its presence, not for the
  // exact set.
  scene.health->Health = 60.0f;
  EXPECT_TRUE(threats().contains("punish2"));
  EXPECT_TRUE(scene.anim->GetBool("Threat2"));
}

TEST_F(FaceVoice, DontHideCoaxesInTheCalmTemperAndSnarlsInTheViolentOne) {
  scene.mood->kuruneState = KuruneState::Yandere;
  EXPECT_EQ(Subtitles(30, [&] { scene.face->DontHide(); }), (std::set<std::string>{"hide0", "hide3"}));
  scene.mood->kuruneState = KuruneState::Yangire;
  EXPECT_EQ(Subtitles(30, [&] { scene.face->DontHide(); }), (std::set<std::string>{"hide1", "hide2"}));
}

TEST_F(FaceVoice, HerFullLaughIsALineWhenCalmAndTheLaughClipWhenViolent) {
  scene.mood->kuruneState = KuruneState::Yandere;
  EXPECT_EQ(Subtitles(40, [&] { scene.face->PlayFullLaugh(false); }),
            (std::set<std::string>{"voice12", "voice13", "voice14", "voice15"}));
  scene.mood->kuruneState = KuruneState::Yangire;
  // The last laugh drawn by Subtitles left its cooldown running, and this call is not forced.
  scene.face->timeBeforeNextLaugh = 0.0f;
  scene.face->PlayFullLaugh(false);
  EXPECT_EQ(scene.TimesPlayed("fullLaugh"), 1);
  EXPECT_TRUE(scene.subtitle->text.empty());
  EXPECT_TRUE(scene.anim->GetBool("Laughing"));
  scene.Hush();
  scene.face->PlayFullLaugh(false);  // the 8 s cooldown runs
  EXPECT_EQ(scene.TimesPlayed("fullLaugh"), 1);
  scene.face->PlayFullLaugh(true);
  EXPECT_EQ(scene.TimesPlayed("fullLaugh"), 2);
}

TEST_F(FaceVoice, LaughsAndGaspsWaitOutTheirCooldownsCountedByPhysicsSteps) {
  const auto laughs = [&] { return scene.TimesPlayed("laugh0") + scene.TimesPlayed("laugh1"); };
  const auto gasps = [&] { return scene.TimesPlayed("gasp0") + scene.TimesPlayed("gasp1"); };
  scene.face->PlayRandomLaugh();  // she is not hunting, so always the short laugh
  EXPECT_EQ(laughs(), 1);
  EXPECT_TRUE(scene.subtitle->text.empty());
  scene.face->PlayRandomSurprise();  // she is still laughing: the gasp is swallowed, its cooldown starts
  EXPECT_EQ(gasps(), 0);
  scene.Hush();
  // At 2.5 s both cooldowns still hold, and she is silent, so speaking is not the cause. At 3.1 s
  // the laugh is free again.
  scene.engine.RunSeconds(2.5f);
  scene.face->PlayRandomLaugh();
  scene.face->PlayRandomSurprise();
  EXPECT_EQ(laughs(), 1);
  EXPECT_EQ(gasps(), 0);
  scene.engine.RunSeconds(0.6f);
  scene.face->PlayRandomLaugh();
  EXPECT_EQ(laughs(), 2);
  // A laugh still playing would swallow the gasp tested below.
  scene.Hush();
  scene.engine.RunSeconds(2.0f);
  // The countdown has to stop at zero and not run on below it.
  EXPECT_FLOAT_EQ(scene.face->timeBeforeNextSurprise, 0.0f);
  scene.face->PlayRandomSurprise();
  EXPECT_EQ(gasps(), 1);
}

TEST_F(FaceVoice, TheCrazyLookEndsWhenHerGaspDoes) {
  scene.anim->SetBool(YandereController::Param::CrazyLook, true);
  scene.face->PlayFullCrazy();
  // The test sets CrazyLook itself. It must last while the gasp plays and be gone 1.2 s after the
  // start.
  scene.engine.RunSeconds(0.5f);
  EXPECT_TRUE(scene.anim->GetBool(YandereController::Param::CrazyLook));
  scene.engine.RunSeconds(0.7f);
  EXPECT_FALSE(scene.anim->GetBool(YandereController::Param::CrazyLook));
}

TEST_F(FaceVoice, ALineThatIsNotThereIsLoggedWithItsTableAndNothingPlays) {
  LogCapture log;
  // The fixture leaves takeHealth empty, so even a small index is out of range; 25 lies beyond the
  // 20 entries of voices.
  scene.face->PlayTakeHealth(1);
  scene.face->PlayVoiceNumber(25);
  scene.face->PlayVoice("no such words");
  EXPECT_TRUE(log.Contains("no line 1 in takeHealth (it has 0)"));
  EXPECT_TRUE(log.Contains("no line 25 in voices (it has 20)"));
  EXPECT_TRUE(log.Contains("no such words"));
  EXPECT_FALSE(scene.face->IsPlaying());
}

TEST_F(FaceVoice, PlayVoiceFindsTheLineByItsText) {
  scene.face->PlayVoice("voice4");
  EXPECT_EQ(scene.subtitle->text, "voice4");
  EXPECT_EQ(scene.TimesPlayed("voice4"), 1);
}

}  // namespace
