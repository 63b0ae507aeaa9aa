#pragma once
// The demo yard: a lamp post whose light swings on a timer and a bell that
// rings on the hour of game time, driven by timed sequences and delayed calls.
#include "engine/core/Engine.h"

namespace content {

class DemoBell : public engine::Component {
 public:
  float ringEvery = 5.0f;  // seconds of game time
  int rings = 0;

  void Start() override;
  void Ring();
  engine::MessageTable Messages() const override;
};

class DemoLamp : public engine::Component {
 public:
  float swingDegrees = 20.0f;
  float swingSeconds = 2.0f;

  void Start() override;

 private:
  engine::Routine swing();
};

void BuildDemoYard(engine::Scene& scene);

}  // namespace content
