#include "content/MainMenuStage.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/SceneBoxes.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/Resources.h"
#include "menus/MainMenuManager.h"
#include "yandere/ai/KuruneFigure.h"
#include "yandere/ai/SoundClipTable.h"

namespace content {
namespace {

using namespace engine;

/// Where she stands, turned a little towards the cameras on her right.
constexpr Vector3 kHerSpot{0.0f, 0.0f, 0.0f};
constexpr float kHerYaw = 18.0f;
/// Her chest, where the lamp aims.
constexpr Vector3 kHerChest{0.0f, 1.05f, 0.0f};

/// Where a camera stands and the point it looks at; she is off to the right of that point.
struct View {
  Vector3 eye;
  Vector3 lookAt;
  float fieldOfView;
};
/// The title sees her from across the room: small, to the right of its buttons.
constexpr View kTitleView{{-1.8f, 1.3f, 6.0f}, {2.9f, 1.1f, 0.0f}, 40.0f};
/// The difficulty page sees her whole figure from nearer, on the right of its controls.
constexpr View kDifficultyView{{-0.2f, 1.1f, 3.3f}, {0.95f, 0.95f, 0.0f}, 45.0f};
constexpr float kMusicVolume = 0.8f;

/// The corner of a classroom at night: tiled floor, plaster walls and ceiling, a blackboard behind her.
void BuildRoomCorner(Scene& scene) {
  Box(scene, "Floor", MakeMaterial("MenuFloor", {0.55f, 0.52f, 0.47f, 1}, "FloorTiles"), {0.0f, -0.05f, 1.0f}, {10.0f, 0.1f, 10.0f});
  auto wall = MakeMaterial("MenuWall", {0.62f, 0.64f, 0.60f, 1}, "WallPlaster");
  Box(scene, "WallBack", wall, {0.0f, 1.5f, -2.0f}, {10.0f, 3.0f, 0.1f});
  Box(scene, "WallLeft", wall, {-2.6f, 1.5f, 1.0f}, {0.1f, 3.0f, 6.0f});
  Box(scene, "Ceiling", MakeMaterial("MenuCeiling", {0.55f, 0.56f, 0.55f, 1}), {0.0f, 3.05f, 1.0f}, {10.0f, 0.1f, 10.0f});
  Box(scene, "Blackboard", MakeMaterial("MenuBlackboard", {0.10f, 0.20f, 0.15f, 1}), {0.2f, 1.45f, -1.93f}, {2.8f, 1.1f, 0.04f});
}

void BuildLights(Scene& scene) {
  // One lamp over her, a little in front: her face and the knife catch it, the room falls off into the dark.
  GameObject* lamp = scene.CreateGameObject("MenuLamp");
  lamp->transform()->localPosition = {0.7f, 3.0f, 1.6f};
  lamp->transform()->LookAt(kHerChest);
  auto* spot = lamp->AddComponent<Light>();
  spot->type = LightType::Spot;
  spot->color = {1.0f, 0.88f, 0.78f, 1};
  spot->intensity = 2.2f;
  spot->range = 7.0f;
  spot->spotAngle = 55.0f;
  // Cold moonlight from a window on her left edges her hair and shoulder.
  GameObject* moon = scene.CreateGameObject("MenuMoonlight");
  moon->transform()->localPosition = {-2.2f, 2.2f, 0.4f};
  auto* rim = moon->AddComponent<Light>();
  rim->color = {0.45f, 0.55f, 0.9f, 1};
  rim->intensity = 0.9f;
  rim->range = 4.0f;
}

/// One of her figures, posed by the menu's animator; `knives` go into her right hand.
GameObject* Figure(Scene& scene, const std::string& name, const AnimatorControllerPtr& poses,
                   const std::vector<std::string>& knives) {
  GameObject* figure = scene.CreateGameObject(name);
  figure->transform()->SetPositionAndRotation(kHerSpot, Quat::Euler(0.0f, kHerYaw, 0.0f));
  auto* animator = figure->AddComponent<Animator>();
  if (poses) animator->setController(poses);
  auto* body = figure->AddComponent<KuruneFigure>();
  body->posedOnly = true;
  for (const std::string& knife : knives) {
    if (knife.empty())
      body->knives.emplace_back();
    else
      body->knives.emplace_back(scene.CreateGameObject(knife, figure->transform()));
  }
  return figure;
}

void Aim(GameObject& eye, const View& view) {
  eye.transform()->localPosition = view.eye;
  eye.transform()->LookAt(view.lookAt);
  auto* camera = eye.GetComponent<Camera>();
  camera->fieldOfView = view.fieldOfView;
  camera->nearClipPlane = 0.1f;
  camera->farClipPlane = 40.0f;
}

void BuildMusic(Scene& scene, MainMenuManager& menu, const std::filesystem::path& assets) {
  auto* music = scene.CreateGameObject("MenuMusic")->AddComponent<AudioSource>();
  menu.audioS = music;
  music->loop = true;
  music->playOnAwake = true;
  music->volume = kMusicVolume;
  const std::optional<SoundClipTable> table = SoundClipTable::Load(assets / kMenuMusicTable);
  if (table) music->clip = table->Single("menuMusic");
  if (!music->clip) Log::Warning("menu: " + (assets / kMenuMusicTable).string() + " has no \"menuMusic\" clip; the menu is silent");
}

}  // namespace

void BuildMenuStage(Scene& scene, MainMenuManager& menu, GameObject& titleCamera, GameObject& difficultyCamera) {
  const std::filesystem::path assets = scene.engine()->System<Resources>().root();
  BuildRoomCorner(scene);
  BuildLights(scene);
  Aim(titleCamera, kTitleView);
  Aim(difficultyCamera, kDifficultyView);

  const AnimatorControllerPtr poses = AnimatorController::Load((assets / kMenuFigureAnimator).string());
  if (!poses) Log::Error("menu: no animator controller at " + (assets / kMenuFigureAnimator).string() + "; her figures stand still");
  // The first figure serves Normal and Easy and holds their knives; Hard and Practice have a figure each.
  GameObject* gentle = Figure(scene, "Figure0", poses, {"Knife0", "Knife1"});
  menu.characters = {gentle, Figure(scene, "Figure1", poses, {"", "Knife"}), Figure(scene, "Figure2", poses, {"", "Knife"})};
  const auto& knives = gentle->GetComponent<KuruneFigure>()->knives;
  menu.knifePos = {knives[0], knives[1]};
  // Ambient light for Easy, Normal, Hard, Practice.
  menu.colors = {Color{0.35f, 0.3f, 0.3f, 1.0f}, Color{0.2f, 0.2f, 0.24f, 1.0f}, Color{0.3f, 0.08f, 0.08f, 1.0f},
                 Color{0.12f, 0.16f, 0.2f, 1.0f}};
  BuildMusic(scene, menu, assets);
  // Until a difficulty is chosen the stage is dressed as Normal, the one the page opens on.
  menu.characters[1]->SetActive(false);
  menu.characters[2]->SetActive(false);
  knives[0]->SetActive(false);
  scene.engine()->System<RenderWorld>().ambientLight = menu.colors[1];
}

}  // namespace content
