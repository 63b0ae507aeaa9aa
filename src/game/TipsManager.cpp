/*
 * Drives the loading screen's tips: enabling the component starts a repeating ChangeTip call,
 * which draws a number through GetTipNumber and writes that tip to the text.
 */
#include "game/TipsManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Messages.h"
#include "engine/core/Random.h"

namespace {
constexpr const char* kChangeTip = "ChangeTip";
}

void TipsManager::OnEnable() { ResetInvoke(); }

void TipsManager::ResetInvoke() {
  // Drops the running cycle first, or two would change the text at once.
  CancelInvoke(kChangeTip);
  InvokeRepeating(kChangeTip, 0.0f, TipTime);
}

void TipsManager::Update() {
  if (TipsText && !TipsText->gameObject()->activeInHierarchy()) CancelInvoke();
}

void TipsManager::ChangeTip() {
  // Must come before the draw: with no tips GetTipNumber returns 0, which would index an empty
  // list.
  if (Tips.empty()) {
    if (!toldNoTips_) engine::Log::Warning(name() + ": TipsManager has no tips to show");
    toldNoTips_ = true;
    return;
  }
  if (!TipsText) return;
  const std::string& tip = Tips[static_cast<std::size_t>(GetTipNumber())];
  TipsText->text = TipPrefix.empty() ? tip : TipPrefix + ": " + tip;
}

int TipsManager::GetTipNumber() {
  // With 3 tips, once 2, 0 and 1 are cached the next call empties the cache and returns 0.
  if (tipsCache.size() >= Tips.size()) {
    tipsCache.clear();
    return 0;
  }
  const int drawn = engine::Random::Range(0, static_cast<int>(Tips.size()));
  if (std::find(tipsCache.begin(), tipsCache.end(), drawn) != tipsCache.end()) return 0;
  tipsCache.push_back(drawn);
  return drawn;
}

engine::MessageTable TipsManager::Messages() const {
  static const engine::MessageEntry table[] = {engine::Message<&TipsManager::ChangeTip>(kChangeTip)};
  return table;
}
