// Blood pools and drips fading out, and the washroom's water.
#include "TrapRig.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "kit/FloatingObject.h"
#include "level/BloodPoolControl.h"
#include "level/BloodShader.h"
#include "level/WallDripper.h"
#include "level/WaterTrigger.h"

using namespace leveltest;

namespace {

// Tests read blood values through the pointer that material() returns, the one the renderer hands
// out, and not through the material made here.
engine::Material* BloodLook(engine::GameObject& object) {
  auto* look = object.AddComponent<engine::MeshRenderer>();
  look->setSharedMaterial(0, std::make_shared<engine::Material>("Blood"));
  return look->material();
}

TEST_F(Traps, ABloodPoolSpreadsSlowsAndFadesAwayOnTheEngineClock) {
  engine::GameObject* pool = game->CreateGameObject("BloodPool");
  engine::Material* look = BloodLook(*pool);
  // The expectations below are worked out from these start values, so they are set before the
  // control is added and runs its first frame.
  look->SetFloat(BloodShader::MeshScale, 0.5f);
  look->SetFloat(BloodShader::Depth1, 2.0f);
  look->SetFloat(BloodShader::Depth2, 4.0f);
  auto* control = pool->AddComponent<BloodPoolControl>();
  engine::Ref<engine::GameObject> alive = pool;
  game->RunSeconds(1.0f);
  // The rate starts at 4 and falls by about 0.1 a second, so it averages 3.95 over the first
  // second: 0.5 + 3.95 = 4.45.
  EXPECT_NEAR(look->GetFloat(BloodShader::MeshScale), 0.5f + 4.0f - 0.05f, 0.1f) << "about 4 per second at first";
  EXPECT_NEAR(look->GetFloat(BloodShader::Depth2), 4.0f * 0.99f, 0.01f);
  game->RunSeconds(37.0f);
  // After 38 seconds in all the rate is 4 - 38 * 0.1 = 0.2, so the pool is still growing, just
  // before the fade may begin.
  EXPECT_NEAR(control->spreadRate, 0.2f, 0.01f);
  EXPECT_FLOAT_EQ(control->fadeAmount, 0.0f) << "no fade while it still spreads";
  // This brings the clock to 99 seconds. The rate ran out at about 40, which leaves the fade
  // nearly a minute to show.
  game->RunSeconds(61.0f);
  EXPECT_GT(look->GetFloat(BloodShader::Fade), 0.1f);
  EXPECT_FLOAT_EQ(control->spreadRate, 0.0f);
  EXPECT_FLOAT_EQ(look->GetFloat(BloodShader::Depth1), 0.0f) << "its depth is gone well before";
  game->RunSeconds(400.0f);
  // The Ref turns false once the object is destroyed. The raw look and control pointers must not
  // be read after this point.
  EXPECT_FALSE(alive) << "faded out and destroyed";
}

TEST_F(Traps, AWallDripRunsDownDriesFadesAndTakesItsHolderWithIt) {
  struct Case {
    const char* what;
    bool withHolder;
  };
  for (const Case& c : {Case{"on a wall", true}, Case{"placed on its own", false}}) {
    SCOPED_TRACE(c.what);
    engine::GameObject* wall = c.withHolder ? game->CreateGameObject("Wall") : nullptr;
    engine::GameObject* drip = game->CreateGameObject("Drip", wall ? wall->transform() : nullptr);
    engine::Material* look = BloodLook(*drip);
    auto* dripper = drip->AddComponent<WallDripper>();
    // With a holder the wall is what must disappear in the end; a drip placed on its own has just
    // itself to remove.
    engine::Ref<engine::GameObject> gone = wall ? wall : drip;
    game->RunFrames(31);
    // The offset runs from -1 to -0.05 along a sine. After 31 frames the angle is near 30 degrees,
    // whose sine is 0.5, so -1 + 0.475 = -0.525.
    EXPECT_NEAR(look->GetFloat(BloodShader::YOffset), -1.0f + 0.95f * 0.5f, 0.03f) << "30 degrees of 90 along";
    game->RunFrames(70);
    EXPECT_TRUE(dripper->makeBloodDry);
    EXPECT_FLOAT_EQ(look->GetFloat(BloodShader::YOffset), -0.05f);
    game->RunSeconds(2.5f);
    EXPECT_GT(look->GetFloat(BloodShader::BloodDrying), 0.2f);
    game->RunSeconds(99.0f);
    // The end of its life must fall between these two checks, 101.5 and 103.5 seconds after the
    // drying flag was seen.
    EXPECT_TRUE(gone);
    game->RunSeconds(2.0f);
    EXPECT_FALSE(gone);
  }
}

// A pool centred at y 0.2 and 0.4 high, so its surface lies at y 0.4. With a foam height of 0.02,
// foam is expected at y 0.42.
class Water : public Traps {
 protected:
  void SetUp() override {
    Traps::SetUp();
    {
      engine::Engine::BuildScope scope(*game);
      water = Volume<WaterTrigger>("Water", {20, 0.2f, 0}, {6, 0.4f, 6});
      water->foamHeight = 0.02f;
      water->WaterSplash = engine::Prefab("WaterSplash", [](engine::Scene& scene) { return scene.CreateGameObject("Splash"); });
      water->WaterFoam = engine::Prefab("WaterFoam", [](engine::Scene& scene) {
        engine::GameObject* foam = scene.CreateGameObject("WaterFoam");
        foam->AddComponent<engine::ParticleSystem>();
        return foam;
      });
    }
    game->Frame();
  }
  // The sphere spans y 0.2 to 0.4 and so starts inside the water; the next frame can report the
  // contact without waiting for a fall. A floating thing gets the same water level as the pool's
  // surface.
  engine::Rigidbody* Thing(const std::string& name, bool kinematic, bool floats) {
    engine::GameObject* thing = game->CreateGameObject(name);
    thing->transform()->setPosition({20, 0.3f, 0});
    thing->AddComponent<engine::SphereCollider>()->radius = 0.1f;
    auto* body = thing->AddComponent<engine::Rigidbody>();
    body->setIsKinematic(kinematic);
    if (floats) thing->AddComponent<kit::FloatingObject>()->waterLevel = 0.4f;
    return body;
  }
  size_t Count(const std::string& name) const {
    size_t count = 0;
    // The comparison adds 1 for a matching name and 0 otherwise.
    for (const engine::Transform* t : game->FindObjectsOfType<engine::Transform>()) count += t->gameObject()->name() == name;
    return count;
  }
  WaterTrigger* water = nullptr;
};

TEST_F(Water, FallingThingsSplashAndFloatingOnesFoamOnlyWhileTheyMove) {
  Thing("crate", false, false);
  Thing("corner volume", true, false);  // like the player's own: carried along, gravity on
  game->Frame();
  EXPECT_EQ(Count("Splash"), 1u) << "the crate splashes, a carried volume does not";
  EXPECT_TRUE(water->WaterFoams.empty()) << "a crate sinks without foam";
  engine::Rigidbody* duck = Thing("duck", false, true);
  game->Frame();
  EXPECT_EQ(Count("Splash"), 2u);
  // The frame above already let the duck in. Entering again by hand must not add a second foam for
  // the same body.
  water->OnTriggerEnter(*duck->GetComponent<engine::Collider>());
  ASSERT_EQ(water->WaterFoams.size(), 1u) << "one foam per thing";
  engine::ParticleSystem* foam = water->WaterFoams.front().Foam.get();
  duck->setVelocity({2, 0, 0});
  game->Frame();
  EXPECT_EQ(foam->gameObject()->name(), "Foam_duck");
  EXPECT_NEAR(foam->transform()->position().y, 0.42f, 1e-4f) << "on the surface, plus its height";
  EXPECT_NEAR(foam->transform()->position().x, duck->transform()->position().x, 1e-4f);
  duck->setIsKinematic(true);  // holds it still
  game->Frame();
  EXPECT_FALSE(foam->emissionEnabled) << "a thing at rest leaves no foam";
  // The Ref is taken while the foam still lives, because the raw foam pointer cannot tell whether
  // its object was destroyed by the exit below.
  engine::Ref<engine::GameObject> foamObject = foam->gameObject();
  water->OnTriggerExit(*duck->GetComponent<engine::Collider>());
  game->Frame();
  EXPECT_FALSE(foamObject);
  EXPECT_TRUE(water->WaterFoams.empty());
}

TEST_F(Water, ThePlayerWadesUprightExceptOnALadderAndTheDrainedWaterLetsGo) {
  FootstepsRole* steps = player->GetComponent<FootstepsRole>();
  ASSERT_NE(steps, nullptr);
  player->state = Posture::Crouching;
  // The trigger methods are called directly with the player's capsule, so their effect can be read
  // at once, without moving the player or running a frame.
  water->OnTriggerStay(Capsule());
  EXPECT_TRUE(steps->inWater);
  EXPECT_EQ(player->state, Posture::Standing);
  ASSERT_TRUE(player->emiter) << "the player's own foam";
  EXPECT_NEAR(player->emiter->transform()->position().y, 0.42f, 1e-4f);
  player->onLadder = true;
  water->OnTriggerStay(Capsule());
  EXPECT_FALSE(steps->inWater);
  player->onLadder = false;
  // Puts the player back in the water after the ladder, so that the exit on the next line has a
  // set flag to clear.
  water->OnTriggerStay(Capsule());
  water->OnTriggerExit(Capsule());
  EXPECT_FALSE(steps->inWater);

  engine::Rigidbody* duck = Thing("duck", false, true);
  game->Frame();
  water->OnTriggerEnter(*duck->GetComponent<engine::Collider>());
  engine::Ref<engine::GameObject> foam = water->WaterFoams.front().Foam->gameObject();
  // The player is wading again and no exit call follows, so the draining itself has to clear
  // inWater.
  water->OnTriggerStay(Capsule());
  game->SendMessage(water->gameObject(), "DestroyEvent");
  game->Frame();
  EXPECT_FALSE(steps->inWater);
  EXPECT_FALSE(water->GetComponent<engine::Collider>()->enabled());
  EXPECT_FALSE(water->gameObject()->activeSelf());
  EXPECT_FALSE(foam) << "no foam left floating over a dry floor";
}

}  // namespace
