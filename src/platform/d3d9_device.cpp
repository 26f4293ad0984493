// The device: states, targets, copies, presentation and loss.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/d3d9_impl.h"
#include "platform/d3d9_state_log.h"
#include "platform/d3d9_pixels.h"
#include "platform/gl_window.h"
#include "platform/mouse_cursor.h"
#include "platform/pointer.h"

namespace {

// The braces zero all sixteen elements, so only the diagonal is written. reset_states uses the
// result for the world, view, projection and texture matrices.
D3DMATRIX identity()
{
  D3DMATRIX m{};
  m._11 = m._22 = m._33 = m._44 = 1.0f;
  return m;
}

// SetLight refuses a light that fails this test. A zeroed D3DLIGHT9 fails it too, as Type 0 is
// none of the three kinds, and for that reason reset_states gives its cleared lights a type.
bool valid_light(const D3DLIGHT9& l)
{
  return l.Type == D3DLIGHT_POINT || l.Type == D3DLIGHT_SPOT || l.Type == D3DLIGHT_DIRECTIONAL;
}

}  // namespace

// ---- device record ------------------------------------------------------------

D3DDeviceImpl::D3DDeviceImpl(IDirect3DDevice9Ex* s, IDirect3D9Ex* d, GlWindow* w, const D3DPRESENT_PARAMETERS& p,
                             uint32_t flags)
    : self(s), d3d(d), window(w), pp(p), behaviour(flags)
{
}

// Runs once, after the constructor has returned and the device holds its impl_ pointer:
// create_back_buffer goes through the public CreateRenderTarget, which reads that pointer. The
// context is made current before the first GL call, since the names made here belong to it.
void D3DDeviceImpl::init()
{
  window->MakeCurrent();
  glGenVertexArrays(1, &vao);
  // The vertex array goes first because the element buffer binding made below is recorded in
  // whichever vertex array is bound at that moment.
  glBindVertexArray(vao);
  glGenBuffers(1, &vertex_stream.name);
  glGenBuffers(1, &index_stream.name);
  index_stream.target = GL_ELEMENT_ARRAY_BUFFER;
  glBindBuffer(GL_ARRAY_BUFFER, vertex_stream.name);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, index_stream.name);
  glGenFramebuffers(1, &fbo);
  glGenFramebuffers(1, &read_fbo);
  glGenFramebuffers(1, &draw_fbo);
  glGenSamplers(GLsizei(samplers.size()), samplers.data());
  // A bound sampler object overrides the filter and wrap settings stored in the texture on its
  // unit. Sampler states can so belong to the stage, as in Direct3D, and one texture can be read
  // differently by two stages.
  for (GLuint i = 0; i < D3D_MAX_STAGES; ++i) glBindSampler(i, samplers[i]);
  // Flat shading in Direct3D takes the colour of a triangle's first vertex, while GL takes the
  // last unless told otherwise.
  glProvokingVertex(GL_FIRST_VERTEX_CONVENTION);
  glFrontFace(GL_CCW);
  // A program with world slots holds about 1,500 uniform components.
  GLint components = 0;
  glGetIntegerv(GL_MAX_VERTEX_UNIFORM_COMPONENTS, &components);
  // A driver reporting 1024 components, too few for the array of world matrices, gets one slot;
  // one reporting 4096 gets kWorldSlots.
  slot_capacity = components >= 2048 ? kWorldSlots : 1;
  aniso = epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") ||
          epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic");
  copies_images = epoxy_has_gl_extension("GL_ARB_copy_image");
  // Must precede reset_states: it replaces zero sizes in pp by the window's, and reset_states
  // builds the viewport and scissor from pp.
  create_back_buffer();
  apply_presentation_interval();
  reset_states();
}

// Hands the pacer the requested interval, the refresh rate and a function that sets a swap
// interval and reports whether the driver will wait for it. Called from init and again from
// ResetEx, as the interval may be new there.
void D3DDeviceImpl::apply_presentation_interval()
{
  window->MakeCurrent();
  // A driver known not to wait is paced by sleeping from the first present:
  // presents that change the screen only every other refresh (a cursor's
  // glow stepping at half the rate) never come fast enough in a row to show
  // it, and the loop would run a frame more after each.
  const auto waiting = [](int interval) { return SDL_GL_SetSwapInterval(interval) == 0; };
  // Still sets the interval, but reports success for 0 alone. With interval 1 accepted by SDL, the
  // function above answers true and this one false, which tells the pacer not to count on the swap
  // for waiting.
  const auto not_waiting = [](int interval) { return SDL_GL_SetSwapInterval(interval) == 0 && interval == 0; };
  // The unary plus turns both lambdas into plain function pointers. Without it the two branches
  // would have unrelated closure types and the conditional would not compile.
  pacer.configure(pp.PresentationInterval, window->RefreshRate(), window->SwapsWait() ? +waiting : +not_waiting);
}

// Tears down in dependency order: the context is made current for the GL deletes, held work is
// dropped before the textures it may refer to, references are released next, and the GL names go
// last.
D3DDeviceImpl::~D3DDeviceImpl()
{
  window->MakeCurrent();
  discard_deferred();
  for (auto& t : textures) d3d_release(t);
  d3d_release(stream);
  d3d_release(indices);
  release_targets();
  // Resources may outlive the device when the caller still holds references. Clearing their back
  // pointer keeps them from reaching into a device that is gone.
  for (D3DDeviceChild* c : children) c->device_ = nullptr;
  ffp.clear();
  window_copy.release();
  rect_clear.release();
  glDeleteSamplers(GLsizei(samplers.size()), samplers.data());
  glDeleteFramebuffers(1, &fbo);
  glDeleteFramebuffers(1, &read_fbo);
  glDeleteFramebuffers(1, &draw_fbo);
  vertex_stream.release();
  index_stream.release();
  glDeleteBuffers(1, &vertex_stream.name);
  glDeleteBuffers(1, &index_stream.name);
  glDeleteVertexArrays(1, &vao);
  // Balances the AddRef in the IDirect3DDevice9Ex constructor. It stays last, since the steps
  // above may still need the Direct3D object.
  d3d->Release();
}

// With a container, the surface holds a reference on it, so a level surface keeps its texture
// alive. The store is passed as a bare pointer that the surface does not own; surfaces with their
// own storage get it later through set_own_store.
IDirect3DSurface9* D3DDeviceImpl::make_surface(IDirect3DDevice9Ex* device, const D3DSURFACE_DESC& desc,
                                               IDirect3DBaseTexture9* container, D3DImageStore* store)
{
  auto* s = new IDirect3DSurface9(device, desc);
  if (container) {
    container->AddRef();
    s->container_ = container;
  }
  s->store_ = store;
  return s;
}

// Books bytes against the budget before a resource is made. A budget of 0 means no limit, but the
// bytes are counted all the same for GetAvailableTextureMem. With a budget of 100 and 90 in use, a
// request for 10 passes and one for 11 fails and books nothing.
bool D3DDeviceImpl::reserve_video(uint64_t bytes)
{
  const uint64_t budget = d3d->video_memory_budget();
  if (budget && video_bytes + bytes > budget) return false;
  video_bytes += bytes;
  return true;
}

// The count is unsigned, so the subtraction is capped: releasing 8 with 5 booked leaves 0 instead
// of wrapping to a huge number that would make later reservations fail.
void D3DDeviceImpl::release_video(uint64_t bytes) { video_bytes -= std::min(video_bytes, bytes); }

// render_target and back_buffer often name the same surface but hold a reference each, and
// likewise depth_stencil and auto_depth, so all four are released separately.
void D3DDeviceImpl::release_targets()
{
  release_kept_layers();
  release_scroll_store();
  release_copy_stand_ins();
  d3d_release(render_target);
  d3d_release(depth_stencil);
  d3d_release(back_buffer);
  d3d_release(auto_depth);
}

// Creates the back buffer, and the depth buffer if asked for, from pp. Fields left at zero are
// filled in within pp itself, and CreateDeviceEx and ResetEx then copy them back to the caller.
void D3DDeviceImpl::create_back_buffer()
{
  if (pp.BackBufferWidth == 0 || pp.BackBufferHeight == 0) {
    int w = 0, h = 0;
    window->DrawableSize(&w, &h);
    // A window may report a drawable size of 0, which make_plain would refuse, so the smallest
    // buffer is 1 by 1.
    if (pp.BackBufferWidth == 0) pp.BackBufferWidth = uint32_t(std::max(w, 1));
    if (pp.BackBufferHeight == 0) pp.BackBufferHeight = uint32_t(std::max(h, 1));
  }
  if (pp.BackBufferFormat == D3DFMT_UNKNOWN) pp.BackBufferFormat = D3DFMT_X8R8G8B8;
  if (pp.BackBufferCount == 0) pp.BackBufferCount = 1;
  // Starts null so that a failed creation leaves back_buffer null. CreateDeviceEx, ResetEx and
  // PresentEx test that pointer to learn of the failure; the HRESULT is not looked at.
  IDirect3DSurface9* bb = nullptr;
  self->CreateRenderTarget(pp.BackBufferWidth, pp.BackBufferHeight, pp.BackBufferFormat, 0, 0, FALSE, &bb, nullptr);
  back_buffer = bb;
  render_target = bb;
  // The new surface's first reference belongs to back_buffer. render_target is a second holder and
  // needs its own, because SetRenderTarget will release it independently.
  if (bb) bb->AddRef();
  if (pp.EnableAutoDepthStencil) {
    IDirect3DSurface9* ds = nullptr;
    self->CreateDepthStencilSurface(pp.BackBufferWidth, pp.BackBufferHeight, pp.AutoDepthStencilFormat, 0, 0, FALSE,
                                    &ds, nullptr);
    auto_depth = ds;
    depth_stencil = ds;
    if (ds) ds->AddRef();
  }
  // Makes the next bind_framebuffer attach the new surfaces in place of the old ones.
  fbo_dirty = true;
}

// Puts the device into Direct3D's starting state. It writes the arrays directly, without the
// setters' handling of a gathering batch, so no batch may be pending: ResetEx empties the batch
// first and init runs before there is one. pp must already hold its final sizes.
void D3DDeviceImpl::reset_states()
{
  // Zero covers the states not named below.
  rs.fill(0);
  rs[D3DRS_ZENABLE] = pp.EnableAutoDepthStencil ? D3DZB_TRUE : D3DZB_FALSE;
  rs[D3DRS_FILLMODE] = D3DFILL_SOLID;
  rs[D3DRS_SHADEMODE] = D3DSHADE_GOURAUD;
  rs[D3DRS_ZWRITEENABLE] = TRUE;
  rs[D3DRS_LASTPIXEL] = TRUE;
  rs[D3DRS_SRCBLEND] = D3DBLEND_ONE;
  rs[D3DRS_DESTBLEND] = D3DBLEND_ZERO;
  rs[D3DRS_CULLMODE] = D3DCULL_CCW;
  rs[D3DRS_ZFUNC] = D3DCMP_LESSEQUAL;
  rs[D3DRS_ALPHAFUNC] = D3DCMP_ALWAYS;
  // Render states are 32-bit integers, so a float state carries the bit pattern of the float: 1.0f
  // is stored as 0x3F800000, not as 1.
  rs[D3DRS_FOGEND] = float_state(1.0f);
  rs[D3DRS_FOGDENSITY] = float_state(1.0f);
  rs[D3DRS_STENCILFAIL] = rs[D3DRS_STENCILZFAIL] = rs[D3DRS_STENCILPASS] = D3DSTENCILOP_KEEP;
  rs[D3DRS_STENCILFUNC] = D3DCMP_ALWAYS;
  rs[D3DRS_STENCILMASK] = rs[D3DRS_STENCILWRITEMASK] = 0xFFFFFFFF;
  rs[D3DRS_TEXTUREFACTOR] = 0xFFFFFFFF;
  rs[D3DRS_CLIPPING] = TRUE;
  rs[D3DRS_LIGHTING] = TRUE;
  rs[D3DRS_COLORVERTEX] = TRUE;
  rs[D3DRS_LOCALVIEWER] = TRUE;
  rs[D3DRS_DIFFUSEMATERIALSOURCE] = D3DMCS_COLOR1;
  rs[D3DRS_SPECULARMATERIALSOURCE] = D3DMCS_COLOR2;
  rs[D3DRS_POINTSIZE] = float_state(1.0f);
  rs[D3DRS_POINTSIZE_MIN] = float_state(1.0f);
  rs[D3DRS_POINTSIZE_MAX] = float_state(64.0f);
  rs[D3DRS_MULTISAMPLEANTIALIAS] = TRUE;
  rs[D3DRS_MULTISAMPLEMASK] = 0xFFFFFFFF;
  rs[D3DRS_COLORWRITEENABLE] = 0xF;
  rs[D3DRS_BLENDOP] = D3DBLENDOP_ADD;
  rs[D3DRS_BLENDFACTOR] = 0xFFFFFFFF;
  rs[D3DRS_SRCBLENDALPHA] = D3DBLEND_ONE;
  rs[D3DRS_DESTBLENDALPHA] = D3DBLEND_ZERO;
  rs[D3DRS_BLENDOPALPHA] = D3DBLENDOP_ADD;
  for (auto& s : ss) {
    s.fill(0);
    s[D3DSAMP_ADDRESSU] = s[D3DSAMP_ADDRESSV] = s[D3DSAMP_ADDRESSW] = D3DTADDRESS_WRAP;
    s[D3DSAMP_MAGFILTER] = s[D3DSAMP_MINFILTER] = D3DTEXF_POINT;
    s[D3DSAMP_MIPFILTER] = D3DTEXF_NONE;
    s[D3DSAMP_MAXANISOTROPY] = 1;
  }
  for (uint32_t i = 0; i < D3D_MAX_STAGES; ++i) {
    auto& t = tss[i];
    t.fill(0);
    // Stage 0 multiplies the texture by the current colour, which at that stage is the vertex's
    // diffuse colour. The remaining stages are off until the caller sets them up.
    t[D3DTSS_COLOROP] = i == 0 ? D3DTOP_MODULATE : D3DTOP_DISABLE;
    t[D3DTSS_ALPHAOP] = i == 0 ? D3DTOP_SELECTARG1 : D3DTOP_DISABLE;
    t[D3DTSS_COLORARG1] = t[D3DTSS_ALPHAARG1] = D3DTA_TEXTURE;
    t[D3DTSS_COLORARG2] = t[D3DTSS_ALPHAARG2] = D3DTA_CURRENT;
    t[D3DTSS_COLORARG0] = t[D3DTSS_ALPHAARG0] = t[D3DTSS_RESULTARG] = D3DTA_CURRENT;
    t[D3DTSS_TEXCOORDINDEX] = i;
  }
  for (auto& t : textures) d3d_release(t);
  world = view = proj = identity();
  tex_matrix.fill(identity());
  lights.fill(D3DLIGHT9{});
  for (auto& l : lights) {
    // The zeroed Type would be refused by valid_light. With a real kind here, a light that
    // GetLight returns unmodified after a reset can be passed back to SetLight.
    l.Type = D3DLIGHT_DIRECTIONAL;
    l.Diffuse = {1, 1, 1, 0};
    l.Direction = {0, 0, 1};
  }
  light_on.fill(false);
  material = D3DMATERIAL9{};
  fvf = 0;
  d3d_release(stream);
  stream_offset = stream_stride = 0;
  d3d_release(indices);
  program_override = 0;
  viewport = {0, 0, pp.BackBufferWidth, pp.BackBufferHeight, 0.0f, 1.0f};
  scissor = {0, 0, LONG(pp.BackBufferWidth), LONG(pp.BackBufferHeight)};
  // The arrays were changed behind the caches, so everything derived from them is marked stale: GL
  // state, the fixed-function setup, the samplers and the uniforms.
  gl_dirty = ffp_dirty = true;
  // One bit for each of sixteen samplers, in the numbering SetSamplerState uses when it sets 1u <<
  // sampler.
  sampler_dirty = 0xFFFF;
  ++uniform_version;
}

// ---- the device object ----------------------------------------------------------

IDirect3DDevice9Ex::IDirect3DDevice9Ex(IDirect3D9Ex* d3d, GlWindow* window, const D3DPRESENT_PARAMETERS& params,
                                       uint32_t flags)
{
  d3d->AddRef();
  impl_ = std::make_unique<D3DDeviceImpl>(this, d3d, window, params, flags);
  // Kept apart from the construction above: init calls methods of this object that go through
  // impl_, and impl_ is set only once make_unique has returned.
  impl_->init();
}

// Defined here, where D3DDeviceImpl is a complete type, as the smart pointer needs for deleting
// it.
IDirect3DDevice9Ex::~IDirect3DDevice9Ex() = default;

// The states run in a ring: ok becomes lost in SimulateDeviceLost, lost becomes not_reset in
// SimulateDeviceResettable, and ResetEx leads back to ok. A caller waits on D3DERR_DEVICELOST and
// calls ResetEx on D3DERR_DEVICENOTRESET.
HRESULT IDirect3DDevice9Ex::TestCooperativeLevel()
{
  switch (impl_->coop) {
    case D3DDeviceImpl::Coop::lost:
      return D3DERR_DEVICELOST;
    case D3DDeviceImpl::Coop::not_reset:
      return D3DERR_DEVICENOTRESET;
    default:
      return S_OK;
  }
}

// Does not tell the two lost states apart: a device that is ready for a reset still reads as lost
// here.
HRESULT IDirect3DDevice9Ex::CheckDeviceState(void*)
{
  return impl_->coop == D3DDeviceImpl::Coop::ok ? S_OK : D3DERR_DEVICELOST;
}

void IDirect3DDevice9Ex::SimulateDeviceLost()
{
  // Draws gathered so far were given while the device worked, so they are passed on before the
  // state changes.
  impl_->touch();
  impl_->coop = D3DDeviceImpl::Coop::lost;
}

void IDirect3DDevice9Ex::SimulateDeviceResettable()
{
  // Acts on a lost device alone. Called on a working one it does nothing, so it cannot force a
  // needless reset.
  if (impl_->coop == D3DDeviceImpl::Coop::lost) impl_->coop = D3DDeviceImpl::Coop::not_reset;
}

// While set, the getters for render, sampler and stage states, transforms, clip plane, scissor,
// lights and material return D3DERR_INVALIDCALL. Those for textures, viewport, FVF, stream,
// indices and surfaces go on answering.
void IDirect3DDevice9Ex::SetStateReadsFail(bool fail) { impl_->reads_fail = fail; }

// Rebuilds the targets and restores the default states. It is refused while the device is lost,
// and allowed both after not_reset and on a working device. A null params keeps the present
// parameters as they are.
HRESULT IDirect3DDevice9Ex::ResetEx(D3DPRESENT_PARAMETERS* params, D3DDISPLAYMODEEX*)
{
  D3DDeviceImpl& d = *impl_;
  if (d.coop == D3DDeviceImpl::Coop::lost) return D3DERR_DEVICELOST;
  // Held and gathered draws are thrown away, not flushed: they are meant for a back buffer that is
  // about to be released.
  d.discard_deferred();
  d.batch_states_kept = false;
  d.batch_indices.clear();
  d.batch_vertices.clear();
  d.batch_slots.clear();
  if (params) d.pp = *params;
  d.release_targets();
  d.create_back_buffer();
  d.apply_presentation_interval();
  d.frame_opened();
  // The new back buffer does not hold the picture on the window, so the next PresentEx must not
  // take a matching print as leave to skip its work.
  d.screen_current = false;
  // Returns the sizes, format and count that create_back_buffer filled in.
  if (params) *params = d.pp;
  d.reset_states();
  d.coop = D3DDeviceImpl::Coop::ok;
  return d.back_buffer ? S_OK : D3DERR_INVALIDCALL;
}

HRESULT IDirect3DDevice9Ex::BeginScene() { return S_OK; }
HRESULT IDirect3DDevice9Ex::EndScene()
{
  // Passes on the draws still gathering. PresentEx flushes too, so a frame without an EndScene
  // loses none of them.
  impl_->flush();
  return S_OK;
}

HRESULT IDirect3DDevice9Ex::Present(const RECT* src, const RECT* dst, void* window, const void* dirty)
{
  return PresentEx(src, dst, window, dirty, 0);
}

// Finds the least work that puts this frame on the window. A frame known to equal the shown one
// drops its held work and may skip the swap; a determined frame is drawn by present_deferred,
// which is given change to fill in; another kind of frame runs its held work in full and ends the
// comparison with earlier frames. The rectangles, window and flags passed in are ignored.
HRESULT IDirect3DDevice9Ex::PresentEx(const RECT*, const RECT*, void*, const void*, uint32_t)
{
  D3DDeviceImpl& d = *impl_;
  if (d.coop != D3DDeviceImpl::Coop::ok) return D3DERR_DEVICELOST;
  // Comes before frame_kind and frame_print are read, since the draws still gathering belong to
  // this frame and to its print.
  d.flush();
  if (!d.back_buffer) return D3DERR_INVALIDCALL;
  int w = 0, h = 0;
  d.window->DrawableSize(&w, &h);
  const pacing_clock clock = system_pacing_clock();
  const bool exposed = d.window->TakeExposed();
  // A frame that drew nothing leaves the back buffer holding the shown
  // picture, though it changed textures (a cursor's next image): those
  // change what the next frame's draws show, so that frame counts as
  // changed and finds them among its changed textures.
  const bool untouched = d.frame_kind == D3DDeviceImpl::FrameKind::untouched;
  const bool determined = d.frame_kind == D3DDeviceImpl::FrameKind::determined;
  bool unsampled_copies = false;
  // Computed for a determined frame alone. The test of picture_print further down also keeps two
  // empty values, this frame's and the shown one's, from counting as equal.
  const std::optional<uint64_t> picture_print =
      determined ? std::optional<uint64_t>(d.picture_print(unsampled_copies)) : std::nullopt;
  // A frame that leaves out an unsampled copy of the shown one draws its
  // picture; one that holds such a copy of its own has it made.
  const bool same_picture =
      d.shown_print == d.frame_print || (picture_print && d.shown_picture_print == picture_print && !unsampled_copies);
  // Equal prints are not enough when frame_changed is set. The same draws sampling a texture with
  // new content give another picture.
  const bool unchanged = untouched || (!d.frame_changed && determined && same_picture);
  // Example: one frame updates a cursor texture and draws nothing, so it ends without a swap. The
  // next repeats the shown draws with equal prints, yet is redrawn, because frame_changed and
  // changed_textures were carried over to it.
  const bool carried = untouched && d.frame_changed && d.screen_current;
  // Resets the record for the next frame. From here on the locals taken above stand for the frame
  // being presented.
  d.frame_kind = D3DDeviceImpl::FrameKind::untouched;
  d.frame_changed = carried;
  // An unchanged frame's held work would paint what the back buffer holds,
  // as long as it still holds the shown picture.
  back_buffer_change change;
  // screen_current is false until a first present and after ResetEx. The back buffer then lacks
  // the shown picture and the held work has to run, whatever the prints say.
  if (unchanged && d.screen_current) {
    d.discard_deferred();
    change.whole = false;
  } else if (determined) {
    d.present_deferred(change);
  } else {
    d.run_deferred();
    // This frame's result cannot be described by its ops, so the next determined frame has nothing
    // to compare its own with, and the kept layers go for the same reason.
    d.shown_ops_valid = false;
    d.forget_kept_layers();
  }
  if (!carried) d.changed_textures.clear();
  // Placed ahead of the early return, so a run of unchanged frames fences its streams as well.
  d.vertex_stream.fence(d.vertex_stream.capacity / 16);
  d.index_stream.fence(d.index_stream.capacity / 16);
  const bool resized = w != d.shown_width || h != d.shown_height;
  // A resized or exposed window needs its pixels again even though the picture is the same.
  // Without a swap nothing in the driver holds the loop back, so the pacer is told of the frame
  // instead.
  if (unchanged && d.screen_current && !resized && !exposed) {
    d.pacer.without_swap(clock);
    return S_OK;
  }
  // Recorded only for a picture that goes on to the window. An untouched frame keeps the old
  // prints, since the back buffer still holds what they describe; an undetermined one clears them,
  // so the next frame cannot match by mistake.
  if (determined) {
    d.shown_print = d.frame_print;
    d.shown_picture_print = picture_print;
  } else if (!unchanged) {
    d.shown_print.reset();
    d.shown_picture_print.reset();
  }
  // The last argument is true when the window's present content cannot be built upon: nothing
  // current on it, a new size, or an exposed area.
  d.copy_to_window(change, w, h, !d.screen_current || resized || exposed);
  d.screen_current = true;
  d.shown_width = w;
  d.shown_height = h;
  d.pacer.before_swap(clock);
  d.window->SwapPlaces(d.window_places);
  d.pacer.after_swap(clock);
  // The copy and the swap go around the cached state, so the framebuffer and GL states are set
  // again before the next draw.
  d.fbo_dirty = d.gl_dirty = true;
  return S_OK;
}

HRESULT IDirect3DDevice9Ex::GetDeviceCaps(D3DCAPS9* caps) { return impl_->d3d->GetDeviceCaps(0, D3DDEVTYPE_HAL, caps); }

HRESULT IDirect3DDevice9Ex::GetDirect3D(IDirect3D9Ex** out)
{
  if (!out) return D3DERR_INVALIDCALL;
  // The caller gets a reference of its own and has to release it.
  impl_->d3d->AddRef();
  *out = impl_->d3d;
  return S_OK;
}

// Without a budget, 2 GiB is taken as the total: with 512 MiB booked the answer is 1.5 GiB. The
// inner min stops the result at 0 when more than the total is booked, and the outer one caps it to
// 32 bits, so 8 GiB free reads as 0xFFFFFFFF.
uint32_t IDirect3DDevice9Ex::GetAvailableTextureMem()
{
  const uint64_t budget = impl_->d3d->video_memory_budget();
  const uint64_t total = budget ? budget : (uint64_t(2) << 30);
  return uint32_t(std::min<uint64_t>(0xFFFFFFFFu, total - std::min(total, impl_->video_bytes)));
}

HRESULT IDirect3DDevice9Ex::GetDisplayMode(uint32_t, D3DDISPLAYMODE* mode)
{
  return impl_->d3d->GetAdapterDisplayMode(0, mode);
}

HRESULT IDirect3DDevice9Ex::SetDialogBoxMode(BOOL) { return S_OK; }
HRESULT IDirect3DDevice9Ex::SetCursorProperties(uint32_t x, uint32_t y, IDirect3DSurface9* image)
{
  if (!image) return D3DERR_INVALIDCALL;
  D3DSURFACE_DESC desc{};
  image->GetDesc(&desc);
  // The hot spot must lie on a pixel of the image: for a 32 by 32 cursor, x and y run from 0 to
  // 31.
  if (desc.Format != D3DFMT_A8R8G8B8 || x >= desc.Width || y >= desc.Height) return D3DERR_INVALIDCALL;
  D3DLOCKED_RECT locked{};
  if (FAILED(image->LockRect(&locked, nullptr, D3DLOCK_READONLY))) return D3DERR_INVALIDCALL;
  // The pitch goes along because a locked row may be longer than width times four bytes. The
  // surface is unlocked below whether or not the cursor was made.
  const bool made = set_device_cursor_image(static_cast<const uint32_t*>(locked.pBits), int(desc.Width),
                                            int(desc.Height), locked.Pitch, int(x), int(y));
  image->UnlockRect();
  return made ? S_OK : D3DERR_INVALIDCALL;
}
// The device's cursor is the desktop pointer's image: it is always where the
// mouse is.
void IDirect3DDevice9Ex::SetCursorPosition(int, int, uint32_t) {}
BOOL IDirect3DDevice9Ex::ShowCursor(BOOL show) { return show_device_cursor(show != FALSE) ? TRUE : FALSE; }

// ---- creation -----------------------------------------------------------------

HRESULT IDirect3DDevice9Ex::CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage,
                                          D3DFORMAT format, D3DPOOL pool, IDirect3DTexture9** out, void*)
{
  // Checks, then books the memory, then builds the texture. *out is nulled before the checks that
  // can fail, so a caller never reads a stale pointer after an error. An unusable format gives
  // D3DERR_INVALIDCALL, one on the refused list D3DERR_NOTAVAILABLE.
  if (!out) return D3DERR_INVALIDCALL;
  *out = nullptr;
  if (width == 0 || height == 0 || width > 16384 || height > 16384 || !gl_format_of(format, nullptr))
    return D3DERR_INVALIDCALL;
  if (impl_->d3d->refuses(format)) return D3DERR_NOTAVAILABLE;
  // Render targets live in video memory only.
  if ((usage & D3DUSAGE_RENDERTARGET) && pool != D3DPOOL_DEFAULT) return D3DERR_INVALIDCALL;
  // Counts the full mip chain down to 1 by 1 along the longer side. For 256 by 64, 256 >> 8 is 1
  // and 256 >> 9 is 0, which gives 9 levels. A request for 0 levels, or for more than 9, becomes
  // 9.
  uint32_t max_levels = 1;
  while ((std::max(width, height) >> max_levels) > 0) ++max_levels;
  if (levels == 0 || levels > max_levels) levels = max_levels;
  uint64_t bytes = 0;
  // The shorter side stays at 1 once it is used up. A 4 by 1 texture with 4 bytes per pixel adds
  // 16, 8 and 4 bytes, 28 in all.
  for (uint32_t l = 0; l < levels; ++l)
    bytes += uint64_t(std::max(1u, width >> l)) * std::max(1u, height >> l) * d3d_pixel_bytes(format);
  const bool gpu = pool_in_video_memory(pool);
  // The last step that can refuse the call. It comes before the object exists, so a refusal leaves
  // nothing to undo, and textures outside video memory are not counted.
  if (gpu && !impl_->reserve_video(bytes)) return D3DERR_OUTOFVIDEOMEMORY;
  impl_->touch();
  *out = new IDirect3DTexture9(this, D3DRTYPE_TEXTURE, width, height, levels, usage, format, pool);
  return S_OK;
}

HRESULT IDirect3DDevice9Ex::CreateCubeTexture(uint32_t edge, uint32_t levels, uint32_t usage, D3DFORMAT format,
                                              D3DPOOL pool, IDirect3DCubeTexture9** out, void*)
{
  // Follows CreateTexture, with one edge length for both sides and six faces per level.
  if (!out) return D3DERR_INVALIDCALL;
  *out = nullptr;
  if (edge == 0 || edge > 16384 || !gl_format_of(format, nullptr)) return D3DERR_INVALIDCALL;
  if (impl_->d3d->refuses(format)) return D3DERR_NOTAVAILABLE;
  uint32_t max_levels = 1;
  while ((edge >> max_levels) > 0) ++max_levels;
  if (levels == 0 || levels > max_levels) levels = max_levels;
  uint64_t bytes = 0;
  // An edge of 4 at 4 bytes per pixel comes to 6 * (16 + 4 + 1) * 4 = 504 bytes. Starting with
  // 6ull keeps the product in 64 bits: the top level alone at edge 16384 passes 4 GiB.
  for (uint32_t l = 0; l < levels; ++l)
    bytes += 6ull * std::max(1u, edge >> l) * std::max(1u, edge >> l) * d3d_pixel_bytes(format);
  const bool gpu = pool_in_video_memory(pool);
  if (gpu && !impl_->reserve_video(bytes)) return D3DERR_OUTOFVIDEOMEMORY;
  impl_->touch();
  *out = new IDirect3DCubeTexture9(this, D3DRTYPE_CUBETEXTURE, edge, edge, levels, usage, format, pool);
  return S_OK;
}

HRESULT IDirect3DDevice9Ex::CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, D3DPOOL pool,
                                               IDirect3DVertexBuffer9** out, void*)
{
  // A failing call leaves *out as it was, unlike the texture creators, which null it.
  if (!out || length == 0) return D3DERR_INVALIDCALL;
  if (pool_in_video_memory(pool) && !impl_->reserve_video(length)) return D3DERR_OUTOFVIDEOMEMORY;
  *out = new IDirect3DVertexBuffer9(this, {D3DFMT_VERTEXDATA, D3DRTYPE_VERTEXBUFFER, usage, pool, length, fvf});
  return S_OK;
}

HRESULT IDirect3DDevice9Ex::CreateIndexBuffer(uint32_t length, uint32_t usage, D3DFORMAT format, D3DPOOL pool,
                                              IDirect3DIndexBuffer9** out, void*)
{
  // The index format must be one of two widths, 16 or 32 bits.
  if (!out || length == 0 || (format != D3DFMT_INDEX16 && format != D3DFMT_INDEX32)) return D3DERR_INVALIDCALL;
  if (pool_in_video_memory(pool) && !impl_->reserve_video(length)) return D3DERR_OUTOFVIDEOMEMORY;
  *out = new IDirect3DIndexBuffer9(this, {format, D3DRTYPE_INDEXBUFFER, usage, pool, length});
  return S_OK;
}

namespace {

// Shared body of the render target, depth and plain surface creators. A depth format becomes a
// renderbuffer without an image store; other formats get a store that the surface owns, backed by
// a GL texture if the pool lies in video memory.
HRESULT make_plain(IDirect3DDevice9Ex* dev, D3DDeviceImpl& d, uint32_t width, uint32_t height, D3DFORMAT format,
                   D3DPOOL pool, uint32_t usage, IDirect3DSurface9** out)
{
  d.frame_opened();  // a new surface may stand where a freed one stood
  if (!out) return D3DERR_INVALIDCALL;
  *out = nullptr;
  if (width == 0 || height == 0 || width > 16384 || height > 16384) return D3DERR_INVALIDCALL;
  if (d.d3d->refuses(format)) return D3DERR_NOTAVAILABLE;
  const D3DSURFACE_DESC desc{format, D3DRTYPE_SURFACE, usage, pool, 0, 0, width, height};
  auto store = std::make_unique<D3DImageStore>();
  store->format = format;
  store->width = width;
  store->height = height;
  store->pool = pool;
  if (d3d_is_depth_format(format)) {
    // Booked at 4 bytes per pixel for every depth format, D16 included.
    if (!d.reserve_video(uint64_t(width) * height * 4)) return D3DERR_OUTOFVIDEOMEMORY;
    d.touch();
    // The null store marks a depth surface: UpdateSurface, StretchRect, ColorFill and
    // GetRenderTargetData test store() and refuse it, while SetDepthStencilSurface asks for the
    // renderbuffer.
    IDirect3DSurface9* s = D3DDeviceImpl::make_surface(dev, desc, nullptr, nullptr);
    GLuint rb = 0;
    glGenRenderbuffers(1, &rb);
    glBindRenderbuffer(GL_RENDERBUFFER, rb);
    // D16 is the one format without stencil. bind_framebuffer makes the same distinction when it
    // picks the attachment point, so the two have to change together.
    glRenderbufferStorage(GL_RENDERBUFFER, format == D3DFMT_D16 ? GL_DEPTH_COMPONENT16 : GL_DEPTH24_STENCIL8,
                          GLsizei(width), GLsizei(height));
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    D3DDeviceImpl::set_renderbuffer(s, rb);
    *out = s;
    return S_OK;
  }
  GlFormat f;
  if (!gl_format_of(format, &f)) return D3DERR_INVALIDCALL;
  const bool gpu = pool_in_video_memory(pool);
  if (gpu) {
    if (!d.reserve_video(uint64_t(width) * height * d3d_pixel_bytes(format))) return D3DERR_OUTOFVIDEOMEMORY;
    d.touch();
    glGenTextures(1, &store->gl_tex);
    store->gl_target = store->gl_bind_target = GL_TEXTURE_2D;
    // The texture is set up on unit 15 and unit 0 is made active again afterwards, so the texture
    // bound to unit 0 stays in place.
    glActiveTexture(GL_TEXTURE0 + 15);
    glBindTexture(GL_TEXTURE_2D, store->gl_tex);
    // GL assumes a long mip chain by default. With a single level and no limit, the texture would
    // be incomplete under a mipmapping filter.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, f.swizzle);
    glTexImage2D(GL_TEXTURE_2D, 0, GLint(f.internal), GLsizei(width), GLsizei(height), 0, f.format, f.type, nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
  }
  store_allocate(*store);
  *out = D3DDeviceImpl::make_surface(dev, desc, nullptr, nullptr);
  // The store moves into the surface, and the local pointer is empty from here on.
  D3DDeviceImpl::set_own_store(*out, std::move(store));
  return S_OK;
}

}  // namespace

void D3DDeviceImpl::set_renderbuffer(IDirect3DSurface9* s, GLuint rb) { s->renderbuffer_ = rb; }

// own_ holds the ownership and store_ is the pointer the rest of the code reads. The move comes
// first, so store_ is taken from the new owner. The store lives as long as the surface.
void D3DDeviceImpl::set_own_store(IDirect3DSurface9* s, std::unique_ptr<D3DImageStore> store)
{
  s->own_ = std::move(store);
  s->store_ = s->own_.get();
}

HRESULT IDirect3DDevice9Ex::CreateRenderTarget(uint32_t width, uint32_t height, D3DFORMAT format, D3DMULTISAMPLE_TYPE,
                                               uint32_t, BOOL, IDirect3DSurface9** out, void*)
{
  // The multisample type, quality and lockable arguments are ignored. The default pool puts the
  // image in video memory, which SetRenderTarget requires.
  return make_plain(this, *impl_, width, height, format, D3DPOOL_DEFAULT, D3DUSAGE_RENDERTARGET, out);
}

HRESULT IDirect3DDevice9Ex::CreateDepthStencilSurface(uint32_t width, uint32_t height, D3DFORMAT format,
                                                      D3DMULTISAMPLE_TYPE, uint32_t, BOOL, IDirect3DSurface9** out,
                                                      void*)
{
  // Nulls *out itself because make_plain, which does so otherwise, is not reached.
  if (!d3d_is_depth_format(format)) {
    if (out) *out = nullptr;
    return D3DERR_INVALIDCALL;
  }
  return make_plain(this, *impl_, width, height, format, D3DPOOL_DEFAULT, D3DUSAGE_DEPTHSTENCIL, out);
}

HRESULT IDirect3DDevice9Ex::CreateOffscreenPlainSurface(uint32_t width, uint32_t height, D3DFORMAT format, D3DPOOL pool,
                                                        IDirect3DSurface9** out, void*)
{
  if (d3d_is_depth_format(format)) {
    if (out) *out = nullptr;
    return D3DERR_INVALIDCALL;
  }
  return make_plain(this, *impl_, width, height, format, pool, 0, out);
}

// ---- copies -----------------------------------------------------------------------

namespace {

// Right and bottom are exclusive, and empty or reversed rectangles fail. On a 256 by 256 surface a
// right edge of 256 passes and 257 does not. The callers depend on this before they cast
// coordinates to unsigned.
bool rect_inside(const RECT& r, uint32_t w, uint32_t h)
{
  return r.left >= 0 && r.top >= 0 && r.left < r.right && r.top < r.bottom && r.right <= LONG(w) && r.bottom <= LONG(h);
}

// Copies through a tightly packed block in main memory, converting if the formats differ. The
// destination range is checked here, but the source rectangle must already lie inside src. With a
// destination 256 wide, dx 200 and w 64 reach 264 and are refused.
HRESULT copy_store(D3DImageStore& dst, uint32_t dx, uint32_t dy, const D3DImageStore& src, const RECT& r)
{
  const uint32_t w = uint32_t(r.right - r.left), h = uint32_t(r.bottom - r.top);
  if (dx + w > dst.width || dy + h > dst.height) return D3DERR_INVALIDCALL;
  // The whole source is read before the first write, so a copy within one store stays correct even
  // where the rectangles overlap.
  std::vector<uint8_t> tmp(size_t(w) * h * src.bpp());
  store_read(src, uint32_t(r.left), uint32_t(r.top), w, h, tmp.data(), size_t(w) * src.bpp());
  if (dst.format != src.format) {
    std::vector<uint8_t> conv(size_t(w) * h * dst.bpp());
    d3d_convert_rows(dst.format, conv.data(), size_t(w) * dst.bpp(), src.format, tmp.data(), size_t(w) * src.bpp(), w,
                     h);
    tmp.swap(conv);
  }
  store_write(dst, dx, dy, w, h, tmp.data(), size_t(w) * dst.bpp());
  return S_OK;
}

}  // namespace

// Both surfaces need a store, which leaves out depth surfaces, and equal formats: copy_store could
// convert, but that path is not open from here. A null rectangle means the whole source and a null
// point the top left corner.
HRESULT IDirect3DDevice9Ex::UpdateSurface(IDirect3DSurface9* src, const RECT* src_rect, IDirect3DSurface9* dst,
                                          const POINT* dst_point)
{
  if (!src || !dst || !src->store() || !dst->store()) return D3DERR_INVALIDCALL;
  if (src->desc().Format != dst->desc().Format) return D3DERR_INVALIDCALL;
  const RECT r = src_rect ? *src_rect : RECT{0, 0, LONG(src->desc().Width), LONG(src->desc().Height)};
  if (!rect_inside(r, src->desc().Width, src->desc().Height)) return D3DERR_INVALIDCALL;
  const LONG x = dst_point ? dst_point->x : 0, y = dst_point ? dst_point->y : 0;
  if (x < 0 || y < 0) return D3DERR_INVALIDCALL;
  // Both calls come before the pixels change, so that draws already given are dealt with against
  // the old content. The write is not part of a frame's print, so the frame can no longer be
  // compared with the shown one.
  impl_->touch();
  impl_->frame_opened();
  return copy_store(*dst->store(), uint32_t(x), uint32_t(y), *src->store(), r);
}

// Copies the levels both textures have, for each face. The type, format and top level size must
// agree, and from there equal levels have equal sizes. A source with 1 level and a destination
// with 9 updates level 0 alone.
HRESULT IDirect3DDevice9Ex::UpdateTexture(IDirect3DBaseTexture9* src, IDirect3DBaseTexture9* dst)
{
  if (!src || !dst || src->GetType() != dst->GetType()) return D3DERR_INVALIDCALL;
  const D3DSURFACE_DESC& a = src->level_desc(0);
  const D3DSURFACE_DESC& b = dst->level_desc(0);
  if (a.Format != b.Format || a.Width != b.Width || a.Height != b.Height) return D3DERR_INVALIDCALL;
  // A held copy into the source has not been carried out yet. Reading now would pick up the old
  // pixels, so the frame is opened first.
  if (impl_->holds_copy_into(src)) impl_->frame_opened();
  // Announced before the pixels change. Unlike UpdateSurface, this does not open the frame by
  // itself, so a texture update can leave the frame comparable.
  impl_->content_changing(dst);
  const uint32_t faces = src->GetType() == D3DRTYPE_CUBETEXTURE ? 6 : 1;
  const uint32_t levels = std::min(src->GetLevelCount(), dst->GetLevelCount());
  for (uint32_t f = 0; f < faces; ++f) {
    for (uint32_t l = 0; l < levels; ++l) {
      D3DImageStore* s = src->store(f, l);
      copy_store(*dst->store(f, l), 0, 0, *s, RECT{0, 0, LONG(s->width), LONG(s->height)});
    }
  }
  return S_OK;
}

// Reads a target back into another surface of exactly the same size and format. Gathered and held
// draws are dealt with first, or the caller would get a picture without them.
HRESULT IDirect3DDevice9Ex::GetRenderTargetData(IDirect3DSurface9* rt, IDirect3DSurface9* dst)
{
  if (!rt || !dst || !rt->store() || !dst->store()) return D3DERR_INVALIDCALL;
  const D3DSURFACE_DESC& a = rt->desc();
  const D3DSURFACE_DESC& b = dst->desc();
  if (a.Width != b.Width || a.Height != b.Height || a.Format != b.Format) return D3DERR_INVALIDCALL;
  impl_->touch();
  impl_->frame_opened();
  return copy_store(*dst->store(), 0, 0, *rt->store(), RECT{0, 0, LONG(a.Width), LONG(a.Height)});
}

// Scaling copy on the GPU, so both stores must be there. Rectangles must lie inside their
// surfaces; they are not clipped. A filter other than D3DTEXF_LINEAR counts as nearest.
HRESULT IDirect3DDevice9Ex::StretchRect(IDirect3DSurface9* src, const RECT* src_rect, IDirect3DSurface9* dst,
                                        const RECT* dst_rect, uint32_t filter)
{
  if (!src || !dst || !src->store() || !dst->store() || !src->store()->gpu() || !dst->store()->gpu())
    return D3DERR_INVALIDCALL;
  const RECT s = src_rect ? *src_rect : RECT{0, 0, LONG(src->desc().Width), LONG(src->desc().Height)};
  const RECT d = dst_rect ? *dst_rect : RECT{0, 0, LONG(dst->desc().Width), LONG(dst->desc().Height)};
  if (!rect_inside(s, src->desc().Width, src->desc().Height) || !rect_inside(d, dst->desc().Width, dst->desc().Height))
    return D3DERR_INVALIDCALL;
  D3DDeviceImpl& i = *impl_;
  i.touch();
  const GLenum gl_filter = filter == D3DTEXF_LINEAR ? GL_LINEAR : GL_NEAREST;
  // A copy of the held frame into a texture waits with the frame, in order
  // among its ops: held draws before it that sample the texture see what it
  // held before, as their prints say. The frame stays comparable with the
  // last one shown (two menu boxes softening their backdrops through one
  // texture would otherwise open every frame).
  const IDirect3DBaseTexture9* texture = dst->container_;
  // Holding is limited to copies from the back buffer into a 2D texture. Cube faces, plain
  // surfaces and copies within the same store take the direct path below.
  if (i.frame_kind == D3DDeviceImpl::FrameKind::determined && i.back_buffer && src->store() == i.back_buffer->store() &&
      texture && texture->GetType() == D3DRTYPE_TEXTURE && dst->store() != src->store()) {
    i.hold_copy(texture, dst->store(), s, d, gl_filter);
    return S_OK;
  }
  // The direct copy reads the source now, so the held work that belongs in it may wait no longer.
  i.frame_opened();
  i.blit(*src->store(), s, *dst->store(), d, gl_filter);
  return S_OK;
}

// Asks whether StretchRect with these arguments would alter the destination, without copying.
// Cases it cannot judge answer true, so a caller who copies on true does at worst a needless copy.
bool IDirect3DDevice9Ex::StretchRectWouldChange(IDirect3DSurface9* src, const RECT* src_rect, IDirect3DSurface9* dst,
                                                const RECT* dst_rect, uint32_t filter)
{
  if (!src || !dst || !src->store() || !dst->store()) return true;
  D3DDeviceImpl& i = *impl_;
  // The draws still gathering are part of what the copy would take.
  i.touch();
  const IDirect3DBaseTexture9* texture = dst->container_;
  if (!i.back_buffer || src->store() != i.back_buffer->store() || !texture || texture->GetType() != D3DRTYPE_TEXTURE)
    return true;
  const RECT s = src_rect ? *src_rect : RECT{0, 0, LONG(src->desc().Width), LONG(src->desc().Height)};
  const RECT d = dst_rect ? *dst_rect : RECT{0, 0, LONG(dst->desc().Width), LONG(dst->desc().Height)};
  return i.copy_would_change(texture, dst->store(), s, d, filter == D3DTEXF_LINEAR ? GL_LINEAR : GL_NEAREST);
}

// Uses two framebuffers of its own, leaving the attachments of the drawing one alone. The scissor
// test is turned off because it would cut a blit. The flags at the end bring the drawing states
// back.
void D3DDeviceImpl::blit(const D3DImageStore& from, const RECT& s, const D3DImageStore& to, const RECT& d,
                         GLenum filter)
{
  glBindFramebuffer(GL_READ_FRAMEBUFFER, read_fbo);
  attach_color(GL_READ_FRAMEBUFFER, &from);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, draw_fbo);
  attach_color(GL_DRAW_FRAMEBUFFER, &to);
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glBlitFramebuffer(s.left, s.top, s.right, s.bottom, d.left, d.top, d.right, d.bottom, GL_COLOR_BUFFER_BIT, filter);
  fbo_dirty = gl_dirty = true;
}

// Builds the filled block in memory and writes it in one go, which works for surfaces inside and
// outside video memory. A null rectangle fills the whole surface.
HRESULT IDirect3DDevice9Ex::ColorFill(IDirect3DSurface9* surface, const RECT* rect, D3DCOLOR color)
{
  if (!surface || !surface->store()) return D3DERR_INVALIDCALL;
  D3DImageStore& st = *surface->store();
  const RECT r = rect ? *rect : RECT{0, 0, LONG(st.width), LONG(st.height)};
  if (!rect_inside(r, st.width, st.height)) return D3DERR_INVALIDCALL;
  impl_->touch();
  impl_->frame_opened();
  float c[4];
  d3d_color_to_float(color, c);
  const uint32_t bpp = st.bpp(), w = uint32_t(r.right - r.left), h = uint32_t(r.bottom - r.top);
  std::vector<uint8_t> px(bpp);
  d3d_encode_pixel(st.format, c, px.data());
  // One row pixel by pixel, then the others as copies of it: a page-sized
  // fill is done often enough for the per-pixel loop to show.
  const size_t row = size_t(w) * bpp;
  std::vector<uint8_t> block(row * h);
  // For 3 by 2 pixels of 4 bytes, row is 12 and block 24: this loop writes at 0, 4 and 8, and the
  // next copies those 12 bytes to offset 12.
  for (size_t i = 0; i < row; i += bpp) std::memcpy(&block[i], px.data(), bpp);
  for (uint32_t y = 1; y < h; ++y) std::memcpy(&block[y * row], block.data(), row);
  store_write(st, uint32_t(r.left), uint32_t(r.top), w, h, block.data(), row);
  return S_OK;
}

// Clears the part of each rectangle that lies within the viewport and, if the scissor test is on,
// within the scissor. With a viewport from 0 to 800, a scissor from 100 to 500 and a rectangle
// from 400 to 900, the columns 400 to 499 are cleared.
HRESULT IDirect3DDevice9Ex::Clear(uint32_t count, const RECT* rects, uint32_t flags, D3DCOLOR color, float z,
                                  uint32_t stencil)
{
  D3DDeviceImpl& d = *impl_;
  if ((count && !rects) || !flags) return D3DERR_INVALIDCALL;
  d.touch();
  // A lost device accepts the call and clears nothing, so callers need not handle an error here.
  if (d.coop != D3DDeviceImpl::Coop::ok) return S_OK;
  RECT area{LONG(d.viewport.X), LONG(d.viewport.Y), LONG(d.viewport.X + d.viewport.Width),
            LONG(d.viewport.Y + d.viewport.Height)};
  if (d.rs[D3DRS_SCISSORTESTENABLE]) {
    area.left = std::max(area.left, d.scissor.left);
    area.top = std::max(area.top, d.scissor.top);
    area.right = std::min(area.right, d.scissor.right);
    area.bottom = std::min(area.bottom, d.scissor.bottom);
  }
  // Without rectangles the loop runs once over the whole area.
  const uint32_t n = count ? count : 1;
  for (uint32_t i = 0; i < n; ++i) {
    RECT r = area;
    if (count) {
      r.left = std::max(r.left, rects[i].left);
      r.top = std::max(r.top, rects[i].top);
      r.right = std::min(r.right, rects[i].right);
      r.bottom = std::min(r.bottom, rects[i].bottom);
    }
    // A rectangle entirely outside the area is passed over and is not an error.
    if (r.right <= r.left || r.bottom <= r.top) continue;
    const D3DSURFACE_DESC* rt = d.render_target ? &d.render_target->desc() : nullptr;
    const bool whole = rt && r.left == 0 && r.top == 0 && r.right == LONG(rt->Width) && r.bottom == LONG(rt->Height);
    // Entered in the frame's print before the choice below, whether the clear is held or carried
    // out at once. Clears of the back buffer in a determined frame are held with its draws, which
    // keeps them in order.
    d.print_clear(flags, color, z, stencil, r, whole);
    if (d.frame_kind == D3DDeviceImpl::FrameKind::determined && d.render_target == d.back_buffer)
      d.defer_clear(flags, color, z, stencil, r, whole);
    else
      d.execute_clear(flags, color, z, stencil, r, whole);
  }
  return S_OK;
}

// Carries out one clear. glClear obeys the write masks and the scissor, so the mask of each buffer
// to be cleared is opened first; a mask left closed by a draw would make the clear do nothing.
// Depth and stencil flags are dropped when there is no depth surface.
void D3DDeviceImpl::execute_clear(uint32_t flags, D3DCOLOR color, float z, uint32_t stencil, const RECT& r, bool whole)
{
  bind_framebuffer();
  GLbitfield bits = 0;
  if (flags & D3DCLEAR_TARGET) {
    float c[4];
    d3d_color_to_float(color, c);
    glClearColor(c[0], c[1], c[2], c[3]);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    bits |= GL_COLOR_BUFFER_BIT;
  }
  if ((flags & D3DCLEAR_ZBUFFER) && depth_stencil) {
    glClearDepth(std::clamp(z, 0.0f, 1.0f));
    glDepthMask(GL_TRUE);
    bits |= GL_DEPTH_BUFFER_BIT;
  }
  if ((flags & D3DCLEAR_STENCIL) && depth_stencil) {
    glClearStencil(GLint(stencil & 0xFF));
    glStencilMask(0xFF);
    bits |= GL_STENCIL_BUFFER_BIT;
  }
  // A clear of the whole target goes without the scissor: GL clears it
  // faster that way.
  if (whole) {
    glDisable(GL_SCISSOR_TEST);
  } else {
    glEnable(GL_SCISSOR_TEST);
    // The top edge goes to GL unflipped: row 0 of a target is Direct3D's top row.
    glScissor(r.left, r.top, r.right - r.left, r.bottom - r.top);
  }
  glClear(bits);
  // The masks and the scissor no longer match the render states, so the next draw has to set them
  // again.
  gl_dirty = true;
}

// Clears many rectangles to the same values with one draw of rect_clear. If that reports failure,
// they are cleared one at a time, with the scissor on. A render target must be set, as its size is
// read without a test.
void D3DDeviceImpl::clear_rects(uint32_t flags, D3DCOLOR color, float z, uint32_t stencil,
                                const std::vector<RECT>& rects)
{
  bind_framebuffer();
  GLbitfield bits = 0;
  if (flags & D3DCLEAR_TARGET) bits |= GL_COLOR_BUFFER_BIT;
  if ((flags & D3DCLEAR_ZBUFFER) && depth_stencil) bits |= GL_DEPTH_BUFFER_BIT;
  if ((flags & D3DCLEAR_STENCIL) && depth_stencil) bits |= GL_STENCIL_BUFFER_BIT;
  float c[4];
  d3d_color_to_float(color, c);
  const D3DSURFACE_DESC& target = render_target->desc();
  if (rect_clear.draw(rects, int(target.Width), int(target.Height), bits, c, std::clamp(z, 0.0f, 1.0f),
                      GLint(stencil & 0xFF))) {
    // The draw left its own program and states bound.
    gl_dirty = true;
    // Makes the cached program name differ from the program a next draw needs, so that it is bound
    // again.
    bound_program = 0;
    return;
  }
  for (const RECT& r : rects) execute_clear(flags, color, z, stencil, r, false);
}

// ---- targets ------------------------------------------------------------------------

HRESULT IDirect3DDevice9Ex::GetBackBuffer(uint32_t, uint32_t index, uint32_t, IDirect3DSurface9** out)
{
  // One back buffer exists whatever BackBufferCount says, so an index other than 0 is refused.
  if (!out || index != 0 || !impl_->back_buffer) return D3DERR_INVALIDCALL;
  impl_->back_buffer->AddRef();
  *out = impl_->back_buffer;
  return S_OK;
}

HRESULT IDirect3DDevice9Ex::SetRenderTarget(uint32_t index, IDirect3DSurface9* surface)
{
  D3DDeviceImpl& d = *impl_;
  // There is a single target. Clearing a higher index is accepted, as nothing is bound there, but
  // setting one is an error.
  if (index != 0) return surface ? D3DERR_INVALIDCALL : S_OK;
  if (!surface || !(surface->desc().Usage & D3DUSAGE_RENDERTARGET) || !surface->store() || !surface->store()->gpu())
    return D3DERR_INVALIDCALL;
  // Gathered draws belong to the old target and are passed on before it is replaced.
  d.touch();
  // The reference is taken before the old one is dropped: setting the target that is already bound
  // could otherwise free it in between.
  surface->AddRef();
  d3d_release(d.render_target);
  d.render_target = surface;
  // A new target resets the viewport and scissor to its full size, so a caller who wants a smaller
  // viewport sets it after this call.
  d.viewport = {0, 0, surface->desc().Width, surface->desc().Height, 0.0f, 1.0f};
  d.scissor = {0, 0, LONG(surface->desc().Width), LONG(surface->desc().Height)};
  d.fbo_dirty = d.gl_dirty = true;
  ++d.uniform_version;
  return S_OK;
}

HRESULT IDirect3DDevice9Ex::GetRenderTarget(uint32_t index, IDirect3DSurface9** out)
{
  if (!out) return D3DERR_INVALIDCALL;
  *out = nullptr;
  if (index != 0 || !impl_->render_target) return D3DERR_NOTFOUND;
  impl_->render_target->AddRef();
  *out = impl_->render_target;
  return S_OK;
}

// Accepts null to work without depth. A surface must have a renderbuffer, which refuses colour
// surfaces. The viewport stays as it is, unlike with a new render target.
HRESULT IDirect3DDevice9Ex::SetDepthStencilSurface(IDirect3DSurface9* surface)
{
  D3DDeviceImpl& d = *impl_;
  if (surface && !surface->gl_renderbuffer()) return D3DERR_INVALIDCALL;
  if (surface == d.depth_stencil) return S_OK;
  d.touch();
  if (surface) surface->AddRef();
  d3d_release(d.depth_stencil);
  d.depth_stencil = surface;
  d.fbo_dirty = true;
  return S_OK;
}

HRESULT IDirect3DDevice9Ex::GetDepthStencilSurface(IDirect3DSurface9** out)
{
  if (!out) return D3DERR_INVALIDCALL;
  *out = impl_->depth_stencil;
  if (!*out) return D3DERR_NOTFOUND;
  (*out)->AddRef();
  return S_OK;
}

// Binds the drawing framebuffer every time, since blits and presents bind others, but renews its
// attachments only when fbo_dirty says they changed.
void D3DDeviceImpl::bind_framebuffer()
{
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  if (!fbo_dirty) return;
  attach_color(GL_FRAMEBUFFER, render_target ? render_target->store() : nullptr);
  const GLuint rb = depth_stencil ? depth_stencil->gl_renderbuffer() : 0;
  const bool has_stencil = depth_stencil && depth_stencil->desc().Format != D3DFMT_D16;
  // Depth and stencil are detached together first. When a D24S8 surface gives way to a D16 one,
  // just the depth point is filled below, and the old stencil would stay attached without this.
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, has_stencil ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
                            GL_RENDERBUFFER, rb);
  fbo_dirty = false;
}

// ---- states -----------------------------------------------------------------------------

namespace {

// Points to a vector owned by the caller; null turns logging off.
std::vector<d3d9_state_call>* g_state_log = nullptr;

void log_state(d3d9_state_call::kind type, bool set, uint32_t unit, uint32_t state, uint32_t value)
{
  if (g_state_log) g_state_log->push_back({type, set, unit, state, value});
}

}  // namespace

// The vector must stay alive until this is called again with null or another vector. Sets are
// logged before their checks, so refused and repeated ones appear too; reads are logged when they
// succeed.
void d3d9_log_state_calls(std::vector<d3d9_state_call>* log) { g_state_log = log; }

// The pattern of the state setters: an equal value returns early and leaves the batch gathering, a
// new one first calls keep_batch_states, then is stored, then marks what depends on it.
// keep_batch_states must come before the write, because the gathered draws need the old value.
HRESULT IDirect3DDevice9Ex::SetRenderState(D3DRENDERSTATETYPE state, uint32_t value)
{
  log_state(d3d9_state_call::kind::render, true, 0, state, value);
  D3DDeviceImpl& d = *impl_;
  if (state >= d.rs.size()) return D3DERR_INVALIDCALL;
  if (state == D3DRS_FOGVERTEXMODE && value != D3DFOG_NONE && d.d3d->refuses_vertex_fog()) return D3DERR_INVALIDCALL;
  if (d.rs[state] == value) return S_OK;
  d.keep_batch_states();
  d.rs[state] = value;
  d.gl_dirty = d.ffp_dirty = true;
  ++d.uniform_version;
  return S_OK;
}

HRESULT IDirect3DDevice9Ex::GetRenderState(D3DRENDERSTATETYPE state, uint32_t* value)
{
  if (!value || state >= impl_->rs.size() || impl_->reads_fail) return D3DERR_INVALIDCALL;
  *value = impl_->rs[state];
  log_state(d3d9_state_call::kind::render, false, 0, state, *value);
  return S_OK;
}

HRESULT IDirect3DDevice9Ex::SetSamplerState(uint32_t sampler, D3DSAMPLERSTATETYPE state, uint32_t value)
{
  log_state(d3d9_state_call::kind::sampler, true, sampler, state, value);
  D3DDeviceImpl& d = *impl_;
  if (sampler >= D3D_MAX_SAMPLERS || state >= D3D_SAMPLER_STATE_COUNT) return D3DERR_INVALIDCALL;
  if (d.ss[sampler][state] == value) return S_OK;
  d.keep_batch_states();
  d.ss[sampler][state] = value;
  // Marks this sampler alone: sampler 3 sets bit 0x8. Uniforms and the fixed-function setup do not
  // depend on it.
  d.sampler_dirty |= 1u << sampler;
  return S_OK;
}

HRESULT IDirect3DDevice9Ex::GetSamplerState(uint32_t sampler, D3DSAMPLERSTATETYPE state, uint32_t* value)
{
  if (!value || sampler >= D3D_MAX_SAMPLERS || state >= D3D_SAMPLER_STATE_COUNT || impl_->reads_fail)
    return D3DERR_INVALIDCALL;
  *value = impl_->ss[sampler][state];
  log_state(d3d9_state_call::kind::sampler, false, sampler, state, *value);
  return S_OK;
}

HRESULT IDirect3DDevice9Ex::SetTextureStageState(uint32_t stage, D3DTEXTURESTAGESTATETYPE state, uint32_t value)
{
  log_state(d3d9_state_call::kind::stage, true, stage, state, value);
  D3DDeviceImpl& d = *impl_;
  if (stage >= D3D_MAX_STAGES || state >= D3D_STAGE_STATE_COUNT) return D3DERR_INVALIDCALL;
  if (d.tss[stage][state] == value) return S_OK;
  d.keep_batch_states();
  d.tss[stage][state] = value;
  d.ffp_dirty = true;
  ++d.uniform_version;
  return S_OK;
}

HRESULT IDirect3DDevice9Ex::GetTextureStageState(uint32_t stage, D3DTEXTURESTAGESTATETYPE state, uint32_t* value)
{
  if (!value || stage >= D3D_MAX_STAGES || state >= D3D_STAGE_STATE_COUNT || impl_->reads_fail)
    return D3DERR_INVALIDCALL;
  *value = impl_->tss[stage][state];
  log_state(d3d9_state_call::kind::stage, false, stage, state, *value);
  return S_OK;
}

HRESULT IDirect3DDevice9Ex::SetTexture(uint32_t stage, IDirect3DBaseTexture9* texture)
{
  D3DDeviceImpl& d = *impl_;
  if (stage >= D3D_MAX_SAMPLERS) return D3DERR_INVALIDCALL;
  if (d.textures[stage] == texture) return S_OK;
  // Comes before the release, since the gathered draws still use the old texture and this may be
  // its last reference.
  d.keep_batch_states();
  if (texture) texture->AddRef();
  d3d_release(d.textures[stage]);
  d.textures[stage] = texture;
  d.ffp_dirty = true;
  return S_OK;
}

HRESULT IDirect3DDevice9Ex::GetTexture(uint32_t stage, IDirect3DBaseTexture9** out)
{
  if (!out || stage >= D3D_MAX_SAMPLERS) return D3DERR_INVALIDCALL;
  *out = impl_->textures[stage];
  if (*out) (*out)->AddRef();
  return S_OK;
}

namespace {
// Finds the stored matrix for a transform state, or null for one the device does not keep; the
// callers turn null into an error. D3DTS_TEXTURE0 + 2 leads to tex_matrix[2].
D3DMATRIX* transform_slot(D3DDeviceImpl& d, D3DTRANSFORMSTATETYPE state)
{
  if (state == D3DTS_WORLD) return &d.world;
  if (state == D3DTS_VIEW) return &d.view;
  if (state == D3DTS_PROJECTION) return &d.proj;
  if (state >= D3DTS_TEXTURE0 && state < D3DTS_TEXTURE0 + 8) return &d.tex_matrix[state - D3DTS_TEXTURE0];
  return nullptr;
}
}  // namespace

HRESULT IDirect3DDevice9Ex::SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix)
{
  D3DDeviceImpl& d = *impl_;
  D3DMATRIX* slot = transform_slot(d, state);
  if (!matrix || !slot) return D3DERR_INVALIDCALL;
  if (std::memcmp(slot, matrix, sizeof *matrix) == 0) return S_OK;
  // Sprites placed in screen pixels do not see these matrices: a new one
  // between them leaves their batch gathering. Models keep gathering too,
  // each in a slot of its own.
  const bool placing = state == D3DTS_WORLD || state == D3DTS_VIEW || state == D3DTS_PROJECTION;
  const bool slotted = state == D3DTS_WORLD && d.batch_gathers_models();
  // A texture matrix ends the batch's use of the live states in any case. View and projection do
  // so if the batch reads transforms, and world does so if it reads them without gathering models.
  if (!placing || (d.batch_reads_transforms() && !slotted)) d.keep_batch_states();
  *slot = *matrix;
  // The world matrix has a version of its own, so moving from model to model does not mark the
  // other uniforms stale.
  if (state == D3DTS_WORLD)
    ++d.world_version;
  else
    ++d.uniform_version;
  return S_OK;
}

HRESULT IDirect3DDevice9Ex::GetTransform(D3DTRANSFORMSTATETYPE state, D3DMATRIX* matrix)
{
  D3DMATRIX* slot = transform_slot(*impl_, state);
  if (!matrix || !slot || impl_->reads_fail) return D3DERR_INVALIDCALL;
  *matrix = *slot;
  return S_OK;
}

HRESULT IDirect3DDevice9Ex::SetClipPlane(uint32_t index, const float* plane)
{
  D3DDeviceImpl& d = *impl_;
  // A single plane is kept. The caller must supply as many floats as clip_plane holds.
  if (index != 0 || !plane) return D3DERR_INVALIDCALL;
  if (std::memcmp(d.clip_plane.data(), plane, sizeof d.clip_plane) == 0) return S_OK;
  d.keep_batch_states();
  std::memcpy(d.clip_plane.data(), plane, sizeof d.clip_plane);
  ++d.uniform_version;
  return S_OK;
}

HRESULT IDirect3DDevice9Ex::GetClipPlane(uint32_t index, float* plane)
{
  if (index != 0 || !plane || impl_->reads_fail) return D3DERR_INVALIDCALL;
  std::memcpy(plane, impl_->clip_plane.data(), sizeof impl_->clip_plane);
  return S_OK;
}

HRESULT IDirect3DDevice9Ex::SetViewport(const D3DVIEWPORT9* vp)
{
  D3DDeviceImpl& d = *impl_;
  if (!vp || vp->Width == 0 || vp->Height == 0) return D3DERR_INVALIDCALL;
  // Compared byte by byte, so 0.0 and -0.0 count as different. That costs a needless update but
  // never misses a change.
  if (std::memcmp(&d.viewport, vp, sizeof *vp) == 0) return S_OK;
  d.keep_batch_states();
  d.viewport = *vp;
  d.gl_dirty = true;
  ++d.uniform_version;
  return S_OK;
}

HRESULT IDirect3DDevice9Ex::GetViewport(D3DVIEWPORT9* vp)
{
  if (!vp) return D3DERR_INVALIDCALL;
  *vp = impl_->viewport;
  return S_OK;
}

HRESULT IDirect3DDevice9Ex::SetScissorRect(const RECT* rect)
{
  D3DDeviceImpl& d = *impl_;
  // An empty rectangle is allowed, unlike in rect_inside: with the scissor test on, Clear then
  // finds no area and does nothing.
  if (!rect || rect->left > rect->right || rect->top > rect->bottom) return D3DERR_INVALIDCALL;
  if (std::memcmp(&d.scissor, rect, sizeof *rect) == 0) return S_OK;
  d.keep_batch_states();
  d.scissor = *rect;
  d.gl_dirty = true;
  return S_OK;
}

HRESULT IDirect3DDevice9Ex::GetScissorRect(RECT* rect)
{
  if (!rect || impl_->reads_fail) return D3DERR_INVALIDCALL;
  *rect = impl_->scissor;
  return S_OK;
}

HRESULT IDirect3DDevice9Ex::SetLight(uint32_t index, const D3DLIGHT9* light)
{
  D3DDeviceImpl& d = *impl_;
  if (!light || index >= d.lights.size() || !valid_light(*light)) return D3DERR_INVALIDCALL;
  if (std::memcmp(&d.lights[index], light, sizeof *light) == 0) return S_OK;
  d.keep_batch_states();
  d.lights[index] = *light;
  d.ffp_dirty = true;
  ++d.uniform_version;
  return S_OK;
}

HRESULT IDirect3DDevice9Ex::GetLight(uint32_t index, D3DLIGHT9* light)
{
  if (!light || index >= impl_->lights.size() || impl_->reads_fail) return D3DERR_INVALIDCALL;
  *light = impl_->lights[index];
  return S_OK;
}

HRESULT IDirect3DDevice9Ex::LightEnable(uint32_t index, BOOL enable)
{
  D3DDeviceImpl& d = *impl_;
  if (index >= d.light_on.size()) return D3DERR_INVALIDCALL;
  // enable is reduced to true or false first, so 1 and 5 are the same setting.
  if (d.light_on[index] == (enable != 0)) return S_OK;
  d.keep_batch_states();
  d.light_on[index] = enable != 0;
  d.ffp_dirty = true;
  ++d.uniform_version;
  return S_OK;
}

HRESULT IDirect3DDevice9Ex::GetLightEnable(uint32_t index, BOOL* enable)
{
  if (!enable || index >= impl_->light_on.size() || impl_->reads_fail) return D3DERR_INVALIDCALL;
  *enable = impl_->light_on[index] ? TRUE : FALSE;
  return S_OK;
}

HRESULT IDirect3DDevice9Ex::SetMaterial(const D3DMATERIAL9* material)
{
  if (!material) return D3DERR_INVALIDCALL;
  // Each model's subsets set their material again: an equal one leaves the
  // batch gathering and the uniforms as they were.
  if (std::memcmp(&impl_->material, material, sizeof *material) == 0) return S_OK;
  // A batch that gathers models goes on through a change of material, as it does through a new
  // world matrix.
  if (!impl_->batch_gathers_models()) impl_->keep_batch_states();
  impl_->material = *material;
  ++impl_->uniform_version;
  return S_OK;
}

HRESULT IDirect3DDevice9Ex::GetMaterial(D3DMATERIAL9* material)
{
  if (!material || impl_->reads_fail) return D3DERR_INVALIDCALL;
  *material = impl_->material;
  return S_OK;
}

HRESULT IDirect3DDevice9Ex::SetFVF(uint32_t fvf)
{
  D3DDeviceImpl& d = *impl_;
  if (d.fvf == fvf) return S_OK;
  // The gathered draws keep their own format, and the next draw of another
  // one sends them: a format set and put back between quads leaves their
  // batch gathering.
  d.fvf = fvf;
  d.ffp_dirty = true;
  return S_OK;
}

HRESULT IDirect3DDevice9Ex::GetFVF(uint32_t* fvf)
{
  if (!fvf) return D3DERR_INVALIDCALL;
  *fvf = impl_->fvf;
  return S_OK;
}

HRESULT IDirect3DDevice9Ex::SetStreamSource(uint32_t stream, IDirect3DVertexBuffer9* buffer, uint32_t offset,
                                            uint32_t stride)
{
  D3DDeviceImpl& d = *impl_;
  if (stream != 0) return D3DERR_INVALIDCALL;
  if (buffer == d.stream && offset == d.stream_offset && stride == d.stream_stride) return S_OK;
  // Taken before the release for a reason: the same buffer with a new offset gets past the test
  // above, and releasing it first could destroy it. The gathering batch is left alone here.
  if (buffer) buffer->AddRef();
  d3d_release(d.stream);
  d.stream = buffer;
  d.stream_offset = offset;
  d.stream_stride = stride;
  return S_OK;
}

HRESULT IDirect3DDevice9Ex::GetStreamSource(uint32_t stream, IDirect3DVertexBuffer9** buffer, uint32_t* offset,
                                            uint32_t* stride)
{
  if (stream != 0 || !buffer || !offset || !stride) return D3DERR_INVALIDCALL;
  *buffer = impl_->stream;
  if (*buffer) (*buffer)->AddRef();
  *offset = impl_->stream_offset;
  *stride = impl_->stream_stride;
  return S_OK;
}

HRESULT IDirect3DDevice9Ex::SetIndices(IDirect3DIndexBuffer9* buffer)
{
  D3DDeviceImpl& d = *impl_;
  if (buffer == d.indices) return S_OK;
  if (buffer) buffer->AddRef();
  d3d_release(d.indices);
  d.indices = buffer;
  return S_OK;
}

HRESULT IDirect3DDevice9Ex::GetIndices(IDirect3DIndexBuffer9** out)
{
  if (!out) return D3DERR_INVALIDCALL;
  *out = impl_->indices;
  if (*out) (*out)->AddRef();
  return S_OK;
}

// A program other than 0 takes the place of the fixed-function one; 0 brings that back, as does
// reset_states. The name stays the caller's: the device does not delete it.
HRESULT IDirect3DDevice9Ex::SetShaderProgram(uint32_t gl_program)
{
  D3DDeviceImpl& d = *impl_;
  if (d.program_override == gl_program) return S_OK;
  d.touch();
  d.program_override = gl_program;
  d.ffp_dirty = true;
  return S_OK;
}

uint32_t IDirect3DDevice9Ex::GetShaderProgram() const { return impl_->program_override; }

// ---- the Direct3D object -------------------------------------------------------------

HRESULT Direct3DCreate9Ex(uint32_t sdk_version, IDirect3D9Ex** out)
{
  if (!out) return D3DERR_INVALIDCALL;
  *out = nullptr;
  if (sdk_version != D3D_SDK_VERSION) return D3DERR_INVALIDCALL;
  // Starts SDL's video part only if the program has not done so already.
  if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return D3DERR_NOTAVAILABLE;
  *out = new IDirect3D9Ex;
  return S_OK;
}

bool IDirect3D9Ex::refuses(D3DFORMAT format) const
{
  return std::find(refused_.begin(), refused_.end(), format) != refused_.end();
}

HRESULT IDirect3D9Ex::GetAdapterIdentifier(uint32_t adapter, uint32_t, D3DADAPTER_IDENTIFIER9* id)
{
  if (!id || adapter != 0) return D3DERR_INVALIDCALL;
  *id = D3DADAPTER_IDENTIFIER9{};
  // GL strings can be read only with a current context. Before one exists, the description falls
  // back to a plain name and the driver version stays 0.
  const bool ctx = SDL_GL_GetCurrentContext() != nullptr;
  const char* renderer = ctx ? reinterpret_cast<const char*>(glGetString(GL_RENDERER)) : nullptr;
  const char* version = ctx ? reinterpret_cast<const char*>(glGetString(GL_VERSION)) : nullptr;
  std::snprintf(id->Description, sizeof id->Description, "%s", renderer ? renderer : "OpenGL");
  std::snprintf(id->Driver, sizeof id->Driver, "%s", "libGL.so.1");
  std::snprintf(id->DeviceName, sizeof id->DeviceName, "%s", "display0");
  int parts[4] = {0, 0, 0, 0};
  if (version) {
    int n = 0;
    // Collects the first four numbers in the version string. "4.6 (Core) 23.1" gives 4, 6, 23 and
    // 1. strtol moves p past the digits itself, so only other characters need the step by one.
    for (const char* p = version; *p && n < 4;) {
      if (*p >= '0' && *p <= '9') {
        parts[n++] = int(std::strtol(p, const_cast<char**>(&p), 10));
      } else {
        ++p;
      }
    }
  }
  // Sixteen bits per part, highest first: 4, 6, 23 and 1 become 0x0004000600170001.
  id->DriverVersion = (int64_t(parts[0] & 0xFFFF) << 48) | (int64_t(parts[1] & 0xFFFF) << 32) |
                      (int64_t(parts[2] & 0xFFFF) << 16) | int64_t(parts[3] & 0xFFFF);
  return S_OK;
}

uint32_t IDirect3D9Ex::GetAdapterModeCount(uint32_t adapter, D3DFORMAT format)
{
  if (adapter != 0 || format != D3DFMT_X8R8G8B8) return 0;
  const int n = SDL_GetNumDisplayModes(0);
  // Reports one mode even when SDL lists none. EnumAdapterModes answers mode 0 with the desktop
  // mode in that case, so the two must agree.
  return n > 0 ? uint32_t(n) : 1;
}

HRESULT IDirect3D9Ex::EnumAdapterModes(uint32_t adapter, D3DFORMAT format, uint32_t mode, D3DDISPLAYMODE* out)
{
  if (!out || adapter != 0 || format != D3DFMT_X8R8G8B8) return D3DERR_INVALIDCALL;
  SDL_DisplayMode m{};
  if (SDL_GetNumDisplayModes(0) <= 0 && mode == 0) return GetAdapterDisplayMode(0, out);
  if (SDL_GetDisplayMode(0, int(mode), &m) != 0) return D3DERR_INVALIDCALL;
  *out = {uint32_t(m.w), uint32_t(m.h), uint32_t(m.refresh_rate), D3DFMT_X8R8G8B8};
  return S_OK;
}

HRESULT IDirect3D9Ex::GetAdapterDisplayMode(uint32_t adapter, D3DDISPLAYMODE* mode)
{
  if (!mode || adapter != 0) return D3DERR_INVALIDCALL;
  SDL_DisplayMode m{};
  // With no usable desktop mode, 1280 by 720 at 60 Hz stands in, so callers do not get a zero
  // size.
  if (SDL_GetDesktopDisplayMode(0, &m) != 0 || m.w <= 0 || m.h <= 0) {
    m.w = 1280;
    m.h = 720;
    m.refresh_rate = 60;
  }
  *mode = {uint32_t(m.w), uint32_t(m.h), uint32_t(m.refresh_rate), D3DFMT_X8R8G8B8};
  return S_OK;
}

// Display and back buffer are judged separately, and both must be one of three colour formats that
// is not on the refused list.
HRESULT IDirect3D9Ex::CheckDeviceType(uint32_t adapter, D3DDEVTYPE type, D3DFORMAT display, D3DFORMAT back_buffer, BOOL)
{
  if (adapter != 0 || type != D3DDEVTYPE_HAL) return D3DERR_NOTAVAILABLE;
  const auto ok = [this](D3DFORMAT f) {
    return (f == D3DFMT_X8R8G8B8 || f == D3DFMT_A8R8G8B8 || f == D3DFMT_R5G6B5) && !refuses(f);
  };
  return ok(display) && ok(back_buffer) ? S_OK : D3DERR_NOTAVAILABLE;
}

HRESULT IDirect3D9Ex::CheckDeviceFormat(uint32_t adapter, D3DDEVTYPE type, D3DFORMAT, uint32_t usage, D3DRESOURCETYPE,
                                        D3DFORMAT format)
{
  if (adapter != 0 || type != D3DDEVTYPE_HAL || refuses(format)) return D3DERR_NOTAVAILABLE;
  // Depth usage is decided by the depth formats alone. Other uses need a format that gl_format_of
  // can map, the test CreateTexture makes as well.
  if (usage & D3DUSAGE_DEPTHSTENCIL) return d3d_is_depth_format(format) ? S_OK : D3DERR_NOTAVAILABLE;
  return gl_format_of(format, nullptr) ? S_OK : D3DERR_NOTAVAILABLE;
}

HRESULT IDirect3D9Ex::CheckDeviceMultiSampleType(uint32_t, D3DDEVTYPE, D3DFORMAT, BOOL, D3DMULTISAMPLE_TYPE ms,
                                                 uint32_t* quality_levels)
{
  // Only type 0, no multisampling, is offered, with one quality level; the creators ignore the
  // multisample arguments accordingly.
  if (quality_levels) *quality_levels = ms == 0 ? 1 : 0;
  return ms == 0 ? S_OK : D3DERR_NOTAVAILABLE;
}

HRESULT IDirect3D9Ex::CheckDepthStencilMatch(uint32_t, D3DDEVTYPE, D3DFORMAT, D3DFORMAT, D3DFORMAT ds)
{
  // The adapter, display and target formats play no part: a depth format is taken to go with any
  // target.
  return d3d_is_depth_format(ds) ? S_OK : D3DERR_NOTAVAILABLE;
}

HRESULT IDirect3D9Ex::GetDeviceCaps(uint32_t adapter, D3DDEVTYPE type, D3DCAPS9* caps)
{
  if (!caps || adapter != 0) return D3DERR_INVALIDCALL;
  if (type != D3DDEVTYPE_HAL) return D3DERR_NOTAVAILABLE;
  *caps = D3DCAPS9{};
  caps->DeviceType = D3DDEVTYPE_HAL;
  caps->PresentationIntervals = D3DPRESENT_INTERVAL_ONE | D3DPRESENT_INTERVAL_IMMEDIATE;
  caps->CursorCaps = desktop_pointer_available() ? uint32_t(D3DCURSORCAPS_COLOR) : 0u;
  caps->DevCaps = D3DDEVCAPS_HWTRANSFORMANDLIGHT;
  caps->RasterCaps = D3DPRASTERCAPS_SCISSORTEST | D3DPRASTERCAPS_ANISOTROPY;
  caps->TextureCaps = D3DPTEXTURECAPS_ALPHA | D3DPTEXTURECAPS_CUBEMAP | D3DPTEXTURECAPS_MIPMAP;
  caps->TextureFilterCaps = caps->CubeTextureFilterCaps = D3DPTFILTERCAPS_MINFPOINT | D3DPTFILTERCAPS_MINFLINEAR |
                                                          D3DPTFILTERCAPS_MINFANISOTROPIC | D3DPTFILTERCAPS_MAGFPOINT |
                                                          D3DPTFILTERCAPS_MAGFLINEAR | D3DPTFILTERCAPS_MAGFANISOTROPIC;
  // The same limit as in CreateTexture, CreateCubeTexture and make_plain; a change here must be
  // made there too.
  caps->MaxTextureWidth = caps->MaxTextureHeight = 16384;
  caps->MaxAnisotropy = 16;
  caps->MaxTextureBlendStages = D3D_MAX_STAGES;
  caps->MaxSimultaneousTextures = D3D_MAX_STAGES;
  caps->MaxActiveLights = 8;
  caps->MaxPrimitiveCount = 0xFFFFFF;
  caps->MaxVertexIndex = 0xFFFFFF;
  caps->VertexShaderVersion = D3DVS_VERSION(3, 0);
  caps->PixelShaderVersion = D3DPS_VERSION(3, 0);
  // Matches SetRenderTarget, which takes a surface at index 0 alone.
  caps->NumSimultaneousRTs = 1;
  return S_OK;
}

HRESULT IDirect3D9Ex::CreateDeviceEx(uint32_t adapter, D3DDEVTYPE type, void* focus_window, uint32_t behaviour,
                                     D3DPRESENT_PARAMETERS* params, D3DDISPLAYMODEEX*, IDirect3DDevice9Ex** out)
{
  if (!out) return D3DERR_INVALIDCALL;
  *out = nullptr;
  if (!params || adapter != 0) return D3DERR_INVALIDCALL;
  if (type != D3DDEVTYPE_HAL) return D3DERR_NOTAVAILABLE;
  // The device window wins over the focus window. Both arrive as untyped handles, so the caller
  // must pass a GlWindow pointer; nothing here can check it.
  auto* window = static_cast<GlWindow*>(params->hDeviceWindow ? params->hDeviceWindow : focus_window);
  if (!window) return D3DERR_INVALIDCALL;
  auto* device = new IDirect3DDevice9Ex(this, window, *params, behaviour);
  // The constructor cannot return an error, so a missing back buffer is the sign that creation
  // failed. The release then takes the half-made device down, and *out stays null.
  if (!device->impl().back_buffer) {
    device->Release();
    return D3DERR_NOTAVAILABLE;
  }
  *params = device->impl().pp;
  *out = device;
  return S_OK;
}
