/*
 * Supplies default camera, projection, viewport and identity records, loads file textures and
 * walks render nodes in priority order. The default view and projection are computed once at
 * start-up from the default camera and perspective, so a later edit to either record needs
 * camera_view or perspective_projection to be called again. Both dispatch and prepare_pass go
 * through walk, which sorts again when order_generation has moved since its last sort.
 */
#include "backends/graphics_defaults.h"

#include <cmath>
#include <cstring>

#include "backends/d3d_app.h"
#include "backends/perspective_projection.h"
#include "shell/main_window.h"
#include "shell/settings.h"

namespace tobiro::graphic {

namespace {

// Inverse of camera_view for a target at the origin: the eye (0, 100, -100) gives distance 141.42,
// pitch pi/4 and yaw 0.
raw_camera_t camera_from_eye(float ex, float ey, float ez)
{
  // Looking at the origin from the eye: the vector from the eye to the target.
  const float vx = -ex, vy = -ey, vz = -ez;
  const float distance = std::sqrt(vx * vx + vy * vy + vz * vz);
  // An eye on the target has no direction, so the pitch is fixed at pi/2 instead of dividing by
  // zero.
  const float pitch = distance > 0.0f ? std::asin(ey / distance) : float(M_PI_2);
  return raw_camera_t{0, 0, 0, std::atan2(vx, vz), pitch, distance};
}

std::mutex& file_texture_lock()
{
  static std::mutex m;
  return m;
}

}  // namespace

// These four must stay in this order: the view and projection initialisers dereference the camera
// and perspective defined before them.
std::shared_ptr<raw_camera_t> default_camera = std::make_shared<raw_camera_t>(camera_from_eye(0, 100, -100));
std::shared_ptr<_FLDPERS> default_perspective = std::make_shared<_FLDPERS>(_FLDPERS{0.7853982f, 1.0f, 1.0f, 2000.0f});
std::shared_ptr<D3DXMATRIXA16> default_view = std::make_shared<D3DXMATRIXA16>(camera_view(*default_camera));
std::shared_ptr<D3DXMATRIXA16> default_projection =
    std::make_shared<D3DXMATRIXA16>(perspective_projection(*default_perspective));

const std::shared_ptr<D3DXMATRIXA16>& identity_matrix()
{
  static D3DXMATRIXA16 m = [] {
    D3DXMATRIXA16 i;
    D3DXMatrixIdentity(&i);
    return i;
  }();
  static const std::shared_ptr<D3DXMATRIXA16> p(&m, smart_ptr::no_deleter_t{});
  return p;
}

const std::shared_ptr<D3DVIEWPORT9>& default_viewport()
{
  // Sized once, on the first call: from the back buffer if a device exists by then, otherwise from
  // the main window's screen size.
  static D3DVIEWPORT9 vp = [] {
    D3DVIEWPORT9 v{0, 0, uint32_t(main_window::screen_width), uint32_t(main_window::screen_height), 0.0f, 1.0f};
    if (g_d3d_app && g_d3d_app->device) {
      v.Width = g_d3d_app->present.BackBufferWidth;
      v.Height = g_d3d_app->present.BackBufferHeight;
    }
    return v;
  }();
  static const std::shared_ptr<D3DVIEWPORT9> p(&vp, smart_ptr::no_deleter_t{});
  return p;
}

D3DXMATRIXA16 camera_view(const raw_camera_t& c)
{
  D3DXMATRIX t, rx, ry, m;
  D3DXMatrixTranslation(&t, 0.0f, 0.0f, -c.distance);
  D3DXMatrixRotationX(&rx, c.pitch);
  D3DXMatrixRotationY(&ry, c.yaw);
  // Row vectors apply the leftmost matrix first, so the last row of the product is the rotated
  // offset from target to eye.
  m = t * rx * ry;
  const D3DXVECTOR3 target(c.target_x, c.target_y, c.target_z);
  const D3DXVECTOR3 eye(target.x + m._41, target.y + m._42, target.z + m._43);
  const D3DXVECTOR3 up(0.0f, 1.0f, 0.0f);
  D3DXMATRIXA16 view = *identity_matrix();
  D3DXMatrixLookAtLH(&view, &eye, &target, &up);
  return view;
}

D3DXMATRIXA16 perspective_projection(const _FLDPERS& p)
{
  return PerspectiveProjection(p.fov, p.aspect, p.znear, p.zfar);
}

void light_make_unique(std::shared_ptr<D3DLIGHT9>& light)
{
  if (!light) {
    light = std::make_shared<D3DLIGHT9>();
    return;
  }
  if (light.use_count() == 1) return;
  light = std::make_shared<D3DLIGHT9>(*light);
}

void copy_rows(void* dst, const void* src, uint32_t rows, uint32_t dst_pitch, uint32_t src_pitch, uint32_t row_length)
{
  if (dst == src || rows == 0) return;
  auto* d = static_cast<uint8_t*>(dst);
  const auto* s = static_cast<const uint8_t*>(src);
  if (dst_pitch == row_length && src_pitch == row_length) {
    std::memcpy(d, s, size_t(rows) * row_length);
    return;
  }
  // With dst_pitch 16, src_pitch 8 and row_length 12, bound is 12 and n is 8: each row copies 8
  // bytes, zeroes 4 and leaves the last 4 untouched.
  const uint32_t bound = std::min(dst_pitch, row_length);
  const uint32_t n = std::min(src_pitch, bound);
  for (uint32_t r = 0; r < rows; ++r) {
    std::memcpy(d, s, n);
    if (src_pitch < bound) std::memset(d + n, 0, bound - n);
    d += dst_pitch;
    s += src_pitch;
  }
}

void file_texture_t::acquire()
{
  std::lock_guard<std::mutex> lock(file_texture_lock());
  // The loader reads the mip count from a global, so it is swapped under the lock and put back
  // afterwards.
  const int saved = texture_mip_levels;
  texture_mip_levels = settings::MipMap ? mip_levels : 1;
  D3DTexture* t = nullptr;
  if (SUCCEEDED(D3DTexture::GetByPath(&t, path.c_str(), 0, 0, D3DFMT_UNKNOWN, D3DPOOL_DEFAULT)) && t)
    holder = std::shared_ptr<D3DTexture>(t, smart_ptr::releaser_t{});
  texture_mip_levels = saved;
}

}  // namespace tobiro::graphic

namespace tobiro::render {

uint32_t order_generation = 0;

template <class Call>
void container_t::walk(Call&& call)
{
  // Sorting or erasing during a nested walk would disturb the outer walk's iterator, so both wait
  // for the outermost one. Higher priorities come first, equal ones keep their list order, and
  // expired nodes gather at the end.
  if (order_generation != seen_generation_ && nesting_ == 0) {
    seen_generation_ = order_generation;
    nodes_.sort([](const std::weak_ptr<node_t>& a, const std::weak_ptr<node_t>& b) {
      const auto pa = a.lock(), pb = b.lock();
      if (!pa || !pb) return pa && !pb;
      return pa->priority > pb->priority;
    });
  }
  ++nesting_;
  for (auto it = nodes_.begin(); it != nodes_.end();) {
    // The locked pointer keeps the node alive through its call, even if that call drops the last
    // other owner.
    std::shared_ptr<node_t> node = it->lock();
    if (nesting_ == 1) {
      auto next = std::next(it);
      if (node)
        call(*node);
      else
        nodes_.erase(it);
      it = next;
    } else {
      if (node) call(*node);
      it = std::next(it);
    }
  }
  --nesting_;
}

void container_t::dispatch(const render_pass_t& pass)
{
  walk([&](node_t& node) { node.render(pass); });
}

void container_t::prepare_pass(const view_state_t& state)
{
  walk([&](node_t& node) { node.prepare(state); });
}

}  // namespace tobiro::render
