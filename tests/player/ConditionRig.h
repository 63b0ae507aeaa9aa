#pragma once
// Stand-ins for what the body's condition calls outside itself: the camera
// rig's sequences and the yandere, each recording the calls it gets.
#include <algorithm>
#include <string>
#include <vector>

#include "player/body/PlayerRoles.h"

namespace playertest {

class CameraRecorder : public CameraMotionControllerRole {
 public:
  std::vector<std::string> calls;
  bool shown = true;
  long Count(const std::string& call) const { return std::count(calls.begin(), calls.end(), call); }
  void ToggleBodyParts(bool show, bool) override {
    calls.push_back("ToggleBodyParts");
    shown = show;
  }
  void SittingInChair() override { calls.push_back("SittingInChair"); }
  void PlayFallDown() override { calls.push_back("PlayFallDown"); }
  void PlayerGetUp() override { calls.push_back("PlayerGetUp"); }
  void PlayNeckBreakAnimation() override { calls.push_back("PlayNeckBreakAnimation"); }
  void PlayNeckStabAnimation() override { calls.push_back("PlayNeckStabAnimation"); }
  void PlaySleepAnim() override { calls.push_back("PlaySleepAnim"); }
  void PlayKidnapAnim() override { calls.push_back("PlayKidnapAnim"); }
  void PlayDieAnim() override { calls.push_back("PlayDieAnim"); }
  void PlayFinalDeathAnimation() override { calls.push_back("PlayFinalDeathAnimation"); }
  void RotatePlayerToFaceEnemy(bool) override { calls.push_back("RotatePlayerToFaceEnemy"); }
};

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
};

}  // namespace playertest
