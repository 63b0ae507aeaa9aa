// Her physics step: its gates, the knife in her hand, the window rule, the
// table-slide cost, contact memory, the movement speeds and which alerts she
// ignores. Run through the engine's own frames.
#include <algorithm>
#include <filesystem>
#include <string>

#include "YandereFixture.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/render/Material.h"
#include "yandere/markup/AIRoom.h"
#include "yandere/markup/CustomTag.h"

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
      controller->settings.knifes.emplace_back(knife);
    }
    controller->hasCountedDown = true;  // the opening scene is not part of these runs
    Wake();
    // Her temper holds still: these runs follow her controller alone.
    mood->setEnabled(false);
    controller->playerAgent = agent;
    controller->isActive = true;
  }
  void Steps(int count) {
    for (int i = 0; i < count; ++i) controller->FixedUpdate();
  }
  bool ThreatKnifeShown() const { return controller->settings.knifes[1]->activeSelf(); }

  engine::NavMeshAgent* agent = nullptr;
};

}  // namespace

TEST_F(Loop, NothingHappensWhileSheIsSwitchedOffOrThePlayerIsDead) {
  Ready();
  EnterState(AIState::Idle);
  controller->timeBeforeNextAttack = 1.0f;
  controller->jumpCooldown = 1.0f;
  controller->settings.knifes[0]->SetActive(false);
  controller->isActive = false;
  Steps(5);
  EXPECT_EQ(controller->timeBeforeNextAttack, 1.0f);
  EXPECT_EQ(controller->jumpCooldown, 1.0f);
  EXPECT_FALSE(controller->settings.knifes[0]->activeSelf()) << "no knife swap";
  controller->isActive = true;
  health->Health = 0.0f;
  Steps(5);
  EXPECT_EQ(controller->timeBeforeNextAttack, 1.0f);
  health->Health = 100.0f;
  Steps(1);
  EXPECT_TRUE(controller->settings.knifes[0]->activeSelf());
  EXPECT_LT(controller->timeBeforeNextAttack, 1.0f) << "a state without a handler still runs the closing steps";
}

TEST_F(Loop, TheThreatKnifeComesOutForThreatAnimationsAndHidingStates) {
  Ready();
  EnterState(AIState::Searching);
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
  EnterState(AIState::HideInsideLocker);
  Steps(1);
  EXPECT_TRUE(ThreatKnifeShown());
  EXPECT_FALSE(controller->settings.knifes[0]->activeSelf());
}

TEST_F(Loop, WindowPeekingIsHeldOffOnTheSameSideOfTheWallAndFreedOutsideRooms) {
  Ready();
  AIRoom* room = game->CreateGameObject("A1")->AddComponent<AIRoom>();
  CustomTag* hall = game->CreateGameObject("hallTile")->AddComponent<CustomTag>();
  CustomTag* window = game->CreateGameObject("windowTile")->AddComponent<CustomTag>();
  window->outSideOfRoom = room;
  EnterState(AIState::Idle);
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
  EnterState(AIState::FoundYou);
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
  EnterState(AIState::Searching);
  mood->canSlideAttack = true;
  Steps(1);
  EXPECT_EQ(agent->GetAreaCost(engine::NavArea::Jump), YandereController::kSlideCost) << "not while searching";
}

TEST_F(Loop, ARunningPlayerNeverLetsHerLoseTrackButAStillOneDoesAfterTenSeconds) {
  Ready(10.0f);
  EnterState(AIState::Attacking);
  controller->timeBeforeNextAttack = 1000.0f;  // she holds her chase: only her memory works
  EXPECT_EQ(controller->lastTimeDetected, 10.0f);
  controller->settings.headPos->localPosition = {0.0f, 1.6f, 0.0f};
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

TEST_F(Loop, AStaleMemoryWaitsForHerLineToEndBeforeSheLosesThePlayer) {
  Ready(10.0f);
  // Out of sight behind a wall, unseen for longer than she remembers.
  engine::GameObject* wall = game->CreateGameObject("wall");
  wall->transform()->setPosition({0.0f, 1.0f, 5.0f});
  wall->AddComponent<engine::BoxCollider>()->size = {6.0f, 4.0f, 0.2f};
  controller->lastTimeDetected = controller->settings.maxTimeBeforeLoseSight + 1.0f;
  EnterState(AIState::Dialogue);
  ai->stateBeforeDialogue = AIState::FoundYou;
  Steps(1);
  EXPECT_EQ(ai->currentState, AIState::Dialogue) << "the line is not cut";
  EnterState(AIState::FoundYou);
  controller->playerKnows = true;
  controller->timeBeforeNextAttack = 1000.0f;  // she holds her chase: only her memory works
  Steps(1);
  EXPECT_EQ(ai->currentState, AIState::Investigating) << "lost once the line has led back to the chase";
}

TEST_F(Loop, AnEnragedChargeKeepsGoingOnAStaleMemoryInsteadOfFlickeringThroughInvestigating) {
  Ready(10.0f);
  engine::GameObject* wall = game->CreateGameObject("wall");
  wall->transform()->setPosition({0.0f, 1.0f, 5.0f});
  wall->AddComponent<engine::BoxCollider>()->size = {6.0f, 4.0f, 0.2f};
  mood->angerLevel = 5;  // enraged for good: every hunting state hands her back to the charge
  controller->lastTimeDetected = controller->settings.maxTimeBeforeLoseSight + 1.0f;
  controller->EnrageYandere();
  int entries = 0;
  AIState last = ai->currentState;
  for (int i = 0; i < 100; ++i) {
    Steps(1);
    if (ai->currentState != last) ++entries;
    last = ai->currentState;
  }
  EXPECT_EQ(ai->currentState, AIState::Kill);
  EXPECT_EQ(entries, 0) << "no Kill, Investigating, Kill ... every other step";
  EXPECT_EQ(agent->speed, controller->settings.runSpeed) << "she still runs at the player";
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
    EnterState(c.state);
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
    EnterState(c.state);
    controller->AlertToPlayerPosition(c.force, true);
    EXPECT_EQ(ai->currentState == AIState::Investigating, c.heard) << AIStateName(c.state) << " force " << c.force;
  }
  Ready();
  EnterState(AIState::Searching);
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
  EXPECT_EQ(agent->speed, controller->settings.runSpeed);
}

TEST_F(Loop, ATemperChangeStandsHerStillThenSendsHerSearching) {
  Ready();
  mood->kuruneState = KuruneState::Yandere;
  EnterState(AIState::FoundYou);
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

namespace {

/// A flat square of walkable floor.
void AddFloor(engine::NavMeshBuildInput& input, float x0, float x1, float z0, float z1) {
  input.AddTriangles({{x0, 0.0f, z0}, {x0, 0.0f, z1}, {x1, 0.0f, z1}, {x1, 0.0f, z0}}, {0, 1, 2, 0, 2, 3},
                     engine::NavArea::Walkable);
}

}  // namespace

TEST_F(Loop, SheSlidesOverATableByHerOwnSequenceAndMayNotSlideAgainForFiveSeconds) {
  Build(20.0f);
  agent = her->AddComponent<engine::NavMeshAgent>();
  agent->autoTraverseOffMeshLink = false;
  her->transform()->setPosition({-4.0f, 0.0f, 0.0f});
  controller->hasCountedDown = true;
  Wake();
  engine::NavMeshBuildInput input;
  AddFloor(input, -6.0f, -1.0f, -3.0f, 3.0f);
  AddFloor(input, 1.0f, 6.0f, -3.0f, 3.0f);
  input.links.push_back({"table", {-1.5f, 0.0f, 0.0f}, {1.5f, 0.0f, 0.0f}, 0.5f, true, engine::NavArea::Jump});
  ASSERT_TRUE(game->System<engine::NavigationSystem>().Bake(input).ok);
  controller->playerAgent = agent;
  controller->isActive = true;
  mood->canSlideAttack = true;
  EnterState(AIState::Searching);
  controller->PatrolToDestination({4.0f, 0.0f, 0.0f});
  int frames = 0;
  while (!controller->MoveAcrossNavMeshesStarted && frames++ < 600) game->Frame();
  ASSERT_TRUE(controller->MoveAcrossNavMeshesStarted);
  EXPECT_FALSE(mood->canSlideAttack);
  EXPECT_GT(controller->jumpCooldown, 4.9f);
  frames = 0;
  while (controller->MoveAcrossNavMeshesStarted && frames++ < 600) game->Frame();
  ASSERT_FALSE(controller->MoveAcrossNavMeshesStarted);
  EXPECT_FALSE(agent->isOnOffMeshLink());
  EXPECT_NEAR(her->transform()->position().x, 1.5f, 0.3f);
  EXPECT_GT(controller->jumpCooldown, 0.0f) << "the next slide is at least five seconds away";
  // The slide holds her destination on herself; the next order sends her on from the far side.
  controller->PatrolToDestination({4.0f, 0.0f, 0.0f});
  game->RunSeconds(3.0f);
  EXPECT_GT(her->transform()->position().x, 3.0f) << "she walks on after the slide";
}

TEST_F(Loop, FindingThePlayerDependsOnDistanceAndWhetherThePlayerLooksAtHer) {
  struct Case {
    const char* what;
    float distance;
    bool playerLooks;
    KuruneState temper;
    AIState expected;
    const char* line;
  };
  const Case cases[] = {
      {"far: she only heads for the player", 20.0f, true, KuruneState::Yangire, AIState::Searching, nullptr},
      {"beyond 15: she looks for a stalk point", 16.0f, true, KuruneState::Yangire, AIState::FindingSpot, "FoundYou"},
      {"within 15 and seen: found", 10.0f, true, KuruneState::Yangire, AIState::FoundYou, "FoundYou"},
      {"close and calm: the crazy look", 1.5f, true, KuruneState::Yandere, AIState::Dialogue, "Crazy"},
      {"within 15 unseen: she sneaks up", 10.0f, false, KuruneState::Yangire, AIState::ScarePlayer, nullptr},
  };
  for (const Case& c : cases) {
    Ready(c.distance);
    mood->kuruneState = c.temper;
    EnterState(AIState::Searching);
    if (!c.playerLooks) player->transform()->setRotation(engine::Quat::identity);
    EXPECT_TRUE(controller->PlayerFoundDetection()) << c.what;
    EXPECT_EQ(ai->currentState, c.expected) << c.what;
    const bool spoke = c.line && std::find(face->lines.begin(), face->lines.end(), c.line) != face->lines.end();
    EXPECT_EQ(spoke, c.line != nullptr) << c.what;
  }
  Ready(10.0f);
  PlacePlayer({0.0f, 0.0f, -10.0f});
  EXPECT_FALSE(controller->PlayerFoundDetection()) << "behind her";
  EXPECT_EQ(ai->currentState, AIState::Searching);
}

TEST_F(Loop, TheWildLookAroundEndsAfterFourSecondsOrWhenSheFindsThePlayer) {
  Ready(10.0f);
  PlacePlayer({0.0f, 0.0f, -10.0f});
  EnterState(AIState::Searching);
  controller->newlySwitched = true;
  controller->LookingAroundCrazy();
  EXPECT_EQ(ai->currentState, AIState::LookingAroundCrazy);
  EXPECT_FALSE(controller->newlySwitched);
  EXPECT_TRUE(agent->isStopped());
  Steps(199);
  EXPECT_EQ(ai->currentState, AIState::LookingAroundCrazy);
  Steps(2);
  EXPECT_EQ(ai->currentState, AIState::Searching);
  EXPECT_FALSE(controller->dontLookForced);
  controller->LookingAroundCrazy();
  PlacePlayer({0.0f, 0.0f, 10.0f});
  Steps(1);
  EXPECT_EQ(ai->currentState, AIState::FoundYou);
  EXPECT_FALSE(agent->isStopped());
}

TEST_F(Loop, AQuickSwitchNeedsTwoKeysAHealthyPlayerAndItsCooldown) {
  Ready();
  mood->kuruneState = KuruneState::Yandere;
  mood->timeBetweenQuickSwitch = 0.0f;
  keys->unlocked = 1;
  mood->numberOfKeysUnlocked = 1;
  controller->QuickKuruneSwitchToYangire();
  EXPECT_EQ(mood->kuruneState, KuruneState::Yandere);
  mood->numberOfKeysUnlocked = 2;
  health->Health = 50.0f;
  controller->QuickKuruneSwitchToYangire();
  EXPECT_EQ(mood->kuruneState, KuruneState::Yandere) << "health must be above 50";
  health->Health = 51.0f;
  const float violent = mood->timeSinceTurnedYangire;
  EnterState(AIState::Searching);
  controller->QuickKuruneSwitchToYangire();
  EXPECT_EQ(mood->kuruneState, KuruneState::Yangire);
  EXPECT_EQ(mood->timeSinceTurnedYangire, violent + 10.0f);
  EXPECT_EQ(mood->timeBetweenQuickSwitch, 50.0f);
  EXPECT_EQ(ai->currentState, AIState::Searching) << "no animation, no state change";
}

TEST_F(Loop, TheKnifePoseFollowsTheStateTemperAndAttackKind) {
  struct Case {
    const char* what;
    AIState state;
    KuruneState temper;
    bool firstSpell;
    AttackState kind;
    float cooldown;
    const char* pose;
  };
  const Case cases[] = {
      {"mock attack", AIState::FakeAttack, KuruneState::Yangire, false, AttackState::Slice, 0, "Attacking"},
      {"beckoning", AIState::ComeHere, KuruneState::Yangire, false, AttackState::Slice, 0, "KnifeBack"},
      {"her first violent spell", AIState::FoundYou, KuruneState::Yangire, true, AttackState::Slice, 0, "Attacking"},
      {"surprise", AIState::FoundYou, KuruneState::Yangire, false, AttackState::Surprise, 0, "KnifeBack"},
      {"stabbing", AIState::Attacking, KuruneState::Yangire, false, AttackState::Stabbing, 0, "Attacking"},
      {"slicing", AIState::Attacking, KuruneState::Yangire, false, AttackState::Slice, 0, "NewAttacking"},
      {"calm", AIState::FoundYou, KuruneState::Yandere, false, AttackState::Stabbing, 0, nullptr},
      {"still waiting to attack", AIState::FoundYou, KuruneState::Yangire, false, AttackState::Stabbing, 1, nullptr},
      {"searching", AIState::Searching, KuruneState::Yangire, false, AttackState::Stabbing, 0, nullptr},
  };
  const auto file = std::filesystem::path(KURUNE_SOURCE_DIR) / "assets" / "animators" / "Yandere.json";
  for (const Case& c : cases) {
    // Close enough to chase, too far to strike, and seen: each chase state keeps its state.
    Ready(5.0f);
    auto* animator = her->AddComponent<engine::Animator>();
    animator->setController(engine::AnimatorController::Load(file.string()));
    controller->anim = animator;
    EnterState(c.state);
    controller->playerKnows = true;
    mood->kuruneState = c.temper;
    mood->numberOfTimeSwitchedToYangire = c.firstSpell ? 0 : 1;
    controller->currentAttackState = c.kind;
    controller->timeBeforeNextAttack = c.cooldown;
    Steps(1);
    for (const char* pose : {"Attacking", "NewAttacking", "KnifeBack"})
      EXPECT_EQ(animator->GetBool(pose), c.pose && std::string(pose) == c.pose) << c.what << ": " << pose;
  }
}

TEST_F(Loop, RidingSheBlendsFromThePlayersBackOntoTheRidingSpotInAFifthOfASecond) {
  Ready(2.0f);
  engine::GameObject* back = game->CreateGameObject("backSpot", player->transform());
  back->transform()->localPosition = {0.0f, 0.0f, 0.6f};
  engine::GameObject* ride = game->CreateGameObject("playerRidePos", player->transform());
  ride->transform()->localPosition = {0.0f, 0.8f, 0.3f};
  player->backSpot = back;
  player->playerRidePos = ride->transform();
  EnterState(AIState::RideOnTheBack);
  controller->patrol.scareTimer = 20.0f;  // she means to stay on a while
  player->beingRide = true;
  game->Frame();
  EXPECT_GT(controller->lerpingToPos, 0.0f);
  EXPECT_LT(controller->lerpingToPos, 1.0f);
  game->RunFrames(12);
  EXPECT_EQ(controller->lerpingToPos, 1.0f);
  EXPECT_EQ(her->transform()->position(), ride->transform()->position());
}

TEST_F(Loop, WeakenedSheTurnsPaleAndHerViolentSpellIsHeld) {
  Ready();
  controller->settings.bodyMat = std::make_shared<engine::Material>("body");
  controller->settings.normalBodyTex = "KuruneBody";
  controller->settings.paleBodyTex = "KuruneBodyPale";
  controller->SetNormalTexture();
  EXPECT_EQ(controller->settings.bodyMat->mainTexture(), "KuruneBody");
  mood->kuruneState = KuruneState::Yandere;
  mood->brokeFirstGlass = true;
  mood->timeUntilWeakened = 0.03f;
  EnterState(AIState::FoundYou);
  mood->Step();
  EXPECT_FALSE(controller->isYandereWeakened);
  mood->Step();
  EXPECT_TRUE(controller->isYandereWeakened) << "the weakening clock ran out";
  EXPECT_EQ(controller->settings.bodyMat->mainTexture(), "KuruneBodyPale");
  controller->WeakensKurune();
  mood->Step();
  EXPECT_EQ(mood->timeSinceTurnedYangire, 100.0f);
}
