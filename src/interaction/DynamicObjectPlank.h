#pragma once
// A board nailed across a jammed door. Knocked off, it falls under physics and
// the door drops it from its planks; the last one gone unjams the door.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/physics/Rigidbody.h"

class DynamicObjectPlank : public engine::Component {
 public:
  /// Push strength; the force is ten times this (newtons).
  float strenght = 1.0f;
  engine::AudioClipPtr woodCrack;
  engine::Ref<engine::Rigidbody> plankRB;
  /// The player's root object, found before the first frame.
  engine::Ref<engine::GameObject> player;
  engine::Ref<engine::AudioSource> audioSource;

  void Awake() override;
  void Start() override;
  void UseObject();

  engine::MessageTable Messages() const override;
};
