#pragma once
// Values that tell their owner when they are assigned, so that what the engine
// keeps worked out from them (world transforms, physics shapes) is redone only
// after a change instead of being compared every step. They read like the value.
// Assign whole values (or use +=, -=, *=, /=): a write through a component
// (`size.x = 1`) or through a non-const reference is not seen.
#include <type_traits>

namespace engine {

/// A value of class type (a vector, a quaternion): it is the value, by inheritance.
template <class T, class Owner, void (Owner::*Changed)()>
class Watched : public T {
 public:
  Watched(Owner* owner, const T& value) : T(value), owner_(owner) {}
  /// A copy is a plain value, tied to no owner.
  Watched(const Watched& other) : T(other), owner_(nullptr) {}
  Watched& operator=(const Watched& other) { return *this = static_cast<const T&>(other); }
  Watched& operator=(const T& value) {
    T::operator=(value);
    if (owner_) (owner_->*Changed)();
    return *this;
  }
  template <class U>
  Watched& operator+=(const U& u) { return *this = static_cast<const T&>(*this) + u; }
  template <class U>
  Watched& operator-=(const U& u) { return *this = static_cast<const T&>(*this) - u; }
  template <class U>
  Watched& operator*=(const U& u) { return *this = static_cast<const T&>(*this) * u; }
  template <class U>
  Watched& operator/=(const U& u) { return *this = static_cast<const T&>(*this) / u; }
  auto operator[](int i) const { return T::operator[](i); }

 private:
  Owner* owner_;
};

/// A plain value (a flag, a number): it reads as the value by conversion.
template <class T, class Owner, void (Owner::*Changed)()>
class WatchedValue {
  static_assert(std::is_arithmetic_v<T>);

 public:
  WatchedValue(Owner* owner, T value) : value_(value), owner_(owner) {}
  WatchedValue(const WatchedValue& other) : value_(other.value_), owner_(nullptr) {}
  WatchedValue& operator=(const WatchedValue& other) { return *this = other.value_; }
  WatchedValue& operator=(T value) {
    value_ = value;
    if (owner_) (owner_->*Changed)();
    return *this;
  }
  operator T() const { return value_; }

 private:
  T value_;
  Owner* owner_;
};

}  // namespace engine
