/*
 * Tests her gaze, her material sets and her body's answer to damage, each on a small engine of its
 * own. The gaze tests run frames and compare the look point and weight with values worked out from
 * elapsed time. The material tests give every material a distinct name, so a slot's name tells
 * which set was put there. Faulty setups are judged by the captured log together with the state
 * left behind.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerBuilder.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"
#include "yandere/ai/NPCBodyPart.h"
#include "yandere/ai/NPCLookAt.h"
#include "yandere/ai/YandereGraphicQualityManager.h"

using namespace engine;

namespace {

// One object with an animator and the look-at, plus a head 1.5 above its origin. That height turns
// up again in the expected look points.
struct Gaze {
  Engine engine;
  GameObject* her = nullptr;
  Animator* anim = nullptr;
  Transform* head = nullptr;
  NPCLookAt* look = nullptr;

  // The head object is created either way; `withHead` decides only whether the look-at is given
  // it.
  explicit Gaze(bool withHead) {
    Engine::BuildScope scope(engine);
    her = engine.CreateGameObject("Kurune");
    anim = her->AddComponent<Animator>();
    anim->setController(AnimatorControllerBuilder("Kurune").Layer("Base", 1.0f, true).State("Idle", 1.0f, true).Build());
    head = engine.CreateGameObject("head", her->transform())->transform();
    head->localPosition = {0.0f, 1.5f, 0.0f};
    look = her->AddComponent<NPCLookAt>();
    if (withHead) look->head = head;
  }
};

TEST(FaceLookAt, WithoutAHeadTheLookAtLogsAndSwitchesItselfOff) {
  // Capturing starts before the rig is built, so a message logged during construction would be
  // caught as well.
  LogCapture log;
  Gaze gaze(false);
  gaze.engine.Frame();
  EXPECT_FALSE(gaze.look->enabled());
  EXPECT_TRUE(log.Contains("NPCLookAt has no head"));
}

TEST(FaceLookAt, TheLookPointStartsAheadAndSwingsTowardsTheTargetAtAFullTurnPerSecond) {
  Gaze gaze(true);
  gaze.engine.Frame();
  // One unit straight ahead of the head at (0, 1.5, 0).
  EXPECT_NEAR(glm::distance(gaze.look->lookAtPosition, Vector3(0.0f, 1.5f, 1.0f)), 0.0f, 1e-4f);
  gaze.look->lookAtTargetPosition = {1.0f, 0.0f, 0.0f};  // to her right; the height follows the head
  gaze.engine.Frame();
  const float dt = gaze.engine.time().deltaTime();
  const Vector3 direction = gaze.look->lookAtPosition - gaze.head->position();
  // The turn rate is in radians per second, hence the conversion. A full turn per second at 60
  // frames a second makes 6 degrees in this one frame.
  EXPECT_NEAR(Vec3::Angle(Vec3::forward, direction), Mathf::Rad2Deg * NPCLookAt::kTurnRate * dt, 0.05f);
  EXPECT_NEAR(direction.y, 0.0f, 1e-4f);
  // The quarter turn from ahead to her right takes 0.25 s at that rate, so 0.3 s is enough to
  // arrive and shows that the swing stops at the target.
  gaze.engine.RunSeconds(0.3f);
  EXPECT_NEAR(glm::distance(gaze.look->lookAtPosition, Vector3(1.0f, 1.5f, 0.0f)), 0.0f, 1e-3f);
}

TEST(FaceLookAt, TheWeightEasesInAndOutOverTheHeatAndCoolTimesAndReachesTheAnimator) {
  Gaze gaze(true);
  gaze.look->lookAtHeatTime = 0.5f;
  gaze.look->lookAtCoolTime = 0.1f;
  gaze.engine.RunSeconds(0.25f);
  // 0.25 s of a 0.5 s rise is half. The tolerance leaves room for one frame more or less, about
  // 0.033 of weight.
  EXPECT_NEAR(gaze.look->lookAtWeight, 0.5f, 0.05f);
  const LookAtRequest& request = gaze.anim->lookAt();
  EXPECT_FLOAT_EQ(request.weight, gaze.look->lookAtWeight);
  EXPECT_FLOAT_EQ(request.bodyWeight, 0.2f);
  EXPECT_FLOAT_EQ(request.headWeight, 0.5f);
  EXPECT_FLOAT_EQ(request.eyesWeight, 0.7f);
  EXPECT_FLOAT_EQ(request.clampWeight, 0.5f);
  gaze.engine.RunSeconds(0.3f);
  // 0.55 s have now passed, longer than the rise, so the weight must be held at 1.
  EXPECT_FLOAT_EQ(gaze.look->lookAtWeight, 1.0f);
  gaze.look->looking = false;
  gaze.engine.RunFrames(3);  // 3/60 s of a 0.1 s fall
  EXPECT_NEAR(gaze.look->lookAtWeight, 0.5f, 1e-3f);
  gaze.engine.RunFrames(3);
  EXPECT_FLOAT_EQ(gaze.look->lookAtWeight, 0.0f);
}

std::shared_ptr<Material> Mat(const char* name) { return std::make_shared<Material>(name); }

// Five renderers with four named slots each: the first three are her body, the last two her
// knives. `body` and `knives` keep the same renderers that the component is given, so tests can
// inspect what it changed.
struct Wardrobe {
  Engine engine;
  YandereGraphicQualityManager* quality = nullptr;
  std::vector<Renderer*> body, knives;

  explicit Wardrobe(int qualityLevel) {
    // The level is set before the component exists, so it is in place whenever the component first
    // reads it.
    engine.System<RenderWorld>().quality.SetQualityLevel(qualityLevel);
    Engine::BuildScope scope(engine);
    quality = engine.CreateGameObject("Kurune")->AddComponent<YandereGraphicQualityManager>();
    for (int i = 0; i < 5; ++i) {
      auto* renderer = engine.CreateGameObject("part")->AddComponent<MeshRenderer>();
      renderer->setSharedMaterials({Mat("n0"), Mat("n1"), Mat("n2"), Mat("n3")});
      (i < 3 ? body : knives).push_back(renderer);
      (i < 3 ? quality->meshToChangeMat : quality->knifeMesh).emplace_back(renderer);
    }
    // The plain set has a fourth material for the knives; the bloody set has only the three for
    // her body.
    quality->lowerMaterials = {Mat("low0"), Mat("low1"), Mat("low2"), Mat("lowKnife")};
    quality->bloodMaterials = {Mat("blood0"), Mat("blood1"), Mat("blood2")};
  }
  std::string Slot(Renderer* renderer, int slot) { return renderer->sharedMaterial(slot)->name(); }
};

TEST(FaceMaterials, AtTheLowestQualityLevelSheWearsThePlainSetFromTheFirstFrame) {
  Wardrobe low(YandereGraphicQualityManager::kLowQualityLevel);
  low.engine.Frame();
  EXPECT_EQ(low.Slot(low.body[0], 0), "low0");
  EXPECT_EQ(low.Slot(low.body[0], 1), "n1");
  EXPECT_EQ(low.Slot(low.body[0], 2), "low2");
  // On the first body mesh, slots 0 and 3 share the first material, slot 2 takes the third, and
  // slot 1 keeps its own. The other two meshes are checked at slot 0 only.
  EXPECT_EQ(low.Slot(low.body[0], 3), "low0");
  EXPECT_EQ(low.Slot(low.body[1], 0), "low1");
  EXPECT_EQ(low.Slot(low.body[2], 0), "low2");
  for (Renderer* knife : low.knives) EXPECT_EQ(low.Slot(knife, 0), "lowKnife");

  Wardrobe high(3);
  high.engine.Frame();
  EXPECT_EQ(high.Slot(high.body[0], 0), "n0");
}

TEST(FaceMaterials, TheBloodySetDressesHerBodyButNotHerKnives) {
  Wardrobe w(3);
  w.engine.Frame();
  w.quality->PutBloodMaterials();
  EXPECT_EQ(w.Slot(w.body[0], 0), "blood0");
  EXPECT_EQ(w.Slot(w.body[0], 2), "blood2");
  EXPECT_EQ(w.Slot(w.body[0], 3), "blood0");
  EXPECT_EQ(w.Slot(w.body[1], 0), "blood1");
  EXPECT_EQ(w.Slot(w.body[2], 0), "blood2");
  EXPECT_EQ(w.Slot(w.knives[0], 0), "n0");
}

TEST(FaceMaterials, AShortMaterialSetIsLoggedAndChangesNothing) {
  Wardrobe w(3);
  w.engine.Frame();
  // Two materials remain where three are needed. Slot 0 of the first mesh would need only the
  // first, which is still there, so finding n0 shows that the size is checked before that slot is
  // touched.
  w.quality->bloodMaterials.resize(2);
  LogCapture log;
  w.quality->PutBloodMaterials();
  EXPECT_TRUE(log.Contains("bloodMaterials needs 3 materials"));
  EXPECT_EQ(w.Slot(w.body[0], 0), "n0");
}

TEST(FaceBodyPart, DamageSentToHerBodyIsTakenAndIgnored) {
  Engine engine;
  GameObject* arm = engine.CreateGameObject("arm");
  arm->AddComponent<NPCBodyPart>();
  LogCapture log;
  // No frame is run: the log is read straight after sending, and the message's name must not
  // appear in it.
  engine.SendMessage(arm, NPCBodyPart::kDamageMessage, 25.0f);
  EXPECT_FALSE(log.Contains("ApplyDamage"));
}

}  // namespace
