/*
 * Fills the camera role with a component whose overrides do nothing but add one to a map entry
 * under the method's own name, which Count then reads. Nothing on the player changes in answer to
 * a sequence, so a test that depends on such a change has to make it itself. A derived class may
 * override single sequences, and those calls then no longer reach the map.
 */
#pragma once
// The camera rig's sequences where a test needs only some of them: every
// sequence is counted by name, none moves anything.
#include <map>
#include <string>

#include "player/body/PlayerRoles.h"

namespace playertest {

class CameraStandIn : public CameraMotionControllerRole {
 public:
  std::map<std::string, int> started;
  void SittingInChair() override { ++started["SittingInChair"]; }
  // Both flags are dropped; a test that needs them overrides this method.
  void ToggleBodyParts(bool, bool) override { ++started["ToggleBodyParts"]; }
  void EscapeChair() override { ++started["EscapeChair"]; }
  void EscapeKidnap() override { ++started["EscapeKidnap"]; }
  void WakeUpFromKidnap() override { ++started["WakeUpFromKidnap"]; }
  void PlayFallDown() override { ++started["PlayFallDown"]; }
  void PlayerGetUp() override { ++started["PlayerGetUp"]; }
  void PlayChoking() override { ++started["PlayChoking"]; }
  void PlayNeckBreakAnimation() override { ++started["PlayNeckBreakAnimation"]; }
  void PlayNeckStabAnimation() override { ++started["PlayNeckStabAnimation"]; }
  void PlaySleepAnim() override { ++started["PlaySleepAnim"]; }
  void PlayKidnapAnim() override { ++started["PlayKidnapAnim"]; }
  void PlayDieAnim() override { ++started["PlayDieAnim"]; }
  void PlayFinalDeathAnimation() override { ++started["PlayFinalDeathAnimation"]; }
  void BadEndingFatality() override { ++started["BadEndingFatality"]; }
  void SwitchToHeadCam() override { ++started["SwitchToHeadCam"]; }
  void SwitchToIntroCam() override { ++started["SwitchToIntroCam"]; }
  void DisableAllCameraFollow() override { ++started["DisableAllCameraFollow"]; }
  void HideEyeBlink() override { ++started["HideEyeBlink"]; }
  void RotatePlayerToFaceEnemy(bool) override { ++started["RotatePlayerToFaceEnemy"]; }
  /// Times `sequence` was started.
  int Count(const std::string& sequence) const {
    // Looks up without inserting, as a const method must. A name that was never started, or is
    // misspelt, gives 0.
    const auto it = started.find(sequence);
    return it == started.end() ? 0 : it->second;
  }
};

}  // namespace playertest
