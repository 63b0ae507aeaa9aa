#pragma once
// A door, drawer, lever, valve or movable part the player (and, for doors, the
// yandere) operates in place. It owns the lock and key model of doors and
// drawers, opens and closes them by playing named legacy clips (or follows the
// hinge angle of a dragged door), plays their sounds, fires the designer's
// events and tells the yandere when a door is used near her.
//
// Uses arrive as the message "UseObject" (a missing flag reads as false). A
// locked object with its key unlocks first: the unlock sound plays at once and
// the object opens 0.1 s later from the side it was used from, and the key
// leaves the inventory and (by the message "RemoveKeyFromHand" to the player
// object) the player's hand. The yandere, her mood, the power puzzle and the
// door's AI marker are found by their roles (InteractionRoles.h).
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/UIEvent.h"
#include "game/Roles.h"
#include "interaction/DynamicTypes.h"
#include "kit/RandomPicker.h"

class Inventory;
class YandereRole;
class YandereMoodRole;

class DynamicObject : public LockableRole, public TitledObjectRole {
 public:
  static constexpr const char* kGameManagerName = "GAMEMANAGER";
  static constexpr const char* kPowerPuzzleHint = "解决下面的电路连接。";
  /// Seconds between the unlock sound and the opening.
  static constexpr float kUnlockDelay = 0.1f;
  /// Units within which a used door calls the yandere.
  static constexpr float kDoorAlertDistance = 30.0f;
  /// Units within which the enraged yandere holds a door shut.
  static constexpr float kEnragedBlockDistance = 3.0f;
  /// Units within which she keeps an open locker from being closed.
  static constexpr float kLockerBlockDistance = 2.0f;

  DynamicObject();

  kit::RandomPicker rand;
  engine::Ref<Inventory> inventory;
  engine::Ref<engine::HingeJoint> Joint;
  Type_Dynamic dynamicType = Type_Dynamic::Door;
  Type_Use useType = Type_Use::Normal;
  Type_Interact interactType = Type_Interact::Animation;
  Type_Key keyType = Type_Key::Script;
  engine::Ref<engine::Animation> m_Animation;
  /// A lever goes up, a valve completes, a movable part reaches its spot.
  engine::UIEvent<> InteractEvent;
  /// A lever goes down again.
  engine::UIEvent<> DisabledEvent;
  /// Hint of the drag controller for a locked or jammed object pulled without its key.
  std::string customText;
  /// Inventory item id of the key; -1 for none.
  int32_t keyID = -1;
  /// Set by a restored game: the next event of a restored lever or valve is not fired.
  bool loadDisabled = false;
  /// Opening clips (the second from the other side) and closing clips.
  std::string useAnim, useAnim2, backUseAnim, backUseAnim2;
  /// The other wing of a double door, used and unlocked with this one.
  engine::Ref<DynamicObject> attachedDoor;
  /// A locked or jammed door opens by itself once all its planks are knocked off.
  bool useJammedPlanks = false;
  std::vector<engine::Ref<engine::Rigidbody>> Planks;
  bool isOpened = false;
  /// Degrees about the vertical axis, taken when enabled.
  float defaultAngle = 0.0f, minCloseAngle = 0.0f, maxCloseAngle = 0.0f;
  /// Movable part: test local x (true) or local z (false).
  bool moveWithX = false;
  /// Local positions a dragged drawer is clamped into (units).
  engine::Vector2 minMaxMove{0.0f, 0.0f};
  /// Lever: read the local x angle instead of the local y angle.
  bool reverseMove = false;
  /// Movable part: the local coordinate at which InteractEvent fires.
  float InteractPos = 0.0f;
  /// Dragged lever: degrees at or beyond which it counts as up.
  float stopAngle = 0.0f;
  bool lockOnUp = false;
  bool isUp = false;
  std::vector<engine::AudioClipPtr> valveTurnSounds;
  /// Seconds between two ratchet sounds.
  float valveSoundAfter = 0.0f;
  /// Degrees per use and seconds per turn, for the drag controller.
  float valveTurnSpeed = 0.0f;
  float valveTurnTime = 0.0f;
  bool turnSound = false;
  bool valveInvoked = false;
  /// Volume (0..1) of the lock, unlock, open and close sounds.
  float m_Volume = 1.0f;
  engine::AudioClipPtr Open, Close, LockedTry, UnlockSound, LeverUpSound;
  bool DebugAngle = false;
  /// Valve progress 0..1.
  float rotateValue = 0.0f;
  bool isHolding = false;
  bool Hold = false;
  bool hasKey = false;
  bool isLocked = false;
  bool IsLocked() const override { return isLocked; }
  bool isInvoked = false;
  /// Degrees, refreshed every frame.
  float Angle = 0.0f;
  /// A use found the object locked (the crosshair reads it).
  bool FoundLocked = false;
  bool isPlayed = false;
  /// An unlock is under way or done; stops a second attempt.
  bool onceUnlock = false;
  engine::Ref<engine::Transform> collisionObject, oldCollisionObjectParent;
  bool isYandereSlam = false;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnCollisionExit(const engine::Collision& collision) override;

  void UseObject(bool otherWay);
  void YandereUseObject(bool otherWay);
  void TryUnlock(bool otherWay);
  bool CheckHasKey() const;
  void UnlockDoor();
  void LoadUnlock() { isLocked = false; }
  void SetOnceUnlocked() { onceUnlock = false; }
  void ParseUseType(int value) { useType = static_cast<Type_Use>(value); }
  bool GetLockStatus() const { return useType == Type_Use::Locked || useType == Type_Use::Jammed; }
  TitleKind TitleKindOf() const override { return static_cast<TitleKind>(dynamicType); }
  bool AnimationInteract() const override { return interactType == Type_Interact::Animation; }
  bool TitleLocked() const override { return isLocked; }
  bool TitleOpenOrOn() const override { return dynamicType == Type_Dynamic::Lever ? isUp : isOpened; }
  bool CanLockType() const { return dynamicType == Type_Dynamic::Door || dynamicType == Type_Dynamic::Drawer; }
  bool GetJointType() const { return dynamicType == Type_Dynamic::Door || dynamicType == Type_Dynamic::Lever; }
  // Animation events on the door clips.
  void DoorOpenEvent();
  void DoorCloseEvent();
  void SlamOpenDoorEvent();

  engine::MessageTable Messages() const override;

 private:
  bool IsDoorName() const;
  bool IsAnimationPlaying() const;
  /// True when a use must first try the lock (and so goes no further).
  bool StopsAtLock(bool otherWay);
  bool BlockedForPlayer();
  void OpenOrClose(bool otherWay, bool& passOn);
  void YandereOpenOrClose(bool otherWay, bool& passOn);
  void PlayClip(const std::string& clipName, float speed = 0.0f);
  void PlaySound(const engine::AudioClipPtr& clip, float volume) const;
  void SetCarving(bool on) const;
  void AlertNearbyYandere() const;
  void SetHingeFree(bool free) const;
  // Per frame, by kind (DynamicObjectFrame.cpp).
  void UpdateLockState();
  void UpdateDoor();
  void UpdatePlanks();
  void UpdateDraggedDoor();
  void UpdateLever();
  void UpdateDraggedLever();
  void UpdateValve();
  void UpdateMovablePart();
  void SetBodyMode(bool kinematic, bool gravity) const;
  // Timed sequences.
  engine::Routine unlockSequence(bool otherWay);
  engine::Routine eventSequence();
  engine::Routine leverSoundSequence();
  engine::Routine valveSoundSequence();
  YandereRole* ActiveYandere() const;
  YandereMoodRole* Mood() const;

  bool passingOn_ = false;  // telling the other wing of a double door
};
