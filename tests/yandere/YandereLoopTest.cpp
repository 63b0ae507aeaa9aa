// Her physics step: its gates, the knife in her hand, the window rule, the
// table-slide cost, contact memory, the movement speeds and which alerts she
// ignores. Run through the engine's own frames.
#include "YandereFixture.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationSystem.h"
#include "yandere/AIRoom.h"
#include "yandere/CustomTag.h"

using namespace yanderetest;
using engine::Vector3;

namespace {

class Loop : public Rig {
 protected:
  void Ready(float distance = 10.0f, DifficultyChosen difficulty = DifficultyChosen::Normal) {
    Build(distance, difficulty);
    agent = her->AddComponent<engine::NavMeshAgent>();
    for (const char* name : {"knife", "threatKnife"}) {
      engine::GameObject* knife = game->CreateGameObject(name, her->transform());
      controller->knifes.emplace_back(knife);
    }
    controller->hasCountedDown = true;  // the opening scene is not part of these runs
    Wake();
    controller->playerAgent = agent;
    controller->isActive = true;
  }
  void Steps(int count) {
    for (int i = 0; i < count; ++i) controller->FixedUpdate();
  }
  bool ThreatKnifeShown() const { return controller->knifes[1]->activeSelf(); }

  engine::NavMeshAgent* agent = nullptr;
};

}  // namespace

TEST_F(Loop, NothingHappensWhileSheIsSwitchedOffOrThePlayerIsDead) {
  Ready();
  ai->currentState = AIState::Idle;
  controller->timeBeforeNextAttack = 1.0f;
  controller->jumpCooldown = 1.0f;
  controller->knifes[0]->SetActive(false);
  controller->isActive = false;
  Steps(5);
  EXPECT_EQ(controller->timeBeforeNextAttack, 1.0f);
  EXPECT_EQ(controller->jumpCooldown, 1.0f);
  EXPECT_FALSE(controller->knifes[0]->activeSelf()) << "no knife swap";
  controller->isActive = true;
  health->Health = 0.0f;
  Steps(5);
  EXPECT_EQ(controller->timeBeforeNextAttack, 1.0f);
  health->Health = 100.0f;
  Steps(1);
  EXPECT_TRUE(controller->knifes[0]->activeSelf());
  EXPECT_LT(controller->timeBeforeNextAttack, 1.0f) << "a state without a handler still runs the closing steps";
}

TEST_F(Loop, TheThreatKnifeComesOutForThreatAnimationsAndHidingStates) {
  Ready();
  ai->currentState = AIState::Searching;
  Steps(1);
  EXPECT_FALSE(ThreatKnifeShown());
  controller->topStateInfo.name = "NewAttackSlice2";
  Steps(1);
  EXPECT_TRUE(ThreatKnifeShown()) << "even outside an attack state";
  controller->topStateInfo.name.clear();
  controller->stateInfo.name = "StabsNeck";
  Steps(1);
  EXPECT_TRUE(ThreatKnifeShown());
  controller->stateInfo.name.clear();
  ai->currentState = AIState::HideInsideLocker;
  Steps(1);
  EXPECT_TRUE(ThreatKnifeShown());
  EXPECT_FALSE(controller->knifes[0]->activeSelf());
}

TEST_F(Loop, WindowPeekingIsHeldOffOnTheSameSideOfTheWallAndFreedOutsideRooms) {
  Ready();
  AIRoom* room = game->CreateGameObject("A1")->AddComponent<AIRoom>();
  CustomTag* hall = game->CreateGameObject("hallTile")->AddComponent<CustomTag>();
  CustomTag* window = game->CreateGameObject("windowTile")->AddComponent<CustomTag>();
  window->outSideOfRoom = room;
  ai->currentState = AIState::Idle;
  mood->CheckWindowsCoolDown = 0.0f;
  Steps(1);
  EXPECT_EQ(mood->CheckWindowsCoolDown, 0.0f) << "the player on no tile: the rule is skipped";
  steps->lastFloorTag = hall;
  controller->lastFloorTag = hall;
  Steps(1);
  EXPECT_EQ(mood->CheckWindowsCoolDown, 1.0f) << "both outside no room's window";
  mood->CheckWindowsCoolDown = 7.0f;
  controller->lastFloorTag = window;
  Steps(1);
  EXPECT_EQ(mood->CheckWindowsCoolDown, 0.0f) << "other sides, and the player in no room";
  mood->CheckWindowsCoolDown = 7.0f;
  steps->currentRoom = room;
  Steps(1);
  EXPECT_EQ(mood->CheckWindowsCoolDown, 7.0f) << "the player inside a room keeps the cooldown";
}

TEST_F(Loop, TablesAreFreeOnlyClosingInWithNoSlideInTheLastFiveSeconds) {
  Ready(3.0f, DifficultyChosen::Normal);
  ai->currentState = AIState::FoundYou;
  mood->canSlideAttack = true;
  Steps(1);
  EXPECT_EQ(agent->GetAreaCost(engine::NavArea::Jump), 0.0f);
  controller->jumpCooldown = YandereController::kSlideSpacing;
  Steps(1);
  EXPECT_EQ(agent->GetAreaCost(engine::NavArea::Jump), YandereController::kSlideCost);
  Steps(249);
  EXPECT_EQ(agent->GetAreaCost(engine::NavArea::Jump), YandereController::kSlideCost)
      << "slightly below zero is not yet free";
  Steps(2);
  EXPECT_EQ(controller->jumpCooldown, 0.0f);
  EXPECT_EQ(agent->GetAreaCost(engine::NavArea::Jump), 0.0f);
  mood->canSlideAttack = false;
  Steps(1);
  EXPECT_EQ(agent->GetAreaCost(engine::NavArea::Jump), YandereController::kSlideCost)
      << "on Normal with few keys only a slide attack makes tables free";
  ai->currentState = AIState::Searching;
  mood->canSlideAttack = true;
  Steps(1);
  EXPECT_EQ(agent->GetAreaCost(engine::NavArea::Jump), YandereController::kSlideCost) << "not while searching";
}

TEST_F(Loop, ARunningPlayerNeverLetsHerLoseTrackButAStillOneDoesAfterTenSeconds) {
  Ready(10.0f);
  ai->currentState = AIState::Attacking;
  EXPECT_EQ(controller->lastTimeDetected, 10.0f);
  controller->headPos->localPosition = {0.0f, 1.6f, 0.0f};
  Steps(1);
  EXPECT_TRUE(controller->enemyKnows);
  // Out of sight behind a wall.
  engine::GameObject* wall = game->CreateGameObject("wall");
  wall->transform()->setPosition({0.0f, 1.0f, 5.0f});
  wall->AddComponent<engine::BoxCollider>()->size = {6.0f, 4.0f, 0.2f};
  player->run = true;
  Steps(1000);
  EXPECT_EQ(ai->currentState, AIState::Attacking);
  EXPECT_LE(controller->lastTimeDetected, 0.02f);
  player->run = false;
  PlacePlayer({3.0f, 0.0f, 12.0f});
  Steps(60);
  EXPECT_FALSE(controller->enemyKnows) << "more than a second without contact";
  EXPECT_EQ(controller->lastPlayerPos, Vector3(3.0f, 0.0f, 12.0f)) << "still tracked just after contact";
  PlacePlayer({5.0f, 0.0f, 12.0f});
  Steps(1);
  EXPECT_EQ(controller->lastPlayerPos, Vector3(3.0f, 0.0f, 12.0f)) << "tracked only for shortPrediction";
  Steps(430);
  EXPECT_EQ(ai->currentState, AIState::Attacking);
  Steps(10);
  EXPECT_EQ(ai->currentState, AIState::Investigating);
  EXPECT_EQ(controller->wayPointChosenLocation, Vector3(3.0f, 0.0f, 12.0f));
  EXPECT_FALSE(controller->inChase);
}

TEST_F(Loop, TheSpeedFollowsTemperWeaknessAndTheState) {
  struct Case {
    const char* what;
    KuruneState temper;
    bool weakened;
    AIState state;
    float patrol, run;
  };
  const Case cases[] = {
      {"calm", KuruneState::Yandere, false, AIState::Searching, 3, 5},
      {"violent", KuruneState::Yangire, false, AIState::Searching, 5, 9},
      {"calm to a chosen location", KuruneState::Yandere, false, AIState::MoveToLocation, 3, 9},
      {"violent and weakened", KuruneState::Yangire, true, AIState::Searching, 3, 5},
  };
  for (const Case& c : cases) {
    Ready();
    mood->kuruneState = c.temper;
    controller->isWeakened = c.weakened;
    ai->currentState = c.state;
    controller->PatrolToDestination({0.0f, 0.0f, 3.0f});
    EXPECT_EQ(agent->speed, c.patrol) << c.what;
    controller->RunToDestination({0.0f, 0.0f, 3.0f});
    EXPECT_EQ(agent->speed, c.run) << c.what;
  }
}

TEST_F(Loop, AlertsAreIgnoredInTheBusyStatesUnlessForcedAndAlwaysInTheListedOnes) {
  struct Case {
    AIState state;
    bool force;
    bool heard;
  };
  const Case cases[] = {
      {AIState::Searching, false, true},       {AIState::InteractingWithDoor, false, false},
      {AIState::InteractingWithDoor, true, true}, {AIState::SwitchKuruneState, false, false},
      {AIState::CountingTen, true, false},     {AIState::ChokePlayer, true, false},
      {AIState::DragPlayerToRoom, true, false}, {AIState::LockRoomAndCount, true, false},
      {AIState::PositionForDrag, true, false},
  };
  for (const Case& c : cases) {
    Ready();
    ai->currentState = c.state;
    controller->AlertToPlayerPosition(c.force, true);
    EXPECT_EQ(ai->currentState == AIState::Investigating, c.heard) << AIStateName(c.state) << " force " << c.force;
  }
  Ready();
  ai->currentState = AIState::Searching;
  player->beingRide = true;
  controller->AlertToPlayerPosition(true, false);
  EXPECT_EQ(ai->currentState, AIState::Searching) << "never while she rides the player";
  player->beingRide = false;
  controller->isActive = false;
  controller->AlertToPlayerPosition(true, false);
  EXPECT_EQ(ai->currentState, AIState::Searching) << "never while she is switched off";
  controller->isActive = true;
  controller->AlertToPlayerPosition(false, true);
  EXPECT_EQ(controller->lastPlayerPos, player->transform()->position());
  EXPECT_TRUE(controller->isRun);
  EXPECT_EQ(agent->speed, controller->runSpeed);
}

TEST_F(Loop, ATemperChangeStandsHerStillThenSendsHerSearching) {
  Ready();
  mood->kuruneState = KuruneState::Yandere;
  ai->currentState = AIState::FoundYou;
  controller->SwitchKuruneState();
  EXPECT_EQ(mood->kuruneState, KuruneState::Yangire);
  EXPECT_EQ(ai->currentState, AIState::SwitchKuruneState);
  EXPECT_TRUE(controller->newlySwitched);
  EXPECT_EQ(controller->timeBeforeNextAttack, 5.0f);
  Steps(249);
  EXPECT_EQ(ai->currentState, AIState::SwitchKuruneState);
  EXPECT_TRUE(controller->dontLookForced);
  Steps(2);
  EXPECT_EQ(ai->currentState, AIState::Searching);
  EXPECT_FALSE(controller->dontLookForced);
  EXPECT_NE(std::find(face->lines.begin(), face->lines.end(), "IWontAllow"), face->lines.end());
}

TEST_F(Loop, ADialogueWaitsForTheLineAndCutsItAfterFiveSeconds) {
  Ready(10.0f);
  controller->DetectPlayer();
  EXPECT_EQ(ai->currentState, AIState::Dialogue);
  face->playing = true;
  Steps(249);
  EXPECT_TRUE(face->playing);
  int more = 0;
  while (face->playing && more < 5) {
    Steps(1);
    ++more;
  }
  EXPECT_LE(more, 2) << "the fail-safe stops the lip-sync just past 5 s";
  EXPECT_FALSE(face->playing);
  Steps(12);
  EXPECT_EQ(ai->currentState, AIState::Dialogue);
  Steps(1);
  EXPECT_EQ(ai->currentState, AIState::FoundYou);
  EXPECT_EQ(controller->attackTarget.get(), player->gameObject());
}
