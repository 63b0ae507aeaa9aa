// Her sight, hearing and sense of being looked at, on open ground with the
// player ahead of her.
#include <cmath>

#include "YandereFixture.h"
#include "interaction/DynamicObject.h"
#include "yandere/markup/AIInteractibleObject.h"

using namespace yanderetest;
using engine::Vector3;

namespace {

class Sight : public Rig {
 protected:
  // Returns the collider, so a test can reach the object through it to move the wall or add
  // components to it.
  engine::BoxCollider* Wall(const char* name, const Vector3& centre, const Vector3& size) {
    engine::GameObject* wall = game->CreateGameObject(name);
    wall->transform()->setPosition(centre);
    auto* box = wall->AddComponent<engine::BoxCollider>();
    box->size = size;
    return box;
  }

  /// A locker at the player with its door open or shut.
  DynamicObject* HideInLocker(bool open) {
    // The locker gets no collider, so it cannot stop the ray itself. Any difference between open
    // and shut therefore comes from the door's flag.
    engine::GameObject* object = game->CreateGameObject("locker");
    object->transform()->setPosition(player->transform()->position());
    auto* door = object->AddComponent<DynamicObject>();
    door->isOpened = open;
    auto* locker = object->AddComponent<AIInteractibleObject>();
    locker->isLocker = true;
    locker->dynamicObj = door;
    player->isInLocker = true;
    steps->currentLocker = locker;
    return door;
  }

  /// Turns the player so that she is `degrees` off the player's forward.
  void TurnPlayerAway(float degrees) {
    const Vector3 toHer = her->transform()->position() - player->transform()->position();
    // atan2(x, z) gives the yaw that faces her, with 0 along +z. With the player at z = 10 and her
    // at the origin it is 180, so 54 degrees away means a yaw of 234.
    const float facing = std::atan2(toHer.x, toHer.z) * 180.0f / 3.14159265f;
    player->transform()->setRotation(engine::Quat::Euler({0.0f, facing + degrees, 0.0f}));
  }
};

}  // namespace

TEST_F(Sight, TheFirstThingHitDecidesWhetherSheSeesThePlayer) {
  Build(10.0f);
  Wake();
  EXPECT_TRUE(ai->PlayerCanDetectAI());
  EXPECT_TRUE(ai->DetectPlayerLookingDown()) << "the ray reaches the head object itself";
  engine::BoxCollider* wall = Wall("wall", {0.0f, 1.0f, 5.0f}, {4.0f, 3.0f, 0.2f});
  EXPECT_FALSE(ai->PlayerCanDetectAI());
  wall->gameObject()->transform()->setPosition({0.0f, 1.0f, 30.0f});
  game->RunFrames(2);  // the physics world takes the move at its next step
  EXPECT_TRUE(ai->PlayerCanDetectAI()) << "a wall behind the player hides nothing";
}

TEST_F(Sight, AShutLockerHidesThePlayerEvenWithAClearRay) {
  Build(10.0f);
  DynamicObject* door = HideInLocker(false);
  Wake();
  EXPECT_FALSE(ai->PlayerCanDetectAI());
  door->isOpened = true;
  EXPECT_TRUE(ai->PlayerCanDetectAI()) << "with the door open the ray decides";
  // Half a unit in front of the player, with the door still open: the way through the ray is what
  // closes now, not the locker rule.
  Wall("locker", {0.0f, 1.0f, 9.5f}, {1.0f, 3.0f, 0.1f});
  EXPECT_FALSE(ai->PlayerCanDetectAI()) << "the locker's own panel in the way hides the player";
}

TEST_F(Sight, TheFieldOfViewEndsWhereItsCosineRuleSays) {
  // With 110 degrees the rule 55 >= (1 - cos a) * 90 holds up to a = acos(1 - 55/90), about 67.2 degrees.
  struct Case {
    float degrees;
    bool inView;
  };
  // At 67 degrees the right side is about 54.8 and within 55; at 67.5 it is about 55.6 and out.
  for (const Case c : {Case{0.0f, true}, Case{67.0f, true}, Case{67.5f, false}, Case{120.0f, false}}) {
    Build(10.0f);
    Wake();
    // Removes the head's offset, so the angle is measured from her origin and matches the one the
    // player is placed at.
    controller->settings.headPos->localPosition = engine::Vec3::zero;
    const float rad = c.degrees * 3.14159265f / 180.0f;
    // Keeps the player on a circle of radius 10, so the angle is the only thing that changes.
    PlacePlayer({10.0f * std::sin(rad), 0.0f, 10.0f * std::cos(rad)});
    EXPECT_EQ(controller->isInNpcFOV(), c.inView) << c.degrees;
  }
}

TEST_F(Sight, SeeingNeedsTheFieldOfViewTheDistanceAndTheRay) {
  Build(39.0f);
  Wake();
  EXPECT_TRUE(controller->IsInViewRange());
  PlacePlayer({0.0f, 0.0f, 41.0f});
  EXPECT_FALSE(controller->IsInViewRange()) << "beyond seeDistance";
  // Ten units is well within her sight distance and nothing stands between them, so only the field
  // of view can refuse.
  PlacePlayer({0.0f, 0.0f, -10.0f});
  EXPECT_FALSE(controller->IsInViewRange()) << "behind her";
}

TEST_F(Sight, RunningIsHeardFarWalkingOnlyNearAndInSight) {
  struct Case {
    const char* what;
    bool shoes, running;
    float speed, distance;
    bool wall, heard;
  };
  // Shoes widen the running range from 40 to 60 and the walking range from 10 to 20, and the rows
  // sit one unit either side of each limit. The wall is present in the running rows that are
  // heard, which shows that running needs no clear line, while the same wall silences a walk at 9.
  const Case cases[] = {
      {"barefoot run inside 40", false, true, 7, 39, true, true},
      {"barefoot run outside 40", false, true, 7, 41, false, false},
      {"shod run inside 60", true, true, 7, 59, true, true},
      {"shod run outside 60", true, true, 7, 61, false, false},
      {"barefoot walk inside 10", false, false, 3, 9, false, true},
      {"barefoot walk inside 10 unseen", false, false, 3, 9, true, false},
      {"barefoot walk outside 10", false, false, 3, 11, false, false},
      {"shod walk inside 20", true, false, 3, 19, false, true},
      {"shod walk outside 20", true, false, 3, 21, false, false},
      {"standing still", false, false, 2, 5, false, false},
  };
  for (const Case& c : cases) {
    Build(c.distance);
    if (c.wall) Wall("wall", {0.0f, 1.0f, 2.0f}, {4.0f, 4.0f, 0.2f});
    Wake();
    player->hasShoes = c.shoes;
    player->run = c.running;
    player->velMagnitude = c.speed;
    EXPECT_EQ(ai->PlayerAttactAI(), c.heard) << c.what;
  }
}

TEST_F(Sight, LookingAtHerIsWithin55DegreesAndAtAPointWithin45) {
  Build(10.0f);
  Wake();
  TurnPlayerAway(54.0f);
  EXPECT_TRUE(ai->playerLookingAt());
  EXPECT_NEAR(ai->GetAngleBetweenAIandPlayer(), 54.0f, 0.01f);
  TurnPlayerAway(56.0f);
  EXPECT_FALSE(ai->playerLookingAt());
  // Her own position serves as the point, so both rules measure the same angle. The point rule is
  // the narrower one: 46 degrees fails it but would still pass the 55 degree rule.
  const Vector3 herSpot = her->transform()->position();
  TurnPlayerAway(44.0f);
  EXPECT_TRUE(ai->playerLookingAtPoint(herSpot));
  TurnPlayerAway(46.0f);
  EXPECT_FALSE(ai->playerLookingAtPoint(herSpot));
}

TEST_F(Sight, SheFindsADoorAheadAndBesideHerOnlyWhileHuntingAnUnseenPlayer) {
  Build(10.0f);
  engine::GameObject* ahead = Wall("door", {0.0f, 1.0f, 1.5f}, {1.0f, 2.0f, 0.1f})->gameObject();
  AIInteractibleObject* front = ahead->AddComponent<AIInteractibleObject>();
  engine::GameObject* side = Wall("door", {1.5f, 1.0f, 0.0f}, {0.1f, 2.0f, 1.0f})->gameObject();
  AIInteractibleObject* right = side->AddComponent<AIInteractibleObject>();
  Wake();
  EXPECT_EQ(ai->DetectDoor(false), front);
  // Moves the door out of reach but leaves it between her and the player at z = 10, so it still
  // blocks her view of the player.
  ahead->transform()->setPosition({0.0f, 1.0f, 2.5f});
  game->RunFrames(2);
  EXPECT_EQ(ai->DetectDoor(false), nullptr) << "beyond reach, and the door beside her is not looked for";
  EnterState(AIState::FoundYou);
  EXPECT_EQ(ai->DetectDoor(false), right) << "the far door hides the player, so she looks all round";
  // The door on her right is 1.5 away and within the 2.0 asked for, so only its name keeps it from
  // being returned.
  EXPECT_EQ(ai->DetectObjectWithName("locker", 2.0f, engine::Vec3::right), nullptr) << "the name must match";
}
