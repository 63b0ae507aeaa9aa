// Batching of still surfaces: the cut pieces cover each surface exactly once,
// keep its winding and colours, and a surface leaves its batch the frame it
// moves and joins again once it has been still for long enough.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <map>

#include "app/desktop/SceneBatches.h"

namespace {

using app::BatchPlan;
using app::BatchVertex;
using app::SurfaceDraw;

// Feeds hand-made box surfaces to the batching code without a window or a scene. One test clips
// boxes against a grid of cells and adds up the area of the pieces; the others call
// BatchPlan::Plan once per pretended frame and watch which surfaces are marked batched and which
// cells are remade or gone. The surfaces share one static mesh, because each SurfaceDraw keeps a
// pointer to it.
const app::MeshData& Box() {
  static const app::MeshData box = app::BuildPrimitive(engine::PrimitiveType::Box);
  return box;
}

// The bounds come from two opposite corners, which holds for scaled and moved boxes but not for
// rotated ones. Mirroring swaps the corners, x = 20 and x = 0 for the mirrored hall, and min and
// max put them back in order. The signature is taken last, from the filled-in surface.
SurfaceDraw BoxAt(const glm::mat4& model, const engine::MeshRenderer* id) {
  SurfaceDraw s;
  s.renderer = id;
  s.data = &Box();
  s.model = model;
  s.color = {0.2f, 0.4f, 0.6f, 1.0f};
  s.emission = {0.1f, 0.0f, 0.0f};
  const glm::vec3 a = glm::vec3(model * glm::vec4(-0.5f, -0.5f, -0.5f, 1.0f));
  const glm::vec3 b = glm::vec3(model * glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
  s.bounds = {glm::min(a, b), glm::max(a, b)};
  s.signature = app::SignatureOf(s);
  return s;
}

// Makes a distinct identity out of a number; no renderer lives at that address, so it must never
// be dereferenced.
const engine::MeshRenderer* Id(std::uintptr_t n) { return reinterpret_cast<const engine::MeshRenderer*>(n * 16); }

/// The area the triangles cover, facing outwards from the box's centre (negative if wound inwards).
float OutwardArea(const std::vector<BatchVertex>& v, const glm::vec3& centre) {
  float area = 0.0f;
  for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
    const glm::vec3 face = glm::cross(v[i + 1].position - v[i].position, v[i + 2].position - v[i].position) * 0.5f;
    // A triangle wound inwards counts as negative, so flipped winding lowers the sum instead of
    // passing as covered area.
    const float side = glm::dot(face, v[i].position - centre) >= 0.0f ? 1.0f : -1.0f;
    area += glm::length(face) * side;
  }
  return area;
}

TEST(SceneBatches, CutPiecesCoverALongBoxOnceWhereverItsFacesLie) {
  // 20 x 3 x 2 m, across three cells, once plain, once mirrored, and once with faces
  // lying exactly on the cells' walls (x from 8 to 16).
  struct Case {
    const char* name;
    glm::mat4 model;
  };
  const glm::mat4 hall = glm::scale(glm::translate(glm::mat4(1.0f), {10.0f, 1.5f, 3.0f}), {20.0f, 3.0f, 2.0f});
  const glm::mat4 mirrored = glm::scale(glm::translate(glm::mat4(1.0f), {10.0f, 1.5f, 3.0f}), {-20.0f, 3.0f, 2.0f});
  const glm::mat4 onWalls = glm::scale(glm::translate(glm::mat4(1.0f), {12.0f, 1.0f, 4.0f}), {8.0f, 2.0f, 8.0f});
  for (const Case& c : {Case{"plain", hall}, Case{"mirrored", mirrored}, Case{"on the walls", onWalls}}) {
    SCOPED_TRACE(c.name);
    const SurfaceDraw s = BoxAt(c.model, Id(1));
    const glm::vec3 size = s.bounds.size();
    // For the plain hall, 20 x 3 x 2, this is 2 * (60 + 6 + 40) = 212.
    const float surface = 2.0f * (size.x * size.y + size.y * size.z + size.x * size.z);
    float covered = 0.0f;
    // The range reaches past the box on both sides, so a face on a cell's wall would be noticed if
    // both neighbours took it.
    for (int x = -1; x <= 3; ++x) {
      for (int y = -1; y <= 1; ++y) {
        for (int z = -1; z <= 1; ++z) {
          const engine::Bounds cell = BatchPlan::CellBox({x, y, z});
          std::vector<BatchVertex> pieces;
          AppendClipped(s, cell, pieces);
          for (const BatchVertex& v : pieces) {
            EXPECT_TRUE(glm::all(glm::greaterThanEqual(v.position, cell.min - 1e-4f)) &&
                        glm::all(glm::lessThanEqual(v.position, cell.max + 1e-4f)));
            EXPECT_EQ(v.color, s.color);
            EXPECT_EQ(v.emission, s.emission);
          }
          covered += OutwardArea(pieces, s.bounds.center());
        }
      }
    }
    // Catches gaps and doubles alike: an 8 x 2 face of the third box taken twice would give 208
    // instead of 192.
    EXPECT_NEAR(covered, surface, surface * 1e-4f);
  }
}

TEST(SceneBatches, ASurfaceLeavesItsBatchWhenItMovesAndComesBackWhenStill) {
  BatchPlan plan;
  std::vector<BatchPlan::Cell> remade;
  std::vector<app::BatchKey> gone;
  glm::mat4 door = glm::translate(glm::mat4(1.0f), {1.0f, 1.0f, 1.0f});
  const glm::mat4 wall = glm::translate(glm::mat4(1.0f), {2.0f, 1.0f, 1.0f});
  // Builds the surfaces afresh on each call, so the plan can recognise them by identity and
  // signature alone. The door is captured by reference, so moving it shows in the next call.
  auto frame = [&] {
    std::vector<SurfaceDraw> surfaces{BoxAt(wall, Id(1)), BoxAt(door, Id(2))};
    plan.Plan(surfaces, remade, gone);
    return std::pair{surfaces[0].batched, surfaces[1].batched};
  };
  // If kStillFrames were 3, calls one to three would answer false and the fourth true.
  for (int i = 0; i < BatchPlan::kStillFrames; ++i) EXPECT_EQ(frame(), std::pair(false, false)) << i;
  EXPECT_EQ(frame(), std::pair(true, true));
  ASSERT_EQ(remade.size(), 1u);
  EXPECT_EQ(remade[0].members.size(), 2u);
  EXPECT_EQ(frame(), std::pair(true, true));
  EXPECT_TRUE(remade.empty()) << "nothing changed, nothing is made again";

  // The shift is small enough to stay in the same cell, so it is the movement that takes the door
  // out of the batch.
  door = glm::translate(door, {0.0f, 0.0f, 0.1f});
  EXPECT_EQ(frame(), std::pair(true, false));
  ASSERT_EQ(remade.size(), 1u);
  EXPECT_EQ(remade[0].members.size(), 1u) << "the batch is made again without the door";
  // Starts at 1 because the call that saw the move was already the first unbatched frame.
  for (int i = 1; i < BatchPlan::kStillFrames; ++i) EXPECT_EQ(frame(), std::pair(true, false)) << i;
  EXPECT_EQ(frame(), std::pair(true, true));
  ASSERT_EQ(remade.size(), 1u);
  EXPECT_EQ(remade[0].members.size(), 2u);

  std::vector<SurfaceDraw> none;
  plan.Plan(none, remade, gone);
  EXPECT_EQ(gone.size(), 1u) << "a cell left empty lets its batch go";
}

TEST(SceneBatches, SeeThroughSurfacesAreNeverBatched) {
  BatchPlan plan;
  std::vector<BatchPlan::Cell> remade;
  std::vector<app::BatchKey> gone;
  // Runs one frame more than the wait, up to the frame on which a still opaque surface would join
  // a batch.
  for (int i = 0; i <= BatchPlan::kStillFrames; ++i) {
    std::vector<SurfaceDraw> surfaces{BoxAt(glm::mat4(1.0f), Id(1))};
    surfaces[0].color.a = 0.5f;
    plan.Plan(surfaces, remade, gone);
    EXPECT_FALSE(surfaces[0].batched);
  }
}

}  // namespace
