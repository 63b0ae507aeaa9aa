#pragma once
// A menu tab: its image and label take the normal, hover, pressed or hold
// colours; a click holds this tab and releases its siblings.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Text.h"

class TabButton : public engine::Component,
                  public engine::IPointerEnterHandler,
                  public engine::IPointerExitHandler,
                  public engine::IPointerDownHandler,
                  public engine::IPointerClickHandler {
 public:
  std::vector<engine::Ref<TabButton>> tabButtons;
  /// This tab is the selected one.
  bool holdColor = false;
  engine::Color NormalColor = engine::Color::white();
  engine::Color HoverColor = engine::Color::white();
  engine::Color PressedColor = engine::Color::white();
  engine::Color HoldColor = engine::Color::white();
  engine::Color TextNormalColor = engine::Color::white();
  engine::Color TextHoverColor = engine::Color::white();
  engine::Color TextPressedColor = engine::Color::white();
  engine::Color TextHoldColor = engine::Color::white();
  /// Found on creation: the image on this object and the text of its first child.
  engine::Ref<engine::Image> btnImg;
  engine::Ref<engine::Text> btnTxt;

  void Awake() override;
  void OnPointerEnter(const engine::PointerEventData&) override;
  void OnPointerExit(const engine::PointerEventData&) override;
  void OnPointerDown(const engine::PointerEventData&) override;
  void OnPointerClick(const engine::PointerEventData&) override;
  /// Released: normal colours, not held.
  void Unhold();

 private:
  void Paint(const engine::Color& image, const engine::Color& text);
  void PaintUnlessHeld(const engine::Color& image, const engine::Color& text);
};
