#pragma once
// Stand-ins for what the body's condition calls outside itself: the camera
// rig's sequences and the yandere, each counting the calls it gets.
#include <algorithm>
#include <string>
#include <vector>

#include "CameraStandIn.h"
#include "player/body/PlayerRoles.h"

namespace playertest {

/// The camera's sequences, counted by name.
using CameraRecorder = CameraStandIn;

/// The yandere as the body sees her: where she stands, what she does, what she says.
class HerRecorder : public YandereBodyRole {
 public:
  bool choking = false;
  bool kidnapAttempt = false;
  bool killingFromFront = false;
  float distance = 100.0f;
  bool watching = false;
  bool calm = true;
  bool dragRoomLit = false;
  bool playerRoomLitOrNone = false;
  std::vector<std::string> calls;
  long Count(const std::string& call) const { return std::count(calls.begin(), calls.end(), call); }

  bool IsChoking() const override { return choking; }
  bool IsAttemptingKidnap() const override { return kidnapAttempt; }
  float GetPlayerDistance() const override { return distance; }
  bool IsKillingFromFront() const override { return killingFromFront; }
  void PlayFinalMurderAnimation() override { calls.push_back("FinalMurder"); }
  void PlayNeckBreak() override { calls.push_back("NeckBreak"); }
  void NoticeKeyInHand() override { calls.push_back("NoticeKey"); }
  bool SayLineWhileWatching(int line, bool calmOnly) override {
    if (!watching || (calmOnly && !calm)) return false;
    calls.push_back("Line" + std::to_string(line));
    return true;
  }
  bool DragRoomLit() const override { return dragRoomLit; }
  bool PlayerRoomLitOrNone() const override { return playerRoomLitOrNone; }
  bool PlayerLooksAtHer() const override { return watching; }
  engine::Transform* HeadTransform() const override { return nullptr; }
  void ResetToNormalPosition() override {}
  void EnterGoodEnding() override {}
  void DeactivateForSecondPhase() override {}
  void GetUpfromSleep() override {}
};

}  // namespace playertest
