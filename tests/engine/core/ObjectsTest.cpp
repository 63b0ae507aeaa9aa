#include <gtest/gtest.h>

#include "Recorder.h"

using namespace engine;

namespace {
struct Marker : Component {
  int value = 0;
};
struct Other : Component {};
}  // namespace

TEST(Objects, LookupsSearchTheObjectItsChildrenAndItsParents) {
  Engine engine;
  GameObject* root = engine.CreateGameObject("root");
  GameObject* middle = engine.CreateGameObject("middle", root->transform());
  GameObject* leaf = engine.CreateGameObject("leaf", middle->transform());
  Marker* onRoot = root->AddComponent<Marker>();
  Marker* onLeaf = leaf->AddComponent<Marker>();
  leaf->AddComponent<Other>();

  EXPECT_EQ(leaf->GetComponentInParent<Marker>(), onLeaf);
  EXPECT_EQ(middle->GetComponentInParent<Marker>(), onRoot);
  EXPECT_EQ(middle->GetComponentInChildren<Marker>(), onLeaf);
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
  Vector3 p = child->position();
  EXPECT_NEAR(p.x, 11.0f, 1e-5f);
  EXPECT_NEAR(p.z, 0.0f, 1e-5f);
  EXPECT_NEAR(child->forward().x, 1.0f, 1e-5f);

  child->SetParent(nullptr);  // keeps its world pose
  EXPECT_NEAR(child->position().x, 11.0f, 1e-5f);
  EXPECT_NEAR(child->eulerAngles().y, 90.0f, 1e-3f);
  EXPECT_EQ(parent->childCount(), 0);
}

TEST(Objects, FindChildByPathAndRefuseCycles) {
  Engine engine;
  LogCapture log;
  Transform* root = engine.CreateGameObject("root")->transform();
  Transform* a = engine.CreateGameObject("a", root)->transform();
  Transform* b = engine.CreateGameObject("b", a)->transform();
  EXPECT_EQ(root->Find("a/b"), b);
  EXPECT_EQ(root->Find("b"), nullptr);
  root->SetParent(b);
  EXPECT_EQ(root->parent(), nullptr);
  EXPECT_TRUE(log.Contains("own descendant"));
}

TEST(Objects, WeakHandlesReadEmptyOnceTheTargetIsDestroyed) {
  Engine engine;
  GameObject* gift = engine.CreateGameObject("gift");
  Ref<Marker> marker = gift->AddComponent<Marker>();
  Ref<Transform> transform = gift->transform();
  Ref<Component> asBase = marker;
  engine.Destroy(gift);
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
  int valueSeenAtAwake = -1;
  struct Checker : Component {
    int value = 0;
    int* seen = nullptr;
    void Awake() override { *seen = value; }
  };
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
  EXPECT_EQ(engine.Instantiate(engine.prefabs().Find("Missing")), nullptr);
  EXPECT_TRUE(log.Contains("empty prefab"));
}
