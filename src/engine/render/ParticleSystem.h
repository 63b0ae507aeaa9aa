#pragma once
// A particle emitter, kept as the state a renderer needs: whether it plays,
// whether it emits, and how long its last particles live. Time follows the
// scaled clock.
#include "engine/core/Component.h"

namespace engine {

class ParticleSystem : public Component {
 public:
  /// Seconds of one emission cycle.
  float duration = 5.0f;
  bool loop = true;
  bool playOnAwake = true;
  /// Seconds a particle lives after it was emitted.
  float startLifetime = 5.0f;
  /// Emission switch (the foam stops emitting while the body rests); playing goes on.
  bool emissionEnabled = true;

  void Play();
  /// Stops emitting; the particles already out live their lifetime.
  void Stop();
  /// Stops at once and removes every particle.
  void Clear();

  /// Emitting, or particles still alive.
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return playing_ && emitting_ && emissionEnabled; }
  bool isStopped() const { return !playing_; }
  /// Seconds into the current cycle.
  float playbackTime() const { return cycleTime_; }

  void Awake() override;
  void Update() override;

 private:
  bool playing_ = false;
  bool emitting_ = false;
  float cycleTime_ = 0.0f;
  float sinceEmissionEnded_ = 0.0f;
};

}  // namespace engine
