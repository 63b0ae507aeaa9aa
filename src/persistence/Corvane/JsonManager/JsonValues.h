#pragma once
// How the game's value types appear in saved games: vectors as objects with the
// number members "x", "y" ("z", "w"), quaternions as "x", "y", "z", "w".
#include <charconv>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace Corvane::JsonManager {

using JsonObject = nlohmann::ordered_json;

/// A float as the JSON number its shortest text reads as, so 0.1f is written
/// "0.1" rather than the double nearest to it ("0.10000000149011612").
inline double JsonFloat(float value) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text - 1, value).ptr;
  *end = '\0';
  return std::strtod(text, nullptr);
}

}  // namespace Corvane::JsonManager

namespace nlohmann {

template <>
struct adl_serializer<engine::Vector2> {
  template <class Json>
  static void to_json(Json& j, const engine::Vector2& v) {
    j = Json{{"x", Corvane::JsonManager::JsonFloat(v.x)}, {"y", Corvane::JsonManager::JsonFloat(v.y)}};
  }
  template <class Json>
  static void from_json(const Json& j, engine::Vector2& v) {
    v = {j.at("x").template get<float>(), j.at("y").template get<float>()};
  }
};

template <>
struct adl_serializer<engine::Vector3> {
  template <class Json>
  static void to_json(Json& j, const engine::Vector3& v) {
    using Corvane::JsonManager::JsonFloat;
    j = Json{{"x", JsonFloat(v.x)}, {"y", JsonFloat(v.y)}, {"z", JsonFloat(v.z)}};
  }
  template <class Json>
  static void from_json(const Json& j, engine::Vector3& v) {
    v = {j.at("x").template get<float>(), j.at("y").template get<float>(), j.at("z").template get<float>()};
  }
};

template <>
struct adl_serializer<engine::Vector4> {
  template <class Json>
  static void to_json(Json& j, const engine::Vector4& v) {
    using Corvane::JsonManager::JsonFloat;
    j = Json{{"x", JsonFloat(v.x)}, {"y", JsonFloat(v.y)}, {"z", JsonFloat(v.z)}, {"w", JsonFloat(v.w)}};
  }
  template <class Json>
  static void from_json(const Json& j, engine::Vector4& v) {
    v = {j.at("x").template get<float>(), j.at("y").template get<float>(), j.at("z").template get<float>(),
         j.at("w").template get<float>()};
  }
};

template <>
struct adl_serializer<engine::Quaternion> {
  template <class Json>
  static void to_json(Json& j, const engine::Quaternion& q) {
    using Corvane::JsonManager::JsonFloat;
    j = Json{{"x", JsonFloat(q.x)}, {"y", JsonFloat(q.y)}, {"z", JsonFloat(q.z)}, {"w", JsonFloat(q.w)}};
  }
  template <class Json>
  static void from_json(const Json& j, engine::Quaternion& q) {
    // glm's constructor takes w first.
    q = engine::Quaternion(j.at("w").template get<float>(), j.at("x").template get<float>(),
                           j.at("y").template get<float>(), j.at("z").template get<float>());
  }
};

}  // namespace nlohmann
