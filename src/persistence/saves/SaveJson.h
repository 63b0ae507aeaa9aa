#pragma once
// Reading a saved game member by member. Saves are outside input: a member
// that is missing or of another kind is a log line naming its owner and the
// member, and the caller skips just that value.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "persistence/Corvane/JsonManager/JsonValues.h"

namespace saves {

using Corvane::JsonManager::JsonObject;

template <class T>
std::optional<T> Member(const JsonObject& parent, std::string_view key, const std::string& owner) {
  const auto found = parent.is_object() ? parent.find(key) : parent.end();
  if (found == parent.end()) {
    engine::Log::Warning("Saved game: " + owner + " has no member \"" + std::string(key) + "\"; it keeps its value");
    return std::nullopt;
  }
  try {
    return found->template get<T>();
  } catch (const JsonObject::exception&) {
    engine::Log::Warning("Saved game: " + owner + "'s member \"" + std::string(key) + "\" holds " + found->dump() +
                         ", not a value of its kind; it keeps its value");
    return std::nullopt;
  }
}

/// Reads the member into `value` when it is there and of its kind.
template <class T>
bool Restore(const JsonObject& parent, std::string_view key, const std::string& owner, T& value) {
  std::optional<T> read = Member<T>(parent, key, owner);
  if (read) value = std::move(*read);
  return read.has_value();
}

}  // namespace saves
