/*
 * Start borrows the game-wide sound-effects source, and UseObject plays through that, so the sound
 * is not cut off when the pickup is then destroyed or hidden.
 */
#include "interaction/InventoryItem.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/ScriptManager.h"
#include "game/VELK_GameManager.h"

void InventoryItem::Start() {
  // A source that is already set is kept.
  if (audioSource) return;
  VELK_GameManager* game = VELK_GameManager::instance;
  if (game && game->scriptManager) audioSource = game->scriptManager->SoundEffects;
}

void InventoryItem::UseObject() {
  if (PickupSound && audioSource) audioSource->PlayOneShot(PickupSound, PickupVolume);
  if (disableType == DisableType::Destroy) {
    engine()->Destroy(gameObject());
  } else {
    DisableObject(false);
  }
}

void InventoryItem::DisableObject(bool show) {
  if (show) return;
  // Stops the physics before the collider goes off; otherwise the hidden body would fall through
  // the floor. The object itself stays active, and only its children are deactivated.
  if (auto* body = GetComponent<engine::Rigidbody>()) {
    body->setUseGravity(false);
    body->setIsKinematic(true);
  }
  if (auto* mesh = GetComponent<engine::MeshRenderer>()) mesh->setEnabled(false);
  if (auto* collider = GetComponent<engine::Collider>()) collider->setEnabled(false);
  for (engine::Transform* child : transform()->children()) child->gameObject()->SetActive(false);
}

engine::MessageTable InventoryItem::Messages() const {
  static const engine::MessageEntry table[] = {engine::Message<&InventoryItem::UseObject>("UseObject")};
  return table;
}
