/*
 * Compares list and child counts on each update; fewer children clears the list, then refills it.
 */
#include "yandere/WaypointGroup.h"

void WaypointGroup::Update() {
  const auto& children = transform()->children();
  if (children.size() < Waypoints.size()) Waypoints.clear();
  if (children.size() > Waypoints.size()) {
    for (engine::Transform* child : children) Waypoints.emplace_back(child);
  }
}
