/*
 * Checks that the school's layout loader accepts the shipped file and refuses damaged ones with a
 * message that points at the fault. The damaged layouts start as the shipped JSON, are altered in
 * memory and dumped back to text, so they follow the real file as it changes. Most go straight to
 * the parser; the last test writes one to a temporary folder and loads the scene from it, to see
 * that a refusal leaves the level empty.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "SchoolFixture.h"
#include "engine/core/FileIO.h"
#include "engine/core/Log.h"
#include "engine/ui/Resources.h"

using nlohmann::json;

namespace {

json SchoolJson() { return json::parse(*engine::ReadFile(schooltest::LayoutFile())); }

// Returns a reference into `layout`, so assigning through it edits the caller's document. An
// unknown name throws, which fails the test instead of leaving the layout unspoiled.
json& RoomNamed(json& layout, const std::string& name) {
  for (json& room : layout["rooms"]) {
    if (room["name"] == name) return room;
  }
  throw std::runtime_error("no room " + name);
}

TEST(SchoolLayoutFile, TheShippedLayoutIsAccepted) {
  content::SchoolLayoutLoad load = content::LoadSchoolLayout(schooltest::LayoutFile());
  ASSERT_TRUE(load.layout) << load.error;
  // The "too few light sets" case below erases index 12 and counts on 12 being left, so a
  // fourteenth set passes here but breaks that case.
  EXPECT_GE(load.layout->lightSets.size(), 13u);
}

TEST(SchoolLayoutFile, AFaultyEntryRefusesTheFileNamingTheEntry) {
  struct Case {
    const char* what;
    void (*spoil)(json&);
    const char* message;
  };
  // Indices in the messages are positions in the shipped file: "B2" must stay the tenth room to be
  // reported as rooms[9].
  const Case cases[] = {
      {"unknown room type", [](json& j) { RoomNamed(j, "B2")["type"] = "Gym"; },
       "rooms[9] \"B2\".type: unknown room type \"Gym\""},
      {"door on no wall", [](json& j) { RoomNamed(j, "A1")["doors"][1]["at"] = {4.0, 6.0}; },
       "rooms[0] \"A1\".doors[1]: lies on no wall of its room"},
      {"missing marker", [](json& j) {
         auto& places = j["places"];
         for (size_t i = 0; i < places.size(); ++i) {
           if (places[i]["name"] == "powerswitch") places.erase(i);
         }
       },
       "places: missing the marker \"powerswitch\""},
      {"missing key-table room", [](json& j) { RoomNamed(j, "Cooking")["name"] = "Kitchen"; },
       "missing the room \"Cooking\""},
      {"too few light sets", [](json& j) { j["lightSets"].erase(12); }, "at least 13 light sets"},
      {"light set naming no room", [](json& j) { j["lightSets"][3].push_back("Gym"); },
       "lightSets[3]: names no room \"Gym\""},
      {"classroom short of spawn points", [](json& j) { RoomNamed(j, "D2")["keySpawns"] = 6; },
       "\"D2\": a classroom needs seven key spawn points"},
      {"not a number", [](json& j) { RoomNamed(j, "C1")["rect"][2] = "wide"; }, "\"C1\".rect: expected a number"},
      {"broken text", [](json& j) { j = json::array(); }, "missing \"name\""},
  };
  for (const Case& c : cases) {
    // Parsed afresh for each case, so one case's damage never reaches the next.
    json layout = SchoolJson();
    c.spoil(layout);
    content::SchoolLayoutLoad load = content::ParseSchoolLayout(layout.dump(), "school.json");
    EXPECT_FALSE(load.layout) << c.what;
    // A substring match, so a case may quote just the telling part of the error.
    EXPECT_NE(load.error.find(c.message), std::string::npos) << c.what << ": " << load.error;
  }
  // Text cut off mid-object fails as JSON itself, unlike the "broken text" case, whose empty array
  // parses and then lacks its fields.
  EXPECT_NE(content::ParseSchoolLayout("{ \"name\": ", "school.json").error.find("not a readable layout"), std::string::npos);
}

TEST(SchoolLayoutFile, ARefusedFileBuildsNothing) {
  const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "school_refused";
  std::filesystem::create_directories(folder / "levels");
  json layout = SchoolJson();
  RoomNamed(layout, "A1")["type"] = "Gym";
  ASSERT_TRUE(engine::WriteFileAtomic(folder / content::kSchoolLayoutFile, layout.dump()));

  engine::Engine engine;
  engine.System<engine::Resources>().SetRoot(folder);
  engine.scenes().AddToBuild(content::kSchoolScene, content::BuildSchool);
  // Capturing starts before the load, since the refusal is logged while the scene is built.
  engine::LogCapture log;
  engine.scenes().LoadScene(content::kSchoolScene);
  engine.Frame();
  EXPECT_EQ(log.Count("The school was not built"), 1);
  EXPECT_NE(engine.scenes().buildFailure().find("unknown room type \"Gym\""), std::string::npos) << "the run learns why";
  EXPECT_TRUE(engine.FindObjectsOfType<AIRoom>().empty());
  EXPECT_EQ(engine.Find("FPSPLAYER"), nullptr);
}

}  // namespace
