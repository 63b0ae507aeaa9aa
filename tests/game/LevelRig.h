/*
 * Builds the level that the HUD and manager tests share and gives them the Level fixture to run it
 * with. BuildLevel calls LevelRig::Build, which creates the objects inside one build scope and
 * wires them to the manager; they wake when that scope closes, and one frame then lets them start.
 * Tests afterwards act through m and read the fixtures and prompts through rig. The pointers in
 * the rig own nothing and are good while the engine and the objects live.
 */
#pragma once
// A small level as the game manager sees it: "GAMEMANAGER" with its settings
// handler, the options object with the bindings, a player whose camera rig
// carries the script manager and fixture services, a main camera with a
// health fixture, a language fixture, and the HUD's panels and prompts.
#include <string>

#include "../player/OptionsRig.h"
#include "../player/TestWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/ItemPickupNotification.h"
#include "game/ScriptManager.h"
#include "game/UIFader.h"
#include "game/VELK_GameManager.h"

namespace gametest {

using playertest::TextWidget;
using playertest::Widget;

struct FixturePlayer : PlayerControllerRole {
  // Tests set this directly; the manager sees it through IsDead.
  bool dead = false;
  bool colliderOn = true;
  int resists = 0;
  bool IsDead() const override { return dead; }
  void SetBodyColliderEnabled(bool enabled) override { colliderOn = enabled; }
  void Resist() override { ++resists; }
};
// Adds nothing to its role, so tests read and change the state the role itself holds, such as
// inUse. The empty fixtures below work alike.
struct FixtureInteract : InteractManagerRole {};
struct FixtureFunctions : PlayerFunctionsRole {};
struct FixtureLook : MouseLookRole {
  // Does nothing, so the view never turns by itself; tests look at whether the component is
  // enabled.
  void LookAtTransform(engine::Transform*) override {}
};
struct FixtureHealth : HealthManagerRole {};
struct FixtureInventory : InventoryRole {
  engine::GameObject* DropItemGroundAndGet(int) override { return nullptr; }
};
struct FixtureLanguage : LanguageManagerRole {
  // The text carries the index, so a test can tell which page was asked for.
  std::string GetMessageAtIndex(int index) const override { return "note " + std::to_string(index); }
};

/// A key prompt: child 0 the mouse image, child 1 the key box with its text, child 2 the caption.
struct Prompt {
  engine::GameObject* object = nullptr;
  engine::GameObject* mouseImage = nullptr;
  engine::GameObject* keyBox = nullptr;
  engine::Text* keyText = nullptr;
  engine::Text* caption = nullptr;

  // Builds one prompt under parent and keeps pointers to the parts that tests inspect.
  static Prompt Make(engine::Engine& game, const std::string& name, engine::Transform* parent) {
    Prompt p;
    p.object = Widget(game, name, parent);
    // Creation order fixes the child index. The manager is handed just the prompt's root object,
    // so swapping these blocks would make it switch the wrong parts.
    p.mouseImage = Widget(game, "Mouse", p.object->transform());
    p.mouseImage->AddComponent<engine::Image>();
    p.keyBox = Widget(game, "Box", p.object->transform());
    // A child of the box, so the key name vanishes with the box when the mouse image takes over.
    p.keyText = TextWidget(game, "KeyName", p.keyBox->transform());
    p.caption = TextWidget(game, "Caption", p.object->transform());
    return p;
  }
};

// A prefab made from a builder function: each notification gets its own objects, so one can fade
// or be removed without touching the others.
inline engine::Prefab NotificationTemplate() {
  return engine::Prefab("Notification", [](engine::Scene& scene) {
    engine::GameObject* root = scene.CreateGameObject("Notification");
    root->AddComponent<engine::RectTransform>();
    auto* notification = root->AddComponent<ItemPickupNotification>();
    engine::GameObject* text = scene.CreateGameObject("Text", root->transform());
    text->AddComponent<engine::RectTransform>();
    // The notification fades its text and image through these two pointers, so both have to be set
    // before it is used.
    notification->ItemText = text->AddComponent<engine::Text>();
    engine::GameObject* image = scene.CreateGameObject("Image", root->transform());
    image->AddComponent<engine::RectTransform>();
    notification->ItemImage = image->AddComponent<engine::Image>();
    return root;
  });
}

// Handles to the parts of a built level. They are null until Build fills them in, and copying the
// struct copies the pointers, not the level.
struct LevelRig {
  VELK_GameManager* manager = nullptr;
  playertest::OptionsRig options;
  engine::GameObject* player = nullptr;
  FixturePlayer* body = nullptr;
  ScriptManager* scripts = nullptr;
  FixtureInteract* interact = nullptr;
  FixtureFunctions* functions = nullptr;
  FixtureLook* look = nullptr;
  FixtureHealth* health = nullptr;
  Prompt keyboard1, keyboard2, grab1, grab2, grab3, examine1, examine2, examine3;

  /// Builds the level; everything wakes together at the end, as a loaded scene does.
  static LevelRig Build(engine::Engine& game, std::shared_ptr<const InputScriptable> table) {
    LevelRig rig;
    // Comes first because its controller is wired into the script manager and the game manager
    // below.
    rig.options = playertest::OptionsRig::Build(game, std::move(table));
    // Lives until Build returns. Nothing created below wakes before then, so the order of the
    // wiring does not matter, but all of it must be finished inside this function.
    engine::Engine::BuildScope scope(game);

    engine::GameObject* camera = game.CreateGameObject("MainCamera");
    camera->setTag("MainCamera");
    // The manager is not given this pointer. It has to find the health fixture by itself, and the
    // creation test compares the result with it.
    rig.health = camera->AddComponent<FixtureHealth>();
    game.CreateGameObject("Language")->AddComponent<FixtureLanguage>();

    rig.player = game.CreateGameObject("FPSPLAYER");
    rig.body = rig.player->AddComponent<FixturePlayer>();
    // The services sit two levels below the player, on the camera rig. The manager receives just
    // the player object and reaches them from there.
    engine::GameObject* bodyRoot = game.CreateGameObject("Body", rig.player->transform());
    engine::GameObject* cameraRig = game.CreateGameObject("CameraRig", bodyRoot->transform());
    rig.scripts = cameraRig->AddComponent<ScriptManager>();
    rig.interact = cameraRig->AddComponent<FixtureInteract>();
    rig.functions = cameraRig->AddComponent<FixtureFunctions>();
    rig.look = cameraRig->AddComponent<FixtureLook>();

    engine::GameObject* managerObject = game.CreateGameObject("GAMEMANAGER");
    // On the manager's own object; a manager without one logs "no ConfigHandler".
    managerObject->AddComponent<ConfigHandler>();
    VELK_GameManager& m = *managerObject->AddComponent<VELK_GameManager>();
    rig.manager = &m;
    // The link to the manager is set by hand here, and GetScript later hands out this same
    // pointer.
    rig.scripts->m_GameManager = &m;
    rig.scripts->m_InputController = rig.options.controller;
    m.Player = rig.player;
    m.inputManager = rig.options.controller;
    m.inventoryScript = game.CreateGameObject("Inventory")->AddComponent<FixtureInventory>();

    engine::GameObject* hud = game.CreateGameObject("HUD");
    hud->AddComponent<engine::Canvas>();
    engine::Transform* h = hud->transform();
    // A canvas of its own outside the HUD, so pausing can disable the touch controls while the
    // pause panel stays visible.
    m.touchRig = game.CreateGameObject("TouchRig")->AddComponent<engine::Canvas>();
    // Left active here. The manager hides it at startup, and the creation test relies on that to
    // see the hiding happen.
    m.PauseGamePanel = Widget(game, "PausePanel", h);
    m.MainGamePanel = Widget(game, "MainPanel", h);
    m.TabButtonPanel = Widget(game, "TabPanel", h);
    m.TabButtonPanel->SetActive(false);
    m.notePanel = Widget(game, "NotePanel", h);
    m.notePanel->SetActive(false);
    m.noteText = TextWidget(game, "NoteText", m.notePanel->transform());
    m.mouseSlider = Widget(game, "Sensitivity", h)->AddComponent<engine::Slider>();
    // The range has to hold the sensitivities the tests use, 3.5 and 6.
    m.mouseSlider->maxValue = 10.0f;
    m.HintText = TextWidget(game, "Hint", h);
    // Three different channels, so a fade that overwrites the colour instead of changing alpha
    // alone shows up in the hint tests.
    m.HintText->color = {1.0f, 0.5f, 0.25f, 1.0f};
    m.Crosshair = Widget(game, "Crosshair", h)->AddComponent<engine::Image>();
    m.saveNotification = Widget(game, "SaveIcon", h);
    m.saveNotification->AddComponent<engine::Image>();
    m.saveFadeSpeed = 2.0f;
    m.ValveSlider = Widget(game, "Valve", h)->AddComponent<engine::Slider>();
    m.ValveSlider->maxValue = 10.0f;
    m.NotificationPanel = Widget(game, "Notifications", h);
    m.NotificationPrefab = NotificationTemplate();
    m.gameButtons = {Widget(game, "Button1", h), Widget(game, "Button2", h)};

    m.InteractUI = Widget(game, "InteractUI", h);
    // A child of InteractUI, as are both keyboard rows, so the panel covers them all, though each
    // also has its own active flag.
    m.InteractInfoUI = Widget(game, "InteractInfo", m.InteractUI->transform());
    m.InteractInfoUI->AddComponent<engine::Text>();
    rig.keyboard1 = Prompt::Make(game, "Keyboard1", m.InteractUI->transform());
    rig.keyboard2 = Prompt::Make(game, "Keyboard2", m.InteractUI->transform());
    // The manager gets the root objects alone; the rig keeps the full prompts so that tests can
    // look inside them.
    m.KeyboardButton1 = rig.keyboard1.object;
    m.KeyboardButton2 = rig.keyboard2.object;
    m.DownGrabUI = Widget(game, "GrabUI", h);
    rig.grab1 = Prompt::Make(game, "Grab1", m.DownGrabUI->transform());
    rig.grab2 = Prompt::Make(game, "Grab2", m.DownGrabUI->transform());
    rig.grab3 = Prompt::Make(game, "Grab3", m.DownGrabUI->transform());
    m.GrabButton1 = rig.grab1.object;
    m.GrabButton2 = rig.grab2.object;
    m.GrabButton3 = rig.grab3.object;
    m.DownExamineUI = Widget(game, "ExamineUI", h);
    rig.examine1 = Prompt::Make(game, "Examine1", m.DownExamineUI->transform());
    rig.examine2 = Prompt::Make(game, "Examine2", m.DownExamineUI->transform());
    rig.examine3 = Prompt::Make(game, "Examine3", m.DownExamineUI->transform());
    m.ExamineButton1 = rig.examine1.object;
    m.ExamineButton2 = rig.examine2.object;
    m.ExamineButton3 = rig.examine3.object;
    return rig;
  }
};

// Bindings the manager looks up by action name: Use becomes UseKey, Pickup GrabKey, Throw
// ThrowKey, Fire RotateKey and Inventory InventoryKey. The prompt tests expect these same keys.
inline std::shared_ptr<const InputScriptable> LevelActions() {
  using engine::KeyCode;
  return playertest::Table({{"Use", KeyCode::E},
                            {"Pickup", KeyCode::F},
                            {"Throw", KeyCode::G},
                            {"Fire", KeyCode::Mouse0},
                            {"Inventory", KeyCode::Tab}});
}

class Level : public playertest::World {
 protected:
  void SetUp() override {
    World::SetUp();
    // The fader's state is static and outlives a test, so a fade left unfinished by one would
    // otherwise leak into the next.
    UIFader::Reset();
  }
  // Call it after writing any preferences or config the manager should start with. Another table
  // can be passed to change the bindings.
  void BuildLevel(std::shared_ptr<const InputScriptable> table = LevelActions()) {
    rig = LevelRig::Build(*game, std::move(table));
    m = rig.manager;
    game->Frame();  // Start: the bindings load and the HUD settles
  }
  // Looks at the object's own flag and ignores its parents, so a child of a hidden panel can still
  // count as shown. The object must not be null.
  bool Shown(engine::GameObject* object) const { return object->activeSelf(); }

  LevelRig rig;
  // The same pointer as rig.manager, and null until BuildLevel has run.
  VELK_GameManager* m = nullptr;
};

}  // namespace gametest
