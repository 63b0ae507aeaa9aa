// Her visible figure on her prefab: the parts a player should recognise, her
// eyes drawn and lit with her perception's materials, poses that follow her
// animator's states and, for her stride, the ground she covers, and a mouth
// that opens with her voice.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/LipSync.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "yandere/ai/KuruneFigure.h"
#include "yandere/ai/YandereAI.h"
#include "yandere/ai/YandereController.h"
#include "yandere/ai/YandereFacialControl.h"
#include "yandere/ai/YanderePrefab.h"
#include "yandere/ai/YandereSounds.h"

namespace {

using engine::Vector3;
using Joint = KuruneFigure::Joint;
using P = YandereController::Param;

// The path is built from a compile-time source directory, so the tests do not depend on the
// working directory.
std::filesystem::path Assets() { return std::filesystem::path(KURUNE_SOURCE_DIR) / "assets"; }

// Each test gets her prefab in a fresh engine, placed at the origin without rotation, so world
// heights are also heights over her feet until she is moved.
class Figure : public ::testing::Test {
 protected:
  void SetUp() override {
    // This silences the printed output; LogCapture still receives the messages.
    engine::Log::SetPrinting(false);
    her = game.Instantiate(yandere_prefab::YanderePrefab(Assets()), engine::Vec3::zero, engine::Quat::identity,
                           nullptr);
    ASSERT_NE(her, nullptr);
    figure = her->GetComponent<KuruneFigure>();
    ASSERT_NE(figure, nullptr);
    anim = her->GetComponent<engine::Animator>();
    ai = her->GetComponent<YandereAI>();
    game.RunFrames(2);
  }

  // Gives null when no part has that name, so callers that are not sure of a part assert on it
  // first.
  engine::Transform* Part(const std::string& name) const { return FindBelow(her->transform(), name); }
  // Searches depth first, starting with the transform itself, and returns the first match. With
  // duplicate names the one met earliest in child order wins.
  static engine::Transform* FindBelow(engine::Transform* t, const std::string& name) {
    if (t->gameObject()->name() == name) return t;
    for (engine::Transform* child : t->children())
      if (engine::Transform* found = FindBelow(child, name)) return found;
    return nullptr;
  }
  /// Her knife hand's place relative to her feet.
  Vector3 Hand() const {
    // Taken in her own space, so that walking or moving her does not change the reading; x is to
    // her right and z ahead.
    return her->transform()->InverseTransformPoint(
        her->GetComponent<YandereController>()->settings.handTransToFollow->position());
  }
  float HipsHeight() const { return figure->joint(Joint::Hips)->position().y - her->transform()->position().y; }
  Vector3 LeftFoot() const {
    return her->transform()->InverseTransformPoint(Part("Shoe_L")->position());
  }
  /// Walks her `metres` straight ahead over `frames` frames.
  void Walk(float metres, int frames) {
    // The distance is spread evenly with one frame per step, since the figure measures ground from
    // frame to frame. Walk(0.325, 10) moves her 0.0325 m a frame. The move is along world z, which
    // is ahead of her as long as she is not turned.
    for (int i = 0; i < frames; ++i) {
      her->transform()->setPosition(her->transform()->position() + Vector3{0, 0, metres / static_cast<float>(frames)});
      game.Frame();
    }
  }

  // Declared before the engine, so it is listening before her prefab wakes and is destroyed after
  // the engine is.
  engine::LogCapture log;
  engine::Engine game;
  engine::GameObject* her = nullptr;
  KuruneFigure* figure = nullptr;
  engine::Animator* anim = nullptr;
  YandereAI* ai = nullptr;
};

TEST_F(Figure, SheIsAGirlOfAboutOneSixtyTwoMadeOfNamedPartsOnHerJoints) {
  for (int j = 0; j < KuruneFigure::kJointCount; ++j) {
    engine::Transform* joint = figure->joint(static_cast<Joint>(j));
    ASSERT_NE(joint, nullptr) << KuruneFigure::kJointNames[j];
    EXPECT_EQ(joint->gameObject()->name(), KuruneFigure::kJointNames[j]);
    EXPECT_TRUE(joint->IsChildOf(her->transform()));
  }
  EXPECT_EQ(figure->joint(Joint::LowerArmR)->parent(), figure->joint(Joint::UpperArmR));
  EXPECT_EQ(figure->joint(Joint::Head)->parent(), figure->joint(Joint::Neck));
  for (const char* name : {"HairBack", "HairCap", "Bangs", "SideLock_L", "SideLock_R", "Face", "Eye_L", "Eye_R",
                           "Blouse", "Collar", "RibbonKnot", "Skirt", "Thigh_L", "Stocking_R", "Shoe_L", "Shoe_R",
                           "Hand_L", "Hand_R"}) {
    engine::Transform* part = Part(name);
    ASSERT_NE(part, nullptr) << name;
    auto* renderer = part->gameObject()->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr) << name;
    EXPECT_TRUE(renderer->sharedMaterial(0)) << name;
  }
  EXPECT_TRUE(Part("Skirt")->gameObject()->GetComponent<engine::MeshRenderer>()->mesh->Validate());

  // Her height is the top of her hair over her feet.
  float top = 0.0f;
  // She stands at the origin, so the highest point of any renderer's bounds is her height. It must
  // lie between 1.58 and 1.66.
  for (const auto* renderer : her->GetComponentsInChildren<engine::MeshRenderer>())
    top = std::max(top, renderer->bounds().max.y);
  EXPECT_NEAR(top, 1.62f, 0.04f);
  // On the full prefab the figure finds all it looks for. The mannequin test further down shows
  // the messages it logs otherwise.
  EXPECT_FALSE(log.Contains("KuruneFigure"));
}

TEST_F(Figure, BothKnivesHaveBladesAndRideInHerRightHand) {
  auto* controller = her->GetComponent<YandereController>();
  ASSERT_EQ(controller->settings.knifes.size(), 2u);
  std::vector<const engine::Mesh*> blades;
  for (const auto& knife : controller->settings.knifes) {
    auto* renderer = knife->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr) << knife->name();
    ASSERT_TRUE(renderer->mesh);
    EXPECT_TRUE(renderer->mesh->Validate());
    blades.push_back(renderer->mesh.get());
    // IsChildOf accepts deeper descendants, so the knives may hang from any transform below the
    // lower arm and still follow it.
    EXPECT_TRUE(knife->transform()->IsChildOf(figure->joint(Joint::LowerArmR))) << knife->name();
  }
  // The swap shows: the threat knife is the bigger blade, and only one is out at a time.
  EXPECT_GT(blades[1]->bounds().size().z, blades[0]->bounds().size().z);
  EXPECT_TRUE(controller->settings.knifes[0]->GetComponent<engine::MeshRenderer>()->isShown());
  EXPECT_FALSE(controller->settings.knifes[1]->GetComponent<engine::MeshRenderer>()->isShown());
}

TEST_F(Figure, HerEyesAreHerPerceptionsEyeMaterialAndGlowWithWhatItSets) {
  ASSERT_TRUE(ai->eyeMat);
  // The pointers are compared, not the looks: the eyes must share the very material that her
  // perception changes, or its changes would not show on them.
  for (const char* eye : KuruneFigure::kEyeNames)
    EXPECT_EQ(Part(eye)->gameObject()->GetComponent<engine::MeshRenderer>()->sharedMaterial(0), ai->eyeMat);
  // The mood swap of her perception changes what her eyes are drawn with.
  ai->yandereEyeTexture = "KuruneEyeCalm";
  // Nothing is assigned to the eye renderer here. The new texture shows up through the shared
  // material.
  ai->SwitchKuruneEye(KuruneState::Yandere);
  EXPECT_EQ(Part("Eye_L")->gameObject()->GetComponent<engine::MeshRenderer>()->sharedMaterial(0)->mainTexture(),
            "KuruneEyeCalm");

  const auto emission = [](const engine::Material& m) { return m.GetColor(engine::MaterialProperty::EmissionColor); };
  EXPECT_EQ(emission(*ai->eyeMat).r, 0.0f);
  // The violent glow: the eye glow overlay's alpha.
  ASSERT_TRUE(ai->eyeShader);
  ai->eyeShader->setColor({1, 1, 1, 1});
  // The emission is worked out during a frame, so one has to pass after each change before it can
  // be read.
  game.Frame();
  EXPECT_GT(emission(*ai->eyeMat).r, 0.5f);
  // The colour stays white and only the alpha drops, which shows that the glow follows alpha.
  ai->eyeShader->setColor({1, 1, 1, 0});
  game.Frame();
  EXPECT_EQ(emission(*ai->eyeMat).r, 0.0f);

  // The near glow: "_SelfLitIntensity" on every material her perception lights.
  const auto& lit = ai->toonShader;
  EXPECT_NE(std::find(lit.begin(), lit.end(), ai->eyeMat), lit.end());
  // A body material missing from the list would stay dark while the rest of her glows.
  for (const auto& material : figure->bodyMaterials())
    EXPECT_NE(std::find(lit.begin(), lit.end(), material), lit.end()) << material->name();
  // Set on each listed material, a small value of 0.1 must already give some emission.
  for (const auto& material : lit) material->SetFloat(YandereAI::kSelfLitProperty, 0.1f);
  game.Frame();
  for (const auto& material : lit) EXPECT_GT(emission(*material).r, 0.0f) << material->name();
}

TEST(FigureMaterials, AnEyeMaterialSetBeforeSheWakesIsTheOneHerEyesUse) {
  engine::Log::SetPrinting(false);
  engine::Engine game;
  auto designed = std::make_shared<engine::Material>("DesignedEyes");
  engine::GameObject* her = nullptr;
  {
    // Inside the scope she has not woken yet, so the material is in place before the figure looks
    // for one. Had it been set later, the figure would already have chosen its eye material.
    engine::Engine::BuildScope scope(game);
    her = game.Instantiate(yandere_prefab::YanderePrefab(Assets()), engine::Vec3::zero, engine::Quat::identity,
                           nullptr);
    her->GetComponent<YandereAI>()->eyeMat = designed;
  }
  EXPECT_EQ(her->GetComponent<KuruneFigure>()->eyeMaterial(), designed);
  EXPECT_EQ(her->GetComponent<YandereAI>()->eyeMat, designed);
}

TEST(FigureAlone, WithoutHerMindOrAnimatorSheStillStandsAndTheLogSaysWhatIsMissing) {
  engine::Log::SetPrinting(false);
  engine::LogCapture log;
  engine::Engine game;
  engine::GameObject* mannequin = game.scenes().GetActiveScene()->CreateGameObject("Mannequin");
  auto* figure = mannequin->AddComponent<KuruneFigure>();
  game.RunFrames(3);
  // The joints are built without an Animator, and the hips stand at the same 0.86 as on the full
  // prefab.
  ASSERT_NE(figure->joint(Joint::Hips), nullptr);
  EXPECT_NEAR(figure->joint(Joint::Hips)->position().y, 0.86f, 0.03f);
  // With no YandereAI to supply an eye material, the figure still has to provide one.
  EXPECT_TRUE(figure->eyeMaterial());
  EXPECT_TRUE(log.Contains("Mannequin: KuruneFigure has no Animator"));
  EXPECT_TRUE(log.Contains("Mannequin: KuruneFigure has no YandereAI"));
  EXPECT_TRUE(log.Contains("Mannequin: KuruneFigure finds no handTransToFollow"));
  EXPECT_TRUE(log.Contains("Mannequin: KuruneFigure has no LipSync"));
}

TEST_F(Figure, HerMouthIsShutWhileSheIsSilentAndOpensAsLoudAsSheSpeaks) {
  engine::Transform* mouth = Part("Mouth");
  ASSERT_NE(mouth, nullptr);
  const Vector3 shutSize = mouth->localScale;
  const Vector3 shutAt = mouth->localPosition;
  // Half a second without sound must leave the scale exactly as it was, so no idle motion may
  // touch the mouth.
  game.RunFrames(30);
  EXPECT_EQ(mouth->localScale, shutSize) << "silent, her mouth moved";

  // Half a second at half of full scale (a shout), then half a second of silence.
  std::vector<float> samples(8000, 0.0f);
  std::fill(samples.begin(), samples.begin() + 4000, 0.5f);
  engine::LipSync* lips = her->GetComponent<YandereFacialControl>()->lipSync.get();
  ASSERT_NE(lips, nullptr);
  lips->Play(engine::AudioClip::FromSamples("shout", samples, 1, 8000));
  // The height of the fully open mouth. The shout has to reach it, to within 2 percent.
  const float wide = shutSize.y * (1.0f + KuruneFigure::kMouthStretch);
  game.Frame();
  EXPECT_GT(mouth->localScale.y, shutSize.y);
  // After one frame the mouth must have covered less than half of the way to fully open.
  EXPECT_LT(mouth->localScale.y, shutSize.y + 0.5f * (wide - shutSize.y)) << "it eases open, no jump";
  // That makes 21 frames, or 0.35 s at 60 frames a second, still inside the loud half second.
  game.RunFrames(20);
  EXPECT_NEAR(mouth->localScale.y, wide, 0.02f * wide);
  // Her lower lip drops and the mouth sinks into her face; its top edge and front stay.
  EXPECT_LT(mouth->localPosition.y, shutAt.y);
  // The top edge is the centre plus half the height, so when the height grows by some amount the
  // centre has to sink by half of it. The same holds for the front along z.
  EXPECT_NEAR(mouth->localPosition.y + mouth->localScale.y * 0.5f, shutAt.y + shutSize.y * 0.5f, 1e-5f);
  EXPECT_NEAR(mouth->localPosition.z + mouth->localScale.z * 0.5f, shutAt.z + shutSize.z * 0.5f, 1e-5f);

  // 51 frames in all, or 0.85 s: past the loud half but before the clip ends at 1 s. The mouth is
  // therefore closing because of the silence, not because playback stopped.
  game.RunFrames(30);  // the silent half of the line
  EXPECT_TRUE(lips->IsPlaying());
  EXPECT_LT(figure->mouthOpen(), 0.02f);
  EXPECT_NEAR(mouth->localScale.y, shutSize.y, 0.02f * shutSize.y);
}

TEST_F(Figure, HerPoseFollowsHerAnimatorState) {
  // Half a second lets the standing pose settle before it is taken as the baseline for the cases
  // below.
  game.RunFrames(30);
  const float standingHips = HipsHeight();
  const Vector3 restingHand = Hand();
  const Vector3 restingHead = her->transform()->InverseTransformPoint(figure->joint(Joint::Head)->position());
  EXPECT_NEAR(standingHips, 0.86f, 0.03f);
  EXPECT_LT(restingHand.y, 1.0f);

  // Each case sets an animator flag, checks the pose and clears the flag again. The functions
  // capture the baselines by reference and run within this test.
  struct Case {
    const char* what;
    std::function<void()> start;
    std::function<void()> check;
    std::function<void()> stop;
  };
  const std::vector<Case> cases = {
      {"crouching, her hips sink low",
       [&] { anim->SetBool(P::CrouchingHide, true); }, [&] { EXPECT_LT(HipsHeight(), standingHips - 0.3f); },
       [&] { anim->SetBool(P::CrouchingHide, false); }},
      {"threatening, her knife is raised over her head",
       [&] { anim->SetBool(P::Attacking, true); }, [&] { EXPECT_GT(Hand().y, 1.6f); },
       [&] { anim->SetBool(P::Attacking, false); }},
      {"stalking from the right, she leans out to her right",
       [&] { anim->SetBool(P::IsStalkingRight, true); },
       [&] {
         const Vector3 head = her->transform()->InverseTransformPoint(figure->joint(Joint::Head)->position());
         EXPECT_GT(head.x, restingHead.x + 0.1f);
       },
       [&] { anim->SetBool(P::IsStalkingRight, false); }},
      {"stalking from the left, she leans out to her left",
       [&] { anim->SetBool(P::IsStalkingLeft, true); },
       [&] {
         const Vector3 head = her->transform()->InverseTransformPoint(figure->joint(Joint::Head)->position());
         EXPECT_LT(head.x, restingHead.x - 0.1f);
       },
       [&] { anim->SetBool(P::IsStalkingLeft, false); }},
      {"walking, her legs part", [&] { anim->SetBool(P::IsWalking, true); },
       [&] {
         // Setting the flag alone does not part her legs, because the stride follows ground
         // covered. At a quarter of the cycle the legs are well apart, while at other points they
         // pass each other.
         Walk(0.325f, 10);  // a quarter of her stride cycle: one leg forward, one back
         EXPECT_GT(std::abs(figure->pose().legL.swing - figure->pose().legR.swing), 30.0f);
         EXPECT_GT(std::abs(LeftFoot().z), 0.1f);
       },
       [&] { anim->SetBool(P::IsWalking, false); }},
      {"looking around, her head turns", [&] { anim->SetBool(P::IsLookingAround, true); },
       [&] {
         float widest = 0.0f;
         // The head swings from side to side, so a single reading could catch it near the middle.
         // The widest turn over 200 frames, about 3.3 s, is compared instead.
         for (int i = 0; i < 200; ++i) {  // one whole look, to both sides
           game.Frame();
           widest = std::max(widest, std::abs(figure->pose().headTurn));
         }
         EXPECT_GT(widest, 45.0f);
       },
       [&] { anim->SetBool(P::IsLookingAround, false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.start();
    game.RunFrames(30);
    c.check();
    c.stop();
    // She has to return to the standing pose before the next case starts, or one pose would blend
    // into the next. The hips check confirms it.
    game.RunFrames(30);
    EXPECT_NEAR(HipsHeight(), standingHips, 0.03f);
  }
}

TEST_F(Figure, HerSliceCarriesTheKnifeAcrossHerBody) {
  anim->SetTrigger("NewAttackSlice1");
  // Early in the slice the hand must be more than 0.2 to her right. Thirty frames later it must
  // have moved more than 0.3 to the left, so from 0.25 it would end beyond -0.05, past her middle.
  game.RunFrames(8);
  const float start = Hand().x;
  game.RunFrames(30);
  EXPECT_GT(start, 0.2f);
  EXPECT_LT(Hand().x, start - 0.3f);
}

TEST_F(Figure, HerStrideAdvancesWithTheGroundSheCoversNotWithTime) {
  anim->SetBool(P::IsWalking, true);
  // The blend into walking has to be over first, or the foot would still move while she walks on
  // the spot.
  game.RunFrames(30);
  const float cycle = figure->gaitCycle();
  const Vector3 foot = LeftFoot();
  game.RunFrames(60);  // walking on the spot for a second
  EXPECT_EQ(figure->gaitCycle(), cycle);
  EXPECT_NEAR(engine::Vec3::Distance(LeftFoot(), foot), 0.0f, 1e-5f);

  // Half of the walking cycle's length, in 20 small steps, must advance the gait by 0.5.
  Walk(KuruneFigure::kWalkCycle * 0.5f, 20);
  EXPECT_NEAR(figure->gaitCycle(), cycle + 0.5f, 1e-3f);
  EXPECT_GT(engine::Vec3::Distance(LeftFoot(), foot), 0.05f);

  // Being put somewhere else is no stride.
  her->transform()->setPosition(her->transform()->position() + Vector3{6, 0, 0});
  // She jumps 6 m in one frame, where the walk above moved a fortieth of a cycle a frame. The gait
  // must not count such a jump.
  game.Frame();
  EXPECT_NEAR(figure->gaitCycle(), cycle + 0.5f, 1e-3f);

  // Running covers more ground per cycle.
  anim->SetBool(P::IsRunning, true);
  // She stays in place while the pose changes to running, so the new starting value is read
  // without any distance mixed in.
  game.RunFrames(30);
  const float running = figure->gaitCycle();
  Walk(KuruneFigure::kRunCycle * 0.25f, 10);
  // Repeat folds the difference into 0 to 1, so a cycle that starts over between the readings does
  // no harm: from 0.9 to 0.15 gives -0.75, which becomes 0.25.
  EXPECT_NEAR(engine::Mathf::Repeat(figure->gaitCycle() - running, 1.0f), 0.25f, 1e-3f);
}

TEST_F(Figure, HerFootstepPointsRideOnHerAnklesAndLiftAsSheWalks) {
  const YandereSounds* steps = her->GetComponent<YandereSounds>();
  ASSERT_TRUE(steps && steps->footR && steps->footL);
  anim->SetBool(P::IsWalking, true);
  game.RunFrames(30);
  // The start values lie far outside the reach of a foot, so the first reading replaces both.
  float lowest[2] = {10.0f, 10.0f}, highest[2] = {-10.0f, -10.0f};
  // The 80 steps add up to exactly one walking cycle, so each foot goes through both its lowest
  // and its highest point wherever in the cycle she starts.
  for (int i = 0; i < 80; ++i) {
    Walk(KuruneFigure::kWalkCycle / 80.0f, 1);
    const engine::Transform* feet[2] = {steps->footR.get(), steps->footL.get()};
    for (int f = 0; f < 2; ++f) {
      const float height = feet[f]->position().y - her->transform()->position().y;
      lowest[f] = std::min(lowest[f], height);
      highest[f] = std::max(highest[f], height);
    }
  }
  for (int f = 0; f < 2; ++f) {
    // Each foot has to pass kStepHeight in both directions. A foot that stayed on one side of it
    // would never show a step.
    EXPECT_LT(lowest[f], YandereSounds::kStepHeight) << "foot " << f << " comes down";
    EXPECT_GT(highest[f], YandereSounds::kStepHeight) << "foot " << f << " lifts";
  }
}

TEST(FigurePoses, TheSamePlayPosesHerTheSame) {
  engine::Log::SetPrinting(false);
  // Each call builds its own engine and returns the rotations by value, so nothing carries over
  // from the first play to the second.
  auto play = [] {
    engine::Engine game;
    engine::GameObject* her = game.Instantiate(yandere_prefab::YanderePrefab(Assets()), engine::Vec3::zero,
                                               engine::Quat::identity, nullptr);
    her->GetComponent<engine::Animator>()->SetBool(P::IsLookingAround, true);
    // 75 frames are 1.25 s, which is partway through a look, so the joints are compared in motion
    // and not at rest.
    game.RunFrames(75);
    std::vector<engine::Quaternion> joints;
    for (int j = 0; j < KuruneFigure::kJointCount; ++j)
      joints.push_back(her->GetComponent<KuruneFigure>()->joint(static_cast<Joint>(j))->localRotation);
    return joints;
  };
  EXPECT_EQ(play(), play());
}

}  // namespace
