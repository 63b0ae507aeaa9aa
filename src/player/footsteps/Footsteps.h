#pragma once
// The player's footsteps, heard on every contact of the body with the world.
// This is where the game learns which room, locker and light set the player
// is in: the floor tile last stood on decides them (see UpdateFloorTag).
//
// A floor object without a CustomTag is a level fault: it is reported once and
// the player's room stays as the last tagged tile left it.
//
// The sounds: a touched object's tag picks the `m_Footsteps` entries whose
// `groundTag` matches; a step plays one of their clips and holds the next step
// back for the posture's step length (or until the clip ends). A crawling
// player makes none. The second entry is the ladder's.
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Sequence.h"
#include "engine/physics/Collision.h"
#include "kit/RandomPicker.h"
#include "player/body/PlayerRoles.h"

namespace engine {
class AudioSource;
class CharacterController;
}  // namespace engine
class AIInteractibleObject;
class AIRoom;
class CustomTag;
class PlayerController;

class Footsteps : public FootstepsRole {
 public:
  /// The clips of one surface; each entry draws its own clips, never one twice in a row.
  struct footsteps {
    std::string groundTag;
    std::vector<engine::AudioClipPtr> footstep;
    kit::RandomPicker picker;
  };

  /// Plays every step, landing and ladder rung.
  engine::Ref<engine::AudioSource> soundsGO;
  /// Found on the same object on creation when the level leaves them empty.
  engine::Ref<engine::CharacterController> controller;
  engine::Ref<PlayerController> playerController;
  /// Per surface; the second entry is the ladder's.
  std::vector<footsteps> m_Footsteps;

  float audioVolumeWalk = 0.2f, audioVolumeRun = 0.3f, audioVolumeCrouch = 0.1f, audioVolumeWater = 0.3f;
  /// Seconds from one step to the next when the step does not wait for its clip.
  float stepLengthWalk = 0.75f, stepLengthRun = 0.3f, stepLengthCrouch = 0.75f;
  /// Wait for the clip to end instead, then the extra pause (seconds) when positive.
  bool realStepWalk = false, realStepRun = false, realStepCrouch = false;
  float extraWalkLenght = 0.0f, extraRunLenght = 0.0f, extraCrouchLenght = 0.0f;
  std::string WaterFootstepTag = "Water";

  // --- kept at run time ---
  /// A new step may start.
  bool step = true;
  /// Tag of the object last touched.
  std::string curMat;
  /// Body speed at the last contact (units per second).
  float speed = 0.0f;
  /// The foam of the wading player is on its way out.
  bool isRemovingFoam = false;
  /// The floor tile last stood on.
  engine::Ref<CustomTag> lastFloorTag;
  engine::Ref<engine::GameObject> lastFloor;
  /// The player's room and locker as the floor tiles say; the yandere reads them.
  engine::Ref<AIRoom> currentRoom;
  engine::Ref<AIInteractibleObject> currentLocker;

  void Awake() override;
  void OnEnable() override;
  void OnControllerColliderHit(const engine::ControllerColliderHit& hit) override;

  /// The room and light-set bookkeeping for a touch of `touched`.
  void UpdateFloorTag(engine::GameObject& touched);
  /// Two clips of the surface underfoot, 0.12 s apart: the feet coming down.
  void JumpLand() override;
  /// One clip of the second entry at the walking volume.
  void PlayLadderSound() override;

 private:
  /// How a posture steps.
  struct Gait {
    float volume;
    float length;
    bool realStep;
    float extra;
  };
  Gait WalkGait() const { return {audioVolumeWalk, stepLengthWalk, realStepWalk, extraWalkLenght}; }
  Gait RunGait() const { return {audioVolumeRun, stepLengthRun, realStepRun, extraRunLenght}; }
  Gait CrouchGait() const { return {audioVolumeCrouch, stepLengthCrouch, realStepCrouch, extraCrouchLenght}; }
  Gait WaterGait() const { return {audioVolumeWater, 0.0f, true, 0.0f}; }

  void EnterRoomOrLocker(const CustomTag& tile);
  void LeaveRoom();
  void SetInLocker(bool inLocker);
  /// The floor tag of a "Floor" object, or none (reported once per object).
  CustomTag* FloorTagOf(engine::GameObject& touched);

  /// The gait the body's posture and speed make a step with, or none.
  std::optional<Gait> GaitForSpeed() const;
  void StartStep(const std::string& groundTag, const Gait& gait);
  engine::Routine StepSequence(std::string groundTag, Gait gait);
  engine::Routine LandingSequence();
  void UpdateFoam();
  engine::Routine RemoveFoam();
  bool HasClipsFor(const std::string& groundTag) const;
  void PlayFrom(footsteps& entry, float volume);
  bool CanSound();

  const engine::GameObject* reportedUntagged_ = nullptr;
  bool reportedNoSource_ = false;
  bool reportedNoLadder_ = false;
};
