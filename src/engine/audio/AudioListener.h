#pragma once
// The ears of the scene (usually on the main camera). The global volume lives
// with the audio system; these helpers read and set it.
#include "engine/core/Component.h"

namespace engine {

class AudioListener : public Component {
 public:
  void Awake() override;

  /// The global listener volume, 0..1.
  static float volume(Engine& engine);
  static void setVolume(Engine& engine, float volume);
};

}  // namespace engine
