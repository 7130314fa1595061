/*
 * Holds the GLSL ES sources of two programs that draw the same instanced models: one shades them,
 * the other writes only their depth as seen from the light. Both vertex shaders build the model
 * matrix from the four instance columns at locations 3 to 6 and multiply by u_lightViewProj, so
 * both programs need the same matrix there for the depth comparison to hold. The scene pair passes
 * colour, world position and light-space position on to the fragment stage, which does all the
 * lighting. In a_color, alpha is the team mask: red 0.8 with team red 0.2 and mask 0.5 gives 0.48.
 */
#pragma once

namespace orc::app::shaders {

// Instanced low-poly models: per-vertex colour with a team-colour mask, one directional light
// with a shadow map, a touch of distance haze.
inline constexpr const char* kSceneVertex = R"(#version 300 es
precision highp float;
layout(location = 0) in vec3 a_position;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec4 i_model0;
layout(location = 4) in vec4 i_model1;
layout(location = 5) in vec4 i_model2;
layout(location = 6) in vec4 i_model3;
layout(location = 7) in vec4 i_tint;
layout(location = 8) in vec4 i_team;
uniform mat4 u_viewProj;
uniform mat4 u_lightViewProj;
out vec3 v_color;
out vec3 v_world;
out vec4 v_lightPos;
out float v_alpha;
void main() {
    mat4 model = mat4(i_model0, i_model1, i_model2, i_model3);
    vec4 world = model * vec4(a_position, 1.0);
    vec3 base = mix(a_color.rgb, a_color.rgb * i_team.rgb, a_color.a);
    v_color = base * i_tint.rgb;
    v_alpha = i_tint.a;
    v_world = world.xyz;
    v_lightPos = u_lightViewProj * world;
    gl_Position = u_viewProj * world;
}
)";

// The bias factor is 1 plus the slope, capped at 8: facing 0.6 gives slope 1.33 and 2.33 times
// u_shadowBias, a grazing face at most 9 times. Points outside the map count as lit, and a full
// shadow still keeps 35% of the direct light. u_shadowDistance must be above zero and the two ends
// of u_hazeRange must differ, as smoothstep and the haze division need it. Haze covers at most 55%
// of the colour.
inline constexpr const char* kSceneFragment = R"(#version 300 es
precision highp float;
precision highp sampler2DShadow;
in vec3 v_color;
in vec3 v_world;
in vec4 v_lightPos;
in float v_alpha;
uniform vec3 u_toLight;
uniform vec3 u_lightColor;
uniform vec3 u_skyAmbient;
uniform vec3 u_groundAmbient;
uniform sampler2DShadow u_shadowMap;
uniform float u_shadows;
uniform float u_unlit;
uniform vec3 u_cameraPos;
uniform vec3 u_hazeColor;
uniform vec2 u_hazeRange;
uniform float u_shadowDistance;
uniform float u_shadowBias;
out vec4 o_color;

// How much sun reaches the fragment, 0..1. The depth bias grows with the slope of the face to
// the sun (a face the light grazes spans many depths per texel); far from the camera the
// shadows fade out before the map ends.
float Lightness(float facing) {
    vec3 p = v_lightPos.xyz / v_lightPos.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float reach = smoothstep(u_shadowDistance * 0.8, u_shadowDistance, distance(v_world, u_cameraPos));
    if (reach >= 1.0) return 1.0;
    vec2 texel = 1.0 / vec2(textureSize(u_shadowMap, 0));
    float slope = sqrt(max(1.0 - facing * facing, 0.0)) / max(facing, 0.05);
    float bias = u_shadowBias * (1.0 + min(slope, 8.0));
    float sum = 0.0;
    sum += texture(u_shadowMap, vec3(p.xy + vec2(-0.75, -0.75) * texel, p.z - bias));
    sum += texture(u_shadowMap, vec3(p.xy + vec2(0.75, -0.75) * texel, p.z - bias));
    sum += texture(u_shadowMap, vec3(p.xy + vec2(-0.75, 0.75) * texel, p.z - bias));
    sum += texture(u_shadowMap, vec3(p.xy + vec2(0.75, 0.75) * texel, p.z - bias));
    return mix(sum * 0.25, 1.0, reach);
}

void main() {
    vec3 color = v_color;
    if (u_unlit < 0.5) {
        // Flat faces: the normal is the slope of the surface across the pixel, turned to the
        // camera (back faces are culled, so every face drawn looks at it).
        vec3 n = normalize(cross(dFdx(v_world), dFdy(v_world)));
        if (dot(n, u_cameraPos - v_world) < 0.0) n = -n;
        float direct = max(dot(n, u_toLight), 0.0);
        if (u_shadows > 0.5 && direct > 0.0) direct *= mix(0.35, 1.0, Lightness(direct));
        vec3 ambient = mix(u_groundAmbient, u_skyAmbient, n.y * 0.5 + 0.5);
        color = v_color * (ambient + u_lightColor * direct);
    }
    float haze = clamp((distance(v_world, u_cameraPos) - u_hazeRange.x) / (u_hazeRange.y - u_hazeRange.x), 0.0, 1.0);
    color = mix(color, u_hazeColor, haze * 0.55);
    o_color = vec4(color, v_alpha);
}
)";

// Position and matrix columns keep the locations of kSceneVertex, so one vertex layout can feed
// both programs; changing a location means changing it in both.
inline constexpr const char* kShadowVertex = R"(#version 300 es
precision highp float;
layout(location = 0) in vec3 a_position;
layout(location = 3) in vec4 i_model0;
layout(location = 4) in vec4 i_model1;
layout(location = 5) in vec4 i_model2;
layout(location = 6) in vec4 i_model3;
uniform mat4 u_lightViewProj;
void main() {
    mat4 model = mat4(i_model0, i_model1, i_model2, i_model3);
    gl_Position = u_lightViewProj * model * vec4(a_position, 1.0);
}
)";

// Depth is written without any fragment output, so an empty main is enough.
inline constexpr const char* kShadowFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

}  // namespace orc::app::shaders
