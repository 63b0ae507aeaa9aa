/*
 * Each handler adds one to a tally kept under its own name, and Messages offers the same handlers
 * under those names, so a test can fire an event by name and then ask Count how often it arrived.
 */
#pragma once
// A component that counts the operations animation events call on it, and the
// look-at passes it gets.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace animtest {

class EventCounter : public engine::Component {
 public:
  std::map<std::string, int> calls;
  std::vector<int> ikLayers;
  float lastStep = 0.0f;

  void Step(float value) {
    ++calls["Step"];
    lastStep = value;
  }
  void DoorOpenEvent() { ++calls["DoorOpenEvent"]; }
  void DoorCloseEvent() { ++calls["DoorCloseEvent"]; }
  void SlamOpenDoorEvent() { ++calls["SlamOpenDoorEvent"]; }
  void OnAnimatorIK(int layer) override { ikLayers.push_back(layer); }
  // Uses find because operator[] is not const and would insert an entry; a name that was never
  // called gives 0.
  int Count(const std::string& name) const {
    auto it = calls.find(name);
    return it == calls.end() ? 0 : it->second;
  }

  engine::MessageTable Messages() const override {
    static const engine::MessageEntry table[] = {
        engine::Message<&EventCounter::Step>("Step"),
        engine::Message<&EventCounter::DoorOpenEvent>("DoorOpenEvent"),
        engine::Message<&EventCounter::DoorCloseEvent>("DoorCloseEvent"),
        engine::Message<&EventCounter::SlamOpenDoorEvent>("SlamOpenDoorEvent")};
    return table;
  }
};

}  // namespace animtest
