#pragma once
// The interaction ray on the player's camera rig. Every frame it casts one ray
// from the centre of the view, remembers the usable object it hits, picks the
// crosshair and key prompts the HUD shows for it and, when the player taps the
// on-screen "InteractBtn", runs the pickup flow for it, which ends in the
// object hearing "UseObject". It is the only way the player uses doors,
// drawers, switches, pickups, keys and notes.
#include <memory>
#include <string>

#include "engine/input/KeyCode.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "game/Message.h"
#include "game/Roles.h"

class InputController;
class VELK_GameManager;
class Inventory;
class DynamicObject;
class InventoryItem;
namespace kit {
class ItemSwitcher;
}

class InteractManager : public InteractManagerRole {
 public:
  static constexpr const char* kInteractButton = "InteractBtn";
  static constexpr const char* kNoSpaceHint = "没有库存空间！";
  static constexpr const char* kCannotCarryMoreHint = "你不能携带更多 ";

  engine::Ref<InputController> inputManager;
  engine::Ref<VELK_GameManager> gameManager;
  engine::Ref<kit::ItemSwitcher> itemSelector;
  engine::Ref<Inventory> inventory;
  /// World units.
  float RayLength = 3.0f;
  engine::LayerMask cullLayers = engine::DefaultRaycastLayers;
  /// Name of the layer that marks usable objects.
  std::string InteractLayer;
  std::shared_ptr<const engine::Sprite> defaultCrosshair, interactCrosshair, lockedCrosshair;
  std::shared_ptr<const engine::Sprite> default_interactCrosshair;
  engine::Ref<engine::Image> CrosshairUI;
  /// Crosshair edge in pixels without and with a target.
  int32_t crosshairSize = 5, interactSize = 10;
  std::string UseText = "使用", UnlockText = "解锁", GrabText = "抓", ExamineText = "检查", RemoveText = "移除";
  int32_t default_interactSize = 10, default_crosshairSize = 5;
  /// An object is held by the examine or drag code.
  bool isHeld = false;
  engine::Ray playerAim;
  engine::Ref<engine::GameObject> RaycastObject;
  engine::KeyCode UseKey = engine::KeyCode::None, PickupKey = engine::KeyCode::None;
  engine::Ref<engine::Camera> playerCam;
  engine::Ref<DynamicObject> dynamic;
  engine::Ref<engine::GameObject> LastRaycastObject;
  std::string RaycastTag;
  bool correctLayer = false;
  /// The use tap was consumed; cleared when the button is held again.
  bool isPressed = false;
  bool useTexture = false;

  void Start() override;
  void Update() override;

  /// The default crosshair sprite and both sizes back.
  void ResetCrosshair();
  /// The pickup and message flow for `target`; it ends in Pickup(target). False when
  /// `target` is an item the inventory refuses, which stays in the world.
  bool Interact(engine::GameObject* target);
  void Pickup(engine::GameObject* target);
  /// The player's body takes the key in hand: the message "HoldKey" with (key id, room name) as a
  /// std::pair<int, std::string>.
  void HoldInHand(engine::GameObject* target);
  bool GetInteractBool() const { return static_cast<bool>(RaycastObject); }
  void CrosshairVisible(bool state);

 private:
  void RefreshKeys();
  void HandleUseTap();
  bool PlayerCannotAct() const;
  void CastRay();
  void OnInteractHit(engine::GameObject* hit);
  void ApplyReticle(engine::GameObject* hit);
  void ShowPrompts(engine::GameObject* hit);
  void ForgetTarget();
  void DrawCrosshair();
  /// Adds the pickup's item; false when it must stay in the world.
  bool CollectItem(const InventoryItem& pickup);
  void ShowPickupMessage(const InventoryItem& pickup);
  /// A text through the HUD: a hint, a notification or an item's name.
  void ShowText(Message::MessageType kind, const std::string& text);
  int InteractLayerIndex() const;
};
