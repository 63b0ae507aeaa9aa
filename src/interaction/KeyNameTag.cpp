/*
 * Finds a key's label and writes the room name on it.
 */
#include "interaction/KeyNameTag.h"

#include "engine/core/Log.h"

void KeyNameTag::Awake() {
  if (textMesh) return;
  const auto& children = transform()->children();
  // Only the first child is searched, so a label placed further down must be assigned beforehand.
  if (!children.empty()) textMesh = children.front()->GetComponent<engine::TextMesh>();
  if (!textMesh) engine::Log::Warning(name() + ": KeyNameTag has no textMesh and its first child carries none; the key shows no label");
}

void KeyNameTag::SetKey(int32_t id, const std::string& name) {
  keyId = id;
  roomName = name;
  if (textMesh) textMesh->text = name;
}
