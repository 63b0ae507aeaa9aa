#pragma once
// A pickup in the world. The interaction ray runs the pickup flow (what enters
// the inventory, the message shown); then the object hears "UseObject" and
// plays its sound and is destroyed or hidden.
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

class InventoryItem : public engine::Component {
 public:
  enum class Type : int32_t {
    NoInventoryItem = 0,
    SwitcherItem = 1,
    InventoryItem = 2,
    WeaponItem = 3,
    BackpackExpand = 4,
    HandItem = 5
  };
  enum class WeaponType : int32_t { Weapon = 0, Ammo = 1 };
  enum class MessageType : int32_t { None = 0, Hint = 1, Message = 2, ItemName = 3 };
  enum class DisableType : int32_t { Disable = 0, Destroy = 1 };

  Type ItemType = Type::InventoryItem;
  WeaponType weaponType = WeaponType::Weapon;
  MessageType messageType = MessageType::None;
  DisableType disableType = DisableType::Disable;
  std::string message;
  engine::AudioClipPtr PickupSound;
  float PickupVolume = 1.0f;
  int32_t Amount = 1;
  /// Picking it up makes its item the switcher's light object.
  bool markLightObject = false;
  /// Hand object selected on pickup.
  int32_t WeaponID = -1;
  int32_t InventoryID = -1;
  /// Slots a backpack adds.
  int32_t BackpackExpand = 0;
  /// The player's sound-effects source, found before the first frame.
  engine::Ref<engine::AudioSource> audioSource;

  void Start() override;
  void UseObject();
  /// Hides the object as a pickup does (`show` false), for the saved game.
  void DisableObject(bool show);

  engine::MessageTable Messages() const override;
};
