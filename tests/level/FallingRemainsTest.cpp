// The dead body and the head falling out when their furniture is opened, and
// the bloody sink draining.
#include "TrapRig.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "interaction/DynamicObject.h"
#include "level/ApplyForce.h"
#include "level/ApplyForceHead.h"
#include "level/BloodClog.h"
#include "yandere/markup/DeadBody.h"

using namespace leveltest;

namespace {

class Remains : public Traps {
 protected:
  /// A door that is open or shut as the test says.
  DynamicObject* Furniture(const std::string& name, engine::Vector3 at, float yaw) {
    engine::GameObject* door = game->CreateGameObject(name);
    door->transform()->SetPositionAndRotation(at, engine::Quat::Euler(0, yaw, 0));
    return door->AddComponent<DynamicObject>();
  }
  // Parts start held in place, kinematic and without gravity, so a part that later moves was
  // released by the code under test.
  engine::Rigidbody* Part(engine::Transform* parent, const std::string& name, engine::Vector3 at) {
    engine::GameObject* part = game->CreateGameObject(name, parent);
    part->transform()->localPosition = at;
    part->AddComponent<engine::SphereCollider>()->radius = 0.15f;
    auto* body = part->AddComponent<engine::Rigidbody>();
    body->setMass(20.0f);
    body->setIsKinematic(true);
    body->setUseGravity(false);
    return body;
  }
};

TEST_F(Remains, TheBodyFallsOnceItsLockerHasStoodOpenLongEnoughInAllAndThenLiesStill) {
  DynamicObject* locker = Furniture("locker", {0, 0, 5}, 0);
  // The door above supplies the open or shut state, while this second object at the same spot
  // supplies the place where the body is put.
  engine::GameObject* cabinet = game->CreateGameObject("Locker", nullptr);
  cabinet->transform()->setPosition({0, 0, 5});
  engine::GameObject* figure = game->CreateGameObject("DeadBody");
  auto* body = figure->AddComponent<DeadBody>();
  auto* force = figure->AddComponent<ApplyForce>();
  body->bodyForce = force;
  body->pos = {0, 1.0f, 0};
  force->body = Part(figure->transform(), "Torso", {0, 0, 0});
  // The torso is listed among the parts as well as being the one that gets the push, so it is
  // released and frozen with the rest.
  force->bodyParts = {force->body, Part(figure->transform(), "Head", {0, 0.5f, 0})};
  for (const auto& part : force->bodyParts) force->bodyCollider.emplace_back(part->GetComponent<engine::Collider>());
  force->locker = locker;
  body->PutInsideLocker(*cabinet->transform());
  for (const auto& part : force->bodyParts) {
    EXPECT_FALSE(part->isKinematic());
    EXPECT_TRUE(part->useGravity());
  }
  force->body->setUseGravity(false);  // it leans in its locker; only the push moves it here
  game->Frame();

  locker->isOpened = true;
  // Open time adds up over several openings. 0.3 seconds is too little, the second spent shut
  // neither adds nor resets, and 0.2 more makes 0.5.
  game->RunSeconds(0.3f);
  locker->isOpened = false;
  game->RunSeconds(1.0f);
  EXPECT_EQ(TimesPlayed("jumpscare"), 0);
  EXPECT_TRUE(force->locker) << "0.3 s open is not yet enough";
  locker->isOpened = true;
  game->RunSeconds(0.2f);
  EXPECT_EQ(TimesPlayed("jumpscare"), 1) << "0.5 s open over two openings";
  // The link to the locker is dropped as the body falls, which the test takes as the sign that the
  // wait is over.
  EXPECT_FALSE(force->locker);
  game->RunSeconds(0.1f);
  EXPECT_GT(force->body->velocity().z, 1.0f) << "pushed out along its forward";
  // Once it has had time to land, the body is frozen again and its colliders are switched off, so
  // it no longer takes part in collisions.
  game->RunSeconds(2.0f);
  for (const auto& part : force->bodyParts) {
    EXPECT_TRUE(part->isKinematic());
    EXPECT_FALSE(part->useGravity());
  }
  for (const auto& collider : force->bodyCollider) EXPECT_FALSE(collider->enabled());
  EXPECT_EQ(TimesPlayed("jumpscare"), 1) << "it falls once";
}

TEST_F(Remains, TheHeadDropsOutAlongItsFurnituresForwardAndRollsOn) {
  // A yaw of 90 turns the forward direction from +z to +x, which is why the push is looked for in
  // velocity.x below.
  DynamicObject* drawer = Furniture("cabinet door", {3, 0, 0}, 90);
  engine::GameObject* object = game->CreateGameObject("head");
  object->transform()->setPosition({3, 1, 0});
  auto* head = object->AddComponent<ApplyForceHead>();
  head->body = Part(object->transform(), "Skull", {0, 0, 0});
  head->interaction = drawer;
  game->Frame();
  drawer->isOpened = true;
  // The head is still held at 0.48 seconds and free at 0.54, which brackets a delay of about half
  // a second.
  game->RunSeconds(0.48f);
  EXPECT_TRUE(head->body->isKinematic());
  game->RunSeconds(0.06f);
  EXPECT_FALSE(head->body->isKinematic());
  EXPECT_TRUE(head->body->useGravity());
  EXPECT_EQ(TimesPlayed("jumpscare"), 1);
  game->RunSeconds(0.1f);
  EXPECT_GT(head->body->velocity().x, 0.1f) << "the furniture faces +x";
  game->RunSeconds(3.0f);
  // Unlike the body, the head stays a moving object after it has dropped.
  EXPECT_FALSE(head->body->isKinematic()) << "never frozen";
}

TEST_F(Remains, TheBloodySinkDrainsOverTenSecondsOnce) {
  engine::GameObject* sink = game->CreateGameObject("Sink");
  auto* clog = sink->AddComponent<BloodClog>();
  engine::GameObject* surface = game->CreateGameObject("Blood", sink->transform());
  clog->bloodClog = surface->transform();
  // Going from 0.45 to 0.1 over ten seconds, the surface is halfway at five: 0.45 - 0.35 / 2 =
  // 0.275.
  clog->start = 0.45f;
  clog->end = 0.1f;
  surface->transform()->localPosition = {0, 0.45f, 0};
  clog->source = sink->AddComponent<engine::AudioSource>();
  // The clip is longer than the ten-second drain, so the silence at the end comes from the sink
  // stopping it and not from the clip running out.
  clog->source->clip = engine::AudioClip::Silent("drain", 30.0f);
  game->Frame();
  game->SendMessage(sink, "UseObject");
  EXPECT_TRUE(clog->source->isPlaying());
  game->RunSeconds(5.0f);
  EXPECT_NEAR(surface->transform()->localPosition.y, 0.275f, 0.01f);
  game->RunSeconds(5.1f);
  EXPECT_FLOAT_EQ(surface->transform()->localPosition.y, 0.1f);
  EXPECT_FALSE(clog->source->isPlaying()) << "the gurgle stops once it is down";
  // A second use after the drain must not start the sound again.
  clog->UseObject();
  game->Frame();
  EXPECT_FALSE(clog->source->isPlaying()) << "it drains once";
}

}  // namespace
