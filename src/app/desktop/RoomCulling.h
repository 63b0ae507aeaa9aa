#pragma once
// Which rooms a camera sees: the room it stands in, and every room it sees
// through open gaps (doorways, windows, open doors, a door's pane), each only
// within the part of the picture those gaps leave: a room seen through a gap
// seen through another is clipped to both. It works from wherever the camera
// stands, so a camera that draws into a texture culls from its own place.
// A camera in no room, or a scene without rooms, culls nothing, and what lies
// in no room is left to the view's own test.
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Bounds.h"

namespace engine {
class Engine;
}

namespace app {

class RoomCulling {
 public:
  /// Most gaps a room is seen through, one behind another.
  static constexpr int kMostGapsDeep = 12;

  /// Works out what a camera at `eye`, seeing through `viewProjection`, sees of the scene's rooms.
  void See(engine::Engine& engine, const glm::mat4& viewProjection, const glm::vec3& eye);
  /// False when every room `bounds` reaches into is hidden, or shows only elsewhere in the picture.
  bool Shows(const engine::Bounds& bounds) const;
  /// How many of the scene's rooms the last `See` found in sight.
  int roomsSeen() const;

 private:
  /// A part of the picture, in normalised device coordinates.
  struct Area {
    glm::vec2 min{-1.0f}, max{1.0f};
    bool Empty() const { return min.x >= max.x || min.y >= max.y; }
    bool Holds(const Area& other) const;
    Area Within(const Area& other) const;
    void Add(const Area& other);
  };
  struct Room {
    engine::Bounds box;
    std::optional<Area> seen;
  };
  struct Gap {
    engine::Bounds opening;
    std::vector<int> rooms;  // the rooms it joins
  };

  /// The part of the picture `box` covers; all of it where the box reaches behind the eye.
  Area Covered(const engine::Bounds& box) const;
  void Join(engine::Engine& engine);
  void LookThrough(int room, const Area& area, int depth);

  glm::mat4 viewProjection_{1.0f};
  bool cullsNothing_ = true;
  // Kept between frames so that a frame allocates nothing once the scene is seen.
  std::vector<Room> rooms_;
  std::vector<Gap> gaps_;
  std::vector<std::vector<int>> gapsOfRoom_;
};

}  // namespace app
