#pragma once
// The flat widgets the game's screens are drawn with: placed or covering
// rectangles, filled panels, words and labelled buttons, in one palette.
#include <string>

#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace content::widgets {

using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::TextAnchor;
using engine::Transform;
using engine::Vector2;

// Anchor points of the parent, screen y upwards.
constexpr Vector2 kCentre{0.5f, 0.5f}, kBottom{0.5f, 0.0f}, kBottomLeft{0.0f, 0.0f}, kTopLeft{0.0f, 1.0f},
    kTopRight{1.0f, 1.0f}, kLeft{0.0f, 0.5f};
constexpr Color kTextColour{0.92f, 0.9f, 0.88f, 1.0f};
constexpr Color kDimColour{0.0f, 0.0f, 0.0f, 0.7f};
constexpr Color kSheetColour{0.1f, 0.1f, 0.12f, 0.92f};
/// A sheet over buttons whose words must not show through it.
constexpr Color kSolidSheetColour{0.1f, 0.1f, 0.12f, 1.0f};
constexpr Color kButtonColour{0.25f, 0.25f, 0.3f, 0.9f};
constexpr Color kSliderFillColour{0.62f, 0.2f, 0.24f, 0.95f};
constexpr Color kSliderHandleColour{0.92f, 0.9f, 0.88f, 1.0f};

inline GameObject* Widget(Scene& scene, const std::string& name, Transform* parent, Vector2 anchor, Vector2 at,
                          Vector2 size) {
  GameObject* object = scene.CreateGameObject(name, parent);
  object->AddComponent<engine::RectTransform>()->Place(anchor, at, size);
  return object;
}

/// A widget covering its parent.
inline GameObject* Cover(Scene& scene, const std::string& name, Transform* parent) {
  GameObject* object = scene.CreateGameObject(name, parent);
  object->AddComponent<engine::RectTransform>()->Stretch();
  return object;
}

inline engine::Image* Fill(GameObject* object, Color colour) {
  auto* image = object->AddComponent<engine::Image>();
  image->color = colour;
  return image;
}

inline engine::Text* Write(GameObject* object, const std::string& words, int fontSize, TextAnchor alignment,
                           Color colour = kTextColour) {
  auto* text = object->AddComponent<engine::Text>();
  text->text = words;
  text->fontSize = fontSize;
  text->alignment = alignment;
  text->color = colour;
  text->raycastTarget = false;  // words never take a tap from the buttons under them
  return text;
}

inline engine::Text* Label(Scene& scene, const std::string& name, Transform* parent, Vector2 anchor, Vector2 at,
                           Vector2 size, const std::string& words, int fontSize,
                           TextAnchor alignment = TextAnchor::MiddleCenter) {
  return Write(Widget(scene, name, parent, anchor, at, size), words, fontSize, alignment);
}

inline engine::Button* TextButton(Scene& scene, const std::string& name, Transform* parent, Vector2 at,
                                  const std::string& words) {
  GameObject* object = Widget(scene, name, parent, kCentre, at, {260.0f, 52.0f});
  auto* button = object->AddComponent<engine::Button>();
  button->targetGraphic = Fill(object, kButtonColour);
  Write(Cover(scene, "Text", object->transform()), words, 26, TextAnchor::MiddleCenter);
  return button;
}

/// A slider on `box` drawn as one: the bar (which the slider tints), the fill
/// up to the value and, for one the player drags, a handle on the value.
inline engine::Slider* SliderBar(Scene& scene, GameObject* box, bool withHandle) {
  auto* slider = box->AddComponent<engine::Slider>();
  slider->targetGraphic = Fill(box, kButtonColour);
  GameObject* fill = Widget(scene, "Fill", box->transform(), kBottomLeft, {0.0f, 0.0f}, {0.0f, 0.0f});
  Fill(fill, kSliderFillColour)->raycastTarget = false;
  slider->fillRect = fill->GetComponent<engine::RectTransform>();
  if (withHandle) {
    // A little taller than the bar, so it reads as the thing to take hold of.
    GameObject* handle = Widget(scene, "Handle", box->transform(), kBottomLeft, {0.0f, 0.0f}, {12.0f, 8.0f});
    Fill(handle, kSliderHandleColour)->raycastTarget = false;
    slider->handleRect = handle->GetComponent<engine::RectTransform>();
  }
  slider->UpdateVisuals();
  return slider;
}

/// A key binding: its action on the left, the key on a button that rebinds it.
inline engine::Prefab BindingRowTemplate() {
  return engine::Prefab("InputRow", [](Scene& scene) {
    GameObject* row = scene.CreateGameObject("InputRow");
    row->AddComponent<engine::RectTransform>()->sizeDelta = {350.0f, 34.0f};
    Write(Widget(scene, "Label", row->transform(), kLeft, {80.0f, 0.0f}, {160.0f, 32.0f}), "", 20,
          TextAnchor::MiddleLeft);
    GameObject* key = Widget(scene, "Key", row->transform(), kLeft, {220.0f, 0.0f}, {110.0f, 30.0f});
    key->AddComponent<engine::Button>()->targetGraphic = Fill(key, kButtonColour);
    Write(Cover(scene, "KeyText", key->transform()), "", 20, TextAnchor::MiddleCenter);
    return row;
  });
}

}  // namespace content::widgets
