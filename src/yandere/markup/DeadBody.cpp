/*
 * Puts the body into a locker: parent and pose first, then the limbs are released and the object
 * is shown.
 */
#include "yandere/markup/DeadBody.h"

#include "engine/core/Log.h"

void DeadBody::PutInsideLocker(engine::Transform& locker) {
  transform()->SetParent(&locker, false);
  // Set after parenting, because the pose is measured from the locker.
  transform()->localPosition = pos;
  transform()->setLocalEulerAngles(rot);
  transform()->localScale = scale;
  if (BodyForceRole* force = bodyForce.get()) force->ActivateBodyParts();
  else engine::Log::Warning(name() + ": DeadBody has no bodyForce; its limbs stay as they hang");
  gameObject()->SetActive(true);
}
