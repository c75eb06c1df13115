#pragma once

// The shaders' sources, built in from the .glsl files beside this header (no #version line:
// the program adds it, then its defines).
namespace render::shaders {

extern const char* const kGpuQuadVert;
extern const char* const kGpuQuadFrag;

}  // namespace render::shaders
