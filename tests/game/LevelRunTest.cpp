// Two runs of a small level over the same data folder: the first creates the
// settings file with the shipped bindings, the second reads them back.
#include "LevelRig.h"

using engine::KeyCode;
using namespace gametest;

namespace {

std::shared_ptr<const InputScriptable> ShippedTable() {
  return InputScriptable::Load(std::filesystem::path(KURUNE_SOURCE_DIR) / "assets" / InputScriptable::kAssetPath);
}

using LevelRun = Level;

TEST_F(LevelRun, TheSettingsFileIsCreatedOnTheFirstRunAndReadBackOnTheSecond) {
  ASSERT_FALSE(std::filesystem::exists(ConfigFile()));
  BuildLevel(ShippedTable());
  game->RunSeconds(1.0f);
  EXPECT_TRUE(log.Contains("GameConfig does not exist"));
  const std::string created = ConfigText();
  // The options screen writes its "Graphic" section first, the bindings their "Input" section.
  EXPECT_EQ(created.rfind("[Graphic]\n", 0), 0u) << created;
  EXPECT_NE(created.find("[Input]\nForward \"W\"\n"), std::string::npos) << created;
  EXPECT_NE(created.find("Use \"E\""), std::string::npos);
  EXPECT_NE(created.find("Flashlight \"L\""), std::string::npos);
  EXPECT_EQ(m->UseKey, KeyCode::E);

  // The player moves "Use" to K in the options menu, then quits.
  rig.options.RowButton("Use")->Press();
  Tap("K");
  EXPECT_EQ(m->UseKey, KeyCode::K);
  const std::string saved = ConfigText();
  StopEngine();

  StartEngine();
  log.Clear();
  BuildLevel(ShippedTable());
  game->RunSeconds(1.0f);
  EXPECT_FALSE(log.Contains("does not exist"));
  EXPECT_FALSE(log.Contains("There are no \"Input\" section"));
  EXPECT_EQ(m->UseKey, KeyCode::K);
  EXPECT_EQ(m->GrabKey, KeyCode::F);
  EXPECT_EQ(m->RotateKey, KeyCode::Mouse0);
  EXPECT_EQ(rig.options.KeyText("Use"), "K");
  EXPECT_EQ(ConfigText(), saved);
}

}  // namespace
