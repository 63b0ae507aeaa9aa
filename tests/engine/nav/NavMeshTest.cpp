/*
 * Bakes navigation meshes from small layouts of boxes and checks what NavMesh answers against
 * coordinates known from those layouts. A test fills a NavMeshBuildInput, bakes it, then asks for
 * paths or points and compares status, corners and log text. Bake has to succeed before a query
 * can find anything, and obstacle changes have to be settled before a path reflects them. Tests
 * build their own meshes and share no state; the cache tests also pass a folder on disk from one
 * mesh to the next. Ground positions lie in x and z, with y up.
 */
#include "engine/nav/NavMesh.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "NavTestLevels.h"
#include "SchoolLayout.h"
#include "engine/core/FileIO.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

using navtest::AddBox;
using navtest::AddFloor;

// Obstacle changes rebuild a few tiles per update; run updates until none are left.
bool Settle(NavMesh& mesh) {
  // The limit of 16 turns an update that never finishes into a failed expectation instead of a
  // hang.
  for (int i = 0; i < 16; ++i)
    if (mesh.UpdateObstacles()) return true;
  return false;
}

// Tells which way a route went round: layouts put the detour at high z. A path without corners
// gives -1e9, so it cannot pass for a detour.
float MaxZ(const NavMeshPath& path) {
  float z = -1e9f;
  for (const Vector3& c : path.corners) z = std::max(z, c.z);
  return z;
}

TEST(NavMeshTest, PathBetweenTwoRoomsGoesThroughTheDoorway) {
  NavMesh mesh;
  ASSERT_TRUE(mesh.Bake(navtest::TwoRooms()).ok);
  NavMeshPath path;
  ASSERT_TRUE(mesh.CalculatePath({-4.0f, 0.0f, -2.0f}, {4.0f, 0.0f, -2.0f}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
  // The wall covers z -3 to -0.6, so the straight line at z = -2 is blocked. The route has to bend
  // at the doorway, which takes at least a start, one turn and an end.
  ASSERT_GE(path.corners.size(), 3u);
  bool throughDoor = false;
  for (const Vector3& c : path.corners) throughDoor |= std::abs(c.x) < 0.5f && std::abs(c.z) < 0.6f;
  EXPECT_TRUE(throughDoor);
  // The end points are 8 apart in a straight line, so any detour is longer.
  EXPECT_GT(path.length(), 8.0f);
  EXPECT_NEAR(path.corners.back().x, 4.0f, 0.05f);
}

TEST(NavMeshTest, PathToAPointOffTheMeshFailsAndAnUnreachablePointIsPartial) {
  NavMesh mesh;
  NavMeshBuildInput input = navtest::TwoRooms();
  AddFloor(input, 10.0f, 14.0f, -2.0f, 2.0f);  // an island nobody can walk to
  ASSERT_TRUE(mesh.Bake(input).ok);
  NavMeshPath path;
  // The floors end at x = 6 and x = 14, so x = 30 has no mesh near it and the query fails
  // outright. The island at x = 12 does have mesh, so the query below succeeds with a partial
  // path.
  EXPECT_FALSE(mesh.CalculatePath({-4.0f, 0.0f, 0.0f}, {30.0f, 0.0f, 0.0f}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
  EXPECT_TRUE(path.corners.empty());
  ASSERT_TRUE(mesh.CalculatePath({-4.0f, 0.0f, 0.0f}, {12.0f, 0.0f, 0.0f}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
  EXPECT_LT(path.corners.back().x, 6.01f);  // ends at the reachable edge, not on the island
}

TEST(NavMeshTest, QueriesBeforeABakeFindNothing) {
  NavMesh mesh;
  NavMeshPath path;
  NavMeshHit hit;
  Vector3 point;
  EXPECT_FALSE(mesh.CalculatePath({0, 0, 0}, {1, 0, 0}, NavMesh::AllAreas, path));
  EXPECT_FALSE(mesh.SamplePosition({0, 0, 0}, hit, 5.0f, NavMesh::AllAreas));
  EXPECT_FALSE(mesh.RandomPoint({0, 0, 0}, 2.0f, NavMesh::AllAreas, point));
}

TEST(NavMeshTest, BadInputIsRefusedAndKeepsTheMesh) {
  NavMesh mesh;
  ASSERT_TRUE(mesh.Bake(navtest::TwoRooms()).ok);
  LogCapture log;
  NavMeshBuildInput broken;
  broken.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
  // Three vertices allow indices 0 to 2, so 7 is out of range.
  broken.indices = {0, 1, 7};
  EXPECT_FALSE(mesh.Bake(broken).ok);
  EXPECT_TRUE(log.Contains("outside the vertex list"));
  EXPECT_FALSE(mesh.Bake(NavMeshBuildInput{}).ok);
  NavMeshBuildSettings bad;
  bad.cellSize = 0.0f;
  EXPECT_FALSE(mesh.Bake(navtest::TwoRooms(), bad).ok);
  NavMeshPath path;
  // Three bakes have been refused by now, and the mesh from the first one must still answer.
  EXPECT_TRUE(mesh.CalculatePath({-4.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 0.0f}, NavMesh::AllAreas, path));
}

TEST(NavMeshTest, SamplePositionFindsTheNearestPointWithinTheDistanceAndMask) {
  NavMesh mesh;
  ASSERT_TRUE(mesh.Bake(navtest::FloorWithStrip(NavArea::Jump)).ok);
  NavMeshHit hit;
  ASSERT_TRUE(mesh.SamplePosition({-3.0f, 1.0f, 0.0f}, hit, 2.0f, NavMesh::AllAreas));
  EXPECT_NEAR(hit.position.y, 0.0f, 0.15f);
  EXPECT_NEAR(hit.distance, 1.0f, 0.15f);
  EXPECT_EQ(hit.mask, 1 << NavArea::Walkable);
  // The floor is 3 below this point and the search reaches 2. The same hit object still holds the
  // previous success, so a failed query has to clear its flag.
  EXPECT_FALSE(mesh.SamplePosition({-3.0f, 3.0f, 0.0f}, hit, 2.0f, NavMesh::AllAreas));
  EXPECT_FALSE(hit.hit);
  // On the strip, but only area 0 asked for: the nearest walkable edge beside it.
  ASSERT_TRUE(mesh.SamplePosition({0.0f, 0.0f, 0.0f}, hit, 2.0f, 1 << NavArea::Walkable));
  // The strip spans x -1 to 1, so the nearest area-0 surface starts just past 1 on either side.
  EXPECT_GT(std::abs(hit.position.x), 1.0f);
  ASSERT_TRUE(mesh.SamplePosition({0.0f, 0.0f, 0.0f}, hit, 2.0f, NavMesh::AllAreas));
  EXPECT_EQ(hit.mask, 1 << NavArea::Jump);
}

TEST(NavMeshTest, RandomPointsStayWithinTheRadius) {
  NavMesh mesh;
  ASSERT_TRUE(mesh.Bake(navtest::TwoRooms()).ok);
  const Vector3 center{-3.0f, 0.0f, 0.0f};
  for (int i = 0; i < 200; ++i) {
    Vector3 point;
    ASSERT_TRUE(mesh.RandomPoint(center, 1.5f, NavMesh::AllAreas, point));
    // Height is left out: the radius is measured on the ground plane. Points are random, hence the
    // many draws.
    EXPECT_LE(glm::length(Vector2{point.x - center.x, point.z - center.z}), 1.5f);
  }
}

TEST(NavMeshTest, RaisingTheCostOfAnAreaRoutesAroundIt) {
  NavMesh mesh;
  ASSERT_TRUE(mesh.Bake(navtest::FloorWithStrip(NavArea::Jump)).ok);
  const Vector3 from{-4.0f, 0.0f, -4.0f};
  const Vector3 to{4.0f, 0.0f, -4.0f};
  NavMeshPath path;
  ASSERT_TRUE(mesh.CalculatePath(from, to, NavMesh::AllAreas, path));
  EXPECT_LT(MaxZ(path), -3.0f);  // straight over the strip
  // Taking cost as a multiplier on distance, the straight route becomes 6 + 2 * 10 = 26, while the
  // way by the bridge at z = 4 is about 8.5 + 2 + 8.5 = 19. At cost 1 the straight route is 8 and
  // wins.
  mesh.SetAreaCost(NavArea::Jump, 10.0f);
  ASSERT_TRUE(mesh.CalculatePath(from, to, NavMesh::AllAreas, path));
  EXPECT_GT(MaxZ(path), 3.5f);  // round by the bridge
  // Leaving the area out of the mask does the same.
  mesh.SetAreaCost(NavArea::Jump, 1.0f);
  ASSERT_TRUE(mesh.CalculatePath(from, to, NavMesh::AllAreas & ~(1 << NavArea::Jump), path));
  EXPECT_GT(MaxZ(path), 3.5f);
  LogCapture log;
  mesh.SetAreaCost(NavArea::Jump, -1.0f);
  mesh.SetAreaCost(40, 2.0f);
  EXPECT_EQ(log.Count("refused"), 2);
  // Neither the negative cost nor the out-of-range area may disturb the value set before.
  EXPECT_EQ(mesh.GetAreaCost(NavArea::Jump), 1.0f);
}

TEST(NavMeshTest, NotWalkableSurfacesAreLeftOutOfTheMesh) {
  NavMesh mesh;
  ASSERT_TRUE(mesh.Bake(navtest::FloorWithStrip(NavArea::NotWalkable)).ok);
  NavMeshHit hit;
  // The sample point is 1 away from both edges of the strip, so a reach of 0.3 finds nothing
  // unless the strip itself was baked.
  EXPECT_FALSE(mesh.SamplePosition({0.0f, 0.0f, -2.0f}, hit, 0.3f, NavMesh::AllAreas));
  NavMeshPath path;
  ASSERT_TRUE(mesh.CalculatePath({-4.0f, 0.0f, -4.0f}, {4.0f, 0.0f, -4.0f}, NavMesh::AllAreas, path));
  EXPECT_GT(MaxZ(path), 3.5f);
}

TEST(NavMeshTest, AnOffMeshLinkJoinsPlatformsAndALinkOffTheMeshIsReported) {
  NavMesh mesh;
  NavMeshBuildInput input = navtest::PlatformsWithLink();
  // The start lies on the west platform, but the end is 14 beyond the east platform's edge at x =
  // 6. Such a link is dropped and named in the report while the rest of the bake stands.
  input.links.push_back({"nowhere", {-3.0f, 0.0f, 0.0f}, {20.0f, 0.0f, 0.0f}, 0.5f, true, NavArea::Jump});
  LogCapture log;
  const NavMeshBakeReport report = mesh.Bake(input);
  ASSERT_TRUE(report.ok);
  EXPECT_EQ(report.linksAttached, 1);
  ASSERT_EQ(report.droppedLinks.size(), 1u);
  EXPECT_EQ(report.droppedLinks[0], "nowhere");
  EXPECT_TRUE(log.Contains("'nowhere'"));
  NavMeshPath path;
  ASSERT_TRUE(mesh.CalculatePath({-4.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 0.0f}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
  // The way back relies on the same link, so it must carry traffic in both directions.
  ASSERT_TRUE(mesh.CalculatePath({4.0f, 0.0f, 0.0f}, {-4.0f, 0.0f, 0.0f}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
  // Without the jump area the far platform cannot be reached.
  ASSERT_TRUE(mesh.CalculatePath({-4.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 0.0f}, 1 << NavArea::Walkable, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
}

TEST(NavMeshTest, StairsJoinTwoFloors) {
  NavMeshBuildInput input;
  AddFloor(input, -6.0f, 0.0f, -3.0f, 3.0f, 0.0f);
  AddFloor(input, 4.0f, 10.0f, -3.0f, 3.0f, 2.0f);
  // Step 1 covers x 0 to 0.4 with its top at 0.2, and step 10 covers x 3.6 to 4 with its top at 2,
  // level with the upper floor that begins there.
  for (int step = 1; step <= 10; ++step)  // 0.2 high, 0.4 deep
    AddFloor(input, 0.0f + 0.4f * static_cast<float>(step - 1), 0.4f * static_cast<float>(step), -1.0f, 1.0f,
             0.2f * static_cast<float>(step));
  NavMesh mesh;
  ASSERT_TRUE(mesh.Bake(input).ok);
  NavMeshPath path;
  ASSERT_TRUE(mesh.CalculatePath({-4.0f, 0.0f, 0.0f}, {8.0f, 2.0f, 0.0f}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
  EXPECT_NEAR(path.corners.back().y, 2.0f, 0.2f);
}

TEST(NavMeshTest, AnObstacleBlocksTheDoorwayUntilRemoved) {
  NavMesh mesh;
  ASSERT_TRUE(mesh.Bake(navtest::TwoRooms()).ok);
  const Vector3 from{-4.0f, 0.0f, 0.0f};
  const Vector3 to{4.0f, 0.0f, 0.0f};
  // The box fills the doorway exactly: 0.2 thick like the wall and z -0.6 to 0.6 wide. The goal
  // stays on the mesh, so blocking it yields a partial path, not a failed query.
  const NavMesh::ObstacleId door = mesh.AddBoxObstacle({-0.1f, 0.0f, -0.6f}, {0.1f, 2.0f, 0.6f});
  ASSERT_NE(door, 0u);
  // Adding or removing an obstacle takes effect through the updates run here, so the path is asked
  // for after they finish.
  EXPECT_TRUE(Settle(mesh));
  NavMeshPath path;
  ASSERT_TRUE(mesh.CalculatePath(from, to, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
  mesh.RemoveObstacle(door);
  EXPECT_TRUE(Settle(mesh));
  ASSERT_TRUE(mesh.CalculatePath(from, to, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
}

TEST(NavMeshTest, EveryRoomOfTheTwoFloorSchoolIsReachableFromTheGroundCorridor) {
  NavMesh mesh;
  const NavMeshBakeReport report = mesh.Bake(navtest::SchoolLayout());
  ASSERT_TRUE(report.ok);
  EXPECT_GT(report.seconds, 0.0);
  // In the corridor (x 17 to 23) on the ground floor, beside the stairs, which take up x 19 to 21
  // from z = 44 on.
  const Vector3 corridor{18.0f, 0.0f, 20.0f};
  for (float floorY : {0.0f, 4.0f}) {
    for (int room = 0; room < 6; ++room) {
      for (float x : {8.5f, 31.5f}) {
        // The middle of a room, in the aisle between the desk rows: room 0 has desks at z 3 to 3.6
        // and 6.5 to 7.1, and the target is z = 5.
        const Vector3 inside{x, floorY, static_cast<float>(room) * 10.0f + 5.0f};
        NavMeshPath path;
        ASSERT_TRUE(mesh.CalculatePath(corridor, inside, NavMesh::AllAreas, path));
        EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete) << "room at " << x << "," << inside.z << " y " << floorY;
        // The storeys are 4 apart, so this catches a path that ends under or over the intended
        // room.
        EXPECT_NEAR(path.corners.back().y, floorY, 0.2f);
      }
    }
  }
}

// Gives a test its own cache folder, removed before and after it runs. Test name and process id
// are part of the folder name, so tests running in parallel processes do not read each other's
// files.
class NavMeshCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() /
             ("kurune-navcache-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
              "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }
  std::filesystem::path folder;
};

TEST_F(NavMeshCacheTest, ASecondBakeOfTheSameGeometryReadsTheCache) {
  const NavMeshBuildInput input = navtest::TwoRooms();
  NavMesh first;
  const NavMeshBakeReport baked = first.Bake(input, {}, folder);
  ASSERT_TRUE(baked.ok);
  EXPECT_FALSE(baked.fromCache);
  EXPECT_TRUE(std::filesystem::exists(NavMesh::CacheFile(folder, input, {})));
  NavMesh second;
  const NavMeshBakeReport cached = second.Bake(input, {}, folder);
  ASSERT_TRUE(cached.ok);
  EXPECT_TRUE(cached.fromCache);
  // A mesh read from the cache has to match the baked one, in polygon count here and in path
  // length below.
  EXPECT_EQ(cached.polygons, baked.polygons);
  NavMeshPath a;
  NavMeshPath b;
  ASSERT_TRUE(first.CalculatePath({-4, 0, -2}, {4, 0, 2}, NavMesh::AllAreas, a));
  ASSERT_TRUE(second.CalculatePath({-4, 0, -2}, {4, 0, 2}, NavMesh::AllAreas, b));
  EXPECT_FLOAT_EQ(a.length(), b.length());
}

TEST_F(NavMeshCacheTest, ChangedGeometryOrSettingsGetTheirOwnFile) {
  NavMeshBuildInput input = navtest::TwoRooms();
  // The name is taken before the input changes, so the later comparisons show that both settings
  // and geometry feed into it.
  const auto original = NavMesh::CacheFile(folder, input, {});
  NavMeshBuildSettings wider;
  wider.agentRadius = 0.5f;
  EXPECT_NE(NavMesh::CacheFile(folder, input, wider), original);
  AddBox(input, {-3.0f, 0.5f, 0.0f}, {1.0f, 1.0f, 1.0f});
  EXPECT_NE(NavMesh::CacheFile(folder, input, {}), original);
  NavMesh mesh;
  EXPECT_FALSE(mesh.Bake(input, {}, folder).fromCache);
}

TEST_F(NavMeshCacheTest, ADamagedOrStaleCacheFileIsBakedAgain) {
  // Stale: a whole, well-formed file of another bake under this bake's name
  // (copied in, or left by a build that hashed differently).
  NavMeshBuildInput other = navtest::TwoRooms();
  AddBox(other, {-3.0f, 0.5f, 0.0f}, {1.0f, 1.0f, 1.0f});
  NavMesh otherMesh;
  ASSERT_TRUE(otherMesh.Bake(other, {}, folder).ok);
  const std::string stale = *ReadFile(NavMesh::CacheFile(folder, other, {}));

  const NavMeshBuildInput input = navtest::TwoRooms();
  NavMesh mesh;
  ASSERT_TRUE(mesh.Bake(input, {}, folder).ok);
  const auto file = NavMesh::CacheFile(folder, input, {});
  const std::string whole = *ReadFile(file);
  std::string flipped = whole;
  // Changing one bit keeps the length the same, so a size check alone would not notice this
  // damage.
  flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 0x40);
  // Four contents that must not be loaded: the first half, the changed bit, an empty file, and the
  // intact file of the other geometry.
  for (const std::string& damaged : {whole.substr(0, whole.size() / 2), flipped, std::string(), stale}) {
    ASSERT_TRUE(WriteFileAtomic(file, damaged));
    LogCapture log;
    NavMesh again;
    const NavMeshBakeReport report = again.Bake(input, {}, folder);
    EXPECT_TRUE(report.ok);
    EXPECT_FALSE(report.fromCache);
    EXPECT_TRUE(log.Contains("damaged or stale"));
    // Compared byte for byte, which also requires that baking the same input twice writes
    // identical files.
    EXPECT_EQ(*ReadFile(file), whole);  // written whole again
  }
}

}  // namespace
}  // namespace engine
