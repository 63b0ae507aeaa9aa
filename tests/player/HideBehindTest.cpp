// The desk spots Kurune hides behind: hidden from the player crouched, seeing
// the player risen, the farthest such spot, and the chosen spot's checks.
#include "BodyFixture.h"
#include "player/functions/HideBehind.h"
#include "yandere/markup/AIInteractibleObject.h"
#include "yandere/markup/AIRoom.h"

using namespace playertest;
using namespace engine;

namespace {

class Desk : public Body {
 protected:
  /// The player at the origin and a desk 5 units ahead, 1 unit high.
  void SetUpRoom(float deskHeight = 1.0f) {
    Floor();
    Block("desk", {0.0f, deskHeight * 0.5f, 5.0f}, {2.0f, deskHeight, 1.0f});
    Spawn();
    spots = game->CreateGameObject("desk spots")->AddComponent<HideBehind>();
  }
  Transform* Point(const Vector3& at) {
    Transform* point = game->CreateGameObject("point")->transform();
    point->setPosition(at);
    spots->points.push_back(point);
    return point;
  }

  HideBehind* spots = nullptr;
};

TEST_F(Desk, OfTheSpotsHiddenCrouchedAndSeeingRisenTheFarthestIsChosen) {
  SetUpRoom();
  Point({3.0f, 0.3f, 0.0f});  // in the open: seen crouched
  Transform* near = Point({0.0f, 0.3f, 6.0f});
  Transform* far = Point({0.3f, 0.3f, 6.5f});
  EXPECT_EQ(spots->GetPossibleHidePoint(*player->gameObject()), far);
  EXPECT_EQ(spots->currentPointUsed.get(), far);
  EXPECT_TRUE(spots->IsChosenPointInHiddenIsValid(*player));
  game->Destroy(far->gameObject());
  game->Frame();
  EXPECT_EQ(spots->GetPossibleHidePoint(*player->gameObject()), near);
}

TEST_F(Desk, ADeskSeenFromEverySpotOrHidingEvenTheRisenOffersNone) {
  SetUpRoom(4.0f);  // a wall: not even risen does she see over it
  Point({0.0f, 0.3f, 6.0f});
  EXPECT_EQ(spots->GetPossibleHidePoint(*player->gameObject()), nullptr);
  EXPECT_FALSE(spots->IsChosenPointInHiddenIsValid(*player));
  spots->points = {};
  Point({3.0f, 0.3f, 0.0f});
  Point({-3.0f, 0.3f, 1.0f});
  EXPECT_EQ(spots->GetPossibleHidePoint(*player->gameObject()), nullptr);
  spots->points = {};
  EXPECT_EQ(spots->GetPossibleHidePoint(*player->gameObject()), nullptr);
}

TEST_F(Desk, TheChosenSpotHoldsWhileThePlayerStandsWithinFifteenDegreesOfItFromTheMainDoor) {
  SetUpRoom();
  GameObject* doorway = game->CreateGameObject("door");
  doorway->transform()->setPosition({-10.0f, 1.0f, 0.0f});
  auto* room = game->CreateGameObject("room")->AddComponent<AIRoom>();
  room->door = {doorway->AddComponent<AIInteractibleObject>()};
  const Vector3 door = doorway->transform()->position();
  for (const auto& [degrees, holds] : {std::pair{14.9f, true}, std::pair{15.1f, false}, std::pair{-14.9f, true}}) {
    SCOPED_TRACE(degrees);
    spots->points = {};
    spots->currentPointUsed = Point(door + Quat::AngleAxis(degrees, Vec3::up) * Vector3{4.0f, 0.0f, 0.0f});
    EXPECT_EQ(spots->IsChosenPointValid(*player, *room), holds);
  }
  room->door.clear();
  EXPECT_FALSE(spots->IsChosenPointValid(*player, *room));
}

}  // namespace
