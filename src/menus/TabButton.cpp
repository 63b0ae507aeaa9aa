/*
 * Colours a tab from its pointer events, with holdColor deciding whether those events count. A
 * click sets the flag here and clears it on the tabs in tabButtons, which keeps one tab held in
 * the group.
 */
#include "menus/TabButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void TabButton::Awake() {
  // References that are already set are kept; the lookups only fill gaps.
  if (!btnImg) btnImg = GetComponent<engine::Image>();
  if (!btnTxt && transform()->childCount() > 0) btnTxt = transform()->GetChild(0)->gameObject()->GetComponent<engine::Text>();
  if (holdColor) {
    Paint(HoldColor, TextHoldColor);
  } else {
    Paint(NormalColor, TextNormalColor);
  }
}

void TabButton::OnPointerEnter(const engine::PointerEventData&) { PaintUnlessHeld(HoverColor, TextHoverColor); }

void TabButton::OnPointerExit(const engine::PointerEventData&) { PaintUnlessHeld(NormalColor, TextNormalColor); }

void TabButton::OnPointerDown(const engine::PointerEventData&) { PaintUnlessHeld(PressedColor, TextPressedColor); }

void TabButton::OnPointerClick(const engine::PointerEventData&) {
  holdColor = true;
  Paint(HoldColor, TextHoldColor);
  for (const engine::Ref<TabButton>& tab : tabButtons) {
    // The list may contain this tab, which would otherwise release itself right after being held.
    if (tab && tab.get() != this) tab->Unhold();
  }
}

void TabButton::Unhold() {
  holdColor = false;
  Paint(NormalColor, TextNormalColor);
}

// A held tab ignores enter, exit and press until a sibling releases it.
void TabButton::PaintUnlessHeld(const engine::Color& image, const engine::Color& text) {
  if (!holdColor) Paint(image, text);
}

void TabButton::Paint(const engine::Color& image, const engine::Color& text) {
  if (btnImg) btnImg->color = image;
  if (btnTxt) btnTxt->color = text;
}
