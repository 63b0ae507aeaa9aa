/*
 * Turns SDL events into the engine's keys, buttons, axes and pointer in two stages. Handle runs
 * per event: it updates the touches, cursor and summed movement at once, but only queues key,
 * pointer and button changes. Feed runs per frame: it replays that queue into the engine's Input,
 * then adds what is polled from the controller and sets the axes. So touches_ shows the present,
 * while held_, pointerHeld_ and touchButtons_ show the state as far as the queue has been
 * replayed.
 */
#include "app/desktop/SdlInput.h"

#include <cmath>

#include "app/desktop/ControlBindings.h"
#include "engine/core/Log.h"

namespace app {

using engine::KeyCode;

namespace {
// Measured on the stick's whole push, not per axis: (0.1, 0.1) has length 0.14 and counts as zero,
// while (0.15, 0.15) has 0.21 and passes unchanged.
constexpr float kStickDeadZone = 0.2f;

// Keys whose SDL code is not the character they type.
std::optional<KeyCode> SpecialKey(SDL_Keycode key) {
  switch (key) {
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LALT: return KeyCode::LeftAlt;
    case SDLK_RALT: return KeyCode::RightAlt;
    case SDLK_LGUI: return KeyCode::LeftWindows;
    case SDLK_RGUI: return KeyCode::RightWindows;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_INSERT: return KeyCode::Insert;
    case SDLK_HOME: return KeyCode::Home;
    case SDLK_END: return KeyCode::End;
    case SDLK_PAGEUP: return KeyCode::PageUp;
    case SDLK_PAGEDOWN: return KeyCode::PageDown;
    case SDLK_CAPSLOCK: return KeyCode::CapsLock;
    case SDLK_NUMLOCKCLEAR: return KeyCode::Numlock;
    case SDLK_SCROLLLOCK: return KeyCode::ScrollLock;
    case SDLK_PAUSE: return KeyCode::Pause;
    case SDLK_PRINTSCREEN: return KeyCode::Print;
    case SDLK_MENU: return KeyCode::Menu;
    case SDLK_KP_PERIOD: return KeyCode::KeypadPeriod;
    case SDLK_KP_DIVIDE: return KeyCode::KeypadDivide;
    case SDLK_KP_MULTIPLY: return KeyCode::KeypadMultiply;
    case SDLK_KP_MINUS: return KeyCode::KeypadMinus;
    case SDLK_KP_PLUS: return KeyCode::KeypadPlus;
    case SDLK_KP_ENTER: return KeyCode::KeypadEnter;
    case SDLK_KP_EQUALS: return KeyCode::KeypadEquals;
    default: break;
  }
  // Works by offset, so both enums must number these keys in a row: F3 is F1 plus 2.
  if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad1) + (key - SDLK_KP_1));
  // SDL numbers the keypad's 0 after its 9, so it cannot share the offset above.
  if (key == SDLK_KP_0) return KeyCode::Keypad0;
  return std::nullopt;
}

// The d-pad and A work the menus as the arrows and Return do.
std::optional<KeyCode> KeyFromControllerButton(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return KeyCode::UpArrow;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return KeyCode::DownArrow;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return KeyCode::LeftArrow;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return KeyCode::RightArrow;
    case SDL_CONTROLLER_BUTTON_A: return KeyCode::Return;
    default: return std::nullopt;
  }
}

float Axis(SDL_GameController* controller, SDL_GameControllerAxis axis) {
  // Sticks run from about -1 to 1 and triggers from 0 to 1. SDL's lowest value, -32768, comes out
  // slightly below -1.
  return static_cast<float>(SDL_GameControllerGetAxis(controller, axis)) / 32767.0f;
}
}  // namespace

std::optional<KeyCode> KeyFromSdl(SDL_Keycode key) {
  if (auto special = SpecialKey(key)) return special;
  // Printable keys and the control characters share their codes with the engine.
  if (key > 0 && key <= SDLK_DELETE) {
    // A cast can make a code the engine has no key for; its name then reads "None" and the key is
    // dropped.
    auto code = static_cast<KeyCode>(key);
    if (engine::KeyName(code) != "None") return code;
  }
  return std::nullopt;
}

// SDL counts the middle button before the right one and the engine the other way round, so the
// numbers cannot just be shifted.
std::optional<KeyCode> KeyFromMouseButton(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return KeyCode::Mouse0;
    case SDL_BUTTON_RIGHT: return KeyCode::Mouse1;
    case SDL_BUTTON_MIDDLE: return KeyCode::Mouse2;
    case SDL_BUTTON_X1: return KeyCode::Mouse3;
    case SDL_BUTTON_X2: return KeyCode::Mouse4;
    default: return std::nullopt;
  }
}

SdlInput::~SdlInput() {
  if (controller_) SDL_GameControllerClose(controller_);
}

void SdlInput::SetCursorCaptured(bool captured) {
  // The wish is kept even while the game frees the cursor, so Feed can capture it again once the
  // game locks it.
  wantCaptured_ = captured;
  HoldCursor(captured && gameLocksCursor_);
}

void SdlInput::HoldCursor(bool captured) {
  // SDL's mouse mode is touched only when the state really changes, as Feed calls this every
  // frame.
  if (captured == captured_) return;
  captured_ = captured;
  // Without a window (tests, or SDL already shut down) there is no cursor to hold.
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_SetRelativeMouseMode(captured ? SDL_TRUE : SDL_FALSE);
}

void SdlInput::Handle(const SDL_Event& event, const HudLayout& layout, int pixelHeight) {
  // Window pixels (origin top-left) to canvas units (origin bottom-left).
  auto canvas = [&](float x, float y) { return glm::vec2(x, static_cast<float>(pixelHeight) - y) / layout.scale; };
  // Fingers come in fractions of the window.
  auto finger = [&](const SDL_TouchFingerEvent& f) {
    // The layout gives the width in canvas units: 960 at scale 2 is 1920 pixels. In a window 1080
    // high, a finger at (0.5, 0.25) is at pixel (960, 270), which is canvas point (480, 405).
    const float pixelWidth = static_cast<float>(layout.canvasWidth) * layout.scale;
    return canvas(f.x * pixelWidth, f.y * static_cast<float>(pixelHeight));
  };
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // A key held down repeats its down event; only the first one is a change.
      if (event.key.repeat) break;
      if (auto key = KeyFromSdl(event.key.keysym.sym)) pending_.push_back({Change::Kind::Key, *key, {}, event.type == SDL_KEYDOWN});
      // Left Alt going down frees the cursor and coming up asks for it back. The key itself is
      // queued for the engine as well.
      if (event.key.keysym.sym == SDLK_LALT) SetCursorCaptured(event.type == SDL_KEYUP);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID) break;
      const bool down = event.type == SDL_MOUSEBUTTONDOWN;
      // The left button touches the HUD when it went down on a free cursor, and
      // comes up the way it went down, even if Left Alt changed in between.
      const bool touching = down ? !captured_ : touches_.contains(kCursorTouch);
      if (event.button.button == SDL_BUTTON_LEFT && touching) {
        if (down) {
          // The press goes in as a touch, so Mouse0 follows only if no control lies under it and
          // no other touch is the pointer.
          TouchDown(kCursorTouch, canvas(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
        } else {
          TouchUp(kCursorTouch);
        }
      } else if (auto key = KeyFromMouseButton(event.button.button)) {
        // Other buttons, and the left one on a captured cursor, are plain keys.
        pending_.push_back({Change::Kind::Key, *key, {}, down});
      }
      // A touch that is the pointer keeps its own position. On release TouchUp may just have ended
      // it, so the place of the release is still recorded.
      if (!captured_ && !pointerTouch_) pointer_ = canvas(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
      break;
    }
    case SDL_MOUSEWHEEL:
      if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
      wheel_ += static_cast<float>(event.wheel.y) * kWheelStep;
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      if (captured_) {
        // Several motions in a frame add up until Feed takes them. SDL's y grows downwards, so it
        // is negated: 10 pixels right and 20 up add (1, 2).
        look_ += glm::vec2(static_cast<float>(event.motion.xrel), -static_cast<float>(event.motion.yrel)) * kMouseSensitivity;
      } else {
        const glm::vec2 at = canvas(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
        // Does nothing unless the left button is down as a touch; a bare hover moves only the
        // pointer, below.
        TouchMove(kCursorTouch, at);
        if (!pointerTouch_) pointer_ = at;
      }
      break;
    case SDL_FINGERDOWN: TouchDown(event.tfinger.fingerId, finger(event.tfinger)); break;
    case SDL_FINGERMOTION: TouchMove(event.tfinger.fingerId, finger(event.tfinger)); break;
    case SDL_FINGERUP:
      // The lift carries the finger's last position, so it is taken over before the touch is
      // forgotten.
      TouchMove(event.tfinger.fingerId, finger(event.tfinger));
      TouchUp(event.tfinger.fingerId);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (auto key = KeyFromControllerButton(event.cbutton.button))
        pending_.push_back({Change::Kind::Key, *key, {}, event.type == SDL_CONTROLLERBUTTONDOWN});
      break;
    case SDL_CONTROLLERDEVICEADDED:
      // The first controller opened is kept; others are passed over while it is connected.
      if (!controller_) {
        controller_ = SDL_GameControllerOpen(event.cdevice.which);
        if (controller_) engine::Log::Info(std::string("kurune: game controller ") + SDL_GameControllerName(controller_));
      }
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      // SDL gives a device index when a controller is added but an instance id when one is
      // removed, so the open controller's instance id is what must match.
      if (controller_ && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_)) == event.cdevice.which) {
        SDL_GameControllerClose(controller_);
        controller_ = nullptr;
      }
      break;
    case SDL_WINDOWEVENT:
      // A window in the background lets go of every key and touch: it would never hear them come up.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        LetGo();
        SetCursorCaptured(false);
      } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        // This only renews the wish; if the game has freed the cursor for a menu, it stays free.
        SetCursorCaptured(true);
      }
      break;
    default: break;
  }
}

void SdlInput::TouchDown(TouchId id, glm::vec2 at) {
  // A second down for the same id is dropped, so its button is not counted twice against a single
  // lift.
  if (touches_.contains(id)) return;
  // The control is looked up once, where the touch lands; sliding off it later changes nothing.
  Touch touch{controlAt ? controlAt(at) : OnScreenControl{}, at};
  if (!touch.control.button.empty()) pending_.push_back({Change::Kind::Button, engine::KeyCode::None, touch.control.button, true});
  touches_.emplace(id, touch);
  // A touch holding a control leaves the pointer to the others, so one thumb
  // can steer while the other looks around or works the HUD.
  if (!pointerTouch_ && touch.control.none()) {
    // The position is set along with the press, so the engine's pointer is at the touch when the
    // frame's changes are in.
    pointerTouch_ = id;
    pointer_ = at;
    pending_.push_back({Change::Kind::Pointer, engine::KeyCode::Mouse0, {}, true});
  }
}

void SdlInput::TouchMove(TouchId id, glm::vec2 at) {
  auto it = touches_.find(id);
  // Happens for a mouse moving with no button down, and for fingers LetGo has already forgotten.
  if (it == touches_.end()) return;
  it->second.at = at;
  if (pointerTouch_ == id) pointer_ = at;
}

void SdlInput::TouchUp(TouchId id) {
  auto it = touches_.find(id);
  if (it == touches_.end()) return;
  if (!it->second.control.button.empty())
    pending_.push_back({Change::Kind::Button, engine::KeyCode::None, it->second.control.button, false});
  touches_.erase(it);
  if (pointerTouch_ == id) {
    // No other touch takes over as pointer, even if one is still down; the next free touch to land
    // does.
    pointerTouch_.reset();
    pending_.push_back({Change::Kind::Pointer, engine::KeyCode::Mouse0, {}, false});
  }
}

void SdlInput::LetGo() {
  // The releases are queued, not applied, so held_ does not change under this loop and the engine
  // hears them at the next Feed. TouchUp erases its entry, which is what ends the loop below.
  for (KeyCode key : held_) pending_.push_back({Change::Kind::Key, key, {}, false});
  while (!touches_.empty()) TouchUp(touches_.begin()->first);
}

glm::vec2 SdlInput::Stick(SDL_GameControllerAxis x, SDL_GameControllerAxis y) const {
  // The controller must be open. SDL's stick y grows downwards, so it is turned to make up
  // positive.
  glm::vec2 v{Axis(controller_, x), -Axis(controller_, y)};
  return std::hypot(v.x, v.y) < kStickDeadZone ? glm::vec2{0.0f, 0.0f} : v;
}

bool SdlInput::TriggerHeld() const { return controller_ && Axis(controller_, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) > 0.5f; }

// Read from the controller as it stands now, not from the queue. A is listed here too, so it acts
// both as Return and as the interact button.
std::set<std::string> SdlInput::ControllerButtons() const {
  std::set<std::string> buttons;
  if (!controller_) return buttons;
  auto pressed = [&](SDL_GameControllerButton b) { return SDL_GameControllerGetButton(controller_, b) != 0; };
  if (pressed(SDL_CONTROLLER_BUTTON_A)) buttons.insert(TouchButton::Interact);
  if (pressed(SDL_CONTROLLER_BUTTON_B)) buttons.insert(TouchButton::Crouch);
  if (pressed(SDL_CONTROLLER_BUTTON_START)) buttons.insert(TouchButton::Pause);
  if (pressed(SDL_CONTROLLER_BUTTON_LEFTSTICK)) buttons.insert(TouchButton::Run);
  if (pressed(SDL_CONTROLLER_BUTTON_LEFTSHOULDER)) buttons.insert(TouchButton::QuickLeft);
  if (pressed(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER)) buttons.insert(TouchButton::QuickRight);
  if (Axis(controller_, SDL_CONTROLLER_AXIS_TRIGGERLEFT) > 0.5f) buttons.insert(TouchButton::Zoom);
  return buttons;
}

// Three sources share Mouse0, so letting go of one does not end a press another still holds.
bool SdlInput::Mouse0Held() const { return held_.contains(KeyCode::Mouse0) || pointerHeld_ || TriggerHeld(); }

glm::vec2 SdlInput::TouchStick() const {
  for (const auto& [id, touch] : touches_) {
    // Touches are kept in order of id, so with two on the stick the lower id steers.
    if (touch.control.stick) return StickAt(touch.control.area, touch.at);
  }
  return {0.0f, 0.0f};
}

// A button is down if the keys, the controller or a touch hold it. Every name in the list is set
// each time, true or false, so one that nobody holds any more is released.
void SdlInput::ApplyButtons(engine::Input& input, bool quickTime) const {
  std::set<std::string> held = HeldTouchButtons(held_, quickTime);
  held.merge(ControllerButtons());
  held.insert(touchButtons_.begin(), touchButtons_.end());
  for (const char* name : TouchButton::All) input.SetButton(name, held.contains(name));
}

void SdlInput::Replay(const Change& change, engine::Input& input) {
  switch (change.kind) {
    case Change::Kind::Key:
      if (change.down) {
        held_.insert(change.key);
      } else {
        held_.erase(change.key);
      }
      // held_ is updated first because Mouse0Held reads it. A left button coming up must not
      // release Mouse0 while a finger or the trigger holds it.
      input.SetKey(change.key, change.key == KeyCode::Mouse0 ? Mouse0Held() : change.down);
      break;
    case Change::Kind::Pointer:
      pointerHeld_ = change.down;
      input.SetKey(KeyCode::Mouse0, Mouse0Held());
      break;
    case Change::Kind::Button:
      if (change.down) {
        touchButtons_.insert(change.button);
      } else if (auto it = touchButtons_.find(change.button); it != touchButtons_.end()) {
        // Erasing by iterator takes away one copy; erasing by name would drop them all and release
        // the button under a second finger.
        touchButtons_.erase(it);
      }
      break;
  }
}

void SdlInput::Feed(engine::Input& input, int, double) {
  // Asked once, so every change of this frame is read under the same answer.
  const bool quickTime = quickTimeShowing && quickTimeShowing();
  // Every change in its order, so a tap inside one frame still reads as down and up.
  for (const Change& change : pending_) {
    Replay(change, input);
    // Keys can stand for named buttons, so these are worked out again after each change; otherwise
    // a quick tap of such a key would leave no trace on its button.
    ApplyButtons(input, quickTime);
  }
  pending_.clear();
  // The right trigger is the left mouse button of a controller.
  input.SetKey(KeyCode::Mouse0, Mouse0Held());
  ApplyButtons(input, quickTime);

  // A finger on the stick leads, then a controller's stick, then the keys.
  glm::vec2 stick = TouchStick();
  // A stick at exact zero counts as unused and passes the lead on, so a finger resting on the
  // centre leaves the controller or the keys in charge.
  if (stick == glm::vec2{0.0f, 0.0f} && controller_) stick = Stick(SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY);
  input.SetJoystick(stick != glm::vec2{0.0f, 0.0f} ? stick : KeyboardJoystick(held_, quickTime));
  glm::vec2 look = look_;
  // The mouse gives a distance and the stick a speed per frame, and both add up: a stick pushed
  // halfway adds 1.25.
  if (controller_) look += Stick(SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY) * kStickLookSpeed;
  input.SetAxis("Mouse X", look.x);
  input.SetAxis("Mouse Y", look.y);
  // Cleared once handed over, or the view would go on turning after the mouse stopped.
  look_ = {0.0f, 0.0f};
  // Two notches within a frame arrive as 0.2, and a frame without any sets the axis back to 0.
  input.SetAxis(engine::Input::kScrollWheelAxis, wheel_);
  wheel_ = 0.0f;
  input.SetPointer(pointer_);
  // The game frees the cursor for its menus; Left Alt and the focus free it too.
  gameLocksCursor_ = input.cursorLocked();
  HoldCursor(wantCaptured_ && gameLocksCursor_);
}

}  // namespace app
