/*
 * Checks how a scene of game objects becomes a navigation mesh. Tests place colliders, modifiers
 * and links in an Engine, have NavigationSystem bake the scene, then query the resulting mesh. The
 * mesh reflects the scene at the time of the bake, so a changed component shows up after another
 * BakeScene. Most layouts have a floor along x with something at x = 0, and the path status from
 * west to east tells whether that thing blocked, joined or was ignored.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshModifier.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/nav/OffMeshLink.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

// Holds the engine and the helpers that fill its scene. The test framework constructs a new
// fixture for each test, so objects from one test do not reach the next.
class NavSceneBakeTest : public ::testing::Test {
 protected:
  GameObject* Box(const std::string& name, const Vector3& center, const Vector3& size) {
    GameObject* object = engine.CreateGameObject(name);
    object->transform()->setPosition(center);
    object->AddComponent<BoxCollider>()->size = size;
    return object;
  }
  GameObject* Floor(const std::string& name, float minX, float maxX) {
    // With a height of 0.2 and its centre at y = -0.1, the slab has its top at y = 0, where the
    // query points lie. Floor(-6, 6) is centred on x = 0, 12 wide, and covers z -3 to 3.
    return Box(name, {(minX + maxX) * 0.5f, -0.1f, 0.0f}, {maxX - minX, 0.2f, 6.0f});
  }
  // A 1 x 2 x 6 block across the floor at x = 0, which paths from x < 0 to x > 0 meet.
  GameObject* Block(const std::string& name) { return Box(name, {0.0f, 1.0f, 0.0f}, {1.0f, 2.0f, 6.0f}); }

  NavMeshPathStatus Status(const Vector3& from, const Vector3& to) {
    NavMeshPath path;
    // The returned bool is dropped because the status also records a failed query, as PathInvalid.
    nav().navMesh().CalculatePath(from, to, NavMesh::AllAreas, path);
    return path.status;
  }
  NavigationSystem& nav() { return engine.System<NavigationSystem>(); }

  Engine engine;
  const Vector3 west{-4.0f, 0.0f, 0.0f};
  const Vector3 east{4.0f, 0.0f, 0.0f};
};

TEST_F(NavSceneBakeTest, AStaticSolidColliderBlocksTheWay) {
  Floor("floor", -6.0f, 6.0f);
  Block("wall");
  ASSERT_TRUE(nav().BakeScene().ok);
  EXPECT_EQ(Status(west, east), NavMeshPathStatus::PathPartial);
}

TEST_F(NavSceneBakeTest, TriggersBodiesCharactersAndIgnoredCollidersStayOutOfTheBake) {
  Floor("floor", -6.0f, 6.0f);
  struct Case {
    const char* what;
    std::function<GameObject*()> make;  // something standing across the floor
  };
  // Returns a function that creates the block when called, not now, so that a block stands in the
  // scene for its own case alone. The mark is captured by value because the returned function
  // outlives this call.
  const auto marked = [this](const char* name, std::function<void(GameObject*)> mark) {
    return [this, name, mark] {
      GameObject* block = Block(name);
      mark(block);
      return block;
    };
  };
  const std::vector<Case> cases = {
      {"trigger", marked("trigger", [](GameObject* o) { o->GetComponent<BoxCollider>()->isTrigger = true; })},
      {"rigid body", marked("rigid body", [](GameObject* o) { o->AddComponent<Rigidbody>(); })},
      {"disabled", marked("disabled", [](GameObject* o) { o->GetComponent<BoxCollider>()->setEnabled(false); })},
      {"ignored prop",
       marked("ignored prop", [](GameObject* o) { o->AddComponent<NavMeshModifier>()->ignoreFromBuild = true; })},
      {"inactive object", marked("inactive object", [](GameObject* o) { o->SetActive(false); })},
      {"agent's body", marked("agent's body", [](GameObject* o) { o->AddComponent<NavMeshAgent>(); })},
      {"character controller",
       [this] {
         GameObject* player = engine.CreateGameObject("player");
         player->transform()->setPosition({0.0f, 1.0f, 0.0f});
         player->AddComponent<CharacterController>()->radius = 1.5f;
         return player;
       }},
  };
  for (const Case& c : cases) {
    GameObject* block = c.make();
    ASSERT_TRUE(nav().BakeScene().ok) << c.what;
    // The goal is the middle of the obstacle, not the east side: the character, with radius 1.5 on
    // a floor 6 deep, could be walked around, so reaching the far side would prove nothing.
    EXPECT_EQ(Status(west, {0.0f, 0.0f, 0.0f}), NavMeshPathStatus::PathComplete) << c.what;
    // The block has to be gone before the next case bakes, or it would still take part; a frame is
    // run after Destroy for that.
    engine.Destroy(block);
    engine.Frame();
  }
}

TEST_F(NavSceneBakeTest, AModifierGivesAnAreaToItsObjectAndChildren) {
  GameObject* tables = engine.CreateGameObject("tables");
  NavMeshModifier* modifier = tables->AddComponent<NavMeshModifier>();
  modifier->overrideArea = true;
  modifier->area = NavArea::Jump;
  // The modifier sits on the parent and the collider on the child, so the area has to be
  // inherited. The parent stays at its default position.
  Floor("table top", -1.0f, 1.0f)->transform()->SetParent(tables->transform());
  Floor("west floor", -6.0f, -1.0f);
  Floor("east floor", 1.0f, 6.0f);
  ASSERT_TRUE(nav().BakeScene().ok);
  NavMeshHit hit;
  ASSERT_TRUE(nav().navMesh().SamplePosition({0.0f, 0.0f, 0.0f}, hit, 0.5f, NavMesh::AllAreas));
  EXPECT_EQ(hit.mask, 1 << NavArea::Jump);
  NavMeshPath path;
  // The table top fills the gap from x = -1 to 1 between the floors, so leaving its area out of
  // the mask cuts the route.
  nav().navMesh().CalculatePath(west, east, 1 << NavArea::Walkable, path);
  EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);

  LogCapture log;
  // An area out of range does not fail the bake: the object is named in the log and its surface
  // falls back to Walkable.
  modifier->area = 99;
  ASSERT_TRUE(nav().BakeScene().ok);
  EXPECT_TRUE(log.Contains("'tables'"));
  ASSERT_TRUE(nav().navMesh().SamplePosition({0.0f, 0.0f, 0.0f}, hit, 0.5f, NavMesh::AllAreas));
  EXPECT_EQ(hit.mask, 1 << NavArea::Walkable);
}

TEST_F(NavSceneBakeTest, AnOffMeshLinkComponentJoinsTwoPlatforms) {
  Floor("west floor", -6.0f, -1.0f);
  Floor("east floor", 1.0f, 6.0f);
  GameObject* table = engine.CreateGameObject("table slide");
  table->transform()->setPosition({0.0f, 0.0f, 1.0f});
  OffMeshLink* link = table->AddComponent<OffMeshLink>();
  link->startPoint = {-1.5f, 0.0f, 0.0f};
  link->endPoint = {1.5f, 0.0f, 0.0f};
  // Collecting the input without baking lets the link be checked before the mesh is involved.
  const NavMeshBuildInput input = nav().CollectSceneInput();
  ASSERT_EQ(input.links.size(), 1u);
  EXPECT_EQ(input.links[0].name, "table slide");
  // Link points are relative to their object: (-1.5, 0, 0) on a table at z = 1 becomes (-1.5, 0,
  // 1).
  EXPECT_EQ(input.links[0].start, (Vector3{-1.5f, 0.0f, 1.0f}));
  // The test never sets an area on the link, so this is the component's default.
  EXPECT_EQ(input.links[0].area, NavArea::Jump);
  const NavMeshBakeReport report = nav().BakeScene();
  ASSERT_TRUE(report.ok);
  EXPECT_EQ(report.linksAttached, 1);
  EXPECT_EQ(Status(west, east), NavMeshPathStatus::PathComplete);
}

}  // namespace
}  // namespace engine
