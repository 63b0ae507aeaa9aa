#pragma once
// The JSON of saved games, and how the game's value types appear in it:
// vectors as objects with the number members "x", "y" ("z", "w"), quaternions
// as "x", "y", "z", "w".
//
// Objects keep their member order (the order of the written file) in an
// indexed map, so reading a save takes time in proportion to its size. Numbers
// convert only into a type that holds them: 2.5e24 as an int, or 4294967296 as
// a 32-bit unsigned, is a conversion error instead of a wrapped value.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "persistence/Corvane/Helper/IndexedMap.h"

namespace Corvane::JsonManager {

/// Whether the number `json` holds fits a T.
template <class T, class Json>
bool NumberFits(const Json& json) {
  // The library also hands out an unsigned number as a signed one, so ask for unsigned first.
  const auto* positive = json.template get_ptr<const typename Json::number_unsigned_t*>();
  const auto* whole = json.template get_ptr<const typename Json::number_integer_t*>();
  const auto* real = json.template get_ptr<const typename Json::number_float_t*>();
  if constexpr (std::is_floating_point_v<T>) {
    return !real || std::abs(*real) <= static_cast<double>(std::numeric_limits<T>::max());
  } else {
    if (positive) return std::in_range<T>(*positive);
    if (whole) return std::in_range<T>(*whole);
    // Whole numbers are cut towards zero, so anything below the next power of two fits.
    return !real || (*real >= static_cast<double>(std::numeric_limits<T>::min()) &&
                     *real < std::ldexp(1.0, std::numeric_limits<T>::digits));
  }
}

/// The library's conversions, with numbers checked against the target's range.
template <class T, class SFINAE = void>
struct CheckedSerializer : nlohmann::adl_serializer<T, SFINAE> {};

template <class T>
struct CheckedSerializer<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>>
    : nlohmann::adl_serializer<T> {
  template <class Json>
  static void from_json(const Json& json, T& value) {
    if (!NumberFits<T>(json))
      throw Json::out_of_range::create(406, "the number " + json.dump() + " is out of the range of the asked type", &json);
    nlohmann::adl_serializer<T>::from_json(json, value);
  }
};

using JsonObject = nlohmann::basic_json<Helper::IndexedMap, std::vector, std::string, bool, std::int64_t, std::uint64_t,
                                        double, std::allocator, CheckedSerializer>;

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
