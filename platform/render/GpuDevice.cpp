#include "platform/render/GpuDevice.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <optional>
#include <string>

#include "platform/engine/Log.h"
#include "platform/render/CoveredArea.h"

namespace render {

namespace {

constexpr const char* kVersion = "#version 300 es\n";

constexpr const char* kVertexShader = R"(
layout(location = 0) in vec2 a_pos;
layout(location = 1) in vec2 a_st;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
layout(location = 4) in vec4 a_shape;
uniform vec2 u_size;
out vec2 v_st;
out vec2 v_uv;
out vec4 v_color;
flat out vec4 v_shape;
void main() {
    v_st = a_st;
    v_uv = a_uv;
    v_color = a_color;
    v_shape = a_shape;
    gl_Position = vec4(a_pos / u_size * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The fragment shader's body. Each program defines only what its batches need, since the
// software rasteriser runs every line of a shader for every pixel, taken branch or not:
// TEXTURED (some vertex samples the texture), PREMULTIPLIED (the texture is), FILLS
// (horizontal and vertical fills), RADIAL (radial fills), ELLIPSE (inside or outside an
// ellipse), EFFECTS (outline, highlight, static, dissolve, shading, fill order, under layer) and
// MASK (the draw makes or takes away a mask: it writes the stencil, no colour).
constexpr const char* kFragmentShader = R"(
precision highp float;
in vec2 v_st;
in vec2 v_uv;
in vec4 v_color;
flat in vec4 v_shape;
uniform sampler2D u_tex;
#ifdef EFFECTS
uniform float u_outlineWidth;
uniform vec4 u_outlineColor;
uniform float u_highlight;
uniform vec4 u_highlightColor;
uniform float u_static;
uniform float u_dissolve;
uniform float u_seed;
uniform vec4 u_shadowColor;
uniform float u_cel;
uniform float u_diffuse;
uniform sampler2D u_order;
uniform float u_orderLimit;
uniform bool u_layered;
uniform sampler2D u_under;
uniform sampler2D u_underMask;
// x, y: the layer's and its mask's rows run from the top; z: the layer is premultiplied.
uniform vec3 u_layerFlags;
#endif
out vec4 o_color;

#if defined(FILLS) || defined(RADIAL) || defined(ELLIPSE)
#define SHAPED
#endif

#ifdef EFFECTS
float Hash(vec2 p) { return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453); }
#endif

#ifdef TEXTURED
vec4 Texel(vec2 uv) {
#ifdef EFFECTS
    // Outside the texture is transparent (quads grown for an outline).
    if (any(lessThan(uv, vec2(0.0))) || any(greaterThan(uv, vec2(1.0)))) return vec4(0.0);
#endif
    vec4 texel = texture(u_tex, uv);
#ifdef PREMULTIPLIED
    if (texel.a > 0.0) texel.rgb /= texel.a;
#endif
    return texel;
}
#endif

#ifdef SHAPED
bool Shown() {
    int method = int(v_shape.x + 0.5);
    float amount = v_shape.y;
    float s = v_st.x;
    float t = v_st.y;
#if defined(FILLS) || defined(RADIAL)
    int origin = int(v_shape.z + 0.5);
#endif
#ifdef FILLS
    if (method == 1) return origin == 1 ? s >= 1.0 - amount : s < amount;
    if (method == 2) return origin == 1 ? t >= 1.0 - amount : t < amount;
#endif
#ifdef RADIAL
    if (method == 3) {
        if (amount >= 1.0) return true;
        if (amount <= 0.0) return false;
        bool clockwise = mod(v_shape.w, 2.0) >= 1.0;
        float start = origin == 0 ? -90.0 : origin == 1 ? 0.0 : origin == 2 ? 90.0 : 180.0;
        float a = degrees(atan(t - 0.5, s - 0.5));
        float sweep = mod(clockwise ? start - a : a - start, 360.0);
        return sweep < amount * 360.0;
    }
#endif
#ifdef ELLIPSE
    float nx = s * 2.0 - 1.0;
    float ny = t * 2.0 - 1.0;
    if (method == 4) return nx * nx + ny * ny <= 1.0;
    if (method == 5) return nx * nx + ny * ny > 1.0;
#endif
    return true;
}
#endif

void main() {
#ifdef EFFECTS
    // Derivatives first, while every fragment of the quad still runs.
    vec2 uvStep = fwidth(v_uv);
    vec2 stStep = max(fwidth(v_st), vec2(1e-6));
#endif
#ifdef SHAPED
    if (!Shown()) discard;
#endif
    vec4 c = v_color;
    float shapeAlpha = 1.0;
#ifdef TEXTURED
    if (v_shape.w >= 2.0) {
        vec4 texel = Texel(v_uv);
#ifdef EFFECTS
        if (u_outlineWidth > 0.0 && texel.a < 0.5) {
            vec2 d = uvStep * u_outlineWidth;
            float rim = 0.0;
            for (int i = 0; i < 8; ++i) {
                float a = float(i) * 0.78539816;
                rim = max(rim, Texel(v_uv + vec2(cos(a), sin(a)) * d).a);
            }
            if (rim >= 0.5) {
                texel = vec4(1.0);
                c = vec4(u_outlineColor.rgb, u_outlineColor.a * c.a);
            }
        }
        if (u_layered) {
            // The under layer shows through the texture's transparent texels, where its mask is set.
            vec4 under = texture(u_under, vec2(v_st.x, u_layerFlags.x > 0.5 ? 1.0 - v_st.y : v_st.y));
            if (u_layerFlags.z > 0.5 && under.a > 0.0) under.rgb /= under.a;
            float kept = texture(u_underMask, vec2(v_st.x, u_layerFlags.y > 0.5 ? 1.0 - v_st.y : v_st.y)).r;
            float shown = under.a * kept * (1.0 - texel.a);
            float a = texel.a + shown;
            texel = a > 0.0 ? vec4((texel.rgb * texel.a + under.rgb * shown) / a, a) : vec4(0.0);
        }
        if (texel.a <= 0.0) discard;
        vec2 edge = min(v_st, 1.0 - v_st) / stStep;
        if (u_outlineWidth > 0.0 && texel.a >= 0.5 && min(edge.x, edge.y) < u_outlineWidth) {
            texel = vec4(1.0);
            c = vec4(u_outlineColor.rgb, u_outlineColor.a * c.a);
        }
#endif
        c *= texel;
        shapeAlpha = texel.a;
    }
#endif
#ifdef MASK
    // A mask is the shape's opaque part, whatever its colour.
    if (shapeAlpha < 0.5) discard;
    o_color = vec4(0.0);
#else
#ifdef EFFECTS
    if (u_outlineWidth > 0.0) {
        vec2 edge = min(v_st, 1.0 - v_st) / stStep;
        if (min(edge.x, edge.y) < u_outlineWidth) c = vec4(u_outlineColor.rgb, u_outlineColor.a * c.a);
    }
    if (u_highlight > 0.0) c.rgb = mix(c.rgb, u_highlightColor.rgb, u_highlight);
    if (u_static > 0.0) c.rgb = mix(c.rgb, vec3(Hash(floor(gl_FragCoord.xy) + u_seed)), u_static);
    if (u_dissolve > 0.0 && Hash(floor(v_st * 24.0) + 7.0) < u_dissolve) discard;
    if (u_orderLimit < 1.0 && texture(u_order, v_uv).r >= u_orderLimit) discard;
    if (u_cel > 0.0 && v_st.y < 1.0 / 3.0) c.rgb = mix(c.rgb, u_shadowColor.rgb, u_cel);
    if (u_diffuse > 0.0) c.rgb = mix(c.rgb, u_shadowColor.rgb, u_diffuse * (1.0 - v_st.y));
#endif
    c = clamp(c, 0.0, 1.0);
#ifdef EFFECTS
    if (c.a <= 0.0) discard;
#endif
    // Without effects a fully transparent fragment needs no discard: blended over, it changes
    // nothing, and batches drawn unblended are opaque throughout.
    o_color = vec4(c.rgb * c.a, c.a);
#endif
}
)";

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

uint8_t Unpremultiply(uint8_t c, uint8_t a) {
    if (a == 0) return 0;
    if (a == 255) return c;
    unsigned v = (static_cast<unsigned>(c) * 255u + a / 2u) / a;
    return static_cast<uint8_t>(std::min(v, 255u));
}

uint8_t Premultiply(uint8_t c, uint8_t a) { return static_cast<uint8_t>((static_cast<unsigned>(c) * a + 127u) / 255u); }

}  // namespace

GpuDevice::GpuDevice(std::unique_ptr<GpuContext> context) : context_(std::move(context)) {
    if (!context_) {
        error_ = "gpu: no context";
        return;
    }
    // The context moves to the render thread for good.
    context_->Release();
    thread_ = std::make_unique<RenderThread>(
        [this] {
            contextCurrent_ = context_->MakeCurrent();
            if (contextCurrent_) Build();
        },
        [this] { context_->ReleaseThread(); });
    if (!contextCurrent_) error_ = "gpu: no context";
    atlas_.RunOn(thread_.get());
}

GpuDevice::~GpuDevice() {
    if (!thread_) return;
    if (contextCurrent_) {
        thread_->Call([this] {
            for (auto& [image, t] : targets_) DeleteTarget(t.target);
            for (auto& [image, u] : uploads_) glDeleteTextures(1, &u.id);
            atlas_.Release();
            if (white_) glDeleteTextures(1, &white_);
            if (vbo_) glDeleteBuffers(1, &vbo_);
            if (vao_) glDeleteVertexArrays(1, &vao_);
            for (const Program& p : programs_)
                if (p.id) glDeleteProgram(p.id);
            if (vertexShader_) glDeleteShader(vertexShader_);
        });
    }
    // Released on the thread before the context goes.
    thread_.reset();
}

GpuDevice* GpuDevice::Headless(std::string* error) {
    // Made once and kept to the end of the process: tearing EGL down at exit unloads the driver
    // while its allocations are still held.
    static std::string failure;
    static GpuDevice* device = [] {
        std::string why;
        auto context = GpuContext::Surfaceless(&why);
        if (!context) {
            failure = why;
            return static_cast<GpuDevice*>(nullptr);
        }
        auto* made = new GpuDevice(std::move(context));
        if (!made->Ready()) {
            failure = made->Error();
            delete made;
            return static_cast<GpuDevice*>(nullptr);
        }
        return made;
    }();
    if (!device && error) *error = failure;
    return device;
}

bool GpuDevice::Build() {
    vertexShader_ = Compile(GL_VERTEX_SHADER, "", kVertexShader, error_);
    if (!vertexShader_) return false;
    // The plain program is made now (a driver that cannot make it cannot draw); the others
    // when a batch first needs them.
    const Program* plain = ProgramFor(0);
    program_ = plain ? plain->id : 0;
    linked_[0] = program_ ? 1 : -1;
    if (!program_) return false;

    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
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
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glStencilMask(0xff);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    return true;
}

const GpuDevice::Program* GpuDevice::ProgramFor(int variant) {
    Program& p = programs_[variant];
    if (p.id) return &p;
    if (p.failed || !vertexShader_) return nullptr;
    std::string defines;
    if (variant & kFillsVariant) defines += "#define FILLS\n";
    if (variant & kEffectsVariant) defines += "#define EFFECTS\n";
    if (variant & kRadialVariant) defines += "#define RADIAL\n";
    if (variant & kEllipseVariant) defines += "#define ELLIPSE\n";
    if (variant & kTexturedVariant) defines += "#define TEXTURED\n";
    if (variant & kPremultipliedVariant) defines += "#define PREMULTIPLIED\n";
    if (variant & kMaskVariant) defines += "#define MASK\n";
    p.failed = true;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, defines.c_str(), kFragmentShader, error_);
    if (!fs) {
        engine::Log::Error(error_);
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
        error_ = "gpu: shader program does not link";
        engine::Log::Error(error_);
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
    glUseProgram(program);
    current_ = &p;
    if (const int tex = glGetUniformLocation(program, "u_tex"); tex >= 0) glUniform1i(tex, 0);
    if (const int order = glGetUniformLocation(program, "u_order"); order >= 0) glUniform1i(order, 1);
    if (const int under = glGetUniformLocation(program, "u_under"); under >= 0) glUniform1i(under, 2);
    if (const int mask = glGetUniformLocation(program, "u_underMask"); mask >= 0) glUniform1i(mask, 3);
    return &p;
}

GpuTarget& GpuDevice::TargetFor(const Texture* image, int width, int height, std::weak_ptr<const Texture> owner) {
    Target& t = targets_[image];
    if (!owner.expired()) {
        t.owner = std::move(owner);
        t.owned = true;
    }
    width = std::clamp(width, 1, Texture::kMaxSide);
    height = std::clamp(height, 1, Texture::kMaxSide);
    if (t.target.framebuffer && t.target.width == width && t.target.height == height) return t.target;
    Flush();
    Submit();
    if (bound_ == &t.target) bound_ = nullptr;
    DeleteTarget(t.target);
    GpuTarget& g = t.target;
    g.width = width;
    g.height = height;
    g.generation = ++generations_;
    const GpuTarget* bound = bound_;
    thread_->Call([&] {
        glGenTextures(1, &g.color);
        glBindTexture(GL_TEXTURE_2D, g.color);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glGenRenderbuffers(1, &g.stencil);
        glBindRenderbuffer(GL_RENDERBUFFER, g.stencil);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, width, height);
        glGenFramebuffers(1, &g.framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, g.framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, g.color, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, g.stencil);
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 0);
        glClearStencil(0);
        glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        if (bound) glBindFramebuffer(GL_FRAMEBUFFER, bound->framebuffer);
    });
    return g;
}

GpuTarget* GpuDevice::FindTarget(const Texture* image) {
    auto it = targets_.find(image);
    return it == targets_.end() ? nullptr : &it->second.target;
}

void GpuDevice::ReleaseTarget(const Texture* image) {
    auto it = targets_.find(image);
    if (it == targets_.end()) return;
    Flush();
    Submit();
    if (bound_ == &it->second.target) bound_ = nullptr;
    DeleteTarget(it->second.target);
    targets_.erase(it);
}

void GpuDevice::DeleteTarget(GpuTarget& t) {
    if (contextCurrent_ && (t.framebuffer || t.stencil || t.color))
        thread_->Post([framebuffer = t.framebuffer, stencil = t.stencil, color = t.color] {
            if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
            if (stencil) glDeleteRenderbuffers(1, &stencil);
            if (color) glDeleteTextures(1, &color);
        });
    t = {};
}

void GpuDevice::Bind(GpuTarget& target) {
    if (bound_ != &target) {
        Flush();
        bound_ = &target;
    }
}

void GpuDevice::SetScissor(int x0, int y0, int x1, int y1) {
    if (x1 < x0) x1 = x0;
    if (y1 < y0) y1 = y0;
    if (scissor_[0] == x0 && scissor_[1] == y0 && scissor_[2] == x1 && scissor_[3] == y1) return;
    Flush();
    scissor_[0] = x0;
    scissor_[1] = y0;
    scissor_[2] = x1;
    scissor_[3] = y1;
}

bool GpuDevice::UploadStale(const Texture& image) const {
    if (targets_.count(&image)) return false;
    auto it = uploads_.find(&image);
    return it == uploads_.end() || it->second.version != image.Version() || it->second.width != image.Width() ||
           it->second.height != image.Height();
}

void GpuDevice::SetEffect(const PaintEffect& effect) {
    // The same effect still needs a new batch when one of its textures' pixels changed.
    auto stale = [&](const Texture* t) { return t && UploadStale(*t); };
    if (effect == effect_ && !stale(effect.order) && !stale(effect.under) && !stale(effect.underMask)) return;
    Flush();
    effect_ = effect;
    // The effect's textures are uploaded now, so the batch's own texture is not touched mid-batch.
    effectOrder_ = effect.order ? TextureFor(*effect.order) : TextureRef{};
    effectUnder_ = effect.under ? TextureFor(*effect.under) : TextureRef{};
    effectUnderMask_ = effect.underMask ? TextureFor(*effect.underMask) : TextureRef{};
}

void GpuDevice::SetStencil(int level, StencilOp op) {
    level = std::clamp(level, 0, 255);
    if (level == stencilLevel_ && op == stencilOp_) return;
    Flush();
    stencilLevel_ = level;
    stencilOp_ = op;
}

void GpuDevice::Clear(const PaintColor& c) {
    if (!bound_) return;
    Flush();
    Command cmd;
    cmd.clear = true;
    cmd.color = c;
    Record(cmd);
    if (!framing_) Submit();
}

GpuDevice::TextureRef GpuDevice::TextureFor(const Texture& image, bool mayPack) {
    if (GpuTarget* t = FindTarget(&image)) return {t->color, true, false, false, t->generation, {}};
    if (mayPack && atlasing_) {
        auto place = atlas_.Find(image, frame_, generations_, [this](unsigned page) {
            // Texels that recorded draws may sample are about to change: run them first.
            if (batchTexture_.id == page) Flush();
            Submit();
        });
        if (place)
            return {place->page, false, true, place->opaque, place->generation,
                    {place->x, place->y, place->w, place->h}};
    }
    Uploaded& u = uploads_[&image];
    u.lastUsed = frame_;
    if (u.id && u.version == image.Version() && u.width == image.Width() && u.height == image.Height())
        return {u.id, false, true, u.opaque, u.generation, {}};
    // A texture recorded draws may sample is about to change: run them first.
    if (u.id) {
        if (batchTexture_.id == u.id) Flush();
        Submit();
    }
    if (!u.id) {
        thread_->Call([&] {
            glGenTextures(1, &u.id);
            glBindTexture(GL_TEXTURE_2D, u.id);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        });
    }
    if (image.Compressed() != CompressedFormat::None) {
        // Given to the GPU as it is: ES 3.0 decodes ETC2 when sampling.
        GLenum error = GL_NO_ERROR;
        thread_->Call([&] {
            const auto& data = image.CompressedData();
            glBindTexture(GL_TEXTURE_2D, u.id);
            for (int i = 0; i < 8 && glGetError() != GL_NO_ERROR; ++i) {
            }
            glCompressedTexImage2D(GL_TEXTURE_2D, 0, GL_COMPRESSED_RGBA8_ETC2_EAC, image.Width(), image.Height(), 0,
                                   static_cast<GLsizei>(data.size()), data.data());
            error = glGetError();
            // Shown as its (transparent) CPU pixels instead.
            if (error != GL_NO_ERROR)
                glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.Width(), image.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                             image.Pixels().data());
        });
        if (error != GL_NO_ERROR)
            engine::Log::Warning("gpu: the driver refuses a " + std::to_string(image.Width()) + "x" +
                                 std::to_string(image.Height()) + " ETC2 texture (error " + std::to_string(error) + ")");
        u.version = image.Version();
        u.width = image.Width();
        u.height = image.Height();
        u.opaque = false;
        u.compressed = true;
        u.generation = ++generations_;
        return {u.id, false, true, false, u.generation, {}};
    }
    // The pixels are copied: the image may change before the upload runs.
    thread_->Post([id = u.id, w = image.Width(), h = image.Height(), pixels = image.Pixels(),
                   same = u.width == image.Width() && u.height == image.Height() && !u.compressed] {
        glBindTexture(GL_TEXTURE_2D, id);
        if (same) glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        else glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    });
    u.version = image.Version();
    u.width = image.Width();
    u.height = image.Height();
    u.compressed = false;
    u.opaque = std::all_of(image.Pixels().begin(), image.Pixels().end(), [](const Pixel& p) { return p.a == 255; });
    u.generation = ++generations_;
    return {u.id, false, true, u.opaque, u.generation, {}};
}

void GpuDevice::Triangles(const GpuVertex* vertices, size_t count, const TextureRef& texture) {
    if (!bound_ || count == 0) return;
    if (CoversTarget(vertices, count, texture)) DropCovered();
    int variant = 0;
    float x0 = vertices[0].x, y0 = vertices[0].y, x1 = x0, y1 = y0;
    for (size_t i = 0; i < count; ++i) {
        const GpuVertex& v = vertices[i];
        const int method = static_cast<int>(v.method + 0.5f);
        if (method == 1 || method == 2) variant |= kFillsVariant;
        else if (method == 3) variant |= kRadialVariant;
        else if (method == 4 || method == 5) variant |= kEllipseVariant;
        if (v.flags >= 2.0f) variant |= kTexturedVariant;
        x0 = std::min(x0, v.x);
        y0 = std::min(y0, v.y);
        x1 = std::max(x1, v.x);
        y1 = std::max(y1, v.y);
    }
    // Every pixel of a batch runs its whole program: a large shape is not batched with shapes
    // that need code it does not (nor they with it).
    const float w = std::clamp(x1 - x0, 0.0f, static_cast<float>(bound_->width));
    const float h = std::clamp(y1 - y0, 0.0f, static_cast<float>(bound_->height));
    const float area = w * h == w * h ? w * h : 0.0f;
    constexpr float kLargeArea = 512.0f * 512.0f;
    const int joined = batchVariant_ | variant;
    const bool batchPays = joined != batchVariant_ && batchArea_ >= kLargeArea;
    const bool newPays = joined != variant && area >= kLargeArea;
    if (!batch_.empty() && (batchPays || newPays)) Flush();
    if (texture.id != 0) {
        if (batchTextured_ && (batchTexture_.id != texture.id || batchTexture_.premultiplied != texture.premultiplied))
            Flush();
        batchTexture_ = texture;
        batchTextured_ = true;
    }
    batchVariant_ |= variant;
    batchArea_ = batch_.empty() ? area : batchArea_ + area;
    // Opaque texels (or none) at full vertex alpha replace what is below: no blending needed.
    if (batch_.empty()) batchOpaque_ = true;
    if (batchOpaque_) {
        const bool textured = texture.id != 0;
        batchOpaque_ = !textured || texture.opaque;
        for (size_t i = 0; i < count && batchOpaque_; ++i) batchOpaque_ = vertices[i].a >= 1.0f && (!textured || vertices[i].flags >= 2);
    }
    batch_.insert(batch_.end(), vertices, vertices + count);
    // GLES 3 has no query for the fragments a draw ran, so the count is geometric: the area each
    // triangle covers inside its target and scissor box.
    const int box[4] = {std::max(scissor_[0], 0), std::max(scissor_[1], 0), std::min(scissor_[2], bound_->width),
                        std::min(scissor_[3], bound_->height)};
    for (size_t i = 0; i + 3 <= count; i += 3)
        batchPixels_ += CoveredArea(vertices[i].x, vertices[i].y, vertices[i + 1].x, vertices[i + 1].y,
                                    vertices[i + 2].x, vertices[i + 2].y, box);
}

bool GpuDevice::CoversTarget(const GpuVertex* v, size_t count, const TextureRef& texture) const {
    // Plain colour writes over every pixel: no blending, effect, mask, fill shape or clip.
    if (count != 6 || effect_.Any() || stencilLevel_ != 0 || stencilOp_ != StencilOp::Keep) return false;
    if (texture.id != 0 && !texture.opaque) return false;
    if (scissor_[0] > 0 || scissor_[1] > 0 || scissor_[2] < bound_->width || scissor_[3] < bound_->height) return false;
    float x0 = v[0].x, y0 = v[0].y, x1 = x0, y1 = y0;
    for (size_t i = 0; i < count; ++i) {
        if (!(v[i].a >= 1.0f) || static_cast<int>(v[i].method + 0.5f) != 0) return false;
        if (texture.id != 0 && v[i].flags < 2.0f) return false;
        x0 = std::min(x0, v[i].x);
        y0 = std::min(y0, v[i].y);
        x1 = std::max(x1, v[i].x);
        y1 = std::max(y1, v[i].y);
    }
    if (!(x0 <= 0 && y0 <= 0 && x1 >= static_cast<float>(bound_->width) && y1 >= static_cast<float>(bound_->height)))
        return false;
    // Two triangles on the rectangle's corners, each leaving out one corner: they tile it when the
    // corners left out are opposite.
    int left[2];
    for (int t = 0; t < 2; ++t) {
        int corners = 0;
        for (int k = 0; k < 3; ++k) {
            const GpuVertex& p = v[t * 3 + k];
            if ((p.x != x0 && p.x != x1) || (p.y != y0 && p.y != y1)) return false;
            corners |= 1 << ((p.x == x1 ? 1 : 0) | (p.y == y1 ? 2 : 0));
        }
        if (std::popcount(static_cast<unsigned>(corners)) != 3) return false;
        left[t] = ~corners & 15;
    }
    const int both = left[0] | left[1];
    return both == (1 | 8) || both == (2 | 4);
}

void GpuDevice::DropCovered() {
    // The batch draws into the bound target and comes before the cover.
    batch_.clear();
    batchTextured_ = false;
    batchVariant_ = 0;
    batchTexture_ = {};
    batchPixels_ = 0;
    // Recorded draws into the target after the last draw that samples it; clears and mask
    // changes stay (they set the stencil the later draws test).
    const unsigned fb = bound_->framebuffer, color = bound_->color;
    size_t from = commands_.size();
    while (from > 0) {
        const Command& c = commands_[from - 1];
        const bool samples = !c.clear && (c.texture == color || c.order.id == color || c.under.id == color ||
                                          c.underMask.id == color);
        if (samples) break;
        --from;
    }
    const auto covered = [&](const Command& c) {
        return c.framebuffer == fb && !c.clear && c.stencilOp == StencilOp::Keep;
    };
    commands_.erase(std::remove_if(commands_.begin() + static_cast<std::ptrdiff_t>(from), commands_.end(), covered),
                    commands_.end());
}

void GpuDevice::Flush() {
    if (batch_.empty() || !bound_) {
        batch_.clear();
        batchTextured_ = false;
        batchVariant_ = 0;
        batchTexture_ = {};
        batchPixels_ = 0;
        return;
    }
    const bool effects = effect_.Any();
    Command cmd;
    cmd.program = batchVariant_ | (effects ? kEffectsVariant : 0);
    cmd.texture = batchTextured_ ? batchTexture_.id : white_;
    cmd.premultiplied = batchTextured_ && batchTexture_.premultiplied;
    cmd.blend = effects || !batchOpaque_;
    cmd.effect = effect_;
    // The textures may go before the commands run; their ids are kept.
    cmd.effect.order = nullptr;
    cmd.effect.under = nullptr;
    cmd.effect.underMask = nullptr;
    cmd.order = effects ? effectOrder_ : TextureRef{};
    cmd.under = effects ? effectUnder_ : TextureRef{};
    cmd.underMask = effects ? effectUnderMask_ : TextureRef{};
    cmd.first = recorded_.size();
    cmd.count = batch_.size();
    cmd.pixels = batchPixels_;
    const uint64_t textureGeneration = batchTextured_ ? batchTexture_.generation : 0;
    cmd.textureGeneration = textureGeneration;
    Mix(&textureGeneration, sizeof(textureGeneration));
    Mix(batch_.data(), batch_.size() * sizeof(GpuVertex));
    recorded_.insert(recorded_.end(), batch_.begin(), batch_.end());
    Record(cmd);
    batch_.clear();
    batchTextured_ = false;
    batchVariant_ = 0;
    batchTexture_ = {};
    batchPixels_ = 0;
    if (!framing_) Submit();
}

void GpuDevice::Mix(const void* data, size_t bytes) {
    // 64-bit multiply-xorshift over words; the frame's fingerprint.
    const auto* p = static_cast<const unsigned char*>(data);
    uint64_t h = frameHash_;
    while (bytes >= 8) {
        uint64_t w;
        std::memcpy(&w, p, 8);
        h = (h ^ w) * 0x100000001b3ull;
        h ^= h >> 29;
        p += 8;
        bytes -= 8;
    }
    while (bytes > 0) {
        h = (h ^ *p++) * 0x100000001b3ull;
        --bytes;
    }
    frameHash_ = h;
}

void GpuDevice::Record(const Command& in) {
    Command c = in;
    c.stencilLevel = stencilLevel_;
    c.stencilOp = stencilOp_;
    c.framebuffer = bound_->framebuffer;
    c.targetGeneration = bound_->generation;
    c.width = bound_->width;
    c.height = bound_->height;
    std::copy(std::begin(scissor_), std::end(scissor_), c.scissor);
    const bool whole = c.scissor[0] <= 0 && c.scissor[1] <= 0 && c.scissor[2] >= c.width && c.scissor[3] >= c.height;
    const bool cleared = std::find(clearedWhole_.begin(), clearedWhole_.end(), c.framebuffer) != clearedWhole_.end();
    if (c.clear && whole && !cleared) clearedWhole_.push_back(c.framebuffer);
    else if (!cleared) frameClearsAll_ = false;
    const uint64_t head[4] = {bound_->generation, uint64_t(c.framebuffer) << 32 | uint64_t(c.clear ? 1 : 0) << 8 |
                                                      uint64_t(c.program) << 1 | (c.blend ? 1 : 0),
                              uint64_t(c.texture) << 1 | (c.premultiplied ? 1 : 0), c.count};
    Mix(head, sizeof(head));
    Mix(c.scissor, sizeof(c.scissor));
    const int32_t stencil[2] = {c.stencilLevel, static_cast<int32_t>(c.stencilOp)};
    Mix(stencil, sizeof(stencil));
    if (c.clear) {
        const float color[4] = {c.color.r, c.color.g, c.color.b, c.color.a};
        Mix(color, sizeof(color));
    } else {
        const PaintEffect& e = c.effect;
        const float effect[20] = {e.outlineWidth,     e.outlineColor.r,   e.outlineColor.g,   e.outlineColor.b,
                                  e.outlineColor.a,   e.highlight,        e.highlightColor.r, e.highlightColor.g,
                                  e.highlightColor.b, e.highlightColor.a, e.staticIntensity,  e.dissolve,
                                  e.seed,             e.shadowColor.r,    e.shadowColor.g,    e.shadowColor.b,
                                  e.shadowColor.a,    e.celShadow,        e.diffuseShadow,    e.orderLimit};
        Mix(effect, sizeof(effect));
        const uint64_t order[6] = {uint64_t(c.order.id) << 1 | (c.order.premultiplied ? 1 : 0), c.order.generation,
                                   uint64_t(c.under.id) << 1 | (c.under.premultiplied ? 1 : 0), c.under.generation,
                                   c.underMask.id, c.underMask.generation};
        Mix(order, sizeof(order));
    }
    commands_.push_back(c);
}

void GpuDevice::Submit() {
    if (commands_.empty()) return;
    if (framing_) frameRan_ = true;
    // Drawn outside a frame's damage: the window is shown whole next time.
    lastChangedInPart_ = false;
    // Drawn outside a frame's end: a target the last frame drew may change under it.
    for (const Command& c : commands_) {
        if (!lastValid_) break;
        for (const Command& l : last_->commands)
            if (l.framebuffer == c.framebuffer) {
                lastValid_ = false;
                break;
            }
    }
    Dispatch(TakeFrame(), nullptr);
}

void GpuDevice::Finish() {
    if (contextCurrent_) thread_->Call([] { glFinish(); });
}

std::shared_ptr<const GpuDevice::Frame> GpuDevice::TakeFrame() {
    auto frame = std::make_shared<Frame>();
    frame->commands.reserve(commands_.size());
    frame->vertices.reserve(recorded_.size());
    frame->commands.swap(commands_);
    frame->vertices.swap(recorded_);
    return frame;
}

int GpuDevice::VariantOf(const Command& c) {
    return c.program | (c.premultiplied && (c.program & kTexturedVariant) ? kPremultipliedVariant : 0) |
           (c.stencilOp != StencilOp::Keep ? kMaskVariant : 0);
}

bool GpuDevice::Linked(int variant) {
    if (linked_[variant] == 0) {
        bool made = false;
        thread_->Call([&] { made = ProgramFor(variant) != nullptr; });
        linked_[variant] = made ? 1 : -1;
    }
    return linked_[variant] > 0;
}

bool GpuDevice::DrawBox(const Command& c, const std::vector<Damage>* damage, int box[4]) {
    std::copy(std::begin(c.scissor), std::end(c.scissor), box);
    if (!damage) return true;
    // Outside the damage the target already holds what the command draws.
    const auto d =
        std::find_if(damage->begin(), damage->end(), [&](const Damage& x) { return x.framebuffer == c.framebuffer; });
    if (d == damage->end()) return false;
    if (d->whole) return true;
    box[0] = std::max(box[0], d->box[0]);
    box[1] = std::max(box[1], d->box[1]);
    box[2] = std::min(box[2], d->box[2]);
    box[3] = std::min(box[3], d->box[3]);
    return box[0] < box[2] && box[1] < box[3];
}

void GpuDevice::Dispatch(const std::shared_ptr<const Frame>& frame, const std::vector<Damage>* damage) {
    if (frame->commands.empty() || !contextCurrent_) return;
    // Every draw counts, drawn or held by the targets already, unless its program cannot be made.
    for (const Command& c : frame->commands) {
        if (c.clear) continue;
        int box[4];
        if (!DrawBox(c, damage, box) || Linked(VariantOf(c))) {
            stats_.drawCalls++;
            stats_.vertices += static_cast<int64_t>(c.count);
            pixelsShaded_ += c.pixels;
        }
    }
    std::optional<std::vector<Damage>> within;
    if (damage) within = *damage;
    thread_->Post([this, frame, within = std::move(within)] { Run(*frame, within ? &*within : nullptr); });
}

void GpuDevice::Run(const Frame& frame, const std::vector<Damage>* damage) {
    if (frame.commands.empty()) return;
    if (!frame.vertices.empty())
        // Fresh storage each time: writing over vertices an earlier draw still reads would make
        // the driver wait for that draw.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(frame.vertices.size() * sizeof(GpuVertex)),
                     frame.vertices.data(), GL_STREAM_DRAW);
    unsigned framebuffer = ~0u;
    unsigned texture = ~0u;  // on texture unit 0; other jobs bind textures between runs
    unsigned order = ~0u;    // on texture unit 1
    int scissor[4] = {-1, -1, -1, -1};
    int stencilLevel = 0;
    StencilOp stencilOp = StencilOp::Keep;
    for (const Command& c : frame.commands) {
        int box[4];
        if (!DrawBox(c, damage, box)) continue;
        if (c.framebuffer != framebuffer) {
            framebuffer = c.framebuffer;
            glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
            glViewport(0, 0, c.width, c.height);
        }
        if (!std::equal(std::begin(scissor), std::end(scissor), box)) {
            std::copy(std::begin(box), std::end(box), scissor);
            glScissor(scissor[0], scissor[1], scissor[2] - scissor[0], scissor[3] - scissor[1]);
        }
        if (c.clear) {
            // Clears ignore the stencil test but not the colour write mask.
            if (stencilOp != StencilOp::Keep) {
                ApplyStencil(0, StencilOp::Keep);
                stencilLevel = 0;
                stencilOp = StencilOp::Keep;
            }
            auto unit = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
            const float a = unit(c.color.a);
            glClearColor(unit(c.color.r) * a, unit(c.color.g) * a, unit(c.color.b) * a, a);
            glClear(c.stencilLevel == 0 ? GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT : GL_COLOR_BUFFER_BIT);
            continue;
        }
        if (c.stencilLevel != stencilLevel || c.stencilOp != stencilOp) ApplyStencil(c.stencilLevel, c.stencilOp);
        stencilLevel = c.stencilLevel;
        stencilOp = c.stencilOp;
        const int variant = VariantOf(c);
        const Program* made = ProgramFor(variant);
        if (!made) continue;
        const Program& p = *made;
        if (current_ != &p) {
            glUseProgram(p.id);
            current_ = &p;
        }
        if (c.texture != texture) {
            glBindTexture(GL_TEXTURE_2D, c.texture);
            texture = c.texture;
        }
        if (p.width != c.width || p.height != c.height) {
            glUniform2f(p.size, static_cast<float>(c.width), static_cast<float>(c.height));
            programs_[variant].width = c.width;
            programs_[variant].height = c.height;
        }
        if (c.blend != blending_) {
            if (c.blend) glEnable(GL_BLEND);
            else glDisable(GL_BLEND);
            blending_ = c.blend;
        }
        if (c.program & kEffectsVariant) {
            const PaintEffect& e = c.effect;
            glUniform1f(p.outlineWidth, e.outlineWidth);
            glUniform4f(p.outlineColor, e.outlineColor.r, e.outlineColor.g, e.outlineColor.b, e.outlineColor.a);
            glUniform1f(p.highlight, std::clamp(e.highlight, 0.0f, 1.0f));
            glUniform4f(p.highlightColor, e.highlightColor.r, e.highlightColor.g, e.highlightColor.b,
                        e.highlightColor.a);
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
                glActiveTexture(GL_TEXTURE2);
                glBindTexture(GL_TEXTURE_2D, c.under.id);
                glActiveTexture(GL_TEXTURE3);
                glBindTexture(GL_TEXTURE_2D, mask);
                glActiveTexture(GL_TEXTURE0);
            }
        }
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(c.first), static_cast<GLsizei>(c.count));
    }
    if (stencilLevel != 0 || stencilOp != StencilOp::Keep) ApplyStencil(0, StencilOp::Keep);
}

void GpuDevice::ApplyStencil(int level, StencilOp op) {
    if (level == 0 && op == StencilOp::Keep) {
        glDisable(GL_STENCIL_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        return;
    }
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_EQUAL, level, 0xff);
    const GLenum pass = op == StencilOp::Raise ? GL_INCR : op == StencilOp::Lower ? GL_DECR : GL_KEEP;
    glStencilOp(GL_KEEP, GL_KEEP, pass);
    const GLboolean colour = op == StencilOp::Keep ? GL_TRUE : GL_FALSE;
    glColorMask(colour, colour, colour, colour);
}

void GpuDevice::ReadBack(GpuTarget& target, Texture& out) {
    Flush();
    Submit();
    const int w = target.width, h = target.height;
    std::vector<uint8_t> raw(static_cast<size_t>(w) * h * 4);
    if (contextCurrent_)
        thread_->Call([&] {
            glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
            glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
            if (bound_) glBindFramebuffer(GL_FRAMEBUFFER, bound_->framebuffer);
        });
    if (out.Width() != w || out.Height() != h) out.Resize(w, h);
    std::vector<Pixel>& pixels = out.Pixels();
    for (int y = 0; y < h; ++y) {
        const uint8_t* src = raw.data() + static_cast<size_t>(y) * w * 4;
        Pixel* dst = pixels.data() + static_cast<size_t>(h - 1 - y) * w;
        for (int x = 0; x < w; ++x, src += 4) {
            const uint8_t a = src[3];
            dst[x] = {Unpremultiply(src[0], a), Unpremultiply(src[1], a), Unpremultiply(src[2], a), a};
        }
    }
}

void GpuDevice::Upload(GpuTarget& target, const Texture& image) {
    if (image.Width() != target.width || image.Height() != target.height) return;
    Flush();
    Submit();
    lastChangedInPart_ = false;
    target.generation = ++generations_;
    const int w = target.width, h = target.height;
    std::vector<uint8_t> raw(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        const Pixel* src = image.Row(h - 1 - y);
        uint8_t* dst = raw.data() + static_cast<size_t>(y) * w * 4;
        for (int x = 0; x < w; ++x, dst += 4) {
            const Pixel p = src[x];
            dst[0] = Premultiply(p.r, p.a);
            dst[1] = Premultiply(p.g, p.a);
            dst[2] = Premultiply(p.b, p.a);
            dst[3] = p.a;
        }
    }
    if (contextCurrent_)
        thread_->Post([color = target.color, w, h, raw = std::move(raw)] {
            glBindTexture(GL_TEXTURE_2D, color);
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
        });
}

void GpuDevice::Present(GpuTarget& target, bool whole) {
    Flush();
    Submit();
    int dw = 0, dh = 0;
    context_->DrawableSize(dw, dh);
    if (dw <= 0 || dh <= 0 || !contextCurrent_) return;
    // Shown by the render thread: the source's box, the window's, and whether only a part.
    struct Show {
        unsigned from = 0, rebind = 0;
        int box[4] = {0, 0, 0, 0};
        int width = 0, height = 0;
        bool part = false;
    } show;
    show.from = target.framebuffer;
    show.rebind = bound_ ? bound_->framebuffer : 0;
    show.width = dw;
    show.height = dh;
    if (context_->ShowsParts() && dw == target.width && dh == target.height) {
        // The window's buffer keeps what was copied into it: copy and show only the change.
        int box[4] = {0, 0, dw, dh};
        // Now and then whole: a covered part of the window may have lost its pixels.
        constexpr int kPartsBetweenWholes = 30;
        if (shownHeld_ && !whole && lastChangedInPart_ && partsShown_ < kPartsBetweenWholes) {
            ++partsShown_;
            const auto d = std::find_if(lastDamage_.begin(), lastDamage_.end(),
                                        [&](const Damage& x) { return x.framebuffer == target.framebuffer; });
            if (d == lastDamage_.end()) {
                std::fill(std::begin(box), std::end(box), 0);
            } else if (!d->whole) {
                std::copy(std::begin(d->box), std::end(d->box), box);
            }
        } else {
            partsShown_ = 0;
        }
        std::copy(std::begin(box), std::end(box), show.box);
        show.part = true;
        shownHeld_ = true;
    } else {
        show.box[2] = target.width;
        show.box[3] = target.height;
        shownHeld_ = false;
    }
    thread_->Post([this, show] {
        glDisable(GL_SCISSOR_TEST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, show.from);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        const int* box = show.box;
        if (show.part) {
            if (box[0] < box[2] && box[1] < box[3]) {
                glBlitFramebuffer(box[0], box[1], box[2], box[3], box[0], box[1], box[2], box[3], GL_COLOR_BUFFER_BIT,
                                  GL_NEAREST);
                context_->ShowPart(box[0], box[1], box[2] - box[0], box[3] - box[1]);
            }
        } else {
            glBlitFramebuffer(0, 0, box[2], box[3], 0, 0, show.width, show.height, GL_COLOR_BUFFER_BIT,
                              show.width == box[2] && show.height == box[3] ? GL_NEAREST : GL_LINEAR);
            context_->Swap();
        }
        glEnable(GL_SCISSOR_TEST);
        glBindFramebuffer(GL_FRAMEBUFFER, show.rebind);
    });
}

void GpuDevice::BeginFrame() {
    Flush();
    Submit();
    framing_ = true;
    frameRan_ = false;
    frameClearsAll_ = true;
    clearedWhole_.clear();
    frameHash_ = 0x9e3779b97f4a7c15ull;
}

bool GpuDevice::EndFrame(bool mayRepeat) {
    Flush();
    bool drawn = true;
    if (framing_) {
        const bool repeat = haveLastFrame_ && frameHash_ == lastFrameHash_ && frameClearsAll_ && !frameRan_;
        lastFrameHash_ = frameHash_;
        haveLastFrame_ = frameClearsAll_;
        framing_ = false;
        if (mayRepeat && repeat) {
            // The targets already hold these pixels; what was recorded counts as drawn.
            for (const Command& c : commands_)
                if (!c.clear) {
                    stats_.drawCalls++;
                    stats_.vertices += static_cast<int64_t>(c.count);
                    pixelsShaded_ += c.pixels;
                }
            drawn = false;
            lastDamage_.clear();
            lastChangedInPart_ = true;
            // The targets hold this frame: it is the one later frames are matched against.
            last_ = TakeFrame();
            lastValid_ = true;
        } else {
            // A frame that clears what it draws into, run after one the targets still hold, is
            // drawn again only where the two differ.
            std::vector<Damage> damage;
            const bool partial = lastValid_ && !frameRan_ && frameClearsAll_ && FindDamage(damage);
            // One frame at a time on the render thread: the one before is done first.
            if (contextCurrent_) thread_->Wait();
            std::shared_ptr<const Frame> frame = TakeFrame();
            Dispatch(frame, partial ? &damage : nullptr);
            lastDamage_ = std::move(damage);
            lastChangedInPart_ = partial;
            lastValid_ = !frameRan_ && frameClearsAll_;
            if (lastValid_) last_ = std::move(frame);
        }
        commands_.clear();
        recorded_.clear();
    }
    Submit();
    ++frame_;
    constexpr int64_t kUnusedFrames = 600;
    for (auto it = uploads_.begin(); it != uploads_.end();) {
        if (frame_ - it->second.lastUsed > kUnusedFrames) {
            if (contextCurrent_ && it->second.id) thread_->Post([id = it->second.id] { glDeleteTextures(1, &id); });
            it = uploads_.erase(it);
        } else {
            ++it;
        }
    }
    atlas_.Sweep(frame_, kUnusedFrames);
    for (auto it = targets_.begin(); it != targets_.end();) {
        if (it->second.owned && it->second.owner.expired()) {
            if (bound_ == &it->second.target) bound_ = nullptr;
            DeleteTarget(it->second.target);
            it = targets_.erase(it);
        } else {
            ++it;
        }
    }
    return drawn;
}

namespace {

// Grows a box ([x0, x1) x [y0, y1), empty when x0 >= x1) to hold another.
void Join(int box[4], int x0, int y0, int x1, int y1) {
    if (x0 >= x1 || y0 >= y1) return;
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
    if (!(x0 == x0 && y0 == y0 && x1 == x1 && y1 == y1)) return Join(box, scissor[0], scissor[1], scissor[2], scissor[3]);
    // A pixel more on each side: rounding, and the neighbours a derivative reads.
    const auto held = [](float f, int lo, int hi) {
        return static_cast<int>(std::clamp(f, static_cast<float>(lo), static_cast<float>(hi)));
    };
    Join(box, held(std::floor(x0) - 1, scissor[0], scissor[2]), held(std::floor(y0) - 1, scissor[1], scissor[3]),
         held(std::ceil(x1) + 1, scissor[0], scissor[2]), held(std::ceil(y1) + 1, scissor[1], scissor[3]));
}

}  // namespace

bool GpuDevice::FindDamage(std::vector<Damage>& damage) const {
    const std::vector<Command>& lastCommands = last_->commands;
    const std::vector<GpuVertex>& lastRecorded = last_->vertices;
    if (commands_.size() != lastCommands.size()) return false;
    for (size_t i = 0; i < commands_.size(); ++i) {
        const Command& was = lastCommands[i];
        const Command& now = commands_[i];
        if (was.framebuffer != now.framebuffer || was.targetGeneration != now.targetGeneration ||
            was.width != now.width || was.height != now.height)
            return false;
        auto d = std::find_if(damage.begin(), damage.end(), [&](const Damage& x) { return x.framebuffer == now.framebuffer; });
        if (d == damage.end()) {
            damage.push_back({now.framebuffer});
            d = damage.end() - 1;
        }
        if (d->whole) continue;
        Command a = was, b = now;
        a.first = b.first = 0;
        a.pixels = b.pixels = 0;
        // A target's pixels may change within the frame without the command changing.
        const bool samplesTarget = !now.clear && (now.premultiplied || now.order.premultiplied || now.under.premultiplied);
        if (!(a == b) || samplesTarget) {
            // Everything the command covers, where it was and where it is.
            const auto cover = [&](const Command& c, const std::vector<GpuVertex>& vertices) {
                if (c.clear) {
                    Join(d->box, c.scissor[0], c.scissor[1], c.scissor[2], c.scissor[3]);
                } else {
                    Cover(d->box, vertices.data() + c.first, c.count, c.scissor);
                }
            };
            cover(was, lastRecorded);
            cover(now, recorded_);
        } else if (!now.clear) {
            for (size_t t = 0; t + 3 <= now.count; t += 3) {
                const GpuVertex* o = lastRecorded.data() + was.first + t;
                const GpuVertex* n = recorded_.data() + now.first + t;
                if (std::memcmp(o, n, 3 * sizeof(GpuVertex)) == 0) continue;
                Cover(d->box, o, 3, now.scissor);
                Cover(d->box, n, 3, now.scissor);
            }
        }
        if (d->box[0] <= 0 && d->box[1] <= 0 && d->box[2] >= now.width && d->box[3] >= now.height) d->whole = true;
    }
    return true;
}

FrameStats GpuDevice::TakeStats() {
    FrameStats s = stats_;
    s.pixelsShaded = std::llround(pixelsShaded_);
    stats_ = {};
    pixelsShaded_ = 0;
    return s;
}

}  // namespace render
