#pragma once
// The level's heads-up display and state of play: the pause and note panels,
// the hint line, the stacked notifications, the key prompts the interaction and
// examine code ask for, the save icon, the play-time counter and the lock
// states that freeze the player. Every other subsystem reaches the HUD through
// the operations here; `instance` is the level's one manager.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/Roles.h"
#include "persistence/ConfigHandler.h"
#include "player/bindings/AudioVolumeController.h"
#include "player/bindings/InputController.h"

class ScriptManager;
class ItemPickupNotification;

/// Which key prompt bar HideSprites hides.
enum class hideType { Interact = 0, Grab = 1, Examine = 2 };

class VELK_GameManager : public engine::Component {
 public:
  inline static VELK_GameManager* instance = nullptr;

  // Names the level contract and other subsystems rely on.
  static constexpr const char* kPauseButton = "PauseBtn";
  static constexpr const char* kMouseSensitivePref = "mouseSensitive";
  static constexpr float kDefaultMouseSensitivity = 2.0f;
  static constexpr const char* kHintSequence = "hintLine";
  static constexpr const char* kTimerSequence = "playTimer";
  static constexpr const char* kSaveIconSequence = "saveNotification";
  static constexpr const char* kValveSequence = "valveSlide";
  static constexpr const char* kQuickTimeSequence = "startQuickTimeEvents";
  static constexpr const char* kChairQuickTimeSequence = "startEscapeKidnapQuickTimeEvents";
  static constexpr const char* kLoadSceneSequence = "loadScene";
  static constexpr const char* kQuickLeftButton = "QuickLeftBtn";
  static constexpr const char* kQuickRightButton = "QuickRightBtn";
  /// The completion panel's bottom line after each ending.
  static constexpr const char* kGoodEndingText = "好的结局";
  static constexpr const char* kBadEndingText = "坏结局";
  /// Taps that free the player.
  static constexpr int kTapsToBreakFree = 15;
  /// Scaled seconds before the first quick-time button shows.
  static constexpr float kQuickTimeLeadIn = 0.5f;
  /// Play time under which a good ending on the hard difficulty earns the reward.
  static constexpr int kRewardSeconds = 300;

  // Companions, found on creation unless the scene sets them.
  engine::Ref<ConfigHandler> configHandler;
  /// The random spawner that puts the yandere at one of her start points.
  engine::Ref<engine::Component> spawner;
  engine::Ref<engine::GameObject> Player;
  engine::Ref<InputController> inputManager;
  engine::Ref<InventoryRole> inventoryScript;
  /// Name of the loading scene.
  std::string m_sceneLoader;
  engine::Ref<SaveHandlerRole> saveHandler;
  engine::Ref<ScriptManager> scriptManager;
  engine::Ref<HealthManagerRole> healthManager;
  engine::Ref<PlayerControllerRole> playerController;

  // Panels and widgets, set in the scene.
  engine::Ref<engine::GameObject> PauseGamePanel, MainGamePanel, PlayerDeadPanel, CompletePanel, TabButtonPanel,
      notePanel;
  engine::Ref<engine::Text> noteText, completionTimerText, rewardText, topCompletionText, bottomCompletionText;
  engine::Ref<engine::Slider> mouseSlider;
  /// The on-screen touch controls; off while paused or reading a note.
  engine::Ref<engine::Canvas> touchRig;
  /// When true, pausing also stops time (time scale 0) and resuming restarts it.
  bool reallyPause = false;
  /// The pause menu or the note reader is open.
  bool isPaused = false;
  engine::Ref<engine::GameObject> PaperTextUI;
  engine::Ref<engine::Text> PaperReadText;
  engine::Ref<engine::GameObject> BatteryRemaining, OilRemaining;
  engine::Ref<engine::Slider> ValveSlider;
  /// The save icon: an object with an Image.
  engine::Ref<engine::GameObject> saveNotification;
  engine::Ref<engine::GameObject> NotificationPanel;
  engine::Prefab NotificationPrefab;
  std::shared_ptr<const engine::Sprite> WarningSprite;
  /// Alpha per fixed step of the save icon's fades.
  float saveFadeSpeed = 1.0f;
  /// Notification objects, oldest first.
  std::vector<engine::Ref<engine::GameObject>> Notifications;
  engine::Ref<engine::Text> HintText;
  engine::Ref<engine::Image> Crosshair;
  engine::Ref<engine::Text> HealthText;
  engine::Ref<engine::GameObject> AmmoUI;
  engine::Ref<engine::Text> BulletsText, MagazinesText;
  std::vector<engine::Ref<engine::GameObject>> gameButtons;
  std::vector<engine::Ref<engine::GameObject>> quickTimeButtons;
  /// Key prompts: objects with a mouse image (child 0), a key-name box (child 1) and a caption (child 2).
  engine::Ref<engine::GameObject> InteractUI, InteractInfoUI, KeyboardButton1, KeyboardButton2;
  engine::Ref<engine::GameObject> DownExamineUI, ExamineButton1, ExamineButton2, ExamineButton3;
  engine::Ref<engine::GameObject> DownGrabUI, GrabButton1, GrabButton2, GrabButton3;
  std::vector<engine::Ref<engine::GameObject>> objectsToApearLater;

  // State of play.
  /// Set by the drag and examine code; isHeld suppresses interaction prompts.
  bool isHeld = false, canGrab = false, isGrabbed = false;
  /// Bindings of "Use", "Pickup", "Throw", "Fire" and "Inventory", refreshed every frame.
  engine::KeyCode UseKey = engine::KeyCode::None, GrabKey = engine::KeyCode::None,
                  ThrowKey = engine::KeyCode::None, RotateKey = engine::KeyCode::None,
                  InventoryKey = engine::KeyCode::None;
  /// When false the per-frame pause, inventory and notification handling is skipped.
  bool uiInteractive = true;
  bool isOverlapping = false;
  /// One-frame edge flag shared by the pause button and the inventory key.
  bool isPressed = false;
  /// Play time in whole seconds of scaled time.
  int seconds = 0;
  int numberOfTimeQuickClicked = 0;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Player and pause.
  void LockStates(bool LockState, bool Interact, bool Controller, bool CursorVisible, bool BlurLevel);
  void MouseLookState(bool State);
  void UIPreventOverlap(bool State) { isOverlapping = State; }
  void Unpause();
  void OpenNotePad(int index);
  void CloseNotePad();

  // Hint line.
  void ShowHint(const std::string& hint);
  void HideHint();
  void ShowExamineText(const std::string& text);

  // Notifications.
  void AddPickupMessage(const std::string& itemName);
  void AddMessage(const std::string& message);
  void WarningMessage(const std::string& warning);

  // Key prompts.
  void ShowInteractSprite(int Row, const std::string& KeyName, engine::KeyCode Key);
  void ShowInteractInfo(const std::string& info);
  void ShowGrabSprites();
  void ShowExamineSprites(engine::KeyCode ExamineKey, const std::string& ExamineText);
  void ShowExamineSprites(bool btn1, bool btn2, bool btn3, const std::string& useText);
  void HideSprites(hideType type);
  void SetKey(engine::Transform* KeyObject, engine::KeyCode Key, const std::string& customName);
  std::shared_ptr<const engine::Sprite> GetKeySprite(const std::string& Key);

  // Save icon, valve slider, play time, leaving.
  void ShowSaveNotification(float time);
  void NewValveSlider(float start, float time);
  engine::Routine MoveValveSlide(float start, float end, float time);
  void DisableValveSlider();
  void StartTimer();
  void StopTimer();
  void ExitGame();
  void ChangeScene(const std::string& SceneName);

  // Death, endings and quick-time events.
  void ShowDeadPanel();
  void GoodEnding();
  void StartGoodEndingSequence();
  void BadEnding();
  void ShowCompletePanel();
  void StartQuickTimeEvents();
  void StopQuickTimeEvents();
  void StartEscapeKidnapQuickTimeEvents();
  void SecondPhase();
  void DeactivateYandere();
  void RespawnYandereBack();
  void Retry();
  void LoadNextScene(const std::string& scene);
  void LoadScene(const std::string& scene, bool LoadSceneData);
  void FreePointerForPanels();
  void SetGameButtonsShown(bool shown);
  /// Play time as the completion panel shows it: whole hours, minutes and seconds.
  static std::string FormatPlayTime(int seconds);

  engine::MessageTable Messages() const override;

  /// The player functions on the camera rig, and the touch-control canvas, on or off (the tutorial freezes both).
  void SetPlayerFunctionsEnabled(bool enabled);
  void SetTouchControlsEnabled(bool enabled);

 private:
  void FindCompanions();
  void RefreshKeys();
  bool ApplyVolume();
  void HandlePauseButton();
  void ApplyPauseState();
  void HandleInventoryKey();
  void ApplyInventoryPanel();
  void TrimNotifications();
  void SetPaused(bool paused);
  void SetTimeFlowing(bool flowing);
  void StartHintLine(const std::string& text, engine::Routine timer);
  engine::Routine followFadeColor();
  engine::Routine hintTimer();
  engine::Routine examineTimer();
  engine::Routine fadeOutHint();
  engine::Routine saveIconFades(float holdSeconds);
  engine::Routine countPlayTime();
  ItemPickupNotification* NewNotification();
  void PutHandItemsAway();
  void HidePlayPanels();
  void EndPlay(const std::string& top, const std::string& bottom);
  void SetQuickTimeButtons(bool leftShown, bool rightShown);
  /// Counts the expected side's release; true on a counted left tap.
  bool CountQuickTap(bool& leftExpected);
  engine::Routine startQuickTimeEvents();
  engine::Routine startEscapeKidnapQuickTimeEvents();
  engine::Routine loadScene(std::string scene, bool loadSceneData);
  YandereFlowRole* Yandere();
  void WarnOnce(const std::string& text) const;
  CameraSequencesRole* CameraSequences();

  /// The completion panel follows a walk out, not the chair: only then may it show the reward.
  bool goodEndingReached_ = false;
  /// She is looked up while active and kept, so the kidnap story can wake her again.
  engine::Ref<YandereFlowRole> yandere_;

  mutable std::set<std::string> warned_;
  ConfiguredVolume volume_;
};
