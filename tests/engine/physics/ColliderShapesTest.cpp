/*
 * Checks the triangles that box, sphere, capsule and mesh colliders give out, and that changes of
 * shape or scale reach ray casts. Of gathers a collider's world-space triangles and
 * ExpectFacesOutwards tests their winding against an inner point. The mesh and scale tests also
 * cast rays, so the physics world's own copy of the shape is checked along with the collider's.
 */
#include "PhysicsFixture.h"

#include "engine/core/Log.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"

using namespace physicstest;

namespace {

struct Triangles {
  std::vector<Vector3> vertices;
  std::vector<int> indices;
};

Triangles Of(const Collider& c) {
  Triangles t;
  c.AppendWorldTriangles(t.vertices, t.indices);
  return t;
}

// Every face of a convex shape looks away from a point inside it.
void ExpectFacesOutwards(const Triangles& t, const Vector3& inside) {
  // ASSERT macros return from the function they stand in, so a failure here ends this helper while
  // the calling test runs on.
  ASSERT_EQ(t.indices.size() % 3, 0u);
  for (size_t i = 0; i < t.indices.size(); i += 3) {
    Vector3 a = t.vertices[t.indices[i]], b = t.vertices[t.indices[i + 1]], c = t.vertices[t.indices[i + 2]];
    // The cross product follows the winding, counter-clockwise seen from its tip. Its length is
    // twice the triangle's area, so near zero means a degenerate triangle.
    Vector3 n = glm::cross(b - a, c - a);
    ASSERT_GT(glm::length(n), 1e-8f) << "degenerate triangle " << i / 3;
    EXPECT_GT(glm::dot(n, (a + b + c) / 3.0f - inside), 0.0f) << "triangle " << i / 3 << " faces inwards";
  }
}

}  // namespace

TEST_F(PhysicsTest, ColliderTrianglesAreInWorldSpaceAndFaceOutwards) {
  BoxCollider* box = Box("box", {3, 1, -2}, {2, 1, 4}, {0, 30, 0});
  box->center = {0, 0.5f, 0};
  Triangles t = Of(*box);
  // Six faces of two triangles with three indices each.
  EXPECT_EQ(t.indices.size(), 36u);
  Vector3 centre = box->transform()->TransformPoint(box->center);
  ExpectFacesOutwards(t, centre);
  for (const Vector3& v : t.vertices) {
    // Undoing pose and centre must leave each corner at half the width of 2, so 1 on either side.
    Vector3 local = box->transform()->InverseTransformPoint(v) - box->center;
    EXPECT_NEAR(std::fabs(local.x), 1.0f, 1e-4f);
  }

  GameObject* ball = engine.CreateGameObject("ball");
  ball->transform()->setPosition({0, 5, 0});
  auto* sphere = ball->AddComponent<SphereCollider>();
  sphere->radius = 0.5f;
  t = Of(*sphere);
  ExpectFacesOutwards(t, {0, 5, 0});
  for (const Vector3& v : t.vertices) EXPECT_NEAR(Vec3::Distance(v, {0, 5, 0}), 0.5f, 1e-4f);

  for (int direction : {CapsuleCollider::XAxis, CapsuleCollider::YAxis, CapsuleCollider::ZAxis}) {
    GameObject* pill = engine.CreateGameObject("pill");
    pill->transform()->setPosition({-4, 0, 0});
    auto* capsule = pill->AddComponent<CapsuleCollider>();
    capsule->direction = direction;
    capsule->height = 3.0f;
    capsule->radius = 0.5f;
    t = Of(*capsule);
    ExpectFacesOutwards(t, {-4, 0, 0});
    float reach = 0.0f;
    // The direction constant also serves as the index of the vector component that lies along the
    // capsule.
    for (const Vector3& v : t.vertices) reach = std::max(reach, std::fabs((v - Vector3(-4, 0, 0))[direction]));
    // The height of 3 includes the round caps, hence 1.5 each way. Caps added on top would reach
    // 2.0.
    EXPECT_NEAR(reach, 1.5f, 1e-4f) << "direction " << direction;
  }
}

TEST_F(PhysicsTest, AMeshColliderKeepsItsTrianglesAndRefusesBadIndices) {
  LogCapture log;
  GameObject* go = engine.CreateGameObject("ramp");
  go->transform()->setPosition({0, 1, 0});
  auto* mesh = go->AddComponent<MeshCollider>();
  mesh->SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 2, 1});
  // Indices 1 and 2 have no vertex here. The call is refused with one log line and the earlier
  // triangle stays, as the checks below show.
  mesh->SetMesh({{0, 0, 0}}, {0, 1, 2});
  EXPECT_EQ(log.Lines().size(), 1u);
  Triangles t = Of(*mesh);
  ASSERT_EQ(t.indices, (std::vector<int>{0, 2, 1}));
  EXPECT_EQ(t.vertices[1], Vector3(1, 1, 0));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(engine, {0.2f, 3, 0.2f}, Vec3::down, hit));
  EXPECT_NEAR(hit.point.y, 1.0f, 1e-4f);
}

TEST_F(PhysicsTest, ScaleAndShapeChangesReachTheWorld) {
  BoxCollider* box = Box("box", {0, 0, 5}, {1, 1, 1});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(engine, {0, 0.9f, 0}, Vec3::forward, hit) == false);
  // Half the height grows from 0.5 to 1.0, so the ray at 0.9 now meets the box. The later size of
  // 0.5 under the same scale gives 0.25 * 2 = 0.5, and it passes over again.
  box->transform()->localScale = {1, 2, 1};
  engine.RunFrames(2);
  ASSERT_TRUE(Physics::Raycast(engine, {0, 0.9f, 0}, Vec3::forward, hit));
  box->size = {1, 0.5f, 1};
  engine.RunFrames(2);
  EXPECT_FALSE(Physics::Raycast(engine, {0, 0.9f, 0}, Vec3::forward, hit));
}
