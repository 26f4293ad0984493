// The scene's rule transition: the object's picture on stage 0, the rule
// picture on stage 1. A pixel shows where the rule's alpha reaches one minus
// the object's alpha, fading in over an edge of width Smooth, so the object
// wipes in along the rule's shapes while its alpha rises from 0 to 1.
technique universal
pass P0
vertex
out vec4 v_diffuse;
out vec2 v_picture;
out vec2 v_rule;
void main() {
  gl_Position = d3d_screen_position(a_position);
  v_diffuse = a_diffuse;
  v_picture = a_tex0.xy;
  v_rule = a_tex1.xy;
}
fragment
uniform sampler2D Stage0;
uniform sampler2D Stage1;
uniform float Smooth;
uniform float Textured;
in vec4 v_diffuse;
in vec2 v_picture;
in vec2 v_rule;
out vec4 o_color;
void main() {
  vec4 picture = Textured > 0.5 ? texture(Stage0, v_picture) : vec4(1.0);
  float edge = max(Smooth, 0.001);
  float rule = texture(Stage1, v_rule).a;
  float threshold = (1.0 - v_diffuse.a) * (1.0 + edge);
  float shown = clamp((rule - threshold) / edge + 1.0, 0.0, 1.0);
  o_color = vec4(picture.rgb * v_diffuse.rgb, picture.a * shown);
}
end
