/*
 * Works out where a widget lies on screen by recursing up the parent chain. Nothing is cached
 * here, so a changed anchor, pivot or size shows in the next call, and each call costs one step
 * per ancestor.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/Canvas.h"

namespace engine {

void RectTransform::Stretch() {
  anchorMin = {0.0f, 0.0f};
  anchorMax = {1.0f, 1.0f};
  anchoredPosition = {0.0f, 0.0f};
  sizeDelta = {0.0f, 0.0f};
}

void RectTransform::Place(Vector2 anchor, Vector2 position, Vector2 size) {
  anchorMin = anchorMax = anchor;
  anchoredPosition = position;
  sizeDelta = size;
}

Rect RectTransform::screenRect() const {
  // A root canvas covers the window; everything else sits in its parent's rectangle.
  const Transform* parent = transform()->parent();
  const RectTransform* parentRect = parent ? parent->gameObject()->GetComponent<RectTransform>() : nullptr;
  // The parent's rectangle wins: a canvas nested under another widget is placed like any other
  // child.
  if (!parentRect && GetComponent<Canvas>()) {
    const Screen& screen = engine()->System<RenderWorld>().screen;
    return {0.0f, 0.0f, static_cast<float>(screen.width()), static_cast<float>(screen.height())};
  }
  const Rect area = parentRect ? parentRect->screenRect() : Rect{};
  const Vector2 areaMin = area.min();
  const Vector2 areaSize{area.width, area.height};
  const Vector2 anchorLow = areaMin + anchorMin * areaSize;
  const Vector2 anchorHigh = areaMin + anchorMax * areaSize;
  const Vector2 size = (anchorHigh - anchorLow) + sizeDelta;
  // With a parent 800 wide at x 0, anchors and pivot at 0.5 and sizeDelta 100, the pivot lands at
  // 400 and the left edge at 350.
  const Vector2 pivotPoint = glm::mix(anchorLow, anchorHigh, pivot) + anchoredPosition;
  const Vector2 low = pivotPoint - pivot * size;
  return {low.x, low.y, size.x, size.y};
}

}  // namespace engine
