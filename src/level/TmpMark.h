#pragma once
// A marker the level puts on an object to find it by type; it does nothing.
#include "engine/core/Component.h"

class TmpMark : public engine::Component {};
