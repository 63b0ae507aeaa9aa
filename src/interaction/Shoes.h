#pragma once
// The shoes: put on where they lie, they keep broken glass from hurting the
// player's feet, and the body shows them.
#include "engine/core/Component.h"

class Shoes : public engine::Component {
 public:
  static constexpr const char* kShoesHint = "你穿的鞋子可以防止玻璃碎片。";

  void UseObject();

  engine::MessageTable Messages() const override;

 private:
  /// Logged once: the camera sequences that show the body are not in the level.
  bool noCameraMotionNoted_ = false;
};
