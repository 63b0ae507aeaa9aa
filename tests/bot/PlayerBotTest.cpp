// The bot's parts in the real school: what its eyes are denied, how fast its
// thumb frees the player from a quick-time event by the game's own count, and
// a walk whose way runs through a closed door it must open.
#include <gtest/gtest.h>

#include <cstdio>

#include "../content/SchoolLevel.h"
#include "bot/BotLegs.h"
#include "bot/PlayerBot.h"
#include "engine/core/Log.h"
#include "interaction/DynamicObject.h"
#include "player/body/PlayerController.h"
#include "yandere/ai/YandereController.h"

using engine::Vector3;

namespace {

class PlayerBotParts : public contenttest::SchoolLevel {
 protected:
  void SetUp() override {
    SchoolLevel::SetUp();
    her = game->FindObjectOfType<YandereController>();
    ASSERT_NE(her, nullptr);
    her->isActive = false;  // the parts are tried here, not the hunt
  }
  /// What the bot decided, for the one reading a failure.
  void PrintDecisions() const {
    for (const engine::LogLine& line : log.Lines())
      if (line.text.rfind("bot: ", 0) == 0 && line.text.find("stuck") == std::string::npos) std::printf("  %s\n", line.text.c_str());
  }
  YandereController* her = nullptr;
};

TEST_F(PlayerBotParts, ItsEyesSeeAcrossARoomButNotThroughAWall) {
  bot::BotSenses senses(*game);
  ASSERT_TRUE(senses.LearnMap());
  // From its own eyes in the staff room (x 48..56), whose line starts inside its
  // own body, towards the storage room beyond the east wall (x 56..64).
  AimFrom({53.0f, 0.0f, 6.0f}, {59.0f, 1.0f, 6.0f});
  const Vector3 eye = senses.eye();
  EXPECT_TRUE(senses.LineReaches(eye, {55.5f, 1.0f, 6.0f}, nullptr)) << "across the staff room";
  EXPECT_FALSE(senses.LineReaches(eye, {59.0f, 1.0f, 6.0f}, nullptr)) << "through the wall into the storage room";
  // A line looking steeply down runs a long way inside its own body before it leaves it.
  EXPECT_TRUE(senses.LineReaches(eye, {53.6f, 0.05f, 6.0f}, nullptr)) << "the floor at its feet";
  EXPECT_FALSE(senses.InView({59.0f, 1.0f, 6.0f}, nullptr, bot::BotSenses::kSightRange)) << "in view through the wall";
  // Nor behind its back, however clear the line.
  EXPECT_FALSE(senses.InView({49.0f, 1.0f, 6.0f}, nullptr, bot::BotSenses::kSightRange)) << "in view behind it";
}

// The game frees the player at its fifteenth counted tap; the bot's thumb at
// skill 1 gets there well before one at skill 0.5.
TEST_F(PlayerBotParts, ItsTapsFreeThePlayerByTheGamesCountFasterAtAHigherSkill) {
  auto* body = player->GetComponent<PlayerController>();
  ASSERT_NE(body, nullptr);
  struct Case {
    float skill;
    float freeBefore;  // seconds
  };
  for (const Case& c : {Case{1.0f, 0.5f + 15.0f / bot::PlayerBot::TapsPerSecond(1.0f) + 0.3f},
                        Case{0.5f, 0.5f + 15.0f / bot::PlayerBot::TapsPerSecond(0.5f) + 0.3f}}) {
    bot::PlayerBot thumb(*game, c.skill);
    game->SetInputSource(&thumb);
    body->attacked = true;
    m->StartQuickTimeEvents();
    const float start = game->time().time();
    while (body->attacked && game->time().time() - start < 10.0f) game->Frame();
    const float took = game->time().time() - start;
    game->SetInputSource(nullptr);
    EXPECT_FALSE(body->attacked) << "skill " << c.skill << " never broke free";
    EXPECT_EQ(m->numberOfTimeQuickClicked, bot::PlayerBot::kTapsToBreakFree) << "skill " << c.skill;
    EXPECT_LT(took, c.freeBefore) << "skill " << c.skill;
    EXPECT_GT(took, c.freeBefore - 0.6f) << "skill " << c.skill << " tapped faster than its rate";
    game->RunFrames(3);
  }
}

// Out of the staff room through its shut door: the legs open it on the way.
TEST_F(PlayerBotParts, AWalkThroughAClosedDoorOpensItAndGetsThrough) {
  engine::GameObject* object = game->Find("door Registry 0");
  ASSERT_NE(object, nullptr);
  auto* door = object->GetComponent<DynamicObject>();
  door->isLocked = false;
  ASSERT_FALSE(door->isOpened);
  bot::BotSenses senses(*game);
  ASSERT_TRUE(senses.LearnMap());
  bot::BotHands fingers;
  bot::BotLegs legs(*game, senses, fingers);
  struct LegsOnly : engine::InputSource {
    std::function<void(engine::Input&)> feed;
    void Feed(engine::Input& input, int, double) override { feed(input); }
  } source;
  const Vector3 outside{52.0f, 0.0f, 15.0f};  // the hall north of its door
  bot::BotLegs::Walk walk = bot::BotLegs::Walk::Going;
  source.feed = [&](engine::Input& input) {
    walk = legs.GoTo(outside, 0.6f, false, game->time().time());
    fingers.Feed(input, senses.viewYaw(), senses.viewPitch());
  };
  AimFrom({52.0f, 0.0f, 8.0f}, {52.0f, 1.6f, 12.0f});
  game->SetInputSource(&source);
  for (int frame = 0; frame < 60 * 30 && walk == bot::BotLegs::Walk::Going; ++frame) game->Frame();
  game->SetInputSource(nullptr);
  EXPECT_TRUE(door->isOpened) << "the door on the way stayed shut";
  EXPECT_EQ(walk, bot::BotLegs::Walk::Arrived) << "the walk did not get through the door";
}

// The first steps of the way out, with her away: it takes the key it finds
// by the chair and gets out of the staff room with it, takes the keys it sees
// and opens their rooms, and reads a digit off an opened room's board.
TEST_F(PlayerBotParts, WithHerAwayItTakesTheKeysItSeesOpensTheirRoomsAndReadsTheirBoards) {
  her->gameObject()->SetActive(false);
  bot::PlayerBot whole(*game, 1.0f);
  game->SetInputSource(&whole);
  engine::GameObject* registry = game->Find("door Registry 0");
  ASSERT_NE(registry, nullptr);
  const float start = game->time().time();
  auto digitsRead = [&] {
    int read = 0;
    for (int digit : whole.senses().digits) read += digit >= 0;
    return read;
  };
  while (digitsRead() == 0 && game->time().time() - start < 900.0f) {
    her->isActive = false;
    game->Frame();
  }
  game->SetInputSource(nullptr);
  EXPECT_FALSE(registry->GetComponent<DynamicObject>()->isLocked) << "it never got out of the staff room";
  EXPECT_GE(digitsRead(), 1) << "no digit read after " << game->time().time() - start << " s; at ("
                             << whole.senses().feet().x << ", " << whole.senses().feet().z << "), "
                             << bot::GoalName(whole.goal());
  if (HasFailure()) PrintDecisions();
}

// The whole way out with her switched off: the fastest check of the escape
// chain, from the key by the chair through the locked rooms, their boards,
// the electric puzzle, the lever and the keypad to the exit.
TEST_F(PlayerBotParts, WithHerSwitchedOffItPlaysTheSchoolToTheGoodEnding) {
  her->gameObject()->SetActive(false);
  bot::PlayerBot whole(*game, 1.0f);
  game->SetInputSource(&whole);
  const float start = game->time().time();
  while (whole.goal() != bot::Goal::Done && game->time().time() - start < 1800.0f) game->Frame();
  game->SetInputSource(nullptr);
  EXPECT_EQ(m->bottomCompletionText->text, "好的结局")
      << "no good ending after " << game->time().time() - start << " s; at (" << whole.senses().feet().x << ", "
      << whole.senses().feet().z << "), " << bot::GoalName(whole.goal()) << ", code " << whole.senses().Code();
  if (HasFailure()) PrintDecisions();
}

}  // namespace
