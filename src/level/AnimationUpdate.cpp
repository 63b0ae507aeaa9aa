/*
 * Builds a test panel at start and drives one animator layer from the mouse every frame. Start
 * settles which animator to use and switches the component off if there is none; otherwise
 * BuildButtons makes a button per state name, whose listener blends the animator into that state.
 */
#include "level/AnimationUpdate.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

void AnimationUpdate::Start() {
  if (!animator) animator = GetComponent<engine::Animator>();
  if (!animator) {
    engine::Log::Warning(name() + ": AnimationUpdate has no animator to try the animations on");
    setEnabled(false);
    return;
  }
  BuildButtons();
}

void AnimationUpdate::BuildButtons() {
  engine::GameObject* column = engine()->CreateGameObject(name() + " animations", transform());
  column->AddComponent<engine::RectTransform>()->Stretch();
  column->AddComponent<engine::Canvas>();
  for (size_t i = 0; i < animations.size(); ++i) {
    const std::string& state = animations[i];
    engine::GameObject* object = engine()->CreateGameObject(state, column->transform());
    // Distance from the column's top to the button's centre: 6 + 0 + 18 = 24 for the first, 6 + 42
    // + 18 = 66 for the second. It is negated below because y points up from the top-left anchor.
    const float down = kButtonGap + (kButtonHeight + kButtonGap) * static_cast<float>(i) + kButtonHeight * 0.5f;
    object->AddComponent<engine::RectTransform>()->Place({0.0f, 1.0f}, {kButtonGap + kButtonWidth * 0.5f, -down},
                                                          {kButtonWidth, kButtonHeight});
    auto* button = object->AddComponent<engine::Button>();
    auto* face = object->AddComponent<engine::Image>();
    face->color = {0.2f, 0.2f, 0.25f, 0.85f};
    button->targetGraphic = face;
    engine::GameObject* label = engine()->CreateGameObject("Text", object->transform());
    label->AddComponent<engine::RectTransform>()->Stretch();
    auto* text = label->AddComponent<engine::Text>();
    text->text = state;
    text->fontSize = 20;
    text->alignment = engine::TextAnchor::MiddleCenter;
    // Keeps the label from taking the pointer in place of the button's face beneath it.
    text->raycastTarget = false;
    // `state` is captured as a copy of the string, so the listener does not depend on `animations`
    // staying unchanged.
    button->onClick.AddListener([this, state] {
      if (engine::Animator* figure = animator.get()) figure->CrossFadeInFixedTime(state, kCrossFadeSeconds);
    });
    buttons.emplace_back(button);
  }
}

void AnimationUpdate::Update() {
  engine::Animator* figure = animator.get();
  if (!figure) return;
  // Eases per frame, not per second: with a delayWeight of 0.1, the weight after release runs 1,
  // 0.9, 0.81 and so on.
  current = input().GetMouseButton(0) ? 1.0f : engine::Mathf::Lerp(current, 0.0f, delayWeight);
  if (figure->layerCount() > kPoseLayer) figure->SetLayerWeight(kPoseLayer, current);
}
