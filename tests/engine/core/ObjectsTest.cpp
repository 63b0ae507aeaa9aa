/*
 * Checks the tree of game objects: component lookup, searches by name, tag and type, the composing
 * of transforms, weak handles and building from prefabs. Each test makes its own Engine and gets
 * raw pointers from it that it does not delete. Destroy only takes effect at the next frame, and a
 * Ref is the way to notice that. Transforms keep computed world values, so several checks read a
 * value, change something above it and read again.
 */
#include <gtest/gtest.h>

#include "Recorder.h"

using namespace engine;

namespace {
// The value shows that a search by type returned this very component and not a new one.
struct Marker : Component {
  int value = 0;
};
// Sits on the leaf only, so asking the root for it shows that GetComponent does not look into
// children.
struct Other : Component {};
}  // namespace

TEST(Objects, LookupsSearchTheObjectItsChildrenAndItsParents) {
  Engine engine;
  GameObject* root = engine.CreateGameObject("root");
  GameObject* middle = engine.CreateGameObject("middle", root->transform());
  GameObject* leaf = engine.CreateGameObject("leaf", middle->transform());
  // The middle object gets no Marker on purpose: lookups starting there must go up or down to find
  // one.
  Marker* onRoot = root->AddComponent<Marker>();
  Marker* onLeaf = leaf->AddComponent<Marker>();
  leaf->AddComponent<Other>();

  // The search starts at the object itself and the nearest match wins, so the leaf gives its own
  // Marker and not the root's.
  EXPECT_EQ(leaf->GetComponentInParent<Marker>(), onLeaf);
  EXPECT_EQ(middle->GetComponentInParent<Marker>(), onRoot);
  EXPECT_EQ(middle->GetComponentInChildren<Marker>(), onLeaf);
  // Counts the starting object too: the root's own Marker and the leaf's make 2.
  EXPECT_EQ(root->GetComponentsInChildren<Marker>().size(), 2u);
  EXPECT_EQ(root->GetComponent<Other>(), nullptr);

  leaf->SetActive(false);
  EXPECT_EQ(middle->GetComponentInChildren<Marker>(), nullptr);
  EXPECT_EQ(middle->GetComponentInChildren<Marker>(true), onLeaf);
}

TEST(Objects, FindByNameTagAndTypeSeesOnlyActiveObjects) {
  Engine engine;
  GameObject* camera = engine.CreateGameObject("Camera");
  camera->setTag("MainCamera");
  GameObject* hidden = engine.CreateGameObject("GAMEMANAGER");
  hidden->AddComponent<Marker>()->value = 7;
  EXPECT_EQ(engine.Find("GAMEMANAGER"), hidden);
  EXPECT_EQ(engine.FindWithTag("MainCamera"), camera);
  EXPECT_EQ(engine.FindObjectOfType<Marker>()->value, 7);

  hidden->SetActive(false);
  EXPECT_EQ(engine.Find("GAMEMANAGER"), nullptr);
  EXPECT_EQ(engine.FindObjectOfType<Marker>(), nullptr);
  // Passing true includes inactive objects, which shows that the Marker is hidden from the plain
  // search and not gone.
  EXPECT_NE(engine.FindObjectOfType<Marker>(true), nullptr);
  EXPECT_EQ(engine.FindGameObjectsWithTag("MainCamera").size(), 1u);
}

TEST(Objects, TransformsComposeThroughTheirParents) {
  Engine engine;
  Transform* parent = engine.CreateGameObject("parent")->transform();
  Transform* child = engine.CreateGameObject("child", parent)->transform();
  parent->setPosition({10, 0, 0});
  parent->setRotation(Quat::Euler(0, 90, 0));
  child->localPosition = {0, 0, 1};  // one unit ahead of the parent
  // The parent's yaw of 90 turns the local (0, 0, 1) into (1, 0, 0); adding the parent's (10, 0,
  // 0) gives (11, 0, 0).
  Vector3 p = child->position();
  EXPECT_NEAR(p.x, 11.0f, 1e-5f);
  EXPECT_NEAR(p.z, 0.0f, 1e-5f);
  EXPECT_NEAR(child->forward().x, 1.0f, 1e-5f);

  child->SetParent(nullptr);  // keeps its world pose
  // To stay in place the child's local values must be rewritten from its world ones: local x goes
  // from 0 to 11 and the yaw it had from its parent becomes its own.
  EXPECT_NEAR(child->position().x, 11.0f, 1e-5f);
  EXPECT_NEAR(child->eulerAngles().y, 90.0f, 1e-3f);
  EXPECT_EQ(parent->childCount(), 0);
}

TEST(Objects, KeptWorldValuesFollowEveryChangeAbove) {
  Engine engine;
  Transform* a = engine.CreateGameObject("a")->transform();
  Transform* b = engine.CreateGameObject("b", a)->transform();
  Transform* c = engine.CreateGameObject("c", b)->transform();
  // With b unturned, c lies at 2 * (1, 0, 0) + (0, 1, 2) = (2, 1, 2) in the space of a.
  b->localPosition = {0, 1, 2};
  b->localScale = {2, 2, 2};
  c->localPosition = {1, 0, 0};
  // The chain worked out by hand, from the local values only.
  auto expected = [&] {
    // Works from the inside out, at each level scale first, then rotation, then offset. The
    // captures are references, so each call sees the values as they are then.
    const Vector3 inA = b->localPosition + b->localRotation * (b->localScale * c->localPosition);
    return a->localPosition + a->localRotation * (a->localScale * inA);
  };
  auto near = [](const Vector3& p, const Vector3& q) { return glm::length(p - q) < 1e-4f; };
  // Without this first read no world value would have been kept yet, and a stale one could not
  // show up after the first change.
  EXPECT_TRUE(near(c->position(), expected()));  // read once: kept from here

  // The changes reach the local values in different ways, by assignment, by *= and through a
  // world-space setter, at both levels above c. They add up, as nothing is reset between them. The
  // lambdas capture nothing, which lets them convert to plain function pointers.
  const struct {
    const char* what;
    void (*change)(Transform* a, Transform* b);
  } changes[] = {
      {"the top moves", [](Transform* top, Transform*) { top->localPosition = {5, 0, 0}; }},
      {"the top turns", [](Transform* top, Transform*) { top->localRotation = Quat::Euler(0, 90, 0); }},
      {"the top turns by *=", [](Transform* top, Transform*) { top->localRotation *= Quat::Euler(30, 0, 0); }},
      {"the middle shrinks", [](Transform*, Transform* middle) { middle->localScale = {1, 0.5f, 1}; }},
      {"the middle moves by setPosition", [](Transform*, Transform* middle) { middle->setPosition({0, 0, -3}); }},
  };
  for (const auto& change : changes) {
    change.change(a, b);
    EXPECT_TRUE(near(c->position(), expected())) << change.what;
    // Taking the position away leaves only the offset, scaled and then turned, so this tests the
    // kept rotation and scale apart from the position.
    EXPECT_TRUE(near(c->TransformPoint({0, 0, 1}) - c->position(), c->rotation() * (c->lossyScale() * Vector3(0, 0, 1))))
        << change.what;
    // The plain product holds because b and c have no rotation of their own, so the scales lie
    // along the same axes.
    EXPECT_TRUE(near(c->lossyScale(), a->localScale * b->localScale * c->localScale)) << change.what;
  }

  // A copy of a local value is a plain value: changing it moves nothing.
  auto copy = c->localPosition;
  const Vector3 before = c->position();
  copy = Vector3(100, 0, 0);
  EXPECT_EQ(c->position(), before);

  c->SetParent(nullptr);  // keeps its world pose, now from its own values
  EXPECT_TRUE(near(c->position(), before));
  // Once detached, c must no longer be marked for recomputing, or moved, by its former ancestor.
  a->localPosition = {-9, 0, 0};
  EXPECT_TRUE(near(c->position(), before));
}

TEST(Objects, FindChildByPathAndRefuseCycles) {
  Engine engine;
  LogCapture log;
  Transform* root = engine.CreateGameObject("root")->transform();
  Transform* a = engine.CreateGameObject("a", root)->transform();
  Transform* b = engine.CreateGameObject("b", a)->transform();
  EXPECT_EQ(root->Find("a/b"), b);
  // Each step of a path names a direct child, so the grandchild b is not found by its bare name.
  EXPECT_EQ(root->Find("b"), nullptr);
  // Would close the loop root > a > b > root, on which a walk up the parents has no end. The call
  // is refused and root stays without a parent.
  root->SetParent(b);
  EXPECT_EQ(root->parent(), nullptr);
  EXPECT_TRUE(log.Contains("own descendant"));
}

TEST(Objects, WeakHandlesReadEmptyOnceTheTargetIsDestroyed) {
  Engine engine;
  GameObject* gift = engine.CreateGameObject("gift");
  Ref<Marker> marker = gift->AddComponent<Marker>();
  Ref<Transform> transform = gift->transform();
  // A handle to the base type made from another handle has to follow the same target.
  Ref<Component> asBase = marker;
  engine.Destroy(gift);
  // Destroy only marks the object; the handles stay valid until the frame that carries it out.
  EXPECT_TRUE(marker);
  engine.Frame();
  EXPECT_FALSE(marker);
  EXPECT_FALSE(transform);
  EXPECT_FALSE(asBase);
  EXPECT_EQ(marker.get(), nullptr);
}

TEST(Prefabs, InstantiateBuildsTheWholeTreeBeforeItWakes) {
  Engine engine;
  enginetest::Journal journal;
  // Differs from both 0 and 42, so the result tells an Awake that did not run from one that ran
  // too early.
  int valueSeenAtAwake = -1;
  struct Checker : Component {
    int value = 0;
    int* seen = nullptr;
    void Awake() override { *seen = value; }
  };
  // The builder runs inside Instantiate. Awake has to wait until it is done: called from within
  // AddComponent, it would write through the still null seen pointer.
  Prefab prefab("Knife", [&](Scene& scene) {
    GameObject* root = scene.CreateGameObject("Knife");
    auto* checker = root->AddComponent<Checker>();
    checker->seen = &valueSeenAtAwake;
    checker->value = 42;  // a designer field, set before Awake
    scene.CreateGameObject("Blade", root->transform());
    return root;
  });
  engine.prefabs().Register(prefab);
  GameObject* parent = engine.CreateGameObject("Hand");
  GameObject* knife = engine.Instantiate(engine.prefabs().Find("Knife"), {1, 2, 3}, Quat::identity, parent->transform());
  ASSERT_NE(knife, nullptr);
  EXPECT_EQ(valueSeenAtAwake, 42);
  EXPECT_EQ(knife->transform()->parent(), parent->transform());
  EXPECT_NEAR(knife->transform()->position().y, 2.0f, 1e-6f);
  EXPECT_NE(knife->transform()->Find("Blade"), nullptr);
}

TEST(Prefabs, AnUnknownPrefabIsReportedAndBuildsNothing) {
  Engine engine;
  LogCapture log;
  // Find gives an empty prefab for an unknown name, and Instantiate answers that with a log line
  // and null.
  EXPECT_EQ(engine.Instantiate(engine.prefabs().Find("Missing")), nullptr);
  EXPECT_TRUE(log.Contains("empty prefab"));
}
