#include "yandere/markup/DeadBody.h"

#include "engine/physics/Rigidbody.h"

void DeadBody::PutInsideLocker(engine::Transform& locker) {
  transform()->SetParent(&locker, false);
  transform()->localPosition = pos;
  transform()->setLocalEulerAngles(rot);
  transform()->localScale = scale;
  ActivateBodyParts();
  gameObject()->SetActive(true);
}

void DeadBody::ActivateBodyParts() {
  for (engine::Rigidbody* part : gameObject()->GetComponentsInChildren<engine::Rigidbody>(true)) {
    part->setIsKinematic(false);
    part->setUseGravity(true);
  }
}
