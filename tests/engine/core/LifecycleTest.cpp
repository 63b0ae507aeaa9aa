/*
 * Recorder components write each engine hook they receive into a journal as "name.Hook", and the
 * tests compare whole journals, so a missing, extra or misplaced call fails. Together they pin
 * down the order of hooks within a frame, when objects wake, start and are destroyed, and what
 * disabling does in the middle of a frame. Most tests clear the journal after the setup they do
 * not want to check. Frame lengths are chosen by how many 0.02 s physics steps they should
 * trigger.
 */
#include <gtest/gtest.h>

#include "Recorder.h"

using namespace engine;
using enginetest::CountOf;
using enginetest::Journal;
using enginetest::Recorder;

// Too short for a physics step, so a journal holds only the frame's own calls.
constexpr float kShortFrame = 0.001f;

TEST(Lifecycle, AComponentWakesEnablesAndStartsBeforeItsFirstUpdate) {
  Journal journal;  // outlives the engine, which still calls OnDestroy
  Engine engine;
  GameObject* go = engine.CreateGameObject("thing");
  // Adding to an active object runs Awake and OnEnable inside the call; Start waits for the next
  // frame.
  go->AddComponent<Recorder>(&journal, "r");
  EXPECT_EQ(journal, (Journal{"r.Awake", "r.OnEnable"}));
  engine.Frame();  // 1/60 s: no physics step is due yet
  EXPECT_EQ(journal, (Journal{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
}

TEST(Lifecycle, OneFrameRunsPhysicsStepsThenUpdateThenLateUpdate) {
  Journal journal;  // outlives the engine, which still calls OnDestroy
  Engine engine;
  engine.CreateGameObject("thing")->AddComponent<Recorder>(&journal, "r");
  journal.clear();
  // Start is expected ahead of the first FixedUpdate as well as the first Update. The leftover
  // half step must not cause a third FixedUpdate.
  engine.Frame(0.05f);  // two and a half physics steps of 0.02 s
  EXPECT_EQ(journal, (Journal{"r.Start", "r.FixedUpdate", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
}

TEST(Lifecycle, ABuildScopeHoldsAwakeUntilItCloses) {
  Journal journal;  // outlives the engine, which still calls OnDestroy
  Engine engine;
  Recorder* r = nullptr;
  {
    // While the scope is open, components can be configured before any of their hooks run; closing
    // it wakes them.
    Engine::BuildScope build(engine);
    r = engine.CreateGameObject("thing")->AddComponent<Recorder>(&journal, "r");
    EXPECT_TRUE(journal.empty());
  }
  EXPECT_EQ(journal, (Journal{"r.Awake", "r.OnEnable"}));
  ASSERT_NE(r, nullptr);
}

TEST(Lifecycle, ADisabledComponentWakesButGetsNoUpdatesUntilEnabled) {
  Journal journal;  // outlives the engine, which still calls OnDestroy
  Engine engine;
  Recorder* r = nullptr;
  {
    // Without the scope, AddComponent would run OnEnable before setEnabled(false) could prevent
    // it.
    Engine::BuildScope build(engine);
    r = engine.CreateGameObject("thing")->AddComponent<Recorder>(&journal, "r");
    r->setEnabled(false);
  }
  engine.RunFrames(3);
  EXPECT_EQ(journal, (Journal{"r.Awake"}));
  // Awake has already run and is not repeated; OnEnable comes now, and Start only with the next
  // frame.
  r->setEnabled(true);
  engine.Frame(kShortFrame);
  EXPECT_EQ(journal, (Journal{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
}

TEST(Lifecycle, AnInactiveObjectWakesOnlyWhenActivatedAndItsChildrenFollowIt) {
  Journal journal;  // outlives the engine, which still calls OnDestroy
  Engine engine;
  GameObject* parent = engine.CreateGameObject("parent");
  parent->SetActive(false);
  GameObject* child = engine.CreateGameObject("child", parent->transform());
  child->AddComponent<Recorder>(&journal, "child");
  // activeSelf is the object's own switch, while activeInHierarchy also needs its parents on. The
  // child therefore stays asleep although nobody switched it off.
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  engine.Frame();
  EXPECT_TRUE(journal.empty());

  parent->SetActive(true);
  EXPECT_EQ(journal, (Journal{"child.Awake", "child.OnEnable"}));
  parent->SetActive(false);
  EXPECT_EQ(journal.back(), "child.OnDisable");
  EXPECT_EQ(CountOf(journal, "child.Awake"), 1);
}

TEST(Lifecycle, DestroyTakesEffectAtTheEndOfTheFrameAndEmptiesHandles) {
  Journal journal;  // outlives the engine, which still calls OnDestroy
  Engine engine;
  GameObject* go = engine.CreateGameObject("doomed");
  Ref<Recorder> handle = go->AddComponent<Recorder>(&journal, "r");
  Ref<GameObject> objectHandle = go;
  engine.Frame(kShortFrame);
  // Drops the waking and first frame, leaving only what happens from Destroy onwards.
  journal.clear();

  engine.Destroy(go);
  EXPECT_TRUE(handle);  // still there until the frame ends
  engine.Frame(kShortFrame);
  // The object lives out the frame, then goes.
  EXPECT_EQ(journal, (Journal{"r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}));
  // A further frame must add nothing: the journal stays at four entries, so the hooks of
  // destruction ran once.
  engine.Frame(kShortFrame);
  EXPECT_EQ(journal.size(), 4u);
  EXPECT_FALSE(handle);
  EXPECT_FALSE(objectHandle);
  EXPECT_EQ(engine.Find("doomed"), nullptr);
}

TEST(Lifecycle, DestroyingAParentDestroysItsChildren) {
  Engine engine;
  GameObject* parent = engine.CreateGameObject("parent");
  Ref<GameObject> child = engine.CreateGameObject("child", parent->transform());
  engine.Destroy(parent);
  engine.Frame();
  EXPECT_FALSE(child);
}

TEST(Lifecycle, DestroyAfterADelayWaitsForScaledTime) {
  Engine engine;
  Ref<GameObject> go = engine.CreateGameObject("later");
  engine.Destroy(go, 0.5f);
  // Checks 0.05 s on either side of the 0.5 s delay, at 0.45 s and 0.55 s, so rounding to whole
  // frames cannot change the result.
  engine.RunSeconds(0.45f);
  EXPECT_TRUE(go);
  engine.RunSeconds(0.1f);
  EXPECT_FALSE(go);
}

TEST(Lifecycle, DestroyingOneComponentLeavesTheRestOfTheObject) {
  Journal journal;  // outlives the engine, which still calls OnDestroy
  Engine engine;
  GameObject* go = engine.CreateGameObject("thing");
  Ref<Recorder> a = go->AddComponent<Recorder>(&journal, "a");
  Ref<Recorder> b = go->AddComponent<Recorder>(&journal, "b");
  engine.Destroy(a.get());
  EXPECT_EQ(go->GetComponent<Recorder>(), b.get());  // a component asked to go is no longer found
  engine.Frame();
  EXPECT_FALSE(a);
  EXPECT_TRUE(b);
  // The destroyed component has left the object's list, and the object itself survives with b.
  EXPECT_EQ(go->GetComponents<Recorder>().size(), 1u);
}

TEST(Lifecycle, ComponentsAddedDuringUpdateStartOnTheNextFrame) {
  struct Spawner : Component {
    Journal* journal = nullptr;
    bool spawned = false;
    void Update() override {
      // Spawns once only; otherwise the second frame would add another late object and its hooks
      // to the journal.
      if (spawned) return;
      spawned = true;
      engine()->CreateGameObject("late")->AddComponent<Recorder>(journal, "late");
    }
  };
  Journal journal;  // outlives the engine, which still calls OnDestroy
  Engine engine;
  engine.CreateGameObject("spawner")->AddComponent<Spawner>()->journal = &journal;
  engine.Frame(kShortFrame);
  // Awake and OnEnable run inside Update's AddComponent call, but the new component sits out the
  // rest of this frame, as its Start is still to come.
  EXPECT_EQ(journal, (Journal{"late.Awake", "late.OnEnable"}));  // no LateUpdate before Start
  engine.Frame(kShortFrame);
  EXPECT_EQ(journal, (Journal{"late.Awake", "late.OnEnable", "late.Start", "late.Update", "late.LateUpdate"}));
}

// The disabler's object is created before b's, so its hook runs first in each phase. Disabling b
// in Update thus costs b that same Update: it has had its two FixedUpdates, then gets OnDisable
// and nothing more.
TEST(Lifecycle, AComponentDisabledMidFrameGetsNoLaterHook) {
  enum class When { FixedUpdate, Update, LateUpdate };
  struct Disabler : Component {
    When when = When::Update;
    Component* target = nullptr;
    void FixedUpdate() override { Disable(When::FixedUpdate); }
    void Update() override { Disable(When::Update); }
    void LateUpdate() override { Disable(When::LateUpdate); }
    void Disable(When now) {
      // The null check keeps the disabler idle during the first frame, before the test has set a
      // target.
      if (now == when && target) target->setEnabled(false);
    }
  };
  const struct {
    When when;
    Journal expected;
  } cases[] = {
      {When::FixedUpdate, {"b.OnDisable"}},
      {When::Update, {"b.FixedUpdate", "b.FixedUpdate", "b.OnDisable"}},
      {When::LateUpdate, {"b.FixedUpdate", "b.FixedUpdate", "b.Update", "b.OnDisable"}},
  };
  for (const auto& c : cases) {
    Journal journal;
    Engine engine;
    GameObject* go = engine.CreateGameObject("thing");
    Disabler* disabler = go->AddComponent<Disabler>();
    disabler->when = c.when;
    Recorder* b = engine.CreateGameObject("later")->AddComponent<Recorder>(&journal, "b");
    engine.Frame(kShortFrame);  // both started, nothing disabled yet
    journal.clear();
    disabler->target = b;
    engine.Frame(0.05f);  // two physics steps, then Update and LateUpdate
    // A second frame shows that b stays silent afterwards, not just for the rest of the frame it
    // was disabled in.
    engine.Frame(0.05f);
    // The cast is needed because an enum class has no stream output; it prints 0, 1 or 2 in
    // declaration order.
    EXPECT_EQ(journal, c.expected) << "disabled in phase " << static_cast<int>(c.when);
  }
}

TEST(Lifecycle, ARenabledComponentKeepsItsPlaceInEveryPhase) {
  // Overrides LateUpdate alone, so it takes a place between b and c in that phase and must not
  // appear in the others.
  struct OnlyLate : Component {
    Journal* journal = nullptr;
    void LateUpdate() override { journal->push_back("late.LateUpdate"); }
  };
  Journal journal;
  Engine engine;
  Recorder* a = engine.CreateGameObject("a")->AddComponent<Recorder>(&journal, "a");
  Recorder* b = engine.CreateGameObject("b")->AddComponent<Recorder>(&journal, "b");
  engine.CreateGameObject("late")->AddComponent<OnlyLate>()->journal = &journal;
  engine.CreateGameObject("c")->AddComponent<Recorder>(&journal, "c");
  engine.Frame(kShortFrame);
  b->setEnabled(false);
  // Runs a whole frame without b, so that b has to be put back among components that have gone on
  // without it.
  engine.Frame(kShortFrame);
  // a and b come back in different ways, one through its object and one through its own switch. If
  // either were simply appended on its return, it would run after c.
  a->gameObject()->SetActive(false);
  a->gameObject()->SetActive(true);
  b->setEnabled(true);
  journal.clear();
  // The two short frames before add 0.002 s, making 0.032 s in all: enough for one 0.02 s step but
  // not two.
  engine.Frame(0.03f);  // one physics step
  EXPECT_EQ(journal, (Journal{"a.FixedUpdate", "b.FixedUpdate", "c.FixedUpdate", "a.Update", "b.Update", "c.Update",
                              "a.LateUpdate", "b.LateUpdate", "late.LateUpdate", "c.LateUpdate"}));
}
