/*
 * Runs the scene's navigation bake during Awake and turns its report into log lines: an error on
 * failure, otherwise a summary followed by a warning per dropped link.
 */
#include "content/SchoolNavigation.h"

#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/nav/NavigationSystem.h"

void SchoolNavigation::Awake() {
  // Kept in the user's cache: a start with unchanged geometry reads the mesh instead of baking it.
  const engine::NavMeshBakeReport report =
      engine()->System<engine::NavigationSystem>().BakeScene({}, engine()->application().cachePath());
  if (!report.ok) {
    engine::Log::Error("School: the navigation mesh did not bake; she cannot walk this level");
    return;
  }
  // snprintf stops at 159 characters plus the terminator, so a longer message is cut short.
  char line[160];
  std::snprintf(line, sizeof line, "School: navigation mesh of %d polygons %s in %.2f s, %d table links", report.polygons,
                report.fromCache ? "read from the cache" : "baked", report.seconds, report.linksAttached);
  engine::Log::Info(line);
  for (const std::string& link : report.droppedLinks) engine::Log::Warning("School: table link " + link + " reaches no floor");
}
