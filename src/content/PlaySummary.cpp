#include "content/PlaySummary.h"

#include <cstdio>

#include "content/SchoolHandLights.h"
#include "content/SchoolStateClock.h"
#include "engine/core/Engine.h"
#include "player/body/PlayerController.h"

namespace content {
namespace {

const char* PostureName(const PlayerController& player) {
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
  char line[160];
  std::snprintf(line, sizeof line, "player at (%.2f, %.2f, %.2f), %s, health %.0f%s, ", at.x, at.y, at.z,
                PostureName(*player), player->GetHealth(), player->IsDead() ? " (dead)" : "");
  return line + HandLightSummary(engine);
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
