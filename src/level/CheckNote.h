#pragma once
// A note lying in the level: used, it opens the notepad at its own text.
#include <cstdint>

#include "engine/core/Component.h"

class CheckNote : public engine::Component {
 public:
  int32_t messageIndex = 0;

  engine::MessageTable Messages() const override;
  void UseObject();
};
