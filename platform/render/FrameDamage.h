#pragma once

#include <vector>

#include "platform/render/GpuFrame.h"

namespace render {

// What a frame (its commands and vertices) changes against the last frame run whole or in part,
// per framebuffer; false when the two cannot be matched command for command (then the frame
// runs whole).
bool FindDamage(const GpuFrame& last, const std::vector<GpuCommand>& commands, const std::vector<GpuVertex>& vertices,
                std::vector<GpuDamage>& damage);

// The damage of a framebuffer, nullptr when the frame does not change it.
const GpuDamage* DamageOf(const std::vector<GpuDamage>& damage, unsigned framebuffer);

// The box a command draws in, limited to its framebuffer's damage when given; false when that
// leaves nothing.
bool DrawBox(const GpuCommand& c, const std::vector<GpuDamage>* damage, int box[4]);

}  // namespace render
