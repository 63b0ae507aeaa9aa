#pragma once
// What a pointer did, and the interfaces a component implements to hear it.
// The event system calls the first active component implementing the interface
// on the object under the pointer or on the nearest of its parents.
#include "engine/core/Math.h"

namespace engine {

class GameObject;

struct PointerEventData {
  /// Screen pixels, origin bottom-left.
  Vector2 position{0.0f, 0.0f};
  /// Movement since the last pointer event.
  Vector2 delta{0.0f, 0.0f};
  Vector2 pressPosition{0.0f, 0.0f};
  /// The topmost widget under the pointer, or null.
  GameObject* hovered = nullptr;
  /// The object that took the press, or null.
  GameObject* pressed = nullptr;
  bool dragging = false;
};

class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(const PointerEventData& data) = 0;
};
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(const PointerEventData& data) = 0;
};
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& data) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& data) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& data) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(const PointerEventData& data) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(const PointerEventData& data) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(const PointerEventData& data) = 0;
};
class IDropHandler {
 public:
  virtual ~IDropHandler() = default;
  virtual void OnDrop(const PointerEventData& data) = 0;
};

}  // namespace engine
