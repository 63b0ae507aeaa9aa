// The school is playable from its HUD: one game manager with every widget it
// shows, the bindings loaded from the shipped table, and the interaction ray on
// the player's camera, so aiming at a closed door shows the use prompt and the
// use button opens it.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "SchoolLevel.h"
#include "content/School.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Resources.h"
#include "game/ScriptManager.h"
#include "game/UIFader.h"
#include "game/VELK_GameManager.h"
#include "interaction/DynamicObject.h"
#include "interaction/InteractManager.h"
#include "interaction/Inventory.h"
#include "persistence/Corvane/Configuration/ConfigManager.h"
#include "player/bindings/InputController.h"
#include "player/bindings/UICustomOptions.h"
#include "player/body/PlayerController.h"
#include "player/camera/MouseLook.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// Checks the HUD from its wiring up to its use: the manager's links first, then prompts, hints,
// panels and settings driven by key taps. The tests act through the input or the manager and run
// frames before reading a widget that is refreshed by the frame. StandBeforeDoor gives the ray a
// known view of a door. SchoolOptions builds on this fixture and adds the steps that lead into the
// pause menu's options and its duplicate-key prompt.
class SchoolHud : public contenttest::SchoolLevel {
 protected:
  /// Stands the player `inside` units into the room from its door's frame, looking at the door.
  void StandBeforeDoor(const DynamicObject& door, float inside) {
    // The door's forward axis points into the room, so adding it to the frame's position puts the
    // player inside.
    const Vector3 inward = door.transform()->forward();
    Vector3 at = door.transform()->position() + inward * inside;
    // The player's own height is kept, because the door's origin need not be at the height of the
    // player's.
    at.y = player->transform()->position().y;
    player->transform()->setPosition(at);
    // The yaw is taken from the negated direction, to look back at the door: with inward at +z the
    // player faces -z, a half turn.
    const float yaw = glm::degrees(std::atan2(-inward.x, -inward.z));
    player->transform()->setRotation(engine::Quat::Euler(0.0f, yaw, 0.0f));
    if (auto* look = player->GetComponentInChildren<MouseLook>()) {
      // The look's base rotation has to follow the body, so that the zero angles set next mean
      // straight at the door.
      look->playerOriginalRotation = player->transform()->rotation();
      look->SetRotation({0.0f, 0.0f});
    }
    game->RunFrames(3);
  }

};

TEST_F(SchoolHud, OneGameManagerHoldsEveryWidgetOfTheHudAndTheLoadedBindings) {
  EXPECT_EQ(game->FindObjectsOfType<VELK_GameManager>().size(), 1u);
  EXPECT_EQ(m->gameObject()->name(), "GAMEMANAGER");
  // Links are gathered as name and flag, and checked without stopping, so one run names all the
  // missing ones.
  const std::vector<std::pair<const char*, bool>> links = {
      {"configHandler", bool(m->configHandler)},     {"Player", m->Player.get() == player},
      {"inputManager", bool(m->inputManager)},       {"inventoryScript", bool(m->inventoryScript)},
      {"scriptManager", bool(m->scriptManager)},     {"healthManager", bool(m->healthManager)},
      {"playerController", bool(m->playerController)}, {"NotificationPrefab", m->NotificationPrefab.valid()},
  };
  for (const auto& [field, set] : links) EXPECT_TRUE(set) << field;
  // Text, slider and crosshair links are components, so their objects are taken behind a null
  // check; a missing one becomes a null entry reported by name below.
  const std::vector<std::pair<const char*, GameObject*>> widgets = {
      {"PauseGamePanel", m->PauseGamePanel.get()},
      {"MainGamePanel", m->MainGamePanel.get()},
      {"PlayerDeadPanel", m->PlayerDeadPanel.get()},
      {"CompletePanel", m->CompletePanel.get()},
      {"TabButtonPanel", m->TabButtonPanel.get()},
      {"notePanel", m->notePanel.get()},
      {"noteText", m->noteText ? m->noteText->gameObject() : nullptr},
      {"completionTimerText", m->completionTimerText ? m->completionTimerText->gameObject() : nullptr},
      {"rewardText", m->rewardText ? m->rewardText->gameObject() : nullptr},
      {"topCompletionText", m->topCompletionText ? m->topCompletionText->gameObject() : nullptr},
      {"bottomCompletionText", m->bottomCompletionText ? m->bottomCompletionText->gameObject() : nullptr},
      {"mouseSlider", m->mouseSlider ? m->mouseSlider->gameObject() : nullptr},
      {"PaperTextUI", m->PaperTextUI.get()},
      {"saveNotification", m->saveNotification.get()},
      {"NotificationPanel", m->NotificationPanel.get()},
      {"HintText", m->HintText ? m->HintText->gameObject() : nullptr},
      {"Crosshair", m->Crosshair ? m->Crosshair->gameObject() : nullptr},
      {"HealthText", m->HealthText ? m->HealthText->gameObject() : nullptr},
      {"InteractUI", m->InteractUI.get()},
      {"InteractInfoUI", m->InteractInfoUI.get()},
      {"KeyboardButton1", m->KeyboardButton1.get()},
      {"KeyboardButton2", m->KeyboardButton2.get()},
      {"DownGrabUI", m->DownGrabUI.get()},
      {"GrabButton1", m->GrabButton1.get()},
      {"GrabButton2", m->GrabButton2.get()},
      {"GrabButton3", m->GrabButton3.get()},
      {"DownExamineUI", m->DownExamineUI.get()},
      {"ExamineButton1", m->ExamineButton1.get()},
      {"ExamineButton2", m->ExamineButton2.get()},
      {"ExamineButton3", m->ExamineButton3.get()},
  };
  for (const auto& [field, object] : widgets) {
    // This one stops the test, since the next line dereferences the object.
    ASSERT_NE(object, nullptr) << field;
    EXPECT_NE(engine::Canvas::RootOf(*object), nullptr) << field << " is on no canvas";
  }
  // The struggles' two buttons, left then right, hidden until one starts.
  ASSERT_EQ(m->quickTimeButtons.size(), 2u);
  // The order matters as well as the names: index 0 has to be the left button.
  EXPECT_EQ(m->quickTimeButtons[0]->name(), "QuickLeftBtn");
  EXPECT_EQ(m->quickTimeButtons[1]->name(), "QuickRightBtn");
  for (GameObject* button : m->quickTimeButtons) EXPECT_FALSE(button->activeSelf());
  // The prompts have the parts the manager fills: mouse image, key box with its name, caption.
  for (GameObject* prompt : {m->KeyboardButton1.get(), m->GrabButton3.get(), m->ExamineButton2.get()}) {
    // Other code finds these parts by index: child 1 holds the key's name in its own first child,
    // and child 2 is the caption. Reordering them would break the label checks in these tests.
    ASSERT_EQ(prompt->transform()->childCount(), 3) << prompt->name();
  }
  // The bindings come from the shipped table; the manager and the ray read them.
  ASSERT_TRUE(m->inputManager->HasInputs());
  // The frame gives the manager a chance to take its keys from the bindings before UseKey is read.
  game->Frame();
  EXPECT_EQ(m->UseKey, engine::KeyCode::E);
  EXPECT_FALSE(log.Contains(m->name() + ": ")) << "the game manager complained about a missing link";
  auto* ray = game->FindObjectOfType<InteractManager>();
  ASSERT_NE(ray, nullptr) << "the player has no interaction ray";
  EXPECT_EQ(ray->gameObject()->tag(), "MainCamera");
  // The ray and the manager must point to the same inventory, or an item picked up would be
  // missing where the manager looks.
  EXPECT_EQ(ray->inventory.get(), m->inventoryScript.get());
  auto* inventory = dynamic_cast<Inventory*>(m->inventoryScript.get());
  ASSERT_NE(inventory, nullptr);
  EXPECT_FALSE(inventory->ItemsData.empty()) << "the item catalogue did not load";
  EXPECT_EQ(inventory->slots.size(), static_cast<size_t>(inventory->slotAmout));
}

TEST_F(SchoolHud, AimingAtTheLockedStaffRoomDoorWithItsKeyShowsUnlockAndTheUseButtonOpensIt) {
  GameObject* object = game->Find("door Registry 0");
  ASSERT_NE(object, nullptr);
  auto* door = object->GetComponent<DynamicObject>();
  ASSERT_FALSE(door->isOpened);
  ASSERT_TRUE(door->isLocked) << "the registry is locked round the player tied in it";
  // The key's number is read from the door, so the test holds if the level gives the door another
  // key. Without the key the caption would not be the unlock one.
  game->FindObjectOfType<Inventory>()->AddItem(door->keyID, 1);  // its key, found by the chair
  EXPECT_FALSE(m->InteractUI->activeSelf()) << "a prompt shows before anything is aimed at";

  StandBeforeDoor(*door, 1.4f);
  ASSERT_TRUE(m->InteractUI->activeInHierarchy()) << "aiming at the closed door shows no use prompt";
  GameObject* row = m->KeyboardButton1.get();
  EXPECT_TRUE(row->activeSelf());
  // The caption is fetched anew on each call, because the same row changes its text once the door
  // is unlocked.
  auto label = [&] { return row->transform()->GetChild(2)->gameObject()->GetComponent<engine::Text>()->text; };
  EXPECT_EQ(label(), "解锁") << "its key in the inventory, the locked door offers to unlock";
  EXPECT_EQ(row->transform()->GetChild(1)->GetChild(0)->gameObject()->GetComponent<engine::Text>()->text, "E");

  // One tap is expected to do both: unlock the door and, within the second that follows, open it.
  Tap(InteractManager::kInteractButton);
  game->RunSeconds(1.0f);
  EXPECT_FALSE(door->isLocked) << "the use button at the door did not unlock it";
  EXPECT_TRUE(door->isOpened) << "the use button at the door did not open it";
  EXPECT_EQ(label(), "使用") << "unlocked, the door offers its plain use";

  // Turned away, nothing is aimed at and the prompt goes.
  player->transform()->setRotation(engine::Quat::Euler(0.0f, 90.0f, 0.0f) * player->transform()->rotation());
  // The base rotation is updated along with the body, so the look does not work from the old
  // facing during the next frames.
  if (auto* look = player->GetComponentInChildren<MouseLook>()) look->playerOriginalRotation = player->transform()->rotation();
  game->RunFrames(3);
  EXPECT_FALSE(m->InteractUI->activeSelf());
}

TEST_F(SchoolHud, TheHintLineShowsTheHintItIsAskedFor) {
  EXPECT_FALSE(m->HintText->gameObject()->activeSelf());
  m->ShowHint("门锁上了");
  // Half a second in, the hint must already be visible, if only partly faded in; seven seconds
  // later its object must be inactive again.
  game->RunFrames(30);
  EXPECT_TRUE(m->HintText->gameObject()->activeInHierarchy());
  EXPECT_EQ(m->HintText->text, "门锁上了");
  EXPECT_GT(m->HintText->color.a, 0.0f);
  game->RunSeconds(7.0f);
  EXPECT_FALSE(m->HintText->gameObject()->activeSelf()) << "the hint stayed up";
}

TEST_F(SchoolHud, TheInventoryKeyOpensAndClosesTheInventoryPanel) {
  game->Frame();
  ASSERT_FALSE(m->TabButtonPanel->activeSelf());
  Tap("Tab");
  EXPECT_TRUE(m->TabButtonPanel->activeSelf()) << "Tab did not open the inventory";
  // The crosshair is hidden by disabling its component, so enabled() is checked here and not the
  // object's active flag.
  EXPECT_FALSE(m->Crosshair->enabled()) << "the crosshair shows over the inventory";
  Tap("Tab");
  EXPECT_FALSE(m->TabButtonPanel->activeSelf()) << "Tab did not close the inventory";
  EXPECT_TRUE(m->Crosshair->enabled());
}

TEST_F(SchoolHud, TheGameManagerSwitchesTheLookOnThePlayersCameraHolder) {
  auto* look = player->GetComponentInChildren<MouseLook>();
  ASSERT_NE(look, nullptr);
  m->MouseLookState(false);
  // No frame runs in between: the switch must take effect within the call.
  EXPECT_FALSE(look->enabled());
  m->MouseLookState(true);
  EXPECT_TRUE(look->enabled());
  EXPECT_FALSE(log.Contains("no mouse look"));
}

TEST_F(SchoolHud, ThePauseMenusSliderSetsTheLookSensitivity) {
  auto* look = player->GetComponentInChildren<MouseLook>();
  ASSERT_NE(look, nullptr);
  EXPECT_EQ(look->sensitivtySlider.get(), m->mouseSlider.get());
  // The stored sensitivity is put at 0, so the 7 read at the end cannot be a value that was
  // already in the settings.
  Corvane::Configuration::ConfigManager::UpdateDictionary("Game", "Sensitivity", "0");
  m->mouseSlider->setValue(7.0f);
  player->GetComponent<PlayerController>()->controllable = true;
  game->Frame();
  EXPECT_FLOAT_EQ(look->sensitivityX, 7.0f);
}

TEST_F(SchoolHud, TheEndPanelsAnswerTheKeyboardDownThenReturnExitsAndReturnRetries) {
  m->BadEnding();
  game->Frame();
  ASSERT_TRUE(m->CompletePanel->activeSelf());
  Tap("DownArrow");
  Tap("Return");
  // Quitting is only requested, which is why the test can carry on with the dead panel.
  EXPECT_TRUE(game->application().quitRequested()) << "down to Exit, and Return quits";

  // The ending panel is closed first, so that the next Return is meant for the dead panel alone.
  m->CompletePanel->SetActive(false);
  m->ShowDeadPanel();
  game->Frame();
  Tap("Return");  // the school is loaded again from here on
  // Reads only the game's preferences: after the reload, the manager and player pointers from
  // SetUp may refer to objects that are gone.
  EXPECT_EQ(game->prefs().GetString("LevelToLoad"), content::kSchoolScene) << "Return on the dead panel retries";
}

/// The options screen of the pause menu, with the duplicate-key prompt answered by its buttons.
class SchoolOptions : public SchoolHud {
 protected:
  // Both accessors dereference at once, so the components must sit on the game manager's own
  // object.
  UICustomOptions& options() { return *m->GetComponent<UICustomOptions>(); }
  InputController& bindings() { return *m->GetComponent<InputController>(); }
  // Gives null both when the prompt has no child of that name and when the child carries no
  // Button.
  engine::Button* PromptButton(const char* name) {
    engine::Transform* found = options().DuplicateInputGo->transform()->Find(name);
    return found ? found->gameObject()->GetComponent<engine::Button>() : nullptr;
  }
  /// Opens the pause menu's options screen.
  void OpenOptions() {
    // The key is tapped only when the game is not yet paused, so the helper can run again with the
    // menu open, as the second case below does.
    if (!m->isPaused) Tap("PauseBtn");
    ASSERT_TRUE(m->isPaused);
    m->PauseGamePanel->transform()->Find("OptionsPanel")->gameObject()->SetActive(true);
  }
  /// Asks to bind "Use" to Tab, which the inventory has.
  void RaiseThePrompt() {
    OpenOptions();
    // Rebind only starts the wait for a key; the Tab tapped next is the answer. As Tab belongs to
    // "Inventory", the prompt appears and Apply is locked until it is answered.
    bindings().Rebind("Use");
    Tap("Tab");
    ASSERT_TRUE(options().DuplicateInputGo->activeSelf());
    ASSERT_FALSE(options().ApplyButton->interactable);
  }
};

TEST_F(SchoolOptions, TheDuplicatePromptsButtonsOverwriteOrCancelAndUnlockTheScreen) {
  struct Case {
    const char* button;
    // The bindings expected after the button is pressed, for the two actions competing for Tab.
    engine::KeyCode use, inventory;
  };
  // Cancelling comes first because it leaves E and Tab as they were, so the second case starts
  // from the same bindings. Overwriting gives Tab to "Use" and leaves "Inventory" with None, so no
  // key serves both.
  for (const Case& c : {Case{"BackRewrite", engine::KeyCode::E, engine::KeyCode::Tab},
                        Case{"Rewrite", engine::KeyCode::Tab, engine::KeyCode::None}}) {
    SCOPED_TRACE(c.button);
    RaiseThePrompt();
    engine::Button* answer = PromptButton(c.button);
    ASSERT_NE(answer, nullptr);
    answer->Press();
    EXPECT_FALSE(options().DuplicateInputGo->activeSelf());
    EXPECT_TRUE(options().ApplyButton->interactable);
    EXPECT_TRUE(options().BackButton->interactable);
    EXPECT_EQ(bindings().GetInput("Use"), c.use);
    EXPECT_EQ(bindings().GetInput("Inventory"), c.inventory);
  }
}

TEST_F(SchoolOptions, ApplyReadsTheBindingsAgainFromTheSettings) {
  OpenOptions();
  // The new key is written to the settings alone and the controller is not told, so finding Mouse2
  // in it shows that Apply read them again.
  Corvane::Configuration::ConfigManager::Serialize("Input", "Pickup", "Mouse2");
  options().ApplyButton->Press();
  EXPECT_EQ(bindings().GetInput("Pickup"), engine::KeyCode::Mouse2);
}

}  // namespace
