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
uniform float Bias;
uniform float LightAmbient;
in vec4 v_light;
out vec4 o_color;
void main() {
  vec3 q = v_light.xyz / v_light.w;
  vec2 uv = vec2(q.x * 0.5 + 0.5, 0.5 - q.y * 0.5);
  float lit = q.z - Bias > texture(ShadowTex, uv).r ? LightAmbient : 1.0;
  o_color = vec4(lit, lit, lit, 1.0);
}
end
