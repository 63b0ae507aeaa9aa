/*
 * Converts between drop-down entries and engine counts with small total functions, so every input
 * gives a result.
 */
#include "player/bindings/QualityIndex.h"

namespace QualityIndex {

int AntialiasingSamples(int index) {
  switch (index) {
    case 1: return 2;
    case 2: return 4;
    case 3: return 8;
    default: return 0;
  }
}

int AntialiasingIndex(int samples) {
  switch (samples) {
    case 2: return 1;
    case 4: return 2;
    case 8: return 3;
    default: return 0;
  }
}

// The mapping is its own inverse, so one function serves both directions: entry 1 drops 2 levels,
// and 2 dropped levels read back as entry 1. Entry 7 drops none.
int TextureLimit(int index) { return index >= 0 && index <= 3 ? 3 - index : 0; }

int BlendWeightBones(int index) {
  switch (index) {
    case 0: return 1;
    case 1: return 2;
    case 2: return 4;
    default: return 0;
  }
}

int BlendWeightIndex(int bones) {
  switch (bones) {
    case 4: return 2;
    case 2: return 1;
    default: return 0;
  }
}

int ShadowCascadeCount(int index) {
  switch (index) {
    case 2: return 4;
    case 1: return 2;
    default: return 0;
  }
}

int ShadowCascadeIndex(int cascades) {
  switch (cascades) {
    case 4: return 2;
    case 2: return 1;
    default: return 0;
  }
}

}  // namespace QualityIndex
