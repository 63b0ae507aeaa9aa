#pragma once
// Bakes the school's walkable mesh once the level is live, before the first
// frame of anyone who walks on it, and says how long it took.
#include "engine/core/Component.h"

class SchoolNavigation : public engine::Component {
 public:
  void Awake() override;
};
