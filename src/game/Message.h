#pragma once
// A text an object shows when the player uses it: a hint, a notification or
// an item's name (its own kinds, not a pickup's, which have a "none" first).
#include <string>

#include "engine/core/Component.h"

class Message : public engine::Component {
 public:
  enum class MessageType { Hint = 0, Message = 1, ItemName = 2 };

  MessageType messageType = MessageType::Message;
  std::string message;
};
