#include "content/TouchControls.h"

#include <string>

#include "content/MenuTexts.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Resources.h"
#include "engine/ui/Text.h"
#include "player/bindings/FixedJoystick.h"
#include "player/bindings/Input_SlideOnImage.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

// Canvas units: the HUD is 720 units tall whatever the window.
constexpr Vector2 kStickAt{170.0f, 170.0f};
constexpr float kStickSize = 200.0f;
constexpr float kKnobSize = 80.0f;
constexpr float kButtonSize = 110.0f;
constexpr float kQuickTimeSize = 150.0f;
constexpr int kLabelSize = 18;

// Tints over the white pictures: faint enough to see the school through,
// bright enough to find with a thumb.
constexpr Color kStickBase{1.0f, 1.0f, 1.0f, 0.35f};
constexpr Color kStickKnob{1.0f, 1.0f, 1.0f, 0.45f};
constexpr Color kButton{1.0f, 1.0f, 1.0f, 0.4f};
// A quick-time event asks for taps at once: its buttons stand out.
constexpr Color kQuickTimeButton{1.0f, 0.3f, 0.25f, 0.5f};
constexpr Color kLabel{1.0f, 1.0f, 1.0f, 0.7f};

constexpr const char* kStickName = "Joystick";

struct ButtonPlace {
  const char* name;
  const char* label;
  /// The label's place in the shared list of menu texts, which languages relabel.
  MenuText text;
  Vector2 anchor;
  Vector2 position;
};

// The thumb's cluster: use where the right thumb rests, run above it, crouch
// and zoom inboard of them.
constexpr ButtonPlace kGameButtons[] = {
    {"InteractBtn", "使用", MenuText::TouchUse, {1.0f, 0.0f}, {-85.0f, 85.0f}},
    {"AccBtn", "跑", MenuText::TouchRun, {1.0f, 0.0f}, {-85.0f, 215.0f}},
    {"CrouchBtn", "蹲下", MenuText::TouchCrouch, {1.0f, 0.0f}, {-215.0f, 85.0f}},
    {"ZoomBtn", "放大", MenuText::TouchZoom, {1.0f, 0.0f}, {-215.0f, 215.0f}},
};
constexpr ButtonPlace kPause{"PauseBtn", "暂停", MenuText::TouchPause, {1.0f, 1.0f}, {-70.0f, -70.0f}};
constexpr ButtonPlace kQuickTime[] = {
    {"QuickLeftBtn", "左", MenuText::TouchLeft, {0.5f, 0.5f}, {-240.0f, -60.0f}},
    {"QuickRightBtn", "右", MenuText::TouchRight, {0.5f, 0.5f}, {240.0f, -60.0f}},
};

GameObject* Widget(engine::Scene& scene, const std::string& name, GameObject* parent) {
  GameObject* object = scene.CreateGameObject(name, parent->transform());
  object->AddComponent<engine::RectTransform>();
  return object;
}

engine::Image* Panel(GameObject* object, Color color) {
  auto* image = object->AddComponent<engine::Image>();
  image->color = color;
  return image;
}

/// A control's picture, tinted; without the file it still shows as a tinted square.
engine::Image* Picture(engine::Scene& scene, GameObject* object, const std::string& sprite, Color color) {
  engine::Image* image = Panel(object, color);
  image->sprite = scene.engine()->System<engine::Resources>().LoadSprite(sprite);
  image->preserveAspect = true;
  return image;
}

GameObject* Button(engine::Scene& scene, GameObject* canvas, const ButtonPlace& place, float size, Color color) {
  GameObject* button = Widget(scene, place.name, canvas);
  button->GetComponent<engine::RectTransform>()->Place(place.anchor, place.position, {size, size});
  Picture(scene, button, std::string(kTouchSpriteFolder) + place.name, color);
  // The word sits on the lower rim, under the button's glyph.
  GameObject* caption = Widget(scene, "Label", button);
  auto* captionRect = caption->GetComponent<engine::RectTransform>();
  captionRect->Stretch();
  captionRect->anchorMax = {1.0f, 0.3f};
  auto* text = caption->AddComponent<engine::Text>();
  text->text = place.label;
  text->fontSize = kLabelSize;
  text->alignment = engine::TextAnchor::MiddleCenter;
  text->color = kLabel;
  // The press belongs to the button under it.
  text->raycastTarget = false;
  return button;
}

FixedJoystick* Stick(engine::Scene& scene, GameObject* canvas) {
  GameObject* base = Widget(scene, kStickName, canvas);
  base->GetComponent<engine::RectTransform>()->Place({0.0f, 0.0f}, kStickAt, {kStickSize, kStickSize});
  Picture(scene, base, kStickSprite, kStickBase);
  GameObject* knob = Widget(scene, "Knob", base);
  knob->GetComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {0.0f, 0.0f}, {kKnobSize, kKnobSize});
  Picture(scene, knob, kKnobSprite, kStickKnob)->raycastTarget = false;
  auto* follow = base->AddComponent<TouchStickKnob>();
  follow->knob = knob->GetComponent<engine::RectTransform>();
  follow->reach = (kStickSize - kKnobSize) * 0.5f;
  return base->AddComponent<FixedJoystick>();
}

Input_SlideOnImage* LookArea(engine::Scene& scene, GameObject* canvas) {
  GameObject* area = Widget(scene, "LookArea", canvas);
  auto* rect = area->GetComponent<engine::RectTransform>();
  rect->Stretch();
  rect->anchorMin = {0.5f, 0.0f};
  // Clear, yet it must catch the finger to turn the view.
  Panel(area, {0.0f, 0.0f, 0.0f, 0.0f});
  return area->AddComponent<Input_SlideOnImage>();
}

}  // namespace

TouchControls BuildTouchControls(engine::Scene& scene, engine::Transform* owner) {
  TouchControls controls;
  GameObject* canvas = scene.CreateGameObject(kTouchControlsName, owner);
  canvas->AddComponent<engine::RectTransform>()->Stretch();
  controls.canvas = canvas->AddComponent<engine::Canvas>();
  // Over the subtitle line, whose box spans the stick and the button cluster
  // and would swallow their presses.
  controls.canvas->sortingOrder = kTouchControlsSortingOrder;
  // Drawn first, so every control lies on top of it and catches its own presses.
  controls.lookArea = LookArea(scene, canvas);
  controls.joystick = Stick(scene, canvas);
  controls.gameButtons.push_back(controls.joystick->gameObject());
  for (const ButtonPlace& place : kGameButtons) {
    controls.gameButtons.push_back(Button(scene, canvas, place, kButtonSize, kButton));
  }
  // Pausing stays open during a quick-time event.
  Button(scene, canvas, kPause, kButtonSize * 0.7f, kButton);
  for (const ButtonPlace& place : kQuickTime) {
    GameObject* button = Button(scene, canvas, place, kQuickTimeSize, kQuickTimeButton);
    button->SetActive(false);
    controls.quickTimeButtons.push_back(button);
  }
  return controls;
}

std::vector<GameObject*> TouchGameButtons(const engine::Transform& controls) {
  std::vector<GameObject*> buttons;
  if (engine::Transform* stick = controls.Find(kStickName)) buttons.push_back(stick->gameObject());
  for (const ButtonPlace& place : kGameButtons) {
    if (engine::Transform* button = controls.Find(place.name)) buttons.push_back(button->gameObject());
  }
  return buttons;
}

void ListTouchLabels(const engine::Transform& controls, MenuTextFields& texts) {
  auto list = [&](const ButtonPlace& place) {
    const engine::Transform* label = controls.Find(std::string(place.name) + "/Label");
    if (auto* text = label ? label->gameObject()->GetComponent<engine::Text>() : nullptr) texts.Set(place.text, text);
  };
  for (const ButtonPlace& place : kGameButtons) list(place);
  list(kPause);
  for (const ButtonPlace& place : kQuickTime) list(place);
}

engine::Canvas* FindTouchControls(const engine::GameObject& player) {
  const engine::Transform* found = player.transform()->Find(kTouchControlsName);
  return found ? found->gameObject()->GetComponent<engine::Canvas>() : nullptr;
}

void TouchStickKnob::LateUpdate() {
  if (knob) knob->anchoredPosition = input().joystick().raw * reach;
}

}  // namespace content
