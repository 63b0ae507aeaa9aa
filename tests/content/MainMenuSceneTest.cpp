#include <filesystem>

#include "../player/TestWorld.h"
#include "content/MainMenu.h"
#include "content/Scenes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Resources.h"
#include "engine/ui/Toggle.h"
#include "game/VELK_GameManager.h"
#include "menus/LanguageMenu.h"
#include "yandere/ai/GameData.h"

namespace contenttest {
namespace {

class MenuScene : public playertest::World {
 protected:
  void SetUp() override {
    World::SetUp();
    game->System<engine::Resources>().SetRoot(std::filesystem::path(KURUNE_SOURCE_DIR) / "assets");
    content::RegisterScenes(*game);
    game->scenes().LoadScene(0);
    game->RunFrames(2);
  }
  engine::Button* ButtonNamed(const std::string& name) {
    engine::GameObject* object = game->Find(name);
    return object ? object->GetComponent<engine::Button>() : nullptr;
  }
  std::string Caption(const std::string& name) {
    return game->Find(name)->transform()->GetChild(0)->gameObject()->GetComponent<engine::Text>()->text;
  }
};

TEST_F(MenuScene, AFirstVisitOpensTheMenuInEnglishWithEveryTextOfTheList) {
  EXPECT_EQ(game->scenes().GetActiveScene()->name(), content::kMainMenuScene);
  EXPECT_EQ(game->prefs().GetInt(LanguageMenu::kLanguagePreference), 1);
  EXPECT_EQ(Caption("NewGame"), "New game");
  EXPECT_EQ(Caption("Quit"), "Quit");
  auto* language = game->FindObjectOfType<LanguageMenu>(true);
  ASSERT_NE(language, nullptr);
  ASSERT_EQ(language->languages.size(), 1u);
  // One text per menu field, in the same order.
  EXPECT_EQ(language->languages[0].mainMenu.size(), language->textFields.size());
  EXPECT_FALSE(language->gameObject()->activeSelf());

  ButtonNamed("Language")->Press();
  ButtonNamed("Chinese")->Press();
  EXPECT_EQ(Caption("NewGame"), "开始游戏");
}

TEST_F(MenuScene, EasyThenPlayOpensTheSchoolOnEasyThroughNoOtherScene) {
  ButtonNamed("NewGame")->Press();
  engine::GameObject* easy = game->Find("Difficulty0");
  ASSERT_NE(easy, nullptr);
  easy->GetComponent<engine::Toggle>()->setIsOn(true);
  EXPECT_EQ(GameData::CurrentDifficulty(), DifficultyChosen::Easy);
  ButtonNamed("Play")->Press();
  EXPECT_TRUE(game->Find("LoadingPage")->activeSelf());
  game->RunFrames(4);
  EXPECT_EQ(game->scenes().GetActiveScene()->name(), "School");
  EXPECT_NE(game->FindObjectOfType<VELK_GameManager>(), nullptr);
  EXPECT_EQ(GameData::CurrentDifficulty(), DifficultyChosen::Easy);
}

TEST_F(MenuScene, HardCannotBeStarted) {
  ButtonNamed("NewGame")->Press();
  game->Find("Difficulty2")->GetComponent<engine::Toggle>()->setIsOn(true);
  EXPECT_FALSE(ButtonNamed("Play")->interactable);
  EXPECT_EQ(Caption("Play"), "COMING SOON");
}

}  // namespace
}  // namespace contenttest
