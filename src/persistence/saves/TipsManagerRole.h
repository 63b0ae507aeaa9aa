#pragma once
// The loading screen's tips, as the scene loader uses them: the tip text it
// shows while the level loads and hides once the prompt comes up.
#include "engine/core/Component.h"

class TipsManagerRole : public engine::Component {
 public:
  virtual engine::GameObject* TipTextObject() const = 0;
};
