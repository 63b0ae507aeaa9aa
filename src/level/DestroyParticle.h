#pragma once
// A short-lived effect (a splash, a burst of glass) that removes itself.
#include "engine/core/Component.h"

class DestroyParticle : public engine::Component {
 public:
  /// Seconds from its first frame until it is gone.
  float destroyAfter = 1.0f;

  void Start() override;
};
