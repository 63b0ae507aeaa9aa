/*
 * Exercises calling component methods by name, at once through SendMessage and its broadcast and
 * upward forms, or later through Invoke. A component lists its callable methods in the table
 * returned by Messages, and the tests read what arrived from its plain fields. Calls that cannot
 * be delivered show up as log lines, so a LogCapture is set up before the call it watches. Delayed
 * calls come due as RunSeconds moves the engine's time on.
 */
#include <gtest/gtest.h>

#include "Recorder.h"

using namespace engine;

namespace {
struct Door : Component {
  // A count and not a flag, so that a message delivered twice is noticed.
  int used = 0;
  float lastForce = 0.0f;
  std::string lastName;
  void UseObject() { ++used; }
  void Push(float force) { lastForce = force; }
  void Rename(std::string name) { lastName = std::move(name); }
  MessageTable Messages() const override {
    // Static, so the entries are built once and still exist after the function has returned. A
    // method left out of this table cannot be reached by name.
    static const MessageEntry table[] = {Message<&Door::UseObject>("UseObject"), Message<&Door::Push>("Push"),
                                         Message<&Door::Rename>("Rename")};
    return table;
  }
};

// A second type answering to the same name as Door, to show that delivery does not stop at the
// first receiver.
struct Lock : Component {
  int used = 0;
  void UseObject() { ++used; }
  MessageTable Messages() const override {
    static const MessageEntry table[] = {Message<&Lock::UseObject>("UseObject")};
    return table;
  }
};
}  // namespace

TEST(Messages, ReachEveryComponentOfTheObjectThatAnswersToTheName) {
  Engine engine;
  GameObject* go = engine.CreateGameObject("door");
  Door* door = go->AddComponent<Door>();
  Lock* lock = go->AddComponent<Lock>();
  engine.SendMessage(go, "UseObject");
  EXPECT_EQ(door->used, 1);
  EXPECT_EQ(lock->used, 1);
}

TEST(Messages, CarryOneArgumentConvertingPlainNumbers) {
  Engine engine;
  GameObject* go = engine.CreateGameObject("door");
  Door* door = go->AddComponent<Door>();
  engine.SendMessage(go, "Push", 3);  // an int literal reaches a float parameter
  EXPECT_FLOAT_EQ(door->lastForce, 3.0f);
  engine.SendMessage(go, "Rename", std::string("front"));
  EXPECT_EQ(door->lastName, "front");
}

TEST(Messages, WithoutAReceiverLogOnlyWhenOneIsRequired) {
  Engine engine;
  LogCapture log;
  GameObject* go = engine.CreateGameObject("wall");
  // The braces pass an empty argument to reach the options parameter. The silent send comes first,
  // while the log must still be empty; the logged one would spoil that check.
  engine.SendMessage(go, "UseObject", {}, SendMessageOptions::DontRequireReceiver);
  EXPECT_TRUE(log.Lines().empty());
  engine.SendMessage(go, "UseObject");
  EXPECT_TRUE(log.Contains("SendMessage UseObject has no receiver on wall"));
}

TEST(Messages, AWrongArgumentTypeIsReportedNotCalled) {
  Engine engine;
  LogCapture log;
  GameObject* go = engine.CreateGameObject("door");
  Door* door = go->AddComponent<Door>();
  // Text has no conversion to float, so Push is not run at all and lastForce keeps its initial 0.
  engine.SendMessage(go, "Push", std::string("hard"));
  EXPECT_FLOAT_EQ(door->lastForce, 0.0f);
  EXPECT_TRUE(log.Contains("wrong type"));
}

TEST(Messages, DoNotReachInactiveObjects) {
  Engine engine;
  GameObject* go = engine.CreateGameObject("door");
  Door* door = go->AddComponent<Door>();
  go->SetActive(false);
  // The option keeps a missing-receiver report out of this test, which is only about the call not
  // arriving.
  engine.SendMessage(go, "UseObject", {}, SendMessageOptions::DontRequireReceiver);
  EXPECT_EQ(door->used, 0);
}

TEST(Messages, BroadcastReachesDescendants) {
  Engine engine;
  GameObject* root = engine.CreateGameObject("root");
  // The root itself has no receiver, so the broadcast has to go on below an object that does not
  // answer.
  Door* inner = engine.CreateGameObject("leaf", root->transform())->AddComponent<Door>();
  engine.BroadcastMessage(root, "UseObject");
  EXPECT_EQ(inner->used, 1);
}

TEST(Messages, UpwardsReachTheObjectAndEveryAncestorButNoSiblingOrChild) {
  Engine engine;
  LogCapture log;
  // The tree is body > arm > hand > finger, with "other arm" beside arm. Sending up from hand
  // should touch hand and body only, though finger and "other arm" hold a Door as well.
  GameObject* root = engine.CreateGameObject("body");
  Door* top = root->AddComponent<Door>();
  GameObject* arm = engine.CreateGameObject("arm", root->transform());
  GameObject* hand = engine.CreateGameObject("hand", arm->transform());
  Door* self = hand->AddComponent<Door>();
  Door* sibling = engine.CreateGameObject("other arm", root->transform())->AddComponent<Door>();
  Door* child = engine.CreateGameObject("finger", hand->transform())->AddComponent<Door>();
  engine.SendMessageUpwards(hand, "Push", 20);
  EXPECT_FLOAT_EQ(self->lastForce, 20.0f);
  EXPECT_FLOAT_EQ(top->lastForce, 20.0f) << "past the arm, which has no receiver";
  EXPECT_FLOAT_EQ(sibling->lastForce, 0.0f);
  EXPECT_FLOAT_EQ(child->lastForce, 0.0f);

  // No receiver anywhere up the chain: logged unless none is required.
  engine.SendMessageUpwards(child->gameObject(), "Knock", {}, SendMessageOptions::DontRequireReceiver);
  EXPECT_FALSE(log.Contains("no receiver"));
  // Three Doors sit on this chain, but Knock is in none of their tables: having components is not
  // enough to count as a receiver.
  engine.SendMessageUpwards(child->gameObject(), "Knock");
  EXPECT_TRUE(log.Contains("SendMessageUpwards Knock has no receiver from finger"));
}

TEST(DelayedCalls, RunOnceAfterTheirDelayInScaledTime) {
  Engine engine;
  Door* door = engine.CreateGameObject("door")->AddComponent<Door>();
  door->Invoke("UseObject", 0.5f);
  EXPECT_TRUE(door->IsInvoking("UseObject"));
  // Checks at 0.45 and 0.55 seconds straddle the delay of 0.5 with room for the length of a frame.
  engine.RunSeconds(0.45f);
  EXPECT_EQ(door->used, 0);
  engine.RunSeconds(0.1f);
  EXPECT_EQ(door->used, 1);
  // A further second shows that the call was dropped after running. IsInvoking without a name then
  // asks about all names.
  engine.RunSeconds(1.0f);
  EXPECT_EQ(door->used, 1);
  EXPECT_FALSE(door->IsInvoking());
}

TEST(DelayedCalls, RepeatUntilCancelled) {
  Engine engine;
  Door* door = engine.CreateGameObject("door")->AddComponent<Door>();
  // The first call comes after the delay, here 0, and the others each 0.25 later, so one second
  // holds 1 + 1 / 0.25 = 5 calls.
  door->InvokeRepeating("UseObject", 0.0f, 0.25f);
  engine.RunSeconds(1.0f);  // at 0, 0.25, 0.5, 0.75 and 1.0
  EXPECT_EQ(door->used, 5);
  door->CancelInvoke("UseObject");
  engine.RunSeconds(1.0f);
  EXPECT_EQ(door->used, 5);
}

TEST(DelayedCalls, CancelAllStopsEveryPendingCallOfTheComponent) {
  Engine engine;
  Door* door = engine.CreateGameObject("door")->AddComponent<Door>();
  door->Invoke("UseObject", 0.1f);
  // A single and a repeating call are both pending when CancelInvoke without a name clears them;
  // the second run would show either one left over.
  door->InvokeRepeating("UseObject", 0.2f, 0.1f);
  door->CancelInvoke();
  engine.RunSeconds(1.0f);
  EXPECT_EQ(door->used, 0);
}

TEST(DelayedCalls, FreezeAtTimeScaleZero) {
  Engine engine;
  Door* door = engine.CreateGameObject("door")->AddComponent<Door>();
  door->Invoke("UseObject", 0.1f);
  // Delays count in scaled time, which stands still at scale 0, so 0.1 is not reached however long
  // the engine runs.
  engine.time().setTimeScale(0.0f);
  engine.RunSeconds(1.0f);
  EXPECT_EQ(door->used, 0);
}

TEST(DelayedCalls, AnUnknownNameIsReported) {
  Engine engine;
  LogCapture log;
  Door* door = engine.CreateGameObject("door")->AddComponent<Door>();
  door->Invoke("Slam", 0.1f);
  // No time has passed yet: the name is checked when Invoke is called, not when the delay is up,
  // and nothing is queued.
  EXPECT_FALSE(door->IsInvoking("Slam"));
  EXPECT_TRUE(log.Contains("Trying to Invoke method: door.Slam couldn't be called."));
}

TEST(DelayedCalls, DieWithTheirComponent) {
  Engine engine;
  GameObject* go = engine.CreateGameObject("door");
  Door* door = go->AddComponent<Door>();
  door->Invoke("UseObject", 0.1f);
  engine.Destroy(go);
  // The call was due at 0.1, well inside this run, so a pending entry that outlived its component
  // would be used here.
  engine.RunSeconds(0.5f);  // nothing calls into the freed component
  EXPECT_EQ(engine.Find("door"), nullptr);
}
