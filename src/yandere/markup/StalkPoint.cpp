/*
 * Fixes a peeking spot's position and hidden eye point once on creation, and reads its leaning
 * side from the object's name.
 */
#include "yandere/markup/StalkPoint.h"

void StalkPoint::Awake() {
  // Must come first: the computed eye point adds 2 units to the position set here.
  if (prePosition) transform()->setPosition(prePosition->position());
  stalkMid = customStalkMid ? customStalkMid->position()
                            : transform()->position() + engine::Vector3(0.0f, kEyeHeight, 0.0f);
}

bool StalkPoint::LeansRight() const { return name().find(kRightLeanMark) != std::string::npos; }
