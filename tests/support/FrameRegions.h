#pragma once

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/render/ImageFile.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Texture.h"

namespace testsupport {

// Opaque colours the pixel tests draw and look for.
namespace colours {
constexpr render::Pixel kBlack{0, 0, 0, 255};
constexpr render::Pixel kRed{255, 0, 0, 255};
constexpr render::Pixel kGreen{0, 255, 0, 255};
constexpr render::Pixel kBlue{0, 0, 255, 255};
}  // namespace colours

// A frame drawn through the GPU and read back: write it as PNG for people to look at, and ask
// what share of a region (screen pixels, y up, [x0, x1) x [y0, y1)) has a colour.
struct ScreenRegion {
    int x0, y0, x1, y1;
};

inline bool Near(render::Pixel a, render::Pixel b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance &&
           std::abs(a.a - b.a) <= tolerance;
}

inline float ShareOf(const render::Texture& frame, ScreenRegion r, render::Pixel colour, int tolerance = 3) {
    int hits = 0, total = 0;
    for (int y = std::max(r.y0, 0); y < std::min(r.y1, frame.Height()); ++y)
        for (int x = std::max(r.x0, 0); x < std::min(r.x1, frame.Width()); ++x, ++total)
            hits += Near(frame.AtScreen(x, y), colour, tolerance) ? 1 : 0;
    return total ? float(hits) / float(total) : 0.0f;
}

// The engine's current frame, drawn and read back; also written to `png` when given.
inline const render::Texture& Frame(engine::Engine& e, const std::string& png = {}) {
    render::RenderSystem& rs = render::RenderSystem::Install(e);
    rs.RenderFrame(e);
    const render::Texture& frame = rs.Screen();
    if (!png.empty()) render::ImageFile::WritePng(frame, png, nullptr);
    return frame;
}

}  // namespace testsupport
