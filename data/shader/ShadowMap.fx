// The field's shadows. Pass 0 draws the casters' depth as the light sees it
// into the shadow map (the object's light view and the light's projection
// arrive apart, as the caster pass hands them); pass 1 draws the receivers
// with a multiplying blend: white where the light reaches them, LightAmbient
// where a caster nearer to the light hides them.
technique RenderShadowScene
pass Caster
vertex
uniform mat4 mWV;
uniform mat4 mP;
// Depth and w travel apart and are divided per fragment: the light's
// projection is a perspective one, under which a depth divided per vertex
// would bend across large faces.
out vec2 v_depth;
void main() {
  vec4 clip = mP * (mWV * vec4(a_position.xyz, 1.0));
  v_depth = clip.zw;
  gl_Position = d3d_position(clip);
}
fragment
in vec2 v_depth;
out vec4 o_color;
void main() {
  float depth = v_depth.x / v_depth.y;
  o_color = vec4(depth, depth, depth, 1.0);
}
pass Receiver
vertex
// The receivers are drawn again over the depth their colour pass left: the
// position is worked out in the fixed-function steps (projection after
// world and view), so that the depths match and the equal test passes.
uniform mat4 mWV;
uniform mat4 mP;
uniform mat4 mLVP;
out vec4 v_light;
void main() {
  vec4 position = vec4(a_position.xyz, 1.0);
  v_light = mLVP * position;
  gl_Position = d3d_position(mP * (mWV * position));
}
fragment
uniform sampler2D ShadowTex;
uniform float TexSize;
uniform float Bias;
uniform float LightAmbient;
in vec4 v_light;
out vec4 o_color;
// The map's depth spans the whole fitted light volume, so on a field seen
// from afar the field's bias stands for a unit or more of the scene: enough
// for faces the light grazes, whose depth changes fast from one map texel to
// the next, but more than a small caster stands above the floor, whose
// shadow it would swallow. A receiver gets only as much bias as its own depth
// changes over two texels of the map, plus two steps of the map's half
// floats; the field's bias is the most any receiver gets.
float receiver_bias(vec3 q, vec2 uv) {
  vec3 across = dFdx(vec3(uv, q.z)), down = dFdy(vec3(uv, q.z));
  float det = across.x * down.y - across.y * down.x;
  if (abs(det) < 1e-12) return Bias;
  vec2 slope = vec2(down.y * across.z - across.y * down.z, across.x * down.z - down.x * across.z) / det;
  return min(Bias, 2.0 * (abs(slope.x) + abs(slope.y)) / TexSize + 0.001);
}
void main() {
  vec3 q = v_light.xyz / v_light.w;
  vec2 uv = vec2(q.x * 0.5 + 0.5, 0.5 - q.y * 0.5);
  float lit = q.z - receiver_bias(q, uv) > texture(ShadowTex, uv).r ? LightAmbient : 1.0;
  o_color = vec4(lit, lit, lit, 1.0);
}
end
