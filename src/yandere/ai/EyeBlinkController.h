#pragma once
// Marks the rig of her eyelids; the blinking itself is in her animations and
// the opening scene triggers its animator directly.
#include "engine/core/Component.h"

class EyeBlinkController : public engine::Component {};
