// Her two searches: the stalk point she watches the player from, and the next
// waypoint she searches. Her at the origin, the player ahead along z.
#include <cmath>
#include <vector>

#include "../engine/nav/SchoolLayout.h"
#include "YandereFixture.h"
#include "engine/core/Random.h"
#include "engine/nav/NavigationSystem.h"
#include "yandere/markup/AIRoom.h"
#include "yandere/markup/StalkPoint.h"
#include "yandere/markup/StalkPointGroup.h"
#include "yandere/markup/Waypoint.h"
#include "yandere/markup/WaypointGroup.h"

using namespace yanderetest;
using engine::Vector3;

namespace {

// The order of the calls matters: BuildStalkScene first, because Spot reads the player's position
// and adds to the group, then the spots, then Wake, and RunStalkSearch last.
class Search : public Rig {
 protected:
  static constexpr float kPlayerZ = 30.0f;

  void BuildStalkScene() {
    Build(kPlayerZ);
    group = game->CreateGameObject("stalkPoints")->AddComponent<StalkPointGroup>();
    ai->stalkPoints = group;
  }

  /// A stalk point at `at` that watches the player from a spot leaning out to
  /// the right, its hidden eyes behind a post, its pointer aimed at the player.
  StalkPoint* Spot(const char* name, const Vector3& at, bool facing = true) {
    engine::GameObject* object = game->CreateGameObject(name);
    object->transform()->setPosition(at);
    auto* point = object->AddComponent<StalkPoint>();
    const Vector3 head = player->transform()->position() + Vector3(0.0f, 1.75f, 0.0f);
    engine::GameObject* mid = game->CreateGameObject(std::string(name) + "Mid");
    // One unit to the side is enough to look past the post, which is only 0.3 wide, so the leaning
    // view stays open while the hidden one is blocked.
    mid->transform()->setPosition(at + Vector3(1.0f, 2.0f, 0.0f));
    point->midPoint = mid->transform();
    engine::GameObject* pointer = game->CreateGameObject(std::string(name) + "Pointer");
    pointer->transform()->setPosition(at);
    const Vector3 aim = player->transform()->position() - at;
    // With facing false the pointer looks exactly away from the player, which fails the pointer
    // test and leaves the other measures of the spot as they were.
    pointer->transform()->setRotation(engine::Quat::LookRotation(facing ? aim : -aim));
    point->pointer = pointer->transform();
    // The post hides her eyes (at + 2 up) from the player's head.
    const Vector3 eyes = at + Vector3(0.0f, StalkPoint::kEyeHeight, 0.0f);
    engine::GameObject* post = game->CreateGameObject("post");
    // Half a unit along the line from her eyes to the player's head, so the post covers that line
    // wherever the spot lies.
    post->transform()->setPosition(eyes + engine::Vec3::Normalized(head - eyes) * 0.5f);
    post->AddComponent<engine::BoxCollider>()->size = {0.3f, 0.3f, 0.3f};
    // Kept so that a case can move the latest post away and open the view to her hidden eyes.
    posts.push_back(post);
    group->StalkPoints.emplace_back(point);
    return point;
  }

  // A back spot hangs on its owner and is not put in the group's list, so a search reaches it only
  // as the fallback for that owner.
  StalkPoint* BackSpot(StalkPoint* owner, const char* name, const Vector3& at) {
    auto* back = game->CreateGameObject(name)->AddComponent<StalkPoint>();
    back->transform()->setPosition(at);
    owner->hideBackStalkPoint.emplace_back(back);
    return back;
  }

  StalkPoint* RunStalkSearch() {
    ai->SearchForStalkPoints();
    // The search is spread over frames and clears its flag when done. The limit of 200 frames
    // turns a search that does not finish into a failed expectation instead of an endless loop.
    for (int frame = 0; frame < 200 && ai->searchingForStalkPoints; ++frame) game->Frame();
    EXPECT_FALSE(ai->searchingForStalkPoints);
    return ai->chosenStalkPoint.get();
  }

  StalkPointGroup* group = nullptr;
  std::vector<engine::GameObject*> posts;
};

}  // namespace

TEST_F(Search, SheWatchesFromTheValidStalkPointFarthestFromThePlayer) {
  BuildStalkScene();
  Spot("near", {0.0f, 0.0f, kPlayerZ - 10.0f});
  StalkPoint* far = Spot("far", {0.0f, 0.0f, kPlayerZ - 20.0f});
  Wake();
  EXPECT_EQ(RunStalkSearch(), far);
}

TEST_F(Search, EachOfTheStalkTestsCanRuleAPointOut) {
  struct Case {
    const char* what;
    float spotZ;
    float herZ;
    bool facing;
    bool post;
    bool valid;
  };
  // The first row passes everything: the spot is 14 from her and 16 from the player, who is 30
  // from her. Each refused row then breaks one rule. The last three rows move her to 9 or 26 from
  // the player, so she stays close to the spot and farther from the player than it is, and only
  // the distance limit decides.
  const Case cases[] = {
      {"all tests pass", kPlayerZ - 16.0f, 0.0f, true, true, true},
      {"pointer turned away", kPlayerZ - 16.0f, 0.0f, false, true, false},
      {"her hidden eyes are seen", kPlayerZ - 16.0f, 0.0f, true, false, false},
      {"she is farther from it than the player", kPlayerZ - 8.5f, 0.0f, true, true, false},
      {"the spot is farther from the player than she is", kPlayerZ - 16.0f, kPlayerZ - 15.0f, true, true, false},
      {"exactly 8 from the player", kPlayerZ - 8.0f, kPlayerZ - 9.0f, true, true, false},
      {"just over 8", kPlayerZ - 8.01f, kPlayerZ - 9.0f, true, true, true},
      {"just under 25", kPlayerZ - 24.99f, kPlayerZ - 26.0f, true, true, true},
  };
  for (const Case& c : cases) {
    BuildStalkScene();
    her->transform()->setPosition({0.0f, 0.0f, c.herZ});
    StalkPoint* spot = Spot("spot", {0.0f, 0.0f, c.spotZ}, c.facing);
    if (!c.post) posts.back()->transform()->setPosition({50.0f, 0.0f, 0.0f});
    // With a single back spot the random fallback has one possible result. A refused point still
    // counts as a candidate, so its back spot is the answer; the row at exactly 8 ends this way
    // too.
    StalkPoint* back = BackSpot(spot, "back", {-5.0f, 0.0f, 0.0f});
    Wake();
    StalkPoint* chosen = RunStalkSearch();
    EXPECT_EQ(chosen, c.valid ? spot : back) << c.what;
  }
}

TEST_F(Search, ExactlyTwentyFiveFromThePlayerIsNoCandidateSoThePreviousChoiceFallsBack) {
  BuildStalkScene();
  // She is now 32 from the player and 7 from the spot, which is 25 from the player, so the upper
  // limit is what excludes it.
  her->transform()->setPosition({0.0f, 0.0f, -2.0f});
  StalkPoint* edge = Spot("edge", {0.0f, 0.0f, kPlayerZ - 25.0f});
  StalkPoint* back = BackSpot(edge, "back", {-5.0f, 0.0f, 0.0f});
  Wake();
  EXPECT_EQ(RunStalkSearch(), nullptr) << "no candidate and nothing chosen before";
  // Stands in for an earlier search. With no candidate in range the search takes a back spot of
  // this previous choice and records the choice itself in prevStakPoint. Without one, the answer
  // above was null.
  ai->chosenStalkPoint = edge;
  EXPECT_EQ(RunStalkSearch(), back);
  EXPECT_EQ(ai->prevStakPoint.get(), edge);
}

TEST_F(Search, WithNoValidPointSheHidesBehindARandomBackSpotOfTheNearestOne) {
  BuildStalkScene();
  // At 3 and 5 from the player both points are under the lower limit of 8, so neither is valid and
  // only the nearer one's back spots may be picked.
  StalkPoint* nearest = Spot("nearest", {0.0f, 0.0f, kPlayerZ - 3.0f});
  StalkPoint* other = Spot("other", {0.0f, 0.0f, kPlayerZ - 5.0f});
  // This spot belongs to the farther point, so choosing it would fail the assertion in the loop.
  BackSpot(other, "otherBack", {9.0f, 0.0f, 0.0f});
  std::vector<StalkPoint*> backs = {BackSpot(nearest, "b1", {-5.0f, 0.0f, 0.0f}),
                                    BackSpot(nearest, "b2", {-6.0f, 0.0f, 0.0f})};
  Wake();
  std::vector<int> picks(2, 0);
  // If the two spots are equally likely, the chance that 40 runs miss one of them is 2 * 0.5^40,
  // about two in a trillion.
  for (int run = 0; run < 40; ++run) {
    // Cleared so that each run starts without a previous choice to fall back on or be swayed by.
    ai->chosenStalkPoint = nullptr;
    StalkPoint* chosen = RunStalkSearch();
    ASSERT_TRUE(chosen == backs[0] || chosen == backs[1]);
    ++picks[chosen == backs[0] ? 0 : 1];
  }
  EXPECT_GT(picks[0], 0);
  EXPECT_GT(picks[1], 0);
}

// --- waypoints ------------------------------------------------------------------

namespace {

// Tests call BuildGround, then Point for each waypoint, then Bake, and only then search. A
// waypoint is tied to the group just by being a child of its object, so Point needs the group to
// exist.
class Waypoints : public Rig {
 protected:
  /// Her ground, and an island at x 11..13 she cannot walk to.
  void BuildGround() {
    Build(30.0f);
    // Each floor is one unit thick and centred at -0.5, so its top lies at height 0. The main
    // ground spans x -25 to 5 and z -15 to 25, which leaves a gap of 6 before the island begins at
    // x 11.
    Ground({-10.0f, -0.5f, 5.0f}, {30.0f, 1.0f, 40.0f});
    Ground({12.0f, -0.5f, 0.0f}, {2.0f, 1.0f, 2.0f});
    groupObject = game->CreateGameObject("Waypoints");
    ai->Waypoints = groupObject->AddComponent<WaypointGroup>();
  }
  void Ground(const Vector3& centre, const Vector3& size) {
    engine::GameObject* floor = game->CreateGameObject("floor");
    floor->transform()->setPosition(centre);
    floor->AddComponent<engine::BoxCollider>()->size = size;
  }
  Waypoint* Point(const char* name, const Vector3& at, WayPointType type = WayPointType::Normal) {
    engine::GameObject* object = game->CreateGameObject(name, groupObject->transform());
    object->transform()->setPosition(at);
    auto* point = object->AddComponent<Waypoint>();
    point->type = type;
    return point;
  }
  void Bake() {
    Wake();
    // The mesh is baked from the scene's own floor boxes, so they have to be in place before this
    // call.
    const engine::NavMeshBakeReport report = game->System<engine::NavigationSystem>().BakeScene();
    ASSERT_TRUE(report.ok);
  }
  Waypoint* RunWaypointSearch() {
    // Emptied first, so a point found afterwards must come from this search. The loop stops at the
    // first answer or after 62 frames, and null then means that no point was chosen.
    ai->chosenPoint = nullptr;
    ai->SearchingForNextWaypoint();
    for (int frame = 0; frame < 200; ++frame) {
      game->Frame();
      if (ai->chosenPoint || frame > 60) break;
    }
    return ai->chosenPoint.get();
  }
  engine::GameObject* groupObject = nullptr;
};

}  // namespace

TEST_F(Waypoints, AnUnreachablePointHasPathLengthZeroAndSortsFirst) {
  BuildGround();
  Point("two", {0.0f, 0.0f, 2.0f});
  Waypoint* island = Point("island", {12.0f, 0.0f, 0.0f});
  Bake();
  // Zero stands for "no path" here, not for "already there". As the search prefers the shortest
  // path, the island at 0 comes before the reachable point at about 2.
  EXPECT_EQ(ai->GetDistanceWithNavmeshPathFinding(her->transform()->position(), {12.0f, 0.0f, 0.0f}, "enemy"), 0.0f);
  EXPECT_NEAR(ai->GetDistanceWithNavmeshPathFinding(her->transform()->position(), {0.0f, 0.0f, 2.0f}, "enemy"), 2.0f,
              0.2f);
  EXPECT_EQ(RunWaypointSearch(), island);
}

TEST_F(Waypoints, TheLastThreeSearchedAreSkippedEvenWhenNearest) {
  BuildGround();
  std::vector<Waypoint*> points;
  for (int i = 1; i <= 5; ++i) points.push_back(Point("p", {0.0f, 0.0f, 2.0f * static_cast<float>(i)}));
  Point("beyond", {0.0f, 0.0f, 21.0f});
  Bake();
  // The points lie at 2, 4, 6, 8 and 10. After 0, 1 and 2 are remembered the nearest one left is
  // 3; remembering 3 drops 0, so 0 is free again, and then 1 in the same way.
  const std::vector<int> expected = {0, 1, 2, 3, 0, 1};
  for (int index : expected) {
    // The search leaves this flag set for its consumer to clear, so the test does the consumer's
    // part before each new search.
    ai->isSearchingForWayPoints = false;
    EXPECT_EQ(RunWaypointSearch(), points[static_cast<size_t>(index)]);
  }
  EXPECT_EQ(ai->lastPointsVisited.size(), 3u);
  // The memory holds 3, 0 and 1 at this point, so point 0 could not be chosen next unless it were
  // emptied.
  ai->RefreshWayPointMemory();
  EXPECT_EQ(RunWaypointSearch(), points[0]);
}

TEST_F(Waypoints, ARoomPointIsSearchedOnlyWhileThePlayerIsInThatUnlockedRoom) {
  BuildGround();
  AIRoom* room = game->CreateGameObject("A1")->AddComponent<AIRoom>();
  // The room point is at 1 and the hall point at 4, so distance alone would favour the room.
  // Whenever the hall wins, the room rule has decided it.
  Waypoint* inRoom = Point("room", {0.0f, 0.0f, 1.0f}, WayPointType::Room);
  inRoom->room = room;
  Waypoint* hall = Point("hall", {0.0f, 0.0f, 4.0f});
  Bake();
  EXPECT_EQ(RunWaypointSearch(), hall) << "the player is elsewhere";
  ai->RefreshWayPointMemory();
  room->playerInRoom = true;
  EXPECT_EQ(RunWaypointSearch(), inRoom);
  // Without forgetting, the hall point from the first search would still be skipped and could not
  // be the answer below. The player is still in the room, so the lock outweighs that.
  ai->RefreshWayPointMemory();
  room->isLockedRoom = true;
  EXPECT_EQ(RunWaypointSearch(), hall) << "a locked room is out of bounds";
}

TEST_F(Waypoints, NothingQualifiesLeavesTheAnswerEmpty) {
  BuildGround();
  Point("far", {0.0f, 0.0f, 25.0f});
  Bake();
  EXPECT_EQ(RunWaypointSearch(), nullptr);
  EXPECT_TRUE(ai->isSearchingForWayPoints) << "its consumer clears the flag";
}

TEST_F(Waypoints, APointNearThePlayerLiesOnThePlayersStoreyEvenBesideTheStairwell) {
  Build();
  ASSERT_TRUE(game->System<engine::NavigationSystem>().Bake(navtest::SchoolLayout()).ok);
  // A fixed seed makes the 300 random points the same on every run.
  engine::Random::InitState(3);
  // Upstairs, at the edge of the stairwell's hole: the floor below is a short fall away.
  const Vector3 upstairs{20.0f, 5.0f, 42.6f};
  int offStorey = 0;
  for (int i = 0; i < 300; ++i) {
    const Vector3 p = ai->RandomNavSphere(upstairs, 6.0f, engine::NavMesh::AllAreas);
    // The upper floor is at height 4, and a point within 1 of it counts as on that storey. Strays
    // are counted, so a failure tells how many of the 300 went wrong.
    if (std::abs(p.y - 4.0f) > 1.0f) ++offStorey;
    // Measured on the ground plane only, with half a unit beyond the radius of 6 for the shift
    // onto the mesh.
    EXPECT_LT(std::hypot(p.x - upstairs.x, p.z - upstairs.z), 6.5f);
  }
  EXPECT_EQ(offStorey, 0) << "points near the player sent her to the other storey";
}
