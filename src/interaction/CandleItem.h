#pragma once
// A candle in hand. Lit from the inventory (lighting one spends one), it burns
// down by shrinking its body and goes out and is put away below `minScale`; the
// key "Flashlight" blows it out, and a candle blown out while still long enough
// goes back into the inventory when a slot is free. Scales are the candle
// body's local y scale, `reductionRate` a share per second.
//
// Its clips sit on this object (their events "BlowOut_Event" and "FlameBurnOut"
// reach it here); `CandleGO` is the visible candle.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/anim/Animation.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/input/KeyCode.h"

class ScriptManager;
class InputController;
class Inventory;
namespace kit {
class ItemSwitcher;
}

class CandleItem : public engine::Component {
 public:
  static constexpr float kBlowOutVolume = 0.35f;
  /// Seconds between a burnt-out flame and the candle being put away.
  static constexpr float kBurntOutWait = 1.0f;

  engine::Ref<ScriptManager> scriptManager;
  engine::Ref<InputController> inputManager;
  engine::Ref<Inventory> inventory;
  engine::Ref<kit::ItemSwitcher> switcher;
  /// The candle item spent and given back.
  int32_t InventoryID = -1;
  engine::AudioClipPtr BlowOut;
  /// The candle body, scaled on its y axis as it burns.
  engine::Ref<engine::Transform> Candle;
  engine::Ref<engine::GameObject> CandleFlame, CandleLight;
  /// The flame follows it as the body shrinks.
  engine::Ref<engine::Transform> FlamePosition;
  bool blowOutKeepCandle = true;
  float scaleKeepCandle = 0.5f;
  engine::Ref<engine::GameObject> CandleGO;
  /// The hand clips; this object's own when not set.
  engine::Ref<engine::Animation> CandleAnimation;
  std::string DrawAnimation, HideAnimation, BlowOutAnimation, IdleAnimation;
  float DrawSpeed = 1.0f, HideSpeed = 1.0f;
  bool candleReduction = true;
  float reductionRate = 0.01f;
  float minScale = 0.1f;
  /// Refreshed every frame from the binding "Flashlight".
  engine::KeyCode BlowOutKey = engine::KeyCode::None;

  bool isSelected = false;
  /// Waiting for the last clip to end before the candle is hidden.
  bool IsPressed = false;

  void Start() override;
  void Update() override;

  void Select();
  void Deselect();
  void DeselectHide();
  void Disable();
  void LoaderSetItemEnabled();
  /// Clip event of the blow-out clip.
  void BlowOut_Event();
  void FlameBurnOut();
  void OnSave();
  void OnLoad(const nlohmann::json& token);

  float CandleScale() const;

  engine::MessageTable Messages() const override;

 private:
  void Light(const std::string& clip);
  void SetFlame(bool lit);
  void PlayClip(const std::string& clip);
  bool Animating() const;
  void ForgetLightObject();
  void StopBurning();
  void PutAway();
  engine::Routine burning();
  engine::Routine blowOutAndPutAway();

  int switcherID_ = -1;
  /// Lighting this candle spent one from the inventory, which a blow-out may give back.
  bool spentCandle_ = false;
};
