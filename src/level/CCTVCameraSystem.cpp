/*
 * Shares render textures, called channels, among the cameras and decides which cameras run. A
 * switch ends in ShowCamera: GiveChannel puts a texture on the camera, ShowPicture updates the
 * screens, and DisableAllCamerasWithOutRenderTexture turns cameras on or off. `cctvCams`,
 * `activeCams` and `restPoses_` share one index, while `channels` goes by monitor index. Start
 * must fill `activeCams` and `monitors` before the first switch, and then starts the coroutine
 * that brings the monitors to the yandere's camera.
 */
#include "level/CCTVCameraSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "interaction/InteractionRoles.h"
#include "level/CTVMonitor.h"
#include "yandere/markup/CustomTag.h"

void CCTVCameraSystem::Start() {
  activeCams.assign(cctvCams.size(), false);
  // Only the first camera has power at the start.
  if (!activeCams.empty()) activeCams[0] = true;
  restPoses_.clear();
  for (const auto& camera : cctvCams) {
    // An empty slot still gets a pose, which keeps the indices in step with `cctvCams`.
    restPoses_.push_back(camera ? RestPose{camera->transform()->localRotation, camera->fieldOfView} : RestPose{});
  }
  monitors.clear();
  for (CTVMonitor* each : engine()->FindObjectsOfType<CTVMonitor>(true)) {
    if (!each->cameraSystem) each->cameraSystem = this;
    monitors.emplace_back(each);
  }
  // Monitors with a lower index then claim their cameras first in the loop below.
  std::ranges::sort(monitors, {}, [](const engine::Ref<CTVMonitor>& each) { return each->monitorIndex; });
  for (const auto& each : monitors) {
    if (each->hasPower) SwitchCameraForMonitor(*each, false);
  }
  // Cameras no monitor shows must not run from the first frame on.
  DisableAllCamerasWithOutRenderTexture();
  StartCoroutine(followSequence());
}

engine::Camera* CCTVCameraSystem::ChannelCamera(int channel) const {
  return HasCamera(channel) ? cctvCams[static_cast<size_t>(channel)].get() : nullptr;
}

engine::Transform* CCTVCameraSystem::CamLookAtPosition(int channel) const {
  if (channel < 0 || static_cast<size_t>(channel) >= camLookAtPosition.size()) return nullptr;
  return camLookAtPosition[static_cast<size_t>(channel)].get();
}

// Steps to the next camera or, with false, shows the current one again. An index out of range goes
// to 0, so with four cameras 3 is followed by 0. Power is not asked for, so a dead camera can be
// chosen. The argument's type picks the overload: `false` lands here, the number 0 in the one
// below.
void CCTVCameraSystem::SwitchCameraForMonitor(CTVMonitor& monitor, bool isIncrement) {
  if (cctvCams.empty()) return;
  if (isIncrement) monitor.currentCamera = monitor.currentCamera + 1;
  if (monitor.currentCamera < 0 || static_cast<size_t>(monitor.currentCamera) >= cctvCams.size()) monitor.currentCamera = 0;
  ShowCamera(monitor, monitor.currentCamera);
}

void CCTVCameraSystem::SwitchCameraForMonitor(CTVMonitor& monitor, int index) {
  // Unlike stepping, a direct choice of a camera without power leaves the monitor as it was.
  if (!HasPower(index)) return;
  monitor.currentCamera = index;
  ShowCamera(monitor, index);
}

void CCTVCameraSystem::ActivateAllCameras() {
  activeCams.assign(activeCams.size(), true);
  DisableAllCamerasWithOutRenderTexture();
}

void CCTVCameraSystem::DeActivateAllCameras() {
  // Starts at 1 because the first camera keeps its power.
  for (size_t i = 1; i < activeCams.size(); ++i) activeCams[i] = false;
  // The follow must be able to switch to her camera again once the power is back.
  if (!HasPower(currentChannelsLive)) currentChannelsLive = -1;
  DisableAllCamerasWithOutRenderTexture();
}

void CCTVCameraSystem::RemoveRenderTextureFromLastCamera(const std::shared_ptr<engine::RenderTexture>& channel) {
  for (const auto& camera : cctvCams) {
    // The first match suffices: GiveChannel takes a channel off its old camera before handing it
    // on, so it sits on one at a time.
    if (camera && camera->targetTexture == channel) {
      camera->targetTexture = nullptr;
      prevCam = camera;
      return;
    }
  }
}

void CCTVCameraSystem::DisableAllCamerasWithOutRenderTexture() {
  for (size_t i = 0; i < cctvCams.size(); ++i) {
    engine::Camera* camera = cctvCams[i].get();
    if (!camera) continue;
    // A camera needs both a texture to draw into and power; its light follows the same answer.
    const bool runs = camera->targetTexture && HasPower(static_cast<int>(i));
    camera->setEnabled(runs);
    if (i < camLights.size() && camLights[i]) camLights[i]->setSharedMaterial(0, runs ? active : disable);
  }
}

bool CCTVCameraSystem::HasCamera(int index) const {
  return index >= 0 && static_cast<size_t>(index) < cctvCams.size() && cctvCams[static_cast<size_t>(index)];
}

bool CCTVCameraSystem::HasPower(int index) const {
  // HasCamera comes first as it rejects negative indices, which the casts would turn into huge
  // ones.
  return HasCamera(index) && static_cast<size_t>(index) < activeCams.size() && activeCams[static_cast<size_t>(index)];
}

void CCTVCameraSystem::ShowCamera(CTVMonitor& monitor, int index) {
  if (!HasCamera(index)) {
    engine::Log::Warning(name() + ": " + monitor.name() + " asks for camera " + std::to_string(index) +
                         ", which the system does not have");
    return;
  }
  // The channel moves before any picture is drawn, because ShowPicture reads the camera's texture.
  GiveChannel(monitor, index);
  ShowPicture(monitor, index);
  // A channel that moved changes what its sharers show.
  for (const auto& each : monitors) {
    if (each && each.get() != &monitor && each->hasPower && HasCamera(each->currentCamera))
      ShowPicture(*each, each->currentCamera);
  }
  DisableAllCamerasWithOutRenderTexture();
}

void CCTVCameraSystem::GiveChannel(const CTVMonitor& monitor, int index) {
  engine::Camera& camera = *cctvCams[static_cast<size_t>(index)];
  // A camera that already draws is shared: the monitor shows that texture and its own channel
  // stays where it is.
  if (camera.targetTexture) return;
  if (monitor.monitorIndex < 0 || static_cast<size_t>(monitor.monitorIndex) >= channels.size() ||
      !channels[static_cast<size_t>(monitor.monitorIndex)]) {
    engine::Log::Warning(name() + ": no channel for monitor index " + std::to_string(monitor.monitorIndex) + " of " +
                         monitor.name() + "; its camera draws nowhere");
    return;
  }
  const auto& channel = channels[static_cast<size_t>(monitor.monitorIndex)];
  // Must precede the assignment, or the search could find the new camera and strip it.
  RemoveRenderTextureFromLastCamera(channel);
  camera.targetTexture = channel;
  RestoreSharers(monitor);
}

// Gives a texture back to cameras that lost theirs while another monitor still shows them. Say
// monitors 0 and 1 share camera 2 through channel 0, and monitor 0 moves to camera 3: channel 0
// goes along, camera 2 is left empty, and monitor 1 puts channel 1 on it. That move can empty
// another camera, so GiveChannel calls back here.
void CCTVCameraSystem::RestoreSharers(const CTVMonitor& mover) {
  for (const auto& each : monitors) {
    if (!each || each.get() == &mover || !each->hasPower || !HasCamera(each->currentCamera)) continue;
    if (!cctvCams[static_cast<size_t>(each->currentCamera)]->targetTexture) GiveChannel(*each, each->currentCamera);
  }
}

void CCTVCameraSystem::ShowPicture(CTVMonitor& monitor, int index) const {
  const engine::Camera& camera = *cctvCams[static_cast<size_t>(index)];
  const bool powered = HasPower(index);
  if (monitor.camNam) {
    monitor.camNam->text = camera.gameObject()->name();
    monitor.camNam->color = powered ? engine::Color::green() : engine::Color::red();
  }
  // Power alone is not enough: a camera left without a channel also shows the blank screen.
  if (powered && camera.targetTexture) {
    if (monitor.currentMaterial) {
      monitor.currentMaterial->setColor(engine::Color::white());
      monitor.currentMaterial->setMainTexture(camera.targetTexture->name);
    }
    if (monitor.noPower) monitor.noPower->SetActive(false);
  } else {
    monitor.BlankScreen();
    if (monitor.noPower) monitor.noPower->SetActive(true);
  }
}

// Runs after the frame's Update calls, so a turn or zoom made there is undone before the frame is
// drawn.
void CCTVCameraSystem::LateUpdate() { ReturnCamerasToRest(); }

void CCTVCameraSystem::ReturnCamerasToRest() {
  const YandereRole* her = yandere_.get();
  // In this state her cameras keep the pose they were given. Before she is found, the cameras
  // return to rest every frame.
  if (her && her->AIStateValue() == AIStateNumber::LookAtCamera) return;
  for (size_t i = 0; i < cctvCams.size() && i < restPoses_.size(); ++i) {
    engine::Camera* camera = cctvCams[i].get();
    if (!camera) continue;
    engine::Transform& pose = *camera->transform();
    if (camera->fieldOfView != restPoses_[i].fieldOfView) camera->fieldOfView = restPoses_[i].fieldOfView;
    if (pose.localRotation != restPoses_[i].rotation) pose.localRotation = restPoses_[i].rotation;
  }
}

void CCTVCameraSystem::FollowTheYandere(int cameraRecordTag) {
  // While her camera stays the same nothing is switched, so a monitor changed by hand is not
  // pulled back until she reaches another camera's tiles.
  if (cameraRecordTag < 0 || cameraRecordTag == currentChannelsLive) return;
  if (!HasCamera(cameraRecordTag)) {
    if (!warnedBadTag_) {
      warnedBadTag_ = true;
      engine::Log::Warning(name() + ": a floor tile records into camera " + std::to_string(cameraRecordTag) +
                           ", which the system does not have; the monitors do not follow her there");
    }
    return;
  }
  // Leaves before the channel is recorded as live, so a later poll tries again once the camera has
  // power.
  if (!HasPower(cameraRecordTag)) return;
  currentChannelsLive = cameraRecordTag;
  for (const auto& each : monitors) {
    if (each && each->hasPower) SwitchCameraForMonitor(*each, cameraRecordTag);
  }
}

engine::Routine CCTVCameraSystem::followSequence() {
  co_await engine::WaitForSeconds(kFollowSeconds);
  yandere_ = engine()->FindObjectOfType<YandereRole>();
  if (!yandere_) {
    engine::Log::Info(name() + ": no yandere in the scene; the monitors do not follow her");
    co_return;
  }
  while (const YandereRole* her = yandere_.get()) {
    // Without a tile the monitors stay on the last camera she was followed to.
    if (const CustomTag* tile = her->LastFloorTag()) FollowTheYandere(tile->cameraRecordTag);
    co_await engine::WaitForSeconds(kFollowSeconds);
  }
}
