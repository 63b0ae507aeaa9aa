#include "game/VELK_GameManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/HudObjects.h"
#include "game/ScriptManager.h"
#include "game/UIFader.h"

using hud::SetShown;
using hud::Shown;

// --- creation -------------------------------------------------------------

void VELK_GameManager::Awake() {
  FindCompanions();
  uiInteractive = true;
  instance = this;
  for (engine::GameObject* button : gameButtons) SetShown(button, false);
  if (mouseSlider) mouseSlider->setValue(engine()->prefs().GetFloat(kMouseSensitivePref, kDefaultMouseSensitivity));
  StartTimer();
  if (Player) playerController = Player->GetComponent<PlayerControllerRole>();
  if (!playerController) engine::Log::Error(name() + ": no player controller on Player; the dead check and locks skip it");
}

void VELK_GameManager::FindCompanions() {
  configHandler = GetComponent<ConfigHandler>();
  if (!configHandler) engine::Log::Error(name() + ": no ConfigHandler on this object; the volume is not read");
  saveHandler = GetComponent<SaveHandlerRole>();
  if (engine::GameObject* camera = engine()->FindWithTag("MainCamera")) {
    healthManager = camera->transform()->root()->gameObject()->GetComponent<HealthManagerRole>();
  }
  if (!healthManager) engine::Log::Error(name() + ": no health manager on the main camera's root");
  if (!inputManager) engine::Log::Error(name() + ": inputManager is not set; the key prompts show no keys");
  if (!Player) {
    engine::Log::Error(name() + ": the Player field is not set; the player-side services are not found");
    return;
  }
  // The camera rig is the first child of the player's first child.
  engine::Transform* body = Player->transform()->childCount() > 0 ? Player->transform()->GetChild(0) : nullptr;
  engine::Transform* rig = body && body->childCount() > 0 ? body->GetChild(0) : nullptr;
  if (rig) scriptManager = rig->gameObject()->GetComponent<ScriptManager>();
  if (!scriptManager) engine::Log::Error(name() + ": no ScriptManager on the first child of Player's first child");
}

void VELK_GameManager::Start() {
  // The menu and the loading scene leave the pointer free; the level looks with it.
  input().SetCursorLocked(true);
  SetShown(saveNotification, false);
  HideSprites(hideType::Interact);
  SetShown(DownGrabUI, false);
  SetShown(DownExamineUI, false);
  Unpause();
  if (HintText) HintText->gameObject()->SetActive(false);
}

void VELK_GameManager::OnDestroy() {
  if (instance == this) instance = nullptr;
  // The shared fader belongs to the level's HUD: a new level starts from a clear colour.
  UIFader::Reset();
}

// --- every frame ----------------------------------------------------------

void VELK_GameManager::Update() {
  FreePointerForPanels();
  // 1. A dead player has no HUD to run.
  if (playerController && playerController->IsDead()) return;
  // 2-3. Bindings and the master volume.
  RefreshKeys();
  if (!ApplyVolume()) return;
  // 4. The tutorial, the death panel and the endings switch the rest off.
  if (!uiInteractive) return;
  // 5-6. Pause button (a note open takes the press and ends the frame).
  if (input().GetButtonUp(kPauseButton) && Shown(notePanel)) {
    CloseNotePad();
    return;
  }
  HandlePauseButton();
  ApplyPauseState();
  // 7-8. Inventory key and the inventory tab panel.
  HandleInventoryKey();
  ApplyInventoryPanel();
  // 9. At most three notifications stay listed.
  TrimNotifications();
}

void VELK_GameManager::FreePointerForPanels() {
  // A panel that takes the pointer (pause, a note, and the tutorial, death and
  // endings that switch the HUD off) needs the cursor free to be clicked; play
  // holds it for the look.
  const bool dead = playerController && playerController->IsDead();
  const bool panelUp = dead || !uiInteractive || Shown(PauseGamePanel) || Shown(notePanel);
  input().SetCursorLocked(!panelUp);
}

void VELK_GameManager::RefreshKeys() {
  if (!inputManager || !inputManager->HasInputs()) return;
  UseKey = inputManager->GetInput("Use");
  GrabKey = inputManager->GetInput("Pickup");
  ThrowKey = inputManager->GetInput("Throw");
  RotateKey = inputManager->GetInput("Fire");
  InventoryKey = inputManager->GetInput("Inventory");
}

bool VELK_GameManager::ApplyVolume() {
  // The frame's handling stops on a bad value, said once per value rather than once per frame.
  return !configHandler || volume_.Apply(*configHandler, name(), "the HUD skips its frames until it is") !=
                               ConfiguredVolume::Outcome::Unreadable;
}

void VELK_GameManager::HandlePauseButton() {
  if (input().GetButtonUp(kPauseButton)) {
    isPressed = true;
    SetShown(PauseGamePanel, !Shown(PauseGamePanel));
    SetShown(MainGamePanel, !Shown(MainGamePanel));
    isPaused = !isPaused;
  } else if (isPressed) {
    isPressed = false;
  }
}

void VELK_GameManager::ApplyPauseState() {
  if (Shown(PauseGamePanel) && isPaused && isPressed) {
    SetTouchControlsEnabled(false);
    SetPlayerFunctionsEnabled(false);
    if (reallyPause) SetTimeFlowing(false);
  } else if (isPressed) {
    // Resuming by the button gives the touch controls back too, or they would stay dead.
    SetTouchControlsEnabled(true);
    SetPlayerFunctionsEnabled(true);
    if (reallyPause) SetTimeFlowing(true);
  }
}

void VELK_GameManager::HandleInventoryKey() {
  if (input().GetKeyDown(InventoryKey)) {
    if (isPressed) {
      isPressed = false;
    } else if (!isPaused && !isOverlapping) {
      isPressed = true;
    }
  } else if (isPressed) {
    isPressed = false;
  }
}

void VELK_GameManager::ApplyInventoryPanel() {
  if (!isPressed || !TabButtonPanel) return;
  if (Shown(TabButtonPanel)) {
    if (Crosshair) Crosshair->setEnabled(false);
    HideSprites(hideType::Interact);
    SetShown(DownGrabUI, false);
    SetShown(DownExamineUI, false);
  } else if (Crosshair) {
    Crosshair->setEnabled(true);
  }
}

void VELK_GameManager::TrimNotifications() {
  if (Notifications.size() <= 3) return;
  if (engine::GameObject* oldest = Notifications.front()) engine()->Destroy(oldest);
  // A destroyed object lingers until the frame ends; it no longer counts as listed.
  std::erase_if(Notifications, [](const engine::Ref<engine::GameObject>& n) { return !n || n->destroyRequested(); });
}

// --- pause, locks and the note reader --------------------------------------

void VELK_GameManager::SetTimeFlowing(bool flowing) { time().setTimeScale(flowing ? 1.0f : 0.0f); }

void VELK_GameManager::SetPlayerFunctionsEnabled(bool enabled) {
  PlayerFunctionsRole* functions = scriptManager ? scriptManager->bl_PlayerFunctions.get() : nullptr;
  if (functions) functions->setEnabled(enabled);
}

void VELK_GameManager::SetTouchControlsEnabled(bool enabled) {
  if (touchRig) touchRig->setEnabled(enabled);
}

void VELK_GameManager::Unpause() {
  LockStates(false, true, true, false, false);
  SetTouchControlsEnabled(true);
  SetShown(PauseGamePanel, false);
  SetShown(MainGamePanel, true);
  isPaused = false;
  if (mouseSlider) engine()->prefs().SetFloat(kMouseSensitivePref, mouseSlider->value());
  if (reallyPause) SetTimeFlowing(true);
}

void VELK_GameManager::LockStates(bool LockState, bool Interact, bool Controller, bool /*CursorVisible*/,
                                  bool /*BlurLevel*/) {
  // The cursor and the blur are not frozen by a lock: the look has MouseLookState, time has reallyPause.
  if (Interact) {
    InteractManagerRole* interact = scriptManager ? scriptManager->bl_InteractManager.get() : nullptr;
    if (interact) interact->inUse = LockState;
  }
  if (Controller) {
    if (playerController) playerController->controllable = !LockState;
    SetPlayerFunctionsEnabled(!LockState);
  }
}

void VELK_GameManager::MouseLookState(bool State) {
  // The look sits on the camera holder, a parent of the rig's camera.
  MouseLookRole* look = scriptManager ? scriptManager->GetComponentInParent<MouseLookRole>() : nullptr;
  if (!look) {
    engine::Log::Error(name() + ": no mouse look on the camera rig to switch " + (State ? "on" : "off"));
    return;
  }
  look->setEnabled(State);
}

void VELK_GameManager::OpenNotePad(int index) {
  SetShown(notePanel, true);
  LanguageManagerRole* language = engine()->FindObjectOfType<LanguageManagerRole>();
  if (!language) {
    engine::Log::Error(name() + ": no language manager in the level; note " + std::to_string(index) + " has no text");
  } else if (noteText) {
    noteText->text = language->GetMessageAtIndex(index);
  }
  isPaused = true;
  SetTouchControlsEnabled(false);
  SetPlayerFunctionsEnabled(false);
  if (reallyPause) SetTimeFlowing(false);
}

void VELK_GameManager::CloseNotePad() {
  LockStates(false, true, true, false, false);
  SetShown(notePanel, false);
  SetShown(MainGamePanel, true);
  isPaused = false;
  SetTouchControlsEnabled(true);
  SetPlayerFunctionsEnabled(true);
  if (reallyPause) SetTimeFlowing(true);
}

// --- play time and leaving --------------------------------------------------

void VELK_GameManager::StartTimer() {
  StopCoroutine(kTimerSequence);  // one counter, however often it is started
  StartCoroutine(kTimerSequence, countPlayTime());
}

void VELK_GameManager::StopTimer() { StopCoroutine(kTimerSequence); }

engine::Routine VELK_GameManager::countPlayTime() {
  for (;;) {
    co_await engine::WaitForSeconds(1.0f);
    ++seconds;
  }
}

void VELK_GameManager::ExitGame() { engine()->application().Quit(); }

void VELK_GameManager::ChangeScene(const std::string& SceneName) { engine()->scenes().LoadScene(SceneName); }

engine::MessageTable VELK_GameManager::Messages() const {
  static const engine::MessageEntry table[] = {
      engine::Message<&VELK_GameManager::Unpause>("Unpause"),
      engine::Message<&VELK_GameManager::ExitGame>("ExitGame"),
      engine::Message<&VELK_GameManager::ChangeScene>("ChangeScene"),
      engine::Message<&VELK_GameManager::CloseNotePad>("CloseNotePad"),
      engine::Message<&VELK_GameManager::OpenNotePad>("OpenNotePad"),
      engine::Message<&VELK_GameManager::StartTimer>("StartTimer"),
      engine::Message<&VELK_GameManager::StopTimer>("StopTimer"),
      engine::Message<&VELK_GameManager::ShowHint>("ShowHint"),
      engine::Message<&VELK_GameManager::HideHint>("HideHint"),
      engine::Message<&VELK_GameManager::AddMessage>("AddMessage"),
      engine::Message<&VELK_GameManager::DisableValveSlider>("DisableValveSlider"),
      engine::Message<&VELK_GameManager::ShowDeadPanel>("ShowDeadPanel"),
      engine::Message<&VELK_GameManager::BadEnding>("BadEnding"),
      engine::Message<&VELK_GameManager::GoodEnding>("GoodEnding"),
      engine::Message<&VELK_GameManager::Retry>("Retry"),
      engine::Message<&VELK_GameManager::StartEscapeKidnapQuickTimeEvents>("StartEscapeKidnapQuickTimeEvents"),
      engine::Message<&VELK_GameManager::LoadNextScene>("LoadNextScene"),
  };
  return table;
}
