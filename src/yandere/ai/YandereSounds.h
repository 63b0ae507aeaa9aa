#pragma once
// Her body's sounds: footsteps while she hunts a player who knows she is
// there, a gasp when she starts stalking a player who has seen her, the laugh
// timer and the angry door sound.
//
// A foot counts as lifted above `kStepHeight` (world units above her own
// feet's level, the object's position), and a step sounds when it comes down.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Sequence.h"
#include "yandere/ai/SoundClipTable.h"
#include "yandere/ai/YandereRoles.h"
#include "yandere/ai/YandereTypes.h"

namespace engine {
class AudioSource;
}
class YandereAI;
class YandereController;
class YandereFacialControl;

class YandereSounds : public YandereSoundsRole {
 public:
  static constexpr float kStepHeight = 0.15f;
  /// Footstep clips in use.
  static constexpr size_t kStepClips = 5;
  static constexpr float kLaughWait = 2.0f;
  static constexpr float kAngryDoorDelay = 1.0f;
  static constexpr const char* kAngryDoorTrigger = "AngryDoor";
  static constexpr const char* kAngryDoorSequence = "angryDoorSound";

  // Found on creation.
  engine::Ref<YandereAI> aI;
  engine::Ref<YandereController> controller;
  engine::Ref<engine::AudioSource> source;
  engine::Ref<YandereFacialControl> facialController;
  /// Not used: her lines play on the face's own source.
  engine::Ref<engine::AudioSource> facialAudioSource;

  engine::Ref<engine::Transform> footR, footL;
  std::vector<engine::AudioClipPtr> stepSounds;
  /// Not used: her gasps and laughs are lines of the face.
  std::vector<engine::AudioClipPtr> surprise, laugh;
  engine::AudioClipPtr angryDoor;
  /// Her step sounds, below the asset folder, read on creation when the scene
  /// gave none; empty reads nothing.
  std::string clipFile = SoundClipTable::kAssetPath;

  // Kept between frames.
  bool footRUp = false;
  bool footLUp = false;
  float timeBeforeLaughs = 0.0f;
  /// Her state was Stalking last frame.
  bool lastSurprise = false;

  void Awake() override;
  void Update() override;

  /// Takes "stepSounds" and "angryDoor" from `table` when it has them.
  void UseClips(const SoundClipTable& table);

  void PlayRandomLaugh();
  void PlayAngryDoorSound();

 private:
  void StepWith(const engine::Transform* foot, bool& lifted);
  void PlayStep();
  engine::Routine angryDoorSound();
};
