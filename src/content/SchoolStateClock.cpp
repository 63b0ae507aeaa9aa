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
  if (state != current_) {
    current_ = state;
    currentSince_ = 0.0;
  }
  currentSince_ += step;
  longest[state] = std::max(longest[state], currentSince_);
}

std::vector<std::string> SchoolStateClock::Table() const {
  std::vector<std::pair<std::string, double>> rows(seconds.begin(), seconds.end());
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

}  // namespace content
