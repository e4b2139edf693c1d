#include "app/render/shader_sources.h"

namespace mordane::shaders
{

// Instanced world meshes. The model matrix comes per instance (locations 3-6) with the tint (7).
// Texture coordinates are in metres of surface (the UV scaled by the instance's own scale), so a
// long wall repeats its bricks instead of stretching them. Whatever varies slowly over a surface
// (ambient, the fog's colour) is worked out per vertex: in software rendering every per-pixel
// operation shows in the frame time.
const std::string_view kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aTint;

uniform mat4 uViewProjection;
uniform int uBoxUv;        // 1: each box face takes the two scale axes it spans
uniform vec3 uUAxis;       // otherwise: which scale axis stretches U, and V
uniform vec3 uVAxis;
uniform vec2 uUvMetres;    // metres that UV 0..1 spans at scale 1
uniform float uTilesPerMetre;
uniform float uMeshBottom; // local height of the mesh's lowest point
uniform int uContactShade; // 1: darken the foot of upright surfaces
uniform int uSunSide;      // 1: only the faces turned to the sun (meshes of flat faces)
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uCameraPosition;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uFogColor;
#ifdef SHADOWS
uniform mat4 uShadowMatrix;
uniform float uShadowOffset; // metres along the normal, against self-shadowing stripes
out vec3 vShadow;
#endif

out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vTint;
out vec3 vAmbient;
out vec3 vFogColor;
out float vContact;

void main()
{
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec3 scale = max(vec3(length(aModel0.xyz), length(aModel1.xyz), length(aModel2.xyz)), vec3(1e-4));
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    // Rotation times scale: the inverse transpose is the same rotation over the scale.
    // Unit length here; between vertices of round meshes it shortens a little, too little to
    // pay for normalising per pixel.
    vNormal = normalize(mat3(model) * (aNormal / (scale * scale)));
    vec2 metres;
    if (uBoxUv == 1)
    {
        vec3 n = abs(aNormal);
        metres = n.x > 0.5 ? scale.zy : (n.y > 0.5 ? scale.xz : scale.xy);
    }
    else
    {
        metres = vec2(dot(scale, uUAxis), dot(scale, uVAxis)) * uUvMetres;
    }
    vUv = aUv * metres * uTilesPerMetre;
    vTint = aTint;
    // Light from the sky above and the ground below, by the surface's slope.
    vAmbient = mix(uGroundAmbient, uSkyAmbient, vNormal.y * 0.5 + 0.5);
#ifdef SHADOWS
    // The sun's map is an orthographic view, so its coordinates interpolate exactly.
    vShadow = (uShadowMatrix * vec4(world.xyz + vNormal * uShadowOffset, 1.0)).xyz;
#endif
    // The fog glows warmer towards the sun, like the sky behind it.
    float glow = max(dot(normalize(world.xyz - uCameraPosition), uToSun), 0.0);
    glow *= glow;
    glow *= glow;
    vFogColor = mix(uFogColor, uSunColor, glow * glow * 0.3);
    // Metres above the mesh's foot on upright faces, scaled so 1 is reached 0.7 m up.
    float upright = 1.0 - abs(aNormal.y);
    vContact = uContactShade == 1 ? mix(100.0, (aPosition.y - uMeshBottom) * scale.y, upright) * 1.4 : 100.0;
    // A flat face is drawn by one of two programs, by which way it turns from the sun; every
    // vertex of a face has its normal, so a face goes whole. A dropped one lies past the far
    // plane. The two take in a sliver more than half each, so no face falls between them.
    float toSun = dot(vNormal, uToSun);
#ifdef SHADED_SIDE
    bool dropped = toSun > -1e-3;
#else
    bool dropped = uSunSide == 1 && toSun <= -2e-3;
#endif
    gl_Position = dropped ? vec4(0.0, 0.0, 2.0, 1.0) : uViewProjection * world;
}
)";

// LIGHT_SLOTS (0, 2, 4 or 8) is fixed per program: a loop with a bound known when compiling
// costs nothing when there are no lights, a loop over a uniform count costs a lot in software.
// SHADED_SIDE draws flat faces turned from the sun, which it cannot reach: no sun, shadow map or
// highlight. A software rasteriser runs both sides of every branch, so leaving them out of the
// program is the only way such pixels stop paying for them.
const std::string_view kMeshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vTint;
in vec3 vAmbient;
in vec3 vFogColor;
in float vContact;

uniform sampler2D uAlbedo;
uniform vec3 uCameraPosition;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform float uFogDensity;
uniform float uSpecular;
uniform float uShininess;
uniform float uReliefMetres;
#if LIGHT_SLOTS > 0
uniform vec4 uLightPosition[LIGHT_SLOTS]; // xyz position, w 1 / range^2
uniform vec3 uLightColor[LIGHT_SLOTS];
#endif
#ifdef SHADOWS
uniform sampler2DShadow uShadowMap;
in vec3 vShadow;
#endif

layout(location = 0) out vec4 fragColor;

void main()
{
    vec4 texel = texture(uAlbedo, vUv);
    vec3 n = vNormal;
    vec3 toEye = uCameraPosition - vWorld;
#ifdef SURFACE_DETAIL
    // Relief from the height in alpha, bent through screen-space derivatives: no tangents needed.
    vec3 dpdx = dFdx(vWorld);
    vec3 dpdy = dFdy(vWorld);
    float height = texel.a * uReliefMetres;
    float dhdx = dFdx(height);
    float dhdy = dFdy(height);
    vec3 r1 = cross(dpdy, n);
    vec3 r2 = cross(n, dpdx);
    float det = dot(dpdx, r1);
    vec3 gradient = sign(det) * (dhdx * r1 + dhdy * r2);
    n = normalize(abs(det) * n - gradient);
#endif
    float contact = clamp(vContact, 0.0, 1.0);
#ifdef SHADED_SIDE
    float sunLight = 0.0;
#else
    float sunLight = max(dot(n, uToSun), 0.0);
#endif
#ifdef SHADOWS
    // Four compared taps blended by the sampler; shadows fade out at the edge of the map. No
    // branch round it: the software rasteriser takes the taps for every pixel either way.
    vec2 edge = abs(vShadow.xy - 0.5);
    float inside = clamp((0.5 - max(edge.x, edge.y)) * 16.0, 0.0, 1.0) * step(vShadow.z, 1.0);
    sunLight *= mix(1.0, textureLod(uShadowMap, vShadow, 0.0), inside);
#endif
    // Relief also darkens the ambient a little: grooves stay dark in the shade.
    float shade = (0.75 + 0.25 * texel.a) * (0.55 + 0.45 * contact);
    vec3 light = vAmbient * shade + uSunColor * (sunLight * (0.7 + 0.3 * contact));
#if LIGHT_SLOTS > 0
    for (int i = 0; i < LIGHT_SLOTS; ++i)
    {
        vec3 d = uLightPosition[i].xyz - vWorld;
        float d2 = dot(d, d);
        float falloff = clamp(1.0 - d2 * uLightPosition[i].w, 0.0, 1.0);
        falloff *= falloff;
        light += uLightColor[i] * (falloff * max(dot(n, d * inversesqrt(max(d2, 1e-4))), 0.0));
    }
#endif
    vec3 color = texel.rgb * vTint.rgb * light;
    float eyeDistance2 = dot(toEye, toEye);
#if defined(SURFACE_DETAIL) && !defined(SHADED_SIDE)
    // Blinn-Phong highlight, the power done the cheap way: x / (n - n x + x). None in the shade.
    if (sunLight > 0.0)
    {
        vec3 h = normalize(uToSun + toEye * inversesqrt(max(eyeDistance2, 1e-8)));
        float x = max(dot(n, h), 0.0);
        float highlight = x / (uShininess - uShininess * x + x);
        color += uSunColor * (uSpecular * highlight * contact * min(sunLight * 4.0, 1.0));
    }
#endif
    // Squared-exponential fog: exp(-(density * distance)^2), no square root needed.
    color = mix(color, vFogColor, 1.0 - exp(-uFogDensity * uFogDensity * eyeDistance2));
    fragColor = vec4(color, vTint.a);
}
)";

// Depth only, from the sun: what casts the shadows.
const std::string_view kCasterVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
uniform mat4 uLightViewProjection;
void main()
{
    gl_Position = uLightViewProjection * (mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0));
}
)";

const std::string_view kCasterFragment = R"(
void main()
{
}
)";

// The sky: one triangle over the screen at the far plane, drawn after the solid world so only
// the pixels nothing covers pay for it. The view ray is linear across the screen (the far plane
// is flat), so it is made per corner and only normalised per pixel.
const std::string_view kSkyVertex = R"(
layout(location = 0) in vec2 aCorner;
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
out vec3 vRay;
void main()
{
    vec4 far = uInverseViewProjection * vec4(aCorner, 1.0, 1.0);
    vRay = far.xyz / far.w - uCameraPosition;
    gl_Position = vec4(aCorner, 1.0, 1.0);
}
)";

// The colour by height comes from a strip the CPU fills whenever the sky's colours change:
// one texture read instead of the gradient and haze maths per pixel.
const std::string_view kSkyFragment = R"(
in vec3 vRay;
uniform sampler2D uGradient; // u = 0.5 + 0.5 * height of the view ray
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform float uSunDisc;
layout(location = 0) out vec4 fragColor;
void main()
{
    vec3 dir = normalize(vRay);
    vec3 color = texture(uGradient, vec2(dir.y * 0.5 + 0.5, 0.5)).rgb;
    float s = max(dot(dir, uToSun), 0.0);
    float s2 = s * s;
    float s4 = s2 * s2;
    float s8 = s4 * s4;
    float s64 = s8 * s8;
    s64 *= s64;
    s64 *= s64;
    color += uSunColor * (s4 * s2 * 0.18 + s64 * 0.35);
    // The disc itself: about a degree across with a soft rim.
    color = mix(color, vec3(1.0, 0.98, 0.92), smoothstep(0.99980, 0.99990, s) * uSunDisc);
    fragColor = vec4(color, 1.0);
}
)";

// Camera-facing particles. Colours leave premultiplied, so additive and alpha-blended particles
// share the shader and differ only in the blend function.
const std::string_view kBillboardVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCenterSize;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aRotation;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
uniform vec3 uCameraPosition;
uniform float uFogDensity;
out vec2 vUv;
out vec4 vColor;
void main()
{
    float c = cos(aRotation);
    float s = sin(aRotation);
    vec2 corner = aCorner - vec2(0.5);
    vec2 turned = vec2(corner.x * c - corner.y * s, corner.x * s + corner.y * c) * aCenterSize.w;
    vec3 world = aCenterSize.xyz + uCameraRight * turned.x + uCameraUp * turned.y;
    float f = uFogDensity * length(world - uCameraPosition);
    float visible = exp(-f * f);
    vUv = vec2(aCorner.x, 1.0 - aCorner.y);
    vColor = vec4(aColor.rgb * aColor.a, aColor.a) * visible;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

const std::string_view kBillboardFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uSprite;
uniform float uAdditive;
layout(location = 0) out vec4 fragColor;
void main()
{
    vec4 texel = texture(uSprite, vUv);
    vec4 color = vec4(texel.rgb * texel.a, texel.a) * vColor;
    fragColor = vec4(color.rgb, color.a * (1.0 - uAdditive));
}
)";

// UI quads and text in drawable pixels. aFill: method, amount, origin, clockwise (1 or 0);
// aLocal runs 0..1 across the element's rect (y down) so fills cut the whole image, not a slice.
const std::string_view kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec4 aFill;
uniform vec2 uScreen;
uniform float uVScale; // 1 for sprites; 1 / atlas height for text, whose V is in atlas rows
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
out vec4 vFill;
void main()
{
    vUv = vec2(aUv.x, aUv.y * uVScale);
    vColor = aColor;
    vLocal = aLocal;
    vFill = aFill;
    vec2 ndc = vec2(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0);
    gl_Position = vec4(ndc, 0.0, 1.0);
}
)";

// Most of the UI fills nothing: without the fill tests (a software rasteriser runs every branch
// for every pixel, the arc tangent included) it costs a fraction.
const std::string_view kUiPlainFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColor;
void main()
{
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

const std::string_view kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
in vec4 vFill;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColor;
const float kTau = 6.28318530718;
void main()
{
    int method = int(vFill.x + 0.5);
    float amount = vFill.y;
    int origin = int(vFill.z + 0.5);
    if (method == 1)
    {
        float t = origin == 0 ? vLocal.x : 1.0 - vLocal.x;
        if (t > amount)
        {
            discard;
        }
    }
    else if (method == 2)
    {
        float t = origin == 0 ? 1.0 - vLocal.y : vLocal.y;
        if (t > amount)
        {
            discard;
        }
    }
    else if (method == 3)
    {
        vec2 d = vec2(vLocal.x - 0.5, 0.5 - vLocal.y);
        // Angle clockwise from straight up, and the origin's angle on the same scale.
        float a = atan(d.x, d.y);
        float start = origin == 0 ? kTau * 0.5 : (origin == 1 ? kTau * 0.25 : (origin == 2 ? 0.0 : -kTau * 0.25));
        float turn = vFill.w > 0.5 ? a - start : start - a;
        float t = fract(turn / kTau + 1.0);
        if (t > amount || amount <= 0.0)
        {
            discard;
        }
    }
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

// The scene, drawn at the render scale, stretched over the window: two triangles that make the
// screen's rectangle, corners made from the vertex number (no buffers). A shader this plain is
// what software renderers run fastest, and a rectangle rather than one big triangle lets them
// fill every tile by their fast way, the edges too; a framebuffer blit took them about three
// times as long.
const std::string_view kPresentVertex = R"(
out vec2 vUv;
void main()
{
    // 0 1 2 and 0 2 3 of the corners (0,0) (1,0) (1,1) (0,1).
    int corner = gl_VertexID < 3 ? gl_VertexID : (gl_VertexID == 3 ? 0 : gl_VertexID - 2);
    vec2 c = vec2(float(corner == 1 || corner == 2), float(corner >= 2));
    vUv = c;
    gl_Position = vec4(c * 2.0 - 1.0, 0.0, 1.0);
}
)";

const std::string_view kPresentFragment = R"(
in vec2 vUv;
uniform sampler2D uScene;
layout(location = 0) out vec4 fragColor;
void main()
{
    fragColor = texture(uScene, vUv);
}
)";

} // namespace mordane::shaders
