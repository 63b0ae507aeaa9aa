// One line of the trace written from a mind made by hand: names for her
// enumerations, points as [x, y, z], nothing known written as null.
#include <gtest/gtest.h>

#include "app/MindTrace.h"

TEST(MindTrace, ALineNamesWhatSheIsAndWritesWhatIsNotKnownAsNull) {
  // Only what the test reads is filled in. The noise is left as the mind starts out, so that its
  // null can be checked below.
  YandereMind mind;
  mind.state = AIState::Investigating;
  mind.prevState = AIState::Searching;
  mind.temper = KuruneState::Yandere;
  mind.difficulty = DifficultyChosen::Easy;
  mind.cooldowns = {{"ridingCoolDown", 12.5f}};
  mind.position = {1.0f, 0.0f, -2.0f};
  mind.pathCorners = {{1.0f, 0.0f, -2.0f}, {3.0f, 0.0f, 4.0f}};
  mind.destination = engine::Vector3{3.0f, 0.0f, 4.0f};
  mind.seen = true;
  mind.playerRoom = "Library";
  mind.floorTile = YandereMind::Tile{"LibraryFloor", "", AIFloor::Room, TileFlag::Window};

  const nlohmann::ordered_json line = app::MindLine(mind, 42, 0.84);
  EXPECT_EQ(line["step"], 42);
  EXPECT_EQ(line["state"], "Investigating");
  EXPECT_EQ(line["prevState"], "Searching");
  EXPECT_EQ(line["temper"], "Yandere");
  EXPECT_EQ(line["difficulty"], "Easy");
  // 12.5 is exact in binary, as are the coordinates used here, so the float from the mind equals
  // the double in the line. A value such as 0.1f would not.
  EXPECT_EQ(line["cooldowns"]["ridingCoolDown"], 12.5);
  EXPECT_EQ(line["path"].size(), 2u);
  EXPECT_EQ(line["destination"], nlohmann::json::array({3.0, 0.0, 4.0}));
  EXPECT_EQ(line["sight"]["seen"], true);
  EXPECT_EQ(line["playerRoom"], "Library");
  EXPECT_EQ(line["floorTile"]["kind"], "Room");
  EXPECT_EQ(line["floorTile"]["flag"], "Window");
  EXPECT_TRUE(line["noise"].is_null()) << "no noise made yet";

  // The same mind with three things taken away. An empty optional and an empty room name must both
  // be written as null, so a reader of the trace has one test for what is not known.
  mind.destination.reset();
  mind.playerRoom.clear();
  mind.floorTile.reset();
  const nlohmann::ordered_json bare = app::MindLine(mind, 43, 0.86);
  EXPECT_TRUE(bare["destination"].is_null());
  EXPECT_TRUE(bare["playerRoom"].is_null());
  EXPECT_TRUE(bare["floorTile"].is_null());
}
