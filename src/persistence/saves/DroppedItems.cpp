/*
 * Saves and lays again the pickups that appeared after the level started. Start records the
 * pickups already present and registers Gather and LayAgain with the SaveGameHandler; LiesDropped
 * later tells the two kinds apart by that record. Start therefore has to run before anything is
 * dropped, or the drop would count as the level's own.
 */
#include "persistence/saves/DroppedItems.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "interaction/Inventory.h"
#include "interaction/InventoryItem.h"
#include "interaction/KeyNameTag.h"
#include "persistence/saves/SaveGameHandler.h"

using saves::JsonObject;

// The object itself decides, not its item ID: a dropped item with the same ID as a level pickup
// still counts as dropped. Keys are left out because LayoutDraw saves them.
bool DroppedItems::LiesDropped(const InventoryItem& pickup) const {
  if (pickup.GetComponent<KeyNameTag>()) return false;
  for (const auto& placed : levelPickups_) {
    if (placed.get() == &pickup) return false;
  }
  // Not taken again: a pickup taken hides its box or leaves the level.
  const auto* box = pickup.GetComponent<engine::Collider>();
  return !box || box->enabled();
}

void DroppedItems::Start() {
  for (InventoryItem* pickup : engine()->FindObjectsOfType<InventoryItem>(true)) levelPickups_.emplace_back(pickup);
  auto* handler = engine()->FindObjectOfType<SaveGameHandler>();
  if (!handler) {
    engine::Log::Error(name() + ": no SaveGameHandler in the level; dropped items are not saved");
    return;
  }
  // The handler keeps these callbacks, so they hold a Ref and test it instead of capturing a bare
  // pointer. Once this component is gone, gathering gives an empty list and restoring does
  // nothing.
  handler->AddSavedEntry(
      kEntry, [drops = engine::Ref<DroppedItems>(this)] { return drops ? drops->Gather() : JsonObject::array(); },
      [drops = engine::Ref<DroppedItems>(this)](const JsonObject& saved) {
        if (drops) drops->LayAgain(saved);
      });
}

JsonObject DroppedItems::Gather() const {
  JsonObject drops = JsonObject::array();
  for (const InventoryItem* pickup : engine()->FindObjectsOfType<InventoryItem>()) {
    if (!LiesDropped(*pickup)) continue;
    drops.push_back(JsonObject{
        {"itemID", pickup->InventoryID}, {"amount", pickup->Amount}, {"position", pickup->transform()->position()}});
  }
  return drops;
}

void DroppedItems::LayAgain(const JsonObject& saved) const {
  if (!saved.is_array()) {
    engine::Log::Warning("Saved game: the dropped items are no list; none is laid again");
    return;
  }
  auto* inventory = engine()->FindObjectOfType<Inventory>();
  if (!inventory) {
    engine::Log::Error(name() + ": no Inventory to lay the saved dropped items with");
    return;
  }
  for (const JsonObject& drop : saved) {
    const auto id = saves::Member<int>(drop, "itemID", "a saved dropped item");
    const auto amount = saves::Member<int>(drop, "amount", "a saved dropped item");
    const auto at = saves::Member<engine::Vector3>(drop, "position", "a saved dropped item");
    // A drop with an unreadable field or a negative amount is skipped by itself and the rest are
    // still laid. An amount of 0 passes.
    if (!id || !amount || !at) continue;
    if (*amount < 0) {
      engine::Log::Warning("Saved game: a dropped item " + std::to_string(*id) + " of " + std::to_string(*amount) +
                           " is not laid again");
      continue;
    }
    inventory->LayDrop(*id, *amount, *at);
  }
}
