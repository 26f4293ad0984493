// The field material effect: plain texturing, normal and parallax mapping,
// reflection and water. Lighting runs in the model's own space: the lights
// and the eye arrive already turned into it. The meshes carry no tangents, so
// the normal map's frame comes from the screen derivatives of the position
// and the texture coordinates.
shared
vertex
uniform mat4 mWV;
uniform mat4 mProj;
uniform mat4 mTex0;
uniform mat4 mTex1;
out vec3 v_position;
out vec3 v_normal;
out vec4 v_diffuse;
out vec2 v_uv0;
out vec2 v_uv1;
out vec4 v_clip;
void transform_vertex() {
  vec4 clip = mProj * (mWV * vec4(a_position.xyz, 1.0));
  gl_Position = d3d_position(clip);
  v_clip = clip;
  v_position = a_position.xyz;
  v_normal = a_normal;
  v_diffuse = a_diffuse;
  // Two texture coordinates go through the texture transform as (u, v, 1, 0).
  v_uv0 = (mTex0 * vec4(a_tex0.xy, 1.0, 0.0)).xy;
  v_uv1 = (mTex1 * vec4(a_tex0.xy, 1.0, 0.0)).xy;
}
fragment
uniform vec4 vEyePos;
uniform vec4 AmbientColor;
uniform int LightObj[208];
uniform float Material[17];
uniform vec4 LightSpecular;
uniform float Power;
uniform sampler2D DecaleTex;
uniform sampler2D NormalMap;
uniform sampler2D ReflectMap;
uniform samplerCube CubeMap;
uniform sampler2D UnderMap;
uniform float WaterWave;
uniform float UnderWave;
uniform float HeightScale;
uniform float Aspect;
uniform bool ReflectEnable;
uniform bool CubeEnable;
in vec3 v_position;
in vec3 v_normal;
in vec4 v_diffuse;
in vec2 v_uv0;
in vec2 v_uv1;
in vec4 v_clip;
out vec4 o_color;

// A light record is 26 words: type, diffuse, specular, ambient, position,
// direction, range, falloff, three attenuations, theta, phi.
float light_word(int light, int k) { return intBitsToFloat(LightObj[light * 26 + k]); }
vec3 light_vector(int light, int k) {
  return vec3(light_word(light, k), light_word(light, k + 1), light_word(light, k + 2));
}
// The material: diffuse, ambient, specular, emissive, power.
vec4 material_colour(int k) { return vec4(Material[k], Material[k + 1], Material[k + 2], Material[k + 3]); }

vec4 lit(vec3 n, vec3 p) {
  vec3 to_eye = normalize(vEyePos.xyz - p);
  vec4 diffuse = material_colour(0) * v_diffuse;
  vec3 ambient = material_colour(4).rgb;
  vec3 colour = AmbientColor.rgb * ambient + material_colour(12).rgb;
  vec3 shine = vec3(0.0);
  for (int i = 0; i < 8; ++i) {
    int type = LightObj[i * 26];
    if (type < 1 || type > 3) continue;
    vec3 to_light;
    float attenuation = 1.0;
    if (type == 3) {
      to_light = -light_vector(i, 16);
    } else {
      vec3 d = light_vector(i, 13) - p;
      float distance = length(d);
      to_light = d / max(distance, 1e-6);
      attenuation = 1.0 / max(light_word(i, 21) + light_word(i, 22) * distance +
                              light_word(i, 23) * distance * distance, 1e-6);
    }
    float facing = max(dot(n, to_light), 0.0);
    colour += attenuation * (light_vector(i, 1) * diffuse.rgb * facing + light_vector(i, 9) * ambient);
    if (Power > 0.0 && facing > 0.0) {
      shine += attenuation * light_vector(i, 5) * pow(max(dot(n, normalize(to_light + to_eye)), 0.0), Power);
    }
  }
  return vec4(colour + shine * LightSpecular.rgb, diffuse.a);
}

mat3 surface_frame(vec3 n, vec3 p, vec2 uv) {
  vec3 dp1 = dFdx(p);
  vec3 dp2 = dFdy(p);
  vec2 duv1 = dFdx(uv);
  vec2 duv2 = dFdy(uv);
  vec3 dp2perp = cross(dp2, n);
  vec3 dp1perp = cross(n, dp1);
  vec3 t = dp2perp * duv1.x + dp1perp * duv2.x;
  vec3 b = dp2perp * duv1.y + dp1perp * duv2.y;
  float scale = inversesqrt(max(max(dot(t, t), dot(b, b)), 1e-20));
  return mat3(t * scale, b * scale, n);
}

// Where this fragment lies on the screen, as texture coordinates.
vec2 screen_uv() {
  vec2 ndc = v_clip.xy / v_clip.w;
  return vec2(0.5 + 0.5 * ndc.x, 0.5 - 0.5 * ndc.y);
}

// 0 DefaultMap, 1 DefaultMap2, 2 NormalMap, 3 ParallaxMap, 4 ReflectMap,
// 5 WaterMap, 6 UnderMap, 7 WaterUnderMap.
vec4 shade(int technique) {
  vec2 uv = v_uv0;
  vec3 p = v_position;
  vec3 n = normalize(v_normal);
  vec3 bump = vec3(0.0, 0.0, 1.0);
  if (technique >= 2) {
    mat3 frame = surface_frame(n, p, uv);
    if (technique == 3) {
      vec3 eye = normalize(transpose(frame) * (vEyePos.xyz - p));
      float height = texture(NormalMap, uv).a;
      uv += eye.xy * (height - 0.5) * HeightScale;
    }
    bump = texture(NormalMap, uv).xyz * 2.0 - 1.0;
    n = normalize(frame * bump);
  }
  vec4 texel = texture(DecaleTex, uv);
  vec4 light = lit(n, p);
  vec4 colour = vec4(texel.rgb * light.rgb, texel.a * light.a);
  if (technique == 1) {
    // The second stage: the same texture through its own transform, alpha doubled on both stages.
    vec4 layer = texture(DecaleTex, v_uv1);
    colour.a = min(texel.a * light.a * 2.0, 1.0);
    colour = vec4(colour.rgb * layer.rgb, min(colour.a * layer.a * 2.0, 1.0));
  }
  if (technique == 4 || technique == 5 || technique == 7) {
    vec4 mirrored = vec4(0.0);
    if (ReflectEnable) {
      mirrored = texture(ReflectMap, screen_uv() + bump.xy * WaterWave * vec2(1.0, Aspect));
    } else if (CubeEnable) {
      mirrored = texture(CubeMap, reflect(normalize(p - vEyePos.xyz), n));
    }
    colour.rgb = mix(colour.rgb, mirrored.rgb, 0.5 * mirrored.a);
  }
  if (technique == 6 || technique == 7) {
    vec4 under = texture(UnderMap, screen_uv() + bump.xy * UnderWave);
    colour = vec4(mix(under.rgb, colour.rgb, colour.a), 1.0);
  }
  return colour;
}
end

technique DefaultMap
pass P0
vertex
void main() { transform_vertex(); }
fragment
void main() { o_color = shade(0); }
end

technique DefaultMap2
pass P0
vertex
void main() { transform_vertex(); }
fragment
void main() { o_color = shade(1); }
end

technique NormalMap
pass P0
vertex
void main() { transform_vertex(); }
fragment
void main() { o_color = shade(2); }
end

technique ParallaxMap
pass P0
vertex
void main() { transform_vertex(); }
fragment
void main() { o_color = shade(3); }
end

technique ReflectMap
pass P0
vertex
void main() { transform_vertex(); }
fragment
void main() { o_color = shade(4); }
end

technique WaterMap
pass P0
vertex
void main() { transform_vertex(); }
fragment
void main() { o_color = shade(5); }
end

technique UnderMap
pass P0
vertex
void main() { transform_vertex(); }
fragment
void main() { o_color = shade(6); }
end

technique WaterUnderMap
pass P0
vertex
void main() { transform_vertex(); }
fragment
void main() { o_color = shade(7); }
end
