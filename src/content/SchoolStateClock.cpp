/*
 * Each physics step takes the name of her current AI state, or the asleep label, and adds the
 * step's length to that state's time. The same step notices state changes and drops in the
 * player's health. Table and AttackLine only read these tallies, though AttackLine also looks at
 * her and the player as they are when it is called.
 */
#include "content/SchoolStateClock.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "player/body/PlayerController.h"
#include "yandere/ai/YandereAI.h"
#include "yandere/ai/YandereController.h"

namespace content {

void SchoolStateClock::Awake() {
  her = GetComponent<YandereController>();
  if (!her) engine::Log::Error(name() + ": SchoolStateClock has no YandereController beside it; nothing is counted");
}

void SchoolStateClock::FixedUpdate() {
  if (!her || !her->aI) return;
  // The same gate as her own step: switched off, or the player dead, she does nothing.
  const bool awake = her->isActive && her->playerChar && her->playerChar->GetHealth() != 0.0f;
  const std::string state = awake ? std::string(AIStateName(her->aI->currentState)) : kAsleep;
  const double step = time().fixedDeltaTime();
  seconds[state] += step;
  // The stretch restarts at zero before this step is added below, so a state held for three steps
  // of 0.02 s has a stretch of 0.06 s.
  if (state != current_) {
    current_ = state;
    currentSince_ = 0.0;
    ++entries[state];
  }
  if (her->playerChar) {
    const float health = her->playerChar->GetHealth();
    // The initial -1 keeps the first reading from counting as a hit. Health going 100, 70, 70, 90
    // gives one hit, since healing only moves the baseline.
    if (lastHealth_ >= 0.0f && health < lastHealth_) ++hits;
    lastHealth_ = health;
  }
  currentSince_ += step;
  longest[state] = std::max(longest[state], currentSince_);
}

std::vector<std::string> SchoolStateClock::Table() const {
  std::vector<std::pair<std::string, double>> rows(seconds.begin(), seconds.end());
  // States with equal time keep the map's alphabetical order.
  std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  double total = 0.0;
  for (const auto& row : rows) total += row.second;
  std::vector<std::string> lines;
  for (const auto& [state, spent] : rows) {
    char line[128];
    const auto stretch = longest.find(state);
    std::snprintf(line, sizeof line, "%-22s %8.1f s %5.1f %%, longest %7.1f s", state.c_str(), spent,
                  total > 0.0 ? 100.0 * spent / total : 0.0, stretch == longest.end() ? 0.0 : stretch->second);
    lines.emplace_back(line);
  }
  return lines;
}

// The name must match the recorded state name exactly; one that was never entered gives 0.
int SchoolStateClock::Entered(const char* state) const {
  const auto it = entries.find(state);
  return it == entries.end() ? 0 : it->second;
}

std::string SchoolStateClock::AttackLine() const {
  const PlayerController* player = her ? her->playerChar.get() : nullptr;
  char ending[96];
  if (!player)
    std::snprintf(ending, sizeof ending, "is not in the scene");
  else if (player->IsDead())
    std::snprintf(ending, sizeof ending, "died");
  else
    std::snprintf(ending, sizeof ending, "lives with health %.0f", player->GetHealth());
  // This is a flag, so the line reports 0 or 1, unlike the entry counts beside it.
  const bool neckBroken = her && her->attack.breakNeck;
  char line[256];
  std::snprintf(line, sizeof line,
                "hits %d, pushes %d, rides %d, chokes %d, drags %d, front kills %d, neck breaks %d; the player %s", hits,
                Entered("PushPlayerDown"), Entered("RideOnTheBack"), Entered("ChokePlayer") + Entered("AtemptAtKidnap"),
                Entered("DragPlayerToRoom"), Entered("KillFromFront"), neckBroken ? 1 : 0, ending);
  return line;
}

}  // namespace content
