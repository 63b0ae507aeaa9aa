#pragma once
// The components of other subsystems that the game manager and the script
// manager reach, reduced to the part they play here. Each real component
// derives from its role (the player controller from PlayerControllerRole ...),
// so the lookups below find it without this layer knowing the subsystem; tests
// stand in small fixtures. A lookup that finds nothing is a log line and a
// skipped step.
#include <string>

#include "engine/core/Component.h"

namespace kit {
class FadePanelControl;
}

/// The player's body (movement and condition).
class PlayerControllerRole : public engine::Component {
 public:
  /// Cleared while a lock state freezes the player.
  bool controllable = true;
  /// Being choked or stabbed: the struggle's taps count while it holds.
  bool attacked = false;
  /// Tied to the chair.
  bool boundedInChair = false;
  /// Captures so far; the first one starts the second phase, an unlock after one wakes her.
  int numberOfTimesKidnapped = 0;
  virtual bool IsDead() const = 0;
  /// The body's collider; an ending switches it off with control.
  virtual void SetBodyColliderEnabled(bool enabled) = 0;
  /// The body pulls at the ropes (the chair struggle's every second tap).
  virtual void Resist() = 0;
};

/// The camera rig's sequences, as the endings and the chair struggle reach them.
class CameraSequencesRole : public engine::Component {
 public:
  /// The chair struggle was won: the player frees themself.
  virtual void EscapeKidnap() = 0;
  /// The eyelid overlay; an ending hides it.
  virtual void HideEyeBlink() = 0;
};

/// The yandere as the tutorial screen starts the level.
class YandereTutorialRole : public engine::Component {
 public:
  /// Her per-step routine runs only while set; a door unlock wakes her.
  bool isActive = false;
  /// The opening was seen before: she skips it and starts from her normal position.
  virtual void ResetToNormalPosition() = 0;
};

/// The yandere, as the endings and the kidnap story switch her.
class YandereFlowRole : public YandereTutorialRole {
 public:
  /// She stands still while the escape is shown.
  virtual void EnterGoodEnding() = 0;
  /// Her object and her navigation agent off, for the kidnap story.
  virtual void DeactivateForSecondPhase() = 0;
  /// Back from her sleep, chasing the player who left the registry.
  virtual void GetUpfromSleep() = 0;
};

/// The level's sound director, as far as the chair struggle plays it.
class ClothSoundRole : public engine::Component {
 public:
  virtual void PlayClothSound() = 0;
};

/// The run's chosen difficulty, as far as the reward asks.
class RunDifficultyRole : public engine::Component {
 public:
  virtual bool HardDifficulty() const = 0;
};

/// A door that can be locked (the exit's).
class LockableRole : public engine::Component {
 public:
  virtual bool IsLocked() const = 0;
};

/// The level's save handler, as the retry and the level exit hand over to it.
class SaveHandlerRole : public engine::Component {
 public:
  /// The save last loaded or written in this level; empty when there is none.
  std::string lastSave;
  /// The handler carries the player's state into the next level.
  bool dataBetweenScenes = false;
  /// A full save of this level is being restored (known once the handler is
  /// created): the player is past the chair already.
  bool restoresSavedGame = false;
  virtual void SaveNextSceneData() = 0;
  /// Its fade-panel control; null when it has none.
  virtual kit::FadePanelControl* FadeControl() const = 0;
};

/// The interaction ray on the camera rig.
class InteractManagerRole : public engine::Component {
 public:
  /// While set, the interact manager does not act on what the player looks at.
  bool inUse = false;
};

/// Leaning and the other player functions on the camera rig; switched off while paused or locked.
class PlayerFunctionsRole : public engine::Component {
 public:
  /// The zoom button narrows the view; a weapon in hand takes the zoom over while it is out.
  bool zoomEnabled = false;
};

/// The mouse look on the camera rig; switched off while an object is dragged.
class MouseLookRole : public engine::Component {
 public:
  /// Turns the view to `target`.
  virtual void LookAtTransform(engine::Transform* target) = 0;
};

/// The player's health, on the main camera's root.
class HealthManagerRole : public engine::Component {};

/// The loading screen's tips, as the scene loader uses them: the tip text it
/// shows while the level loads and hides once the prompt comes up.
class TipsManagerRole : public engine::Component {
 public:
  virtual engine::GameObject* TipTextObject() const = 0;
};

/// The player's inventory.
class InventoryRole : public engine::Component {
 public:
  /// Drops item `itemId` to the ground in front of the player; the dropped object, or none.
  virtual engine::GameObject* DropItemGroundAndGet(int itemId) = 0;
};

/// The level's texts in the chosen language.
class LanguageManagerRole : public engine::Component {
 public:
  /// Note text number `index`.
  virtual std::string GetMessageAtIndex(int index) const = 0;
};

/// A usable thing as its title names it: the dynamic objects (doors, drawers,
/// levers) and the lamps and light switches. A side of their components, found
/// among an object's components by a cast.
class TitledObjectRole {
 public:
  /// The dynamic objects keep their dynamic type's numbers.
  enum class TitleKind { Door = 0, Drawer = 1, Lever = 2, Valve = 3, MovableInteract = 4, Lamp = 5, LightSwitch = 6 };
  virtual TitleKind TitleKindOf() const = 0;
  /// Moved by its clips, not dragged: only those have a title.
  virtual bool AnimationInteract() const { return true; }
  virtual bool TitleLocked() const { return false; }
  /// Open (a door or drawer), up (a lever), on (a light).
  virtual bool TitleOpenOrOn() const = 0;

 protected:
  ~TitledObjectRole() = default;
};
