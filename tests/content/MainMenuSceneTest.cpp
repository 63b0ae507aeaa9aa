/*
 * Drives the main menu as a player would, by pressing buttons found by object name and tapping
 * keys, and checks what the live scene then shows. The shared fixture loads scene 0 with no
 * language chosen, and the tests go from there to the language, difficulty, options and publisher
 * pages, one of them as far as the school level. Results are read from captions, stored
 * preferences, GameData's difficulty and the components in the scene. The tests take a page to be
 * open when Find returns it and closed when Find returns null, so most steps depend on the page
 * opened just before.
 */
#include <filesystem>
#include <memory>

#include "../player/TestWorld.h"
#include "content/MainMenu.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"
#include "menus/MainMenuManager.h"
#include "yandere/ai/KuruneFigure.h"
#include "content/MenuTexts.h"
#include "content/PublisherPanels.h"
#include "content/Scenes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Resources.h"
#include "engine/ui/Toggle.h"
#include "game/VELK_GameManager.h"
#include "menus/LanguageManagerGame.h"
#include "menus/LanguageMenu.h"
#include "menus/PublisherService.h"
#include "player/bindings/InputController.h"
#include "player/bindings/UICustomOptions.h"
#include "yandere/ai/GameData.h"
#include "yandere/ai/VoiceTable.h"
#include "yandere/ai/YandereFacialControl.h"

namespace contenttest {
namespace {

// No language preference is set before the scene loads, so every test built on this starts with
// the first visit's default, English. A test that needs another language has to switch through the
// language page.
class MenuScene : public playertest::World {
 protected:
  // The log capture starts before the scene loads, so that messages logged while the menu is being
  // built are held too. The figure test relies on this when it asserts that nothing mentioned
  // KuruneFigure.
  void SetUp() override {
    World::SetUp();
    log = std::make_unique<engine::LogCapture>();
    game->System<engine::Resources>().SetRoot(std::filesystem::path(KURUNE_SOURCE_DIR) / "assets");
    content::RegisterScenes(*game);
    // Loaded by index, not by name: the menu has to stay the first registered scene. The first
    // test confirms this against kMainMenuScene.
    game->scenes().LoadScene(0);
    game->RunFrames(2);
  }
  // Gives null both for a missing object and for one without a Button. Callers press the result at
  // once, so the page that holds the button must already be open.
  engine::Button* ButtonNamed(const std::string& name) {
    engine::GameObject* object = game->Find(name);
    return object ? object->GetComponent<engine::Button>() : nullptr;
  }
  // Hides the `log` of the base fixture, which other tests use by value. Here it is a pointer, so
  // it must be reached with -> and exists only after SetUp.
  std::unique_ptr<engine::LogCapture> log;

  // Reads the text on the first child, so a button's label has to stay child 0. The object must
  // exist and have that child, as nothing is checked on the way.
  std::string Caption(const std::string& name) {
    return game->Find(name)->transform()->GetChild(0)->gameObject()->GetComponent<engine::Text>()->text;
  }
};

// The preference read here was written by the menu itself during the fixture's two frames.
// Preference 1 is the first entry of `languages`; Chinese is the scene's own text, which is why
// the list holds one language and not two.
TEST_F(MenuScene, AFirstVisitOpensTheMenuInEnglishWithEveryTextOfTheList) {
  EXPECT_EQ(game->scenes().GetActiveScene()->name(), content::kMainMenuScene);
  EXPECT_EQ(game->prefs().GetInt(LanguageMenu::kLanguagePreference), 1);
  EXPECT_EQ(Caption("NewGame"), "New game");
  EXPECT_EQ(Caption("Quit"), "Quit");
  // The argument true includes inactive objects in the search; without it the component could be
  // missed, since its page is still closed, as the last check of this group shows.
  auto* language = game->FindObjectOfType<LanguageMenu>(true);
  ASSERT_NE(language, nullptr);
  ASSERT_EQ(language->languages.size(), 1u);
  EXPECT_FALSE(language->gameObject()->activeSelf());

  // The Chinese button is on the language page, so that page is opened first. The caption is read
  // with no frame in between: the relabelling has to happen within the press.
  ButtonNamed("Language")->Press();
  ButtonNamed("Chinese")->Press();
  EXPECT_EQ(Caption("NewGame"), "开始游戏");
}

// Follows the choice of difficulty across the scene change: it is checked as soon as the toggle is
// set and again in the school, so a level that reset it while loading would fail here.
TEST_F(MenuScene, EasyThenPlayOpensTheSchoolOnEasyThroughNoOtherScene) {
  ButtonNamed("NewGame")->Press();
  engine::GameObject* easy = game->Find("Difficulty0");
  ASSERT_NE(easy, nullptr);
  easy->GetComponent<engine::Toggle>()->setIsOn(true);
  EXPECT_EQ(GameData::CurrentDifficulty(), DifficultyChosen::Easy);
  ButtonNamed("Play")->Press();
  // The loading page belongs to the menu, so it is checked before the frames that replace the menu
  // with the school.
  EXPECT_TRUE(game->Find("LoadingPage")->activeSelf());
  game->RunFrames(4);
  EXPECT_EQ(game->scenes().GetActiveScene()->name(), "School");
  EXPECT_NE(game->FindObjectOfType<VELK_GameManager>(), nullptr);
  EXPECT_EQ(GameData::CurrentDifficulty(), DifficultyChosen::Easy);

  // The menu's first visit chose English: the school's pause menu and her subtitles follow it.
  auto* levelTexts = game->FindObjectOfType<LanguageManagerGame>(true);
  ASSERT_NE(levelTexts, nullptr);
  // The list is indexed by the MenuText enum, so its order is a contract: an entry inserted in one
  // place and not in the other would shift every caption after it.
  EXPECT_EQ(levelTexts->mainMenuText[static_cast<std::size_t>(content::MenuText::Resume)]->text, "Resume");
  EXPECT_EQ(levelTexts->mainMenuText[static_cast<std::size_t>(content::MenuText::PauseQuit)]->text, "Quit");
  // The pause menu's options screen and the touch controls follow it too.
  EXPECT_EQ(levelTexts->mainMenuText[static_cast<std::size_t>(content::MenuText::OptionsHeading)]->text, "Options");
  EXPECT_EQ(levelTexts->mainMenuText[static_cast<std::size_t>(content::MenuText::KeepKey)]->text, "Cancel");
  EXPECT_EQ(levelTexts->mainMenuText[static_cast<std::size_t>(content::MenuText::TouchUse)]->text, "Use");
  EXPECT_EQ(levelTexts->mainMenuText[static_cast<std::size_t>(content::MenuText::TouchRight)]->text, "Right");
  auto* face = game->FindObjectOfType<YandereFacialControl>(true);
  ASSERT_NE(face, nullptr);
  ASSERT_FALSE(face->voices.empty());
  const auto table = VoiceTable::Load(std::filesystem::path(KURUNE_SOURCE_DIR) / "assets" / VoiceTable::kAssetPath);
  ASSERT_TRUE(table);
  const LipSyncVoice& first = face->voices.front();
  // The index is converted to an unsigned type on the next line, where a negative value would
  // become a huge one and read far outside the table.
  ASSERT_GE(first.translationMap, 0);
  // translationMap is the line's row in the voice table, so the subtitle is compared with the
  // table's English text for that row and not with a copy written here.
  EXPECT_EQ(first.voiceline, table->english[static_cast<std::size_t>(first.translationMap)]);
  // The opening is read in English too, or its whole story would stay in Chinese.
  ASSERT_FALSE(face->introVoices.empty());
  EXPECT_EQ(face->introVoices.front().voiceline, "Good morning, darling.");
}

// MenuText::Count is the common length of three things: the enum, the menu's text fields and each
// shipped language's list. A new caption therefore needs an enum entry, a field and one string per
// language, or this fails and names the language that is short.
TEST_F(MenuScene, TheMenuAndTheLevelsShareOneListOfMenuTextsAsLongAsEachLanguagesList) {
  auto* language = game->FindObjectOfType<LanguageMenu>(true);
  ASSERT_NE(language, nullptr);
  EXPECT_EQ(language->textFields.size(), static_cast<std::size_t>(content::MenuText::Count));
  for (const LanguageText& shipped : content::ShippedLanguages(*game))
    EXPECT_EQ(shipped.mainMenu.size(), static_cast<std::size_t>(content::MenuText::Count)) << shipped.languageName;
}

TEST_F(MenuScene, InEnglishTheOptionsDifficultiesAndPublisherButtonsReadEnglish) {
  EXPECT_EQ(Caption("Privacy"), "Privacy");
  EXPECT_EQ(Caption("Contact"), "Contact");
  ButtonNamed("Options")->Press();
  game->Frame();
  EXPECT_EQ(game->Find("VolumeLabel")->GetComponent<engine::Text>()->text, "Volume");
  EXPECT_EQ(game->Find("ShadowProjectionLabel")->GetComponent<engine::Text>()->text, "Shadow projection");
  EXPECT_EQ(Caption("Apply"), "Apply");
  // The heading is looked up from the page downwards because the name alone is ambiguous: the
  // publisher's panels have a Heading as well.
  EXPECT_EQ(game->Find("OptionsPage")->transform()->Find("Heading")->gameObject()->GetComponent<engine::Text>()->text,
            "Options");
}

/// The menu's options page with the bindings listed, and the publisher's pages.
class MenuOptions : public MenuScene {
 protected:
  // The extra frame after opening the page comes before any test looks up a binding's row by its
  // action name.
  void SetUp() override {
    MenuScene::SetUp();
    ButtonNamed("Options")->Press();
    game->Frame();
  }
  InputController& bindings() { return *game->FindObjectOfType<InputController>(); }
  UICustomOptions& options() { return *game->FindObjectOfType<UICustomOptions>(); }
  // Each binding's row is an object named after its action, with the key's caption two levels
  // below. It works only while the options page is open.
  engine::Text& KeyText(const std::string& action) {
    return *game->Find(action)->transform()->Find("Key/KeyText")->gameObject()->GetComponent<engine::Text>();
  }
  /// Return on "Use"'s key button, then Tab, which the inventory has.
  void AskForTabOnUse() {
    // The key button is selected and then confirmed with Return, the path a keyboard player takes,
    // so the key that starts the rebind is itself pressed while the rebind is being set up.
    engine::EventSystem::current(*game)->SetSelectedGameObject(game->Find("Use")->transform()->Find("Key")->gameObject());
    Tap("Return");
    ASSERT_EQ(KeyText("Use").text, InputController::kPressKeyText) << "the Return that asked is not the answer";
    Tap("Tab");
    ASSERT_TRUE(options().DuplicateInputGo->activeSelf());
  }
};

// Plays the same conflict twice, since Tab already belongs to Inventory. Escape drops the request
// and Use keeps E; Rewrite moves Tab to Use and leaves Inventory with no key. The second round
// needs the first to have restored everything.
TEST_F(MenuOptions, AKeyAnotherActionHasRaisesThePromptWhichEscapeOrItsButtonsAnswer) {
  AskForTabOnUse();
  EXPECT_EQ(options().DuplicateInputGo->transform()->GetChild(0)->gameObject()->GetComponent<engine::Text>()->text,
            "输入键 \"Tab\" 已经被指定");
  // Back is blocked while the prompt waits for an answer, so the page cannot be left with the
  // conflict undecided.
  EXPECT_FALSE(options().BackButton->interactable);
  game->Frame();
  EXPECT_EQ(engine::EventSystem::current(*game)->currentSelectedGameObject()->name(), "BackRewrite")
      << "asked, the keys land on keeping both";

  Tap("Escape");  // answers the prompt, and leaves the page open
  EXPECT_FALSE(options().DuplicateInputGo->activeSelf());
  EXPECT_NE(game->Find("OptionsPage"), nullptr);
  EXPECT_EQ(bindings().GetInput("Use"), engine::KeyCode::E);
  EXPECT_EQ(KeyText("Use").text, "E");
  EXPECT_TRUE(options().BackButton->interactable);

  AskForTabOnUse();
  game->Find("Rewrite")->GetComponent<engine::Button>()->Press();
  EXPECT_FALSE(options().DuplicateInputGo->activeSelf());
  EXPECT_EQ(bindings().GetInput("Use"), engine::KeyCode::Tab);
  // The key is moved and not shared: the action that loses it goes to None and shows the unbound
  // text.
  EXPECT_EQ(bindings().GetInput("Inventory"), engine::KeyCode::None);
  EXPECT_EQ(KeyText("Inventory").text, InputController::kUnboundText);
  EXPECT_TRUE(options().ApplyButton->interactable);
}

// Rebind is called directly, without the key button. Escape must then be used up by the waiting
// rebind: it is neither stored as the new key nor passed on to close the page.
TEST_F(MenuOptions, EscapeWhileARebindWaitsCancelsItAndKeepsThePage) {
  bindings().Rebind("Use");
  Tap("Escape");
  EXPECT_FALSE(bindings().rebind);
  EXPECT_EQ(KeyText("Use").text, "E");
  EXPECT_NE(game->Find("OptionsPage"), nullptr);
}

// The inner braces matter: the panels are installed only as long as `installed` lives, and the
// last check needs it destroyed to see the earlier publisher back in place.
TEST_F(MenuScene, ThePublishersPagesAreTheGamesOwnPanelsNamingItsFilesAndStayRecorded) {
  {
    const content::PublisherPanelsInstalled installed(*game, "/logs/kurune.log");
    // The cast to a reference throws if the type does not fit, so it also proves that the panels'
    // publisher is still a RecordedPublisher and goes on counting calls.
    auto& recorded = dynamic_cast<RecordedPublisher&>(PublisherService::Current());
    ButtonNamed("Privacy")->Press();
    game->Frame();
    engine::GameObject* privacy = game->Find("PrivacyPanel");
    ASSERT_NE(privacy, nullptr);
    const std::string files = privacy->transform()->Find("Sheet/Files")->gameObject()->GetComponent<engine::Text>()->text;
    EXPECT_NE(files.find(game->application().documentsPath().string()), std::string::npos) << files;
    // Escape must close the panel alone. The title page has to survive it, because the Contact
    // button is pressed there next.
    Tap("Escape");
    EXPECT_EQ(game->Find("PrivacyPanel"), nullptr);
    EXPECT_NE(game->Find("TitlePage"), nullptr);

    ButtonNamed("Contact")->Press();
    engine::GameObject* contact = game->Find("ContactPanel");
    ASSERT_NE(contact, nullptr);
    // This is the path given to PublisherPanelsInstalled above, shown unchanged, whereas the
    // privacy panel only has to contain the documents folder somewhere in its text.
    EXPECT_EQ(contact->transform()->Find("Sheet/Files")->gameObject()->GetComponent<engine::Text>()->text,
              "/logs/kurune.log");
    EXPECT_EQ(contact->transform()->Find("Sheet/Heading")->gameObject()->GetComponent<engine::Text>()->text, "Contact us");
    EXPECT_EQ(recorded.privacyPolicies, 1);
    EXPECT_EQ(recorded.customerServices, 1);
  }
  EXPECT_EQ(dynamic_cast<content::PanelPublisher*>(&PublisherService::Current()), nullptr) << "the recorder is back";
}

// Four difficulties share three figures: Easy and Normal both use figure 0 and differ in pose,
// knife and music pitch. The tests run through them in one menu, so each choice must also undo the
// one before it.
TEST_F(MenuScene, EachDifficultyPosesHerFigureInTheDifficultyCamerasViewWithItsKnifeMusicAndLight) {
  auto* menu = game->FindObjectOfType<MainMenuManager>();
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->characters.size(), 3u);
  ASSERT_EQ(menu->knifePos.size(), 2u);
  ASSERT_TRUE(menu->audioS && menu->audioS->clip);
  EXPECT_TRUE(menu->audioS->isPlaying());
  EXPECT_TRUE(menu->audioS->loop);
  ButtonNamed("NewGame")->Press();
  const engine::Camera* camera = game->Find("DifficultyCamera")->GetComponent<engine::Camera>();
  struct Row {
    int toggle;
    int figure;
    const char* pose;
    int knife;  // the knife in her hand; -1: the figure's own
    float pitch;
  };
  for (const Row& row : {Row{0, 0, "EasyMode", 0, 0.98f}, Row{1, 0, "NormalMode", 1, 1.0f}, Row{2, 1, "HardMode", -1, 1.44f},
                         Row{3, 2, "PracticeMode", -1, 0.9f}}) {
    SCOPED_TRACE(row.pose);
    game->Find("Difficulty" + std::to_string(row.toggle))->GetComponent<engine::Toggle>()->setIsOn(true);
    // The pose and the joints are read only after thirty frames, which gives the change of figure
    // and animation time to take effect.
    game->RunFrames(30);
    engine::GameObject* figure = menu->characters[static_cast<std::size_t>(row.figure)].get();
    ASSERT_TRUE(figure->activeInHierarchy());
    EXPECT_EQ(figure->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo(0).name, row.pose);
    auto* body = figure->GetComponent<KuruneFigure>();
    // Her head and feet on screen, to the right of the page's controls.
    for (KuruneFigure::Joint joint : {KuruneFigure::Joint::Head, KuruneFigure::Joint::LowerLegL}) {
      // Viewport coordinates run from 0 to 1 across the picture, and a positive z means in front
      // of the camera. Both joints must fall between 0.47 and 0.95 in x, clear of the left side.
      const engine::Vector3 seen = camera->WorldToViewportPoint(body->joint(joint)->position());
      EXPECT_GT(seen.z, 0.0f);
      EXPECT_GT(seen.x, 0.47f);
      EXPECT_LT(seen.x, 0.95f);
      EXPECT_GT(seen.y, 0.02f);
      EXPECT_LT(seen.y, 0.98f);
    }
    // With two knives, 1 - knife is the other one: for Normal, knifePos[1] must show and
    // knifePos[0] must be hidden. A row with -1 skips this, since it would not be a valid index.
    if (row.knife >= 0) {
      engine::GameObject* knife = menu->knifePos[static_cast<std::size_t>(row.knife)].get();
      EXPECT_TRUE(knife->activeInHierarchy());
      EXPECT_FALSE(menu->knifePos[static_cast<std::size_t>(1 - row.knife)]->activeInHierarchy());
      EXPECT_TRUE(knife->transform()->IsChildOf(body->joint(KuruneFigure::Joint::LowerArmR))) << "held in her right hand";
    }
    EXPECT_FLOAT_EQ(menu->audioS->pitch, row.pitch);
  }
  EXPECT_FALSE(log->Contains("KuruneFigure")) << "a figure posed by the menu misses no mind, voice or hand";
}

// Toggle 2 is the hard mode of the pose table above. It can be selected and its figure looked at;
// only Play is disabled and relabelled.
TEST_F(MenuScene, HardCannotBeStarted) {
  ButtonNamed("NewGame")->Press();
  game->Find("Difficulty2")->GetComponent<engine::Toggle>()->setIsOn(true);
  EXPECT_FALSE(ButtonNamed("Play")->interactable);
  EXPECT_EQ(Caption("Play"), "COMING SOON");
}

// All four pages are opened in turn from the same menu, so each pass also relies on the previous
// Escape having brought the title page and its buttons back.
TEST_F(MenuScene, EscapeBacksOutOfEveryPageToTheTitle) {
  for (const char* opener : {"NewGame", "LoadGame", "Options", "Language"}) {
    SCOPED_TRACE(opener);
    ButtonNamed(opener)->Press();
    game->Frame();
    Tap("Escape");
    game->RunFrames(2);
    EXPECT_NE(game->Find("TitlePage"), nullptr);
    for (const char* page : {"DifficultyPage", "LoadPage", "OptionsPage", "LanguagePage"})
      EXPECT_EQ(game->Find(page), nullptr) << page << " still shows";
  }
}

TEST_F(MenuScene, TheOptionsCaptionIsInTheListAndEveryGraphicsDropdownHasOneEntryPerValue) {
  EXPECT_EQ(Caption("Options"), "Options");
  ButtonNamed("Options")->Press();
  game->Frame();
  const std::pair<const char*, std::size_t> details[] = {{"Antialiasing", 4},     {"Anisotropic", 3},    {"TextureQuality", 4},
                                                         {"BlendWeights", 3},     {"VSync", 3},          {"ShadowResolution", 4},
                                                         {"ShadowQuality", 3},    {"ShadowCascades", 3}, {"ShadowProjection", 2}};
  // The counts are exact, so a setting that gains or loses a value must be changed here too.
  // Quality, checked after the loop, only needs more than one entry.
  for (const auto& [name, entries] : details) {
    engine::GameObject* box = game->Find(name);
    ASSERT_NE(box, nullptr) << name;
    EXPECT_EQ(box->GetComponent<engine::Dropdown>()->options.size(), entries) << name;
  }
  EXPECT_GT(game->Find("Quality")->GetComponent<engine::Dropdown>()->options.size(), 1u);
}

}  // namespace
}  // namespace contenttest
