#pragma once
// A clickable collider on one side of a door that hands the use on to the door;
// the node on the far side opens it the other way.
#include "engine/core/Component.h"
#include "interaction/DynamicObject.h"

class DynamicNode : public engine::Component, public TitledObjectRole {
 public:
  // A title on the node reads its door.
  TitleKind TitleKindOf() const override { return door ? door->TitleKindOf() : TitleKind::Door; }
  bool AnimationInteract() const override { return door && door->AnimationInteract(); }
  bool TitleLocked() const override { return IsDoorLocked(); }
  bool TitleOpenOrOn() const override { return IsDoorOpened(); }
  /// This node opens the door the other way.
  bool isSide = false;
  engine::Ref<DynamicObject> door;

  void UseObject();
  void YandereUseObject();
  bool IsDoorLocked() const { return door && door->isLocked; }
  bool IsDoorOpened() const { return door && door->isOpened; }

  engine::MessageTable Messages() const override;

 private:
  /// The door to hand a use to, or null (with a log line) when there is none or the player cannot act.
  DynamicObject* DoorToUse() const;
};
