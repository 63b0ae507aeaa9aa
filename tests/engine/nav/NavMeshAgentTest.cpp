/*
 * Walks agents over small baked levels and checks paths, stopping, off-mesh links, area costs,
 * carving obstacles and placement by hand. A test bakes a level into the engine's navigation
 * system, makes an agent, gives it a destination and runs frames until a condition holds or time
 * runs out. Agents move only as frames run, so most checks follow a run of frames; calls such as
 * Warp and CompleteOffMeshLink are checked at once. The last test times whole walks through a
 * larger level, each in an engine of its own.
 */
#include "engine/nav/NavMeshAgent.h"

#include <gtest/gtest.h>

#include <cmath>

#include "NavTestLevels.h"
#include "SchoolLayout.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavigationSystem.h"

namespace engine {
namespace {

// Gives every test a fresh engine, and with it a navigation system without a baked mesh until Bake
// is called.
class NavMeshAgentTest : public ::testing::Test {
 protected:
  void Bake(const NavMeshBuildInput& input) { ASSERT_TRUE(nav().Bake(input).ok); }
  NavigationSystem& nav() { return engine.System<NavigationSystem>(); }

  NavMeshAgent* MakeAgent(const Vector3& position, float stoppingDistance = 0.0f) {
    // Held until the agent is fully set up: the body is placed before the agent is added, and the
    // stopping distance is written before the scope closes.
    Engine::BuildScope build(engine);
    GameObject* body = engine.CreateGameObject("yandere");
    body->transform()->setPosition(position);
    NavMeshAgent* agent = body->AddComponent<NavMeshAgent>();
    agent->stoppingDistance = stoppingDistance;
    return agent;
  }

  // Runs frames until `done` holds; false when `seconds` pass first.
  template <class Condition>
  bool RunUntil(Condition done, float seconds) {
    // The condition is asked after each frame, so even one that already holds costs a frame, and
    // one with side effects can sample the agent frame by frame.
    for (float t = 0.0f; t < seconds; t += engine.options().frameStep) {
      engine.Frame();
      if (done()) return true;
    }
    return false;
  }

  // Leaves the height out, because the body may stand a little above or below the goal's y.
  static float FlatDistance(const Vector3& a, const Vector3& b) { return glm::length(Vector2{a.x - b.x, a.z - b.z}); }

  Engine engine;
};

TEST_F(NavMeshAgentTest, WalksThroughTheDoorwayAndStopsWithinItsStoppingDistance) {
  Bake(navtest::TwoRooms());
  NavMeshAgent* agent = MakeAgent({-4.0f, 0.0f, -2.0f}, 1.0f);
  const Vector3 goal{4.0f, 0.0f, -2.0f};
  ASSERT_TRUE(agent->SetDestination(goal));
  engine.Frame();
  EXPECT_TRUE(agent->hasPath() || agent->pathPending());
  // The velocity is also zero before the agent sets off, so the position must show that it has
  // come through the doorway before standing still counts as arriving.
  ASSERT_TRUE(RunUntil([&] { return agent->velocity() == Vec3::zero && agent->transform()->position().x > 0.5f; },
                       15.0f));
  engine.RunFrames(30);
  const Vector3 at = agent->transform()->position();
  // The goal is 1.0 away at most, with a little slack; the lower bound below catches an agent that
  // ignores its stopping distance.
  EXPECT_LE(FlatDistance(at, goal), 1.0f + 0.1f);
  EXPECT_GT(FlatDistance(at, goal), 0.7f);  // stopped short, not on the goal
  EXPECT_LT(Vec3::Magnitude(agent->velocity()), 0.01f);
  EXPECT_LE(agent->remainingDistance(), 1.05f);
  EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete);
  // It faces where it walked (east, +x) after the last leg.
  EXPECT_GT(agent->transform()->forward().x, 0.7f);
}

TEST_F(NavMeshAgentTest, ItsPathCornersRunFromWhereItStandsThroughTheDoorwayToTheGoal) {
  Bake(navtest::TwoRooms());
  NavMeshAgent* agent = MakeAgent({-4.0f, 0.0f, -2.0f});
  EXPECT_TRUE(agent->pathCorners().empty()) << "no path yet";
  const Vector3 goal{4.0f, 0.0f, -2.0f};
  ASSERT_TRUE(agent->SetDestination(goal));
  ASSERT_TRUE(RunUntil([&] { return agent->hasPath() && !agent->pathPending(); }, 1.0f));
  // Some walking first, so that the first corner has to follow the agent and cannot simply be the
  // place it started from.
  engine.RunFrames(10);
  const std::vector<Vector3> corners = agent->pathCorners();
  ASSERT_GE(corners.size(), 3u) << "the wall between the rooms bends the path";
  EXPECT_LT(FlatDistance(corners.front(), agent->transform()->position()), 0.05f);
  EXPECT_LT(FlatDistance(corners.back(), goal), 0.05f);
  bool throughDoorway = false;
  float length = 0.0f;
  for (std::size_t i = 1; i < corners.size(); ++i) {
    // The doorway lies around the origin, so a bend within 0.7 of it on both axes means that the
    // path goes through the opening.
    throughDoorway = throughDoorway || (std::abs(corners[i].x) < 0.7f && std::abs(corners[i].z) < 0.7f);
    length += Vec3::Distance(corners[i - 1], corners[i]);
  }
  EXPECT_TRUE(throughDoorway);
  // The corner list and the remaining distance must describe the same path, so the lengths of the
  // legs add up to it.
  EXPECT_NEAR(length, agent->remainingDistance(), 1e-3f);
  agent->ResetPath();
  engine.Frame();
  EXPECT_TRUE(agent->pathCorners().empty());
}

TEST_F(NavMeshAgentTest, StandsStillWhenStoppedAndWalksOnWhenReleased) {
  Bake(navtest::TwoRooms());
  NavMeshAgent* agent = MakeAgent({-5.0f, 0.0f, 0.0f});
  ASSERT_TRUE(agent->SetDestination({-1.0f, 0.0f, 0.0f}));
  engine.RunFrames(20);
  agent->setIsStopped(true);
  // Leaves a second for the agent to come to rest before its position is taken as the one to hold.
  engine.RunFrames(60);
  const Vector3 held = agent->transform()->position();
  engine.RunFrames(30);
  EXPECT_LT(Vec3::Distance(agent->transform()->position(), held), 1e-4f);
  // Stopping keeps the path, which is why the agent walks on after its release without a new
  // destination.
  EXPECT_TRUE(agent->hasPath());
  agent->setIsStopped(false);
  ASSERT_TRUE(RunUntil([&] { return FlatDistance(agent->transform()->position(), {-1.0f, 0.0f, 0.0f}) < 0.1f; }, 5.0f));
}

TEST_F(NavMeshAgentTest, CrossesAnOffMeshLinkReportedAsOnTheLink) {
  Bake(navtest::PlatformsWithLink());
  NavMeshAgent* agent = MakeAgent({-4.0f, 0.0f, 0.0f});
  ASSERT_TRUE(agent->SetDestination({4.0f, 0.0f, 0.0f}));
  ASSERT_TRUE(RunUntil([&] { return agent->isOnOffMeshLink(); }, 5.0f));
  const OffMeshLinkData link = agent->currentOffMeshLinkData();
  EXPECT_TRUE(link.valid);
  // The link spans the gap from x = -1.5 to x = 1.5.
  EXPECT_NEAR(link.startPos.x, -1.5f, 0.2f);
  EXPECT_NEAR(link.endPos.x, 1.5f, 0.2f);
  ASSERT_TRUE(RunUntil([&] { return !agent->isOnOffMeshLink(); }, 3.0f));
  // The link data is valid only while the agent is on the link.
  EXPECT_FALSE(agent->currentOffMeshLinkData().valid);
  ASSERT_TRUE(RunUntil([&] { return FlatDistance(agent->transform()->position(), {4.0f, 0.0f, 0.0f}) < 0.1f; }, 5.0f));
}

TEST_F(NavMeshAgentTest, WaitsOnALinkTheGameCrossesByHandUntilCompleted) {
  Bake(navtest::PlatformsWithLink());
  NavMeshAgent* agent = MakeAgent({-4.0f, 0.0f, 0.0f});
  // With this off the agent enters the link and then waits there until CompleteOffMeshLink is
  // called.
  agent->autoTraverseOffMeshLink = false;
  // Holds the body 0.1 above the mesh. The link's ends lie on the mesh, so positions written by
  // hand have to add it.
  agent->baseOffset = 0.1f;
  ASSERT_TRUE(agent->SetDestination({4.0f, 0.0f, 0.0f}));
  ASSERT_TRUE(RunUntil([&] { return agent->isOnOffMeshLink(); }, 5.0f));
  const OffMeshLinkData link = agent->currentOffMeshLinkData();
  // The game slides the body over the table; the agent leaves the transform alone.
  for (int i = 1; i <= 30; ++i) {
    // Runs from 1/30 to exactly 1, so the last step puts the body on the link's end.
    const float t = static_cast<float>(i) / 30.0f;
    agent->transform()->setPosition(Vec3::Lerp(link.startPos, link.endPos, t) + Vec3::up * agent->baseOffset);
    // A destination set in the middle of a link must not take the agent off it.
    agent->SetDestination(agent->transform()->position());
    engine.Frame();
    EXPECT_TRUE(agent->isOnOffMeshLink());
  }
  EXPECT_NEAR(agent->transform()->position().x, link.endPos.x, 1e-4f);
  agent->CompleteOffMeshLink();
  // Leaving the link takes effect with the call itself; no frame is needed.
  EXPECT_FALSE(agent->isOnOffMeshLink());
  engine.RunFrames(30);
  // The last destination (set on the link) holds: it stays at the far end.
  EXPECT_LT(FlatDistance(agent->transform()->position(), link.endPos), 0.2f);
  EXPECT_NEAR(agent->transform()->position().y, link.endPos.y + 0.1f, 0.05f);
  ASSERT_TRUE(agent->SetDestination({4.0f, 0.0f, 0.0f}));
  ASSERT_TRUE(RunUntil([&] { return FlatDistance(agent->transform()->position(), {4.0f, 0.0f, 0.0f}) < 0.1f; }, 5.0f));
}

TEST_F(NavMeshAgentTest, ACostlierAreaSendsTheAgentRoundIt) {
  // The strip lies across the straight way along z = -4 but leaves a way round at large z.
  Bake(navtest::FloorWithStrip(NavArea::Jump));
  NavMeshAgent* agent = MakeAgent({-4.0f, 0.0f, -4.0f});
  agent->SetAreaCost(NavArea::Jump, 10.0f);
  EXPECT_EQ(agent->GetAreaCost(NavArea::Jump), 10.0f);
  EXPECT_EQ(nav().navMesh().GetAreaCost(NavArea::Jump), 1.0f);  // only this agent's
  ASSERT_TRUE(agent->SetDestination({4.0f, 0.0f, -4.0f}));
  // Starts below the agent's own z, so the first sample replaces it.
  float farthestZ = -10.0f;
  ASSERT_TRUE(RunUntil(
      [&] {
        // Sampled after every frame, since the end position alone would not tell which way the
        // agent went.
        farthestZ = std::max(farthestZ, agent->transform()->position().z);
        return FlatDistance(agent->transform()->position(), {4.0f, 0.0f, -4.0f}) < 0.1f;
      },
      20.0f));
  // The straight way would stay near z = -4, so reaching past 3.5 proves the detour.
  EXPECT_GT(farthestZ, 3.5f);
}

TEST_F(NavMeshAgentTest, ACarvingDoorBlocksPathsWithinFramesAndReopensThem) {
  Bake(navtest::TwoRooms());
  GameObject* door = engine.CreateGameObject("door leaf");
  door->transform()->setPosition({0.0f, 1.0f, 0.0f});
  NavMeshObstacle* obstacle = door->AddComponent<NavMeshObstacle>();
  // Thin along x and 1.2 wide along z, so it fills the doorway from side to side.
  obstacle->size = {0.2f, 2.0f, 1.2f};
  const Vector3 from{-4.0f, 0.0f, 0.0f};
  const Vector3 to{4.0f, 0.0f, 0.0f};
  // Asks the mesh itself for a path from room to room, so the answer depends on no agent.
  auto status = [&] {
    NavMeshPath path;
    nav().navMesh().CalculatePath(from, to, NavMesh::AllAreas, path);
    return path.status;
  };
  engine.RunFrames(2);
  EXPECT_EQ(status(), NavMeshPathStatus::PathComplete);  // carving is off
  obstacle->carving = true;
  // A change to carving reaches the mesh while frames run, so a path asked for right after the
  // write could still see the old mesh.
  engine.RunFrames(2);
  EXPECT_TRUE(obstacle->isCarving());
  // Partial means that the path leads towards the goal but cannot reach it, as the doorway is the
  // only way across.
  EXPECT_EQ(status(), NavMeshPathStatus::PathPartial);
  obstacle->carving = false;
  engine.RunFrames(2);
  EXPECT_EQ(status(), NavMeshPathStatus::PathComplete);
  // Deactivating the door's object takes its hole away too.
  obstacle->carving = true;
  engine.RunFrames(2);
  door->SetActive(false);
  engine.RunFrames(2);
  EXPECT_EQ(status(), NavMeshPathStatus::PathComplete);
}

TEST_F(NavMeshAgentTest, AnAgentHeldUpByAClosedDoorGoesOnOnceItOpens) {
  Bake(navtest::TwoRooms());
  GameObject* door = engine.CreateGameObject("door leaf");
  door->transform()->setPosition({0.0f, 1.0f, 0.0f});
  NavMeshObstacle* obstacle = door->AddComponent<NavMeshObstacle>();
  obstacle->size = {0.2f, 2.0f, 1.2f};
  NavMeshAgent* agent = MakeAgent({-5.0f, 0.0f, 0.0f});
  const Vector3 goal{4.0f, 0.0f, 0.0f};
  ASSERT_TRUE(agent->SetDestination(goal));
  engine.RunFrames(20);  // under way, the path through the doorway planned
  obstacle->carving = true;
  // Time enough to reach the door and wait there: the four units or so to it take far less.
  engine.RunSeconds(5.0f);
  EXPECT_LT(agent->transform()->position().x, -0.2f);  // never passed the door
  EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathPartial);
  // No new destination is given. The agent must remember its goal and plan again by itself when
  // the mesh opens.
  obstacle->carving = false;
  ASSERT_TRUE(RunUntil([&] { return FlatDistance(agent->transform()->position(), goal) < 0.1f; }, 10.0f));
  EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete);
}

TEST_F(NavMeshAgentTest, AMovingObstacleCarvesOnlyOnceItStandsStill) {
  Bake(navtest::TwoRooms());
  GameObject* door = engine.CreateGameObject("door leaf");
  door->transform()->setPosition({-3.0f, 1.0f, 0.0f});
  NavMeshObstacle* obstacle = door->AddComponent<NavMeshObstacle>();
  obstacle->size = {0.2f, 2.0f, 1.2f};
  obstacle->carving = true;
  // An obstacle that has not moved since it was made carves in its first frame, without the
  // standing time asked of a moving one.
  engine.Frame();
  EXPECT_TRUE(obstacle->isCarving());
  for (int i = 0; i < 10; ++i) {  // swinging into the doorway
    // Moves 0.3 each frame, from x = -3 to 0 after ten steps, which leaves the door in the
    // doorway.
    door->transform()->setPosition({-3.0f + 0.3f * static_cast<float>(i + 1), 1.0f, 0.0f});
    engine.Frame();
    EXPECT_FALSE(obstacle->isCarving());
  }
  // Waits a little longer than the time the obstacle must stand still before it carves again.
  engine.RunSeconds(obstacle->carvingTimeToStationary + 0.1f);
  EXPECT_TRUE(obstacle->isCarving());
  NavMeshPath path;
  nav().navMesh().CalculatePath({-4.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 0.0f}, NavMesh::AllAreas, path);
  EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
}

TEST_F(NavMeshAgentTest, AnAgentMadeBeforeTheBakeIsPlacedByIt) {
  LogCapture log;
  NavMeshAgent* agent = MakeAgent({-4.0f, 0.0f, 0.0f});
  EXPECT_FALSE(agent->isOnNavMesh());
  EXPECT_FALSE(agent->SetDestination({4.0f, 0.0f, 0.0f}));
  // The refusal is logged with the object's name, so the agent at fault can be found.
  EXPECT_TRUE(log.Contains("'yandere'"));
  Bake(navtest::TwoRooms());
  // Checked without a frame in between: the bake itself places the agents that already exist.
  EXPECT_TRUE(agent->isOnNavMesh());
  EXPECT_TRUE(agent->SetDestination({4.0f, 0.0f, 0.0f}));
  ASSERT_TRUE(RunUntil([&] { return FlatDistance(agent->transform()->position(), {4.0f, 0.0f, 0.0f}) < 0.1f; }, 10.0f));
}

TEST_F(NavMeshAgentTest, WarpResetPathAndADisabledAgentStayPut) {
  Bake(navtest::TwoRooms());
  NavMeshAgent* agent = MakeAgent({-4.0f, 0.0f, 0.0f});
  ASSERT_TRUE(agent->SetDestination({4.0f, 0.0f, 0.0f}));
  engine.RunFrames(10);
  // The target is half a unit above the floor; the agent is put on the mesh beneath it, so its
  // height comes out near 0.
  ASSERT_TRUE(agent->Warp({3.0f, 0.5f, 2.0f}));
  EXPECT_NEAR(agent->transform()->position().x, 3.0f, 0.01f);
  EXPECT_NEAR(agent->transform()->position().y, 0.0f, 0.15f);
  // A warp drops the path, or the agent would walk off again towards its old goal.
  EXPECT_FALSE(agent->hasPath());
  engine.RunFrames(30);
  EXPECT_LT(FlatDistance(agent->transform()->position(), {3.0f, 0.0f, 2.0f}), 1e-3f);
  {
    LogCapture log;
    // x = 30 is far outside both rooms, with no mesh near enough to stand on.
    EXPECT_FALSE(agent->Warp({30.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(log.Contains("Warp"));
  }
  ASSERT_TRUE(agent->SetDestination({-4.0f, 0.0f, 0.0f}));
  engine.RunFrames(10);
  agent->ResetPath();
  // The agent may still be slowing down after the reset, so it gets a second to come to rest
  // before its position is compared.
  engine.RunFrames(60);
  const Vector3 held = agent->transform()->position();
  engine.RunFrames(10);
  EXPECT_LT(Vec3::Distance(agent->transform()->position(), held), 1e-4f);
  EXPECT_FALSE(agent->hasPath());

  agent->setEnabled(false);
  agent->transform()->setPosition({-5.0f, 0.0f, -2.0f});
  engine.RunFrames(5);
  // Compared exactly, because nothing may write to the transform while the agent is disabled.
  EXPECT_EQ(agent->transform()->position(), (Vector3{-5.0f, 0.0f, -2.0f}));
  agent->setEnabled(true);  // placed again where the object now stands
  ASSERT_TRUE(agent->SetDestination({-5.0f, 0.0f, 2.0f}));
  ASSERT_TRUE(RunUntil([&] { return FlatDistance(agent->transform()->position(), {-5.0f, 0.0f, 2.0f}) < 0.1f; }, 5.0f));
}

TEST_F(NavMeshAgentTest, PlacingTheObjectByHandMovesTheAgentWithIt) {
  Bake(navtest::TwoRooms());
  NavMeshAgent* agent = MakeAgent({-4.0f, 0.0f, 0.0f});
  engine.RunFrames(2);
  // Straight into the other room with no Warp: the agent must take over the new place and not pull
  // the body back to where it stood.
  agent->transform()->setPosition({4.0f, 0.0f, 2.0f});
  engine.RunFrames(10);
  EXPECT_LT(FlatDistance(agent->transform()->position(), {4.0f, 0.0f, 2.0f}), 1e-3f);
  ASSERT_TRUE(agent->SetDestination({4.0f, 0.0f, -2.0f}));
  ASSERT_TRUE(RunUntil([&] { return FlatDistance(agent->transform()->position(), {4.0f, 0.0f, -2.0f}) < 0.1f; }, 5.0f));
}

TEST_F(NavMeshAgentTest, WritingTheVelocitySlowsTheAgent) {
  Bake(navtest::TwoRooms());
  NavMeshAgent* agent = MakeAgent({-5.5f, 0.0f, 0.0f});
  // Kept low so that the agent cannot win back its speed in the one frame before the check. At 2
  // units per second squared, a frame of 1/60 s gives back about 0.03, so a speed cut to a quarter
  // stays well below half.
  agent->acceleration = 2.0f;
  ASSERT_TRUE(agent->SetDestination({-0.5f, 0.0f, 0.0f}));
  engine.RunFrames(90);
  const float before = Vec3::Magnitude(agent->velocity());
  ASSERT_GT(before, 1.0f);
  agent->setVelocity(agent->velocity() * 0.25f);
  engine.Frame();
  EXPECT_LT(Vec3::Magnitude(agent->velocity()), before * 0.5f);
}

// From a ground-floor classroom to the far classroom upstairs: a path long
// enough that the crowd plans it over several frames.
struct UpstairsRun {
  // How often the destination is set: once at the start, again before each frame with the same
  // goal, or again before each frame with a goal that still moves.
  enum class Setting { Once, EveryStep, EveryStepDrifting };
  static constexpr Vector3 kStart{5.0f, 0.0f, 5.0f};
  // The goal is one floor up, 4 units above the start.
  static constexpr Vector3 kGoal{30.0f, 4.0f, 55.0f};

  /// Seconds until the agent stands within 0.3 of the goal; infinite when it never does in `limit`.
  static float SecondsToArrive(Setting setting, float limit = 60.0f) {
    // Each run builds its own engine, so the compared times cannot affect one another.
    Engine engine;
    // A negative time marks a run that could not be set up, so it never looks like a quick
    // arrival.
    if (!engine.System<NavigationSystem>().Bake(navtest::SchoolLayout()).ok) return -1.0f;
    NavMeshAgent* agent = nullptr;
    {
      Engine::BuildScope build(engine);
      GameObject* body = engine.CreateGameObject("yandere");
      body->transform()->setPosition(kStart);
      agent = body->AddComponent<NavMeshAgent>();
    }
    engine.Frame();
    // The drifting goal creeps to the real one over the first half of the walk.
    const auto goalAt = [&](float t) {
      // The offset shrinks by 0.2 a second: 2 units at the start, 1 after five seconds and none
      // from ten seconds on.
      return setting == Setting::EveryStepDrifting ? kGoal + Vector3{std::max(0.0f, 2.0f - 0.2f * t), 0.0f, 0.0f}
                                                   : kGoal;
    };
    if (!agent->SetDestination(goalAt(0.0f))) return -1.0f;
    for (float t = 0.0f; t < limit; t += engine.options().frameStep) {
      if (setting != Setting::Once) agent->SetDestination(goalAt(t));
      engine.Frame();
      // Measured with the height included, so standing right below the goal on the ground floor
      // does not count as having arrived.
      if (Vec3::Distance(agent->transform()->position(), kGoal) < 0.3f) return t;
    }
    return Mathf::Infinity;
  }
};

TEST(NavMeshAgentDestination, SetAgainEveryStepArrivesAsSoonAsSetOnce) {
  // The time of the plain walk is the yardstick for the other two, so it must be a real arrival
  // before anything is compared with it.
  const float once = UpstairsRun::SecondsToArrive(UpstairsRun::Setting::Once);
  ASSERT_GT(once, 0.0f) << "the school layout did not bake";
  ASSERT_LT(once, 60.0f) << "the agent never got upstairs";
  // A tenth of a second is about six frames. If every repeated call threw away the path still
  // being planned, the agent would set off late or not at all.
  EXPECT_NEAR(UpstairsRun::SecondsToArrive(UpstairsRun::Setting::EveryStep), once, 0.1f);
  // A goal that moves a little every step slides the path's end along; it gets there barely later.
  EXPECT_LT(UpstairsRun::SecondsToArrive(UpstairsRun::Setting::EveryStepDrifting), once * 1.15f);
}

}  // namespace
}  // namespace engine
