#pragma once
// The name tag every key in the world carries: which room it opens and the
// inventory item it becomes. Its 3D label shows the room name; picking the
// key up puts it in the player's hand under that name.
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/TextMesh.h"

class KeyNameTag : public engine::Component {
 public:
  std::string roomName;
  /// The inventory item id of the key (the room's key id).
  int32_t keyId = -1;
  /// Taken on creation from the first child when unset.
  engine::Ref<engine::TextMesh> textMesh;

  void Awake() override;
  /// Names the key's room and id, and writes the name on its label.
  void SetKey(int32_t id, const std::string& name);
};
