#pragma once
// Components of later subsystems that her controller, perception and mood call
// into, reduced to what they ask of them. The real components derive from
// these roles, so the lookups find them by type on her object or in the scene;
// until they exist the lookups find nothing and the step that needs them is
// skipped with a log line.
#include "engine/core/Component.h"
#include "game/Roles.h"
#include "interaction/InteractionRoles.h"

class AIRoom;
namespace engine {
class Camera;
}

/// Her voice lines and face.
class YandereFacialRole : public engine::Component {
 public:
  /// A line is playing.
  virtual bool IsPlaying() const = 0;
  /// Cuts the line playing on her lips.
  virtual void StopLipSync() = 0;
  /// The found-you line; `forced` plays it even when a line is playing.
  virtual void FoundYou(bool forced) = 0;
  virtual void PlayFullLaugh(bool forced) = 0;
  virtual void PlayFullCrazy() = 0;
  /// Starts the wait before her next found-you line.
  virtual void SetFoundYouTimer() = 0;
  virtual void PlaySorryNumber(int number) = 0;
  virtual void PlayIWontAllowNumber(int number) = 0;
  /// The angry line of an anger level; raises her anger when it plays.
  virtual void PlayAngryVoice(int angerLevel, bool forced, bool ignoreDelay) = 0;
  /// The lines of her hunt.
  virtual void HeyYou(bool onlyTwo) = 0;
  virtual void NotHere() = 0;
  virtual void There() = 0;
  virtual void PlayAreYouInTheRoom() = 0;
  virtual void DontHide() = 0;
  virtual void PlayRandomLaugh() = 0;
  // The lines and sounds of her attacks.
  virtual void PlayVoiceNumber(int index) = 0;
  virtual void PlayIntroVoice(int index) = 0;
  virtual void PlayFinalKillingSound() = 0;
  virtual void PlayRandomLaughForce() = 0;
  virtual void PlayRandomSurprise() = 0;
  /// The wait between two of her lines is over.
  virtual bool CheckIfCanSayVoice() const = 0;
  virtual void SetDelayTimeBetweenVoice(float seconds) = 0;
  // The lines of her courting.
  virtual void PlayTakeHealth(int index) = 0;
  virtual void PlayYandereTalk() = 0;
  /// Her count in hide-and-seek: the line of number `count` + 1.
  virtual void PlayCounting(int count) = 0;
};

/// Her footsteps and the music that follows her.
class YandereSoundsRole : public engine::Component {};

/// The shared one-shot sounds and background music.
class SoundManagerRole : public PickupSoundsRole {
 public:
  virtual void PlayTableSlide() = 0;
  virtual void PlayRandomAIDetectedSound() = 0;
  virtual void StopPlayingMisc() = 0;
  virtual void DoorBanging() = 0;
  /// A door she slammed open hits the player.
  virtual void PlayDoorSlam() = 0;
  /// The clunk of the main power lever going down.
  virtual void PlayPowerSwitch() = 0;
};

/// The security cameras as her hunt sees them.
class CctvRole : public engine::Component {
 public:
  /// The camera the monitors switched to last as they followed her (`currentChannelsLive`).
  virtual int CurrentChannelLive() const = 0;
  /// The camera of a channel (`cctvCams[channel]`); none for a channel the system lacks.
  virtual engine::Camera* ChannelCamera(int) const { return nullptr; }
  /// Where she stands to stare into a channel's camera (`camLookAtPosition[channel]`); none when unset.
  virtual engine::Transform* CamLookAtPosition(int) const { return nullptr; }
};

/// The building's power.
class PowerRole : public engine::Component {
 public:
  virtual bool IsPowerOff() const = 0;
};

/// A room's light switch, on the switch's own object.
class LightSwitchRole : public engine::Component, public TitledObjectRole {
 public:
  TitleKind TitleKindOf() const override { return TitleKind::LightSwitch; }
  bool TitleOpenOrOn() const override { return IsOn(); }
  /// Its lights are switched on.
  virtual bool IsOn() const = 0;
  /// Flips it, as the player's or her use does.
  virtual void UseObject() = 0;
};
