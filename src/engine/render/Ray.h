#pragma once
// Cameras hand out the same Ray that the physics queries take, so a ray through
// the pointer goes straight into Physics::Raycast. The type lives with the
// queries; only its header is needed here, not the physics library.
#include "engine/physics/Physics.h"
