/*
 * Plays a puzzle of three switch pairs and follows it through to the indicators and the main power
 * lever. A press takes effect at once, a delayed check then judges the pairs, and the solve comes
 * a quarter second after the check that finishes the third pair. Many tests therefore depend on
 * the exact waits between presses. The pairs are shuffled at the start, so tests reach a switch by
 * its pair through PairSwitch and not by its position.
 */
#include <set>

#include "MechanismRig.h"
#include "engine/anim/Animation.h"
#include "engine/core/Random.h"
#include "interaction/DynamicObject.h"

using namespace leveltest;

namespace {

class Puzzle : public Mechanisms {
 protected:
  void SetUp() override {
    Mechanisms::SetUp();
    // Seeded before the puzzle is built, so its shuffle comes out the same on each run.
    engine::Random::InitState(11);
    BuildPower(1);
    AddPuzzle();
    game->Frame();
  }

  /// The main power lever, its events bound to the power.
  DynamicObject* AddLever() {
    engine::Engine::BuildScope scope(*game);
    engine::GameObject* place = game->CreateGameObject(DynamicName::PowerSwitch);
    game->CreateGameObject("Hinge", place->transform());
    auto up = std::make_shared<engine::AnimationClip>("LeverUp", 0.4f);
    // The hinge swings from 60 to -60 and the second clip swings it back, so each clip starts
    // where the other ends.
    up->AddCurve("Hinge", engine::CurveProperty::Rotation, {{0.0f, {60, 0, 0}}, {0.4f, {-60, 0, 0}}});
    auto down = std::make_shared<engine::AnimationClip>("LeverDown", 0.4f);
    down->AddCurve("Hinge", engine::CurveProperty::Rotation, {{0.0f, {-60, 0, 0}}, {0.4f, {60, 0, 0}}});
    auto* clips = place->AddComponent<engine::Animation>();
    clips->AddClip(up);
    clips->AddClip(down);
    auto* lever = place->AddComponent<DynamicObject>();
    lever->dynamicType = Type_Dynamic::Lever;
    lever->useAnim = lever->useAnim2 = "LeverUp";
    lever->backUseAnim = lever->backUseAnim2 = "LeverDown";
    lever->m_Animation = clips;
    // The calls are bound by method name. Opening the lever raises the first event and closing it
    // the second, so the two must not be swapped.
    lever->InteractEvent.AddCall(power, "SwitcherUp");
    lever->DisabledEvent.AddCall(power, "SwitcherDown");
    power->powerSwitch = lever;
    return lever;
  }

  void SolveAll() {
    // Both switches of a pair are pressed before the next pair, because two half-finished pairs
    // count as a failure.
    for (int pair = 0; pair < ElectricPuzzle::kPairCount; ++pair) {
      Press(PairSwitch(pair, 0));
      Press(PairSwitch(pair, 1));
    }
    game->RunSeconds(0.3f);  // the solve follows the last check
  }
  bool AnySwitchOn() const {
    for (const auto& each : puzzle->switches)
      if (each->isOn) return true;
    return false;
  }
};

TEST_F(Puzzle, SetUpShufflesThePairsAndGivesEachPairItsLedColour) {
  // A set ignores the order, so whichever shuffle comes out passes as long as each index from 0 to
  // 5 is present.
  std::set<int> seen(puzzle->puzzlePair.begin(), puzzle->puzzlePair.end());
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4, 5}));
  for (int pair = 0; pair < ElectricPuzzle::kPairCount; ++pair) {
    for (int which = 0; which < 2; ++which) {
      auto* led = PairSwitch(pair, which).switchLed->GetComponent<engine::MeshRenderer>();
      EXPECT_EQ(led->sharedMaterial(0), puzzle->puzzleLed[static_cast<size_t>(pair)]);
    }
  }
}

TEST_F(Puzzle, SixPressesPairByPairSolveItAQuarterSecondAfterTheLastCheck) {
  Press(PairSwitch(0, 0));
  Press(PairSwitch(0, 1));
  Press(PairSwitch(1, 0));
  Press(PairSwitch(1, 1));
  Press(PairSwitch(2, 0));
  EXPECT_TRUE(PairSwitch(2, 0).switchLed->activeSelf());
  // Angles are reported from 0 to 360, so a pressed switch at -16 reads 344. Switched off it
  // stands at 4.
  EXPECT_FLOAT_EQ(PairSwitch(2, 0).transform()->localEulerAngles().y, 360.0f - 16.0f);
  // Used directly and not through Press, whose own wait would run into the pending solve.
  PairSwitch(2, 1).UseObject();
  game->RunSeconds(0.26f);  // the check has run, the solve is pending
  EXPECT_FALSE(puzzle->puzzleSolved);
  EXPECT_EQ(puzzle->numOfPairFinished, 3);
  game->RunSeconds(0.26f);
  EXPECT_TRUE(puzzle->puzzleSolved);
  // Indicator 0 stands for power on and indicator 1 for power off.
  EXPECT_FALSE(Shown(0));
  EXPECT_TRUE(Shown(1));  // solved with the power still off
  EXPECT_EQ(TimesPlayed("puzzle_success"), 1);
  EXPECT_EQ(TimesPlayed("switch_press"), 6);
  EXPECT_EQ(TimesPlayed("puzzle_fail"), 0);
}

TEST_F(Puzzle, OneSwitchOfEachOfTwoPairsFailsAndTurnsEverySwitchOff) {
  Press(PairSwitch(0, 0));
  Press(PairSwitch(1, 1));
  EXPECT_EQ(TimesPlayed("puzzle_fail"), 1);
  EXPECT_FALSE(AnySwitchOn());
  EXPECT_FALSE(PairSwitch(0, 0).switchLed->activeSelf());
  EXPECT_FLOAT_EQ(PairSwitch(0, 0).transform()->localEulerAngles().y, 4.0f);
}

TEST_F(Puzzle, TurningASwitchOffResetsASolvedPuzzleAndDarkensBothIndicators) {
  SolveAll();
  ASSERT_TRUE(puzzle->puzzleSolved);
  PairSwitch(1, 0).UseObject();
  EXPECT_FALSE(puzzle->puzzleSolved);
  EXPECT_FALSE(AnySwitchOn());
  EXPECT_FALSE(Shown(0));
  EXPECT_FALSE(Shown(1));
}

TEST_F(Puzzle, AResetWhileTheSolveIsPendingLeavesThePuzzleUnsolved) {
  for (int pair = 0; pair < ElectricPuzzle::kPairCount; ++pair) {
    Press(PairSwitch(pair, 0));
    // The last press waits 0.26 seconds and not 0.3, to stop after its check but before the solve.
    Press(PairSwitch(pair, 1), pair == 2 ? 0.26f : 0.3f);
  }
  ASSERT_EQ(puzzle->numOfPairFinished, 3);
  PairSwitch(0, 0).UseObject();  // the reset, with PuzzleSolved due in under 0.25 s
  // Far longer than the solve had left, so one that outlived the reset would show up here.
  game->RunSeconds(1.0f);
  EXPECT_FALSE(puzzle->puzzleSolved);
  EXPECT_FALSE(Shown(1));
  EXPECT_EQ(TimesPlayed("puzzle_success"), 0);
}

TEST_F(Puzzle, APressQuicklyUndoneIsNeverCheckedIntoAFailure) {
  PairSwitch(0, 0).UseObject();
  PairSwitch(0, 0).UseObject();  // off again before its check
  // A switch of another pair. If the undone press still counted, two pairs would be half finished
  // and the check would fail them.
  PairSwitch(1, 0).UseObject();
  game->RunSeconds(0.5f);
  EXPECT_EQ(TimesPlayed("puzzle_fail"), 0);
  EXPECT_TRUE(PairSwitch(1, 0).isOn);
}

TEST_F(Puzzle, TheSolvedPuzzleLightsTheIndicatorThatMatchesThePower) {
  // Set directly, without SwitcherUp, so it is the solve that has to pick the right indicator.
  power->isPoweredOn = true;
  SolveAll();
  EXPECT_TRUE(Shown(0));
  EXPECT_FALSE(Shown(1));
  power->SwitcherDown();
  EXPECT_FALSE(Shown(0));
  EXPECT_TRUE(Shown(1));
  power->SwitcherUp();
  EXPECT_TRUE(Shown(0));
  EXPECT_FALSE(Shown(1));
}

TEST_F(Puzzle, TheLeverRefusesWithTheCircuitHintUntilThePuzzleIsSolvedThenRestoresThePower) {
  DynamicObject* lever = AddLever();
  game->Frame();
  lever->UseObject(false);
  // Outlasts the 0.4 second lever clip, so a lever that was going to move would have finished.
  game->RunSeconds(0.6f);
  EXPECT_EQ(Hint(), DynamicObject::kPowerPuzzleHint);
  EXPECT_FALSE(lever->isOpened);
  EXPECT_FALSE(power->isPoweredOn);

  SolveAll();
  lever->UseObject(false);
  game->RunSeconds(0.6f);
  EXPECT_TRUE(lever->isOpened);
  EXPECT_TRUE(power->isPoweredOn);
  EXPECT_TRUE(lightSwitches[0]->isOn);
  EXPECT_TRUE(Shown(0));
  lever->UseObject(false);
  game->RunSeconds(0.6f);
  EXPECT_FALSE(power->isPoweredOn);
  EXPECT_TRUE(Shown(1));
}

}  // namespace
