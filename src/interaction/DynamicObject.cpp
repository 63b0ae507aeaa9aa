/*
 * Works the lock, movement and sounds of an object from three sides: the player's use, the
 * yandere's use and events on the clips. Both uses try the lock first, then play a clip and pass
 * the use to the attached wing. Unlocking does not open anything directly: TryUnlock starts
 * unlockSequence, which clears isLocked after a delay and calls UseObject again. The lock state
 * lives in isLocked, onceUnlock and hasKey between these calls, while passingOn_ keeps two linked
 * wings from calling each other without end.
 */
#include "interaction/DynamicObject.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/Collision.h"
#include "game/VELK_GameManager.h"
#include "interaction/InteractionRoles.h"
#include "interaction/Inventory.h"

namespace {
bool Contains(const std::string& name, const char* part) { return name.find(part) != std::string::npos; }
}  // namespace

DynamicObject::DynamicObject() = default;

// --- creation -------------------------------------------------------------

void DynamicObject::Awake() {
  if (!m_Animation) m_Animation = GetComponent<engine::Animation>();
  switch (dynamicType) {
    case Type_Dynamic::Lever:
      isLocked = false;
      break;
    case Type_Dynamic::Drawer:
      // Any use type but Normal locks a drawer, while a door asks GetLockStatus, which names
      // Locked and Jammed.
      isLocked = useType != Type_Use::Normal;
      break;
    case Type_Dynamic::Door:
      if (interactType == Type_Interact::Mouse) {
        Joint = GetComponent<engine::HingeJoint>();
        if (!Joint) {
          const engine::GameObject* parent = gameObject()->ParentObject();
          engine::Log::Error((parent ? parent->name() : name()) + " requires Hinge Joint Component!");
          return;
        }
      }
      isLocked = GetLockStatus();
      // A dragged door has no clip to hold it shut, so its lock is a body that cannot rotate.
      if (interactType == Type_Interact::Mouse) SetHingeFree(!isLocked);
      break;
    case Type_Dynamic::Valve:
    case Type_Dynamic::MovableInteract:
      break;
  }
}

void DynamicObject::OnEnable() {
  defaultAngle = transform()->eulerAngles().y;
  // Ten degrees either side of the resting angle: a door enabled at 90 gets 80 to 100.
  minCloseAngle = defaultAngle - 10.0f;
  maxCloseAngle = defaultAngle + 10.0f;
}

void DynamicObject::Start() {
  // An inventory already assigned is kept. Otherwise the manager's own reference is preferred,
  // then a component on the same object.
  if (inventory) return;
  engine::GameObject* manager = engine()->Find(kGameManagerName);
  VELK_GameManager* game = manager ? manager->GetComponent<VELK_GameManager>() : nullptr;
  if (game) inventory = dynamic_cast<Inventory*>(game->inventoryScript.get());
  if (!inventory && manager) inventory = manager->GetComponent<Inventory>();
}

// --- the player's use -----------------------------------------------------

bool DynamicObject::StopsAtLock(bool otherWay) {
  // Once onceUnlock is set, a further use during the unlock delay neither plays the locked sound
  // nor takes a second key.
  if (!CanLockType() || onceUnlock || !isLocked) return false;
  FoundLocked = true;
  if (LockedTry && !CheckHasKey()) PlaySound(LockedTry, m_Volume);
  TryUnlock(otherWay);
  return true;
}

void DynamicObject::UseObject(bool otherWay) {
  if (passingOn_) return;  // the other wing of a double door telling us back
  // The result can be ignored here: isLocked stays set until unlockSequence clears it, so the
  // check below ends the use.
  StopsAtLock(otherWay);
  const bool moves =
      dynamicType == Type_Dynamic::Door || dynamicType == Type_Dynamic::Drawer || dynamicType == Type_Dynamic::Lever;
  if (interactType != Type_Interact::Animation || isLocked || !moves) return;
  if (!IsAnimationPlaying()) {
    // Hold is tested first because BlockedForPlayer has effects of its own, such as showing the
    // hint or switching carving off.
    if (Hold || BlockedForPlayer()) return;
    bool passOn = false;
    OpenOrClose(otherWay, passOn);
    if (attachedDoor) {
      passingOn_ = true;
      // The other wing applies its own lock and block checks, so it may stay put while this one
      // moves.
      attachedDoor->UseObject(passOn);
      passingOn_ = false;
    }
    if (IsDoorName()) {
      // While she is in the LockRoomAndCount state the player's doors do not call her.
      YandereRole* yandere = ActiveYandere();
      if (yandere && yandere->AIStateValue() != AIStateNumber::LockRoomAndCount) AlertNearbyYandere();
    }
  }
  if (!Hold && dynamicType == Type_Dynamic::Lever) {
    StartCoroutine(eventSequence());
    // With lockOnUp the first use is final: Hold turns later ones away above.
    Hold = lockOnUp;
  }
}

bool DynamicObject::BlockedForPlayer() {
  // The object's name selects the rule. Power switch and locker must match exactly; a door only
  // has to contain its word.
  const std::string& objectName = name();
  if (objectName == DynamicName::PowerSwitch) {
    auto* doors = engine()->FindObjectOfType<DoorKeyManagerRole>();
    if (!doors)
      engine::Log::Warning(objectName +
                           ": no door-and-key manager in the scene; the electric puzzle counts as unsolved");
    if (!doors || !doors->ElectricPuzzleSolved()) {
      if (VELK_GameManager::instance) VELK_GameManager::instance->ShowHint(kPowerPuzzleHint);
      return true;
    }
  }
  YandereRole* yandere = ActiveYandere();
  // Applies to an open locker only, so she can prevent closing but not opening.
  if (objectName == DynamicName::Locker && yandere && isOpened &&
      yandere->DistanceReachedPlayerAndAI(kLockerBlockDistance)) {
    return true;
  }
  if (IsDoorName()) {
    YandereMoodRole* mood = Mood();
    if (yandere && mood && mood->IsEnraged() && yandere->DistanceReachedPlayerAndAI(kEnragedBlockDistance)) return true;
    // Reached only when the door may move, so a refused use leaves carving as it was.
    // DoorOpenEvent turns it on again.
    SetCarving(false);
  }
  return false;
}

void DynamicObject::OpenOrClose(bool otherWay, bool& passOn) {
  const std::string& objectName = name();
  if (isOpened) {
    // Local angles read 0 to 360, so a wing swung to -90 reads 270 and takes backUseAnim, while
    // one at 90 takes backUseAnim2. Switches and drawers take the first clip at any angle; a
    // locker name overrides everything and takes the second.
    const bool backClip = (transform()->localEulerAngles().y > 269.0f || Contains(objectName, DynamicName::Switch) ||
                           Contains(objectName, DynamicName::Draws)) &&
                          !Contains(objectName, DynamicName::Locker);
    PlayClip(backClip ? backUseAnim : backUseAnim2);
    // Only drawers sound here; a door's closing sound waits for DoorCloseEvent on its clip.
    if (dynamicType == Type_Dynamic::Drawer && Close) PlaySound(Close, m_Volume);
    if (dynamicType == Type_Dynamic::Lever) StartCoroutine(leverSoundSequence());
    isOpened = false;
    passOn = false;
  } else {
    PlayClip(otherWay ? useAnim2 : useAnim);
    if (Open) PlaySound(Open, m_Volume);
    if (dynamicType == Type_Dynamic::Lever) StartCoroutine(leverSoundSequence());
    isOpened = true;
    // The wings mirror each other: used with false, this one plays useAnim and tells the other
    // true, which then plays useAnim2. Closing ignores the direction.
    passOn = !otherWay;
  }
}

// --- the upset yandere's use ----------------------------------------------

void DynamicObject::YandereUseObject(bool otherWay) {
  if (passingOn_) return;
  StopsAtLock(otherWay);
  // Only doors respond to her, and BlockedForPlayer is not consulted, as its rules are for the
  // player.
  if (interactType != Type_Interact::Animation || isLocked || dynamicType != Type_Dynamic::Door ||
      IsAnimationPlaying() || Hold) {
    return;
  }
  if (IsDoorName()) SetCarving(false);
  bool passOn = false;
  YandereOpenOrClose(otherWay, passOn);
  if (attachedDoor) {
    passingOn_ = true;
    attachedDoor->YandereUseObject(passOn);
    passingOn_ = false;
  }
  if (IsDoorName()) AlertNearbyYandere();
}

void DynamicObject::YandereOpenOrClose(bool otherWay, bool& passOn) {
  // She kicks: twice the speed, and the clips keep it afterwards.
  constexpr float kKickSpeed = 2.0f;
  if (isOpened) {
    PlayClip(transform()->localEulerAngles().y > 269.0f ? backUseAnim : backUseAnim2, kKickSpeed);
    isOpened = false;
    passOn = false;
  } else {
    // Set before the clip starts, since SlamOpenDoorEvent on that clip acts only while it is true.
    isYandereSlam = true;
    PlayClip(otherWay ? useAnim2 : useAnim, kKickSpeed);
    if (Open) PlaySound(Open, m_Volume);
    isOpened = true;
    passOn = !otherWay;
  }
}

// --- keys -----------------------------------------------------------------

bool DynamicObject::CheckHasKey() const {
  // Asked afresh each time, so an item key counts only while it is in the inventory.
  if (keyType == Type_Key::Inventory) return inventory && inventory->CheckItemIDInventory(keyID);
  return hasKey;
}

void DynamicObject::TryUnlock(bool otherWay) {
  if (keyType == Type_Key::Script) {
    if (!hasKey) return;
    if (UnlockSound) PlaySound(UnlockSound, m_Volume);
    StartCoroutine(unlockSequence(otherWay));
    // Blocks another attempt during the delay, when isLocked is still true.
    onceUnlock = true;
    if (attachedDoor) attachedDoor->onceUnlock = true;
    return;
  }
  if (!inventory) {
    engine::Log::Error("Inventory script is not set!");
    return;
  }
  // An id of -1 means no key fits. The locked sound has already been played by StopsAtLock.
  if (keyID == -1 || !inventory->CheckItemIDInventory(keyID)) return;
  hasKey = true;
  if (UnlockSound) PlaySound(UnlockSound, m_Volume);
  StartCoroutine(unlockSequence(otherWay));
  if (attachedDoor) {
    attachedDoor->onceUnlock = true;
    // The other wing is freed at once, so it is no longer locked when the delayed use is passed on
    // to it.
    attachedDoor->isLocked = false;
  }
  inventory->RemoveItem(keyID);
  onceUnlock = true;
  // The key in the player's hand goes with the one in the inventory.
  if (VELK_GameManager::instance && VELK_GameManager::instance->Player) {
    engine()->SendMessage(VELK_GameManager::instance->Player, "RemoveKeyFromHand");
  }
}

void DynamicObject::UnlockDoor() {
  if (!isLocked) return;
  if (UnlockSound) PlaySound(UnlockSound, m_Volume);
  isLocked = false;
  // Unlocks without a key and without opening. Clearing this lets StopsAtLock work again if the
  // object is locked later.
  onceUnlock = false;
}

engine::Routine DynamicObject::unlockSequence(bool otherWay) {
  co_await engine::WaitForSeconds(kUnlockDelay);
  // Must come before the use at the end, which would otherwise stop at isLocked.
  isLocked = false;
  if (auto* marker = GetComponent<AIInteractibleRole>()) marker->UnlockRoom();
  if (YandereRole* yandere = ActiveYandere()) {
    const int state = yandere->AIStateValue();
    // Opening the room or locker she is waiting in gives the player away.
    if (state == AIStateNumber::WaitInsideRoom || state == AIStateNumber::HideInsideLocker) {
      yandere->AlertToPlayerPosition(true, false);
    }
    yandere->isActive = true;
  } else if (VELK_GameManager* manager = VELK_GameManager::instance) {
    // Switched off after a kidnap: the first door the player opens wakes her from her sleep.
    PlayerControllerRole* player = manager->playerController.get();
    if (player && player->numberOfTimesKidnapped > 0) manager->RespawnYandereBack();
  }
  // Goes through the ordinary use, so BlockedForPlayer can still refuse and leave the object
  // unlocked but closed. One that is dragged by mouse is only unlocked.
  UseObject(otherWay);
}

// --- animation events -----------------------------------------------------

void DynamicObject::DoorOpenEvent() {
  if (!IsDoorName()) return;
  if (ActiveYandere()) {
    if (YandereMoodRole* mood = Mood()) mood->TriggerDoorOpenCloseEvent();
  }
  SetCarving(true);
  // Ends the slam, so on a clip the slam event has to fire before this one.
  isYandereSlam = false;
}

void DynamicObject::DoorCloseEvent() {
  if (!Close) return;
  PlaySound(Close, m_Volume);
  if (!IsDoorName()) return;
  SetCarving(false);
  if (ActiveYandere()) {
    if (YandereMoodRole* mood = Mood()) mood->TriggerDoorOpenCloseEvent();
  }
}

void DynamicObject::SlamOpenDoorEvent() {
  // An ordinary opening may play the same clip, so the event does nothing unless she kicked the
  // door.
  if (!isYandereSlam) return;
  if (auto* marker = GetComponent<AIInteractibleRole>()) marker->BreakGlassWindow();
  if (YandereRole* yandere = engine()->FindObjectOfType<YandereRole>()) yandere->SlamOnPlayerFace();
}

// --- drawers carry loose objects ------------------------------------------

void DynamicObject::OnCollisionEnter(const engine::Collision& collision) {
  // A drawer carries one object at a time; others that touch it are ignored until the first
  // leaves.
  if (dynamicType != Type_Dynamic::Drawer || !collision.rigidbody || collisionObject) return;
  collisionObject = collision.rigidbody->transform();
  oldCollisionObjectParent = collisionObject->parent();
  collisionObject->SetParent(transform());
}

void DynamicObject::OnCollisionExit(const engine::Collision& collision) {
  // Contacts with other bodies also end here, and only the carried one may be released.
  if (!collisionObject || !collision.rigidbody || collision.rigidbody->transform() != collisionObject.get()) return;
  collisionObject->SetParent(oldCollisionObjectParent);
  collisionObject.reset();
  oldCollisionObjectParent.reset();
}

// --- helpers --------------------------------------------------------------

bool DynamicObject::IsDoorName() const { return Contains(name(), DynamicName::Door); }

bool DynamicObject::IsAnimationPlaying() const { return m_Animation && m_Animation->isPlaying(); }

void DynamicObject::PlayClip(const std::string& clipName, float speed) {
  if (!m_Animation) {
    engine::Log::Error(name() + ": no legacy animation (m_Animation) to play '" + clipName + "'");
    return;
  }
  engine::AnimationState* state = (*m_Animation)[clipName];
  if (!state) return;  // the animation component names the missing clip
  // Zero, the default, leaves the clip's speed as it stands.
  if (speed > 0.0f) state->speed = speed;
  m_Animation->Play(clipName);
}

void DynamicObject::PlaySound(const engine::AudioClipPtr& clip, float volume) const {
  if (clip) engine::AudioSource::PlayClipAtPoint(*engine(), clip, transform()->position(), volume);
}

void DynamicObject::SetCarving(bool on) const {
  auto* obstacle = GetComponent<engine::NavMeshObstacle>();
  if (!obstacle) return;
  // With carving on, the obstacle is cut out of the navigation mesh and paths go round it; with it
  // off, they run through.
  obstacle->carveOnlyStationary = on;
  obstacle->carving = on;
}

void DynamicObject::AlertNearbyYandere() const {
  YandereRole* yandere = ActiveYandere();
  // Strictly nearer than the limit: at 29.9 units she is called, at exactly 30 she is not.
  if (yandere && yandere->GetPlayerDistance() < kDoorAlertDistance) yandere->AlertToPlayerPosition(false, false);
}

void DynamicObject::SetHingeFree(bool free) const {
  // Runs every frame for dragged doors: a changed body is rebuilt, so touch it only on a change.
  auto* body = GetComponent<engine::Rigidbody>();
  // Equal values mean the body is in the wrong state: free is true and rotation is still frozen,
  // or the reverse.
  if (body && body->freezeRotation() == free) body->setFreezeRotation(!free);
  if (Joint) Joint->useLimits = free;
}

// Searched for on every call and null when none is found, so callers test the result each time.
YandereRole* DynamicObject::ActiveYandere() const { return engine()->FindObjectOfType<YandereRole>(); }

YandereMoodRole* DynamicObject::Mood() const { return engine()->FindObjectOfType<YandereMoodRole>(); }

engine::MessageTable DynamicObject::Messages() const {
  // Built on the first call and shared by all instances. The texts must match what senders and
  // clip events use.
  static const engine::MessageEntry table[] = {
      engine::Message<&DynamicObject::UseObject>("UseObject"),
      engine::Message<&DynamicObject::YandereUseObject>("YandereUseObject"),
      engine::Message<&DynamicObject::UnlockDoor>("UnlockDoor"),
      engine::Message<&DynamicObject::DoorOpenEvent>("DoorOpenEvent"),
      engine::Message<&DynamicObject::DoorCloseEvent>("DoorCloseEvent"),
      engine::Message<&DynamicObject::SlamOpenDoorEvent>("SlamOpenDoorEvent"),
  };
  return table;
}
