/*
 * Holds the GLSL text of four programs: meshes, shadow depth, particle quads and interface quads.
 * Within a pair the outputs of the vertex stage must match the inputs of the fragment stage by
 * name and type, and the attribute locations must match what the drawing code binds; the C++
 * compiler checks neither. The mesh pair splits its lighting: the vertex stage sums ambient and
 * point light for the front and back side and passes the sun's cosine separately, so the fragment
 * stage can shadow the sun alone. The interface pair instead carries shape parameters in flat
 * values and branches on the kind for each pixel.
 */
#include "Engine/Backends/OpenGL/GlShaderSources.h"

namespace eng::glsl {

// Light is worked out per vertex: the flat low-poly faces carry one colour each anyway, and the
// software rasteriser of small devices spends most of a frame on per-pixel work. Only the shadow
// look-up and the fog mix stay per pixel. Both sides of a face are lit, since a few shapes (leaves,
// decals) are seen from behind.
const char* const kMeshVertex = R"(
precision highp float;
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec4 i_model0;
layout(location = 4) in vec4 i_model1;
layout(location = 5) in vec4 i_model2;
layout(location = 6) in vec4 i_model3;
layout(location = 7) in vec4 i_color;
layout(location = 8) in vec4 i_emission;
uniform mat4 u_viewProj;
uniform mat4 u_shadowMatrix;
uniform float u_shadowNormalOffset;
uniform int u_lit;
uniform vec3 u_lightDir;
uniform vec3 u_lightColor;
uniform vec3 u_ambient;
uniform int u_pointCount;
uniform vec4 u_pointPosRange[4];
uniform vec3 u_pointColor[4];
out vec4 v_color;
out vec3 v_emission;
out vec4 v_shadow;
out float v_receive;
out vec3 v_frontLight;
out vec3 v_backLight;
out vec2 v_sun;
out float v_depth;
void main() {
    mat4 model = mat4(i_model0, i_model1, i_model2, i_model3);
    vec4 world = model * vec4(a_position, 1.0);
    // Uniform scale is the common case; flat low-poly shading hides the rest.
    vec3 n = normalize(mat3(model) * a_normal);
    v_color = a_color * i_color;
    v_emission = i_emission.rgb;
    v_receive = i_emission.a;
    // Sampling a little off the surface keeps flat faces free of shadow acne.
    v_shadow = u_shadowMatrix * vec4(world.xyz + n * u_shadowNormalOffset, 1.0);
    v_frontLight = u_ambient;
    v_backLight = u_ambient;
    v_sun = vec2(0.0);
    if (u_lit == 1) {
        float ndl = dot(n, -u_lightDir);
        v_sun = vec2(max(ndl, 0.0), max(-ndl, 0.0));
        for (int i = 0; i < 4; ++i) {
            if (i >= u_pointCount) break;
            vec3 d = u_pointPosRange[i].xyz - world.xyz;
            float dist = length(d);
            float fall = clamp(1.0 - dist / u_pointPosRange[i].w, 0.0, 1.0);
            // Half-wrapped so the glow also reaches faces turned a little away.
            float facing = dot(n, d / max(dist, 1e-4)) * 0.5;
            vec3 glow = u_pointColor[i] * fall * fall;
            v_frontLight += glow * max(facing + 0.5, 0.0);
            v_backLight += glow * max(0.5 - facing, 0.0);
        }
    }
    gl_Position = u_viewProj * world;
    // The distance along the view, which (unlike the distance to the eye) is exact when interpolated.
    v_depth = gl_Position.w;
}
)";

const char* const kMeshFragment = R"(
precision highp float;
precision highp sampler2DShadow;
in vec4 v_color;
in vec3 v_emission;
in vec4 v_shadow;
in float v_receive;
in vec3 v_frontLight;
in vec3 v_backLight;
in vec2 v_sun;
in float v_depth;
uniform int u_lit;
uniform int u_additive;
uniform vec3 u_lightColor;
uniform vec3 u_fog;
uniform vec3 u_fogColor;
uniform sampler2DShadow u_shadowMap;
uniform float u_shadowStrength;
out vec4 o_color;

float Shadow() {
    vec3 p = v_shadow.xyz / v_shadow.w;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    // One tap: the linear comparison sampler already blends a 2x2 footprint.
    float s = texture(u_shadowMap, p);
    return mix(1.0, s, u_shadowStrength * v_receive);
}

// Light and ambient add up past 1 on bright snow; a soft shoulder keeps the
// palette's colours below 0.8 as they are and rolls the rest off smoothly.
vec3 Shoulder(vec3 c) {
    vec3 x = max(c - 0.8, 0.0);
    return min(c, 0.8) + 0.2 * x / (x + 0.2);
}

void main() {
    vec3 c = v_color.rgb;
    if (u_lit == 1) {
        vec3 light = gl_FrontFacing ? v_frontLight : v_backLight;
        float ndl = gl_FrontFacing ? v_sun.x : v_sun.y;
        if (ndl > 0.0 && u_shadowStrength > 0.0) ndl *= Shadow();
        c = Shoulder(c * (light + u_lightColor * ndl) + v_emission);
    } else {
        // Unlit colours are shown exactly as given (markers, flashes).
        c += v_emission;
    }
    float fog = u_fog.z * clamp((v_depth - u_fog.x) / max(u_fog.y - u_fog.x, 1e-3), 0.0, 1.0);
    if (u_additive == 1) {
        o_color = vec4(c * (1.0 - fog), v_color.a);
    } else {
        o_color = vec4(mix(c, u_fogColor, fog), v_color.a);
    }
}
)";

// Puts the caster's vertices into the light's clip space; u_viewProj carries the light's matrix
// here, not the camera's. The model matrix sits at locations 3 to 6 as in kMeshVertex, so the same
// vertex arrays and instance layout serve both programs, and the normal, colour and emission
// attributes are simply not read. A location moved in one of the two shaders has to move in the
// other as well, or this one reads the wrong data.
const char* const kShadowVertex = R"(
precision highp float;
layout(location = 0) in vec3 a_position;
layout(location = 3) in vec4 i_model0;
layout(location = 4) in vec4 i_model1;
layout(location = 5) in vec4 i_model2;
layout(location = 6) in vec4 i_model3;
uniform mat4 u_viewProj;
void main() {
    mat4 model = mat4(i_model0, i_model1, i_model2, i_model3);
    gl_Position = u_viewProj * (model * vec4(a_position, 1.0));
}
)";

// The body is empty because the depth comes from the rasteriser and the shadow framebuffer has no
// colour output. Leaving gl_FragDepth unwritten also keeps the polygon offset in effect, since a
// depth written by the shader would replace the offset one.
const char* const kShadowFragment = R"(
precision highp float;
void main() {}
)";

// Turns the corner by i_rotation, then scales it by half of i_posSize.w, so corners from -1 to 1
// span the full size: with size 2 and no rotation, corner (1, 1) lands one unit right and one unit
// up of the centre. Laying it along the camera's right and up vectors makes the quad face the
// view. v_corner keeps the unturned corner, which is enough because the puff is round. Fog goes by
// the distance to the eye, where the mesh program uses depth along the view; a u_fog.z of 0
// switches it off, and the lower bound on the span prevents a division by zero.
const char* const kParticleVertex = R"(
precision highp float;
layout(location = 0) in vec2 a_corner;
layout(location = 1) in vec4 i_posSize;
layout(location = 2) in vec4 i_color;
layout(location = 3) in float i_rotation;
uniform mat4 u_viewProj;
uniform vec3 u_cameraRight;
uniform vec3 u_cameraUp;
uniform vec3 u_cameraPos;
uniform vec3 u_fog;
out vec2 v_corner;
out vec4 v_color;
out float v_fog;
void main() {
    float c = cos(i_rotation);
    float s = sin(i_rotation);
    vec2 p = vec2(c * a_corner.x - s * a_corner.y, s * a_corner.x + c * a_corner.y) * (0.5 * i_posSize.w);
    vec3 world = i_posSize.xyz + u_cameraRight * p.x + u_cameraUp * p.y;
    v_corner = a_corner;
    v_color = i_color;
    v_fog = u_fog.z * clamp((distance(world, u_cameraPos) - u_fog.x) / max(u_fog.y - u_fog.x, 1e-3), 0.0, 1.0);
    gl_Position = u_viewProj * vec4(world, 1.0);
}
)";

// The puff is opaque up to r = 0.3 and gone from r = 1, so the quad's corners, at about 1.41, do
// not show. At r = 0.65 smoothstep gives 0.5, and a colour alpha of 0.8 becomes 0.4. Pixels that
// are almost clear are discarded, which spares blending them. For additive particles fog lowers
// the alpha, so their glow fades out with distance; for the others the colour moves towards the
// fog colour and the alpha stays, so a distant puff still covers what is behind it.
const char* const kParticleFragment = R"(
precision highp float;
in vec2 v_corner;
in vec4 v_color;
in float v_fog;
uniform int u_additive;
uniform vec3 u_fogColor;
out vec4 o_color;
void main() {
    // A soft round puff: full in the middle, fading out to the quad's edge.
    float r = length(v_corner);
    float a = v_color.a * (1.0 - smoothstep(0.3, 1.0, r));
    if (a <= 0.003) discard;
    if (u_additive == 1) {
        o_color = vec4(v_color.rgb, a * (1.0 - v_fog));
    } else {
        o_color = vec4(mix(v_color.rgb, u_fogColor, v_fog), a);
    }
}
)";

// Applies u_matrix and hands the rest on. The fragment stage works out signed distances from
// v_local, so a_local must be in the same units as the half sizes in a_shape. The shape, extra and
// second colour values are flat: they describe the whole quad, and interpolation could push a kind
// or an icon index off its whole number. A flat value is taken from one vertex of each triangle,
// so all the vertices of a quad have to carry the same ones. a_color is interpolated and may
// differ between corners.
const char* const kInterfaceVertex = R"(
precision highp float;
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_local;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
layout(location = 4) in vec4 a_shape;
layout(location = 5) in vec4 a_extra;
layout(location = 6) in vec4 a_color2;
uniform mat4 u_matrix;
out vec2 v_local;
out vec2 v_uv;
out vec4 v_color;
flat out vec4 v_shape;
flat out vec4 v_extra;
flat out vec4 v_color2;
void main() {
    v_local = a_local;
    v_uv = a_uv;
    v_color = a_color;
    v_shape = a_shape;
    v_extra = a_extra;
    v_color2 = a_color2;
    gl_Position = u_matrix * vec4(a_position, 1.0);
}
)";

// v_shape: kind (0 rect, 1 rounded rect, 2 circle, 3 ring, 4 glyph, 5 ellipse,
// 6 elliptic ring), half width, half height, corner radius (local units).
// v_extra: shapes: ring width, fill method (0 none, 1 horizontal, 2 vertical,
// 3 radial), fill amount, fill origin (+4 when counter-clockwise);
// glyphs: outline edge shift, bold shift. v_color2: the glyph outline colour.
// Kind 7 is a named icon: v_shape.w its first shape in u_icons, v_extra.x the
// shape count (see GlIconBuilder for the layout), drawn in the centred square.
// Kind 8 copies an icon's picture from u_cache texel for pixel (v_uv), with the
// fill of v_extra and the alpha of v_color.
const char* const kInterfaceFragment = R"(
precision highp float;
in vec2 v_local;
in vec2 v_uv;
in vec4 v_color;
flat in vec4 v_shape;
flat in vec4 v_extra;
flat in vec4 v_color2;
uniform sampler2D u_atlas;
uniform sampler2D u_icons;
uniform sampler2D u_cache;
out vec4 o_color;

float Coverage(float d) {
    float w = max(fwidth(d), 1e-4);
    return clamp(0.5 - d / w, 0.0, 1.0);
}

vec4 IconTexel(int i) {
    return texelFetch(u_icons, ivec2(i % 256, i / 256), 0);
}

vec2 Unturn(vec2 v, float a) {
    float c = cos(a), s = sin(a);
    return vec2(c * v.x + s * v.y, -s * v.x + c * v.y);
}

float TriangleDistance(vec2 p, vec2 p0, vec2 p1, vec2 p2) {
    vec2 e0 = p1 - p0, e1 = p2 - p1, e2 = p0 - p2;
    vec2 v0 = p - p0, v1 = p - p1, v2 = p - p2;
    vec2 q0 = v0 - e0 * clamp(dot(v0, e0) / dot(e0, e0), 0.0, 1.0);
    vec2 q1 = v1 - e1 * clamp(dot(v1, e1) / dot(e1, e1), 0.0, 1.0);
    vec2 q2 = v2 - e2 * clamp(dot(v2, e2) / dot(e2, e2), 0.0, 1.0);
    float s = sign(e0.x * e2.y - e0.y * e2.x);
    vec2 d = min(min(vec2(dot(q0, q0), s * (v0.x * e0.y - v0.y * e0.x)),
                     vec2(dot(q1, q1), s * (v1.x * e1.y - v1.y * e1.x))),
                 vec2(dot(q2, q2), s * (v2.x * e2.y - v2.y * e2.x)));
    return -sqrt(d.x) * sign(d.y);
}

// Signed distance (icon units) to one shape; a = parameters 0-3, b = 4-5.
float IconDistance(int kind, vec2 p, vec4 a, vec4 b) {
    vec2 q = p - a.xy;
    if (kind == 0) return length(q) - a.z;
    if (kind == 1) {
        float r = min(b.y, min(a.z, a.w));
        q = abs(Unturn(q, b.x)) - a.zw + vec2(r);
        return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
    }
    if (kind == 2) {
        vec2 ba = a.zw - a.xy;
        float t = clamp(dot(q, ba) / dot(ba, ba), 0.0, 1.0);
        return length(q - ba * t) - b.x;
    }
    if (kind == 3) return TriangleDistance(p, a.xy, a.zw, b.xy);
    if (kind == 4) {
        // Band around +y after turning the direction there; round ends.
        q = Unturn(q, b.x - 1.5707963);
        q.x = abs(q.x);
        vec2 sc = vec2(sin(b.y), cos(b.y));
        return (sc.y * q.x > sc.x * q.y ? length(q - sc * a.z) : abs(length(q) - a.z)) - a.w;
    }
    if (kind == 5) {
        // Folded into half a spike: the edge from the tip to the inner corner.
        q = Unturn(q, b.y);
        float spike = 3.14159265 / b.x;
        float ang = mod(atan(q.x, q.y) + spike, 2.0 * spike) - spike;
        q = length(q) * vec2(abs(sin(ang)), cos(ang));
        vec2 tip = vec2(0.0, a.z);
        vec2 e = vec2(sin(spike), cos(spike)) * a.w - tip;
        vec2 v = q - tip;
        float dist = length(v - e * clamp(dot(v, e) / dot(e, e), 0.0, 1.0));
        return (e.x * v.y - e.y * v.x) < 0.0 ? -dist : dist;
    }
    // Ellipse: a close estimate of the distance.
    q = Unturn(q, b.x);
    vec2 r = a.zw;
    float k0 = length(q / r);
    float k1 = length(q / (r * r));
    return k1 > 1e-5 ? k0 * (k0 - 1.0) / k1 : -min(r.x, r.y);
}

// Paints a layer over acc (premultiplied colour, before the image's alpha).
vec4 PaintLayer(vec4 acc, float d, int paint, vec4 fixedColor, float px) {
    if (paint < 0) return acc;
    float cover = clamp(0.5 - d / px, 0.0, 1.0);
    if (paint == 4) return acc * (1.0 - cover);
    vec4 c = vec4(v_color.rgb, 1.0);
    if (paint == 1) c.rgb *= 0.62;
    if (paint == 2) c.rgb = mix(c.rgb, vec3(1.0), 0.5);
    if (paint == 3) c = fixedColor;
    float a = c.a * cover;
    return vec4(c.rgb * a, a) + acc * (1.0 - a);
}

vec4 DrawIcon(vec2 p, float px, int first, int count) {
    vec4 acc = vec4(0.0);
    float layer = 1e5;
    int paint = -1;
    vec4 fixedColor = vec4(0.0);
    for (int i = 0; i < count; ++i) {
        int at = (first + i) * 4;
        vec4 head = IconTexel(at);
        float d = IconDistance(int(head.x + 0.5), p, IconTexel(at + 1), IconTexel(at + 2)) - head.w;
        int op = int(head.y + 0.5);
        if (op == 0) {
            acc = PaintLayer(acc, layer, paint, fixedColor, px);
            layer = d;
            paint = int(head.z + 0.5);
            fixedColor = IconTexel(at + 3);
        } else if (op == 1) {
            layer = min(layer, d);
        } else {
            layer = max(layer, -d);
        }
    }
    return PaintLayer(acc, layer, paint, fixedColor, px);
}

bool FilledOut(vec2 p, vec2 h) {
    int method = int(v_extra.y + 0.5);
    float amount = v_extra.z;
    if (method == 0 || amount >= 1.0) return false;
    if (amount <= 0.0) return true;
    int origin = int(v_extra.w + 0.5);
    bool ccw = origin >= 4;
    origin = origin - (ccw ? 4 : 0);
    if (method == 1) {
        float t = (p.x + h.x) / (2.0 * h.x);
        return origin == 0 ? t > amount : t < 1.0 - amount;
    }
    if (method == 2) {
        float t = (p.y + h.y) / (2.0 * h.y);
        return origin == 0 ? t > amount : t < 1.0 - amount;
    }
    // Radial: the angle swept from the origin side (0 bottom, 1 right, 2 top, 3 left).
    float start = -1.5707963 + float(origin) * 1.5707963;
    float a = atan(p.y, p.x) - start;
    if (!ccw) a = -a;
    a = mod(a, 6.2831853);
    return a > amount * 6.2831853;
}

void main() {
    int kind = int(v_shape.x + 0.5);
    vec2 h = v_shape.yz;
    vec2 p = v_local;
    if (kind == 4) {
        float d = texture(u_atlas, v_uv).r + v_extra.y;
        float w = max(fwidth(d) * 0.7, 1e-3);
        float fill = smoothstep(0.5 - w, 0.5 + w, d);
        float edge = 0.5 - v_extra.x;
        float outer = smoothstep(edge - w, edge + w, d);
        float a = mix(v_color2.a * outer, v_color.a, fill);
        if (a <= 0.003) discard;
        vec3 rgb = mix(v_color2.rgb, v_color.rgb, fill);
        o_color = vec4(rgb, a);
        return;
    }
    if (kind == 8) {
        if (FilledOut(p, h)) discard;
        vec4 c = texture(u_cache, v_uv);
        float a = c.a * v_color.a;
        if (a <= 0.003) discard;
        o_color = vec4(c.rgb, a);
        return;
    }
    if (kind == 7) {
        // Derivatives first: a discard below must not leave them undefined.
        vec2 ip = p / min(h.x, h.y);
        float px = max(length(fwidth(ip)) * 0.70710678, 1e-4);
        if (FilledOut(p, h)) discard;
        vec4 c = DrawIcon(ip, px, int(v_shape.w + 0.5), int(v_extra.x + 0.5));
        float a = c.a * v_color.a;
        if (a <= 0.003) discard;
        o_color = vec4(c.rgb / max(c.a, 1e-4), a);
        return;
    }
    if (FilledOut(p, h)) discard;
    float d;
    if (kind == 1) {
        float r = min(v_shape.w, min(h.x, h.y));
        vec2 q = abs(p) - h + vec2(r);
        d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
    } else if (kind == 2 || kind == 3) {
        float radius = min(h.x, h.y);
        d = length(p) - radius;
        if (kind == 3) d = abs(d + v_extra.x * 0.5) - v_extra.x * 0.5;
    } else if (kind == 5 || kind == 6) {
        // Stretched circle: distance in the unit circle, back to local units.
        float m = min(h.x, h.y);
        d = (length(p / h) - 1.0) * m;
        if (kind == 6) d = abs(d + v_extra.x * 0.5) - v_extra.x * 0.5;
    } else {
        vec2 q = abs(p) - h;
        d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0);
    }
    float a = v_color.a * Coverage(d);
    if (a <= 0.003) discard;
    o_color = vec4(v_color.rgb, a);
}
)";

}  // namespace eng::glsl
