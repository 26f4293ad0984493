// Drawing: consecutive draws with unchanged states are gathered into one
// batch and sent to GL as one indexed draw when a state changes.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include <glm/glm.hpp>

#include "platform/byte_print.h"
#include "platform/d3d9_impl.h"
#include "platform/d3d9_pixels.h"
#include "platform/pixel_rect.h"

// Turns Direct3D 9 draw calls into OpenGL draws. The draw entry points check their arguments, make
// the indices relative to the vertices supplied and hand both to append, which adds them to the
// batch or flushes first when the batch cannot take them. flush puts back the states the batch was
// gathered under; send_batch prints the batch, then defers it or has draw_batch draw it.
// draw_batch brings framebuffer, GL state, samplers, program and uniforms up to date before it
// streams vertices and indices into ring buffers. The batch vectors, dirty flags and version
// counters are shared by these steps, so their order matters.
bool fvf_layout(uint32_t fvf, FvfLayout* out)
{
  FvfLayout l;
  uint32_t off = 0;
  switch (fvf & D3DFVF_POSITION_MASK) {
    case D3DFVF_XYZ:
      l.pos_comps = 3;
      off = 12;
      break;
    case D3DFVF_XYZRHW:
      l.pos_comps = 4;
      off = 16;
      break;
    case D3DFVF_XYZB1:
    case D3DFVF_XYZB2:
    case D3DFVF_XYZB3:
    case D3DFVF_XYZB4:
    case D3DFVF_XYZB5:
      l.pos_comps = 3;
      off = 12 + 4 * (((fvf & D3DFVF_POSITION_MASK) - D3DFVF_XYZ) / 2);
      break;
    default:
      return false;
  }
  // An FVF fixes the order of the elements, so a running offset is enough. XYZ, normal, diffuse
  // and one two-float texture set give normal at 12, diffuse at 24, texture at 28 and a size of
  // 36.
  if (fvf & D3DFVF_NORMAL) {
    l.normal = int(off);
    off += 12;
  }
  // The point size takes up room but is not recorded; it still has to be counted, or the colours
  // and texture sets after it would be read four bytes early.
  if (fvf & D3DFVF_PSIZE) off += 4;
  if (fvf & D3DFVF_DIFFUSE) {
    l.diffuse = int(off);
    off += 4;
  }
  if (fvf & D3DFVF_SPECULAR) {
    l.specular = int(off);
    off += 4;
  }
  const uint32_t sets = (fvf & D3DFVF_TEXCOUNT_MASK) >> D3DFVF_TEXCOUNT_SHIFT;
  // The count field is four bits wide and can hold up to 15, while the loop below and the vertex
  // attributes deal with eight sets.
  if (sets > 8) return false;
  for (uint32_t i = 0; i < sets; ++i) {
    // Two bits per set, from bit 16 up, choose the number of floats. The codes are not in counting
    // order: 0 means two, 1 three, 2 four and 3 one.
    static const int comps[4] = {2, 3, 4, 1};
    l.tex[i] = int(off);
    l.tex_comps[i] = comps[(fvf >> (16 + i * 2)) & 3];
    off += 4 * uint32_t(l.tex_comps[i]);
  }
  l.size = off;
  *out = l;
  return true;
}

// Copies the data into a ring and returns its byte offset in the buffer. head, fenced and reusable
// count bytes written since the storage was made and do not wrap; the place in the buffer is the
// count modulo capacity. That makes "has the GPU read this far" a plain comparison.
size_t StreamBuffer::write(const void* data, size_t size, size_t align)
{
  glBindBuffer(target, name);
  // A write may take at most a quarter of the ring, so several fit before the oldest bytes are
  // needed again. A larger one gets new storage instead of waiting.
  if (size > capacity / 4) {
    // New storage; GL keeps the old one for the draws still reading it.
    release();
    // Room for at least four such writes, rounded up to a power of two and not below 4 MiB: a
    // write of 3 MiB needs 12 and gets 16 MiB.
    capacity = std::max<size_t>(size_t(4) << 20, std::bit_ceil(size * 4));
    glBufferData(target, GLsizeiptr(capacity), nullptr, GL_STREAM_DRAW);
    // Nothing has been written to the new storage, so no earlier lap has to be waited for.
    head = fenced = reusable = 0;
  }
  uint64_t lap = head - head % capacity;
  // Rounded up by division because align may be a vertex stride, which need not be a power of two.
  // With 100 bytes used and an align of 24 the offset is 120.
  size_t offset = size_t(head - lap + align - 1) / align * align;
  // A write is not split over the end of the ring. The tail stays unused and the write starts the
  // next lap; head later moves past the skipped bytes too.
  if (offset + size > capacity) {
    lap += capacity;
    offset = 0;
  }
  const uint64_t at = lap + offset;
  // The bytes of the previous lap this write covers must have been read.
  const uint64_t needed = at + size > capacity ? at + size - capacity : 0;
  // With a capacity of 1000, a write of 100 bytes at count 2300 covers what was written up to
  // count 1400, so fences are waited for, oldest first, until reusable reaches 1400.
  while (reusable < needed) {
    // An empty list means every fence set so far has been waited for; a new one covers the bytes
    // from the last fence up to head.
    if (fences.empty()) fence(0);
    const Fence f = fences.front();
    fences.pop_front();
    // Waits in steps of one second for as long as the fence times out. The flush bit sends the
    // fence itself to the GPU; without it the wait could be for a command still queued on this
    // side.
    while (glClientWaitSync(f.sync, GL_SYNC_FLUSH_COMMANDS_BIT, 1000000000) == GL_TIMEOUT_EXPIRED) {}
    glDeleteSync(f.sync);
    reusable = f.end;
  }
  // Unsynchronized keeps GL from stalling on draws that read other parts of the buffer. That is
  // allowed only because the fences above have already shown this range to be read.
  void* p = glMapBufferRange(target, GLintptr(offset), GLsizeiptr(size),
                             GL_MAP_WRITE_BIT | GL_MAP_UNSYNCHRONIZED_BIT | GL_MAP_INVALIDATE_RANGE_BIT);
  // When mapping fails, glBufferSubData does the same copy and leaves the synchronizing to GL.
  if (p) {
    std::memcpy(p, data, size);
    glUnmapBuffer(target);
  } else {
    glBufferSubData(target, GLintptr(offset), GLsizeiptr(size), data);
  }
  head = at + size;
  return offset;
}

// Marks everything written up to head with one GL fence, unless no more than at_least bytes came
// since the last one. A larger at_least gives fewer fences, each covering more bytes; zero asks
// for a fence whenever anything new was written.
void StreamBuffer::fence(size_t at_least)
{
  if (head - fenced <= at_least) return;
  fences.push_back({head, glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0)});
  fenced = head;
}

// Drops the fences without waiting for them. write does this just before the buffer gets new
// storage, where the old byte counts mean nothing.
void StreamBuffer::release()
{
  for (const Fence& f : fences) glDeleteSync(f.sync);
  fences.clear();
}

namespace {

// Four triangles take 12 vertices as a list but 6 as a strip or fan. Zero primitives of a strip or
// fan still give a count above zero, so the draw calls test prims themselves; an unknown type
// gives 0.
uint32_t vertex_count(D3DPRIMITIVETYPE type, uint32_t prims)
{
  switch (type) {
    case D3DPT_POINTLIST:
      return prims;
    case D3DPT_LINELIST:
      return prims * 2;
    case D3DPT_LINESTRIP:
      return prims + 1;
    case D3DPT_TRIANGLELIST:
      return prims * 3;
    case D3DPT_TRIANGLESTRIP:
    case D3DPT_TRIANGLEFAN:
      return prims + 2;
    default:
      return 0;
  }
}

// Maps one blend factor, with GL_ONE for unknown values. The two "both" values name a source and a
// destination factor at once; here they give the source half, and gl_dest_blend gives the other.
GLenum gl_blend(uint32_t b)
{
  switch (b) {
    case D3DBLEND_ZERO:
      return GL_ZERO;
    case D3DBLEND_ONE:
      return GL_ONE;
    case D3DBLEND_SRCCOLOR:
      return GL_SRC_COLOR;
    case D3DBLEND_INVSRCCOLOR:
      return GL_ONE_MINUS_SRC_COLOR;
    case D3DBLEND_SRCALPHA:
    case D3DBLEND_BOTHSRCALPHA:
      return GL_SRC_ALPHA;
    case D3DBLEND_INVSRCALPHA:
    case D3DBLEND_BOTHINVSRCALPHA:
      return GL_ONE_MINUS_SRC_ALPHA;
    case D3DBLEND_DESTALPHA:
      return GL_DST_ALPHA;
    case D3DBLEND_INVDESTALPHA:
      return GL_ONE_MINUS_DST_ALPHA;
    case D3DBLEND_DESTCOLOR:
      return GL_DST_COLOR;
    case D3DBLEND_INVDESTCOLOR:
      return GL_ONE_MINUS_DST_COLOR;
    case D3DBLEND_SRCALPHASAT:
      return GL_SRC_ALPHA_SATURATE;
    case D3DBLEND_BLENDFACTOR:
      return GL_CONSTANT_COLOR;
    case D3DBLEND_INVBLENDFACTOR:
      return GL_ONE_MINUS_CONSTANT_COLOR;
    default:
      return GL_ONE;
  }
}

// The destination factor the "both" source blends imply.
GLenum gl_dest_blend(uint32_t src, uint32_t dst)
{
  // For these two sources the destination state is ignored, whatever it was set to.
  if (src == D3DBLEND_BOTHSRCALPHA) return GL_ONE_MINUS_SRC_ALPHA;
  if (src == D3DBLEND_BOTHINVSRCALPHA) return GL_SRC_ALPHA;
  return gl_blend(dst);
}

GLenum gl_blend_op(uint32_t op)
{
  switch (op) {
    case D3DBLENDOP_SUBTRACT:
      return GL_FUNC_SUBTRACT;
    case D3DBLENDOP_REVSUBTRACT:
      return GL_FUNC_REVERSE_SUBTRACT;
    case D3DBLENDOP_MIN:
      return GL_MIN;
    case D3DBLENDOP_MAX:
      return GL_MAX;
    default:
      return GL_FUNC_ADD;
  }
}

// D3DCMP_ALWAYS and unknown values share the default, so a bad state lets everything pass instead
// of hiding the geometry.
GLenum gl_compare(uint32_t f)
{
  switch (f) {
    case D3DCMP_NEVER:
      return GL_NEVER;
    case D3DCMP_LESS:
      return GL_LESS;
    case D3DCMP_EQUAL:
      return GL_EQUAL;
    case D3DCMP_LESSEQUAL:
      return GL_LEQUAL;
    case D3DCMP_GREATER:
      return GL_GREATER;
    case D3DCMP_NOTEQUAL:
      return GL_NOTEQUAL;
    case D3DCMP_GREATEREQUAL:
      return GL_GEQUAL;
    default:
      return GL_ALWAYS;
  }
}

// The names cross over between the two APIs: the saturating Direct3D operations are GL's plain
// INCR and DECR, and the plain Direct3D ones wrap around, which GL calls INCR_WRAP and DECR_WRAP.
GLenum gl_stencil_op(uint32_t op)
{
  switch (op) {
    case D3DSTENCILOP_ZERO:
      return GL_ZERO;
    case D3DSTENCILOP_REPLACE:
      return GL_REPLACE;
    case D3DSTENCILOP_INCRSAT:
      return GL_INCR;
    case D3DSTENCILOP_DECRSAT:
      return GL_DECR;
    case D3DSTENCILOP_INVERT:
      return GL_INVERT;
    case D3DSTENCILOP_INCR:
      return GL_INCR_WRAP;
    case D3DSTENCILOP_DECR:
      return GL_DECR_WRAP;
    default:
      return GL_KEEP;
  }
}

GLenum gl_address(uint32_t a)
{
  switch (a) {
    case D3DTADDRESS_MIRROR:
      return GL_MIRRORED_REPEAT;
    case D3DTADDRESS_CLAMP:
      return GL_CLAMP_TO_EDGE;
    case D3DTADDRESS_BORDER:
      return GL_CLAMP_TO_BORDER;
    case D3DTADDRESS_MIRRORONCE:
      return GL_MIRROR_CLAMP_TO_EDGE;
    default:
      return GL_REPEAT;
  }
}

// The bytes are copied unchanged. Direct3D stores rows and multiplies row vectors, glm stores
// columns and multiplies column vectors, so the copy is already the transpose needed. Products are
// therefore written the other way round: world times view in Direct3D is view * world here.
glm::mat4 to_glm(const D3DMATRIX& m)
{
  glm::mat4 g;
  std::memcpy(&g[0][0], &m, sizeof m);
  return g;
}

void color_value(const D3DCOLORVALUE& c, float* out)
{
  out[0] = c.r;
  out[1] = c.g;
  out[2] = c.b;
  out[3] = c.a;
}

}  // namespace

// Reduces the states to what decides the shader's code, so draws that differ only in values such
// as colours or matrices share a program. Settings without effect are left at zero to keep the
// number of different keys low.
FfpKey D3DDeviceImpl::make_key() const
{
  FfpKey k;
  // draw_batch compares keys with memcmp, so padding bytes and fields not set below must have a
  // fixed value too.
  std::memset(&k, 0, sizeof k);
  k.fvf = batch_fvf;
  k.world_slots = batch_has_slots();
  // XYZRHW vertices are already in screen space and are not lit. Vertices without a normal are not
  // lit either, even with the lighting state on.
  const bool rhw = (batch_fvf & D3DFVF_POSITION_MASK) == D3DFVF_XYZRHW;
  const bool lit = rs[D3DRS_LIGHTING] && !rhw && (batch_fvf & D3DFVF_NORMAL);
  k.lighting = lit;
  k.specular_enable = rs[D3DRS_SPECULARENABLE] != 0;
  k.normalize = rs[D3DRS_NORMALIZENORMALS] != 0;
  if (lit) {
    k.local_viewer = rs[D3DRS_LOCALVIEWER] != 0;
    // With vertex colours off the sources stay 0, which is D3DMCS_MATERIAL: each colour then comes
    // from the material.
    if (rs[D3DRS_COLORVERTEX]) {
      k.diffuse_src = uint8_t(rs[D3DRS_DIFFUSEMATERIALSOURCE]);
      k.ambient_src = uint8_t(rs[D3DRS_AMBIENTMATERIALSOURCE]);
      k.specular_src = uint8_t(rs[D3DRS_SPECULARMATERIALSOURCE]);
      k.emissive_src = uint8_t(rs[D3DRS_EMISSIVEMATERIALSOURCE]);
    }
    // Direct3D light types start at 1, so 0 is free to mean that the light is off.
    for (int i = 0; i < 8; ++i) k.light_type[i] = light_on[size_t(i)] ? uint8_t(lights[size_t(i)].Type) : 0;
  }
  // Table fog wins over vertex fog, and vertex fog is not considered for XYZRHW vertices. 4 stands
  // for fog that is on with neither mode in use, and 0 for no fog at all.
  if (rs[D3DRS_FOGENABLE]) {
    if (rs[D3DRS_FOGTABLEMODE] != D3DFOG_NONE)
      k.fog_mode = uint8_t(rs[D3DRS_FOGTABLEMODE]);
    else if (!rhw && rs[D3DRS_FOGVERTEXMODE] != D3DFOG_NONE)
      k.fog_mode = uint8_t(rs[D3DRS_FOGVERTEXMODE]);
    else
      k.fog_mode = 4;
    if (k.fog_mode > 4) k.fog_mode = 4;
  }
  // With the test off the stored function is replaced by ALWAYS, so a leftover ALPHAFUNC does not
  // lead to another program.
  k.alpha_func = rs[D3DRS_ALPHATESTENABLE] ? uint8_t(rs[D3DRS_ALPHAFUNC]) : uint8_t(D3DCMP_ALWAYS);
  k.flat = rs[D3DRS_SHADEMODE] == D3DSHADE_FLAT;
  for (uint32_t i = 0; i < D3D_MAX_STAGES; ++i) {
    const auto& t = tss[i];
    // The first disabled stage ends the chain, as in Direct3D, and so does an operation beyond
    // D3DTOP_LERP. Later stages stay zero in the key whatever their states hold.
    if (t[D3DTSS_COLOROP] == D3DTOP_DISABLE || t[D3DTSS_COLOROP] > D3DTOP_LERP) break;
    FfpStageKey& s = k.stage[i];
    s.color_op = uint8_t(t[D3DTSS_COLOROP]);
    s.alpha_op = uint8_t(std::min<uint32_t>(t[D3DTSS_ALPHAOP], D3DTOP_LERP));
    s.color_arg[0] = uint8_t(t[D3DTSS_COLORARG0]);
    s.color_arg[1] = uint8_t(t[D3DTSS_COLORARG1]);
    s.color_arg[2] = uint8_t(t[D3DTSS_COLORARG2]);
    s.alpha_arg[0] = uint8_t(t[D3DTSS_ALPHAARG0]);
    s.alpha_arg[1] = uint8_t(t[D3DTSS_ALPHAARG1]);
    s.alpha_arg[2] = uint8_t(t[D3DTSS_ALPHAARG2]);
    s.result_temp = t[D3DTSS_RESULTARG] == D3DTA_TEMP;
    const IDirect3DBaseTexture9* tex = textures[i];
    // 0 is no texture, 1 a 2D one and 2 a cube map. bind_textures skips the stages where the
    // program has 0 here.
    s.tex_kind = !tex ? 0 : (tex->GetType() == D3DRTYPE_CUBETEXTURE ? 2 : 1);
    // The upper half of the state says how coordinates are generated and the low bits which set is
    // read: 0x00020001 gives mode 2 and set 1.
    s.tci_mode = uint8_t(std::min<uint32_t>(t[D3DTSS_TEXCOORDINDEX] >> 16, 4));
    s.tci_index = uint8_t(t[D3DTSS_TEXCOORDINDEX] & 7);
    // The low byte is the number of coordinates, and the projected flag lies just above it, so the
    // two are taken apart before the count is limited to 4.
    s.ttff_count = uint8_t(std::min<uint32_t>(t[D3DTSS_TEXTURETRANSFORMFLAGS] & 0xFF, 4));
    s.ttff_projected = (t[D3DTSS_TEXTURETRANSFORMFLAGS] & D3DTTFF_PROJECTED) != 0;
    k.stage_count = uint8_t(i + 1);
  }
  return k;
}

// Combines two optional limits: the application's scissor rectangle and replay_clip. With both
// present they are joined by rect_meet, with one it is used alone, and with neither the test is
// off. Clearing clip_moved first marks the current clip as applied.
void D3DDeviceImpl::apply_scissor()
{
  clip_moved = false;
  if (rs[D3DRS_SCISSORTESTENABLE] || replay_clip) {
    const RECT s = !replay_clip                  ? scissor
                   : rs[D3DRS_SCISSORTESTENABLE] ? rect_meet(scissor, *replay_clip)
                                                 : *replay_clip;
    glEnable(GL_SCISSOR_TEST);
    glScissor(s.left, s.top, s.right - s.left, s.bottom - s.top);
  } else {
    glDisable(GL_SCISSOR_TEST);
  }
}

// Brings GL in line with the render states. While gl_dirty is unset the calls are skipped, so code
// that changes one of these states must set the flag. A clip that moved on its own has a flag of
// its own, because applying it alone is much cheaper.
void D3DDeviceImpl::apply_gl_state()
{
  if (!gl_dirty) {
    if (clip_moved) apply_scissor();
    return;
  }
  gl_dirty = false;
  glViewport(GLint(viewport.X), GLint(viewport.Y), GLsizei(viewport.Width), GLsizei(viewport.Height));
  glDepthRange(viewport.MinZ, viewport.MaxZ);
  apply_scissor();
  if (rs[D3DRS_ALPHABLENDENABLE]) {
    glEnable(GL_BLEND);
    const uint32_t src = rs[D3DRS_SRCBLEND], dst = rs[D3DRS_DESTBLEND];
    // Alpha uses the colour factors and operation unless separate alpha blending is on.
    uint32_t asrc = src, adst = dst, aop = rs[D3DRS_BLENDOP];
    if (rs[D3DRS_SEPARATEALPHABLENDENABLE]) {
      asrc = rs[D3DRS_SRCBLENDALPHA];
      adst = rs[D3DRS_DESTBLENDALPHA];
      aop = rs[D3DRS_BLENDOPALPHA];
    }
    glBlendFuncSeparate(gl_blend(src), gl_dest_blend(src, dst), gl_blend(asrc), gl_dest_blend(asrc, adst));
    glBlendEquationSeparate(gl_blend_op(rs[D3DRS_BLENDOP]), gl_blend_op(aop));
    float c[4];
    d3d_color_to_float(rs[D3DRS_BLENDFACTOR], c);
    glBlendColor(c[0], c[1], c[2], c[3]);
  } else {
    glDisable(GL_BLEND);
  }
  // Bit 0 is the first user clip plane. clip_space_plane tests the same bit, so the uniform and
  // the GL switch agree.
  if (rs[D3DRS_CLIPPLANEENABLE] & 1)
    glEnable(GL_CLIP_DISTANCE0);
  else
    glDisable(GL_CLIP_DISTANCE0);
  // The depth and stencil states may stay on while no depth surface is set; the tests are then
  // switched off regardless.
  const bool has_depth = depth_stencil != nullptr;
  if (rs[D3DRS_ZENABLE] && has_depth) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(gl_compare(rs[D3DRS_ZFUNC]));
  } else {
    glDisable(GL_DEPTH_TEST);
  }
  glDepthMask(rs[D3DRS_ZWRITEENABLE] && rs[D3DRS_ZENABLE] ? GL_TRUE : GL_FALSE);
  if (rs[D3DRS_STENCILENABLE] && has_depth) {
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(gl_compare(rs[D3DRS_STENCILFUNC]), GLint(rs[D3DRS_STENCILREF] & 0xFF), rs[D3DRS_STENCILMASK]);
    glStencilOp(gl_stencil_op(rs[D3DRS_STENCILFAIL]), gl_stencil_op(rs[D3DRS_STENCILZFAIL]),
                gl_stencil_op(rs[D3DRS_STENCILPASS]));
    glStencilMask(rs[D3DRS_STENCILWRITEMASK]);
  } else {
    glDisable(GL_STENCIL_TEST);
  }
  switch (rs[D3DRS_CULLMODE]) {
    case D3DCULL_NONE:
      glDisable(GL_CULL_FACE);
      break;
    // D3DCULL_CW drops the faces GL counts as front. D3DCULL_CCW, Direct3D's default, falls into
    // the last case together with unknown values.
    case D3DCULL_CW:
      glEnable(GL_CULL_FACE);
      glCullFace(GL_FRONT);
      break;
    default:
      glEnable(GL_CULL_FACE);
      glCullFace(GL_BACK);
      break;
  }
  const uint32_t fill = rs[D3DRS_FILLMODE];
  glPolygonMode(GL_FRONT_AND_BACK, fill == D3DFILL_POINT ? GL_POINT : (fill == D3DFILL_WIREFRAME ? GL_LINE : GL_FILL));
  const uint32_t cw = rs[D3DRS_COLORWRITEENABLE];
  // Bits 0 to 3 are red, green, blue and alpha: a mask of 7 writes colour and leaves the target's
  // alpha as it is.
  glColorMask((cw & 1) != 0, (cw & 2) != 0, (cw & 4) != 0, (cw & 8) != 0);
  const float bias = state_float(rs[D3DRS_DEPTHBIAS]), slope = state_float(rs[D3DRS_SLOPESCALEDEPTHBIAS]);
  if (bias != 0.0f || slope != 0.0f) {
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Direct3D gives the constant bias as a fraction of the depth range, GL counts it in the
    // smallest depth steps. The factor is 2 to the 24th, the steps of a 24-bit depth buffer: a
    // bias of 0.0001 becomes about 1678 units.
    glPolygonOffset(slope, bias * 16777216.0f);
  } else {
    glDisable(GL_POLYGON_OFFSET_FILL);
  }
  // glPointSize raises an error for sizes of zero or less, so the size is held at 1 or above.
  glPointSize(std::max(1.0f, state_float(rs[D3DRS_POINTSIZE])));
}

// Each set bit of sampler_dirty is a sampler whose states changed. The loop takes the lowest bit
// and clears it, so 0b10100 updates samplers 2 and 4 and leaves the others alone.
void D3DDeviceImpl::apply_samplers()
{
  while (sampler_dirty) {
    const int i = __builtin_ctz(sampler_dirty);
    sampler_dirty &= sampler_dirty - 1;
    const auto& s = ss[size_t(i)];
    const GLuint so = samplers[size_t(i)];
    glSamplerParameteri(so, GL_TEXTURE_WRAP_S, GLint(gl_address(s[D3DSAMP_ADDRESSU])));
    glSamplerParameteri(so, GL_TEXTURE_WRAP_T, GLint(gl_address(s[D3DSAMP_ADDRESSV])));
    glSamplerParameteri(so, GL_TEXTURE_WRAP_R, GLint(gl_address(s[D3DSAMP_ADDRESSW])));
    float border[4];
    d3d_color_to_float(s[D3DSAMP_BORDERCOLOR], border);
    glSamplerParameterfv(so, GL_TEXTURE_BORDER_COLOR, border);
    const uint32_t mag = s[D3DSAMP_MAGFILTER], min = s[D3DSAMP_MINFILTER], mip = s[D3DSAMP_MIPFILTER];
    // Anisotropic and other filters above point become linear here; the anisotropy itself is set
    // further down.
    glSamplerParameteri(so, GL_TEXTURE_MAG_FILTER,
                        mag == D3DTEXF_POINT || mag == D3DTEXF_NONE ? GL_NEAREST : GL_LINEAR);
    const bool min_point = min == D3DTEXF_POINT || min == D3DTEXF_NONE;
    // GL packs the minifying and mipmap filters into one value. Without a mipmap filter the plain
    // value stays, and the smaller levels are not read.
    GLint gl_min = min_point ? GL_NEAREST : GL_LINEAR;
    if (mip == D3DTEXF_POINT) gl_min = min_point ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_NEAREST;
    if (mip >= D3DTEXF_LINEAR) gl_min = min_point ? GL_NEAREST_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_LINEAR;
    glSamplerParameteri(so, GL_TEXTURE_MIN_FILTER, gl_min);
    glSamplerParameterf(so, GL_TEXTURE_LOD_BIAS, state_float(s[D3DSAMP_MIPMAPLODBIAS]));
    // MAXMIPLEVEL is the index of the largest level allowed, and index 0 is the largest image, so
    // it is a lower bound on the LOD: 2 skips levels 0 and 1.
    glSamplerParameterf(so, GL_TEXTURE_MIN_LOD, float(s[D3DSAMP_MAXMIPLEVEL]));
    if (aniso) {
      const bool an = min == D3DTEXF_ANISOTROPIC || mag == D3DTEXF_ANISOTROPIC;
      // Written as 1 when neither filter is anisotropic, since the sampler object would otherwise
      // keep the value from an earlier setting.
      glSamplerParameterf(so, GL_TEXTURE_MAX_ANISOTROPY_EXT,
                          an ? float(std::clamp(s[D3DSAMP_MAXANISOTROPY], 1u, 16u)) : 1.0f);
    }
  }
}

// Binds each stage's texture to the unit of the same number. With a fixed-function program only
// the stages it samples are touched; a null program means an override shader is in use, and then
// every stage that has a texture is bound.
void D3DDeviceImpl::bind_textures(const FfpProgram* program)
{
  for (uint32_t i = 0; i < D3D_MAX_STAGES; ++i) {
    IDirect3DBaseTexture9* t = textures[i];
    if (program && !program->tex_kind[i]) continue;
    if (!program && !t) continue;
    glActiveTexture(GL_TEXTURE0 + i);
    // A stage the program samples may have no texture, or one without a GL name. Unbinding keeps
    // the texture of an earlier draw from showing through.
    if (t && t->gl_name()) {
      glBindTexture(t->GetType() == D3DRTYPE_CUBETEXTURE ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D, sampled_name(t));
    } else {
      glBindTexture(GL_TEXTURE_2D, 0);
    }
  }
  glActiveTexture(GL_TEXTURE0);
}

// Gives the first user clip plane in the space the shaders test it in. The result depends on view
// and proj, so it is worked out again whenever the full set of uniforms is sent; with both
// matrices identity the plane comes out unchanged.
void D3DDeviceImpl::clip_space_plane(float out[4]) const
{
  // Some drivers clip by the distances a shader writes even while the plane
  // is switched off: switched off, the plane is w >= 0, which keeps all that
  // the view keeps.
  if (!(rs[D3DRS_CLIPPLANEENABLE] & 1)) {
    out[0] = out[1] = out[2] = 0.0f;
    out[3] = 1.0f;
    return;
  }
  // The shaders test the plane against the clip-space position
  // c = proj · view · world-space point, so the world plane n becomes
  // inverse(proj · view)ᵀ · n.
  const glm::mat4 view_proj = to_glm(proj) * to_glm(view);
  const glm::vec4 plane =
      glm::transpose(glm::inverse(view_proj)) * glm::vec4(clip_plane[0], clip_plane[1], clip_plane[2], clip_plane[3]);
  for (int i = 0; i < 4; ++i) out[i] = plane[i];
}

void D3DDeviceImpl::set_world_uniforms(const FfpProgram& p)
{
  glUniformMatrix4fv(p.world, 1, GL_FALSE, &world._11);
  const glm::mat4 wv = to_glm(view) * to_glm(world);
  // Normals need the inverse transpose, or a non-uniform scale would tilt them off the surface:
  // where positions are doubled in x, the x of a normal is halved.
  const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(wv)));
  glUniformMatrix3fv(p.normal_matrix, 1, GL_FALSE, &nm[0][0]);
}

// The counterpart of set_world_uniforms for a batch of several models: each slot's matrices and
// material go into uniform arrays, and each vertex carries the number of the slot it reads.
void D3DDeviceImpl::set_slot_uniforms(const FfpProgram& p)
{
  // The local arrays have room for kWorldSlots entries, so the count is bounded by that.
  const size_t n = std::min<size_t>(batch_slots.size(), kWorldSlots);
  float worlds[kWorldSlots * 16], normals[kWorldSlots * 9], power[kWorldSlots];
  float dif[kWorldSlots * 4], amb[kWorldSlots * 4], spe[kWorldSlots * 4], emi[kWorldSlots * 4];
  const glm::mat4 v = to_glm(view);
  for (size_t i = 0; i < n; ++i) {
    const WorldSlot& slot = batch_slots[i];
    std::memcpy(worlds + i * 16, &slot.world._11, sizeof(float) * 16);
    const glm::mat4 wv = v * to_glm(slot.world);
    const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(wv)));
    std::memcpy(normals + i * 9, &nm[0][0], sizeof(float) * 9);
    color_value(slot.material.Diffuse, dif + i * 4);
    color_value(slot.material.Ambient, amb + i * 4);
    color_value(slot.material.Specular, spe + i * 4);
    color_value(slot.material.Emissive, emi + i * 4);
    power[i] = slot.material.Power;
  }
  // Only the filled slots are sent. Array elements beyond them keep old values, which no vertex of
  // this batch refers to.
  const GLsizei count = GLsizei(n);
  glUniformMatrix4fv(p.slot_world, count, GL_FALSE, worlds);
  glUniformMatrix3fv(p.slot_normal, count, GL_FALSE, normals);
  glUniform4fv(p.slot_diffuse, count, dif);
  glUniform4fv(p.slot_ambient, count, amb);
  glUniform4fv(p.slot_specular, count, spe);
  glUniform4fv(p.slot_emissive, count, emi);
  glUniform1fv(p.slot_power, count, power);
}

// GL keeps uniform values per program, so each program records the versions it was last given.
// Switching between two programs sends nothing as long as neither counter has moved since their
// last use.
void D3DDeviceImpl::set_uniforms(const FfpProgram& p)
{
  // Models placed one after another change only the world matrix between
  // their draws: the lights, material and the rest stay as GL has them.
  if (p.version == uniform_version) {
    if (p.world_version != world_version) set_world_uniforms(p);
    p.world_version = world_version;
    return;
  }
  p.version = uniform_version;
  p.world_version = world_version;
  set_world_uniforms(p);
  glUniformMatrix4fv(p.view, 1, GL_FALSE, &view._11);
  glUniformMatrix4fv(p.proj, 1, GL_FALSE, &proj._11);
  glUniform4f(p.vp, float(viewport.X), float(viewport.Y), float(viewport.Width), float(viewport.Height));
  float clip[4];
  clip_space_plane(clip);
  glUniform4fv(p.clip_plane, 1, clip);
  glUniformMatrix4fv(p.tex_matrix, 8, GL_FALSE, &tex_matrix[0]._11);
  {
    float pos[32], dir[32], dif[32], spe[32], amb[32], att[32], spot[32];
    const glm::mat4 v = to_glm(view);
    for (int i = 0; i < 8; ++i) {
      const D3DLIGHT9& l = lights[size_t(i)];
      // Lights are sent in view space. A position has w = 1 and takes the view's translation; a
      // direction goes through the 3x3 part and is just rotated.
      const glm::vec4 lp = v * glm::vec4(l.Position.x, l.Position.y, l.Position.z, 1.0f);
      const glm::vec3 ld = glm::mat3(v) * glm::vec3(l.Direction.x, l.Direction.y, l.Direction.z);
      pos[i * 4] = lp.x;
      pos[i * 4 + 1] = lp.y;
      pos[i * 4 + 2] = lp.z;
      pos[i * 4 + 3] = 1.0f;
      dir[i * 4] = ld.x;
      dir[i * 4 + 1] = ld.y;
      dir[i * 4 + 2] = ld.z;
      dir[i * 4 + 3] = 0.0f;
      color_value(l.Diffuse, dif + i * 4);
      color_value(l.Specular, spe + i * 4);
      color_value(l.Ambient, amb + i * 4);
      // A range of zero or less is replaced by nearly the largest float, so that no distance lies
      // beyond it.
      att[i * 4] = l.Range > 0.0f ? l.Range : 3.4e38f;
      att[i * 4 + 1] = l.Attenuation0;
      att[i * 4 + 2] = l.Attenuation1;
      att[i * 4 + 3] = l.Attenuation2;
      // Theta and Phi are full cone angles, while a spotlight test compares the angle from the
      // axis, so half of each is used: a Theta of 60 degrees is sent as cos 30, about 0.866.
      spot[i * 4] = std::cos(l.Theta * 0.5f);
      spot[i * 4 + 1] = std::cos(l.Phi * 0.5f);
      spot[i * 4 + 2] = l.Falloff;
      spot[i * 4 + 3] = 0.0f;
    }
    glUniform4fv(p.light_pos, 8, pos);
    glUniform4fv(p.light_dir, 8, dir);
    glUniform4fv(p.light_diffuse, 8, dif);
    glUniform4fv(p.light_specular, 8, spe);
    glUniform4fv(p.light_ambient, 8, amb);
    glUniform4fv(p.light_att, 8, att);
    glUniform4fv(p.light_spot, 8, spot);
    float c[4];
    color_value(material.Diffuse, c);
    glUniform4fv(p.mat_diffuse, 1, c);
    color_value(material.Ambient, c);
    glUniform4fv(p.mat_ambient, 1, c);
    color_value(material.Specular, c);
    glUniform4fv(p.mat_specular, 1, c);
    color_value(material.Emissive, c);
    glUniform4fv(p.mat_emissive, 1, c);
    glUniform1f(p.mat_power, material.Power);
    d3d_color_to_float(rs[D3DRS_AMBIENT], c);
    glUniform4fv(p.global_ambient, 1, c);
  }
  float c[4];
  d3d_color_to_float(rs[D3DRS_FOGCOLOR], c);
  glUniform4fv(p.fog_color, 1, c);
  glUniform4f(p.fog_params, state_float(rs[D3DRS_FOGSTART]), state_float(rs[D3DRS_FOGEND]),
              state_float(rs[D3DRS_FOGDENSITY]), 0.0f);
  d3d_color_to_float(rs[D3DRS_TEXTUREFACTOR], c);
  glUniform4fv(p.tfactor, 1, c);
  float consts[32];
  for (uint32_t i = 0; i < 8; ++i) d3d_color_to_float(tss[i][D3DTSS_CONSTANT], consts + i * 4);
  glUniform4fv(p.stage_const, 8, consts);
  // The reference stays in Direct3D's 0 to 255 range; it is not scaled to 0 to 1 here.
  glUniform1f(p.alpha_ref, float(rs[D3DRS_ALPHAREF] & 0xFF));
}

// Chains a hash of the bytes into two running prints: frame_print for everything done in the frame
// and op_print for the current clear or batch, which its callers set to 0 when an operation
// starts.
void D3DDeviceImpl::print_bytes(const void* data, size_t size)
{
  const uint64_t h = byte_print(data, size);
  frame_print = chain_print(frame_print, h);
  op_print = chain_print(op_print, h);
}

void D3DDeviceImpl::print_value(uint64_t value)
{
  frame_print = chain_print(frame_print, value);
  op_print = chain_print(op_print, value);
}

// Gives one print for the states a batch depends on, apart from world, view and projection, which
// print_draws adds when the batch reads them. An unchanged group costs a comparison instead of a
// new hash.
uint64_t D3DDeviceImpl::states_print_but_transforms()
{
  // A new texture or render state leaves the other groups as they were:
  // only a group that differs from the one last printed is printed again.
  DrawStates& p = printed_states;
  bool changed = false;
  size_t part = 0;
  // part ties a group to its entry in printed_parts, so the calls below must keep a fixed order
  // and printed_parts needs one entry for each of them. The first time, printed holds nothing
  // comparable and each group is hashed.
  const auto take = [&](const auto& now, auto& printed) {
    if (!printed_states_known || std::memcmp(&now, &printed, sizeof now) != 0) {
      printed_parts[part] = byte_print(&now, sizeof now);
      printed = now;
      changed = true;
    }
    ++part;
  };
  take(rs, p.rs);
  take(ss, p.ss);
  take(tss, p.tss);
  take(textures, p.textures);
  take(clip_plane, p.clip_plane);
  take(tex_matrix, p.tex_matrix);
  take(viewport, p.viewport);
  take(scissor, p.scissor);
  take(lights, p.lights);
  take(light_on, p.light_on);
  take(material, p.material);
  if (!changed) return printed_states_print;
  // The parts are chained anew even when a single one changed, since each step depends on the
  // print before it.
  uint64_t print = printed_parts[0];
  for (size_t i = 1; i < printed_parts.size(); ++i) print = chain_print(print, printed_parts[i]);
  printed_states_known = true;
  printed_states_print = print;
  return print;
}

// Records a clear in the frame's print and decides whether the frame can have one. Writes to other
// targets are reported through offscreen_written and not printed here.
void D3DDeviceImpl::print_clear(uint32_t flags, D3DCOLOR color, float z, uint32_t stencil, const RECT& area, bool whole)
{
  if (render_target != back_buffer) return offscreen_written(false);
  if (frame_kind == FrameKind::untouched) {
    // A frame becomes determined when it begins with a colour clear of the whole target: nothing
    // from earlier frames then remains visible. Any other start leaves old pixels in it.
    if (!whole || !(flags & D3DCLEAR_TARGET)) return frame_opened();
    frame_kind = FrameKind::determined;
    frame_print = 0;
    name_unknown_copy_contents();
    stencil_cleared = false;
    // Without a depth surface there are no old depths to depend on, which counts as cleared.
    depth_cleared = !depth_stencil;
  }
  if (frame_kind != FrameKind::determined) return;
  // A partial clear leaves old values around its area, so just whole clears count.
  if (whole && (flags & D3DCLEAR_STENCIL)) stencil_cleared = true;
  if (whole && (flags & D3DCLEAR_ZBUFFER)) depth_cleared = true;
  op_print = 0;
  // Gathered in one struct to be hashed as one block; its members leave no padding, whose bytes
  // would be undefined and could make equal clears print differently.
  const struct {
    uint32_t flags;
    D3DCOLOR color;
    float z;
    uint32_t stencil;
    RECT area;
  } args{flags, color, z, stencil, area};
  print_bytes(&args, sizeof args);
}

// Prints the batch about to be sent, or gives up on the frame through frame_opened when its result
// depends on something the print cannot name. send_batch must call this before it decides whether
// to defer, as frame_kind may change here.
void D3DDeviceImpl::print_draws()
{
  if (frame_kind != FrameKind::determined) return frame_opened();
  if (render_target != back_buffer) return offscreen_written(true);
  // Draws that test a stencil or depth left from an earlier frame, or by a
  // program whose uniforms cannot be held, depend on more than this frame did.
  if ((rs[D3DRS_STENCILENABLE] && !stencil_cleared) || (rs[D3DRS_ZENABLE] && !depth_cleared)) return frame_opened();
  // An override program's uniforms are set outside the device states, so their values are read
  // back and made part of the print.
  held_uniforms.clear();
  if (program_override != 0 && !read_uniforms(program_override)) return frame_opened();
  // A texture held copies write shows what its last copy took, which the
  // print must name; unknown, the frame depends on more than it did.
  std::array<uint64_t, D3D_MAX_SAMPLERS> copied{};
  // The states print covers just the texture pointers. For a texture that copies write into, the
  // same pointer can show different content, so the content's own print is added for its stage.
  for (size_t stage = 0; stage < textures.size(); ++stage) {
    const IDirect3DBaseTexture9* bound = textures[stage];
    if (!bound || std::find(copy_targets.begin(), copy_targets.end(), bound) == copy_targets.end()) continue;
    const std::optional<uint64_t> content = content_of(bound);
    if (!content) return frame_opened();
    copied[stage] = *content;
  }
  op_print = 0;
  const uint32_t batch[4] = {batch_fvf, batch_stride, uint32_t(batch_mode), uint32_t(batch_has_slots())};
  print_bytes(batch, sizeof batch);
  print_value(states_print_but_transforms());
  print_bytes(copied.data(), sizeof copied);
  print_bytes(&program_override, sizeof program_override);
  print_bytes(held_uniforms.data(), held_uniforms.size() * sizeof(HeldUniform));
  // A transform the batch does not read is left out, so that changing it does not make equal
  // output print differently.
  if (batch_reads_transforms()) {
    const D3DMATRIX transforms[3] = {world, view, proj};
    print_bytes(transforms, sizeof transforms);
  }
  // Taken before slots, indices and vertices are added, so it stands for the states alone, while
  // op_print goes on to cover the geometry as well.
  op_states_print = op_print;
  // Left out of the states print: a model of the batch that moves changes
  // only its own triangles.
  if (batch_has_slots()) print_bytes(batch_slots.data(), batch_slots.size() * sizeof(WorldSlot));
  print_bytes(batch_indices.data(), batch_indices.size() * sizeof(uint32_t));
  print_bytes(batch_vertices.data(), batch_vertices.size());
}

// Saves the states a batch was gathered under, and must run before a state is changed. Later
// changes do not overwrite the copy, as the batch belongs to the first set; an empty batch has
// nothing to keep. The assignment copies just the DrawStates part of the device.
void D3DDeviceImpl::keep_batch_states()
{
  if (batch_states_kept || batch_indices.empty()) return;
  batch_states = *this;
  batch_states_kept = true;
}

// Tells whether the live states are back to what the batch was gathered under, as when a state is
// set and then restored between two draws. Groups are compared byte by byte, so 0.0 and -0.0 count
// as different, which costs no more than an extra flush.
bool D3DDeviceImpl::states_match_batch() const
{
  const auto same = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  const DrawStates& b = batch_states;
  // Sprites in screen pixels read no transform, and a batch of models takes
  // each one's world matrix and material in a slot of its own.
  const bool transforms = batch_reads_transforms(), models = batch_gathers_models();
  return same(rs, b.rs) && same(ss, b.ss) && same(tss, b.tss) && same(textures, b.textures) &&
         same(clip_plane, b.clip_plane) && same(tex_matrix, b.tex_matrix) && same(viewport, b.viewport) &&
         same(scissor, b.scissor) && same(lights, b.lights) && same(light_on, b.light_on) &&
         depth_stencil == b.depth_stencil &&
         (!transforms || (same(view, b.view) && same(proj, b.proj) && (models || same(world, b.world)))) &&
         (models || same(material, b.material));
}

// Sends the gathered batch. When states have changed since it was gathered, the device holds those
// meant for the next draw, so the kept ones are swapped in for sending and the live ones put back
// after.
void D3DDeviceImpl::flush()
{
  if (!batch_states_kept) return send_batch();
  const DrawStates live = *this;
  take_states(batch_states);
  send_batch();
  take_states(live);
  batch_states_kept = false;
}

// Prints and then defers or draws the batch. It expects the batch's states to be the live ones,
// which flush sees to.
void D3DDeviceImpl::send_batch()
{
  if (batch_indices.empty()) return;
  // The world matrix and material set may already be the next model's: the
  // batch is printed, held and drawn with those of its one model, or with
  // none for several (their slots hold them).
  const WorldSlot live{world, material};
  // Remembered now because batch_slots is cleared before the live values are put back at the end.
  const bool placed = !batch_slots.empty();
  // Raising the counters makes set_uniforms send the values again; equal bytes leave them alone,
  // so putting back the same matrix costs no upload. The material belongs to the full uniform set
  // and raises that version.
  const auto put = [this](const WorldSlot& slot) {
    if (std::memcmp(&world, &slot.world, sizeof world) != 0) ++world_version;
    if (std::memcmp(&material, &slot.material, sizeof material) != 0) ++uniform_version;
    world = slot.world;
    material = slot.material;
  };
  if (placed) put(batch_has_slots() ? WorldSlot{} : batch_slots.front());
  print_draws();
  // A batch is held back only in a determined frame on the back buffer. Otherwise it is drawn at
  // once, or dropped undrawn when the device is not in the ok state.
  if (coop == Coop::ok && frame_kind == FrameKind::determined && render_target == back_buffer) {
    defer_batch();
  } else {
    if (coop == Coop::ok) draw_batch();
    batch_indices.clear();
    batch_vertices.clear();
  }
  batch_slots.clear();
  if (placed) put(live);
}

// Returns the slot for the current world matrix and material, adding one if needed. Just the last
// slot is compared, so models drawn in the order A, B, A take three slots. It may flush the batch
// or widen its vertices, so append works out batch_stride after the call.
uint32_t D3DDeviceImpl::batch_slot(uint32_t stride)
{
  if (!batch_slots.empty()) {
    const WorldSlot& last = batch_slots.back();
    if (std::memcmp(&last.world, &world, sizeof world) == 0 &&
        std::memcmp(&last.material, &material, sizeof material) == 0)
      return uint32_t(batch_slots.size() - 1);
    // Flushing empties batch_slots, so the model that no longer fits becomes slot 0 of a new
    // batch.
    if (batch_slots.size() >= slot_capacity) flush();
  }
  if (batch_slots.size() == 1) {
    // The second model: the first one's vertices take slot 0. They widen in
    // place, last first, so none is overwritten before it moves; a new
    // buffer for every batch cost an allocation and a clear each time.
    const size_t count = batch_vertices.size() / stride;
    const size_t wide = stride + kSlotBytes;
    batch_vertices.resize(count * wide);
    uint8_t* const bytes = batch_vertices.data();
    // With a stride of 24 and 4 slot bytes, vertex 2 moves from 48 to 56 and vertex 1 from 24 to
    // 28. The second move overlaps itself, which is why memmove is used. Vertex 0 stays and just
    // gets its zero slot.
    for (size_t i = count; i-- > 0;) {
      std::memmove(bytes + i * wide, bytes + i * stride, stride);
      std::memset(bytes + i * wide + stride, 0, kSlotBytes);
    }
  }
  batch_slots.push_back(WorldSlot{world, material});
  return uint32_t(batch_slots.size() - 1);
}

// Draws the batch with the live states. streamed, when given, remembers what has already been
// uploaded and where, so a batch drawn again reuses its bytes in the rings.
void D3DDeviceImpl::draw_batch(StreamedBatch* streamed)
{
  bind_framebuffer();
  apply_gl_state();
  apply_samplers();
  const FfpProgram* prog = nullptr;
  GLuint gl_prog = program_override;
  if (!gl_prog) {
    // Slots are part of the key but no render state, so a batch gaining or losing them has to ask
    // for a new program by itself.
    if (current_program && program_key.world_slots != uint8_t(batch_has_slots())) ffp_dirty = true;
    if (ffp_dirty || !current_program) {
      // A state change often leaves the program as it was (a new texture of
      // the same kind); the cache is asked only when the key differs.
      const FfpKey key = make_key();
      if (!current_program || std::memcmp(&key, &program_key, sizeof key) != 0) {
        current_program = ffp.get(key);
        program_key = key;
        // Makes sure glUseProgram is called below for the program just fetched.
        bound_program = 0;
      }
      ffp_dirty = false;
    }
    prog = current_program;
    if (!prog) return;
    gl_prog = prog->program;
  }
  if (bound_program != gl_prog) {
    glUseProgram(gl_prog);
    bound_program = gl_prog;
  }
  bind_textures(prog);
  if (prog) {
    set_uniforms(*prog);
  } else {
    // An override program has its own uniforms; of the device's values it gets the viewport and
    // the clip plane, and only if it declares them. A location of -1 means that it does not.
    const GLint vp = glGetUniformLocation(gl_prog, "u_vp");
    if (vp >= 0) glUniform4f(vp, float(viewport.X), float(viewport.Y), float(viewport.Width), float(viewport.Height));
    const GLint plane = glGetUniformLocation(gl_prog, "u_clip_plane");
    if (plane >= 0) {
      float clip[4];
      clip_space_plane(clip);
      glUniform4fv(plane, 1, clip);
    }
  }
  StreamedBatch fresh;
  StreamedBatch& at = streamed ? *streamed : fresh;
  if (prog && batch_has_slots() && !at.slots) set_slot_uniforms(*prog);
  at.slots = true;
  // The index buffer binding is part of the vertex array object, so the object must be bound
  // before index_stream binds its buffer.
  glBindVertexArray(vao);
  if (!at.indices) at.index_at = index_stream.write(batch_indices.data(), batch_indices.size() * 4, 4);
  // Aligning to the stride puts the data at a whole number of vertices from the start of the ring,
  // which the base vertex below relies on.
  if (!at.vertices) at.vertex_at = vertex_stream.write(batch_vertices.data(), batch_vertices.size(), batch_stride);
  at.indices = at.vertices = true;
  // The attributes point at the start of the ring and each draw starts at
  // its vertices by a base vertex: pointing them anew for every draw made
  // the GL check the whole vertex layout again each time.
  if (attrib_fvf != batch_fvf || attrib_stride != batch_stride || attrib_slots != batch_has_slots()) {
    attrib_fvf = batch_fvf;
    attrib_stride = batch_stride;
    attrib_slots = batch_has_slots();
    const FvfLayout& l = layout;
    const GLsizei stride = GLsizei(batch_stride);
    const auto attr = [&](GLuint loc, int off, GLint comps, GLenum type, bool norm) {
      if (off < 0) {
        glDisableVertexAttribArray(loc);
        return;
      }
      glEnableVertexAttribArray(loc);
      glVertexAttribPointer(loc, comps, type, norm, stride, reinterpret_cast<const void*>(size_t(off)));
    };
    attr(ATTR_POSITION, 0, l.pos_comps, GL_FLOAT, false);
    attr(ATTR_NORMAL, l.normal, 3, GL_FLOAT, false);
    // A D3DCOLOR lies in memory as blue, green, red, alpha. GL_BGRA puts the channels in order and
    // normalizing maps 0 to 255 onto 0 to 1.
    attr(ATTR_DIFFUSE, l.diffuse, GL_BGRA, GL_UNSIGNED_BYTE, true);
    attr(ATTR_SPECULAR, l.specular, GL_BGRA, GL_UNSIGNED_BYTE, true);
    // A disabled array reads a constant instead: white for a missing diffuse colour and zero for a
    // missing specular one, so that neither changes the result.
    if (l.diffuse < 0) glVertexAttrib4f(ATTR_DIFFUSE, 1, 1, 1, 1);
    if (l.specular < 0) glVertexAttrib4f(ATTR_SPECULAR, 0, 0, 0, 0);
    for (GLuint i = 0; i < 8; ++i) attr(ATTR_TEX0 + i, l.tex[i], l.tex_comps[i], GL_FLOAT, false);
    if (attrib_slots) {
      glEnableVertexAttribArray(ATTR_SLOT);
      // The slot number fills the last kSlotBytes of each widened vertex. The integer form of the
      // call keeps it an integer, as it is used to index arrays.
      glVertexAttribIPointer(ATTR_SLOT, 1, GL_UNSIGNED_INT, stride,
                             reinterpret_cast<const void*>(size_t(batch_stride - kSlotBytes)));
    } else {
      glDisableVertexAttribArray(ATTR_SLOT);
    }
  }
  // With vertices at byte 2400 and a stride of 24 the base vertex is 100, which GL adds to each
  // index; the batch's own indices start at 0.
  glDrawElementsBaseVertex(batch_mode, GLsizei(batch_indices.size()), GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(at.index_at), GLint(at.vertex_at / batch_stride));
}

// Adds one draw to the batch. Kept states, layout, format and size are checked in that order, and
// any of them may flush first. vertices must hold count * stride bytes, and idx, when given,
// counts from the first of them.
HRESULT D3DDeviceImpl::append(D3DPRIMITIVETYPE type, uint32_t prims, const uint8_t* vertices, uint32_t count,
                              uint32_t stride, const uint32_t* idx, uint32_t idx_count)
{
  // States changed since the last draw. If they are back to the batch's values the draw can still
  // join it; if not, the batch goes out under the kept ones.
  if (batch_states_kept) {
    if (states_match_batch())
      batch_states_kept = false;
    else
      flush();
  }
  if (layout_fvf != fvf) {
    // draw_batch reads the shared layout, so a pending batch must be sent before the layout is
    // replaced.
    if (!batch_indices.empty()) flush();
    layout_fvf = fvf;
    layout_ok = fvf_layout(fvf, &layout);
  }
  // A stride larger than the layout is accepted: the extra bytes are copied along and not read. A
  // smaller one would make attributes reach into the next vertex.
  if (!layout_ok || stride < layout.size) return D3DERR_INVALIDCALL;
  if (batch_indices.empty()) batch_slots.clear();
  // Strips and fans are rewritten as lists further down, so that separate ones can share a draw
  // without being joined to each other.
  const GLenum mode = type == D3DPT_POINTLIST                               ? GL_POINTS
                      : (type == D3DPT_LINELIST || type == D3DPT_LINESTRIP) ? GL_LINES
                                                                            : GL_TRIANGLES;
  // A batch that already has slots is wider per vertex than the caller's data, so the comparison
  // and the size limit use the widened stride.
  const uint32_t gathered = stride + (batch_has_slots() ? kSlotBytes : 0);
  if (!batch_indices.empty() && (batch_fvf != fvf || batch_stride != gathered || batch_mode != mode ||
                                 batch_vertices.size() + size_t(count) * gathered > kBatchBytes))
    flush();
  // Asked for after the flush above, so the slot belongs to the batch the vertices really go into.
  const uint32_t slot = takes_slots(fvf) ? batch_slot(stride) : 0;
  batch_fvf = fvf;
  batch_stride = stride + (batch_has_slots() ? kSlotBytes : 0);
  batch_mode = mode;
  // The number of vertices already gathered; adding it moves this draw's indices to its own
  // vertices.
  const uint32_t base = uint32_t(batch_vertices.size() / batch_stride);
  if (batch_has_slots()) {
    const size_t at = batch_vertices.size();
    batch_vertices.resize(at + size_t(count) * batch_stride);
    for (uint32_t i = 0; i < count; ++i) {
      uint8_t* to = batch_vertices.data() + at + size_t(i) * batch_stride;
      std::memcpy(to, vertices + size_t(i) * stride, stride);
      std::memcpy(to + stride, &slot, sizeof slot);
    }
  } else {
    batch_vertices.insert(batch_vertices.end(), vertices, vertices + size_t(count) * stride);
  }
  const auto at = [&](uint32_t i) { return base + (idx ? idx[i] : i); };
  const size_t old = batch_indices.size();
  switch (type) {
    case D3DPT_POINTLIST:
    case D3DPT_LINELIST:
    case D3DPT_TRIANGLELIST: {
      const uint32_t n = idx ? idx_count : vertex_count(type, prims);
      if (idx) {
        // Taken as they are and moved by the base after: no clearing of
        // the room first, and a loop the compiler widens.
        batch_indices.insert(batch_indices.end(), idx, idx + n);
        uint32_t* const added = batch_indices.data() + old;
        for (uint32_t i = 0; i < n; ++i) added[i] += base;
        break;
      }
      batch_indices.resize(old + n);
      for (uint32_t i = 0; i < n; ++i) batch_indices[old + i] = at(i);
      break;
    }
    case D3DPT_LINESTRIP:
      batch_indices.resize(old + size_t(prims) * 2);
      for (uint32_t i = 0; i < prims; ++i) {
        batch_indices[old + i * 2] = at(i);
        batch_indices[old + i * 2 + 1] = at(i + 1);
      }
      break;
    case D3DPT_TRIANGLESTRIP:
      batch_indices.resize(old + size_t(prims) * 3);
      for (uint32_t i = 0; i < prims; ++i) {
        uint32_t* t = &batch_indices[old + i * 3];
        // Every second triangle of a strip has the opposite winding, so its first two corners are
        // swapped to keep culling right. Vertices 0 to 3 give (0, 1, 2) and (2, 1, 3).
        if (i & 1) {
          t[0] = at(i + 1);
          t[1] = at(i);
          t[2] = at(i + 2);
        } else {
          t[0] = at(i);
          t[1] = at(i + 1);
          t[2] = at(i + 2);
        }
      }
      break;
    case D3DPT_TRIANGLEFAN:
      batch_indices.resize(old + size_t(prims) * 3);
      for (uint32_t i = 0; i < prims; ++i) {
        uint32_t* t = &batch_indices[old + i * 3];
        // The triangles of a fan share its first vertex: 0 to 3 give (0, 1, 2) and (0, 2, 3).
        t[0] = at(0);
        t[1] = at(i + 1);
        t[2] = at(i + 2);
      }
      break;
    default:
      return D3DERR_INVALIDCALL;
  }
  return S_OK;
}

// ---- draw calls -----------------------------------------------------------------------

namespace {

// The indices a draw reads, made relative to `min_index` and checked to lie
// inside the vertices it supplies.
bool gather_indices(const void* data, size_t available_bytes, D3DFORMAT format, uint32_t first, uint32_t count,
                    int64_t base, uint32_t min_index, uint32_t num_vertices, std::vector<uint32_t>* out)
{
  const size_t size = format == D3DFMT_INDEX32 ? 4 : 2;
  // Widened to size_t before adding, so that a large start index does not wrap around and slip
  // under the limit.
  if ((size_t(first) + count) * size > available_bytes) return false;
  out->resize(count);
  const auto* bytes = static_cast<const uint8_t*>(data) + size_t(first) * size;
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t v;
    if (size == 4) {
      std::memcpy(&v, bytes + i * 4, 4);
    } else {
      // Copied by memcpy because the caller's index data need not be aligned.
      uint16_t s;
      std::memcpy(&s, bytes + i * 2, 2);
      v = s;
    }
    const int64_t abs = int64_t(v) + base;
    // Each index is checked, because append copies just num_vertices vertices and an index outside
    // them would reach another draw's. With a min_index of 5 and 10 vertices, 5 to 14 pass, and 7
    // is stored as 2.
    if (abs < int64_t(min_index) || abs >= int64_t(min_index) + num_vertices) return false;
    (*out)[i] = uint32_t(abs - min_index);
  }
  return true;
}

uint32_t index_count(D3DPRIMITIVETYPE type, uint32_t prims) { return vertex_count(type, prims); }

}  // namespace

HRESULT IDirect3DDevice9Ex::DrawPrimitiveUP(D3DPRIMITIVETYPE type, uint32_t prims, const void* vertices,
                                            uint32_t stride)
{
  D3DDeviceImpl& d = *impl_;
  if (!vertices || stride == 0) return D3DERR_INVALIDCALL;
  const uint32_t count = vertex_count(type, prims);
  if (type < D3DPT_POINTLIST || type > D3DPT_TRIANGLEFAN) return D3DERR_INVALIDCALL;
  // Direct3D leaves stream 0 unset after a draw from user memory. It is done even when nothing is
  // drawn, so the state does not depend on prims or on the device's condition.
  SetStreamSource(0, nullptr, 0, 0);
  // A draw without primitives, or on a device that is not in the ok state, counts as success and
  // adds nothing.
  if (prims == 0 || d.coop != D3DDeviceImpl::Coop::ok) return S_OK;
  return d.append(type, prims, static_cast<const uint8_t*>(vertices), count, stride, nullptr, 0);
}

HRESULT IDirect3DDevice9Ex::DrawIndexedPrimitiveUP(D3DPRIMITIVETYPE type, uint32_t min_index, uint32_t num_vertices,
                                                   uint32_t prims, const void* indices, D3DFORMAT index_format,
                                                   const void* vertices, uint32_t stride)
{
  D3DDeviceImpl& d = *impl_;
  if (!vertices || !indices || stride == 0 || (index_format != D3DFMT_INDEX16 && index_format != D3DFMT_INDEX32) ||
      type < D3DPT_POINTLIST || type > D3DPT_TRIANGLEFAN)
    return D3DERR_INVALIDCALL;
  SetStreamSource(0, nullptr, 0, 0);
  SetIndices(nullptr);
  if (prims == 0 || d.coop != D3DDeviceImpl::Coop::ok) return S_OK;
  const uint32_t n = index_count(type, prims);
  // A vector kept on the device as scratch space, so its memory is reused from draw to draw.
  // append copies the indices out before the next draw fills it again.
  std::vector<uint32_t>& idx = d.draw_indices;
  const size_t isize = index_format == D3DFMT_INDEX32 ? 4 : 2;
  // The number of bytes passed is just what the draw needs, since the size of user memory is not
  // known; what can fail here is the range of the index values.
  if (!gather_indices(indices, size_t(n) * isize, index_format, 0, n, 0, min_index, num_vertices, &idx))
    return D3DERR_INVALIDCALL;
  // The gathered indices count from min_index, so the vertices start there too.
  const auto* v = static_cast<const uint8_t*>(vertices) + size_t(min_index) * stride;
  return d.append(type, prims, v, num_vertices, stride, idx.data(), uint32_t(idx.size()));
}

HRESULT IDirect3DDevice9Ex::DrawPrimitive(D3DPRIMITIVETYPE type, uint32_t start, uint32_t prims)
{
  D3DDeviceImpl& d = *impl_;
  if (!d.stream || d.stream_stride == 0 || type < D3DPT_POINTLIST || type > D3DPT_TRIANGLEFAN)
    return D3DERR_INVALIDCALL;
  if (prims == 0 || d.coop != D3DDeviceImpl::Coop::ok) return S_OK;
  const uint32_t count = vertex_count(type, prims);
  const auto& bytes = d.stream->bytes();
  // In 64 bits, so a large start cannot wrap around and pass the check below. An offset of 64,
  // start 10 and a stride of 24 begin at byte 304.
  const uint64_t begin = uint64_t(d.stream_offset) + uint64_t(start) * d.stream_stride;
  if (begin + uint64_t(count) * d.stream_stride > bytes.size()) return D3DERR_INVALIDCALL;
  return d.append(type, prims, bytes.data() + begin, count, d.stream_stride, nullptr, 0);
}

HRESULT IDirect3DDevice9Ex::DrawIndexedPrimitive(D3DPRIMITIVETYPE type, int32_t base, uint32_t min_index,
                                                 uint32_t num_vertices, uint32_t start_index, uint32_t prims)
{
  D3DDeviceImpl& d = *impl_;
  if (!d.stream || !d.indices || d.stream_stride == 0 || type < D3DPT_POINTLIST || type > D3DPT_TRIANGLEFAN)
    return D3DERR_INVALIDCALL;
  if (prims == 0 || d.coop != D3DDeviceImpl::Coop::ok) return S_OK;
  D3DINDEXBUFFER_DESC idesc;
  d.indices->GetDesc(&idesc);
  std::vector<uint32_t>& idx = d.draw_indices;
  const uint32_t n = index_count(type, prims);
  if (!gather_indices(d.indices->bytes().data(), d.indices->bytes().size(), idesc.Format, start_index, n, base,
                      min_index, num_vertices, &idx))
    return D3DERR_INVALIDCALL;
  const auto& bytes = d.stream->bytes();
  const uint64_t begin = uint64_t(d.stream_offset) + uint64_t(min_index) * d.stream_stride;
  // The whole range of num_vertices must lie inside the buffer, even where no index refers to a
  // part of it, because append copies all of it.
  if (begin + uint64_t(num_vertices) * d.stream_stride > bytes.size()) return D3DERR_INVALIDCALL;
  return d.append(type, prims, bytes.data() + begin, num_vertices, d.stream_stride, idx.data(), uint32_t(idx.size()));
}
