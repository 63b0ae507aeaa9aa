/*
 * Builds a small classroom entirely in code, from scaled boxes, lights, a camera and a canvas.
 * BuildTestRoom sets fog and ambient light on the engine's render world, makes one palette of
 * materials and passes it to the functions for shell, furniture and lights, so that boxes of one
 * kind share a material. The room is centred on the origin with its floor at y = 0, and positions
 * near the walls are derived from the size constants.
 */
#include "content/TestRoom.h"

#include <memory>
#include <string>

#include "content/SceneBoxes.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace content {

using namespace engine;

namespace {
// Room size in metres: x across, z along, y up; the door is in the far wall.
constexpr float kWidth = 7.0f;
constexpr float kLength = 9.0f;
constexpr float kHeight = 3.0f;

struct Palette {
  std::shared_ptr<Material> floor = MakeMaterial("Floor", {0.55f, 0.52f, 0.47f, 1}, "FloorTiles");
  std::shared_ptr<Material> wall = MakeMaterial("Wall", {0.62f, 0.64f, 0.60f, 1}, "WallPlaster");
  std::shared_ptr<Material> ceiling = MakeMaterial("Ceiling", {0.55f, 0.56f, 0.55f, 1});
  std::shared_ptr<Material> door = MakeMaterial("Door", {0.45f, 0.30f, 0.18f, 1}, "DoorWood");
  std::shared_ptr<Material> locker = MakeMaterial("Locker", {0.33f, 0.40f, 0.38f, 1}, "LockerMetal");
  std::shared_ptr<Material> desk = MakeMaterial("DeskWood", {0.58f, 0.42f, 0.26f, 1}, "Wood");
  std::shared_ptr<Material> steel = MakeMaterial("Steel", {0.25f, 0.25f, 0.27f, 1});
  std::shared_ptr<Material> board = MakeMaterial("Blackboard", {0.10f, 0.20f, 0.15f, 1});
  std::shared_ptr<Material> lamp = MakeMaterial("LampGlow", {0.9f, 0.9f, 0.85f, 1});
  std::shared_ptr<Material> window = MakeMaterial("NightWindow", {0.05f, 0.07f, 0.12f, 1});
};

// Floor, ceiling and walls are 0.1 thick and centred 0.05 outside the room, so their inner faces
// lie exactly on its measures: the floor's top at 0, the left wall's face at -3.5.
void BuildShell(Scene& scene, const Palette& p) {
  Box(scene, "Floor", p.floor, {0, -0.05f, 0}, {kWidth, 0.1f, kLength});
  Box(scene, "Ceiling", p.ceiling, {0, kHeight + 0.05f, 0}, {kWidth, 0.1f, kLength});
  Box(scene, "WallLeft", p.wall, {-kWidth / 2 - 0.05f, kHeight / 2, 0}, {0.1f, kHeight, kLength});
  Box(scene, "WallRight", p.wall, {kWidth / 2 + 0.05f, kHeight / 2, 0}, {0.1f, kHeight, kLength});
  Box(scene, "WallBack", p.wall, {0, kHeight / 2, -kLength / 2 - 0.05f}, {kWidth, kHeight, 0.1f});
  Box(scene, "WallFront", p.wall, {0, kHeight / 2, kLength / 2 + 0.05f}, {kWidth, kHeight, 0.1f});
  // Stands against the front wall, which has no opening: it fills z from 4.42 to the wall's face
  // at 4.5.
  Box(scene, "Door", p.door, {1.9f, 1.05f, kLength / 2 - 0.04f}, {1.0f, 2.1f, 0.08f});
  // Spans z from 4.375 to 4.425, so it sinks slightly into the door and sticks out into the room.
  Box(scene, "DoorHandle", p.steel, {1.5f, 1.0f, kLength / 2 - 0.1f}, {0.12f, 0.03f, 0.05f});
  Box(scene, "Blackboard", p.board, {-0.9f, 1.55f, kLength / 2 - 0.03f}, {3.2f, 1.2f, 0.05f});
  // The emission gives the pane a faint blue of its own, whatever light falls on it.
  Box(scene, "Window", p.window, {kWidth / 2 - 0.02f, 1.7f, 0.5f}, {0.04f, 1.3f, 2.4f})
      ->GetComponent<MeshRenderer>()
      ->material()
      ->SetColor(MaterialProperty::EmissionColor, {0.03f, 0.05f, 0.1f, 1});
  for (float z : {-0.3f, 0.5f, 1.3f}) Box(scene, "WindowBar", p.steel, {kWidth / 2 - 0.05f, 1.7f, z}, {0.03f, 1.3f, 0.05f});
  // Runs across the pane at half its height, making a grid with the three upright bars.
  Box(scene, "WindowSill", p.steel, {kWidth / 2 - 0.05f, 1.7f, 0.5f}, {0.03f, 0.05f, 2.4f});
}

// `at` is the point on the floor below the desk's top; the parts are children placed relative to
// it. The legs end at 0.72, where the top begins. The seat is on the -z side, so whoever sits
// there faces the blackboard.
void BuildDesk(Scene& scene, const Palette& p, Vector3 at, int number) {
  GameObject* desk = scene.CreateGameObject("Desk" + std::to_string(number));
  desk->transform()->localPosition = at;
  Box(scene, "Top", p.desk, {0, 0.74f, 0}, {1.0f, 0.04f, 0.55f}, desk->transform());
  Box(scene, "LegsLeft", p.steel, {-0.45f, 0.36f, 0}, {0.04f, 0.72f, 0.5f}, desk->transform());
  Box(scene, "LegsRight", p.steel, {0.45f, 0.36f, 0}, {0.04f, 0.72f, 0.5f}, desk->transform());
  Box(scene, "Seat", p.desk, {0, 0.44f, -0.55f}, {0.42f, 0.04f, 0.4f}, desk->transform());
  Box(scene, "SeatBack", p.desk, {0, 0.7f, -0.76f}, {0.42f, 0.3f, 0.03f}, desk->transform());
  Box(scene, "SeatLegs", p.steel, {0, 0.21f, -0.55f}, {0.36f, 0.42f, 0.03f}, desk->transform());
}

void BuildFurniture(Scene& scene, const Palette& p) {
  int number = 0;
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      // Numbers run along a row, starting with the row nearest the blackboard: desk 5 is row 1,
      // column 1, at x = -0.3, z = 0.1.
      BuildDesk(scene, p, {-1.9f + 1.6f * static_cast<float>(column), 0, 1.8f - 1.7f * static_cast<float>(row)}, ++number);
    }
  }
  // Spaced 0.52 apart and 0.5 wide, which leaves a thin gap between neighbours; their backs stop
  // 0.03 short of the left wall.
  for (int i = 0; i < 6; ++i) {
    Box(scene, "Locker" + std::to_string(i + 1), p.locker, {-kWidth / 2 + 0.28f, 0.95f, -1.2f + 0.52f * static_cast<float>(i)},
        {0.5f, 1.9f, 0.5f});
  }
}

void BuildLights(Scene& scene, const Palette& p) {
  // The glowing box and its light are one object, so toggling it by name affects both.
  GameObject* lamp = Box(scene, kTestRoomCeilingLight, p.lamp, {0, kHeight - 0.04f, 0.8f}, {1.2f, 0.05f, 0.25f});
  lamp->GetComponent<MeshRenderer>()->material()->SetColor(MaterialProperty::EmissionColor, {0.8f, 0.78f, 0.65f, 1});
  Light* bulb = lamp->AddComponent<Light>();
  bulb->type = LightType::Point;
  bulb->color = {1.0f, 0.9f, 0.72f, 1};
  bulb->intensity = 0.9f;
  bulb->range = 6.5f;

  GameObject* moon = scene.CreateGameObject("Moonlight");
  // Outside the right wall, at x = 5. The beam drops 0.7 for each unit it goes inwards, so its
  // axis meets the wall's face at about y = 2.15, z = 0.65, within the window.
  moon->transform()->localPosition = {kWidth / 2 + 1.5f, 3.2f, 0.5f};
  moon->transform()->setForward(Vec3::Normalized(Vector3{-1.0f, -0.7f, 0.1f}));
  Light* moonLight = moon->AddComponent<Light>();
  moonLight->type = LightType::Spot;
  moonLight->color = {0.45f, 0.55f, 0.9f, 1};
  moonLight->intensity = 1.2f;
  moonLight->range = 12.0f;
  moonLight->spotAngle = 70.0f;
}

void BuildCamera(Scene& scene) {
  GameObject* eyes = scene.CreateGameObject("PlayerCamera");
  eyes->setTag(Camera::kMainCameraTag);
  // In the back right corner at eye height, 0.6 from the back wall.
  eyes->transform()->localPosition = {2.4f, 1.6f, -3.9f};
  eyes->transform()->setEulerAngles({8.0f, -35.0f, 0.0f});
  Camera* camera = eyes->AddComponent<Camera>();
  camera->fieldOfView = 62.0f;
  camera->nearClipPlane = 0.05f;
  camera->farClipPlane = 60.0f;

  // A child of the camera, so the beam follows the view; it starts a little to the right and below
  // the eyes.
  GameObject* hand = scene.CreateGameObject("HandLight", eyes->transform());
  hand->transform()->localPosition = {0.25f, -0.2f, 0.0f};
  Light* torch = hand->AddComponent<Light>();
  torch->type = LightType::Spot;
  torch->color = {1.0f, 0.95f, 0.85f, 1};
  torch->intensity = 1.1f;
  torch->range = 9.0f;
  torch->spotAngle = 34.0f;
}

void BuildHud(Scene& scene) {
  GameObject* canvas = scene.CreateGameObject("HUD");
  canvas->AddComponent<RectTransform>()->Stretch();
  canvas->AddComponent<Canvas>();

  GameObject* hint = scene.CreateGameObject(kTestRoomHint, canvas->transform());
  hint->AddComponent<RectTransform>()->Place({0.5f, 0.0f}, {0.0f, 90.0f}, {900.0f, 60.0f});
  Text* text = hint->AddComponent<Text>();
  text->text = "按 E 开门  Press E to open the door";
  text->fontSize = 28;
  text->alignment = TextAnchor::MiddleCenter;
  text->color = {0.92f, 0.9f, 0.82f, 1};

  GameObject* cross = scene.CreateGameObject("Crosshair", canvas->transform());
  // Six units square in the middle of the canvas, a plain dot because the image gets no sprite.
  cross->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0.0f, 0.0f}, {6.0f, 6.0f});
  cross->AddComponent<Image>()->color = {1, 1, 1, 0.75f};
}
}  // namespace

void BuildTestRoom(Scene& scene) {
  Engine& engine = *scene.engine();
  RenderWorld& world = engine.System<RenderWorld>();
  world.fog = {true, FogMode::Linear, {0.02f, 0.025f, 0.04f, 1}, 3.0f, 16.0f, 0.01f};
  world.ambientLight = {0.05f, 0.055f, 0.08f, 1};

  Palette palette;
  BuildShell(scene, palette);
  BuildFurniture(scene, palette);
  BuildLights(scene, palette);
  BuildCamera(scene);
  BuildHud(scene);
}

}  // namespace content
