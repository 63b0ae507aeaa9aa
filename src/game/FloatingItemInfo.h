#pragma once
// An icon on the HUD that sits over a world object while the player's view
// shows it, and reports when the object lies off the view (overflowing). Only
// the player's camera counts: a security camera seeing the object does not
// place the icon, and neither does a point behind the player.
#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

class FloatingItemInfo : public engine::Component {
 public:
  engine::Ref<engine::GameObject> ObjectToFollow;
  /// Its own image; found on the same object when unset.
  engine::Ref<engine::Image> FloatingIcon;
  /// The screen, taken before the first frame.
  engine::Rect screenRect;
  bool isObjectOverflowing = false;
  bool isVisible = false;

  void Start() override;
  void Update() override;

  void SetVisible(bool visible) { isVisible = visible; }

 private:
  /// Where the followed object shows in the player's view; false when it does not.
  bool SeenAt(engine::Vector2& screenPoint) const;
  void MoveTo(engine::Vector2 screenPoint) const;
};
