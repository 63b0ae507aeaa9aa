#include <gtest/gtest.h>

#include "Recorder.h"

using namespace engine;

namespace {
std::vector<std::string>* phases = nullptr;

struct Late : EngineSystem {
  explicit Late(Engine&) {}
  int order() const override { return 10; }
  void Animate(float) override { phases->push_back("late"); }
};

// Makes another system from inside its own hook, as a first collider made
// during an animation event would.
struct Early : EngineSystem {
  explicit Early(Engine& e) : engine(e) {}
  int order() const override { return -10; }
  void Animate(float) override {
    phases->push_back("early");
    engine.System<Late>();
  }
  Engine& engine;
};
}  // namespace

TEST(Systems, RunInOrderAndMayBeMadeFromInsideAHook) {
  std::vector<std::string> seen;
  phases = &seen;
  Engine engine;
  engine.System<Early>();
  engine.Frame();  // Late is made during this frame's Animate phase
  engine.Frame();
  EXPECT_EQ(seen, (std::vector<std::string>{"early", "early", "late"}));
  EXPECT_EQ(&engine.System<Late>(), engine.FindSystem<Late>());
  phases = nullptr;
}
