// Several objects destroyed in one frame: each is torn down in turn, and none
// is dropped from its scene before its own components have finished.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"

using namespace engine;

namespace {

class Farewell : public Component {
 public:
  inline static int goodbyes = 0;
  void OnDestroy() override { ++goodbyes; }
};

}  // namespace

TEST(SameFrameDestroy, EveryTreeDestroyedInOneFrameSaysGoodbyeAndLeavesNothingBehind) {
  Engine engine;
  Farewell::goodbyes = 0;
  GameObject* a = engine.CreateGameObject("a");
  engine.CreateGameObject("a-child", a->transform())->AddComponent<Farewell>();
  GameObject* b = engine.CreateGameObject("b");
  b->AddComponent<Farewell>();
  GameObject* c = engine.CreateGameObject("c");
  c->AddComponent<Farewell>();
  engine.Frame();
  engine.Destroy(a);
  engine.Destroy(b);
  engine.Destroy(c);
  engine.Frame();
  EXPECT_EQ(Farewell::goodbyes, 3);
  EXPECT_EQ(engine.FindObjectOfType<Farewell>(), nullptr);
  EXPECT_TRUE(engine.scenes().GetActiveScene()->components().empty());
  EXPECT_TRUE(engine.scenes().GetActiveScene()->objects().empty());
}
