// Her key theft: the stolen key shown for 2 s, a hiding room asked for with
// the player's floor tile, the key put down shown at one of its spawn points
// and guarded; the stolen key never lost on the way; and her jump out of the
// locker once it has stood open a quarter second, for a player who opens it
// or takes the key she guards.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "HidingFixture.h"

using namespace yanderetest;
using engine::Vector3;

namespace {

class KeyTheft : public HidingRig {
 protected:
  /// On her way to hide the key, with it in her hand.
  void OnTheWayToHideIt() {
    ReadyInside(AIState::HideTheKey);
    CarryTheKey();
    Steps(1);
    ASSERT_EQ(ai->currentState, AIState::MoveToLocation);
  }
  bool KeyAtHerFeet() const {
    return key->activeSelf() && engine::Vec3::Distance(key->transform()->position(), her->transform()->position()) < 0.01f;
  }
  /// Crouched in a locker of the room, guarding the key when `guarding`.
  void InTheLocker(bool guarding) {
    ReadyInside(AIState::Searching);
    controller->harass.hideRoom = room;
    controller->HideInsideLockerCurrentRoom();
    locker = controller->harass.currentLockerForHide.get();
    ASSERT_NE(locker, nullptr);
    PutHerAt(SpotOf(locker, 2));
    if (guarding) GuardTheKey();
    PlacePlayer({2.0f, 0.0f, -3.5f});
  }
  AIInteractibleObject* locker = nullptr;
};

TEST_F(KeyTheft, SheShowsTheKeyForTwoSecondsThenRunsToARoomChosenFromThePlayersFloorTile) {
  ReadyInside(AIState::YourKey);
  CarryTheKey();
  PutHerAt(kRoomPointAt);
  const int shown = StepsWhileIn(AIState::YourKey, 300);
  EXPECT_NEAR(static_cast<float>(shown) * kStep, 2.0f, 0.05f);
  EXPECT_FALSE(handKey->activeSelf()) << "the key leaves her hand";
  ASSERT_EQ(ai->currentState, AIState::HideTheKey);
  Steps(1);
  ASSERT_EQ(keys->askedToHideFrom.size(), 1u);
  EXPECT_EQ(keys->askedToHideFrom.front(), playerTile) << "the room is chosen away from the player's";
  EXPECT_EQ(ai->currentState, AIState::MoveToLocation);
  EXPECT_EQ(controller->slowDownType, SlowDownType::StealKey);
  EXPECT_EQ(controller->harass.hideRoom.get(), room);
  EXPECT_TRUE(HeadsFor(kRoomPointAt));
  EXPECT_EQ(controller->stolenKey.get(), key) << "still carried";
}

TEST_F(KeyTheft, AtTheHidingRoomTheKeyLiesShownAtOneOfItsSpawnPointsAndSheGuardsIt) {
  OnTheWayToHideIt();
  PutHerAt(kRoomPointAt);
  Steps(1);
  EXPECT_TRUE(key->activeSelf());
  const Vector3 at = key->transform()->position();
  EXPECT_TRUE(at == room->keySpawnPoints[0]->position() || at == room->keySpawnPoints[1]->position());
  EXPECT_EQ(controller->guardKey.get(), key);
  EXPECT_FALSE(controller->stolenKey);
  EXPECT_EQ(controller->stolenKeyId, kStolenKeyId);
  EXPECT_EQ(controller->slowDownType, SlowDownType::Normal);
  EXPECT_TRUE(ai->currentState == AIState::WaitInsideRoom || ai->currentState == AIState::HideInsideLocker)
      << AIStateName(ai->currentState);
}

TEST_F(KeyTheft, AStolenKeyIsNeverLostShePutsItDownAtHerFeetWhenCalledAwayOnHerWay) {
  struct Case {
    const char* name;
    AIState from;
    bool noRoom;   // the level has no room to hide it in
    bool alerted;  // a forced alert (a door, the power, the keypad) calls her
    bool keptByADoor;
  };
  const Case cases[] = {
      {"no room to hide it in", AIState::HideTheKey, true, false, false},
      {"alerted while showing it", AIState::YourKey, false, true, false},
      {"alerted on her way", AIState::MoveToLocation, false, true, false},
      {"a door opened on her way", AIState::MoveToLocation, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.from == AIState::MoveToLocation) {
      OnTheWayToHideIt();
    } else {
      ReadyInside(c.from);
      CarryTheKey();
    }
    engine::LogCapture log;
    if (c.noRoom) {
      keys->hidingRoom = nullptr;
      Steps(1);
      EXPECT_EQ(ai->currentState, AIState::Searching);
      EXPECT_TRUE(log.Contains("last room is null"));
    }
    if (c.alerted) {
      controller->AlertToPlayerPosition(true, false);
      EXPECT_EQ(ai->currentState, AIState::Investigating);
    }
    if (c.keptByADoor) {
      controller->RunDoorCheckUp(*mainDoor);
      EXPECT_EQ(ai->currentState, AIState::InteractingWithDoor);
      EXPECT_EQ(controller->stolenKey.get(), key);
      EXPECT_FALSE(key->activeSelf());
      continue;
    }
    EXPECT_TRUE(KeyAtHerFeet());
    EXPECT_FALSE(controller->stolenKey);
    EXPECT_FALSE(handKey->activeSelf());
    EXPECT_EQ(controller->slowDownType, SlowDownType::Normal) << "her next push is a plain one";
  }
}

TEST_F(KeyTheft, FromHerLockerSheJumpsOutAQuarterSecondAfterItOpensForThePlayerWhoFindsHerOrTakesTheKey) {
  struct Case {
    const char* name;
    bool guarding, looks, opensTheLocker;
    int holds;  // the key in the player's hand, -1 none
    bool jumpsOut;
  };
  const Case cases[] = {
      {"the player opens her locker", false, true, true, -1, true},
      {"looking, with the key she guards", true, true, false, kStolenKeyId, true},
      {"unseen, with the key she guards", true, false, false, kStolenKeyId, true},
      {"unseen, with another key", true, false, false, 0, false},
      {"looking, her locker shut, no key", true, true, false, -1, false},
      // Guarding nothing, her last key id is stale (0 is A1's): a key in hand is no reason.
      {"guarding nothing, the player holding key 0", false, true, false, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InTheLocker(c.guarding);
    if (!c.guarding) controller->stolenKeyId = 0;
    if (c.holds >= 0) PlayerHolds(c.holds);
    if (c.looks)
      PlayerLooksAtHer();
    else
      PlayerLooksAway();
    Steps(1);
    EXPECT_EQ(ai->currentState, AIState::HideInsideLocker);
    if (c.opensTheLocker) locker->dynamicObj->UseObject(false);
    const int taken = StepsWhileIn(AIState::HideInsideLocker, 50);
    if (!c.jumpsOut) {
      EXPECT_EQ(ai->currentState, AIState::HideInsideLocker);
      EXPECT_FALSE(locker->dynamicObj->isOpened);
      continue;
    }
    EXPECT_TRUE(locker->dynamicObj->isOpened);
    EXPECT_NEAR(static_cast<float>(taken) * kStep, 0.28f, 0.03f) << "a quarter second open, counted step by step";
    EXPECT_EQ(ai->currentState, AIState::Attacking);
    EXPECT_EQ(controller->attackTarget.get(), player->gameObject());
    EXPECT_FALSE(controller->guardKey);
    EXPECT_EQ(face->Count("RandomLaugh"), 1);
  }
}

TEST_F(KeyTheft, WaitingInsideSheComesForThePlayerWhoTakesTheKeyOrComesIntoSight) {
  struct Case {
    const char* name;
    bool holdsKey, looks, inSight;
    AIState after;
  };
  const Case cases[] = {
      {"takes the key behind her back", true, false, true, AIState::ScarePlayer},
      {"takes the key before her eyes", true, true, true, AIState::Attacking},
      {"comes into sight without it", false, true, true, AIState::Attacking},
      {"stays out of sight without it", false, false, false, AIState::WaitInsideRoom},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReadyInside(AIState::Searching);
    controller->harass.hideRoom = room;
    controller->WaitForAmbushInsideRoom();
    PutHerAt(room->pointsForWaitingInside[0]->position());
    GuardTheKey();
    // Out of sight is behind the window wall, still counted in the room.
    PlacePlayer(c.inSight ? Vector3{2.0f, 0.0f, -4.0f} : Vector3{0.0f, 0.0f, 2.0f});
    if (c.holdsKey) PlayerHolds(kStolenKeyId);
    if (c.looks)
      PlayerLooksAtHer();
    else
      PlayerLooksAway();
    SettleWorld();
    StepsWhileIn(AIState::WaitInsideRoom, 10);
    EXPECT_EQ(ai->currentState, c.after);
  }
}

TEST_F(KeyTheft, HerKeyAndHideAndSeekEntriesAnswerByName) {
  ReadyInside(AIState::Searching);
  const std::pair<const char*, AIState> entries[] = {{"YourKey", AIState::YourKey},
                                                     {"HideTheKeyInOtherRoom", AIState::HideTheKey},
                                                     {"GoToCountAndSeek", AIState::CountingTen}};
  for (const auto& [name, state] : entries) {
    SCOPED_TRACE(name);
    engine::LogCapture log;
    game->SendMessage(her, name);
    EXPECT_EQ(ai->currentState, state);
    EXPECT_EQ(log.Count("no receiver"), 0);
  }
}

}  // namespace
