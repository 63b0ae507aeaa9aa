#pragma once
// The security cameras of the halls and the picture channels of the monitors.
// Each monitor owns one channel (a render target, by its monitorIndex); a camera
// draws into at most one channel, and only while it has power and a channel
// does it run and light its recording lamp. Every second the monitors follow
// the yandere onto the camera of the hall tile she stands on, which is how her
// hunt knows the player is watching her (the channel "live").
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Sequence.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"
#include "yandere/ai/YandereRoles.h"

class CTVMonitor;
class YandereRole;

class CCTVCameraSystem : public CctvRole {
 public:
  /// Seconds between two looks at the tile she stands on.
  static constexpr float kFollowSeconds = 1.0f;

  /// One per monitor, by monitor index.
  std::vector<std::shared_ptr<engine::RenderTexture>> channels;
  /// A camera's object name is the label on the monitor.
  std::vector<engine::Ref<engine::Camera>> cctvCams;
  /// Each camera's recording lamp, by camera index.
  std::vector<engine::Ref<engine::MeshRenderer>> camLights;
  std::shared_ptr<engine::Material> active, disable;
  /// Where she stands to stare into each camera, by camera index.
  std::vector<engine::Ref<engine::Transform>> camLookAtPosition;
  /// Every monitor of the scene, found before the first frame.
  std::vector<engine::Ref<CTVMonitor>> monitors;
  /// A camera has power.
  std::vector<bool> activeCams;
  /// The camera that last lost a channel.
  engine::Ref<engine::Camera> prevCam;
  /// The camera the monitors last followed her onto; none yet at the start.
  int32_t currentChannelsLive = -1;

  void Start() override;
  void LateUpdate() override;

  int CurrentChannelLive() const override { return currentChannelsLive; }
  engine::Camera* ChannelCamera(int channel) const override;
  engine::Transform* CamLookAtPosition(int channel) const override;

  /// Shows the monitor's camera, stepping to the next one first when `isIncrement`.
  void SwitchCameraForMonitor(CTVMonitor& monitor, bool isIncrement);
  /// Shows camera `index` when it has power; otherwise nothing.
  void SwitchCameraForMonitor(CTVMonitor& monitor, int index);
  void ActivateAllCameras();
  /// Every camera but camera 0 loses its power.
  void DeActivateAllCameras();
  /// The first camera drawing into `channel` stops doing so and becomes prevCam.
  void RemoveRenderTextureFromLastCamera(const std::shared_ptr<engine::RenderTexture>& channel);
  /// Runs, with the lit lamp, exactly the cameras that have power and a channel.
  void DisableAllCamerasWithOutRenderTexture();

 private:
  struct RestPose {
    engine::Quaternion rotation;
    float fieldOfView = 60.0f;
  };

  bool HasCamera(int index) const;
  bool HasPower(int index) const;
  void ShowCamera(CTVMonitor& monitor, int index);
  /// Gives the monitor's own channel to camera `index` when that camera draws into none.
  void GiveChannel(const CTVMonitor& monitor, int index);
  /// Monitors whose camera lost the channel they shared take their own back, so no label lies.
  void RestoreSharers(const CTVMonitor& mover);
  void ShowPicture(CTVMonitor& monitor, int index) const;
  /// Her stare turned and zoomed a camera; once it is over the camera goes back to rest.
  void ReturnCamerasToRest();
  void FollowTheYandere(int cameraRecordTag);
  engine::Routine followSequence();

  std::vector<RestPose> restPoses_;
  engine::Ref<YandereRole> yandere_;
  bool warnedBadTag_ = false;
};
