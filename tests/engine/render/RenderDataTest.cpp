/*
 * Checks the data that rendering reads, without drawing anything: materials, meshes and their
 * bounds, particle and trail lifetimes, and quality settings. Bad input is expected to give null
 * or false or to leave the old value, along with a log line, so a LogCapture is made before the
 * calls it watches. Particles and trails need the engine to run; their state is read between
 * stretches of simulated time that fall on either side of a duration or lifetime.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/TrailRenderer.h"

using namespace engine;

namespace {

TEST(Materials, MissingPropertiesReadAsTheUsualDefaults) {
  Material m("glow");
  EXPECT_EQ(m.color(), Color::white());
  EXPECT_EQ(m.GetColor(MaterialProperty::EmissionColor), Color::black());
  EXPECT_EQ(m.GetFloat("_SelfLitIntensity"), 0.0f);
  EXPECT_TRUE(m.mainTexture().empty());
  // Reading a missing property gives a default, so only HasProperty can tell it from one that was
  // set to that value.
  EXPECT_FALSE(m.HasProperty("_BloodAmount"));
  m.SetFloat("_BloodAmount", 0.7f);
  m.setMainTexture("Walls/brick");
  EXPECT_TRUE(m.HasProperty("_BloodAmount"));
  EXPECT_EQ(m.GetFloat("_BloodAmount"), 0.7f);
  EXPECT_EQ(m.GetTexture("_MainTex"), "Walls/brick");
}

TEST(Materials, ChangingOneRenderersMaterialLeavesTheSharedOneAlone) {
  Engine engine;
  auto shared = std::make_shared<Material>("lamp glow");
  MeshRenderer* a = engine.CreateGameObject("lamp a")->AddComponent<MeshRenderer>();
  MeshRenderer* b = engine.CreateGameObject("lamp b")->AddComponent<MeshRenderer>();
  a->setSharedMaterials({std::make_shared<Material>("body"), shared});
  b->setSharedMaterials({std::make_shared<Material>("body"), shared});

  // The first material(1) call gives this renderer its own copy in that slot, so the write reaches
  // neither the shared material nor the other lamp.
  a->material(1)->SetColor(MaterialProperty::EmissionColor, Color::white());
  EXPECT_EQ(a->material(1)->GetColor(MaterialProperty::EmissionColor), Color::white());
  EXPECT_EQ(shared->GetColor(MaterialProperty::EmissionColor), Color::black());
  EXPECT_EQ(b->sharedMaterial(1), shared);
  // The copy is made once; later calls reach the same copy.
  EXPECT_EQ(a->material(1), a->material(1));

  a->setSharedMaterial(3, shared);  // grows the slot list
  // Slot 3 needs four slots; the skipped slot 2 is left null.
  EXPECT_EQ(a->materialCount(), 4);
  EXPECT_EQ(a->sharedMaterial(2), nullptr);
}

TEST(Materials, AMissingSlotIsReportedNotCrashed) {
  LogCapture log;
  Engine engine;
  MeshRenderer* r = engine.CreateGameObject("knife")->AddComponent<MeshRenderer>();
  EXPECT_EQ(r->material(0), nullptr);
  EXPECT_EQ(r->sharedMaterial(5), nullptr);
  EXPECT_TRUE(log.Contains("knife"));
}

TEST(Meshes, ValidationCatchesArraysThatDoNotFit) {
  struct Case {
    const char* what;
    Mesh mesh;
    bool valid;
  };
  const std::vector<Vector3> tri{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  // The mesh fields run name, vertices, normals, uvs, triangles. Empty normals or uvs are allowed,
  // but given ones must match the three vertices, and indices must come in threes and lie between
  // 0 and 2.
  const Case cases[] = {
      {"a whole triangle", {"ok", tri, {}, {}, {0, 1, 2}}, true},
      {"normals for every vertex", {"ok", tri, tri, {}, {0, 1, 2}}, true},
      {"too few normals", {"bad", tri, {{0, 0, 1}}, {}, {0, 1, 2}}, false},
      {"too few uvs", {"bad", tri, {}, {{0, 0}}, {0, 1, 2}}, false},
      {"half a triangle", {"bad", tri, {}, {}, {0, 1}}, false},
      {"an index past the end", {"bad", tri, {}, {}, {0, 1, 3}}, false},
      {"a negative index", {"bad", tri, {}, {}, {0, -1, 2}}, false},
  };
  for (const Case& c : cases) {
    // A new capture for each case keeps an earlier bad mesh's line from being found here.
    LogCapture log;
    EXPECT_EQ(c.mesh.Validate(), c.valid) << c.what;
    EXPECT_EQ(log.Contains("Mesh 'bad'"), !c.valid) << c.what;
  }
}

TEST(Meshes, ARendererTakesItsBoundsFromItsShapeAndItsTransform) {
  Engine engine;
  GameObject* go = engine.CreateGameObject("pillar");
  go->transform()->setPosition({10.0f, 0.0f, 0.0f});
  go->transform()->setRotation(Quat::Euler(0.0f, 0.0f, 90.0f));  // lies on its side
  auto* r = go->AddComponent<MeshRenderer>();
  r->primitive = PrimitiveType::Cylinder;
  // The upright cylinder is 2 tall and 1 wide; turned 90 degrees about z, those sizes swap between
  // x and y.
  const Bounds lying = r->bounds();
  EXPECT_NEAR(lying.size().x, 2.0f, 1e-4f);
  EXPECT_NEAR(lying.size().y, 1.0f, 1e-4f);
  EXPECT_NEAR(lying.center().x, 10.0f, 1e-4f);

  auto mesh = std::make_shared<Mesh>();
  mesh->vertices = {{0, 0, 0}, {4, 0, 0}, {0, 0, 3}};
  // Once set, the mesh takes over from the primitive: x reaches 10 + 4 = 14 and z reaches 3.
  r->mesh = mesh;
  go->transform()->setRotation(Quat::identity);
  EXPECT_NEAR(r->bounds().max.x, 14.0f, 1e-4f);
  EXPECT_NEAR(r->bounds().max.z, 3.0f, 1e-4f);
}

TEST(Particles, AOneShotEmitterStopsEmittingAfterItsDurationAndEndsWhenItsParticlesDie) {
  Engine engine;
  ParticleSystem* fx = nullptr;
  {
    Engine::BuildScope build(engine);
    fx = engine.CreateGameObject("blood")->AddComponent<ParticleSystem>();
    fx->loop = false;
    fx->duration = 1.0f;
    fx->startLifetime = 0.5f;
  }
  EXPECT_TRUE(fx->isEmitting());
  // Emission ends at 1.0 s, but a particle born just before that lives until almost 1.5 s. At 1.1
  // s the system therefore still plays, and at 1.6 s nothing is left.
  engine.RunSeconds(1.1f);
  EXPECT_FALSE(fx->isEmitting());
  EXPECT_TRUE(fx->isPlaying());
  engine.RunSeconds(0.5f);
  EXPECT_FALSE(fx->isPlaying());
  fx->Play();
  EXPECT_TRUE(fx->isEmitting());
}

TEST(Particles, ALoopingEmitterGoesOnUntilStoppedAndTheEmissionSwitchOnlyPausesEmitting) {
  Engine engine;
  ParticleSystem* foam = nullptr;
  {
    Engine::BuildScope build(engine);
    foam = engine.CreateGameObject("foam")->AddComponent<ParticleSystem>();
    foam->duration = 0.5f;
    foam->startLifetime = 0.2f;
  }
  engine.RunSeconds(2.0f);
  EXPECT_TRUE(foam->isEmitting());
  // Two seconds make four rounds of 0.5 s, so the playback time has to wrap instead of adding up.
  EXPECT_LT(foam->playbackTime(), 0.5f);
  foam->emissionEnabled = false;
  EXPECT_FALSE(foam->isEmitting());
  EXPECT_TRUE(foam->isPlaying());
  foam->emissionEnabled = true;
  foam->Stop();
  // Waiting 0.25 s outlasts the 0.2 s lifetime, so particles alive at the Stop call have had time
  // to die.
  engine.RunSeconds(0.25f);
  EXPECT_TRUE(foam->isStopped());
}

TEST(Particles, AnEmitterThatDoesNotPlayOnAwakeWaitsForPlay) {
  Engine engine;
  ParticleSystem* fx = nullptr;
  {
    Engine::BuildScope build(engine);
    fx = engine.CreateGameObject("sparks")->AddComponent<ParticleSystem>();
    // Set after AddComponent, yet it still decides whether the emitter starts, so waking has to
    // wait until the build scope closes.
    fx->playOnAwake = false;
  }
  EXPECT_TRUE(fx->isStopped());
  fx->Play();
  EXPECT_TRUE(fx->isPlaying());
  fx->Clear();
  EXPECT_TRUE(fx->isStopped());
}

TEST(Trails, PointsAreLaidWhileEmittingAndFadeAfterTheirTime) {
  Engine engine;
  GameObject* knife = engine.CreateGameObject("knife");
  auto* trail = knife->AddComponent<TrailRenderer>();
  trail->time = 0.11f;
  for (int i = 0; i < 10; ++i) {
    knife->transform()->setPosition({static_cast<float>(i), 0.0f, 0.0f});
    engine.Frame();
  }
  // A point lives 0.11 s: this frame's and those of the six frames before remain.
  ASSERT_EQ(trail->points().size(), 7u);
  EXPECT_EQ(trail->points().back().position.x, 9.0f);
  // Seven points reach back from x = 9 to x = 3.
  EXPECT_NEAR(trail->bounds().min.x, 3.0f, 1e-4f);
  trail->emitting = false;
  // No new points are laid now, and eight frames outlast the life of the newest one.
  engine.RunFrames(8);
  EXPECT_TRUE(trail->points().empty());
}

TEST(Quality, RefusesValuesTheSettingsDoNotHave) {
  LogCapture log;
  QualitySettings q;
  q.setAntiAliasing(4);
  q.setAntiAliasing(3);
  q.setShadowCascades(4);
  q.setShadowCascades(1);
  q.setBlendWeights(3);
  q.setMasterTextureLimit(4);
  q.setVSyncCount(-1);
  q.setShadowDistance(-5.0f);
  q.SetQualityLevel(4);
  q.SetQualityLevel(9);
  EXPECT_EQ(q.antiAliasing(), 4);
  EXPECT_EQ(q.shadowCascades(), 4);
  EXPECT_EQ(q.blendWeights(), 4);
  EXPECT_EQ(q.masterTextureLimit(), 0);
  EXPECT_EQ(q.vSyncCount(), 0);
  EXPECT_EQ(q.shadowDistance(), 50.0f);
  EXPECT_EQ(q.GetQualityLevel(), 4);
  // The seven refusals are anti-aliasing 3, one cascade, 3 blend weights, texture limit 4, vsync
  // -1, distance -5 and level 9; each leaves the earlier value standing.
  EXPECT_EQ(log.Count("QualitySettings: refused"), 7);
}

}  // namespace

namespace {

TEST(Meshes, PrimitiveGeometryFillsItsBoundsAndFacesOutward) {
  for (PrimitiveType type : {PrimitiveType::Box, PrimitiveType::Sphere, PrimitiveType::Capsule,
                             PrimitiveType::Cylinder, PrimitiveType::Quad}) {
    const Mesh mesh = BuildPrimitiveMesh(type, 12);
    const std::string what(PrimitiveName(type));
    // Asserted first, because the triangle loop below uses the indices without checking them.
    ASSERT_TRUE(mesh.Validate()) << what;
    ASSERT_FALSE(mesh.triangles.empty()) << what;
    const Bounds expected = PrimitiveBounds(type);
    const Bounds actual = mesh.bounds();
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(actual.min[axis], expected.min[axis], 1e-4f) << what << " axis " << axis;
      EXPECT_NEAR(actual.max[axis], expected.max[axis], 1e-4f) << what << " axis " << axis;
    }
    for (size_t t = 0; t < mesh.triangles.size(); t += 3) {
      const Vector3& a = mesh.vertices[static_cast<size_t>(mesh.triangles[t])];
      const Vector3& b = mesh.vertices[static_cast<size_t>(mesh.triangles[t + 1])];
      const Vector3& c = mesh.vertices[static_cast<size_t>(mesh.triangles[t + 2])];
      // The direction of the cross product gives the side the winding faces, and its length is
      // twice the area: corners (0,0,0), (1,0,0), (0,1,0) give (0,0,1), an area of 0.5.
      const Vector3 facing = glm::cross(b - a, c - a);
      ASSERT_GT(glm::length(facing), 0.0f) << what << " triangle " << t / 3 << " has no area";
      const Vector3 normal = mesh.normals[static_cast<size_t>(mesh.triangles[t])];
      EXPECT_NEAR(glm::length(normal), 1.0f, 1e-4f) << what;
      EXPECT_GT(glm::dot(facing, normal), 0.0f) << what << " triangle " << t / 3 << " faces inward";
      // Closed shapes are convex around their centre: every face looks away from it.
      if (type != PrimitiveType::Quad) {
        EXPECT_GT(glm::dot(facing, (a + b + c) / 3.0f), 0.0f) << what << " triangle " << t / 3;
      }
    }
  }
}

}  // namespace
