/*
 * Keeps a HUD icon over a followed world object. Each frame Update removes the icon's own object
 * once the target is gone, hides the icon while it is not wanted, and otherwise lets SeenAt find a
 * screen point for MoveTo to use.
 */
#include "game/FloatingItemInfo.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderWorld.h"

void FloatingItemInfo::Start() {
  if (!FloatingIcon) FloatingIcon = GetComponent<engine::Image>();
  const engine::Screen& screen = engine()->System<engine::RenderWorld>().screen;
  screenRect = {0.0f, 0.0f, static_cast<float>(screen.width()), static_cast<float>(screen.height())};
}

void FloatingItemInfo::Update() {
  if (ObjectToFollow.gone()) {
    engine()->Destroy(gameObject());
    return;
  }
  engine::Image* icon = FloatingIcon.get();
  if (!icon) return;
  if (!isVisible || !ObjectToFollow) {
    icon->setEnabled(false);
    return;
  }
  const engine::RectTransform* rect = icon->rectTransform();
  // Judged before this frame's move, from where the icon stands now.
  icon->setEnabled(rect && screenRect.Contains(rect->screenRect().center()));
  engine::Vector2 at;
  isObjectOverflowing = !SeenAt(at);
  if (!isObjectOverflowing) MoveTo(at);
}

bool FloatingItemInfo::SeenAt(engine::Vector2& screenPoint) const {
  const engine::Camera* eye = engine::Camera::main(*engine());
  const auto* renderer = ObjectToFollow->GetComponent<engine::Renderer>();
  if (!eye || !renderer || !renderer->isShown() || !renderer->IsVisibleFrom(*eye)) return false;
  const engine::Vector3 point = eye->WorldToScreenPoint(ObjectToFollow->transform()->position());
  // The renderer can be in view while the object's own position lies behind the camera, where a
  // projected point is meaningless.
  if (point.z <= 0.0f) return false;
  screenPoint = {point.x, point.y};
  return true;
}

// The icon's offset is in canvas units, which a scaled canvas makes differ from pixels.
void FloatingItemInfo::MoveTo(engine::Vector2 screenPoint) const {
  engine::RectTransform* rect = FloatingIcon->rectTransform();
  if (!rect) return;
  const engine::Rect now = rect->screenRect();
  // An icon 50 units wide drawn 100 pixels wide gives 2 pixels per unit, so a 30 pixel gap moves
  // the anchor 15 units.
  const float pixelsPerUnit = rect->sizeDelta.x > 0.0f && now.width > 0.0f ? now.width / rect->sizeDelta.x : 1.0f;
  rect->anchoredPosition += (screenPoint - now.center()) / pixelsPerUnit;
}
