/*
 * Works out which pixels of each framebuffer differ between two frames, so a new frame can be
 * drawn in part. FindDamage pairs the commands by index and grows one box per framebuffer around
 * whatever changed. DrawBox then cuts a command's scissor box down to that damage, looking it up
 * through DamageOf. Boxes are half-open and limited by the scissor boxes of the commands that made
 * them.
 */
#include "platform/render/FrameDamage.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace render {

namespace {

// Grows a box ([x0, x1) x [y0, y1), empty when x0 >= x1) to hold another.
void Join(int box[4], int x0, int y0, int x1, int y1) {
    if (x0 >= x1 || y0 >= y1) return;
    // An empty box is replaced, not merged: its corners mean nothing, and a zeroed box would
    // otherwise stretch the result to the origin.
    if (box[0] >= box[2] || box[1] >= box[3]) {
        box[0] = x0;
        box[1] = y0;
        box[2] = x1;
        box[3] = y1;
        return;
    }
    box[0] = std::min(box[0], x0);
    box[1] = std::min(box[1], y0);
    box[2] = std::max(box[2], x1);
    box[3] = std::max(box[3], y1);
}

// Grows a box by the pixels the vertices may cover inside the scissor box.
void Cover(int box[4], const GpuVertex* v, size_t count, const int scissor[4]) {
    if (count == 0) return;
    float x0 = v[0].x, y0 = v[0].y, x1 = v[0].x, y1 = v[0].y;
    for (size_t i = 1; i < count; ++i) {
        x0 = std::min(x0, v[i].x);
        y0 = std::min(y0, v[i].y);
        x1 = std::max(x1, v[i].x);
        y1 = std::max(y1, v[i].y);
    }
    // Unknown extents cover the whole scissor box.
    if (!(x0 == x0 && y0 == y0 && x1 == x1 && y1 == y1))
        return Join(box, scissor[0], scissor[1], scissor[2], scissor[3]);
    // A pixel more on each side: rounding, and the neighbours a derivative reads.
    const auto held = [](float f, int lo, int hi) {
        // Clamped while still a float, because converting a float outside int's range is
        // undefined. The clamp needs lo <= hi, which FrameRecorder::SetScissor ensures.
        return static_cast<int>(std::clamp(f, static_cast<float>(lo), static_cast<float>(hi)));
    };
    // Vertices from x 10.3 to 20.6 give [9, 22): floor 10 less one, ceil 21 plus one, before the
    // scissor limits.
    Join(box, held(std::floor(x0) - 1, scissor[0], scissor[2]), held(std::floor(y0) - 1, scissor[1], scissor[3]),
         held(std::ceil(x1) + 1, scissor[0], scissor[2]), held(std::ceil(y1) + 1, scissor[1], scissor[3]));
}

}  // namespace

bool FindDamage(const GpuFrame& last, const std::vector<GpuCommand>& commands, const std::vector<GpuVertex>& vertices,
                std::vector<GpuDamage>& damage) {
    const std::vector<GpuCommand>& lastCommands = last.commands;
    const std::vector<GpuVertex>& lastRecorded = last.vertices;
    if (commands.size() != lastCommands.size()) return false;
    for (size_t i = 0; i < commands.size(); ++i) {
        const GpuCommand& was = lastCommands[i];
        const GpuCommand& now = commands[i];
        // Old and new pixels can be compared only in the same target at the same generation and
        // size. On this return entries already appended stay in the damage, so it has meaning only
        // after true.
        if (was.framebuffer != now.framebuffer || was.targetGeneration != now.targetGeneration ||
            was.width != now.width || was.height != now.height)
            return false;
        auto d = std::find_if(damage.begin(), damage.end(),
                              [&](const GpuDamage& x) { return x.framebuffer == now.framebuffer; });
        if (d == damage.end()) {
            // The entry is made even if nothing turns out to differ; its box then stays empty and
            // DrawBox skips the framebuffer's commands.
            damage.push_back({now.framebuffer});
            d = damage.end() - 1;
        }
        if (d->whole) continue;
        GpuCommand a = was, b = now;
        // Where the vertices sit in the frame's buffer and how many pixels they cover don't affect
        // the picture, so both are left out of the comparison.
        a.first = b.first = 0;
        a.pixels = b.pixels = 0;
        // A target's pixels may change within the frame without the command changing.
        const bool samplesTarget =
            !now.clear && (now.premultiplied || now.order.premultiplied || now.under.premultiplied);
        if (!(a == b) || samplesTarget) {
            // Everything the command covers, where it was and where it is.
            const auto cover = [&](const GpuCommand& c, const std::vector<GpuVertex>& from) {
                if (c.clear) {
                    Join(d->box, c.scissor[0], c.scissor[1], c.scissor[2], c.scissor[3]);
                } else {
                    Cover(d->box, from.data() + c.first, c.count, c.scissor);
                }
            };
            // The old place counts as well as the new one: a shape that moved away leaves pixels
            // that must be redrawn.
            cover(was, lastRecorded);
            cover(now, vertices);
        } else if (!now.clear) {
            // With the state equal, only the triangles that differ add damage, so one moved glyph
            // in a long text batch doesn't damage the whole text. Equal state includes equal
            // count, so both vertex ranges have the same length.
            for (size_t t = 0; t + 3 <= now.count; t += 3) {
                const GpuVertex* o = lastRecorded.data() + was.first + t;
                const GpuVertex* n = vertices.data() + now.first + t;
                if (std::memcmp(o, n, 3 * sizeof(GpuVertex)) == 0) continue;
                Cover(d->box, o, 3, now.scissor);
                Cover(d->box, n, 3, now.scissor);
            }
        }
        // Once whole, a framebuffer skips the box work for its later commands, though they are
        // still checked for a matching target.
        if (d->box[0] <= 0 && d->box[1] <= 0 && d->box[2] >= now.width && d->box[3] >= now.height) d->whole = true;
    }
    return true;
}

const GpuDamage* DamageOf(const std::vector<GpuDamage>& damage, unsigned framebuffer) {
    const auto d =
        std::find_if(damage.begin(), damage.end(), [&](const GpuDamage& x) { return x.framebuffer == framebuffer; });
    return d == damage.end() ? nullptr : &*d;
}

bool DrawBox(const GpuCommand& c, const std::vector<GpuDamage>* damage, int box[4]) {
    std::copy(std::begin(c.scissor), std::end(c.scissor), box);
    if (!damage) return true;
    // Outside the damage the target already holds what the command draws.
    const GpuDamage* d = DamageOf(*damage, c.framebuffer);
    // No entry means no command of the frame draws into this framebuffer.
    if (!d) return false;
    if (d->whole) return true;
    box[0] = std::max(box[0], d->box[0]);
    box[1] = std::max(box[1], d->box[1]);
    box[2] = std::min(box[2], d->box[2]);
    box[3] = std::min(box[3], d->box[3]);
    return box[0] < box[2] && box[1] < box[3];
}

}  // namespace render
