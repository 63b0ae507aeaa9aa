#pragma once
// What the flashlight and the lantern share: the player-side services found
// through the script manager, the toggle key (the binding "Flashlight") and a
// HUD gauge that fades on a channel of its own. The refill is asked through
// ReloadableRole::CanReload and carried out by the message "Reload".
#include <initializer_list>
#include <string>
#include <utility>

#include "engine/input/KeyCode.h"
#include "game/UIFader.h"
#include "interaction/InteractionRoles.h"

class ScriptManager;
class InputController;
class VELK_GameManager;
class Inventory;
namespace kit {
class ItemSwitcher;
}
namespace engine {
class Animation;
class Image;
}  // namespace engine

/// The player-side services of a hand object, found through the script manager
/// below the player's root; what is missing is logged and left null.
struct HandServices {
  ScriptManager* scriptManager = nullptr;
  InputController* inputManager = nullptr;
  VELK_GameManager* gameManager = nullptr;
  Inventory* inventory = nullptr;
  kit::ItemSwitcher* switcher = nullptr;
  /// The hand object's index in the switcher's ItemList, or -1.
  int switcherID = -1;
};
HandServices FindHandServices(const engine::Component& hand);
/// Playback speeds of the named clips of a hand object, applied before its first frame.
void SetClipSpeeds(const engine::Component& hand, engine::Animation* clips,
                   std::initializer_list<std::pair<std::string, float>> speeds);

class HandLight : public ReloadableRole {
 public:
  /// The binding the toggle key follows.
  static constexpr const char* kToggleAction = "Flashlight";
  /// Gauge fade speed when a light is drawn or put away.
  static constexpr float kGaugeFadeSpeed = 2.0f;

  engine::Ref<ScriptManager> scriptManager;
  engine::Ref<InputController> inputManager;
  engine::Ref<kit::ItemSwitcher> switcher;
  engine::Ref<VELK_GameManager> gameManager;
  engine::Ref<Inventory> inventory;
  /// Refreshed every frame from the binding "Flashlight".
  engine::KeyCode UseItemKey = engine::KeyCode::None;
  bool isPressed = false;
  /// This object's index in the item switcher's ItemList.
  int32_t switcherID = -1;

  /// Puts the light away (the switcher's message "Deselect").
  virtual void Deselect() = 0;

 protected:
  /// Finds the services from the player's root and this object's switcher index.
  void FindServices();
  /// Takes the gauge's colour as its own channel's colour; null when the scene gave none (logged).
  engine::Image* TakeGauge(engine::GameObject* gauge, const char* field);
  void FadeGauge(bool in);
  /// The gauge shows its channel's colour; `tint` replaces the colour but keeps the fade.
  void PaintGauge(engine::Image* gauge, const engine::Color* tint = nullptr) const;
  /// The gauge at full strength at once (a light restored in hand by a loaded game).
  void ShowGaugeAtOnce();
  /// One frame of the toggle key: put away through the switcher when in hand,
  /// take out through it otherwise. `heldItem` is the light's inventory item.
  void ToggleKey(int heldItem, bool inHand, bool blocked);
  /// The clips of the hand object, or null (logged once when the light starts).
  virtual engine::Animation* HandClips() const = 0;
  /// The looping clip of a light at rest in hand.
  virtual const std::string& IdleClip() const = 0;
  /// A hand clip other than the idle one is playing, so the key waits.
  bool Animating() const;
  void PlayClip(const std::string& clip) const;

  FadeChannel gaugeFade_;
};
