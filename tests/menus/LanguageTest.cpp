/*
 * Checks how a chosen language replaces the base texts, in the level, in the menu and when a
 * language file is read. The stored preference links the two scenes: 0 stands for the base
 * language and n for entry n - 1 of the languages list. Each fixture's Build only sets up objects,
 * so a test stores its preference before Build and then runs a frame, in which the components read
 * it and relabel. Where an index or a list runs short, the base text has to stay.
 */
#include <filesystem>

#include "../player/TestWorld.h"
#include "engine/anim/Animation.h"
#include "engine/ui/Resources.h"
#include "menus/LanguageManagerGame.h"
#include "menus/LanguageMenu.h"
#include "yandere/ai/VoiceTable.h"
#include "yandere/ai/YandereFacialControl.h"

using playertest::World;

namespace {

// The number is an index into the language's dialogues, and -1 marks a line with no translation.
LipSyncVoice Line(std::string text, int translation) {
  LipSyncVoice line;
  line.voiceline = std::move(text);
  line.translationMap = translation;
  return line;
}

// The lists are kept short on purpose. With three dialogues, two menu entries and two messages,
// the level below can point past the end of each.
LanguageText English() {
  LanguageText english;
  english.languageName = "English";
  english.dialogues = {"Hello", "There you are", "Don't hide"};
  english.mainMenu = {"Start", "Options"};
  english.tutorial = {"Press Space"};
  english.roomSigns = {"Library", "Cafeteria"};
  english.messages = {"Note zero", "Note one"};
  return english;
}

class Language : public World {
 protected:
  // The widgets share one object name, so the tests hold on to the returned pointers instead of
  // searching by name.
  engine::Text* NewText(const std::string& text) {
    auto* widget = game->CreateGameObject("Text")->AddComponent<engine::Text>();
    widget->text = text;
    return widget;
  }
};

class LevelLanguage : public Language {
 protected:
  // Objects are created and wired inside one BuildScope, and no frame runs here. The base texts
  // are Chinese, so any English seen later must come from the language.
  void Build() {
    engine::Engine::BuildScope scope(*game);
    face = game->CreateGameObject("Kurune")->AddComponent<YandereFacialControl>();
    face->voices = {Line("你好", 0), Line("没有翻译", -1)};
    // Index 7 lies past the three English dialogues, and the line's own text says it is out of
    // range.
    face->there = {Line("你在那里", 1), Line("越界", 7)};
    face->dontHide = {Line("别躲", -1)};
    face->notAllow = Line("不许", 2);
    manager = game->CreateGameObject("Languages")->AddComponent<LanguageManagerGame>();
    manager->languages = {English()};
    // Four base notes stand against two English ones, so index 3 exists only while the base
    // language is in use.
    manager->messages = {"笔记零", "笔记一", "笔记二", "笔记三"};
    tutorial = NewText("按空格");
    pauseLabel = NewText("开始");
    extraLabel = NewText("额外");
    manager->TutorialText = {tutorial};
    // The third label has no partner in the two-entry mainMenu list.
    manager->mainMenuText = {pauseLabel, NewText("选项"), extraLabel};
    for (int i = 0; i < 2; ++i) {
      signs.push_back(game->CreateGameObject("Sign")->AddComponent<engine::TextMesh>());
      signs.back()->text = "房间";
      manager->roomSigns.emplace_back(signs.back());
    }
    // Sign i takes the room name at mapping[i]. The swapped order gives sign 0 entry 1, Cafeteria,
    // and sign 1 entry 0, Library, which a plain one-to-one copy would get wrong.
    manager->roomSignMapping = {1, 0};
  }

  // These stay null until Build has run, so each test calls it first.
  YandereFacialControl* face = nullptr;
  LanguageManagerGame* manager = nullptr;
  engine::Text* tutorial = nullptr;
  engine::Text* pauseLabel = nullptr;
  engine::Text* extraLabel = nullptr;
  std::vector<engine::TextMesh*> signs;
};

// With no preference stored the index stays at -1. Notes are then served from the manager's own
// list, while dialogues and the font, which only a language could supply, come back as nothing.
TEST_F(LevelLanguage, WithoutAChoiceTheLevelKeepsItsOwnTextsAndServesItsOwnNotes) {
  Build();
  game->Frame();
  EXPECT_EQ(LanguageManagerGame::instance, manager);
  EXPECT_FALSE(manager->hasDifferentLang);
  EXPECT_EQ(manager->currentLanguageIndex, -1);
  EXPECT_EQ(tutorial->text, "按空格");
  EXPECT_EQ(face->voices[0].voiceline, "你好");
  EXPECT_EQ(manager->GetMessageAtIndex(3), "笔记三");
  EXPECT_EQ(manager->GetDialogueAtIndex(0), std::nullopt);
  EXPECT_EQ(manager->GetTextFont(), nullptr);
  // Index 9 is past the four notes, and the call must return and leave a log line instead of
  // failing.
  EXPECT_EQ(manager->GetMessageAtIndex(9), "");
  EXPECT_TRUE(log.Contains("no entry 9"));
}

TEST_F(LevelLanguage, TheChosenLanguageRelabelsTheLevelAndTranslatesHerLines) {
  // Preference 1 means the first entry of the list, so currentLanguageIndex becomes 0.
  game->prefs().SetInt(LanguageMenu::kLanguagePreference, 1);
  Build();
  game->Frame();
  EXPECT_TRUE(manager->hasDifferentLang);
  EXPECT_EQ(manager->currentLanguageIndex, 0);
  EXPECT_EQ(tutorial->text, "Press Space");
  EXPECT_EQ(pauseLabel->text, "Start");
  EXPECT_EQ(extraLabel->text, "额外");  // the list is shorter: the rest keeps its text
  EXPECT_EQ(signs[0]->text, "Cafeteria");
  EXPECT_EQ(signs[1]->text, "Library");
  EXPECT_EQ(face->voices[0].voiceline, "Hello");
  // This line carries -1 and so keeps its base text, although its neighbour in the same list was
  // translated.
  EXPECT_EQ(face->voices[1].voiceline, "没有翻译");
  EXPECT_EQ(face->there[0].voiceline, "There you are");
  // An index past the language's list keeps the base text and relabelling goes on.
  EXPECT_EQ(face->there[1].voiceline, "越界");
  EXPECT_EQ(face->dontHide[0].voiceline, "别躲");
  EXPECT_EQ(face->notAllow.voiceline, "Don't hide");
  // The same call that served the base notes before now reads the language's messages.
  EXPECT_EQ(manager->GetMessageAtIndex(1), "Note one");
  EXPECT_EQ(manager->GetDialogueAtIndex(1), "There you are");
  // With three dialogues the valid indices are 0 to 2, so -1 and 3 test the first step outside at
  // either end.
  EXPECT_EQ(manager->GetDialogueAtIndex(-1), std::nullopt);
  EXPECT_EQ(manager->GetDialogueAtIndex(3), std::nullopt);
}

TEST_F(LevelLanguage, AChoicePastTheListKeepsTheBaseLanguageWithALogLine) {
  // Only one language exists, so 4 would mean index 3. The level must fall back to the base texts,
  // and the log names the stored number, not the index.
  game->prefs().SetInt(LanguageMenu::kLanguagePreference, 4);
  Build();
  game->Frame();
  EXPECT_FALSE(manager->hasDifferentLang);
  EXPECT_EQ(tutorial->text, "按空格");
  EXPECT_EQ(manager->GetMessageAtIndex(0), "笔记零");
  EXPECT_TRUE(log.Contains("there is no language 4"));
}

class MenuLanguage : public Language {
 protected:
  // The page, its texts and the camera animation are built before any frame, so the menu finds its
  // fields filled when it starts.
  void Build() {
    engine::Engine::BuildScope scope(*game);
    page = game->CreateGameObject("LanguagePage");
    menu = page->AddComponent<LanguageMenu>();
    menu->languages = {English()};
    start = NewText("开始");
    options = NewText("选项");
    menu->textFields = {start, options};
    camera = game->CreateGameObject("MenuCamera")->AddComponent<engine::Animation>();
    // Switched off here, so that finding it on later shows the menu did it.
    camera->setEnabled(false);
    menu->menuCamAnim = camera;
  }

  engine::GameObject* page = nullptr;
  LanguageMenu* menu = nullptr;
  engine::Text* start = nullptr;
  engine::Text* options = nullptr;
  engine::Animation* camera = nullptr;
};

TEST_F(MenuLanguage, AFirstVisitStoresTheFirstExtraLanguageAndRelabelsTheMenu) {
  // The stopped clock is there to be repaired: the menu must set the scale back to 1.
  game->time().setTimeScale(0.0f);
  Build();
  game->Frame();
  EXPECT_EQ(game->time().timeScale(), 1.0f);
  // Nothing was stored before, so the menu picks 1, the first extra language, and saves it for the
  // level to read.
  EXPECT_EQ(game->prefs().GetInt(LanguageMenu::kLanguagePreference), 1);
  EXPECT_EQ(start->text, "Start");
  EXPECT_EQ(options->text, "Options");
  EXPECT_TRUE(camera->enabled());
  EXPECT_FALSE(page->activeSelf());
  EXPECT_TRUE(log.Contains("language auto"));
}

// The first frame has already put English on the labels, as on any first visit. Going back to 0
// therefore works only if the menu kept the original texts.
TEST_F(MenuLanguage, ChoosingTheBaseLanguageBringsTheMenuTextsBack) {
  Build();
  game->Frame();
  menu->ChangeLanguage(0);
  EXPECT_EQ(start->text, "开始");
  EXPECT_EQ(game->prefs().GetInt(LanguageMenu::kLanguagePreference), 0);
  // Only 0 and 1 are valid here. The call must leave the labels as they are and log the refused
  // number.
  menu->ChangeLanguage(5);
  EXPECT_EQ(options->text, "选项");
  EXPECT_TRUE(log.Contains("there is no language 5"));
}

// The voices passed in serve as dialogues only if the file has none of its own. Other missing
// lists simply stay empty.
TEST(LanguageFile, ReadsTheListsAndBorrowsTheVoiceTranslationsWhenItHasNoDialogues) {
  engine::LogCapture log;
  const std::vector<std::string> voices{"Hi", "Bye"};
  auto english = LanguageText::FromJson(R"({"languageName": "English", "mainMenu": ["Start"], "messages": ["N"]})",
                                        "English.json", voices);
  ASSERT_TRUE(english);
  EXPECT_EQ(english->dialogues, voices);
  EXPECT_EQ(english->mainMenu, std::vector<std::string>{"Start"});
  EXPECT_TRUE(english->roomSigns.empty());
  // The file's own dialogues win over the two voices, even though there is just one.
  auto own = LanguageText::FromJson(R"({"languageName": "X", "dialogues": ["a"]})", "X.json", voices);
  ASSERT_TRUE(own);
  EXPECT_EQ(own->dialogues, std::vector<std::string>{"a"});
  // A file without languageName is refused as a whole, and so is one whose list holds a number
  // instead of texts.
  EXPECT_FALSE(LanguageText::FromJson(R"({"mainMenu": []})", "bad.json", voices));
  EXPECT_FALSE(LanguageText::FromJson(R"({"languageName": "Y", "tutorial": [1]})", "bad.json", voices));
  EXPECT_TRUE(log.Contains("\"tutorial\" is not a list of texts"));
}

}  // namespace
