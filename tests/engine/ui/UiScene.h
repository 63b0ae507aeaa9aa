/*
 * Gives UI tests a complete small scene that runs without real input devices. A test changes the
 * fields of PointerHand, and on the next engine frame Feed passes them to Input, from where the
 * EventSystem turns them into calls on widgets. Probes write the pointer calls they receive into
 * the shared journal, in order of arrival. Nothing reaches the widgets from the hand until a frame
 * runs, so the helpers that move, press or tap run frames themselves.
 */
#pragma once
// A window of 800 x 600 with one canvas, an event system and a hand on the
// pointer and the keys that tests move, press and release frame by frame.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace uitest {

using Journal = std::vector<std::string>;

// Holds the state of the pointer and keys until a test changes it. A wheel value left set turns
// the wheel again in each later frame, and a key left in the set stays held.
class PointerHand : public engine::InputSource {
 public:
  engine::Vector2 position{0.0f, 0.0f};
  bool down = false;
  std::set<engine::KeyCode> keys;
  /// The pointer is free, as in a menu.
  bool cursorLocked = false;
  /// Wheel steps turned each frame.
  float wheel = 0.0f;
  void Feed(engine::Input& input, int, double) override {
    input.SetPointer(position);
    input.SetCursorLocked(cursorLocked);
    input.SetAxis(engine::Input::kScrollWheelAxis, wheel);
    input.SetKey(engine::KeyCode::Mouse0, down);
    // Released keys are reported too, so that erasing a key from the set arrives as a release. A
    // key outside this list never reaches Input, even when a test inserts it, so a test that needs
    // another key must add it here.
    for (engine::KeyCode key : {engine::KeyCode::Tab, engine::KeyCode::LeftShift, engine::KeyCode::Return,
                                engine::KeyCode::Space, engine::KeyCode::Escape, engine::KeyCode::UpArrow,
                                engine::KeyCode::DownArrow, engine::KeyCode::LeftArrow, engine::KeyCode::RightArrow})
      input.SetKey(key, keys.contains(key));
  }
};

/// Writes every pointer call it hears into a journal as "name.Call".
class Probe : public engine::Component,
              public engine::IPointerEnterHandler,
              public engine::IPointerExitHandler,
              public engine::IPointerDownHandler,
              public engine::IPointerUpHandler,
              public engine::IPointerClickHandler,
              public engine::IBeginDragHandler,
              public engine::IDragHandler,
              public engine::IEndDragHandler,
              public engine::IDropHandler {
 public:
  // The journal is borrowed, not owned, and must stay alive as long as the probe can receive
  // calls. The label is what tells several probes apart in one journal.
  Probe(Journal* journal, std::string label) : journal_(journal), label_(std::move(label)) {}
  void OnPointerEnter(const engine::PointerEventData&) override { Note("Enter"); }
  void OnPointerExit(const engine::PointerEventData&) override { Note("Exit"); }
  void OnPointerDown(const engine::PointerEventData&) override { Note("Down"); }
  void OnPointerUp(const engine::PointerEventData&) override { Note("Up"); }
  void OnPointerClick(const engine::PointerEventData&) override { Note("Click"); }
  void OnBeginDrag(const engine::PointerEventData&) override { Note("BeginDrag"); }
  void OnDrag(const engine::PointerEventData& data) override {
    Note("Drag");
    // The journal entry has no room for coordinates, so the latest drag position is kept here.
    lastDragPosition = data.position;
  }
  void OnEndDrag(const engine::PointerEventData&) override { Note("EndDrag"); }
  void OnDrop(const engine::PointerEventData&) override { Note("Drop"); }
  engine::Vector2 lastDragPosition{0.0f, 0.0f};

 private:
  void Note(const char* call) { journal_->push_back(label_ + "." + call); }
  Journal* journal_;
  std::string label_;
};

struct UiScene : ::testing::Test {
  engine::Engine engine;
  PointerHand hand;
  engine::GameObject* canvas = nullptr;
  engine::EventSystem* events = nullptr;
  Journal journal;

  UiScene() {
    // The coordinates in the tests rest on this size, with (0, 0) at the bottom-left and the
    // centre at (400, 300).
    engine.System<engine::RenderWorld>().screen.SetResolution(800, 600, false);
    engine.SetInputSource(&hand);
    canvas = engine.CreateGameObject("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    events = engine.CreateGameObject("EventSystem")->AddComponent<engine::EventSystem>();
  }

  /// An object placed by its centre from the bottom-left of its parent.
  engine::GameObject* Place(const std::string& name, engine::Vector2 centre, engine::Vector2 size,
                            engine::GameObject* parent = nullptr) {
    // Without a parent the object goes under the canvas. With one, the centre counts from the
    // parent's bottom-left corner, so {25, 25} is the middle of a 50 x 50 parent.
    engine::GameObject* go = engine.CreateGameObject(name, (parent ? parent : canvas)->transform());
    go->AddComponent<engine::RectTransform>()->Place({0.0f, 0.0f}, centre, size);
    return go;
  }
  /// A placed image with a probe on it.
  engine::GameObject* Panel(const std::string& name, engine::Vector2 centre, engine::Vector2 size,
                            engine::GameObject* parent = nullptr) {
    engine::GameObject* go = Place(name, centre, size, parent);
    go->AddComponent<engine::Image>();
    // The object's name doubles as the label, so a click on the panel "behind" is written as
    // "behind.Click".
    go->AddComponent<Probe>(&journal, name);
    return go;
  }

  // Leaves the button as it is, so after Press it drags and after Release it hovers.
  void MoveTo(engine::Vector2 at) {
    hand.position = at;
    engine.Frame();
  }
  void Press(engine::Vector2 at) {
    hand.position = at;
    hand.down = true;
    engine.Frame();
  }
  void Release(engine::Vector2 at) {
    hand.position = at;
    hand.down = false;
    engine.Frame();
  }
  /// One frame with the key down (and any held keys), then one with it up.
  void Tap(engine::KeyCode key) {
    hand.keys.insert(key);
    engine.Frame();
    hand.keys.erase(key);
    engine.Frame();
  }
  // Takes two frames, since press and release in the same frame would leave Input just the final,
  // released state.
  void Click(engine::Vector2 at) {
    Press(at);
    Release(at);
  }
  // Compares whole entries, so the name and the call must both be given.
  int Count(const std::string& entry) const {
    return static_cast<int>(std::count(journal.begin(), journal.end(), entry));
  }
};

}  // namespace uitest
