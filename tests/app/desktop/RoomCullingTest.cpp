// Which rooms a camera sees through the gaps between them: worked out without
// a window, from the scene's rooms and gaps alone.
#include <gtest/gtest.h>

#include <filesystem>

#include <glm/gtc/matrix_transform.hpp>

#include "app/desktop/RoomCulling.h"
#include "content/Scenes.h"
#include "content/School.h"
#include "engine/anim/Animation.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Visibility.h"
#include "engine/ui/Resources.h"

using engine::Bounds;
using engine::Vector3;

namespace {

// Works out what a camera could see through doors and windows and compares that with
// app::RoomCulling. See takes the scene, the view and the eye, and Shows then answers for a box
// from that last look, so See has to run again after a door, a pane or the eye changes. The
// fixture's own Shows does both steps against three simple rooms; the school test calls them
// separately on the real level.
glm::mat4 ViewFrom(const Vector3& eye, const Vector3& target) {
  return glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.1f, 100.0f) * glm::lookAt(eye, target, {0, 1, 0});
}

Bounds Around(const Vector3& at, float half = 0.2f) { return {at - Vector3(half), at + Vector3(half)}; }

// Three rooms in a row along x, 4 units each: a door from A to B straight
// ahead of the eye, and a window from B to C off to one side.
class ThreeRooms : public ::testing::Test {
 protected:
  void SetUp() override {
    for (float x0 : {0.0f, 4.0f, 8.0f}) {
      // Neighbouring boxes overlap by 0.2: A ends at 4.1 where B starts at 3.9. The door and the
      // window fill just that overlap in x, so each gap touches both of its rooms.
      engine.CreateGameObject("room")->AddComponent<engine::VisibilityRoom>()->box = {{x0 - 0.1f, -0.1f, -0.1f}, {x0 + 4.1f, 3.1f, 4.1f}};
    }
    hinge = engine.CreateGameObject("hinge")->transform();
    door = engine.CreateGameObject("door")->AddComponent<engine::VisibilityPortal>();
    door->box = {{3.9f, 0.0f, 1.5f}, {4.1f, 2.2f, 2.5f}};
    // The hinge's rotation decides whether this gap is shut; the window is given no door and stays
    // open.
    door->door = hinge;
    engine.CreateGameObject("window")->AddComponent<engine::VisibilityPortal>()->box = {{7.9f, 1.0f, 0.2f}, {8.1f, 2.0f, 1.0f}};
  }
  void Open() { hinge->localRotation = engine::Quat::Euler(0.0f, -90.0f, 0.0f); }
  bool Shows(const Bounds& bounds) {
    culling.See(engine, ViewFrom(eye, eye + Vector3(1, 0, 0)), eye);
    return culling.Shows(bounds);
  }

  engine::Engine engine;
  engine::Transform* hinge = nullptr;
  engine::VisibilityPortal* door = nullptr;
  app::RoomCulling culling;
  Vector3 eye{1.0f, 1.5f, 2.0f};
};

}  // namespace

TEST_F(ThreeRooms, ARoomBehindAShutDoorIsHiddenAndShowsOnceItOpens) {
  const Bounds inB = Around({6, 1.5f, 2});
  EXPECT_TRUE(Shows(Around({3, 1.5f, 2}))) << "the room the eye stands in";
  EXPECT_TRUE(Shows(Around({2, 10, 2}))) << "what lies in no room is left to the view";
  EXPECT_FALSE(Shows(inB));
  EXPECT_EQ(culling.roomsSeen(), 1);
  Open();
  EXPECT_TRUE(Shows(inB));
  // One door adds two rooms: B through the door, and C through the window beyond it.
  EXPECT_EQ(culling.roomsSeen(), 3);
}

TEST_F(ThreeRooms, ARoomSeenThroughTwoGapsShowsOnlyWhereBothLeaveItInSight) {
  // Traced for the first box: the line from the eye to (10, 1.5, 0.58) crosses x = 4 at z = 1.53,
  // inside the door, and x = 8 at z = 0.90, inside the window.
  Open();
  // From the eye, the window's far corner lines up with the door's near edge.
  EXPECT_TRUE(Shows(Around({10, 1.5f, 0.58f}, 0.1f))) << "behind the window, in line with the door";
  EXPECT_FALSE(Shows(Around({10, 1.5f, 3.5f}, 0.1f))) << "in C, but through neither gap";
  // The line to this box crosses x = 4 at z = 3.08, past the door's edge at 2.5.
  EXPECT_FALSE(Shows(Around({6, 0.2f, 3.8f}, 0.1f))) << "in B, but outside the door's part of the picture";
}

TEST_F(ThreeRooms, AShutDoorsPaneShowsWhatLiesBehindItAlone) {
  // The door stays shut here. Sight to the first box passes the pane at y 1.5, z 2; sight to the
  // second crosses x = 4 at z = 2.9, outside the pane.
  door->pane = Bounds{{3.95f, 1.3f, 1.8f}, {4.05f, 1.7f, 2.2f}};
  EXPECT_TRUE(Shows(Around({6, 1.5f, 2})));
  EXPECT_FALSE(Shows(Around({6, 0.3f, 3.5f}, 0.1f)));
}

TEST_F(ThreeRooms, AnEyeInNoRoomOrAGoneDoorHidesNothing) {
  // z = -5 lies outside all three room boxes, which begin at -0.1.
  eye = {1.0f, 1.5f, -5.0f};
  EXPECT_TRUE(Shows(Around({6, 1.5f, 2})));
  eye = {1.0f, 1.5f, 2.0f};
  engine.Destroy(hinge->gameObject());
  engine.Frame(0.0f);
  EXPECT_TRUE(Shows(Around({6, 1.5f, 2}))) << "a door that is gone shuts nothing";
}

TEST(SchoolRoomCulling, TheInfirmaryBehindItsShutDoorIsHiddenFromTheHallAndShowsOnceTheDoorOpens) {
  engine::Engine engine;
  engine.System<engine::Resources>().SetRoot(std::filesystem::path(KURUNE_SOURCE_DIR) / "assets");
  content::RegisterScenes(engine);
  engine.scenes().LoadScene(content::kSchoolScene);
  for (int i = 0; i < 2; ++i) engine.Frame(1.0f / 60.0f);  // the level loads, then everything starts
  engine::GameObject* door = engine.Find("door Infirmary 0");
  ASSERT_NE(door, nullptr);
  const Vector3 eye{44.0f, 1.6f, 14.5f};
  const glm::mat4 view = ViewFrom(eye, {44.0f, 1.2f, 6.0f});
  const Bounds bed = Around({44.0f, 0.8f, 6.0f}, 0.5f);
  app::RoomCulling culling;
  culling.See(engine, view, eye);
  EXPECT_FALSE(culling.Shows(bed));
  EXPECT_TRUE(culling.Shows(Around({44.5f, 1.0f, 13.0f}))) << "the hall the eye stands in";
  ASSERT_TRUE(door->GetComponent<engine::Animation>()->Play("DoorOpen"));
  for (int i = 0; i < 60; ++i) engine.Frame(1.0f / 60.0f);
  // The sixty frames give the door one second to swing; the culling must then look again, or Shows
  // would answer from the shut door.
  culling.See(engine, view, eye);
  EXPECT_TRUE(culling.Shows(bed));
}
