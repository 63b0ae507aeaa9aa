#pragma once
// Watches her mind for the debug overlay and the trace. Placed on her object
// after her controller, so that it reads every physics step after she took it.
// It costs nothing until someone watches: with `onStep` empty it reads nothing.
// While watched it keeps the player's last noise between steps, which no part
// of her mind remembers.
#include <functional>
#include <optional>

#include "engine/core/Component.h"
#include "yandere/ai/YandereMind.h"

class YandereController;

class YandereMindWatch : public engine::Component {
 public:
  /// Found on the same object on creation.
  engine::Ref<YandereController> her;
  /// Called once per physics step with her mind after her step.
  std::function<void(const YandereMind&)> onStep;

  void Awake() override;
  void FixedUpdate() override;

  /// Her mind now, with the last noise heard while watched.
  YandereMind Read() const;

 private:
  std::optional<YandereMind::Noise> lastNoise_;
};
