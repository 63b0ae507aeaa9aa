// Her patrol: the looks and pauses at a waypoint, the violent turn on a close
// player, what she does on seeing the player, the pull of a noise, the end of
// an investigation, closing in on a hider's locker, and a waypoint search that
// finds nothing.
#include <cmath>
#include <map>
#include <set>

#include "SearchFixture.h"
#include "engine/render/Camera.h"

using namespace searchtest;
using engine::Vector3;

namespace {

// Seconds in one fixed step, needed to turn step counts into times: 50 steps make a second. It has
// to agree with the step her controller counts its timers by.
constexpr float kStep = 0.02f;

class HerSearch : public SearchRig {};

}  // namespace

// --- looks and pauses ---------------------------------------------------------------

TEST_F(HerSearch, PausingAtAWaypointTheCalmTemperOnlyLooksLeftOrRight) {
  // Far off and behind her back, the player is out of the way, so that the looks are the only
  // thing that can happen.
  Ready(30.0f, KuruneState::Yandere);
  TurnHerAway();
  EnterState(AIState::Searching);
  std::map<std::string, int> picks;
  for (int draw = 0; draw < 200; ++draw) {
    // Both timers are put back before every draw, which holds her at the same moment of a pause,
    // with a look due. Otherwise they would run on and most steps would pick nothing.
    controller->patrol.nextWaypointMoveTimer = 4.0f;
    controller->patrol.delayBetweenLooking = 3.0f;
    Steps(1);
    ++picks[TakeLook()];
  }
  // Has to come before the two counts: operator[] on a map inserts a missing key, which would make
  // a look that never came up count as a kind.
  EXPECT_EQ(picks.size(), 2u) << "only two kinds of look";
  // With even chances, 200 draws give about 100 of each look with a deviation near 7, so a floor
  // of 60 is more than five deviations away and chance will hardly ever break it.
  EXPECT_GT(picks["LookLeft"], 60);
  EXPECT_GT(picks["LookRight"], 60);
  EXPECT_EQ(ai->currentState, AIState::Searching);
}

TEST_F(HerSearch, LookingAroundOnTheSpotSheMayAlsoLookBehind) {
  Ready(30.0f, KuruneState::Yandere);
  TurnHerAway();
  EnterState(AIState::LookAround);
  std::map<std::string, int> picks;
  for (int draw = 0; draw < 300; ++draw) {
    // Clearing the flag makes her pick again in the next step; the assertion after it confirms
    // that each draw really started a look.
    controller->patrol.isLookingAround = false;
    Steps(1);
    ASSERT_TRUE(controller->patrol.isLookingAround);
    ++picks[TakeLook()];
  }
  for (const char* name : kLooks) EXPECT_GT(picks[name], 70) << name;
  // The loop above has already put all three names into the map, so a size of 3 here means that no
  // other result turned up.
  EXPECT_EQ(picks.size(), 3u);
  EXPECT_FALSE(controller->dontLookForced);
}

TEST_F(HerSearch, TheViolentTemperLooksAroundWildlyInsteadOfTurningHerHead) {
  Ready(30.0f, KuruneState::Yangire);
  TurnHerAway();
  EnterState(AIState::LookAround);
  Steps(1);
  EXPECT_TRUE(body->GetBool(YandereController::Param::LookingAroundCrazy));
  // Her wild look is an animation of the whole body, so her gaze is released from the player; the
  // calm looks in the test before leave this flag false.
  EXPECT_TRUE(controller->dontLookForced);
  EXPECT_EQ(TakeLook(), "");
}

TEST_F(HerSearch, ARoomWaypointAlwaysPausesFourSecondsAndCallsOutOthersPauseZeroTwoOrFour) {
  Ready(30.0f, KuruneState::Yandere);
  TurnHerAway();
  EnterState(AIState::Searching);
  AIRoom* a1 = game->CreateGameObject("A1")->AddComponent<AIRoom>();
  auto* roomPoint = game->CreateGameObject("roomPoint")->AddComponent<Waypoint>();
  roomPoint->type = WayPointType::Room;
  roomPoint->room = a1;
  auto* hallPoint = game->CreateGameObject("hallPoint")->AddComponent<Waypoint>();

  // Arrival with the pause timer at 0; the step then counts one step off it.
  const auto arrive = [&](Waypoint* reached) {
    // Sets up an arrival by hand: last waypoint, expired pause and empty voice log. The result is
    // the pause that was chosen.
    face->lines.clear();
    controller->patrol.prevWaypoint = reached;
    controller->patrol.nextWaypointMoveTimer = 0.0f;
    ai->isSearchingForWayPoints = true;  // a search under way, which no step here advances
    Steps(1);
    // The step that picks a pause also takes 0.02 off it, so 3.98 is read as 4. A pause of 0 is
    // left alone, or it would come back as 0.02.
    return controller->patrol.nextWaypointMoveTimer + (controller->patrol.nextWaypointMoveTimer > 0.0f ? kStep : 0.0f);
  };
  // Repeated because other waypoints draw their pause and call at random; a single arrival could
  // match the room's fixed behaviour by luck.
  for (int draw = 0; draw < 30; ++draw) {
    EXPECT_NEAR(arrive(roomPoint), 4.0f, 1e-4f);
    EXPECT_EQ(face->lines, std::vector<std::string>{"DontHide"});
  }
  EXPECT_TRUE(a1->isVisitedRoom);
  EXPECT_TRUE(roomPoint->pointVisitedBefore);

  std::set<int> pauses;
  int callOuts = 0;
  for (int draw = 0; draw < 300; ++draw) {
    // Rounded to whole seconds, since a value such as 3.9999 would otherwise be cut to 3 and land
    // in the set as a fourth pause.
    pauses.insert(static_cast<int>(std::lround(arrive(hallPoint))));
    callOuts += face->lines.empty() ? 0 : 1;
  }
  EXPECT_EQ(pauses, (std::set<int>{0, 2, 4}));
  // One in five of 300 is about 60, with a deviation near 7. The upper bound also shows that these
  // arrivals do not mark the waypoint as visited: then nearly every later one would call out and
  // the count would come close to 300.
  EXPECT_GT(callOuts, 30) << "one arrival in five calls out";
  EXPECT_LT(callOuts, 100);
  hallPoint->pointVisitedBefore = true;
  arrive(hallPoint);
  EXPECT_EQ(face->lines, std::vector<std::string>{"DontHide"}) << "a waypoint visited before always";
}

// --- the violent turn and sightings -------------------------------------------------

TEST_F(HerSearch, AViolentPatrolTurnsOnAPlayerWithinEightAtOnceUnlessTheyHideInALocker) {
  struct Case {
    float distance;
    bool inLocker;
    bool turns;
  };
  // 7.5 and 8.5 lie either side of the limit of 8, and the locker case repeats 7.5 so that only
  // the hiding differs.
  for (const Case c : {Case{7.5f, false, true}, Case{7.5f, true, false}, Case{8.5f, false, false}}) {
    Ready(c.distance, KuruneState::Yangire);
    TurnHerAway();
    EnterState(AIState::Searching);
    player->isInLocker = c.inLocker;
    Steps(1);
    // Compares two truths, so that one line covers both the case where she must turn and those
    // where she must not.
    EXPECT_EQ(ai->currentState == AIState::LookAround, c.turns) << c.distance << " in locker " << c.inLocker;
    if (!c.turns) continue;
    EXPECT_TRUE(body->GetBool(YandereController::Param::CancelLookingAround));
    // She is sent somewhere near the player, not necessarily onto them, hence a radius and not an
    // exact point.
    EXPECT_LE(engine::Vec3::Distance(agent->destination(), player->transform()->position()), 6.0f);
    // She enters the state with no look begun yet; a flag left true would claim that one was
    // already under way.
    EXPECT_FALSE(controller->patrol.isLookingAround);
  }
}

// She is not turned away here, so she sees the player in the first step. The distances sample
// three bands: found at 12, a hunt for cover at 16, an investigation at 20. The limits themselves
// lie somewhere between them and are not pinned.
TEST_F(HerSearch, SeenFromAfarTheplayerIsInvestigatedAndUpCloseFound) {
  struct Case {
    float distance;
    AIState then;
    const char* line;
  };
  for (const Case c : {Case{20.0f, AIState::Investigating, "HeyYou"}, Case{12.0f, AIState::FoundYou, "FoundYou"},
                       Case{16.0f, AIState::FindingSpot, "FoundYou"}}) {
    Ready(c.distance, KuruneState::Yandere);
    EnterState(AIState::Searching);
    Steps(1);
    EXPECT_EQ(ai->currentState, c.then) << c.distance;
    // Fatal, because front() on an empty vector is undefined.
    ASSERT_FALSE(face->lines.empty()) << c.distance;
    EXPECT_EQ(face->lines.front(), c.line) << c.distance;
  }
  // The last run was at 16; at 20 she also notes where and when.
  Ready(20.0f, KuruneState::Yandere);
  EnterState(AIState::Searching);
  // A value other than 0, so that the reset by the sighting can be seen.
  controller->lastTimeDetected = 5.0f;
  Steps(1);
  EXPECT_EQ(controller->lastPlayerPos, player->transform()->position());
  EXPECT_EQ(controller->lastTimeDetected, 0.0f);
  // At 12 she comes at the player.
  Ready(12.0f, KuruneState::Yandere);
  EnterState(AIState::Searching);
  Steps(1);
  EXPECT_EQ(controller->attackTarget.get(), player->gameObject());
}

// --- the noise pull -----------------------------------------------------------------

TEST_F(HerSearch, ANoiseDrawsHerAfterAFifthOfASecondAndMakesHerRunPastThreeSecondsOnPatrol) {
  // Run once in the open and once in a locker: the noise draws her to the place in both, but only
  // the player in the open makes her run.
  for (const bool inLocker : {false, true}) {
    Ready(30.0f, KuruneState::Yandere);
    TurnHerAway();
    EnterState(AIState::Searching);
    controller->patrol.nextWaypointMoveTimer = 4.0f;  // pausing at a waypoint
    player->run = true;
    player->isInLocker = inLocker;
    const Vector3 playerAt = player->transform()->position();
    // Nine steps are 0.18 s and the next three bring it to 0.24 s, so the two checks stand either
    // side of 0.2 s.
    Steps(9);
    EXPECT_NE(controller->lastPlayerPos, playerAt) << "0.18 s is not yet a noise worth following";
    Steps(3);
    EXPECT_EQ(controller->lastPlayerPos, playerAt);
    EXPECT_EQ(controller->wayPointChosenLocation, playerAt);
    EXPECT_LT(engine::Vec3::Distance(agent->destination(), playerAt), 0.5f);
    Steps(128);  // 2.8 s
    EXPECT_NE(agent->speed, controller->settings.runSpeed);
    // Counted from the start, 150 steps are exactly 3.0 s and the threshold must be passed, not
    // met. The last ten steps bring it to 3.2 s.
    Steps(10);  // 3.0 s: not yet past the threshold
    EXPECT_NE(agent->speed, controller->settings.runSpeed);
    Steps(10);
    EXPECT_EQ(agent->speed == controller->settings.runSpeed, !inLocker) << "in locker " << inLocker;
    // The noise changes where she goes and how fast, but not her state: she is still on patrol.
    EXPECT_EQ(ai->currentState, AIState::Searching);
  }
}

// Half the patrol's threshold: 70 steps are 1.4 s, 80 are 1.6 s, on either side of 1.5.
TEST_F(HerSearch, ANoiseOutsideThePatrolMakesHerRunPastOneAndAHalfSeconds) {
  Ready(30.0f, KuruneState::Yandere);
  TurnHerAway();
  EnterState(AIState::LookAround);
  // Marks a look as under way, so that the check further down can show the run breaking it off.
  controller->patrol.isLookingAround = true;
  player->run = true;
  agent->SetDestination(player->transform()->position());
  Steps(70);  // 1.4 s
  EXPECT_NE(agent->speed, controller->settings.runSpeed);
  Steps(10);
  EXPECT_EQ(agent->speed, controller->settings.runSpeed);
  EXPECT_FALSE(controller->patrol.isLookingAround);
  player->run = false;
  Steps(1);
  EXPECT_EQ(controller->patrol.timeBeforeAIStartsToAttract, 0.0f) << "silence resets the pull";
}

// The call has a window, from 0.2 s of noise to 1 s. Silent at 0.2 s (10 steps), she has called by
// 0.3 s (15 steps).
TEST_F(HerSearch, TheHeyYouCallComesOnlyWhileTheNoiseIsFresh) {
  Ready(30.0f, KuruneState::Yandere);
  TurnHerAway();
  EnterState(AIState::Searching);
  controller->patrol.nextWaypointMoveTimer = 4.0f;
  player->run = true;
  Steps(10);
  EXPECT_TRUE(face->lines.empty());
  Steps(5);
  EXPECT_EQ(face->lines.front(), "HeyYou") << "the player looks at her";
  face->playing = true;  // a line playing is never talked over
  face->lines.clear();
  // This brings the noise to 0.5 s, still fresh, so only the line being played can be what keeps
  // her quiet.
  Steps(10);
  EXPECT_TRUE(face->lines.empty());
  face->playing = false;
  Steps(40);  // past 1 s
  // Emptied only after the window has closed, since she may rightly have called between 0.5 s and
  // 1 s. The five steps that follow run from 1.3 s to 1.4 s.
  face->lines.clear();
  Steps(5);
  EXPECT_TRUE(face->lines.empty());
}

// --- the end of an investigation -------------------------------------------------------

TEST_F(HerSearch, ArrivingWhereSheLastNoticedThePlayerSheLooksAroundWhenNearElsePatrols) {
  struct Case {
    float distance;
    AIState then;
  };
  // The distance is the player's, not that of the place she checks: with the player at 5 she looks
  // around, at 10 she gives up and patrols.
  for (const Case c : {Case{5.0f, AIState::LookAround}, Case{10.0f, AIState::Searching}}) {
    Ready(c.distance, KuruneState::Yandere);
    TurnHerAway();
    EnterState(AIState::Investigating);
    // The number of looks she is allowed is taken from her anger, so 3 has to turn up again in
    // numberOfTimesLookedAround.
    mood->angerLevel = 3;
    // About 1.1 from the origin, which counts as arrived; the place used in the second half is
    // about 4.2 from it and does not.
    controller->lastPlayerPos = {0.5f, 0.0f, -1.0f};
    controller->enemyKnows = true;
    Steps(1);
    EXPECT_EQ(ai->currentState, c.then) << c.distance;
    EXPECT_EQ(controller->patrol.numberOfTimesLookedAround, 3);
    EXPECT_FALSE(controller->enemyKnows);
    EXPECT_EQ(face->lines, std::vector<std::string>{"FoundYouTimer"});
    EXPECT_EQ(controller->wayPointChosenLocation, controller->lastPlayerPos);
  }
  // Still on the way she keeps going.
  Ready(10.0f, KuruneState::Yandere);
  TurnHerAway();
  EnterState(AIState::Investigating);
  controller->lastPlayerPos = {3.0f, 0.0f, -3.0f};
  Steps(1);
  EXPECT_EQ(ai->currentState, AIState::Investigating);
  EXPECT_EQ(agent->speed, controller->settings.patrolSpeed);
}

// --- the locker hunt -------------------------------------------------------------------

TEST_F(HerSearch, InvestigatingAHiderSheGoesToStandBesideTheirLocker) {
  Ready(6.0f, KuruneState::Yangire);
  TurnHerAway();
  // The last argument is the number of spots at the locker. Two are needed, since she stands at
  // the second one.
  AIInteractibleObject* locker = RoomWithLocker("A1", {0.0f, 0.0f, 6.0f}, 2);
  HideInLocker(locker);
  EnterState(AIState::Investigating);
  // Half a unit short of the locker, so that the place she is heading for leads her to it.
  controller->lastPlayerPos = {0.0f, 0.0f, 5.5f};
  Steps(1);
  EXPECT_EQ(ai->currentState, AIState::AroundLocker);
  const Vector3 beside = locker->pointsOfInteraction[1]->transform()->position();
  // The noted player position is overwritten with the spot beside the locker, so from now on that
  // is the place she makes for.
  EXPECT_EQ(controller->lastPlayerPos, beside);
  EXPECT_EQ(controller->wayPointChosenLocation, beside);
  EXPECT_LT(engine::Vec3::Distance(agent->destination(), beside), 0.5f);
  EXPECT_FLOAT_EQ(controller->patrol.waitForLookAroundLocker, 3.0f);
  EXPECT_FLOAT_EQ(controller->patrol.timeBeforeRecheckingTheLocker, 10.0f);
  EXPECT_EQ(agent->speed, controller->settings.chaseSpeed) << "violent, she investigates at a chase";
  EXPECT_TRUE(body->GetBool(YandereController::Param::CancelLookingAround));
}

// Each part breaks one condition of the hunt and keeps the rest, and in each she stays in
// Investigating: too few spots, no locker near her goal, the wrong room.
TEST_F(HerSearch, TheLockerHuntNeedsALockerWithTwoSpotsInTheRoomSheStandsIn) {
  // A locker with one spot is not searched.
  Ready(6.0f, KuruneState::Yandere);
  TurnHerAway();
  HideInLocker(RoomWithLocker("A1", {0.0f, 0.0f, 6.0f}, 1));
  EnterState(AIState::Investigating);
  controller->lastPlayerPos = {0.0f, 0.0f, 5.5f};
  Steps(1);
  EXPECT_EQ(ai->currentState, AIState::Investigating);

  // No locker at the place she heads for: she heads for the room's centre instead.
  Ready(6.0f, KuruneState::Yandere);
  TurnHerAway();
  HideInLocker(RoomWithLocker("A1", {0.0f, 0.0f, 6.0f}, 2));
  EnterState(AIState::Investigating);
  // About 5.1 from the locker, too far for it to count as the one at her goal.
  controller->lastPlayerPos = {5.0f, 0.0f, 5.0f};
  Steps(1);
  EXPECT_EQ(ai->currentState, AIState::Investigating);
  EXPECT_EQ(controller->lastPlayerPos, room->roomPoint->transform()->position());

  // Standing in another room she does not know where to look.
  Ready(6.0f, KuruneState::Yandere);
  TurnHerAway();
  HideInLocker(RoomWithLocker("A1", {0.0f, 0.0f, 6.0f}, 2));
  // Her room is read from the floor tile under her, so giving the tile another room moves her out
  // of the locker's room without moving her.
  tile->room = game->CreateGameObject("A2")->AddComponent<AIRoom>();
  EnterState(AIState::Investigating);
  controller->lastPlayerPos = {0.0f, 0.0f, 5.5f};
  Steps(1);
  EXPECT_EQ(ai->currentState, AIState::Investigating);
  // Unlike the part before, her goal is left as it was and not replaced by the room's centre.
  EXPECT_EQ(controller->lastPlayerPos, Vector3(0.0f, 0.0f, 5.5f));
}

// --- waypoint searches ---------------------------------------------------------------------

TEST_F(HerSearch, AWaypointSearchThatFindsNothingSendsHerOnToTheNextWaypointOfTheRound) {
  Ready(30.0f, KuruneState::Yandere);
  TurnHerAway();
  EnterState(AIState::Searching);
  engine::GameObject* group = game->CreateGameObject("Waypoints");
  ai->Waypoints = group->AddComponent<WaypointGroup>();
  // Created in this order under the group, the point at -30 is the first of the round and the one
  // at 30 the second; the destination checked at the end depends on it. Both are far from her.
  for (const float x : {-30.0f, 30.0f}) {
    engine::GameObject* point = game->CreateGameObject("far", group->transform());
    point->transform()->setPosition({x, 0.0f, -30.0f});
    point->AddComponent<Waypoint>();
  }
  mood->timeSinceTurnedYandere = 1000.0f;  // no temper change during the run
  ai->isSearchingForWayPoints = true;        // left set by a search that is long over
  // Whole frames are run here, not single fixed steps, because the search does not advance in
  // Steps. The cap of 1200 ends the loop if she never picks a place, and the checks then fail.
  int frames = 0;
  while (controller->wayPointChosenLocation == engine::Vec3::zero && frames++ < 1200) game->Frame();
  EXPECT_FALSE(ai->isSearchingForWayPoints);
  EXPECT_LT(engine::Vec3::Distance(agent->destination(), {30.0f, 0.0f, -30.0f}), 0.5f)
      << "the round goes on from the first waypoint to the second";
}

// The count is her budget of closer steps: with 2 she takes two and then patrols, with 0 she
// patrols without taking any.
TEST_F(HerSearch, NearAStillPlayerSheStepsCloserOnlyAsOftenAsHerAngerAllowsThenPatrols) {
  for (const int looks : {0, 2}) {
    SCOPED_TRACE(looks);
    Ready(3.0f, KuruneState::Yandere);
    controller->settings.FOVAngle = 0.0f;  // she never sees the still player, only looks around for them
    engine::GameObject* group = game->CreateGameObject("Waypoints");
    ai->Waypoints = group->AddComponent<WaypointGroup>();
    engine::GameObject* point = game->CreateGameObject("far", group->transform());
    // Somewhere for her to go once she gives up, well away from the player.
    point->transform()->setPosition({20.0f, 0.0f, -20.0f});
    point->AddComponent<Waypoint>();
    mood->timeSinceTurnedYandere = 1000.0f;  // no temper change during the run
    EnterState(AIState::LookAround);
    controller->patrol.numberOfTimesLookedAround = looks;
    int closerSteps = 0;
    int lastCount = looks;
    // At 60 frames a second this allows her 40 s; the loop ends early as soon as she leaves the
    // state.
    for (int frame = 0; frame < 60 * 40 && ai->currentState == AIState::LookAround; ++frame) {
      game->Frame();
      // A closer step is noticed by the count going down, so the previous value has to be kept up
      // to date every frame.
      if (controller->patrol.numberOfTimesLookedAround < lastCount) ++closerSteps;
      lastCount = controller->patrol.numberOfTimesLookedAround;
    }
    EXPECT_EQ(ai->currentState, AIState::Searching) << "her look-around near the player never ended";
    EXPECT_EQ(closerSteps, looks);
  }
}

// --- detours from the patrol ------------------------------------------------------------

namespace {

/// The camera system showing channel `live`, with one camera and spot for every channel.
class CamerasShowing : public CctvRole {
 public:
  // The channel asked for is ignored by both lookups, so only the live channel can make a
  // difference. Left null, the camera and spot stand for a system that has nothing to show.
  int live = 0;
  engine::Camera* camera = nullptr;
  engine::Transform* spot = nullptr;
  int CurrentChannelLive() const override { return live; }
  engine::Camera* ChannelCamera(int) const override { return camera; }
  engine::Transform* CamLookAtPosition(int) const override { return spot; }
};

// Starts with both detours shut: no leave to cut the power, and a cooldown still running on the
// camera. Each test then opens the one it is about.
class Detours : public SearchRig {
 protected:
  /// She walks the hall, unseen, while the player sits in a classroom.
  void ReadyInTheHall() {
    Ready(20.0f, KuruneState::Yandere);
    TurnHerAway();
    EnterState(AIState::Searching);
    // This is the player's room, not hers; she herself is in the hall.
    steps->currentRoom = game->CreateGameObject("A1")->AddComponent<AIRoom>();
    mood->canShutDownPower = false;
    mood->lookingAtCameraCoolDown = 1.0f;
  }
};

}  // namespace

// The first step, without a storage room, must only log and leave her patrolling. The second, with
// the room set, shows that the failed try does not keep her from trying again.
TEST_F(Detours, WhenSheMayCutThePowerSheRunsFromTheHallToTheStorageRoom) {
  ReadyInTheHall();
  mood->canShutDownPower = true;
  mood->PowerShutDownCoolDown = 0.0f;
  engine::LogCapture log;
  Steps(1);
  EXPECT_EQ(ai->currentState, AIState::Searching) << "the level's key manager names no storage room";
  EXPECT_TRUE(log.Contains("Kurune: the door-and-key manager names no storage room"));

  keys->storage = game->CreateGameObject("Storage")->AddComponent<AIRoom>();
  engine::GameObject* centre = game->CreateGameObject("storagePoint");
  centre->transform()->setPosition({10.0f, 0.0f, -10.0f});
  // The storage room's own waypoint gives the place she runs to, so its position has to come back
  // as finalMoveLocation.
  keys->storage->roomPoint = centre->AddComponent<Waypoint>();
  Steps(1);
  EXPECT_EQ(ai->currentState, AIState::MoveToLocation);
  EXPECT_EQ(controller->slowDownType, SlowDownType::PowerShutDown);
  EXPECT_EQ(controller->harass.hideRoom.get(), keys->storage);
  EXPECT_EQ(controller->harass.finalMoveLocation, Vector3(10.0f, 0.0f, -10.0f));
}

// Each step but the last breaks one condition, which is restored before the next, so that a
// refusal can have only one cause: first the wrong channel, then the player off the start tile.
TEST_F(Detours, OnAHallTheWatchedCameraFilmsSheStaresIntoItWhileThePlayerSitsAtTheStart) {
  ReadyInTheHall();
  mood->lookingAtCameraCoolDown = 0.0f;
  tile = game->CreateGameObject("hallTile")->AddComponent<CustomTag>();
  tile->aiFloorType = AIFloor::Hall;
  tile->cameraRecordTag = 2;
  // Her floor tile is kept by the controller and the player's by the steps object; the camera
  // number is read from hers and the start tag from the player's.
  controller->lastFloorTag = tile;
  CustomTag* start = game->CreateGameObject("startTile")->AddComponent<CustomTag>();
  start->Tag = CustomTag::kStartTag;
  steps->lastFloorTag = start;
  auto* cameras = game->CreateGameObject("CCTV")->AddComponent<CamerasShowing>();
  cameras->camera = game->CreateGameObject("cam2")->AddComponent<engine::Camera>();
  cameras->spot = game->CreateGameObject("camLookAt2")->transform();

  cameras->live = 1;
  Steps(1);
  EXPECT_EQ(ai->currentState, AIState::Searching) << "another channel is live";
  cameras->live = 2;
  start->Tag = "Hall";
  Steps(1);
  EXPECT_EQ(ai->currentState, AIState::Searching) << "the player is not at the start";
  start->Tag = CustomTag::kStartTag;
  Steps(1);
  EXPECT_EQ(ai->currentState, AIState::LookAtCamera);
  EXPECT_EQ(controller->patrol.currentCamToLookAt.get(), cameras->camera);
}

TEST_F(Detours, ACameraTheSystemCannotShowHerLeavesHerPatrolGoingOn) {
  ReadyInTheHall();
  mood->lookingAtCameraCoolDown = 0.0f;
  tile = game->CreateGameObject("hallTile")->AddComponent<CustomTag>();
  tile->aiFloorType = AIFloor::Hall;
  // Equal to the live channel, which is 0 by default, so that nothing but the missing camera can
  // keep her from staring.
  tile->cameraRecordTag = 0;
  controller->lastFloorTag = tile;
  CustomTag* start = game->CreateGameObject("startTile")->AddComponent<CustomTag>();
  start->Tag = CustomTag::kStartTag;
  steps->lastFloorTag = start;
  game->CreateGameObject("CCTV")->AddComponent<CamerasShowing>();  // no camera on any channel
  controller->patrol.nextWaypointMoveTimer = 0.0f;
  Steps(1);
  EXPECT_EQ(ai->currentState, AIState::Searching);
  // The pause drawn at a waypoint may be 0 s, and then she goes straight on to look for the next
  // one. Either outcome shows that the patrol went on, so both are accepted.
  EXPECT_TRUE(controller->patrol.nextWaypointMoveTimer > 0.0f || ai->isSearchingForWayPoints)
      << "she went on with her pause at the waypoint";
}
