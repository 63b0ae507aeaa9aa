// The school's story played headless, as a player meets it: the opening with
// no input after the tutorial's start (her forty lines in order, her walk out,
// the player untied), and the kidnap story (drugged as a bottle would, asleep,
// tied to the chair, the second phase, the chair's struggle won by the tap
// script, out of the registry with the spare key, she gets up and gives chase,
// drugged again, and the bad ending at the chair). The times are printed.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "SchoolFixture.h"
#include "StruggleScript.h"
#include "engine/ui/Text.h"
#include "game/Tutorial.h"
#include "game/VELK_GameManager.h"
#include "interaction/DynamicObject.h"
#include "interaction/Inventory.h"
#include "interaction/InventoryItem.h"
#include "interaction/KeyNameTag.h"
#include "player/body/PlayerController.h"
#include "yandere/ai/GameData.h"
#include "yandere/ai/YandereAI.h"
#include "yandere/ai/YandereController.h"
#include "yandere/ai/YandereFacialControl.h"

using namespace engine;

namespace {

constexpr const char* kStaffRoomDoor = "door Registry 0";

struct SchoolStory : schooltest::School {
  PlayerController* player = nullptr;
  YandereController* her = nullptr;
  VELK_GameManager* m = nullptr;

  void BeforeFirstFrame() override {
    if (auto* data = engine.FindObjectOfType<GameData>()) data->difficultyChosen = DifficultyChosen::Normal;
  }
  void Find() {
    Log::SetPrinting(false);
    player = engine.FindObjectOfType<PlayerController>();
    her = engine.FindObjectOfType<YandereController>();
    m = VELK_GameManager::instance;
    ASSERT_TRUE(player && her && m);
  }
  float Now() { return engine.time().time(); }
  AIState State() const { return her->aI->currentState; }
  /// Runs frames until `done`, at most `seconds`; whether it came.
  bool RunUntil(float seconds, const std::function<bool()>& done) {
    for (const float end = Now() + seconds; Now() < end;) {
      if (done()) return true;
      engine.Frame();
    }
    return done();
  }
  /// Asleep from a drug: the bottle's drug, its minute of drowsiness cut short.
  void DruggedToSleep() {
    player->GetsDrugged();
    engine.Frame();
    player->timeBeforeSleep = 0.1f;
  }
};

TEST_F(SchoolStory, WithNoInputTheOpeningSpeaksItsFortyLinesSheWalksOutAndThePlayerIsUntied) {
  Find();
  engine.prefs().SetInt(Tutorial::kIntroPreference, 0);
  auto* face = her->GetComponent<YandereFacialControl>();
  ASSERT_EQ(face->introVoices.size(), 40u);
  schooltest::StartFromTutorial(engine);
  const float start = Now();

  std::vector<std::string> spoken;
  float firstLine = -1.0f, lastLine = -1.0f, walkOut = -1.0f, out = -1.0f;
  int count = her->currentCount;
  const bool ended = RunUntil(240.0f, [&] {
    if (her->currentCount != count) {
      count = her->currentCount;
      if (count > 1) spoken.push_back(face->subTitle->text);
      (firstLine < 0.0f ? firstLine : lastLine) = Now() - start;
    }
    if (walkOut < 0.0f && State() == AIState::GoAndResetPosition) walkOut = Now() - start;
    if (out < 0.0f && walkOut >= 0.0f && !her->isActive) out = Now() - start;
    return out >= 0.0f && player->controllable;
  });
  ASSERT_TRUE(ended) << "the opening did not end: she is in " << AIStateName(State());
  const float untied = Now() - start;
  std::printf("the opening from the tutorial's start: line 1 at %.1f s, line 40 at %.1f s, she walks out at %.1f s "
              "and is out at %.1f s, the player is untied at %.1f s\n",
              firstLine, lastLine, walkOut, out, untied);

  ASSERT_EQ(spoken.size(), 40u);
  for (size_t line = 0; line < spoken.size(); ++line)
    EXPECT_EQ(spoken[line], face->introVoices[line].voiceline) << "line " << line + 1;
  EXPECT_EQ(State(), AIState::Searching);
  EXPECT_FALSE(player->boundedInChair);
  EXPECT_TRUE(schooltest::GameButtonsShown(*m)) << "the game buttons come back with control";
  EXPECT_NEAR(firstLine, 4.0f, 0.1f) << "her first line follows the 4 s wait";
}

TEST_F(SchoolStory, TheKidnapStoryEndsBadOnTheSecondCapture) {
  Find();
  SkipOpening();
  const float start = Now();
  auto stamp = [&](const char* what) { std::printf("  %6.1f s  %s\n", Now() - start, what); };
  std::printf("the kidnap story:\n");

  DruggedToSleep();
  ASSERT_TRUE(RunUntil(10.0f, [&] { return player->boundedInChair; })) << "the drugged player was not tied up";
  stamp("asleep and tied to the chair");
  ASSERT_TRUE(RunUntil(2.0f, [&] { return player->numberOfTimesKidnapped == 1; }));
  EXPECT_FALSE(her->gameObject()->activeSelf()) << "the second phase switches her off";
  GameObject* spare = engine.Find("SpareRegistryKey");
  ASSERT_NE(spare, nullptr) << "the second phase leaves the spare key by the chair";
  DynamicObject* door = engine.Find(kStaffRoomDoor)->GetComponent<DynamicObject>();
  EXPECT_TRUE(door->isLocked) << "the chair locks the registry again";

  schooltest::PlayStruggleScript(engine, *m);
  stamp("the chair's struggle won");
  ASSERT_TRUE(RunUntil(10.0f, [&] { return player->controllable; })) << "the chair did not let go";
  stamp("out of the chair");
  EXPECT_TRUE(schooltest::GameButtonsShown(*m));

  // The spare key from the floor, then the registry's door: the unlock wakes her.
  engine.FindObjectOfType<Inventory>()->AddItem(spare->GetComponent<KeyNameTag>()->keyId, 1);
  spare->GetComponent<InventoryItem>()->UseObject();
  door->UseObject(false);
  ASSERT_TRUE(RunUntil(3.0f, [&] { return her->gameObject()->activeSelf(); })) << "the unlock did not wake her";
  stamp("the registry unlocked with the spare key: she gets up");
  EXPECT_FALSE(door->isLocked);
  EXPECT_TRUE(her->isActive);
  // She gets up chasing; the door the player opens so close to her sends her to its spot as well.
  const float before = her->GetPlayerDistance();
  engine.RunSeconds(1.0f);
  std::printf("  she is in %s, %.1f from the player (%.1f a second before)\n", std::string(AIStateName(State())).c_str(),
              her->GetPlayerDistance(), before);
  EXPECT_TRUE(State() == AIState::Attacking || State() == AIState::Investigating || State() == AIState::FoundYou)
      << AIStateName(State());
  EXPECT_LT(her->GetPlayerDistance(), before - 1.0f) << "she comes for the player";

  her->isActive = false;  // she is not let catch the player on the way: the drug does it
  DruggedToSleep();
  ASSERT_TRUE(RunUntil(10.0f, [&] { return player->numberOfTimesKidnapped == 2; })) << "the second capture";
  stamp("drugged again and tied: her bad ending begins");
  EXPECT_EQ(State(), AIState::BadEnding);
  ASSERT_TRUE(RunUntil(40.0f, [&] { return m->CompletePanel->activeSelf(); })) << "no completion panel";
  stamp(("the completion panel: " + m->topCompletionText->text + " " + m->bottomCompletionText->text).c_str());
  EXPECT_EQ(m->topCompletionText->text, "你死掉了！");
  EXPECT_EQ(m->bottomCompletionText->text, "坏结局");
  EXPECT_FALSE(m->rewardText->gameObject()->activeSelf());
}

}  // namespace
