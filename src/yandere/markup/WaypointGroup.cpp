#include "yandere/markup/WaypointGroup.h"

void WaypointGroup::Update() {
  const auto& children = transform()->children();
  if (children.size() < Waypoints.size()) Waypoints.clear();
  if (children.size() > Waypoints.size()) {
    // The list becomes the children; appending them all to a list that already
    // held some would list those waypoints twice.
    Waypoints.clear();
    for (engine::Transform* child : children) Waypoints.emplace_back(child);
  }
}
