/*
 * Checks the main menu as a player meets it: choosing a difficulty, starting a game, opening the
 * publisher's pages and clicking tabs. Build wires a complete menu by hand, and each test then
 * runs a frame before acting on it. The choice travels from a toggle through OnValueChange into
 * the shared GameData, and the figures, knives, light, button and music follow it.
 * GameData::instance is static state, so the tests read the choice from there.
 */
#include <filesystem>
#include <string_view>

#include "../player/TestWorld.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerBuilder.h"
#include "engine/core/SceneManager.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/ToggleGroup.h"
#include "menus/MainMenuManager.h"
#include "menus/PublisherService.h"
#include "menus/ShowAds.h"
#include "menus/TabButton.h"
#include "persistence/Corvane/JsonManager/JsonManager.h"
#include "yandere/ai/GameData.h"

using playertest::World;

namespace {

// The play button, clicked in a frame's updates as the event system clicks it.
struct ClickPlay : engine::Component {
  // Set by the test and cleared after one click, so further frames don't press play again.
  MainMenuManager* menu = nullptr;
  // Play is pressed from inside a frame's updates, not between two frames, because the test cares
  // about which frame shows the loading page and which one builds the level.
  void Update() override {
    if (menu) menu->PlayGame();
    menu = nullptr;
  }
};

class MainMenu : public World {
 protected:
  // The order of the lists is a contract with the menu. Toggles and colours run Easy, Normal,
  // Hard, Practice, and cameras run title, then difficulty.
  void Build() {
    engine::Engine::BuildScope scope(*game);
    game->CreateGameObject("GameData")->AddComponent<GameData>();
    game->CreateGameObject("EventSystem")->AddComponent<engine::EventSystem>();
    engine::GameObject* object = game->CreateGameObject("MainMenu");
    menu = object->AddComponent<MainMenuManager>();
    menu->loadingPage = game->CreateGameObject("LoadingPage");
    // Both pages start hidden, so finding one active later proves that the menu opened it.
    menu->loadingPage->SetActive(false);
    menu->diffPage = game->CreateGameObject("DiffPage");
    menu->diffPage->SetActive(false);
    menu->cameras = {game->CreateGameObject("TitleCamera"), game->CreateGameObject("DiffCamera")};
    // There is one state and no transition, so nothing uses up a trigger once it is set. That is
    // what lets a test read with GetBool which one was sent last.
    auto poses = engine::AnimatorControllerBuilder("Figure")
                     .Trigger("Normalmode").Trigger("Hardmode").Trigger("Easymode").Trigger("Practicemode")
                     .Layer("Base").State("Idle", 1.0f, true)
                     .Build();
    for (int i = 0; i < 3; ++i) {
      engine::GameObject* figure = game->CreateGameObject("Figure" + std::to_string(i));
      // The animator sits on a child of the figure, so the menu has to search below the object it
      // was given.
      auto* animator = game->CreateGameObject("Body", figure->transform())->AddComponent<engine::Animator>();
      animator->setController(poses);
      animators.push_back(animator);
      menu->characters.emplace_back(figure);
    }
    auto* group = game->CreateGameObject("Difficulties")->AddComponent<engine::ToggleGroup>();
    // Without this the group would not let its last active toggle be switched off, and the case of
    // no choice at all could not be tested.
    group->allowSwitchOff = true;
    for (const char* name : {"Easy", "Normal", "Hard", "Practice"}) {
      auto* toggle = game->CreateGameObject(name)->AddComponent<engine::Toggle>();
      toggle->group = group;
      // The listener reads the menu pointer when it is called, not when it is added. It passes on
      // switching off as well as on, so one change of choice can call the menu twice.
      toggle->onValueChanged.AddListener([this](bool on) { menu->OnValueChange(on); });
      menu->toggles.emplace_back(toggle);
    }
    menu->knifePos = {game->CreateGameObject("Knife0"), game->CreateGameObject("Knife1")};
    // Four different reds, 0.1 for Easy up to 0.4 for Practice, make the ambient light show which
    // entry was used.
    menu->colors = {engine::Color(0.1f, 0.0f, 0.0f, 1.0f), engine::Color(0.2f, 0.0f, 0.0f, 1.0f),
                    engine::Color(0.3f, 0.0f, 0.0f, 1.0f), engine::Color(0.4f, 0.0f, 0.0f, 1.0f)};
    menu->playBtn = game->CreateGameObject("Play")->AddComponent<engine::Button>();
    menu->playText = game->CreateGameObject("PlayText")->AddComponent<engine::Text>();
    menu->audioS = game->CreateGameObject("Music")->AddComponent<engine::AudioSource>();
  }
  // Index 0 to 2. It asks for the figure's own active flag, not that of the body below it.
  bool Figure(int i) const { return menu->characters[static_cast<std::size_t>(i)]->activeSelf(); }
  bool Knife(int i) const { return menu->knifePos[static_cast<std::size_t>(i)]->activeSelf(); }

  MainMenuManager* menu = nullptr;
  std::vector<engine::Animator*> animators;
};

// The rows are played in sequence on one menu, so each also checks that the choice before it was
// cleared away.
TEST_F(MainMenu, EachDifficultyDressesTheMenuAsItsRowSays) {
  Build();
  game->Frame();
  // One expected state of the whole menu. The toggle field is the index into the toggles and also
  // picks the ambient red: toggle 2 gives colour 2, which is 0.3.
  struct Row {
    int toggle;
    DifficultyChosen difficulty;
    std::array<bool, 3> figures;
    const char* trigger;
    std::array<bool, 2> knives;
    float ambientRed;
    bool playable;
    const char* label;
    float pitch;
  };
  // Hard and Practice leave the knives as the row before left them.
  for (const Row& row : {Row{1, DifficultyChosen::Normal, {true, false, false}, "Normalmode", {false, true}, 0.2f, true, "开始", 1.0f},
                         Row{2, DifficultyChosen::Hard, {false, true, false}, "Hardmode", {false, true}, 0.3f, false, "COMING SOON", 1.44f},
                         Row{0, DifficultyChosen::Easy, {true, false, false}, "Easymode", {true, false}, 0.1f, true, "开始", 0.98f},
                         Row{3, DifficultyChosen::Practice, {false, false, true}, "Practicemode", {true, false}, 0.4f, false, "COMING SOON", 0.9f}}) {
    // Setting the toggle goes the same way as a click: the group switches the old one off and the
    // listener tells the menu.
    menu->toggles[static_cast<std::size_t>(row.toggle)]->setIsOn(true);
    EXPECT_EQ(GameData::instance->difficultyChosen, row.difficulty) << row.trigger;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Figure(i), row.figures[static_cast<std::size_t>(i)]) << row.trigger << " figure " << i;
    // The animators of hidden figures are checked too. Going from Normal to Hard, Hardmode must be
    // set on all three and Normalmode cleared on all three.
    for (engine::Animator* animator : animators) {
      // Only the latest: a hidden figure's animator keeps what it is sent until it is shown.
      for (const char* mode : {"Normalmode", "Hardmode", "Easymode", "Practicemode"})
        EXPECT_EQ(animator->GetBool(mode), std::string_view(mode) == row.trigger) << row.trigger << " then " << mode;
    }
    EXPECT_EQ(Knife(0), row.knives[0]) << row.trigger;
    EXPECT_EQ(Knife(1), row.knives[1]) << row.trigger;
    EXPECT_FLOAT_EQ(game->System<engine::RenderWorld>().ambientLight.r, row.ambientRed) << row.trigger;
    EXPECT_EQ(menu->playBtn->interactable, row.playable) << row.trigger;
    EXPECT_EQ(menu->playText->text, row.label) << row.trigger;
    EXPECT_FLOAT_EQ(menu->audioS->pitch, row.pitch) << row.trigger;
  }
}

// Opening the page must make a complete choice by itself: Normal is on, has the event system's
// selection and can be played.
TEST_F(MainMenu, TheDifficultyPageOpensOnNormalAndAllTogglesOffDisablesPlay) {
  Build();
  game->Frame();
  menu->OpenDiffPage();
  EXPECT_FALSE(menu->cameras[0]->activeSelf());
  EXPECT_TRUE(menu->cameras[1]->activeSelf());
  EXPECT_TRUE(menu->diffPage->activeSelf());
  EXPECT_TRUE(menu->toggles[1]->isOn());
  EXPECT_EQ(engine::EventSystem::current(*game)->currentSelectedGameObject(), menu->toggles[1]->gameObject());
  EXPECT_TRUE(menu->playBtn->interactable);

  // With no toggle on, play is disabled, yet the stored difficulty stays at Normal and is not
  // reset.
  menu->toggles[1]->setIsOn(false);
  EXPECT_FALSE(menu->playBtn->interactable);
  EXPECT_EQ(GameData::instance->difficultyChosen, DifficultyChosen::Normal);
}

// Coming back to the menu scene brings a second GameData with it. The first must stay the shared
// instance, or the player's choice would be lost.
TEST_F(MainMenu, ASecondGameDataRemovesItselfAndTheChoiceSurvives) {
  Build();
  game->Frame();
  // A choice is made before the second one appears, so that there is something to lose.
  menu->toggles[0]->setIsOn(true);
  GameData* first = GameData::instance;
  {
    engine::Engine::BuildScope scope(*game);
    game->CreateGameObject("GameData")->AddComponent<GameData>();
  }
  // The newcomer gets this frame to notice the first and remove itself. Only then is the count
  // taken.
  game->Frame();
  EXPECT_EQ(GameData::instance, first);
  EXPECT_EQ(game->FindObjectsOfType<GameData>().size(), 1u);
  EXPECT_EQ(GameData::CurrentDifficulty(), DifficultyChosen::Easy);
}

// Two leftovers are planted before the menu is built, a hand-over file and a LoadGame flag. They
// go at different times: the file in the menu's first frame, the flag when play is pressed.
TEST_F(MainMenu, ANewGameForgetsALoadAndTheStaleHandOverAndShowsTheLoadingPageFirst) {
  namespace fs = std::filesystem;
  const fs::path handOver = fs::path(Corvane::JsonManager::JsonManager::GetFilePath(
                                Corvane::JsonManager::JsonManager::FilePath::GameDataPath)) /
                            "_nextSceneData.dat";
  // The folder may not exist yet, and the file has to be written into it before the menu starts.
  fs::create_directories(handOver.parent_path());
  ASSERT_TRUE(engine::WriteFileAtomic(handOver, "{}"));
  game->prefs().SetInt("LoadGame", 1);
  int levelBuilds = 0;
  game->scenes().AddToBuild("Menu", [](engine::Scene&) {});
  game->scenes().AddToBuild("Loading", [](engine::Scene&) {});
  // Counting the builds shows in which frame the level is really made.
  game->scenes().AddToBuild("School", [&levelBuilds](engine::Scene&) { ++levelBuilds; });
  Build();
  game->Frame();
  EXPECT_FALSE(fs::exists(handOver));
  EXPECT_FALSE(game->input().cursorLocked());

  {
    engine::Engine::BuildScope scope(*game);
    // The menu pointer is set inside the scope, before the next frame's Update looks at it.
    game->CreateGameObject("PlayClick")->AddComponent<ClickPlay>()->menu = menu;
  }
  game->Frame();  // the play button's frame, drawn with the loading page
  // The key has to be gone altogether; a value of 0 would not pass.
  EXPECT_FALSE(game->prefs().HasKey("LoadGame"));
  EXPECT_TRUE(menu->loadingPage->activeSelf());
  EXPECT_EQ(levelBuilds, 0);
  // The level follows one frame after the click. Building it in the click's own frame would leave
  // the loading page no chance to be seen.
  game->Frame();
  EXPECT_EQ(levelBuilds, 1);
}

// Privacy policy, customer service and adverts are counted on a recording service, so nothing real
// is opened.
TEST_F(MainMenu, ThePublishersPagesAndAdvertsGoToItsServiceAndTheBrowserOnlyOpensWebAddresses) {
  // Installing null leads to the recording service. The cast is to a reference, so any other type
  // would throw here instead of giving false counts.
  PublisherService::Install(nullptr);
  auto& recorded = dynamic_cast<RecordedPublisher&>(PublisherService::Current());
  Build();
  engine::GameObject* advert = nullptr;
  {
    engine::Engine::BuildScope scope(*game);
    advert = game->CreateGameObject("Advert");
    advert->AddComponent<ShowAds>();
  }
  game->Frame();
  menu->OnClickYinsi();
  menu->OnClickKefu();
  // The advert is shown whenever its object becomes active: once at the start and once more after
  // this off and on, which makes 2.
  advert->SetActive(false);
  advert->SetActive(true);
  EXPECT_EQ(recorded.privacyPolicies, 1);
  EXPECT_EQ(recorded.customerServices, 1);
  EXPECT_EQ(recorded.interstitials, 2);
  // A file address must not reach the application. It is tried before the web address, so the
  // later success can't hide it.
  menu->OpenURL("file:///etc/passwd");
  EXPECT_EQ(game->application().lastOpenedURL(), "");
  menu->OpenURL("https://kurune.test/contact");
  EXPECT_EQ(game->application().lastOpenedURL(), "https://kurune.test/contact");
}

// Tab 0 starts held and tab 1 free. The red values tell the states apart: 0.1 normal, 0.2 hover,
// 0.9 held.
TEST_F(MainMenu, ATabHoldsItsColourOnClickAndReleasesItsSiblings) {
  std::vector<TabButton*> tabs;
  {
    engine::Engine::BuildScope scope(*game);
    for (int i = 0; i < 2; ++i) {
      engine::GameObject* object = game->CreateGameObject("Tab" + std::to_string(i));
      // The image and the label below it are in place before the tab is added, since no field of
      // the tab is pointed at them and it has to find both by itself.
      object->AddComponent<engine::Image>();
      game->CreateGameObject("Label", object->transform())->AddComponent<engine::Text>();
      auto* tab = object->AddComponent<TabButton>();
      tab->NormalColor = engine::Color(0.1f, 0.1f, 0.1f, 1.0f);
      tab->HoverColor = engine::Color(0.2f, 0.2f, 0.2f, 1.0f);
      tab->HoldColor = engine::Color(0.9f, 0.9f, 0.9f, 1.0f);
      tab->TextHoldColor = engine::Color(1.0f, 0.0f, 0.0f, 1.0f);
      tab->holdColor = i == 0;
      tabs.push_back(tab);
    }
    // Each list contains the tab itself, so releasing the siblings must not also release the one
    // just clicked.
    tabs[0]->tabButtons = {tabs[0], tabs[1]};
    tabs[1]->tabButtons = {tabs[0], tabs[1]};
  }
  game->Frame();
  EXPECT_FLOAT_EQ(tabs[0]->btnImg->color.r, 0.9f);
  EXPECT_FLOAT_EQ(tabs[1]->btnImg->color.r, 0.1f);
  const engine::PointerEventData pointer{};
  tabs[0]->OnPointerEnter(pointer);
  EXPECT_FLOAT_EQ(tabs[0]->btnImg->color.r, 0.9f);  // held: no hover
  // The free tab does take the hover colour, which shows that the held one ignored it because of
  // its state.
  tabs[1]->OnPointerEnter(pointer);
  EXPECT_FLOAT_EQ(tabs[1]->btnImg->color.r, 0.2f);
  // One click changes both tabs: tab 1 goes from hover to held, and tab 0 drops from 0.9 to its
  // normal 0.1 without being touched.
  tabs[1]->OnPointerClick(pointer);
  EXPECT_TRUE(tabs[1]->holdColor);
  // Green is the telling channel for the label: the hold colour has 0 there, while its full red
  // would also fit plain white.
  EXPECT_FLOAT_EQ(tabs[1]->btnTxt->color.g, 0.0f);
  EXPECT_FALSE(tabs[0]->holdColor);
  EXPECT_FLOAT_EQ(tabs[0]->btnImg->color.r, 0.1f);
}

}  // namespace
