#pragma once
// Operations called by name: messages (`SendMessage`), delayed calls (`Invoke`),
// animation events and designer-bound event lists all look a name up in the
// small table that each component class publishes. No reflection: a class lists
// the operations it answers to, once, next to its declaration:
//
//   MessageTable Messages() const override {
//     static const MessageEntry table[] = {Message<&Door::UseObject>("UseObject")};
//     return table;
//   }
#include <any>
#include <span>
#include <string_view>
#include <type_traits>

namespace engine {

class Component;

/// The one optional argument of a message; empty for none.
using MessageArg = std::any;

struct MessageEntry {
  std::string_view name;
  /// Returns false when the argument does not fit the operation.
  bool (*call)(Component& receiver, const MessageArg& arg);
};

using MessageTable = std::span<const MessageEntry>;

enum class SendMessageOptions { RequireReceiver, DontRequireReceiver };

namespace detail {
template <class T>
struct MethodTraits;
template <class C, class R>
struct MethodTraits<R (C::*)()> {
  using Class = C;
  static constexpr int arity = 0;
};
template <class C, class R, class A>
struct MethodTraits<R (C::*)(A)> {
  using Class = C;
  using Arg = std::remove_cvref_t<A>;
  static constexpr int arity = 1;
};

template <class A>
const A* ArgAs(const MessageArg& arg, A& converted) {
  if (auto exact = std::any_cast<A>(&arg)) return exact;
  // Numbers arrive as whatever literal the caller wrote; accept the usual widenings.
  if constexpr (std::is_arithmetic_v<A>) {
    if (auto i = std::any_cast<int>(&arg)) return &(converted = static_cast<A>(*i));
    if (auto f = std::any_cast<float>(&arg)) return &(converted = static_cast<A>(*f));
    if (auto d = std::any_cast<double>(&arg)) return &(converted = static_cast<A>(*d));
  }
  return nullptr;
}
}  // namespace detail

/// Builds a table entry that calls `Method` (no argument, or one) by name.
template <auto Method>
MessageEntry Message(std::string_view name) {
  using Traits = detail::MethodTraits<decltype(Method)>;
  using C = typename Traits::Class;
  if constexpr (Traits::arity == 0) {
    return {name, [](Component& c, const MessageArg&) {
              (static_cast<C&>(c).*Method)();
              return true;
            }};
  } else {
    using A = typename Traits::Arg;
    return {name, [](Component& c, const MessageArg& arg) {
              A converted{};
              const A* value = detail::ArgAs<A>(arg, converted);
              if (!value) {
                if (arg.has_value()) return false;
                value = &converted;  // no argument given: the operation gets a default value
              }
              (static_cast<C&>(c).*Method)(*value);
              return true;
            }};
  }
}

}  // namespace engine
