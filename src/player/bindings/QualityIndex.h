#pragma once
// The graphics drop-downs show a setting by its entry index; the engine keeps
// a count (samples, mip levels dropped, bones, cascades). These turn one into
// the other, both ways, for the options screen and for the window, which must
// know the anti-aliasing before any scene runs.
namespace QualityIndex {

/// Anti-aliasing samples: 1 -> 2, 2 -> 4, 3 -> 8, anything else -> 0.
int AntialiasingSamples(int index);
/// 2 -> 1, 4 -> 2, 8 -> 3, anything else -> 0.
int AntialiasingIndex(int samples);
/// Texture quality and mip levels dropped mirror each other: i -> 3 - i for 0..3, anything else -> 0.
int TextureLimit(int index);
/// Bones per vertex: 0 -> 1, 1 -> 2, 2 -> 4, anything else -> 0.
int BlendWeightBones(int index);
/// 4 -> 2, 2 -> 1, anything else -> 0.
int BlendWeightIndex(int bones);
/// Shadow cascades: 2 -> 4, 1 -> 2, anything else -> 0.
int ShadowCascadeCount(int index);
/// 4 -> 2, 2 -> 1, anything else -> 0.
int ShadowCascadeIndex(int cascades);

}  // namespace QualityIndex
