#pragma once

#include <string>
#include <vector>

#include "platform/render/GpuContext.h"
#include "platform/render/GpuFrame.h"

namespace render {

// The GL side of the device: the programs (one per variant, linked on first use), the vertex
// buffer, and the running of recorded frames and presents. Every call runs on the render thread,
// with the context current there.
class GlBackend {
public:
    // Makes the vertex shader, the plain program, the vertex layout and the white texel; false
    // with `error` set when the driver cannot.
    bool Build(std::string& error);
    // Frees everything it made.
    void Release();

    // Whether the variant's program is there or could be made now.
    bool Link(int variant, std::string& error) { return ProgramFor(variant, error) != nullptr; }
    unsigned PlainProgram() const { return programs_[0].id; }
    unsigned White() const { return white_; }

    // Runs a frame's commands, only inside each framebuffer's damage when `damage` is given.
    void Run(const GpuFrame& frame, const std::vector<GpuDamage>* damage, std::string& error);

    // What Present shows: the source framebuffer's box on the window, all of it scaled, or only
    // the box as it is (`part`); `rebind` is bound again after.
    struct Show {
        unsigned from = 0, rebind = 0;
        int box[4] = {0, 0, 0, 0};
        int width = 0, height = 0;
        bool part = false;
    };
    void Present(const Show& show, GpuContext& context);

private:
    struct Program {
        unsigned id = 0;
        bool failed = false;  // did not compile or link: not tried again
        int size = -1;
        int outlineWidth = -1, outlineColor = -1, highlight = -1, highlightColor = -1;
        int staticIntensity = -1, dissolve = -1, seed = -1;
        int shadowColor = -1, celShadow = -1, diffuseShadow = -1, orderLimit = -1;
        int layered = -1, layerFlags = -1;
        // The target size last given to u_size.
        int width = -1, height = -1;
    };
    // The variant's program, linked on first use; nullptr when it cannot be made.
    Program* ProgramFor(int variant, std::string& error);
    // The GL stencil test, stencil operation and colour writes of a draw's mask level and op.
    static void ApplyStencil(int level, GpuStencilOp op);
    void ApplyEffect(const GpuCommand& c, const Program& p, unsigned& order);

    Program programs_[gpu_variant::kCount];
    unsigned vertexShader_ = 0;
    const Program* current_ = nullptr;
    bool blending_ = true;
    unsigned vao_ = 0;
    unsigned vbo_ = 0;
    unsigned white_ = 0;
};

}  // namespace render
