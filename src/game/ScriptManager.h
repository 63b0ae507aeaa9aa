#pragma once
// Sits on the player's camera rig and hands out the player-side services by
// type, so that hand items and examine code need no scene links of their own.
#include <type_traits>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/render/BlurEffect.h"
#include "engine/render/PostProcessing.h"
#include "game/Roles.h"
#include "kit/ItemSwitcher.h"
#include "player/bindings/InputController.h"

class VELK_GameManager;

class ScriptManager : public engine::Component {
 public:
  engine::Ref<VELK_GameManager> m_GameManager;
  engine::Ref<InputController> m_InputController;
  engine::Ref<engine::BlurEffect> MainCameraBlur;
  engine::Ref<engine::BlurEffect> ArmsCameraBlur;
  /// Other components take this as their audio source.
  engine::Ref<engine::AudioSource> SoundEffects;
  engine::Ref<kit::ItemSwitcher> bl_ItemSwitcher;
  engine::Ref<InteractManagerRole> bl_InteractManager;
  engine::Ref<InventoryRole> bl_Inventory;
  engine::Ref<PlayerFunctionsRole> bl_PlayerFunctions;
  engine::Ref<engine::PostProcessingBehaviour> postProcessingBehaviour;
  /// Lets the player-side scripts act; the examine and drag code clears and sets it.
  bool SetScriptEnabledGlobal = false;

  void Awake() override;
  void Start() override { SetScriptEnabledGlobal = true; }

  /// The service of type T, or null when it is not one this manager hands out
  /// (or not present). A service of the right kind but another class is an invalid cast: null and a log line.
  template <class T>
  T* GetScript() const;

  /// The service field for T, compared in this order: item switcher, input
  /// controller, game manager, interact manager, inventory, player functions.
  template <class T>
  engine::Component* ReturnScript() const;

 private:
  engine::Component* GameManagerComponent() const;
};

template <class T>
engine::Component* ScriptManager::ReturnScript() const {
  if constexpr (std::is_base_of_v<kit::ItemSwitcher, T>) {
    return bl_ItemSwitcher.get();
  } else if constexpr (std::is_base_of_v<InputController, T>) {
    return m_InputController.get();
  } else if constexpr (std::is_same_v<T, VELK_GameManager>) {
    return GameManagerComponent();
  } else if constexpr (std::is_base_of_v<InteractManagerRole, T>) {
    return bl_InteractManager.get();
  } else if constexpr (std::is_base_of_v<InventoryRole, T>) {
    return bl_Inventory.get();
  } else if constexpr (std::is_base_of_v<PlayerFunctionsRole, T>) {
    return bl_PlayerFunctions.get();
  } else {
    return nullptr;
  }
}

template <class T>
T* ScriptManager::GetScript() const {
  engine::Component* script = ReturnScript<T>();
  if (!script) return nullptr;
  T* cast = dynamic_cast<T*>(script);
  if (!cast) engine::Log::Error("ScriptManager: invalid cast of " + script->name() + "'s service to the type asked for");
  return cast;
}
