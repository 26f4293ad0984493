/*
 * Turns a fixed-function state key into a linked GL program and keeps it for reuse. FfpCache::get
 * looks the key up by its raw bytes; on a miss, vertex_source and fragment_source write GLSL with
 * the key's choices baked in, and gl_build_program loads a stored binary or compiles and links the
 * text. The two generators share small predicates, because what one shader writes the other must
 * declare in the same way. Values that vary without changing the key, such as matrices, lights and
 * material colours, stay uniforms, whose locations are saved beside the program. Building, looking
 * up uniforms and clearing call GL directly, so they need a current context.
 */
#include "platform/d3d9_ffp.h"

#include <cstring>
#include <utility>

#include "platform/d3d9_types.h"
#include "platform/gl_program_store.h"

namespace {

int tex_coord_size(uint32_t fvf, int set)
{
  // Each set has two bits, starting at bit 16, and the codes are not in size order: 0 means two
  // components and 3 means one. For set 1 the shift is 18, so a 1 in bits 18-19 gives three
  // components.
  switch ((fvf >> (16 + set * 2)) & 3) {
    case 0:
      return 2;
    case 1:
      return 3;
    case 2:
      return 4;
    default:
      return 1;
  }
}

std::string num(int v) { return std::to_string(v); }

// The components of a stage's texture coordinates its lookup reads; fewer
// interpolated values keep vertex set-up cheap.
int tex_varying_size(const FfpStageKey& st)
{
  // Both shaders size the varying with this result, and 0 means that neither declares one. A
  // projected 2D lookup takes four components because its divisor may sit in y, z or w.
  if (st.tex_kind == 0) return 0;
  if (st.tex_kind == 2) return 3;
  return st.ttff_projected ? 4 : 2;
}

// Only 2, 3 and 4 are expected here: anything other than 2 or 3 is treated as a full vec4, so
// callers test for 0 first.
const char* vec_type(int n) { return n == 2 ? "vec2" : (n == 3 ? "vec3" : "vec4"); }
const char* swizzle(int n) { return n == 2 ? ".xy" : (n == 3 ? ".xyz" : ""); }

// The source of one texture-stage argument.
std::string stage_arg(uint8_t arg, int stage)
{
  std::string v;
  // The low bits select the source and the remaining flags modify it, so the source has to be
  // masked out before the switch.
  switch (arg & D3DTA_SELECTMASK) {
    case D3DTA_DIFFUSE:
      v = "diffuse";
      break;
    case D3DTA_CURRENT:
      v = "current";
      break;
    case D3DTA_TEXTURE:
      v = "tex" + num(stage);
      break;
    case D3DTA_TFACTOR:
      v = "u_tfactor";
      break;
    case D3DTA_SPECULAR:
      v = "specular";
      break;
    case D3DTA_TEMP:
      v = "temp";
      break;
    case D3DTA_CONSTANT:
      v = "u_stage_const[" + num(stage) + "]";
      break;
    default:
      v = "current";
      break;
  }
  // The modifiers nest, complement first: a texture argument on stage 0 with both flags becomes
  // ((vec4(1.0) - tex0)).aaaa, which is one minus the texture's alpha in each channel.
  if (arg & D3DTA_COMPLEMENT) v = "(vec4(1.0) - " + v + ")";
  if (arg & D3DTA_ALPHAREPLICATE) v = "(" + v + ").aaaa";
  return v;
}

// One stage operation on x (arg1), y (arg2), z (arg0).
std::string stage_op(uint8_t op, int stage, const std::string& sw)
{
  // The suffix cuts the operands to the channels being written, .rgb or .a, so one table serves
  // both halves of a stage. Terms written with a fixed .a stay scalar and spread over the colour
  // channels.
  const std::string x = "x" + sw, y = "y" + sw, z = "z" + sw;
  switch (op) {
    case D3DTOP_SELECTARG1:
      return x;
    case D3DTOP_SELECTARG2:
      return y;
    case D3DTOP_MODULATE:
      return x + " * " + y;
    case D3DTOP_MODULATE2X:
      return x + " * " + y + " * 2.0";
    case D3DTOP_MODULATE4X:
      return x + " * " + y + " * 4.0";
    case D3DTOP_ADD:
      return x + " + " + y;
    case D3DTOP_ADDSIGNED:
      return x + " + " + y + " - 0.5";
    case D3DTOP_ADDSIGNED2X:
      return "(" + x + " + " + y + " - 0.5) * 2.0";
    case D3DTOP_SUBTRACT:
      return x + " - " + y;
    case D3DTOP_ADDSMOOTH:
      return x + " + " + y + " - " + x + " * " + y;
    case D3DTOP_BLENDDIFFUSEALPHA:
      // GLSL mix(y, x, t) is y * (1 - t) + x * t, so a blend alpha of 1 gives arg1 and 0 gives
      // arg2.
      return "mix(" + y + ", " + x + ", diffuse.a)";
    case D3DTOP_BLENDTEXTUREALPHA:
      return "mix(" + y + ", " + x + ", tex" + num(stage) + ".a)";
    case D3DTOP_BLENDFACTORALPHA:
      return "mix(" + y + ", " + x + ", u_tfactor.a)";
    case D3DTOP_BLENDTEXTUREALPHAPM:
      // Here arg1 is added unscaled, as it is taken to be multiplied by its alpha already; only
      // arg2 is weakened by the texture's alpha.
      return x + " + " + y + " * (1.0 - tex" + num(stage) + ".a)";
    case D3DTOP_BLENDCURRENTALPHA:
      return "mix(" + y + ", " + x + ", current.a)";
    case D3DTOP_PREMODULATE:
      return x;
    case D3DTOP_MODULATEALPHA_ADDCOLOR:
      return x + " + x.a * " + y;
    case D3DTOP_MODULATECOLOR_ADDALPHA:
      return x + " * " + y + " + x.a";
    case D3DTOP_MODULATEINVALPHA_ADDCOLOR:
      return "(1.0 - x.a) * " + y + " + " + x;
    case D3DTOP_MODULATEINVCOLOR_ADDALPHA:
      return "(1.0 - " + x + ") * " + y + " + x.a";
    case D3DTOP_DOTPRODUCT3:
      // The dot product needs the three colour channels even when only alpha is written, so x and
      // y are read whole and the suffix is applied to the result. The inputs are expanded from
      // 0..1 to -1..1 first.
      return "vec4(dot(x.rgb * 2.0 - 1.0, y.rgb * 2.0 - 1.0))" + sw;
    case D3DTOP_MULTIPLYADD:
      return z + " + " + x + " * " + y;
    case D3DTOP_LERP:
      return "mix(" + z + ", " + y + ", " + x + ")";
    default:
      return "current" + sw;
  }
}

const char* compare_glsl(uint8_t func)
{
  // The text refers to a and r, which fragment_source declares in the block around the test;
  // renaming them there breaks these strings.
  switch (func) {
    case D3DCMP_NEVER:
      return "false";
    case D3DCMP_LESS:
      return "a < r";
    case D3DCMP_EQUAL:
      return "a == r";
    case D3DCMP_LESSEQUAL:
      return "a <= r";
    case D3DCMP_GREATER:
      return "a > r";
    case D3DCMP_NOTEQUAL:
      return "a != r";
    case D3DCMP_GREATEREQUAL:
      return "a >= r";
    default:
      return "true";
  }
}

// Whether the fragment stage reads the specular colour or the fog depth;
// unused outputs are left out, which keeps vertex work small.
bool uses_specular(const FfpKey& k)
{
  // Fog mode 4 takes its factor from the specular alpha, so the varying is needed even when no
  // specular colour is added.
  if (k.specular_enable || k.fog_mode == 4) return true;
  for (int i = 0; i < k.stage_count; ++i)
    for (int a = 0; a < 3; ++a)
      if ((k.stage[i].color_arg[a] & D3DTA_SELECTMASK) == D3DTA_SPECULAR ||
          (k.stage[i].alpha_arg[a] & D3DTA_SELECTMASK) == D3DTA_SPECULAR)
        return true;
  return false;
}

// Whether a program with world slots hands each model's material diffuse
// alpha to the fragments as it stands. One model's draw reads that alpha
// from a uniform, which the GL compiler passes on directly instead of
// interpolating it; read by slot it was interpolated, and an alpha of
// exactly one half landed a hair either side of it, so that about half of
// the blended pixels came out one step apart.
bool slot_alpha(const FfpKey& k)
{
  const bool rhw = (k.fvf & D3DFVF_POSITION_MASK) == D3DFVF_XYZRHW;
  if (!k.world_slots || rhw || !k.lighting || !(k.fvf & D3DFVF_NORMAL)) return false;
  // This mirrors the diffuse source choice in vertex_source: the alpha is constant over a model
  // only if it comes from the material. A vertex colour chosen as the source but absent from the
  // format falls back to the material, so that case counts as well.
  return !(k.diffuse_src == D3DMCS_COLOR1 && (k.fvf & D3DFVF_DIFFUSE)) &&
         !(k.diffuse_src == D3DMCS_COLOR2 && (k.fvf & D3DFVF_SPECULAR));
}

std::string vertex_source(const FfpKey& k)
{
  const bool rhw = (k.fvf & D3DFVF_POSITION_MASK) == D3DFVF_XYZRHW;
  const bool has_normal = (k.fvf & D3DFVF_NORMAL) != 0;
  // Lighting needs a normal and an untransformed position; otherwise the vertex colours, or their
  // white and black defaults, go through unchanged.
  const bool lit = k.lighting && !rhw && has_normal;
  const std::string flat = k.flat ? "flat " : "";
  std::string s = "#version 330 core\n";
  s += "layout(location = 0) in vec4 a_position;\nlayout(location = 1) in vec3 a_normal;\n"
       "layout(location = 2) in vec4 a_diffuse;\nlayout(location = 3) in vec4 a_specular;\n";
  for (int i = 0; i < 8; ++i) s += "layout(location = " + num(4 + i) + ") in vec4 a_tex" + num(i) + ";\n";
  s += "uniform mat4 u_world, u_view, u_proj;\nuniform mat3 u_normal_matrix;\nuniform vec4 u_vp, u_clip_plane;\n"
       "uniform mat4 u_tex_matrix[8];\n";
  if (lit) {
    s += "uniform vec4 u_light_pos[8], u_light_dir[8], u_light_diffuse[8], u_light_specular[8],"
         " u_light_ambient[8], u_light_att[8], u_light_spot[8];\n"
         "uniform vec4 u_mat_diffuse, u_mat_ambient, u_mat_specular, u_mat_emissive, u_global_ambient;\n"
         "uniform float u_mat_power;\n";
  }
  // With world slots each vertex reads its model's matrices and material
  // from the arrays by its slot: the same arithmetic on the same values as
  // one model's draw, so merged models look exactly as drawn one by one.
  const bool slots = k.world_slots && !rhw;
  // The arrays are sized by kWorldSlots, so a slot index in a vertex must stay below it.
  const std::string n = "[" + num(int(kWorldSlots)) + "]";
  if (slots) {
    s += "layout(location = " + num(int(ATTR_SLOT)) + ") in uint a_slot;\nuniform mat4 u_slot_world" + n +
         ";\nuniform mat3 u_slot_normal" + n + ";\n";
    if (lit)
      s += "uniform vec4 u_slot_diffuse" + n + ", u_slot_ambient" + n + ", u_slot_specular" + n + ", u_slot_emissive" +
           n + ";\nuniform float u_slot_power" + n + ";\n";
  }
  // Picks the plain uniform or the array element for the vertex's slot, so the code below is
  // written once for both cases.
  const auto slotted = [slots](const char* one, const char* array) {
    return slots ? std::string(array) + "[a_slot]" : std::string(one);
  };
  const std::string world = slotted("u_world", "u_slot_world"), normal = slotted("u_normal_matrix", "u_slot_normal"),
                    power = slotted("u_mat_power", "u_slot_power");
  const bool spec = uses_specular(k), fog = k.fog_mode != 0;
  // These outputs must agree with the inputs in fragment_source in name, type and flat qualifier,
  // or the program does not link; a condition changed here has to change there too.
  s += flat + "out vec4 v_diffuse;\n";
  if (slot_alpha(k)) s += "flat out float v_slot_alpha;\n";
  if (spec) s += flat + "out vec4 v_specular;\n";
  if (fog) s += "out float v_fog_depth;\n";
  for (int i = 0; i < k.stage_count; ++i)
    if (const int n = tex_varying_size(k.stage[i])) s += std::string("out ") + vec_type(n) + " v_tex" + num(i) + ";\n";
  s += "void main() {\n";
  s += std::string("  vec4 vdiff = ") + ((k.fvf & D3DFVF_DIFFUSE) ? "a_diffuse" : "vec4(1.0)") + ";\n";
  s += std::string("  vec4 vspec = ") + ((k.fvf & D3DFVF_SPECULAR) ? "a_specular" : "vec4(0.0)") + ";\n";
  if (rhw) {
    // The position is already in pixels and its w holds the reciprocal of the real w. Multiplying
    // by the recovered w undoes GL's divide and keeps interpolation perspective-correct. The half
    // pixel moves Direct3D's whole-number pixel centres to GL's: with a 640-wide viewport at 0, x
    // = 0 maps to 0.5 / 640 * 2 - 1, the centre of the first column. A clip distance of 1 keeps
    // the user plane from cutting these vertices.
    s += "  vec4 p = a_position;\n  float w = p.w != 0.0 ? 1.0 / p.w : 1.0;\n"
         "  vec2 ndc = vec2((p.x + 0.5 - u_vp.x) / u_vp.z, (p.y + 0.5 - u_vp.y) / u_vp.w) * 2.0 - 1.0;\n"
         "  gl_Position = vec4(ndc * w, (p.z * 2.0 - 1.0) * w, w);\n"
         "  gl_ClipDistance[0] = 1.0;\n"
         "  vec3 vpos = vec3(p.xy, p.z);\n  vec3 vnorm = vec3(0.0, 0.0, 1.0);\n";
    if (fog) s += "  v_fog_depth = p.z;\n";
  } else {
    // Clip space spans 2 units across the viewport, so adding c.w / width moves the result by half
    // a pixel after the divide, as in the pre-transformed branch. y is negated because that branch
    // also puts the top row at GL's bottom, and depth goes from 0..1 to -1..1. The clip plane is
    // tested against c before these changes, so it must be given in Direct3D clip space.
    s += "  vec4 vp4 = u_view * (" + world +
         " * vec4(a_position.xyz, 1.0));\n  vec3 vpos = vp4.xyz;\n"
         "  vec4 c = u_proj * vp4;\n"
         "  gl_Position = vec4(c.x + c.w / u_vp.z, -c.y + c.w / u_vp.w, c.z * 2.0 - c.w, c.w);\n"
         "  gl_ClipDistance[0] = dot(c, u_clip_plane);\n";
    if (fog) s += "  v_fog_depth = vpos.z;\n";
    s += has_normal ? "  vec3 vnorm = " + normal + " * a_normal;\n" : "  vec3 vnorm = vec3(0.0, 0.0, 1.0);\n";
    if (k.normalize) s += "  vnorm = normalize(vnorm);\n";
  }
  if (lit) {
    // A material source that names a vertex colour is honoured only if the format carries that
    // colour; otherwise the material value is used.
    const auto src = [&](uint8_t sel, const std::string& mat) -> std::string {
      if (sel == D3DMCS_COLOR1 && (k.fvf & D3DFVF_DIFFUSE)) return "a_diffuse";
      if (sel == D3DMCS_COLOR2 && (k.fvf & D3DFVF_SPECULAR)) return "a_specular";
      return mat;
    };
    s += "  vec4 md = " + src(k.diffuse_src, slotted("u_mat_diffuse", "u_slot_diffuse")) + ";\n";
    s += "  vec4 ma = " + src(k.ambient_src, slotted("u_mat_ambient", "u_slot_ambient")) + ";\n";
    s += "  vec4 ms = " + src(k.specular_src, slotted("u_mat_specular", "u_slot_specular")) + ";\n";
    s += "  vec4 me = " + src(k.emissive_src, slotted("u_mat_emissive", "u_slot_emissive")) + ";\n";
    s += "  vec3 amb = u_global_ambient.rgb, dif = vec3(0.0), spe = vec3(0.0);\n";
    // Without a local viewer the direction to the eye is fixed at -z, as view space looks along
    // +z. Positions, normals and eye are all in view space here, so light positions and directions
    // must be supplied in view space too.
    s += k.local_viewer ? "  vec3 eye = normalize(-vpos);\n" : "  vec3 eye = vec3(0.0, 0.0, -1.0);\n";
    for (int i = 0; i < 8; ++i) {
      // Unused lights produce no code, but the others keep their index, so light 3 still reads
      // element 3 of the uniform arrays when lights 0 to 2 are off.
      if (!k.light_type[i]) continue;
      const std::string I = "[" + num(i) + "]";
      s += "  {\n    vec3 L; float att = 1.0;\n";
      if (k.light_type[i] == D3DLIGHT_DIRECTIONAL) {
        s += "    L = -normalize(u_light_dir" + I + ".xyz);\n";
      } else {
        // The attenuation vector holds the range in x and the constant, linear and quadratic terms
        // in y, z and w. Beyond the range the light gives nothing. The two small minimums avoid a
        // division by zero for a vertex at the light's position or for terms that add up to zero.
        s += "    vec3 d = u_light_pos" + I +
             ".xyz - vpos; float dist = length(d); L = d / max(dist, 1e-6);\n"
             "    vec4 at = u_light_att" +
             I +
             ";\n"
             "    att = dist > at.x ? 0.0 : 1.0 / max(at.y + at.z * dist + at.w * dist * dist, 1e-6);\n";
        if (k.light_type[i] == D3DLIGHT_SPOT) {
          // rho is the cosine between the spot's axis and the direction to the vertex, so larger
          // means nearer the axis. With sp.x = 0.9, sp.y = 0.7 and sp.z = 1, a rho of 0.8 gives
          // about (0.8 - 0.7) / 0.2 = 0.5.
          s += "    vec4 sp = u_light_spot" + I +
               ";\n"
               "    float rho = dot(-L, normalize(u_light_dir" +
               I +
               ".xyz));\n"
               "    att *= rho > sp.x ? 1.0 : (rho <= sp.y ? 0.0 :"
               " pow(clamp((rho - sp.y) / max(sp.x - sp.y, 1e-6), 0.0, 1.0), sp.z));\n";
        }
      }
      s += "    float nl = max(dot(vnorm, L), 0.0);\n"
           "    amb += u_light_ambient" +
           I +
           ".rgb * att;\n"
           "    dif += u_light_diffuse" +
           I + ".rgb * nl * att;\n";
      if (k.specular_enable) {
        // The test on nl keeps highlights off surfaces that face away from the light, where the
        // half vector alone could still give one.
        s += "    if (nl > 0.0) spe += u_light_specular" + I + ".rgb * pow(max(dot(vnorm, normalize(L + eye)), 0.0), " +
             power + ") * att;\n";
      }
      s += "  }\n";
    }
    // The lights change only the colour; alpha comes straight from the diffuse source, which is
    // what slot_alpha relies on.
    s += "  vdiff = vec4(clamp(amb * ma.rgb + dif * md.rgb + me.rgb, 0.0, 1.0), md.a);\n";
    // The specular alpha survives in both cases because fog mode 4 reads it as the fog factor,
    // even with specular lighting off.
    s += k.specular_enable ? "  vspec = vec4(clamp(spe * ms.rgb, 0.0, 1.0), vspec.a);\n"
                           : "  vspec = vec4(0.0, 0.0, 0.0, vspec.a);\n";
  }
  s += "  v_diffuse = vdiff;\n";
  if (slot_alpha(k)) s += "  v_slot_alpha = vdiff.a;\n";
  if (spec) s += "  v_specular = vspec;\n";
  const int sets = int((k.fvf & D3DFVF_TEXCOUNT_MASK) >> D3DFVF_TEXCOUNT_SHIFT);
  for (int i = 0; i < k.stage_count; ++i) {
    const FfpStageKey& st = k.stage[i];
    std::string tc;
    switch (st.tci_mode) {
      case 1:
        tc = "vec4(vnorm, 1.0)";
        break;
      case 2:
        tc = "vec4(vpos, 1.0)";
        break;
      case 3:
        tc = "vec4(reflect(normalize(vpos), vnorm), 1.0)";
        break;
      case 4:
        tc = "vec4(reflect(normalize(vpos), vnorm).xy * 0.5 + 0.5, 0.0, 1.0)";
        break;
      default:
        // A coordinate set the format lacks becomes zero with w = 1. For the sets it has, a 1
        // follows the last component when there is room, so that a texture matrix can translate: a
        // 2D pair becomes (u, v, 1, 0), and the third matrix column moves it.
        if (st.tci_index < sets) {
          const std::string a = "a_tex" + num(st.tci_index);
          switch (tex_coord_size(k.fvf, st.tci_index)) {
            case 1:
              tc = "vec4(" + a + ".x, 1.0, 0.0, 0.0)";
              break;
            case 2:
              tc = "vec4(" + a + ".xy, 1.0, 0.0)";
              break;
            case 3:
              tc = "vec4(" + a + ".xyz, 1.0)";
              break;
            default:
              tc = a;
              break;
          }
        } else {
          tc = "vec4(0.0, 0.0, 0.0, 1.0)";
        }
    }
    // The matrix belongs to the stage, not to the coordinate set, so two stages can read one set
    // and transform it differently.
    if (st.ttff_count) tc = "(u_tex_matrix[" + num(i) + "] * " + tc + ")";
    if (const int n = tex_varying_size(st)) s += "  v_tex" + num(i) + " = " + tc + swizzle(n) + ";\n";
  }
  s += "}\n";
  return s;
}

std::string fragment_source(const FfpKey& k)
{
  const std::string flat = k.flat ? "flat " : "";
  std::string s = "#version 330 core\n";
  const bool spec = uses_specular(k);
  s += flat + "in vec4 v_diffuse;\n";
  if (slot_alpha(k)) s += "flat in float v_slot_alpha;\n";
  if (spec) s += flat + "in vec4 v_specular;\n";
  if (k.fog_mode) s += "in float v_fog_depth;\n";
  for (int i = 0; i < k.stage_count; ++i) {
    if (const int n = tex_varying_size(k.stage[i])) s += std::string("in ") + vec_type(n) + " v_tex" + num(i) + ";\n";
    if (k.stage[i].tex_kind == 1) s += "uniform sampler2D u_tex" + num(i) + ";\n";
    if (k.stage[i].tex_kind == 2) s += "uniform samplerCube u_tex" + num(i) + ";\n";
  }
  s += "uniform vec4 u_tfactor;\nuniform vec4 u_stage_const[8];\nuniform float u_alpha_ref;\n"
       "uniform vec4 u_fog_color, u_fog_params;\nout vec4 o_color;\n";
  s += std::string("void main() {\n  vec4 diffuse = v_diffuse, specular = ") + (spec ? "v_specular" : "vec4(0.0)") +
       ";\n";
  // The exact alpha has to be in place before current is seeded below, so that stages reading
  // either diffuse or current see it.
  if (slot_alpha(k)) s += "  diffuse.a = v_slot_alpha;\n";
  // current starts as the diffuse colour, so the first stage sees diffuse as its previous result,
  // and with no stages at all the diffuse colour goes on to the steps after the loop.
  s += "  vec4 current = diffuse, temp = vec4(0.0), x, y, z, r;\n";
  for (int i = 0; i < k.stage_count; ++i) {
    const FfpStageKey& st = k.stage[i];
    const std::string T = "tex" + num(i), tc = "v_tex" + num(i);
    if (st.tex_kind == 1) {
      std::string uv = tc + ".xy";
      if (st.ttff_projected && st.ttff_count >= 2) {
        // The divisor is the last component the transform produces. With a count of 3, coordinates
        // (2, 1, 4) are looked up at (0.5, 0.25).
        const char* w = st.ttff_count == 2 ? ".y" : (st.ttff_count == 3 ? ".z" : ".w");
        uv = "(" + tc + ".xy / " + tc + w + ")";
      }
      s += "  vec4 " + T + " = texture(u_tex" + num(i) + ", " + uv + ");\n";
    } else if (st.tex_kind == 2) {
      s += "  vec4 " + T + " = texture(u_tex" + num(i) + ", " + tc + ".xyz);\n";
    } else {
      // The variable is declared even without a texture because blend operations can name its
      // alpha although no argument does; an alpha of 1 then makes the texture-alpha blend return
      // arg1.
      s += "  vec4 " + T + " = vec4(1.0);\n";
    }
    // A stage whose operation reads a texture it does not have passes the
    // current colour on, so untextured quads show their vertex colour.
    const auto reads_missing = [&](const uint8_t* args) {
      if (st.tex_kind) return false;
      for (int a = 0; a < 3; ++a)
        if ((args[a] & D3DTA_SELECTMASK) == D3DTA_TEXTURE) return true;
      return false;
    };
    if (reads_missing(st.color_arg)) {
      s += "  r.rgb = current.rgb;\n";
    } else {
      // The key stores arg0, arg1 and arg2 in that order, while the operations expect arg1 in x,
      // arg2 in y and arg0 in z.
      s += "  x = " + stage_arg(st.color_arg[1], i) + "; y = " + stage_arg(st.color_arg[2], i) +
           "; z = " + stage_arg(st.color_arg[0], i) + ";\n";
      s += "  r.rgb = " + stage_op(st.color_op, i, ".rgb") + ";\n";
    }
    if (st.alpha_op == D3DTOP_DISABLE || reads_missing(st.alpha_arg)) {
      s += "  r.a = current.a;\n";
    } else {
      // x, y and z are loaded again for alpha, since its arguments are chosen separately from
      // those of the colour.
      s += "  x = " + stage_arg(st.alpha_arg[1], i) + "; y = " + stage_arg(st.alpha_arg[2], i) +
           "; z = " + stage_arg(st.alpha_arg[0], i) + ";\n";
      s += "  r.a = " + stage_op(st.alpha_op, i, ".a") + ";\n";
    }
    // The colour and alpha halves are collected in r and stored together, so the alpha operation
    // still reads the old current. Clamping after each stage keeps sums such as 0.8 + 0.7 from
    // carrying more than 1 into the next. A result sent to temp leaves current as it was.
    s += std::string("  ") + (st.result_temp ? "temp" : "current") + " = clamp(r, 0.0, 1.0);\n";
  }
  if (k.alpha_func != D3DCMP_ALWAYS) {
    // Alpha is rounded to a whole step of 0..255 so that equality tests are exact, which means
    // u_alpha_ref must be on the same scale: an alpha of 0.5 becomes floor(128.0) = 128. The inner
    // r is a float that hides the outer vec4 only within these braces.
    s += std::string("  { float a = floor(current.a * 255.0 + 0.5), r = u_alpha_ref; if (!(") +
         compare_glsl(k.alpha_func) + ")) discard; }\n";
  }
  // Specular is added after the stages and before fog, so fog covers the highlights as well; alpha
  // is not touched.
  if (k.specular_enable) s += "  current.rgb = clamp(current.rgb + specular.rgb, 0.0, 1.0);\n";
  if (k.fog_mode) {
    // The factor f is the share of the pixel's own colour that remains: 1 means no fog and 0 only
    // fog. In linear mode, with x = 10 and y = 50, a depth of 20 gives (50 - 20) / 40 = 0.75.
    switch (k.fog_mode) {
      case D3DFOG_EXP:
        s += "  float f = exp(-u_fog_params.z * abs(v_fog_depth));\n";
        break;
      case D3DFOG_EXP2:
        s += "  float fd = u_fog_params.z * abs(v_fog_depth);\n  float f = exp(-fd * fd);\n";
        break;
      case D3DFOG_LINEAR:
        s += "  float f = (u_fog_params.y - abs(v_fog_depth)) / (u_fog_params.y - u_fog_params.x);\n";
        break;
      default:
        s += "  float f = specular.a;\n";
        break;
    }
    s += "  current.rgb = mix(u_fog_color.rgb, current.rgb, clamp(f, 0.0, 1.0));\n";
  }
  s += "  o_color = current;\n}\n";
  return s;
}

GLuint compile(GLenum type, const std::string& src, std::string* log)
{
  GLuint sh = glCreateShader(type);
  const char* p = src.c_str();
  glShaderSource(sh, 1, &p, nullptr);
  glCompileShader(sh);
  GLint ok = 0;
  glGetShaderiv(sh, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetShaderiv(sh, GL_INFO_LOG_LENGTH, &len);
    // The reported length counts the terminating null and can be 0 when there is no log, so the
    // buffer is kept at one byte or more.
    std::string text(size_t(len > 0 ? len : 1), '\0');
    glGetShaderInfoLog(sh, len, nullptr, text.data());
    // Messages are appended, so text the caller already holds is kept, and a null log drops them.
    if (log) *log += text;
    glDeleteShader(sh);
    return 0;
  }
  return sh;
}

// The attribute locations of the fixed layout, bound before linking.
const std::pair<const char*, GLuint> kAttributeBindings[] = {
    {"a_position", ATTR_POSITION}, {"a_normal", ATTR_NORMAL}, {"a_diffuse", ATTR_DIFFUSE},
    {"a_specular", ATTR_SPECULAR}, {"a_tex0", ATTR_TEX0},     {"a_tex1", ATTR_TEX0 + 1},
    {"a_tex2", ATTR_TEX0 + 2},     {"a_tex3", ATTR_TEX0 + 3}, {"a_tex4", ATTR_TEX0 + 4},
    {"a_tex5", ATTR_TEX0 + 5},     {"a_tex6", ATTR_TEX0 + 6}, {"a_tex7", ATTR_TEX0 + 7}};

// What a linked program depends on: the driver, the bindings and the sources.
std::string program_key(const std::string& vs, const std::string& fs)
{
  std::string key;
  // A program binary is only good for the driver that made it, so the driver's strings are part of
  // the key and a driver change leads to a fresh compile.
  for (GLenum name : {GL_VENDOR, GL_RENDERER, GL_VERSION}) {
    const GLubyte* text = glGetString(name);
    key += text ? reinterpret_cast<const char*>(text) : "";
    key += '\n';
  }
  for (const auto& [attribute, location] : kAttributeBindings)
    key += std::string(attribute) + "=" + num(int(location)) + "\n";
  key += "o_color=0\n";
  // The null byte marks where the vertex source ends, so that the same text split differently
  // between the two shaders gives a different key.
  return key + vs + '\0' + fs;
}

GLuint compile_and_link(const std::string& vs, const std::string& fs, std::string* log)
{
  GLuint v = compile(GL_VERTEX_SHADER, vs, log);
  // The fragment shader is not compiled once the vertex shader has failed, so the log holds the
  // messages of one failure only.
  GLuint f = v ? compile(GL_FRAGMENT_SHADER, fs, log) : 0;
  if (!v || !f) {
    if (v) glDeleteShader(v);
    return 0;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  // Locations, the output binding and the retrievable hint take effect at link time, so they must
  // come before glLinkProgram. Binding a name the shader does not use is harmless.
  for (const auto& [attribute, location] : kAttributeBindings) glBindAttribLocation(p, location, attribute);
  glBindFragDataLocation(p, 0, "o_color");
  glProgramParameteri(p, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
  glLinkProgram(p);
  // Shaders still attached are only marked for deletion and go away with the program, so this is
  // done once for both link outcomes.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetProgramiv(p, GL_INFO_LOG_LENGTH, &len);
    std::string text(size_t(len > 0 ? len : 1), '\0');
    glGetProgramInfoLog(p, len, nullptr, text.data());
    if (log) *log += text;
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

}  // namespace

GLuint gl_build_program(const std::string& vs, const std::string& fs, std::string* log)
{
  const std::string key = program_key(vs, fs);
  // A stored program skips compiling and leaves the log untouched. Only successful links are
  // stored below, so a failure returns 0 and is tried afresh on the next call.
  if (const GLuint stored = gl_load_stored_program(key)) return stored;
  const GLuint p = compile_and_link(vs, fs, log);
  if (p) gl_store_program(key, p);
  return p;
}

const FfpProgram* FfpCache::get(const FfpKey& key)
{
  // The key is compared byte by byte, padding included, so callers must fill it the same way each
  // time, for instance by zeroing it first; otherwise equal states build separate programs.
  const std::string_view k(reinterpret_cast<const char*>(&key), sizeof key);
  auto it = programs_.find(k);
  // Failed builds stay in the map with program 0, so a state that cannot compile returns null at
  // once instead of compiling again at each request.
  if (it != programs_.end()) return it->second->program ? it->second.get() : nullptr;
  auto prog = std::make_unique<FfpProgram>();
  std::string log;
  prog->program = gl_build_program(vertex_source(key), fragment_source(key), &log);
  if (prog->program) {
    const GLuint p = prog->program;
    // Uniforms that this variant does not declare or use get location -1, which the glUniform
    // calls silently ignore, so callers can set values without knowing the variant.
    const auto loc = [p](const char* n) { return glGetUniformLocation(p, n); };
    prog->world = loc("u_world");
    prog->view = loc("u_view");
    prog->proj = loc("u_proj");
    prog->normal_matrix = loc("u_normal_matrix");
    prog->vp = loc("u_vp");
    prog->clip_plane = loc("u_clip_plane");
    prog->light_pos = loc("u_light_pos");
    prog->light_dir = loc("u_light_dir");
    prog->light_diffuse = loc("u_light_diffuse");
    prog->light_specular = loc("u_light_specular");
    prog->light_ambient = loc("u_light_ambient");
    prog->light_att = loc("u_light_att");
    prog->light_spot = loc("u_light_spot");
    prog->mat_diffuse = loc("u_mat_diffuse");
    prog->mat_ambient = loc("u_mat_ambient");
    prog->mat_specular = loc("u_mat_specular");
    prog->mat_emissive = loc("u_mat_emissive");
    prog->mat_power = loc("u_mat_power");
    prog->slot_world = loc("u_slot_world");
    prog->slot_normal = loc("u_slot_normal");
    prog->slot_diffuse = loc("u_slot_diffuse");
    prog->slot_ambient = loc("u_slot_ambient");
    prog->slot_specular = loc("u_slot_specular");
    prog->slot_emissive = loc("u_slot_emissive");
    prog->slot_power = loc("u_slot_power");
    prog->global_ambient = loc("u_global_ambient");
    prog->fog_color = loc("u_fog_color");
    prog->fog_params = loc("u_fog_params");
    prog->tfactor = loc("u_tfactor");
    prog->stage_const = loc("u_stage_const");
    prog->tex_matrix = loc("u_tex_matrix");
    prog->alpha_ref = loc("u_alpha_ref");
    // glUniform1i acts on the program in use, so the new one must be bound first. It stays bound
    // on return, whereas a cache hit binds nothing, so callers cannot rely on the previous program
    // after this call.
    glUseProgram(p);
    for (int i = 0; i < key.stage_count; ++i) {
      prog->tex_kind[i] = key.stage[i].tex_kind;
      const GLint l = loc(("u_tex" + num(i)).c_str());
      // Stage i samples texture unit i. Samplers start at unit 0, so without this each stage would
      // read the first stage's texture.
      if (l >= 0) glUniform1i(l, i);
    }
  }
  // The pointer is taken before ownership moves into the map. The object itself stays where it is
  // on the heap, so the pointer holds until clear(), however much the map grows.
  auto* raw = prog.get();
  programs_.emplace(std::string(k), std::move(prog));
  return raw->program ? raw : nullptr;
}

void FfpCache::clear()
{
  // Pointers handed out by get() are dead after this. Entries for failed builds have no GL program
  // to delete, and dropping them lets those states be tried again.
  for (auto& [k, p] : programs_)
    if (p->program) glDeleteProgram(p->program);
  programs_.clear();
}
