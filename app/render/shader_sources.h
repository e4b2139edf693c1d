#pragma once
// The renderer's GLSL bodies, in the common subset of GLSL 3.30 and GLSL ES 3.00 (no #version:
// PrepareShaderSource adds it). Attribute locations are fixed here and in the vertex setup.
#include <string_view>

namespace mordane::shaders
{

inline constexpr int kMaxPointLights = 8;

extern const std::string_view kMeshVertex;
extern const std::string_view kMeshFragment;
extern const std::string_view kCasterVertex;
extern const std::string_view kCasterFragment;
extern const std::string_view kSkyVertex;
extern const std::string_view kSkyFragment;
extern const std::string_view kBillboardVertex;
extern const std::string_view kBillboardFragment;
extern const std::string_view kPresentVertex;
extern const std::string_view kPresentFragment;
extern const std::string_view kUiVertex;
extern const std::string_view kUiFragment;
extern const std::string_view kUiPlainFragment;

} // namespace mordane::shaders
