/*
 * Builds the main menu scene in code: two cameras, a canvas with full-screen pages, and the
 * components that run them. BuildMainMenu creates the empty pages first, because the title's
 * buttons capture pointers to them, and then lets one builder fill each page. Moving between pages
 * is mostly a matter of hiding one object and showing another, and Escape presses the page's Back
 * button so that both take the same path. The builders record their labels in one shared
 * MenuTextFields, which goes to LanguageMenu once they have all run.
 */
#include "content/MainMenu.h"

#include <functional>
#include <string>
#include <vector>

#include "content/KeyPrompt.h"
#include "content/MainMenuStage.h"
#include "content/MenuTexts.h"
#include "content/MenuWidgets.h"
#include "content/PageBack.h"
#include "content/PublisherPanels.h"
#include "content/School.h"
#include "persistence/ConfigHandler.h"
#include "player/bindings/InputController.h"
#include "player/bindings/UICustomOptions.h"
#include "engine/core/Engine.h"
#include "game/VELK_GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Resources.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/NavigationEvents.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "menus/LanguageMenu.h"
#include "menus/LoadManager.h"
#include "menus/MainMenuManager.h"
#include "persistence/SaveLoadScriptable.h"
#include "yandere/ai/GameData.h"

namespace content {
namespace {

using namespace widgets;

constexpr const char* kTitle = "KURUNE";
// Relative to the resource root, which BuildLoadPage puts in front of it.
constexpr const char* kSaveSettingsAsset = "persistence/SaveLoadScriptable.json";
constexpr Color kRowColour{0.18f, 0.18f, 0.22f, 0.95f};
constexpr Color kClearColour{0.0f, 0.0f, 0.0f, 0.0f};
/// The title lets her figure show dimly through it, across the room.
constexpr Color kTitleSheetColour{0.1f, 0.1f, 0.12f, 0.6f};

/// Escape on `page` does what its Back button does.
void BackOutBy(GameObject* page, engine::Button* backButton) {
  // Pressing the button instead of repeating its work keeps a single way out: whatever the
  // button's listeners do, such as switching the cameras back, happens on Escape too.
  page->AddComponent<PageBack>()->back = [backButton] { backButton->Press(); };
}

// Every page gets a filled sheet, even one that should look different: the title and difficulty
// pages later fetch that Image and change its colour.
GameObject* Page(Scene& scene, const std::string& name, Transform* parent, bool shown) {
  GameObject* page = Cover(scene, name, parent);
  Fill(page, kSheetColour);
  page->SetActive(shown);
  return page;
}

engine::Prefab SavedGameRow() {
  // The function is a recipe that builds a new row in the scene it is given. It captures nothing,
  // so it can be kept and run after SavedGameRow has returned.
  return engine::Prefab("SavedGameRow", [](Scene& scene) {
    GameObject* row = scene.CreateGameObject("SavedGameRow");
    row->AddComponent<engine::RectTransform>()->Place(kCentre, {0.0f, 0.0f}, {640.0f, 48.0f});
    row->AddComponent<engine::Button>()->targetGraphic = Fill(row, kRowColour);
    // SavedGame holds the two labels, which start empty because their words depend on the save
    // that the row will stand for.
    auto* saved = row->AddComponent<SavedGame>();
    saved->sceneName = Label(scene, "Scene", row->transform(), kLeft, {170.0f, 0.0f}, {300.0f, 44.0f}, "", 24,
                             TextAnchor::MiddleLeft);
    saved->dateTime = Label(scene, "Date", row->transform(), kLeft, {480.0f, 0.0f}, {300.0f, 44.0f}, "", 22,
                            TextAnchor::MiddleLeft);
    return row;
  });
}

// --- the options page: labels on the left of each control ------------------

constexpr float kOptionRow = 42.0f;

/// The words left of a control, with their place in the shared list of menu texts.
struct RowWords {
  MenuText place;
  const char* words;
};

/// Builds the options page's rows under one parent, listing each row's words.
struct OptionRows {
  // Holds references, not copies: the scene and the text list must outlive this object. It is also
  // why the const methods below can still add to the list.
  Scene& scene;
  Transform* parent;
  MenuTextFields& texts;

  // Places the label left of the given point and an empty box for the control right of it, records
  // the label and returns the box. For a row at x = -330 the label is placed at -480 and the
  // control at -250.
  GameObject* Row(const std::string& name, Vector2 at, RowWords words) const {
    texts.Set(words.place, Label(scene, name + "Label", parent, kCentre, at - Vector2{150.0f, 0.0f}, {220.0f, 36.0f},
                                 words.words, 20, TextAnchor::MiddleRight));
    return Widget(scene, name, parent, kCentre, at + Vector2{80.0f, 0.0f}, {200.0f, 32.0f});
  }

  // The range is set here, before BuildOptionsPage gives the volume and sensitivity sliders their
  // starting values.
  engine::Slider* Slider(const std::string& name, Vector2 at, RowWords words, float low, float high) const {
    engine::Slider* slider = SliderBar(scene, Row(name, at, words), true);
    slider->minValue = low;
    slider->maxValue = high;
    return slider;
  }

  engine::Toggle* Toggle(const std::string& name, Vector2 at, RowWords words) const {
    GameObject* box = Row(name, at, words);
    // Row makes a box 200 wide for a slider or a drop-down; a tick box is cut down to a square at
    // the same position.
    box->GetComponent<engine::RectTransform>()->sizeDelta = {32.0f, 32.0f};
    auto* toggle = box->AddComponent<engine::Toggle>();
    toggle->targetGraphic = Fill(box, kButtonColour);
    toggle->graphic = Fill(Widget(scene, "Mark", box->transform(), kCentre, {0.0f, 0.0f}, {20.0f, 20.0f}),
                           Color{0.85f, 0.2f, 0.25f, 1.0f});
    // The mark starts hidden to agree with a toggle that starts off.
    toggle->graphic->setEnabled(false);
    return toggle;
  }

  engine::Dropdown* Dropdown(const std::string& name, Vector2 at, RowWords words) const {
    GameObject* box = Row(name, at, words);
    auto* dropdown = box->AddComponent<engine::Dropdown>();
    dropdown->targetGraphic = Fill(box, kButtonColour);
    // The caption fills the whole box and starts empty. The entries are added by the caller, since
    // not every drop-down takes them from the same place.
    dropdown->captionText = Write(Cover(scene, "Label", box->transform()), "", 20, TextAnchor::MiddleCenter);
    return dropdown;
  }
};

/// A graphics drop-down of the options page: its entries in the order of the
/// values they stand for (an entry's index is the value the settings store).
struct DetailDropdown {
  // A pointer to a member of UICustomOptions, so that one loop can fill a different field for each
  // table row.
  engine::Ref<engine::Dropdown> UICustomOptions::*field;
  const char* name;
  RowWords words;
  std::vector<const char*> entries;
};
// The order of the rows is their order down the page. The order inside a row is fixed by the
// stored values: "4x" is entry 2 of the antialiasing list and is saved as 2, so moving entries
// would change what existing settings mean.
const DetailDropdown kDetailDropdowns[] = {
    {&UICustomOptions::ResolutionDropdown, "Resolution", {MenuText::Resolution, "分辨率"}, {}},
    {&UICustomOptions::QualityDropdown, "Quality", {MenuText::Quality, "画质"}, {}},
    {&UICustomOptions::AntialiasingDropdown, "Antialiasing", {MenuText::Antialiasing, "抗锯齿"}, {"关闭", "2x", "4x", "8x"}},
    {&UICustomOptions::AnisotropicDropdown, "Anisotropic", {MenuText::Anisotropic, "各向异性"}, {"关闭", "开启", "强制开启"}},
    {&UICustomOptions::TextureQualityDropdown, "TextureQuality", {MenuText::TextureQuality, "纹理质量"},
     {"八分之一", "四分之一", "一半", "完整"}},
    {&UICustomOptions::BlendWeightsDropdown, "BlendWeights", {MenuText::BlendWeights, "骨骼权重"},
     {"1 根骨骼", "2 根骨骼", "4 根骨骼"}},
    {&UICustomOptions::VSyncDropdown, "VSync", {MenuText::VSync, "垂直同步"}, {"关闭", "每帧", "每两帧"}},
    {&UICustomOptions::ShadowResolutionDropdown, "ShadowResolution", {MenuText::ShadowResolution, "阴影分辨率"},
     {"低", "中", "高", "极高"}},
    {&UICustomOptions::ShadowQualityDropdown, "ShadowQuality", {MenuText::ShadowQuality, "阴影质量"},
     {"关闭", "仅硬阴影", "全部"}},
    {&UICustomOptions::ShadowCascadesDropdown, "ShadowCascades", {MenuText::ShadowCascades, "阴影级联"},
     {"无", "2 级", "4 级"}},
    {&UICustomOptions::ShadowProjecionDropdown, "ShadowProjection", {MenuText::ShadowProjection, "阴影投影"},
     {"贴合", "稳定"}},
};

/// General settings and the post-processing switches on the left, the graphics on the right.
void BuildOptionsPage(Scene& scene, GameObject* page, GameObject* title, UICustomOptions& options,
                      InputController& bindings, MenuTextFields& texts) {
  Transform* p = page->transform();
  engine::Engine& engine = *scene.engine();
  options.graphicSettings = GraphicScriptable::Load(engine.System<engine::Resources>().root() / GraphicScriptable::kAssetPath);
  options.postProcessing = std::make_shared<engine::PostProcessingProfile>();
  texts.Set(MenuText::OptionsHeading, Label(scene, "Heading", p, kCentre, {0.0f, 310.0f}, {800.0f, 50.0f}, "选项", 36));
  const OptionRows rows{scene, p, texts};
  // Rows run downwards from y = 250 in steps of 42: row 1 lies at 208, row 7, the last switch, at
  // -44, and row 10, the last drop-down, at -170.
  auto row = [](float x, int i) { return Vector2{x, 250.0f - kOptionRow * static_cast<float>(i)}; };
  constexpr float left = -330.0f;
  options.VolumeSlider = rows.Slider("Volume", row(left, 0), {MenuText::Volume, "音量"}, 0.0f, 1.0f);
  options.SensitivitySlider = rows.Slider("Sensitivity", row(left, 1), {MenuText::Sensitivity, "鼠标灵敏度"}, 0.1f, 10.0f);
  // What the sliders show before a settings file has them: full volume and the look's own sensitivity,
  // so that a first Apply does not silence the game.
  options.VolumeSlider->SetValueWithoutNotify(1.0f);
  // Set without notifying, so that filling in a starting value does not count as the player
  // changing a setting.
  options.SensitivitySlider->SetValueWithoutNotify(VELK_GameManager::kDefaultMouseSensitivity);
  options.ShadowDistanceSlider =
      rows.Slider("ShadowDistance", row(left, 2), {MenuText::ShadowDistance, "阴影距离"}, 0.0f, 150.0f);
  options.ShadowDistanceSlider->wholeNumbers = true;
  // The number lies over the slider itself, so it needs no room of its own in the column.
  options.shadowDistanceText = Write(Cover(scene, "Value", options.ShadowDistanceSlider->transform()), "", 18,
                                     TextAnchor::MiddleCenter);
  options.GrainToggle = rows.Toggle("Grain", row(left, 3), {MenuText::Grain, "颗粒"});
  options.BloomToggle = rows.Toggle("Bloom", row(left, 4), {MenuText::Bloom, "泛光"});
  options.MotionBlurToggle = rows.Toggle("MotionBlur", row(left, 5), {MenuText::MotionBlur, "动态模糊"});
  options.AmbientOccToggle = rows.Toggle("AmbientOcclusion", row(left, 6), {MenuText::AmbientOcclusion, "环境光遮蔽"});
  options.FullscreenToggle = rows.Toggle("Fullscreen", row(left, 7), {MenuText::Fullscreen, "全屏"});
  // The key bindings scroll under the switches.
  GameObject* keys = Widget(scene, "Bindings", p, kCentre, {left - 20.0f, -170.0f}, {360.0f, 170.0f});
  keys->AddComponent<engine::ScrollRect>();
  // No binding rows are built here: the controller is given the parent for them and the template
  // of one row.
  bindings.inputsContent = keys->transform();
  bindings.inputObject = BindingRowTemplate();
  constexpr float right = 250.0f;
  int i = 0;
  for (const DetailDropdown& detail : kDetailDropdowns) {
    // The index goes up after use, so the first table entry lands on row 0, level with the volume
    // slider on the left.
    engine::Dropdown* dropdown = rows.Dropdown(detail.name, row(right, i++), detail.words);
    // The screen sizes and the presets are the options' own to list; the rest are one entry per engine value.
    dropdown->AddOptions(std::vector<std::string>(detail.entries.begin(), detail.entries.end()));
    // Writes the field that the table row names; for the first row this is
    // options.ResolutionDropdown.
    options.*detail.field = dropdown;
  }
  options.ApplyButton = TextButton(scene, "Apply", p, {-150.0f, -300.0f}, "应用");
  // The listener refers to the options component itself, which sits on the menu's object in the
  // same scene as the button.
  options.ApplyButton->onClick.AddListener([&options] { options.ApplyAllSettings(); });
  texts.Set(MenuText::Apply, Caption(*options.ApplyButton));
  options.BackButton = TextButton(scene, "Back", p, {150.0f, -300.0f}, "返回");
  // This listener only changes pages and applies nothing; applying the settings is the other
  // button's work.
  options.BackButton->onClick.AddListener([page, title] {
    page->SetActive(false);
    title->SetActive(true);
  });
  texts.Set(MenuText::OptionsBack, Caption(*options.BackButton));
  BackOutBy(page, options.BackButton.get());
  // Over the page; Escape answers it as its cancel does.
  const DuplicateKeyPrompt prompt = BuildDuplicateKeyPrompt(scene, p, options, texts);
  // Captures the button's pointer by value, because the struct that holds it ends with this
  // function.
  prompt.prompt->AddComponent<PageBack>()->back = [cancel = prompt.cancel] { cancel->Press(); };
}

void BuildTitlePage(Scene& scene, GameObject* title, MainMenuManager& menu, GameObject* loadPage,
                    GameObject* languagePage, GameObject* optionsPage, MenuTextFields& texts) {
  Transform* t = title->transform();
  Label(scene, "Title", t, kCentre, {0.0f, 220.0f}, {800.0f, 120.0f}, kTitle, 96);
  engine::Button* play = TextButton(scene, "NewGame", t, {0.0f, 60.0f}, "开始游戏");
  // The title hides itself, but the next page is opened through the manager, which BuildMainMenu
  // has given that page as diffPage.
  play->onClick.AddListener([&menu, title] {
    title->SetActive(false);
    menu.OpenDiffPage();
  });
  texts.Set(MenuText::NewGame, Caption(*play));
  engine::Button* load = TextButton(scene, "LoadGame", t, {0.0f, -10.0f}, "读取存档");
  // The load page is still empty when this is wired. That does no harm, since the listener needs
  // only the pointer and runs when the button is pressed.
  load->onClick.AddListener([title, loadPage] {
    title->SetActive(false);
    loadPage->SetActive(true);
  });
  texts.Set(MenuText::LoadGame, Caption(*load));
  engine::Button* options = TextButton(scene, "Options", t, {0.0f, -80.0f}, "选项");
  options->onClick.AddListener([title, optionsPage] {
    title->SetActive(false);
    optionsPage->SetActive(true);
  });
  // The pause menu's Options has the same words: one place in the list serves both.
  texts.Set(MenuText::Options, Caption(*options));
  engine::Button* language = TextButton(scene, "Language", t, {0.0f, -150.0f}, "语言");
  // Unlike the buttons above, this one leaves the title active underneath, so the language page
  // only has to hide itself to get back to it.
  language->onClick.AddListener([languagePage] { languagePage->SetActive(true); });
  texts.Set(MenuText::Language, Caption(*language));
  engine::Button* quit = TextButton(scene, "Quit", t, {0.0f, -220.0f}, "退出");
  quit->onClick.AddListener([&menu] { menu.ExitGame(); });
  texts.Set(MenuText::Quit, Caption(*quit));
}

/// Her figure stands on the right of the difficulty page, seen through it; its controls sit in a column on the left.
constexpr float kDifficultyColumn = -330.0f;

void BuildDifficultyPage(Scene& scene, GameObject* page, GameObject* title, MainMenuManager& menu, MenuTextFields& texts) {
  Transform* p = page->transform();
  // The page's own sheet is made fully clear so that the figure shows, and a narrower panel takes
  // over as the backing for the controls.
  page->GetComponent<engine::Image>()->color = kClearColour;
  // Created before the heading and the toggles, so that it lies behind them.
  Fill(Widget(scene, "Panel", p, kCentre, {kDifficultyColumn, 0.0f}, {540.0f, 680.0f}), kSheetColour);
  texts.Set(MenuText::ChooseDifficulty,
            Label(scene, "Heading", p, kCentre, {kDifficultyColumn, 250.0f}, {520.0f, 60.0f}, "选择难度", 40));
  auto* group = page->AddComponent<engine::ToggleGroup>();
  // Allows a state with no difficulty chosen, which is how the page begins, as all the toggles
  // start off.
  group->allowSwitchOff = true;
  // The order matters: the index names the object and is also the toggle's place in menu.toggles,
  // from Easy at 0 to Practice at 3.
  const RowWords names[] = {{MenuText::Easy, "简单"}, {MenuText::Normal, "普通"}, {MenuText::Hard, "困难"},
                            {MenuText::Practice, "练习"}};
  // The boxes stand 72 apart, at y = 150, 78, 6 and -66, which leaves room for the Play button at
  // -170. The bound must match the number of names above.
  for (int i = 0; i < 4; ++i) {
    GameObject* box = Widget(scene, std::string("Difficulty") + std::to_string(i), p, kCentre,
                             {kDifficultyColumn, 150.0f - 72.0f * static_cast<float>(i)}, {260.0f, 56.0f});
    auto* toggle = box->AddComponent<engine::Toggle>();
    toggle->targetGraphic = Fill(box, kButtonColour);
    // A bar six units high along the bottom edge marks the choice, so it does not cover the words
    // in the middle of the box.
    GameObject* mark = Widget(scene, "Mark", box->transform(), kBottom, {0.0f, 4.0f}, {240.0f, 6.0f});
    toggle->graphic = Fill(mark, Color{0.85f, 0.2f, 0.25f, 1.0f});
    toggle->graphic->setEnabled(false);  // every toggle starts off
    texts.Set(names[i].place, Write(Cover(scene, "Text", box->transform()), names[i].words, 26, TextAnchor::MiddleCenter));
    toggle->group = group;
    // All four toggles call the same method, and the call tells only on or off, not which toggle
    // changed. The manager has them all in menu.toggles.
    toggle->onValueChanged.AddListener([&menu](bool on) { menu.OnValueChange(on); });
    menu.toggles.emplace_back(toggle);
  }
  menu.playBtn = TextButton(scene, "Play", p, {kDifficultyColumn, -170.0f}, MainMenuManager::kPlayText);
  menu.playBtn->onClick.AddListener([&menu] { menu.PlayGame(); });
  // The caption goes to the manager and not into the shared list of texts, so this button's words
  // are the manager's to set.
  menu.playText = Caption(*menu.playBtn);
  engine::Button* back = TextButton(scene, "Back", p, {kDifficultyColumn, -240.0f}, "返回");
  back->onClick.AddListener([&menu, page, title] {
    page->SetActive(false);
    title->SetActive(true);
    // Index 0 is the title's camera and 1 the difficulty page's, in the order BuildMainMenu lists
    // them. The size check skips the switch if the pair is not there, and the old camera goes off
    // before the other comes on.
    if (menu.cameras.size() == 2) {
      menu.cameras[1]->SetActive(false);
      menu.cameras[0]->SetActive(true);
    }
  });
  texts.Set(MenuText::Back, Caption(*back));
  BackOutBy(page, back);
}

void BuildLoadPage(Scene& scene, GameObject* page, GameObject* title, MenuTextFields& texts) {
  Transform* p = page->transform();
  auto* list = page->AddComponent<LoadManager>();
  engine::Engine& engine = *scene.engine();
  // If the asset cannot be loaded, the list keeps whatever settings it was created with.
  if (auto settings = SaveLoadScriptable::Load(engine.System<engine::Resources>().root() / kSaveSettingsAsset))
    list->SaveLoadSettings = std::make_shared<SaveLoadScriptable>(*settings);
  list->SavedGamePrefab = SavedGameRow();
  GameObject* content = Widget(scene, "SavedGameContent", p, kCentre, {0.0f, 60.0f}, {660.0f, 380.0f});
  // Both the rows' parent and the scrolling area: the list puts its rows under this object, and it
  // is smaller than the page, which leaves space for the buttons below.
  list->SavedGameContent = content->transform();
  content->AddComponent<engine::ScrollRect>();
  engine::Button* load = TextButton(scene, "Load", p, {-280.0f, -230.0f}, "读取");
  // Load and Delete get no listener here, only Back does: what they do depends on the chosen row,
  // so the buttons are handed to LoadManager.
  list->loadButton = load;
  engine::Button* remove = TextButton(scene, "Delete", p, {0.0f, -230.0f}, "删除");
  list->deleteButton = remove;
  engine::Button* back = TextButton(scene, "Back", p, {280.0f, -230.0f}, "返回");
  back->onClick.AddListener([page, title] {
    page->SetActive(false);
    title->SetActive(true);
  });
  texts.Set(MenuText::Load, Caption(*load));
  texts.Set(MenuText::Delete, Caption(*remove));
  texts.Set(MenuText::LoadBack, Caption(*back));
  BackOutBy(page, back);
  engine::Text* empty = Label(scene, "EmptyText", p, kCentre, {0.0f, 60.0f}, {600.0f, 60.0f}, "没有存档", 30);
  // The list gets the whole object, to show or hide it, while the shared texts get the Text
  // component, to change its words.
  list->EmptyText = empty->gameObject();
  texts.Set(MenuText::NoSaves, empty);
}

}  // namespace

void BuildMainMenu(Scene& scene) {
  engine::Engine& engine = *scene.engine();
  // Held until the function ends, so all the pages and components are created and wired within it.
  engine::Engine::BuildScope scope(engine);
  scene.CreateGameObject("GameData")->AddComponent<GameData>();
  GameObject* titleCamera = scene.CreateGameObject("MainCamera");
  titleCamera->setTag(engine::Camera::kMainCameraTag);
  titleCamera->AddComponent<engine::Camera>();
  GameObject* diffCamera = scene.CreateGameObject("DifficultyCamera");
  diffCamera->AddComponent<engine::Camera>();
  // Starts inactive, so that the title's camera is the one in use when the menu opens.
  diffCamera->SetActive(false);
  scene.CreateGameObject("EventSystem")->AddComponent<engine::EventSystem>();

  GameObject* canvas = scene.CreateGameObject("MenuCanvas");
  canvas->AddComponent<engine::RectTransform>()->Stretch();
  canvas->AddComponent<engine::Canvas>();
  Transform* c = canvas->transform();
  GameObject* menuObject = scene.CreateGameObject("MainMenuManager");
  // The options keep their settings file and bindings on the menu's own object, as a level does on its manager.
  menuObject->AddComponent<ConfigHandler>();
  auto* bindings = menuObject->AddComponent<InputController>();
  // The key layout is read from the resource root and set before BuildOptionsPage gives the
  // controller its place on the page.
  bindings->inputMapper = InputScriptable::Load(engine.System<engine::Resources>().root() / InputScriptable::kAssetPath);
  auto* options = menuObject->AddComponent<UICustomOptions>();
  auto* menu = menuObject->AddComponent<MainMenuManager>();
  // The title's camera must come first: the difficulty page's Back button switches by these
  // positions and expects exactly two.
  menu->cameras = {titleCamera, diffCamera};
  BuildMenuStage(scene, *menu, *titleCamera, *diffCamera);

  // Gathers each label under its place in the list while the pages are built; it lasts only as
  // long as this function.
  MenuTextFields texts;
  // Creation order is also the order under the canvas: the language page comes after the title and
  // so can cover it while both are active.
  GameObject* title = Page(scene, "TitlePage", c, true);
  title->GetComponent<engine::Image>()->color = kTitleSheetColour;
  GameObject* diffPage = Page(scene, "DifficultyPage", c, false);
  GameObject* loadPage = Page(scene, "LoadPage", c, false);
  // Awake at the start: the page applies the stored language, then hides itself.
  GameObject* languagePage = Page(scene, "LanguagePage", c, true);
  GameObject* loadingPage = Page(scene, "LoadingPage", c, false);
  // The manager opens these two pages itself, so it needs them as fields; the other pages are
  // reached by pointers captured in the buttons.
  menu->diffPage = diffPage;
  menu->loadingPage = loadingPage;
  GameObject* optionsPage = Page(scene, "OptionsPage", c, false);
  BuildTitlePage(scene, title, *menu, loadPage, languagePage, optionsPage, texts);
  BuildDifficultyPage(scene, diffPage, title, *menu, texts);
  BuildLoadPage(scene, loadPage, title, texts);
  BuildOptionsPage(scene, optionsPage, title, *options, *bindings, texts);
  texts.Set(MenuText::Loading,
            Label(scene, "Loading", loadingPage->transform(), kCentre, {0.0f, 0.0f}, {600.0f, 80.0f}, "加载中…", 40));
  // Over every page.
  BuildPublisherPanels(scene, c, title->transform(), *menu, texts);

  auto* language = languagePage->AddComponent<LanguageMenu>();
  // Handed over only now, after every builder has recorded its labels. A label recorded later
  // would have to be passed on separately.
  language->textFields = texts.fields;
  language->languages = ShippedLanguages(engine);
  // The number is a position in the list of shipped languages, so that list must keep Chinese at 0
  // and English at 1. Each button's caption is in its own language and is not recorded for
  // translation, so it stays readable whichever language is set.
  TextButton(scene, "Chinese", languagePage->transform(), {0.0f, 40.0f}, "中文")
      ->onClick.AddListener([language] { language->ChangeLanguage(0); });
  TextButton(scene, "English", languagePage->transform(), {0.0f, -40.0f}, "English")
      ->onClick.AddListener([language] { language->ChangeLanguage(1); });
  // Backing out keeps the language as it was.
  languagePage->AddComponent<PageBack>()->back = [languagePage] { languagePage->SetActive(false); };
}

}  // namespace content
