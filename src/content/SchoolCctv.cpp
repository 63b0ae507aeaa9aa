// The security cameras and the staff room's monitors. Each hall has a camera
// under the ceiling at its west end looking down it, with a recording lamp and
// the spot below where she stops to stare up into it; three monitors above the
// staff room's door, facing the chair, show three channels. Only the first
// monitor runs in the dark start, on camera 0 (the rest wait for the power).
#include <string>

#include "content/PlayerInteraction.h"
#include "content/SchoolParts.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/TextMesh.h"
#include "level/CCTVCameraSystem.h"
#include "level/CTVMonitor.h"

namespace content::school {

using engine::GameObject;
using engine::Vector3;

namespace {

constexpr int kChannels = 3;
constexpr int kChannelSize = 256;
/// Below the 3.8 ceiling, in from the hall's end.
constexpr float kCameraHeight = 3.3f;
constexpr float kCameraInset = 0.3f;
/// How far down the hall she stands to stare up into the camera.
constexpr float kStareSpotDistance = 2.2f;
constexpr float kNameCharacterSize = 0.0016f;
constexpr const char* kNoSignalText = "无信号";

/// The labels the monitors show, by camera index (the halls' order in the layout).
constexpr const char* kCameraNames[] = {"CAM1 一楼西廊", "CAM2 一楼中廊", "CAM3 一楼东廊",
                                        "CAM4 二楼西廊", "CAM5 二楼中廊", "CAM6 二楼东廊"};

std::string CameraName(int index) {
  if (index >= 0 && index < static_cast<int>(std::size(kCameraNames))) return kCameraNames[index];
  return "CAM" + std::to_string(index + 1);
}

void BuildHallCamera(Build& b, CCTVCameraSystem& system, const LayoutHall& hall, GameObject& root) {
  const float z = hall.rect.centre().y;
  const float floorY = b.layout.FloorY(hall.floor);
  GameObject* object = b.scene.CreateGameObject(CameraName(hall.camera), root.transform());
  object->transform()->setPosition({hall.rect.x0 + kCameraInset, floorY + kCameraHeight, z});
  object->transform()->LookAt({hall.rect.x1, floorY + 1.0f, z});
  auto* camera = object->AddComponent<engine::Camera>();
  camera->fieldOfView = 60.0f;
  camera->nearClipPlane = 0.1f;
  camera->farClipPlane = 40.0f;
  camera->depth = -10.0f;
  camera->setEnabled(false);
  Box(b, object->transform(), "Housing", b.palette.steel, {0, 0, -0.12f}, {0.16f, 0.14f, 0.3f}, false);
  GameObject* lamp = Box(b, object->transform(), "RecordLamp", system.disable, {0.05f, 0.09f, 0.0f}, Vector3(0.035f), false);
  GameObject* spot = b.scene.CreateGameObject("CamLookAtPosition", object->transform());
  spot->transform()->setPosition({hall.rect.x0 + kStareSpotDistance, floorY, z});

  const size_t index = static_cast<size_t>(hall.camera);
  if (system.cctvCams.size() <= index) {
    system.cctvCams.resize(index + 1);
    system.camLights.resize(index + 1);
    system.camLookAtPosition.resize(index + 1);
  }
  system.cctvCams[index] = camera;
  system.camLights[index] = lamp->GetComponent<engine::MeshRenderer>();
  system.camLookAtPosition[index] = spot->transform();
}

/// The monitor on the place's box, with a screen material of its own so each shows its own channel.
void BuildMonitor(Build& b, CCTVCameraSystem& system, const LayoutPlace& place, int index) {
  engine::Transform* found = b.places->Find(place.name);
  auto* body = found ? found->GetComponent<engine::MeshRenderer>() : nullptr;
  if (!body) {
    engine::Log::Error(place.name + " has no box in the layout; the staff room lacks that monitor");
    return;
  }
  auto screen = std::make_shared<engine::Material>(*b.palette.screen);
  body->setSharedMaterial(0, screen);
  GameObject* object = body->gameObject();
  object->setLayer(kInteractLayer);
  auto* monitor = object->AddComponent<CTVMonitor>();
  monitor->monitorIndex = index;
  monitor->cameraSystem = &system;
  monitor->currentMaterial = screen;
  monitor->hasPower = index == 0;
  monitor->source = object->AddComponent<engine::AudioSource>();
  monitor->clickSound = engine::AudioClip::Silent("click_monitor", 0.15f);

  // Text reads along its forward: the labels look where the viewer looks, at the wall.
  GameObject* label = b.scene.CreateGameObject("CamName", b.places);
  label->transform()->setPosition(place.at + Vector3(0, place.box.y * 0.5f + 0.08f, -place.box.z * 0.5f - 0.01f));
  monitor->camNam = label->AddComponent<engine::TextMesh>();
  monitor->camNam->characterSize = kNameCharacterSize;
  GameObject* overlay = b.scene.CreateGameObject("NoSignal", b.places);
  overlay->transform()->setPosition(place.at + Vector3(0, 0, -place.box.z * 0.5f - 0.01f));
  auto* noSignal = overlay->AddComponent<engine::TextMesh>();
  noSignal->text = kNoSignalText;
  noSignal->color = {0.9f, 0.9f, 0.9f, 1};
  noSignal->characterSize = kNameCharacterSize * 1.5f;
  monitor->noPower = overlay;
  overlay->SetActive(false);
}

}  // namespace

void BuildCctv(Build& b) {
  GameObject* root = b.scene.CreateGameObject("CCTV");
  auto* system = root->AddComponent<CCTVCameraSystem>();
  system->active = Glowing("CamLampRecording", {0.9f, 0.1f, 0.1f, 1}, {1.0f, 0.1f, 0.1f, 1});
  system->disable = Glowing("CamLampIdle", {0.15f, 0.12f, 0.12f, 1}, engine::Color::black());
  for (const LayoutHall& hall : b.layout.halls) {
    if (hall.camera >= 0) BuildHallCamera(b, *system, hall, *root);
  }
  auto& world = b.scene.engine()->System<engine::RenderWorld>();
  for (int i = 0; i < kChannels; ++i) {
    const std::string name = "CCTVChannel " + std::to_string(i);
    auto channel = world.FindRenderTexture(name);
    system->channels.push_back(channel ? channel : world.CreateRenderTexture(name, kChannelSize, kChannelSize));
    if (const LayoutPlace* place = b.layout.FindPlace("CCTVMonitor " + std::to_string(i))) BuildMonitor(b, *system, *place, i);
  }
}

}  // namespace content::school
