/*
 * Collects the player-side services once in Awake, so GetScript can hand them out later; the
 * inventory comes from the game manager, the rest from this object, its children and the main
 * camera.
 */
#include "game/ScriptManager.h"

#include "engine/core/Engine.h"
#include "game/VELK_GameManager.h"

void ScriptManager::Awake() {
  bl_ItemSwitcher = GetComponentInChildren<kit::ItemSwitcher>(true);
  bl_InteractManager = GetComponent<InteractManagerRole>();
  bl_PlayerFunctions = GetComponent<PlayerFunctionsRole>();
  if (m_GameManager) {
    bl_Inventory = m_GameManager->inventoryScript;
  } else {
    engine::Log::Error("ScriptManager on '" + name() + "': m_GameManager is not set; no inventory to hand out");
  }
  if (engine::GameObject* camera = engine()->FindWithTag("MainCamera")) {
    postProcessingBehaviour = camera->GetComponent<engine::PostProcessingBehaviour>();
  }
}

// Defined here because the conversion to Component needs the full VELK_GameManager type, which the
// header only declares.
engine::Component* ScriptManager::GameManagerComponent() const { return m_GameManager.get(); }
