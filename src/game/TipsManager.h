#pragma once
// Random tips on the loading screen, one every TipTime seconds. Each cycle
// shows a tip at most once (a repeat draw shows tip 0 instead), then starts
// over. The text's object may be hidden by others: the manager sees that in
// its frame and stops its cycle, which only enabling it again or ResetInvoke restarts.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"
#include "game/Roles.h"

class TipsManager : public TipsManagerRole {
 public:
  std::vector<std::string> Tips;
  engine::Ref<engine::Text> TipsText;
  /// Shown before each tip with ": " when not empty.
  std::string TipPrefix;
  float TipTime = 5.0f;
  /// The tips already shown in this cycle.
  std::vector<int> tipsCache;

  void OnEnable() override;
  void Update() override;
  engine::MessageTable Messages() const override;

  engine::GameObject* TipTextObject() const override { return TipsText ? TipsText->gameObject() : nullptr; }

  void ChangeTip();
  void ResetInvoke();
  int GetTipNumber();

 private:
  bool toldNoTips_ = false;
};
