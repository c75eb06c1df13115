/*
 * Turns recorded frames into OpenGL ES calls and puts the result on the window. Build has to
 * succeed first: it leaves the vertex array and vertex buffer bound, and Run relies on them still
 * being bound. Run walks a frame's commands in order, gets a program for each draw and skips GL
 * calls whose state it remembers setting. Most of that memory lasts one run, because other work
 * may rebind in between; the current program and the blend switch are remembered across runs.
 * Present then copies a framebuffer to the window.
 */
#include "platform/render/GlBackend.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>

#include "platform/engine/Log.h"
#include "platform/render/FrameDamage.h"
#include "platform/render/shaders/Shaders.h"

namespace render {

namespace {

constexpr const char* kVersion = "#version 300 es\n";

// Returns 0 with error set when the shader does not compile, so callers test the id alone. The
// version line is a part of its own because GLSL ES wants it ahead of the defines.
unsigned Compile(GLenum type, const char* defines, const char* source, std::string& error) {
    GLuint shader = glCreateShader(type);
    const char* parts[3] = {kVersion, defines, source};
    glShaderSource(shader, 3, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof(log) - 1, nullptr, log);
        error = std::string("gpu: shader does not compile: ") + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

bool GlBackend::Build(std::string& error) {
    vertexShader_ = Compile(GL_VERTEX_SHADER, "", shaders::kGpuQuadVert, error);
    if (!vertexShader_) return false;
    // The plain program is made now (a driver that cannot make it cannot draw); the others
    // when a batch first needs them.
    if (!ProgramFor(0, error)) return false;

    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    // Each glVertexAttribPointer below stores the buffer bound at that moment into the bound
    // vertex array, so both binds come first. Attribute 3 reads four floats in a row from r and
    // attribute 4 four from method, so the order of members in GpuVertex matters too.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const GLsizei stride = sizeof(GpuVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, s)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, u)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, r)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, method)));

    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DITHER);
    glEnable(GL_BLEND);
    // Colours are blended as premultiplied: the source is added as it is and the target is scaled
    // by one minus the source alpha. Half-transparent red must arrive as (0.5, 0, 0, 0.5); as (1,
    // 0, 0, 0.5) it would come out too bright.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glStencilMask(0xff);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    return true;
}

void GlBackend::Release() {
    if (white_) glDeleteTextures(1, &white_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    for (const Program& p : programs_)
        if (p.id) glDeleteProgram(p.id);
    if (vertexShader_) glDeleteShader(vertexShader_);
}

// The variant is a set of bits and also the index into programs_: kFills with kMask, say, compiles
// the fragment source with FILLS and MASK defined. A variant that failed once gives nullptr at
// once, without setting error again.
GlBackend::Program* GlBackend::ProgramFor(int variant, std::string& error) {
    using namespace gpu_variant;
    Program& p = programs_[variant];
    if (p.id) return &p;
    if (p.failed || !vertexShader_) return nullptr;
    std::string defines;
    if (variant & kFills) defines += "#define FILLS\n";
    if (variant & kEffects) defines += "#define EFFECTS\n";
    if (variant & kRadial) defines += "#define RADIAL\n";
    if (variant & kEllipse) defines += "#define ELLIPSE\n";
    if (variant & kTextured) defines += "#define TEXTURED\n";
    if (variant & kPremultiplied) defines += "#define PREMULTIPLIED\n";
    if (variant & kMask) defines += "#define MASK\n";
    // Marked failed before the work starts, so that both early returns below leave the mark; only
    // a linked program clears it.
    p.failed = true;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, defines.c_str(), shaders::kGpuQuadFrag, error);
    if (!fs) {
        engine::Log::Error(error);
        return nullptr;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertexShader_);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        error = "gpu: shader program does not link";
        engine::Log::Error(error);
        glDeleteProgram(program);
        return nullptr;
    }
    p.failed = false;
    p.id = program;
    p.size = glGetUniformLocation(program, "u_size");
    p.outlineWidth = glGetUniformLocation(program, "u_outlineWidth");
    p.outlineColor = glGetUniformLocation(program, "u_outlineColor");
    p.highlight = glGetUniformLocation(program, "u_highlight");
    p.highlightColor = glGetUniformLocation(program, "u_highlightColor");
    p.staticIntensity = glGetUniformLocation(program, "u_static");
    p.dissolve = glGetUniformLocation(program, "u_dissolve");
    p.seed = glGetUniformLocation(program, "u_seed");
    p.shadowColor = glGetUniformLocation(program, "u_shadowColor");
    p.celShadow = glGetUniformLocation(program, "u_cel");
    p.diffuseShadow = glGetUniformLocation(program, "u_diffuse");
    p.orderLimit = glGetUniformLocation(program, "u_orderLimit");
    p.layered = glGetUniformLocation(program, "u_layered");
    p.layerFlags = glGetUniformLocation(program, "u_layerFlags");
    // Sampler units are stored in the program and need it in use to be set, so they are given once
    // here. current_ has to follow, or Run would take the earlier program to be still in use.
    glUseProgram(program);
    current_ = &p;
    if (const int tex = glGetUniformLocation(program, "u_tex"); tex >= 0) glUniform1i(tex, 0);
    if (const int order = glGetUniformLocation(program, "u_order"); order >= 0) glUniform1i(order, 1);
    if (const int under = glGetUniformLocation(program, "u_under"); under >= 0) glUniform1i(under, 2);
    if (const int mask = glGetUniformLocation(program, "u_underMask"); mask >= 0) glUniform1i(mask, 3);
    return &p;
}

void GlBackend::Run(const GpuFrame& frame, const std::vector<GpuDamage>* damage, std::string& error) {
    if (frame.commands.empty()) return;
    if (!frame.vertices.empty())
        // Fresh storage each time: writing over vertices an earlier draw still reads would make
        // the driver wait for that draw.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(frame.vertices.size() * sizeof(GpuVertex)),
                     frame.vertices.data(), GL_STREAM_DRAW);
    // These start at values no real binding has, so the first draw of a run binds afresh.
    // Framebuffer 0 cannot be the start value, since it is the window's.
    unsigned framebuffer = ~0u;
    unsigned texture = ~0u;  // on texture unit 0; other jobs bind textures between runs
    unsigned order = ~0u;    // on texture unit 1
    int scissor[4] = {-1, -1, -1, -1};
    int stencilLevel = 0;
    GpuStencilOp stencilOp = GpuStencilOp::Keep;
    for (const GpuCommand& c : frame.commands) {
        int box[4];
        if (!DrawBox(c, damage, box)) continue;
        // The viewport changes only with the framebuffer, so commands in a row on one framebuffer
        // must agree on width and height.
        if (c.framebuffer != framebuffer) {
            framebuffer = c.framebuffer;
            glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
            glViewport(0, 0, c.width, c.height);
        }
        // The box holds two corners and glScissor wants a size: {10, 20, 110, 70} becomes
        // glScissor(10, 20, 100, 50).
        if (!std::equal(std::begin(scissor), std::end(scissor), box)) {
            std::copy(std::begin(box), std::end(box), scissor);
            glScissor(scissor[0], scissor[1], scissor[2] - scissor[0], scissor[3] - scissor[1]);
        }
        if (c.clear) {
            // Clears ignore the stencil test but not the colour write mask.
            if (stencilOp != GpuStencilOp::Keep) {
                ApplyStencil(0, GpuStencilOp::Keep);
                stencilLevel = 0;
                stencilOp = GpuStencilOp::Keep;
            }
            // The clear colour arrives straight and is premultiplied here to match the blending:
            // red 1 with alpha 0.5 clears to red 0.5.
            auto unit = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
            const float a = unit(c.color.a);
            glClearColor(unit(c.color.r) * a, unit(c.color.g) * a, unit(c.color.b) * a, a);
            // Only a clear at level 0 resets the stencil; one at a deeper level keeps it, so the
            // masks in force still hold for later draws. The scissor box limits both.
            glClear(c.stencilLevel == 0 ? GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT : GL_COLOR_BUFFER_BIT);
            continue;
        }
        if (c.stencilLevel != stencilLevel || c.stencilOp != stencilOp) ApplyStencil(c.stencilLevel, c.stencilOp);
        stencilLevel = c.stencilLevel;
        stencilOp = c.stencilOp;
        Program* made = ProgramFor(VariantOf(c), error);
        if (!made) continue;
        Program& p = *made;
        if (current_ != &p) {
            glUseProgram(p.id);
            current_ = &p;
        }
        if (c.texture != texture) {
            glBindTexture(GL_TEXTURE_2D, c.texture);
            texture = c.texture;
        }
        // Uniforms belong to a program, so the last size is kept per program and not per run; a
        // new program starts at -1, so its first draw sends it.
        if (p.width != c.width || p.height != c.height) {
            glUniform2f(p.size, static_cast<float>(c.width), static_cast<float>(c.height));
            p.width = c.width;
            p.height = c.height;
        }
        if (c.blend != blending_) {
            if (c.blend)
                glEnable(GL_BLEND);
            else
                glDisable(GL_BLEND);
            blending_ = c.blend;
        }
        if (c.program & gpu_variant::kEffects) ApplyEffect(c, p, order);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(c.first), static_cast<GLsizei>(c.count));
    }
    // The next run starts out assuming no mask, and a raise or lower leaves colour writes off.
    if (stencilLevel != 0 || stencilOp != GpuStencilOp::Keep) ApplyStencil(0, GpuStencilOp::Keep);
}

void GlBackend::ApplyEffect(const GpuCommand& c, const Program& p, unsigned& order) {
    const PaintEffect& e = c.effect;
    glUniform1f(p.outlineWidth, e.outlineWidth);
    glUniform4f(p.outlineColor, e.outlineColor.r, e.outlineColor.g, e.outlineColor.b, e.outlineColor.a);
    glUniform1f(p.highlight, std::clamp(e.highlight, 0.0f, 1.0f));
    glUniform4f(p.highlightColor, e.highlightColor.r, e.highlightColor.g, e.highlightColor.b, e.highlightColor.a);
    glUniform1f(p.staticIntensity, std::clamp(e.staticIntensity, 0.0f, 1.0f));
    glUniform1f(p.dissolve, std::clamp(e.dissolve, 0.0f, 1.0f));
    glUniform1f(p.seed, e.seed);
    glUniform4f(p.shadowColor, e.shadowColor.r, e.shadowColor.g, e.shadowColor.b, e.shadowColor.a);
    glUniform1f(p.celShadow, std::clamp(e.celShadow, 0.0f, 1.0f));
    glUniform1f(p.diffuseShadow, std::clamp(e.diffuseShadow, 0.0f, 1.0f));
    glUniform1f(p.orderLimit, c.order.id ? e.orderLimit : 1.0f);
    if (c.order.id && c.order.id != order) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, c.order.id);
        glActiveTexture(GL_TEXTURE0);
        order = c.order.id;
    }
    glUniform1i(p.layered, c.under.id ? 1 : 0);
    if (c.under.id) {
        // Without a mask the whole layer is kept (the white texel).
        const unsigned mask = c.underMask.id ? c.underMask.id : white_;
        glUniform3f(p.layerFlags, c.under.flipV ? 1.0f : 0.0f, c.underMask.id && c.underMask.flipV ? 1.0f : 0.0f,
                    c.under.premultiplied ? 1.0f : 0.0f);
        // Unit 0 has to be active again at the end, because Run binds the draw's own texture
        // without choosing a unit.
        glActiveTexture(GL_TEXTURE2);
        glBindTexture(GL_TEXTURE_2D, c.under.id);
        glActiveTexture(GL_TEXTURE3);
        glBindTexture(GL_TEXTURE_2D, mask);
        glActiveTexture(GL_TEXTURE0);
    }
}

// A Raise at level 0 turns the pixels it covers from 0 to 1 and writes no colour; draws at level 1
// then pass only there. A Raise at level 1 makes 2 only inside the first mask, so masks nest, and
// a Lower at level 1 takes 1 back to 0.
void GlBackend::ApplyStencil(int level, GpuStencilOp op) {
    if (level == 0 && op == GpuStencilOp::Keep) {
        glDisable(GL_STENCIL_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        return;
    }
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_EQUAL, level, 0xff);
    const GLenum pass = op == GpuStencilOp::Raise ? GL_INCR : op == GpuStencilOp::Lower ? GL_DECR : GL_KEEP;
    glStencilOp(GL_KEEP, GL_KEEP, pass);
    const GLboolean colour = op == GpuStencilOp::Keep ? GL_TRUE : GL_FALSE;
    glColorMask(colour, colour, colour, colour);
}

// A blit obeys the scissor test, so the last draw's box would cut the picture; the test goes off
// here and on again at the end, as Run expects it on.
void GlBackend::Present(const Show& show, GpuContext& context) {
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, show.from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    const int* box = show.box;
    if (show.part) {
        if (box[0] < box[2] && box[1] < box[3]) {
            glBlitFramebuffer(box[0], box[1], box[2], box[3], box[0], box[1], box[2], box[3], GL_COLOR_BUFFER_BIT,
                              GL_NEAREST);
            context.ShowPart(box[0], box[1], box[2] - box[0], box[3] - box[1]);
        }
    } else {
        // box[2] and box[3] serve as the source size here, as the copy starts at the corner.
        // 640x360 onto 1280x720 is stretched with linear filtering; equal sizes copy pixel for
        // pixel.
        glBlitFramebuffer(0, 0, box[2], box[3], 0, 0, show.width, show.height, GL_COLOR_BUFFER_BIT,
                          show.width == box[2] && show.height == box[3] ? GL_NEAREST : GL_LINEAR);
        context.Swap();
    }
    glEnable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, show.rebind);
}

}  // namespace render
