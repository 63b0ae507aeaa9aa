#pragma once
// The game's background audio and shared one-shot sounds, one per scene,
// reached through `instance`. Every physics step it blends the ambient
// background and the chase music by her chase and temper, and raises the
// danger sound while the player struggles in an attack.
//
// Volumes 0..1; the blend moves a volume or pitch by one unit per second.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "yandere/ai/SoundClipTable.h"
#include "yandere/ai/YandereRoles.h"

namespace engine {
class AudioSource;
}
class YandereController;

class SoundManager : public SoundManagerRole {
 public:
  // Ceilings of the blend.
  static constexpr float kCalmVolume = 0.2f;
  static constexpr float kViolentMusicVolume = 0.7f;
  static constexpr float kViolentAmbientVolume = 0.4f;
  static constexpr float kViolentPitch = 1.3f;
  /// The danger sound rises five times and falls ten times as fast as the blend.
  static constexpr float kDangerRise = 5.0f;
  static constexpr float kDangerFall = 10.0f;

  /// The one manager; set before its first frame.
  static SoundManager* instance;

  engine::Ref<YandereController> aicontroller;
  /// The ambient background; the source on this object when not set.
  engine::Ref<engine::AudioSource> source;
  engine::Ref<engine::AudioSource> wordsSource;
  std::vector<engine::AudioClipPtr> wordsBackground;
  std::vector<engine::AudioClipPtr> aiDetectedSound;
  /// Three are used.
  std::vector<engine::AudioClipPtr> stabbingSound;
  engine::AudioClipPtr sneakAttackSound, doorSlamDoor, slice, neckStab, gotNeckStabbed;
  engine::Ref<engine::AudioSource> music;
  engine::Ref<engine::AudioSource> danger;
  engine::Ref<engine::AudioSource> misc;
  engine::AudioClipPtr jumpscare, fear, powerSwitch, doorBanging;
  /// Two are used.
  std::vector<engine::AudioClipPtr> tableSlide;
  engine::AudioClipPtr healthPack;
  std::vector<engine::AudioClipPtr> glassSound;
  engine::AudioClipPtr shoesOn, mainBackGroundSound, fearSound, neverFear, woodImpact, doorClose, doorLocked,
      screamEcho, clothsound;
  /// The clips, below the asset folder, read before the first frame when the
  /// scene gave no ambient background; empty reads nothing.
  std::string clipFile = SoundClipTable::kAssetPath;

  void Awake() override;
  void OnDestroy() override;
  void FixedUpdate() override;

  /// Takes every clip and clip list that `table` has by its field name.
  void UseClips(const SoundClipTable& table);

  // One-shots.
  void PutShoesOnSound() override;
  void PlayRandomGlassStepSound();
  /// Her detection has no sound of its own; the call stays so callers need not know.
  void PlayRandomAIDetectedSound() override {}
  void PlaySneakAttackSound();
  void PlayFear();
  void PlayWoodImpact();
  void PlayNeckStab();
  void PlayTableSlide() override;
  void PlayGotNeckStabbed();
  void PlayRandomStab();
  void PlaySlice();
  void StopPlayingMisc() override;
  void PlayHealthPack() override;
  void DoorBanging() override;
  void PlayPowerSwitch() override;
  void PlayJumpScare();
  void PlayAudio(const engine::AudioClipPtr& clip);
  void PlayDoorSlam() override;
  void PlayDoorClose();
  void PlayDoorLocked();
  void PlayScreamEcho();
  void PlayClothSound() override;

  // The ambient background.
  void PlayFearBackground();
  void PlayNeverFearBackground();
  void PlayNormalBackground();

  /// Her spoken background word `index`, unless one is still sounding.
  void PlayWordsBackGround(int index);

 private:
  void PlayOnce(engine::AudioSource* on, const engine::AudioClipPtr& clip, const char* what);
  /// One of the first `usable` clips of `list` (all of them when fewer).
  void PlayRandomOf(const std::vector<engine::AudioClipPtr>& list, size_t usable, const char* what);
  void PlayBackground(const engine::AudioClipPtr& clip, const char* what);
  void BlendBackground(float step);
  void BlendDanger(float step);
};
