/*
 * Places a camera in a scene and checks its conversions between world, viewport and screen, then
 * which renderers count as visible. Pixel results follow from the area drawn into: the 800 by 600
 * window, the part of it given by the camera's rect, or the target texture. Visibility is asked
 * for without running a frame, so it has to reflect the present state of camera and renderer.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"

using namespace engine;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

// GoogleTest builds a new fixture for each test, so changes to the camera or the resolution do not
// carry over. The camera pointer is filled in by SetUp and belongs to an object in this fixture's
// engine.
struct CameraScene : ::testing::Test {
  Engine engine;
  Camera* camera = nullptr;

  void SetUp() override {
    engine.System<RenderWorld>().screen.SetResolution(800, 600, false);
    GameObject* go = engine.CreateGameObject("Main Camera");
    go->setTag(Camera::kMainCameraTag);
    go->transform()->SetPositionAndRotation({1.0f, 2.0f, 3.0f}, Quat::Euler(10.0f, 30.0f, 0.0f));
    camera = go->AddComponent<Camera>();
  }

  MeshRenderer* BoxAt(const Vector3& position, float size = 1.0f) {
    GameObject* go = engine.CreateGameObject("box");
    go->transform()->setPosition(position);
    go->transform()->localScale = Vec3::one * size;
    return go->AddComponent<MeshRenderer>();
  }

  // A negative distance gives a point behind the camera.
  Vector3 InFront(float distance) const {
    return camera->transform()->position() + camera->transform()->forward() * distance;
  }
};

TEST_F(CameraScene, APointStraightAheadLandsInTheMiddleOfTheScreen) {
  // The third value is the distance along the camera's forward direction, not a depth between 0
  // and 1.
  ExpectNear(camera->WorldToScreenPoint(InFront(7.0f)), {400.0f, 300.0f, 7.0f});
  const Ray centre = camera->ScreenPointToRay({400.0f, 300.0f, 0.0f});
  ExpectNear(centre.direction, camera->transform()->forward());
}

TEST_F(CameraScene, ScreenRaysPassThroughThePointsTheyWereCastFrom) {
  const Vector3 screenPoints[] = {{0, 0, 0}, {800, 600, 0}, {123, 456, 0}, {799, 1, 0}, {400, 0, 0}};
  for (const Vector3& screen : screenPoints) {
    const Ray ray = camera->ScreenPointToRay(screen);
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    const Vector3 back = camera->WorldToScreenPoint(ray.GetPoint(12.0f));
    EXPECT_NEAR(back.x, screen.x, 0.05f) << "from " << screen.x << "," << screen.y;
    EXPECT_NEAR(back.y, screen.y, 0.05f) << "from " << screen.x << "," << screen.y;
  }
}

TEST_F(CameraScene, TheTopEdgeOfTheViewIsHalfTheFieldOfViewAboveForward) {
  // At the origin and without rotation, forward is +z, so the ray's origin.z can be compared
  // directly with the near plane distance.
  camera->transform()->SetPositionAndRotation(Vec3::zero, Quat::identity);
  camera->fieldOfView = 90.0f;
  const Ray top = camera->ViewportPointToRay({0.5f, 1.0f, 0.0f});
  EXPECT_NEAR(Vec3::Angle(top.direction, Vec3::forward), 45.0f, 1e-3f);
  EXPECT_GT(top.direction.y, 0.0f);
  // Rays begin on the near plane.
  EXPECT_NEAR(top.origin.z, camera->nearClipPlane, 1e-5f);
}

TEST_F(CameraScene, AViewportRectMapsScreenPointsIntoItsOwnPart) {
  camera->rect = {0.5f, 0.0f, 0.5f, 1.0f};  // right half of the window
  // The right half runs from x = 400 to 800, so its middle is 600 and its aspect is 400 / 600.
  const Vector3 p = camera->WorldToScreenPoint(InFront(5.0f));
  EXPECT_NEAR(p.x, 600.0f, 1e-2f);
  EXPECT_NEAR(p.y, 300.0f, 1e-2f);
  EXPECT_NEAR(camera->aspect(), 400.0f / 600.0f, 1e-5f);
}

TEST_F(CameraScene, TheMainCameraIsTheEnabledOneTaggedMainCamera) {
  GameObject* other = engine.CreateGameObject("other");
  other->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(engine), camera);
  camera->setEnabled(false);
  EXPECT_EQ(Camera::main(engine), nullptr);
}

TEST_F(CameraScene, ARendererIsVisibleOnlyInsideTheViewOfAnEnabledCamera) {
  MeshRenderer* ahead = BoxAt(InFront(10.0f));
  MeshRenderer* behind = BoxAt(InFront(-10.0f));
  MeshRenderer* beyondFar = BoxAt(InFront(camera->farClipPlane + 5.0f));
  // 40 to the side at a depth of 10 is about 76 degrees off the view's axis.
  MeshRenderer* offToTheSide = BoxAt(InFront(10.0f) + camera->transform()->right() * 40.0f);
  EXPECT_TRUE(ahead->isVisible());
  EXPECT_FALSE(behind->isVisible());
  EXPECT_FALSE(beyondFar->isVisible());
  EXPECT_FALSE(offToTheSide->isVisible());

  ahead->setEnabled(false);
  EXPECT_FALSE(ahead->isVisible());
  ahead->setEnabled(true);
  camera->cullingMask = ~(1u << 4);
  ahead->gameObject()->setLayer(4);
  EXPECT_FALSE(ahead->isVisible());
  // The mask is restored before the camera is switched off, so the last result depends on the
  // camera alone.
  camera->cullingMask = 0xFFFFFFFFu;
  camera->setEnabled(false);
  EXPECT_FALSE(ahead->isVisible());
}

TEST_F(CameraScene, ALargeBoxWhoseCentreIsOutsideTheViewStillShowsItsEdge) {
  // The centre is about 72 degrees off to the side, but half the box's size is 25, so it reaches
  // to within 5 units of the view's axis.
  MeshRenderer* wall = BoxAt(InFront(10.0f) + camera->transform()->right() * 30.0f, 50.0f);
  EXPECT_TRUE(wall->isVisible());
}

TEST_F(CameraScene, ACameraDrawingIntoARenderTextureMeasuresItsPixelsThere) {
  RenderWorld& world = engine.System<RenderWorld>();
  LogCapture log;
  auto channel = world.CreateRenderTexture("Channel0", 256, 128);
  ASSERT_NE(channel, nullptr);
  EXPECT_EQ(world.CreateRenderTexture("Channel0", 64, 64), nullptr);
  EXPECT_EQ(world.CreateRenderTexture("Channel1", 0, 64), nullptr);
  EXPECT_EQ(log.Count("refused render texture"), 2);
  EXPECT_EQ(world.FindRenderTexture("Channel0"), channel);

  camera->targetTexture = channel;
  ExpectNear(camera->WorldToScreenPoint(InFront(3.0f)), {128.0f, 64.0f, 3.0f});
  EXPECT_FLOAT_EQ(camera->aspect(), 2.0f);
}

TEST(Screen, RefusesSizesThatAreNotPositive) {
  LogCapture log;
  Screen screen;
  screen.SetResolution(1024, 768, true);
  // A refused call must change nothing, not even the full-screen flag passed along with the bad
  // width.
  screen.SetResolution(0, 768, false);
  EXPECT_EQ(screen.width(), 1024);
  EXPECT_EQ(screen.height(), 768);
  EXPECT_TRUE(screen.fullScreen());
  EXPECT_TRUE(log.Contains("refused resolution 0x768"));
}

}  // namespace
