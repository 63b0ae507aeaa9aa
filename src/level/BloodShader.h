#pragma once
// The blood shaders' material properties that the pool and the drip animate.
namespace BloodShader {
inline constexpr const char* MeshScale = "_MeshScale";
inline constexpr const char* Depth1 = "_Depth1";
inline constexpr const char* Depth2 = "_Depth2";
inline constexpr const char* Fade = "_Fade";
inline constexpr const char* YOffset = "_YOffset";
inline constexpr const char* BloodDrying = "_BloodDrying";
}  // namespace BloodShader
