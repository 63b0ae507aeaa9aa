// Which still pieces are merged into one mesh per room, and which leave their
// batch: worked out without a window (the merged vertices are read before
// they would go to the graphics card).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "app/desktop/RoomCulling.h"
#include "app/desktop/StaticBatches.h"
#include "content/Scenes.h"
#include "content/School.h"
#include "engine/anim/Animation.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Visibility.h"
#include "engine/ui/Resources.h"

using engine::Bounds;
using engine::Vector3;

namespace {

// Builds small furnished rooms, updates the batches and looks up which batch holds which piece,
// reading the merged vertices directly. Pieces share a batch when they stand wholly in the same
// room, have the same opaque material and are reached by the same lamps; a piece that changes
// leaves its batch for good. The last test loads the school and asks the room culling whether the
// merged furniture shows through a door. Batches are current only after Update, so it follows each
// change to the world. A box has six faces of four corners, which gives the 24 here.
constexpr std::size_t kBoxVertices = 24;

// Two rooms side by side along x, 4 units each, furnished in wood.
struct TwoRooms {
  TwoRooms() {
    for (float x0 : {0.0f, 4.0f}) {
      // Each box reaches 0.1 past its room, so the two overlap around the shared wall: the first
      // ends at x = 4.1, the second begins at 3.9.
      engine.CreateGameObject("room")->AddComponent<engine::VisibilityRoom>()->box = {{x0 - 0.1f, -0.1f, -0.1f}, {x0 + 4.1f, 3.1f, 4.1f}};
    }
    wood->setColor({0.6f, 0.4f, 0.2f, 1.0f});
  }
  // The renderer's default shape is a unit box. At half size it reaches 0.25 to each side of its
  // place, which the expected bounds in the tests build on.
  engine::MeshRenderer* Piece(const Vector3& at, const std::shared_ptr<engine::Material>& material) {
    auto* renderer = engine.CreateGameObject("piece")->AddComponent<engine::MeshRenderer>();
    renderer->setSharedMaterial(0, material);
    renderer->transform()->localPosition = at;
    renderer->transform()->localScale = Vector3(0.5f);
    return renderer;
  }
  // Null means the piece is in no drawn batch. The tests look batches up again after an Update
  // instead of keeping the old pointer.
  const app::StaticBatches::Batch* BatchOf(const engine::MeshRenderer* piece) const {
    for (const auto* batch : batches.Drawn()) {
      if (std::find(batch->pieces.begin(), batch->pieces.end(), piece) != batch->pieces.end()) return batch;
    }
    return nullptr;
  }

  // Declared before the batches, so it outlives them and the pieces they point to.
  engine::Engine engine;
  std::shared_ptr<engine::Material> wood = std::make_shared<engine::Material>("Wood");
  app::StaticBatches batches;
};

}  // namespace

TEST(StaticBatches, MergeEachRoomsStillPiecesOfOneMaterialIntoOneMeshInTheWorld) {
  TwoRooms f;
  auto red = std::make_shared<engine::Material>("Red");
  auto* desk1 = f.Piece({1, 0.5f, 1}, f.wood);
  auto* desk2 = f.Piece({3, 0.5f, 1}, f.wood);
  auto* chair = f.Piece({2, 0.5f, 3}, red);
  auto* otherRoom1 = f.Piece({5, 0.5f, 1}, f.wood);
  auto* otherRoom2 = f.Piece({7, 0.5f, 1}, f.wood);
  // Past x = 8.1, where the second room's box ends.
  auto* outside = f.Piece({20, 0.5f, 1}, f.wood);
  // Spans x from 3.75 to 4.25: too far right for the first room's box and too far left for the
  // second's.
  auto* acrossTheWall = f.Piece({4, 0.5f, 1}, f.wood);
  auto glass = std::make_shared<engine::Material>("Glass");
  // Half see-through. Two panes share this material and room, so only the transparency can keep
  // them from being merged.
  glass->setColor({1, 1, 1, 0.5f});
  auto* pane1 = f.Piece({1, 1.5f, 2}, glass);
  auto* pane2 = f.Piece({2, 1.5f, 2}, glass);
  f.batches.Update(f.engine);

  const auto* batch = f.BatchOf(desk1);
  ASSERT_NE(batch, nullptr);
  EXPECT_EQ(f.BatchOf(desk2), batch);
  EXPECT_EQ(batch->pieces.size(), 2u);
  ASSERT_EQ(batch->merged.vertices.size(), 2 * kBoxVertices);
  EXPECT_EQ(batch->merged.indices.size(), 2 * 36u);
  for (const app::Vertex& v : batch->merged.vertices) {
    EXPECT_NEAR(v.position.y, 0.5f, 0.25f + 1e-5f);
    // The desks stand at x = 1 and x = 3, both 1 away from 2. A corner at 0.75 gives 1.25, within
    // the quarter unit allowed; vertices left in the piece's own space would fail.
    EXPECT_NEAR(std::abs(v.position.x - 2.0f), 1.0f, 0.25f + 1e-5f) << "a vertex is not where its desk stands";
  }
  // The bounds enclose both desks: 1 - 0.25 = 0.75 and 3 + 0.25 = 3.25.
  EXPECT_NEAR(batch->bounds.min.x, 0.75f, 1e-5f);
  EXPECT_NEAR(batch->bounds.max.x, 3.25f, 1e-5f);
  EXPECT_TRUE(f.batches.Holds(desk1));
  EXPECT_NE(f.BatchOf(otherRoom1), nullptr);
  EXPECT_NE(f.BatchOf(otherRoom1), batch) << "another room is another batch";
  EXPECT_EQ(f.BatchOf(otherRoom2), f.BatchOf(otherRoom1));
  for (const auto* apart : {chair, outside, acrossTheWall, pane1, pane2}) {
    EXPECT_FALSE(f.batches.Holds(apart)) << "a piece alone in its kind, in no room, across a wall or see-through is drawn by itself";
  }
}

TEST(StaticBatches, PiecesReachedByOtherLampsAreOtherBatches) {
  TwoRooms f;
  auto* lamp = f.engine.CreateGameObject("lamp")->AddComponent<engine::Light>();
  lamp->type = engine::LightType::Point;
  lamp->range = 1.0f;
  lamp->transform()->localPosition = Vector3(1, 1.2f, 1);
  lamp->setEnabled(false);  // a lamp switched off still marks its reach: it may come on
  // The tops of these two are at y = 0.75, less than half a unit from the lamp and so within its
  // range of 1. The dark pair is more than 2 units away. Room and material are the same for all
  // four, so only the lamp can part them.
  auto* lit1 = f.Piece({1, 0.5f, 1}, f.wood);
  auto* lit2 = f.Piece({1.2f, 0.5f, 1.2f}, f.wood);
  auto* dark1 = f.Piece({3, 0.5f, 3}, f.wood);
  auto* dark2 = f.Piece({3.5f, 0.5f, 3}, f.wood);
  f.batches.Update(f.engine);
  ASSERT_NE(f.BatchOf(lit1), nullptr);
  EXPECT_EQ(f.BatchOf(lit1), f.BatchOf(lit2));
  ASSERT_NE(f.BatchOf(dark1), nullptr);
  EXPECT_EQ(f.BatchOf(dark1), f.BatchOf(dark2));
  EXPECT_NE(f.BatchOf(lit1), f.BatchOf(dark1));
}

// Each way a piece stops being still furniture: it leaves its batch at the
// next update, the batch is merged again without it, and it stays apart.
TEST(StaticBatches, APieceThatMovesSwitchesOrIsTakenLeavesItsBatchForGood) {
  // The changes capture nothing, so plain function pointers hold them, and each runs on a world of
  // its own.
  struct Case {
    const char* what;
    void (*change)(engine::Engine&, engine::MeshRenderer&);
  };
  const Case cases[] = {
      {"moved", [](engine::Engine&, engine::MeshRenderer& r) { r.transform()->localPosition = Vector3(1.5f, 0.5f, 1); }},
      {"moved with its parent",
       [](engine::Engine& e, engine::MeshRenderer& r) {
         // The cart moves after the piece is attached and the piece's own local position is not
         // assigned, so the move has to be noticed from where it stands in the world.
         auto* cart = e.CreateGameObject("cart")->transform();
         r.transform()->SetParent(cart);
         cart->localPosition = Vector3(0.1f, 0, 0);
       }},
      {"hidden", [](engine::Engine&, engine::MeshRenderer& r) { r.gameObject()->SetActive(false); }},
      {"switched off", [](engine::Engine&, engine::MeshRenderer& r) { r.setEnabled(false); }},
      {"given its own material", [](engine::Engine&, engine::MeshRenderer& r) { r.material(0)->setColor({0, 1, 0, 1}); }},
      {"turned into a sphere", [](engine::Engine&, engine::MeshRenderer& r) { r.primitive = engine::PrimitiveType::Sphere; }},
      {"taken away", [](engine::Engine& e, engine::MeshRenderer& r) { e.Destroy(r.gameObject()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TwoRooms f;
    auto* changed = f.Piece({1, 0.5f, 1}, f.wood);
    auto* still1 = f.Piece({2, 0.5f, 1}, f.wood);
    auto* still2 = f.Piece({3, 0.5f, 1}, f.wood);
    f.engine.Frame(0.02f);
    f.batches.Update(f.engine);
    ASSERT_TRUE(f.batches.Holds(changed));
    // All three pieces start in one batch; without this the smaller count further down would prove
    // nothing.
    ASSERT_EQ(f.BatchOf(still1)->merged.vertices.size(), 3 * kBoxVertices);

    c.change(f.engine, *changed);
    f.engine.Frame(0.02f);  // a destroyed object goes at the frame's end
    f.batches.Update(f.engine);
    EXPECT_FALSE(f.batches.Holds(changed)) << "it would still be drawn where it was";
    const auto* batch = f.BatchOf(still1);
    ASSERT_NE(batch, nullptr);
    EXPECT_EQ(f.BatchOf(still2), batch);
    EXPECT_EQ(batch->pieces.size(), 2u);
    EXPECT_EQ(batch->merged.vertices.size(), 2 * kBoxVertices) << "the batch was not merged again without it";
    // The pieces that stay begin at x = 1.75. The changed one stood from 0.75 to 1.25, and even
    // when moved to 1.5 it begins at 1.25, so vertices of either place would be caught.
    for (const app::Vertex& v : batch->merged.vertices) EXPECT_GT(v.position.x, 1.7f) << "its vertices are left in the batch";

    // Still again, it is drawn by itself all the same.
    for (int i = 0; i < 3; ++i) {
      // Several updates without a change, so a piece that was taken back after resting a frame or
      // two would be found out.
      f.engine.Frame(0.02f);
      f.batches.Update(f.engine);
    }
    EXPECT_FALSE(f.batches.Holds(changed));
  }
}

// A batch belongs to its room: behind a shut door it is left out like the
// room's own walls, and shows once the door opens.
TEST(StaticBatches, TheInfirmarysFurnitureIsMergedAndHiddenBehindItsShutDoor) {
  engine::Engine engine;
  // Set before the scene loads, so the level finds its assets in the source tree.
  engine.System<engine::Resources>().SetRoot(std::filesystem::path(KURUNE_SOURCE_DIR) / "assets");
  content::RegisterScenes(engine);
  engine.scenes().LoadScene(content::kSchoolScene);
  for (int i = 0; i < 2; ++i) engine.Frame(1.0f / 60.0f);  // the level loads, then everything starts
  app::StaticBatches batches;
  batches.Update(engine);
  const engine::VisibilityRoom* infirmary = nullptr;
  for (const auto* room : engine.FindObjectsOfType<engine::VisibilityRoom>()) {
    // The room is found by a point inside it, not by a name.
    if (room->box.Contains({44.0f, 0.8f, 6.0f})) infirmary = room;
  }
  ASSERT_NE(infirmary, nullptr);
  std::vector<const app::StaticBatches::Batch*> inside;
  std::size_t pieces = 0;
  for (const auto* batch : batches.Drawn()) {
    // Both corners have to lie in the room's box, so a batch that reaches out of it is not
    // counted.
    if (infirmary->box.Contains(batch->bounds.min) && infirmary->box.Contains(batch->bounds.max)) {
      inside.push_back(batch);
      pieces += batch->pieces.size();
    }
  }
  ASSERT_FALSE(inside.empty()) << "nothing of the infirmary was merged";
  // More pieces than batches means that at least one batch holds two or more.
  EXPECT_GT(pieces, inside.size()) << "its batches merge nothing";

  // The eye stands outside the room, in line with it along z, and looks toards its middle, so the
  // door lies between them.
  const Vector3 eye{44.0f, 1.6f, 14.5f};
  const glm::mat4 view =
      glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.1f, 100.0f) * glm::lookAt(eye, glm::vec3(44.0f, 1.2f, 6.0f), {0, 1, 0});
  app::RoomCulling culling;
  // See works out what is visible for this view and the doors as they stand; Shows then answers
  // from that, so See has to run again once the door has moved.
  culling.See(engine, view, eye);
  for (const auto* batch : inside) EXPECT_FALSE(culling.Shows(batch->bounds)) << "a batch shows behind the shut door";
  engine::GameObject* door = engine.Find("door Infirmary 0");
  ASSERT_NE(door, nullptr);
  ASSERT_TRUE(door->GetComponent<engine::Animation>()->Play("DoorOpen"));
  // One second in steps of a sixtieth, for the opening animation to swing the door aside.
  for (int i = 0; i < 60; ++i) engine.Frame(1.0f / 60.0f);
  batches.Update(engine);
  culling.See(engine, view, eye);
  bool anyShows = false;
  // The batches are fetched anew after the update. One of them showing is enough, since the
  // doorway need not reveal the whole room.
  for (const auto* batch : batches.Drawn()) {
    if (infirmary->box.Contains(batch->bounds.center())) anyShows = anyShows || culling.Shows(batch->bounds);
  }
  EXPECT_TRUE(anyShows) << "the open door shows none of the room's furniture";
}
