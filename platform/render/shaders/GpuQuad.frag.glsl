// The batches' fragment shader. Each program defines only what its batches need, since the
// software rasteriser runs every line of a shader for every pixel, taken branch or not:
// TEXTURED (some vertex samples the texture), PREMULTIPLIED (the texture is), FILLS
// (horizontal and vertical fills), RADIAL (radial fills), ELLIPSE (inside or outside an
// ellipse), EFFECTS (outline, highlight, static, dissolve, shading, fill order, under layer) and
// MASK (the draw makes or takes away a mask: it writes the stencil, no colour).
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
