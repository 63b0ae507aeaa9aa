#pragma once
// The school at night: two storeys of classrooms, halls, the main hall with
// its lockers, the staff room where the player wakes tied to a chair, and the
// exit. It is built from its layout file (assets/levels/school.json).
#include <string>

#include "content/SchoolLayout.h"

namespace engine {
class Scene;
}

namespace content {

inline constexpr const char* kSchoolScene = "School";
/// The layout file, below the assets folder.
inline constexpr const char* kSchoolLayoutFile = "levels/school.json";

/// Builds the school from its layout file; a refused file fails the scene's build and nothing is built.
void BuildSchool(engine::Scene& scene);
/// Builds the school from a layout already read and checked.
void BuildSchoolFrom(engine::Scene& scene, const SchoolLayout& layout);

}  // namespace content
