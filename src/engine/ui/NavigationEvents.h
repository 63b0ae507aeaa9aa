#pragma once
// What the keyboard or a controller asked of the selected control, and the
// interfaces a component implements to hear it. The event system sends them
// to the first active component implementing the interface on the selected
// object or on the nearest of its parents.

namespace engine {

enum class MoveDirection { Left, Up, Right, Down };

class IMoveHandler {
 public:
  virtual ~IMoveHandler() = default;
  virtual void OnMove(MoveDirection direction) = 0;
};
/// Return, Space or the controller's A.
class ISubmitHandler {
 public:
  virtual ~ISubmitHandler() = default;
  virtual void OnSubmit() = 0;
};
/// Escape or the controller's B: back out of what is open. A handler with
/// nothing open to back out of lets it go on to the next one up (a closed
/// drop-down to the page it sits on).
class ICancelHandler {
 public:
  virtual ~ICancelHandler() = default;
  virtual void OnCancel() = 0;
  virtual bool WantsCancel() const { return true; }
};

}  // namespace engine
