#pragma once
// The sound of a grabbed object being taken up: on every grab, or (`Once`)
// only on the first grab of the game. It answers the drag messages
// "OnRigidbodyDrag" and "OnRigidbodyRelease"; a release re-arms it.
#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

class DragSound : public engine::Component {
 public:
  enum class dragSoundType : int32_t { Default = 0, Once = 1 };

  dragSoundType soundType = dragSoundType::Default;
  engine::AudioClipPtr dragSound;
  float dragVolume = 1.0f;
  /// Sounded for this grab.
  bool isPlayed = false;
  /// A `Once` sound has sounded.
  bool once = false;

  void OnRigidbodyDrag();
  void OnRigidbodyRelease() { isPlayed = false; }
  engine::MessageTable Messages() const override;
};
