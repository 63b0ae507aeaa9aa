// The loading screen speaks the language chosen in the menu: its tips, its
// prompt and the level's description, though no level's language manager is
// there to relabel it.
#include <filesystem>

#include "../player/TestWorld.h"
#include "content/LoadingScene.h"
#include "content/MenuTexts.h"
#include "content/School.h"
#include "content/Scenes.h"
#include "engine/ui/Resources.h"
#include "engine/ui/Text.h"
#include "game/TipsManager.h"
#include "menus/LanguageMenu.h"
#include "persistence/saves/SceneLoader.h"

namespace contenttest {
namespace {

class LoadingScreen : public playertest::World {
 protected:
  /// The loading scene as the menu opens it, `language` chosen; the level asked for is never reached.
  void Open(int language) {
    game->prefs().SetInt(LanguageMenu::kLanguagePreference, language);
    game->prefs().SetString(SceneLoader::kLevelToLoadPref, content::kSchoolScene);
    game->System<engine::Resources>().SetRoot(std::filesystem::path(KURUNE_SOURCE_DIR) / "assets");
    content::RegisterScenes(*game);
    game->scenes().LoadScene(content::kLoadingScene);
    game->Frame();
  }
  const TipsManager& Tips() const { return *game->FindObjectOfType<TipsManager>(); }
  const SceneLoader& Loader() const { return *game->FindObjectOfType<SceneLoader>(); }
  /// Hidden until the level is ready.
  std::string Prompt() const { return Loader().manuallySwitchText->GetComponent<engine::Text>()->text; }
  std::string Description() const { return Loader().sceneInfos.front().SceneDescription; }
};

TEST_F(LoadingScreen, WithEnglishChosenTheTipsThePromptAndTheDescriptionAreEnglish) {
  Open(1);
  const LanguageText english = content::ShippedLanguages(*game).front();
  ASSERT_FALSE(english.tips.empty());
  EXPECT_EQ(Tips().Tips, english.tips) << "every tip of the scene has its English, in the same order";
  EXPECT_EQ(Tips().TipPrefix, "Tip");
  EXPECT_EQ(Prompt(), "Press any key to continue");
  EXPECT_EQ(Description().rfind("The school at night.", 0), 0u);
}

TEST_F(LoadingScreen, TheScenesOwnTextsStayForTheBaseLanguageAndForALanguageThereIsNot) {
  for (const int language : {0, 9}) {
    StopEngine();
    StartEngine();
    engine::LogCapture lines;
    Open(language);
    EXPECT_EQ(Tips().TipPrefix, "提示") << language;
    EXPECT_EQ(Prompt(), content::kLoadingPrompt) << language;
    EXPECT_EQ(Tips().Tips.front(), "被她抓住时，左右交替快速点击才能挣脱。") << language;
    EXPECT_EQ(lines.Contains("there is no language 9"), language == 9);
  }
}

}  // namespace
}  // namespace contenttest
