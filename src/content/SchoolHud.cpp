#include "content/SchoolHud.h"

#include <memory>
#include <string>

#include "content/KeyPrompt.h"
#include "content/LoadingScene.h"
#include "content/MenuTexts.h"
#include "content/MenuWidgets.h"
#include "content/PlayerInteraction.h"
#include "content/SlotGrid.h"
#include "content/TouchControls.h"
#include "engine/anim/Animation.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Resources.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ItemPickupNotification.h"
#include "game/UIFadePanel.h"
#include "game/VELK_GameManager.h"
#include "interaction/Inventory.h"
#include "menus/LanguageManagerGame.h"
#include "persistence/ConfigHandler.h"
#include "persistence/saves/SaveGameHandler.h"
#include "persistence/saves/SceneLoader.h"
#include "player/bindings/InputController.h"
#include "player/bindings/InputScriptable.h"
#include "player/bindings/UICustomOptions.h"
#include "player/camera/MouseLook.h"
#include "player/functions/HeartBeat.h"

namespace content {
namespace {

using namespace widgets;

using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::TextAnchor;
using engine::Transform;
using engine::Vector2;

constexpr const char* kTouchControlsObject = "TouchControls";
constexpr const char* kHeartClip = "HeartPulse";
/// Alpha per fixed-time unit: black to clear in about ten frames.
constexpr float kLevelFadeInSpeed = 5.0f;
constexpr Color kHintColour{1.0f, 0.86f, 0.55f, 1.0f};
constexpr Color kKeyBoxColour{0.9f, 0.9f, 0.9f, 0.85f};
constexpr Color kKeyTextColour{0.08f, 0.08f, 0.1f, 1.0f};
// The rim of a slot holding an item, under the inventory's yellow for the selected one.
constexpr Color kItemSlotColour{0.78f, 0.78f, 0.82f, 1.0f};
constexpr Color kPictureColour{1.0f, 1.0f, 1.0f, 0.95f};

std::shared_ptr<const engine::Sprite> Sprite(Scene& scene, const char* name) {
  return scene.engine()->System<engine::Resources>().LoadSprite(name);
}

/// A picture that only shows: taps pass through to the touch controls below.
engine::Image* Decor(GameObject* object, Color colour) {
  engine::Image* image = Fill(object, colour);
  image->raycastTarget = false;
  return image;
}

/// A key prompt as the manager fills it: child 0 the mouse image, child 1 the
/// key box with the key's name, child 2 the caption ("使用", "抓" ...).
GameObject* Prompt(Scene& scene, const std::string& name, Transform* parent, Vector2 at) {
  GameObject* prompt = Widget(scene, name, parent, kLeft, at, {300.0f, 44.0f});
  Transform* p = prompt->transform();
  // The manager puts the asked button's mouse picture here; it keeps the mouse's shape.
  Decor(Widget(scene, "Mouse", p, kLeft, {22.0f, 0.0f}, {36.0f, 40.0f}), kPictureColour)->preserveAspect = true;
  GameObject* box = Widget(scene, "KeyBox", p, kLeft, {30.0f, 0.0f}, {56.0f, 38.0f});
  Decor(box, kKeyBoxColour)->sprite = Sprite(scene, kKeyCapSprite);
  Write(Cover(scene, "KeyName", box->transform()), "", 22, TextAnchor::MiddleCenter, kKeyTextColour);
  Label(scene, "Caption", p, kLeft, {176.0f, 0.0f}, {200.0f, 44.0f}, "", 24, TextAnchor::MiddleLeft);
  return prompt;
}

/// A bar of prompts stacked upwards from the lower right of the view's centre.
GameObject* PromptBar(Scene& scene, const std::string& name, Transform* hud, int rows,
                      std::vector<GameObject*>& prompts) {
  GameObject* bar = Widget(scene, name, hud, kBottom, {240.0f, 150.0f}, {320.0f, 160.0f});
  for (int row = 0; row < rows; ++row) {
    const float y = -50.0f + 50.0f * static_cast<float>(rows - 1 - row);
    prompts.push_back(Prompt(scene, name + std::to_string(row + 1), bar->transform(), {160.0f, y}));
  }
  return bar;
}

engine::Prefab NotificationTemplate() {
  return engine::Prefab("Notification", [](Scene& scene) {
    GameObject* root = scene.CreateGameObject("Notification");
    root->AddComponent<engine::RectTransform>()->Place(kTopLeft, {0.0f, 0.0f}, {420.0f, 40.0f});
    auto* notification = root->AddComponent<ItemPickupNotification>();
    notification->ItemImage = Decor(Widget(scene, "Icon", root->transform(), kLeft, {18.0f, 0.0f}, {32.0f, 32.0f}),
                                   Color{1.0f, 1.0f, 1.0f, 0.0f});
    notification->ItemText = Label(scene, "Text", root->transform(), kLeft, {230.0f, 0.0f}, {380.0f, 40.0f}, "", 22,
                                   TextAnchor::MiddleLeft);
    return root;
  });
}

/// Newest notifications below the older ones: the manager adds them in order.
class NotificationStack : public engine::Component {
 public:
  void LateUpdate() override {
    for (int i = 0; i < transform()->childCount(); ++i) {
      auto* rect = transform()->GetChild(i)->gameObject()->GetComponent<engine::RectTransform>();
      if (rect) rect->anchoredPosition = {210.0f, -20.0f - 44.0f * static_cast<float>(i)};
    }
  }
};

/// The options screen: mouse sensitivity, the key bindings with their rebind buttons, apply and back.
GameObject* BuildOptionsPanel(Scene& scene, VELK_GameManager& m, InputController& bindings, Transform* parent,
                              MenuTextFields& labels) {
  GameObject* options = Widget(scene, "OptionsPanel", parent, kCentre, {0.0f, 0.0f}, {800.0f, 600.0f});
  // It lies over the pause menu's buttons.
  Fill(options, kSolidSheetColour);
  Transform* o = options->transform();
  labels.Set(MenuText::OptionsHeading, Label(scene, "Title", o, kCentre, {0.0f, 260.0f}, {600.0f, 50.0f}, "选项", 34));
  labels.Set(MenuText::Sensitivity,
             Label(scene, "SensitivityLabel", o, kCentre, {-150.0f, 205.0f}, {260.0f, 36.0f}, "鼠标灵敏度", 22));
  GameObject* slider = Widget(scene, "Sensitivity", o, kCentre, {130.0f, 205.0f}, {260.0f, 20.0f});
  m.mouseSlider = SliderBar(scene, slider, true);
  m.mouseSlider->minValue = 0.1f;
  m.mouseSlider->maxValue = 10.0f;
  GameObject* rows = Widget(scene, "Bindings", o, kCentre, {0.0f, -10.0f}, {720.0f, 360.0f});
  auto* grid = rows->AddComponent<SlotGrid>();
  grid->columns = 2;
  grid->cell = {350.0f, 34.0f};
  grid->spacing = 6.0f;
  bindings.inputsContent = rows->transform();
  bindings.inputObject = BindingRowTemplate();

  auto* custom = m.gameObject()->GetComponent<UICustomOptions>();
  custom->ApplyButton = TextButton(scene, "Apply", o, {-150.0f, -250.0f}, "应用");
  custom->ApplyButton->onClick.AddListener([custom] { custom->ApplyAllSettings(); });
  labels.Set(MenuText::Apply, Caption(*custom->ApplyButton));
  // One slider: the pause menu's look sensitivity is the one the options write.
  custom->SensitivitySlider = m.mouseSlider;
  custom->BackButton = TextButton(scene, "Back", o, {150.0f, -250.0f}, "返回");
  custom->BackButton->onClick.AddListener([options] { options->SetActive(false); });
  labels.Set(MenuText::OptionsBack, Caption(*custom->BackButton));
  BuildDuplicateKeyPrompt(scene, o, *custom, labels);
  options->SetActive(false);
  return options;
}

/// The inventory key opens and closes the inventory tab panel; the manager
/// then hides the crosshair and prompts for it. It runs before the manager in
/// the frame, so the manager sees the panel as the key left it.
class InventoryTabToggle : public engine::Component {
 public:
  engine::Ref<VELK_GameManager> manager;

  void Update() override {
    if (!manager || !manager->TabButtonPanel || manager->isPaused || !manager->uiInteractive) return;
    if (manager->InventoryKey == engine::KeyCode::None || !input().GetKeyDown(manager->InventoryKey)) return;
    manager->TabButtonPanel->SetActive(!manager->TabButtonPanel->activeSelf());
  }
};

void BuildPausePanel(Scene& scene, VELK_GameManager& m, InputController& bindings, Transform* hud,
                     const GameObject& player) {
  GameObject* pause = Cover(scene, "PausePanel", hud);
  Fill(pause, kDimColour);
  Transform* p = pause->transform();
  MenuTextFields labels;
  labels.Set(MenuText::Paused, Label(scene, "Title", p, kCentre, {0.0f, 170.0f}, {600.0f, 70.0f}, "暂停", 44));
  engine::Button* resume = TextButton(scene, "Resume", p, {0.0f, 90.0f}, "继续");
  resume->onClick.AddListener([&m] { m.Unpause(); });
  labels.Set(MenuText::Resume, Caption(*resume));
  // The save handler joins the manager's object last of the level, so it is looked up at the click.
  engine::Button* save = TextButton(scene, "Save", p, {0.0f, 30.0f}, "保存");
  save->onClick.AddListener([&m] {
    if (auto* saves = m.GetComponent<SaveGameHandler>()) saves->Save(true);
  });
  labels.Set(MenuText::Save, Caption(*save));
  engine::Button* openOptions = TextButton(scene, "Options", p, {0.0f, -30.0f}, "选项");
  labels.Set(MenuText::Options, Caption(*openOptions));
  engine::Button* mainMenu = TextButton(scene, "MainMenu", p, {0.0f, -90.0f}, "主菜单");
  mainMenu->onClick.AddListener([&scene] { scene.engine()->scenes().LoadScene(SceneLoader::kMainMenuBuildIndex); });
  labels.Set(MenuText::MainMenu, Caption(*mainMenu));
  engine::Button* quit = TextButton(scene, "Quit", p, {0.0f, -150.0f}, "退出");
  quit->onClick.AddListener([&m] { m.ExitGame(); });
  labels.Set(MenuText::PauseQuit, Caption(*quit));
  GameObject* options = BuildOptionsPanel(scene, m, bindings, p, labels);
  openOptions->onClick.AddListener([options] { options->SetActive(true); });
  if (const Transform* touch = player.transform()->Find(kTouchControlsObject)) ListTouchLabels(*touch, labels);
  // The level's texts in the language the menu stored.
  auto* languages = scene.CreateGameObject("LanguageManager")->AddComponent<LanguageManagerGame>();
  languages->languages = ShippedLanguages(*scene.engine());
  languages->mainMenuText = labels.fields;
  m.PauseGamePanel = pause;
}

void BuildNotePanel(Scene& scene, VELK_GameManager& m, Transform* hud) {
  GameObject* note = Cover(scene, "NotePanel", hud);
  Fill(note, kDimColour);
  GameObject* sheet = Widget(scene, "Sheet", note->transform(), kCentre, {0.0f, 0.0f}, {640.0f, 520.0f});
  Fill(sheet, Color{0.86f, 0.82f, 0.72f, 1.0f});
  m.noteText = Write(Widget(scene, "NoteText", sheet->transform(), kCentre, {0.0f, 0.0f}, {580.0f, 460.0f}), "", 24,
                     TextAnchor::UpperLeft, Color{0.12f, 0.1f, 0.08f, 1.0f});
  note->SetActive(false);
  m.notePanel = note;
  // A held paper's text, read above the sheet, clear of the examine prompts at the bottom.
  GameObject* paper = Widget(scene, "PaperText", hud, kCentre, {0.0f, 215.0f}, {980.0f, 230.0f});
  Fill(paper, kDimColour);
  m.PaperReadText = Write(Widget(scene, "Text", paper->transform(), kCentre, {0.0f, 0.0f}, {940.0f, 210.0f}), "", 24,
                          TextAnchor::MiddleCenter);
  paper->SetActive(false);
  m.PaperTextUI = paper;
}

/// A panel the keyboard answers as soon as it shows: its first control is
/// selected, so Return (or Space) takes it and the arrows move to the next.
class SelectFirstWhenShown : public engine::Component {
 public:
  engine::Ref<GameObject> first;

  void OnEnable() override {
    engine::EventSystem* events = engine::EventSystem::current(*engine());
    if (events && first) events->SetSelectedGameObject(first.get());
  }
};

/// A full-screen panel with the two lines the death and the endings fill, and
/// the retry and exit the game's end leaves the player.
GameObject* EndPanel(Scene& scene, VELK_GameManager& m, const std::string& name, Transform* hud,
                     engine::Ref<engine::Text>& top, engine::Ref<engine::Text>& bottom) {
  GameObject* panel = Cover(scene, name, hud);
  Fill(panel, Color{0.05f, 0.0f, 0.0f, 0.85f});
  top = Label(scene, "Top", panel->transform(), kCentre, {0.0f, 90.0f}, {900.0f, 90.0f}, "", 56);
  bottom = Label(scene, "Bottom", panel->transform(), kCentre, {0.0f, 10.0f}, {900.0f, 60.0f}, "", 32);
  engine::Button* retry = TextButton(scene, "Retry", panel->transform(), {0.0f, -170.0f}, "重试");
  retry->onClick.AddListener([&m] { m.Retry(); });
  TextButton(scene, "Exit", panel->transform(), {0.0f, -230.0f}, "退出")->onClick.AddListener([&m] { m.ExitGame(); });
  panel->AddComponent<SelectFirstWhenShown>()->first = retry->gameObject();
  panel->SetActive(false);
  return panel;
}

void BuildEndPanels(Scene& scene, VELK_GameManager& m, Transform* hud) {
  engine::Ref<engine::Text> deadTop, deadBottom;
  m.PlayerDeadPanel = EndPanel(scene, m, "PlayerDeadPanel", hud, deadTop, deadBottom);
  deadTop->text = "你死掉了！";
  GameObject* complete = EndPanel(scene, m, "CompletePanel", hud, m.topCompletionText, m.bottomCompletionText);
  m.completionTimerText = Label(scene, "Time", complete->transform(), kCentre, {0.0f, -60.0f}, {900.0f, 44.0f}, "", 26);
  m.rewardText = Label(scene, "Reward", complete->transform(), kCentre, {0.0f, -110.0f}, {900.0f, 44.0f},
                       "奖励：困难模式下五分钟内逃脱！", 26);
  // Shown only when a quick escape on the hard difficulty earns it.
  m.rewardText->gameObject()->SetActive(false);
  m.CompletePanel = complete;
}

void BuildPrompts(Scene& scene, VELK_GameManager& m, Transform* hud) {
  std::vector<GameObject*> rows;
  m.InteractUI = PromptBar(scene, "InteractUI", hud, 2, rows);
  m.KeyboardButton1 = rows[0];
  m.KeyboardButton2 = rows[1];
  m.InteractInfoUI = Label(scene, "InteractInfo", m.InteractUI->transform(), kCentre, {0.0f, 105.0f},
                           {320.0f, 40.0f}, "", 22, TextAnchor::MiddleLeft)
                         ->gameObject();
  rows.clear();
  m.DownGrabUI = PromptBar(scene, "GrabUI", hud, 3, rows);
  m.GrabButton1 = rows[0];
  m.GrabButton2 = rows[1];
  m.GrabButton3 = rows[2];
  rows.clear();
  m.DownExamineUI = PromptBar(scene, "ExamineUI", hud, 3, rows);
  m.ExamineButton1 = rows[0];
  m.ExamineButton2 = rows[1];
  m.ExamineButton3 = rows[2];
}

/// One beat: the heart swells and settles back within the clip's second.
engine::AnimationClipPtr PulseClip() {
  auto clip = std::make_shared<engine::AnimationClip>(kHeartClip, 1.0f, engine::WrapMode::Loop);
  const engine::Vector3 rest = engine::Vec3::one, swollen{1.2f, 1.2f, 1.0f};
  clip->AddCurve("", engine::CurveProperty::Scale,
                 {{0.0f, rest}, {0.12f, swollen}, {0.3f, rest}, {0.42f, {1.1f, 1.1f, 1.0f}}, {0.6f, rest}, {1.0f, rest}});
  return clip;
}

/// The heart left of the health number, beating faster as the number falls.
void BuildHeart(Scene& scene, engine::Text& healthText, Transform* panel) {
  GameObject* heart = Widget(scene, "Heart", panel, kBottomLeft, {38.0f, 40.0f}, {40.0f, 40.0f});
  Decor(heart, Color{1, 1, 1, 0.9f})->sprite = Sprite(scene, kHeartSprite);
  auto* clips = heart->AddComponent<engine::Animation>();
  clips->AddClip(PulseClip());
  auto* beat = heart->AddComponent<HeartBeat>();
  beat->m_animation = clips;
  beat->heartAnimation = kHeartClip;
  beat->healthText = &healthText;
  beat->heartBeatSpeeds = {{75, 1.3f}, {50, 1.7f}, {25, 2.4f}};
}

void BuildPlayLines(Scene& scene, VELK_GameManager& m, Transform* hud) {
  GameObject* main = Cover(scene, "MainPanel", hud);
  Transform* p = main->transform();
  m.MainGamePanel = main;
  m.HintText = Label(scene, "HintText", p, kBottom, {0.0f, 215.0f}, {1000.0f, 44.0f}, "", 26);
  m.HintText->color = kHintColour;
  m.Crosshair = Decor(Widget(scene, "Crosshair", p, kCentre, {0.0f, 0.0f}, {5.0f, 5.0f}), Color{1, 1, 1, 0.8f});
  m.HealthText = Label(scene, "HealthText", p, kBottomLeft, {170.0f, 40.0f}, {220.0f, 40.0f}, "", 26,
                       TextAnchor::MiddleLeft);
  BuildHeart(scene, *m.HealthText, p);
  GameObject* notifications = Widget(scene, "Notifications", p, kTopLeft, {250.0f, -110.0f}, {460.0f, 180.0f});
  notifications->AddComponent<NotificationStack>();
  m.NotificationPanel = notifications;
  m.NotificationPrefab = NotificationTemplate();
  // Left of the pause button, clear of it.
  GameObject* save = Widget(scene, "SaveIcon", p, kTopRight, {-160.0f, -60.0f}, {48.0f, 48.0f});
  Decor(save, Color{1.0f, 1.0f, 1.0f, 0.0f})->sprite = Sprite(scene, kSaveSprite);
  m.saveNotification = save;
  m.saveFadeSpeed = 0.05f;
  // A valve's progress while it is worked, above the prompts; hidden until then.
  GameObject* valve = Widget(scene, "ValveSlider", p, kBottom, {0.0f, 300.0f}, {360.0f, 18.0f});
  // A progress bar: it fills, and the player has nothing to drag.
  m.ValveSlider = SliderBar(scene, valve, false);
  m.ValveSlider->targetGraphic->raycastTarget = false;
  valve->SetActive(false);
}

/// The inventory's slots get their frames; the tints the inventory sets for
/// normal, selected and disabled slots colour the frame's rim.
void DressInventory(Scene& scene, VELK_GameManager& m) {
  auto* inventory = dynamic_cast<Inventory*>(m.inventoryScript.get());
  if (!inventory) return;
  inventory->slotsSprite = Sprite(scene, kEmptySlotSprite);
  inventory->itemSlotSprite = Sprite(scene, kItemSlotSprite);
  inventory->slotNormal = kItemSlotColour;
}

}  // namespace

VELK_GameManager& BuildGameManagerAndHud(Scene& scene, GameObject& player) {
  engine::Engine& engine = *scene.engine();
  GameObject* object = scene.CreateGameObject(ConfigHandler::kLevelObjectName);
  object->AddComponent<ConfigHandler>();
  object->AddComponent<UICustomOptions>();
  auto* bindings = object->AddComponent<InputController>();
  bindings->inputMapper =
      InputScriptable::Load(engine.System<engine::Resources>().root() / InputScriptable::kAssetPath);
  auto* inventoryKey = object->AddComponent<InventoryTabToggle>();
  auto& m = *object->AddComponent<VELK_GameManager>();
  inventoryKey->manager = &m;
  m.Player = &player;
  m.inputManager = bindings;
  // A retry or a level exit goes through the loading scene.
  m.m_sceneLoader = kLoadingScene;
  // The touch controls are a canvas of their own once the player carries one.
  if (Transform* touch = player.transform()->Find(kTouchControlsObject)) {
    m.touchRig = touch->gameObject()->GetComponent<engine::Canvas>();
    // The struggles show and hide the two quick-time buttons, left then right. The game
    // buttons stay hidden until a chair scene hands control back.
    for (const char* side : {VELK_GameManager::kQuickLeftButton, VELK_GameManager::kQuickRightButton}) {
      if (Transform* button = touch->Find(side)) m.quickTimeButtons.push_back(button->gameObject());
    }
    for (GameObject* button : TouchGameButtons(*touch)) m.gameButtons.emplace_back(button);
  }

  // The pointer reaches the HUD's buttons, sliders and inventory slots only through an event system.
  scene.CreateGameObject("EventSystem")->AddComponent<engine::EventSystem>();
  GameObject* hud = scene.CreateGameObject(kHudCanvasName);
  hud->AddComponent<engine::RectTransform>()->Stretch();
  // Over the touch controls: a panel (pause, inventory, note) must hide the buttons under it.
  hud->AddComponent<engine::Canvas>()->sortingOrder = kTouchControlsSortingOrder + 1;
  Transform* h = hud->transform();
  BuildPlayLines(scene, m, h);
  BuildPrompts(scene, m, h);
  GameObject* tab = Cover(scene, "TabPanel", h);
  Fill(tab, kDimColour);
  tab->SetActive(false);
  m.TabButtonPanel = tab;
  BuildNotePanel(scene, m, h);
  BuildEndPanels(scene, m, h);
  BuildPausePanel(scene, m, *bindings, h, player);
  // The pause menu's slider sets the look's sensitivity.
  if (auto* look = player.GetComponentInChildren<MouseLook>()) look->sensitivtySlider = m.mouseSlider;
  AddPlayerInteraction(scene, m, player);
  DressInventory(scene, m);
  // Last, over everything: the level fades in from black.
  GameObject* fade = Cover(scene, "FadePanel", h);
  auto* panel = fade->AddComponent<UIFadePanel>();
  panel->FadeImage = Fill(fade, Color::black());
  panel->FadeSpeed = kLevelFadeInSpeed;
  panel->startFadeOut = true;
  return m;
}

}  // namespace content
