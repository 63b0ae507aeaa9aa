/*
 * Checks the table of default keys on its own, without a game world: first the one in the assets
 * folder against the full list of expected actions, then small JSON texts with faults in them. A
 * text that is no table gives null, whereas a fault in a single entry costs only that entry or its
 * key.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "engine/core/Log.h"
#include "player/bindings/InputScriptable.h"

using engine::KeyCode;

namespace {

TEST(InputTable, TheShippedTableHasEveryActionTheGameLooksUpWithDesktopKeys) {
  const auto table =
      InputScriptable::Load(std::filesystem::path(KURUNE_SOURCE_DIR) / "assets" / InputScriptable::kAssetPath);
  ASSERT_NE(table, nullptr);
  std::map<std::string, KeyCode> keys;
  // A repeated name would overwrite the earlier one here and vanish from the comparison, which is
  // why the list's own size is checked as well.
  for (const InputMaper& action : table->inputMap) keys[action.InputName] = action.DefaultKey;
  const std::map<std::string, KeyCode> expected = {
      {"Forward", KeyCode::W},    {"Backward", KeyCode::S},   {"Left", KeyCode::A},
      {"Right", KeyCode::D},      {"Run", KeyCode::LeftShift}, {"Crouch", KeyCode::C},
      {"Jump", KeyCode::Space},   {"LeanLeft", KeyCode::Q},   {"LeanRight", KeyCode::Z},
      {"Use", KeyCode::E},        {"Pickup", KeyCode::F},     {"Throw", KeyCode::G},
      {"Fire", KeyCode::Mouse0},  {"Read", KeyCode::T},       {"Reload", KeyCode::R},
      {"Inventory", KeyCode::Tab}, {"Flashlight", KeyCode::L}};
  EXPECT_EQ(keys, expected);
  EXPECT_EQ(table->inputMap.size(), expected.size()) << "an action is listed twice";
}

TEST(InputTable, BadTablesAreRefusedAndUnknownKeysStartUnbound) {
  engine::Log::SetPrinting(false);
  engine::LogCapture log;
  EXPECT_FALSE(InputScriptable::FromJson("not json", "broken.json"));
  EXPECT_FALSE(InputScriptable::FromJson(R"({"inputMap": 3})", "list.json"));
  EXPECT_TRUE(log.Contains("broken.json"));

  const auto table = InputScriptable::FromJson(
      R"({"RewriteConfig": true, "inputMap": [{"InputName": "Use", "DefaultKey": "Banana"}, {"DefaultKey": "E"}]})",
      "odd.json");
  ASSERT_TRUE(table);
  EXPECT_TRUE(table->RewriteConfig);
  // The second entry has no InputName and is dropped, while "Banana" keeps its entry but leaves it
  // without a key.
  ASSERT_EQ(table->inputMap.size(), 1u);
  EXPECT_EQ(table->inputMap[0].DefaultKey, KeyCode::None);
  EXPECT_TRUE(log.Contains("\"Banana\""));
  EXPECT_EQ(InputScriptable::Load("/nonexistent/InputScriptable.json"), nullptr);
}

}  // namespace
