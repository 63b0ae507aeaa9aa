/*
 * Describes the running scene in text: the player, the items held and still lying about, and
 * Kurune's states and attack. Each function looks its object up afresh on every call and returns
 * an empty result when there is none.
 */
#include "content/PlaySummary.h"

#include <cstdio>

#include "content/SchoolHandLights.h"
#include "content/SchoolStateClock.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "interaction/Inventory.h"
#include "interaction/InventoryItem.h"
#include "interaction/InventoryItemData.h"
#include "interaction/KeyNameTag.h"
#include "player/body/PlayerController.h"

namespace content {
namespace {

const char* PostureName(const PlayerController& player) {
  // Tested before the posture, so a player on a ladder is reported that way whatever the state
  // says.
  if (player.onLadder) return "on a ladder";
  switch (player.state) {
    case Posture::Crouching:
      return "crouching";
    case Posture::Crawling:
      return "crawling";
    default:
      return "standing";
  }
}

}  // namespace

std::string PlaySummary(engine::Engine& engine) {
  const PlayerController* player = engine.FindObjectOfType<PlayerController>();
  if (!player) return "";
  const engine::Vector3 at = player->transform()->position();
  // snprintf cuts its part off at 159 characters; the hand light text is joined on as a string,
  // outside that limit.
  char line[160];
  std::snprintf(line, sizeof line, "player at (%.2f, %.2f, %.2f), %s, health %.0f%s, ", at.x, at.y, at.z,
                PostureName(*player), player->GetHealth(), player->IsDead() ? " (dead)" : "");
  return line + HandLightSummary(engine);
}

std::string ItemsSummary(engine::Engine& engine) {
  const Inventory* inventory = engine.FindObjectOfType<Inventory>();
  // With no inventory the level's pickups go uncounted too.
  if (!inventory) return "";
  std::string line = "inventory:";
  bool holds = false;
  for (int slot = 0; slot < static_cast<int>(inventory->slots.size()); ++slot) {
    const InventoryItemData* entry = inventory->EntryAt(slot);
    if (!entry || !entry->item) continue;
    // The first item follows a space and later ones a comma, as in "inventory: Rope 1, Coin 3".
    line += (holds ? ", " : " ") + entry->item->Title + " " + std::to_string(entry->m_amount);
    holds = true;
  }
  if (!holds) line += " nothing";
  int pickups = 0, keys = 0;
  for (const InventoryItem* pickup : engine.FindObjectsOfType<InventoryItem>()) {
    const auto* box = pickup->GetComponent<engine::Collider>();
    if (box && !box->enabled()) continue;  // taken: hidden where it lay
    // A pickup with a KeyNameTag counts as a key only, so the two totals never overlap; one
    // without a collider still counts.
    ++(pickup->GetComponent<KeyNameTag>() ? keys : pickups);
  }
  return line + "; in the level " + std::to_string(pickups) + " pickups and " + std::to_string(keys) + " keys";
}

std::vector<std::string> KuruneStateTable(engine::Engine& engine) {
  const SchoolStateClock* clock = engine.FindObjectOfType<SchoolStateClock>();
  return clock ? clock->Table() : std::vector<std::string>{};
}

std::string KuruneAttackSummary(engine::Engine& engine) {
  const SchoolStateClock* clock = engine.FindObjectOfType<SchoolStateClock>();
  return clock ? clock->AttackLine() : std::string{};
}

}  // namespace content
