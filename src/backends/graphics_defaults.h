#pragma once
// Process-wide graphics records shared by the drawing code: the default
// camera and perspective with their matrices, the identity matrix, the
// default viewport, file-texture holders and the ordered render-node list.
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>

#include "backends/d3d_texture.h"
#include "backends/render_view_state.h"
#include "foundation/string_t.h"
#include "platform/d3d9.h"
#include "platform/d3dx9_math.h"

struct D3DFont;

namespace smart_ptr {
struct no_deleter_t {
  template <class T>
  void operator()(T*) const
  {
  }
};
// Gives one reference of the record back.
struct releaser_t {
  void operator()(D3DTexture* t) const
  {
    if (t) t->Release();
  }
  void operator()(D3DFont* f) const;
};
}  // namespace smart_ptr

struct _FLDPERS {
  float fov, aspect, znear, zfar;
};

namespace tobiro::graphic {

struct raw_camera_t {
  float target_x, target_y, target_z;
  float yaw, pitch, distance;
};

extern std::shared_ptr<raw_camera_t> default_camera;
extern std::shared_ptr<_FLDPERS> default_perspective;
extern std::shared_ptr<D3DXMATRIXA16> default_view;
extern std::shared_ptr<D3DXMATRIXA16> default_projection;

const std::shared_ptr<D3DXMATRIXA16>& identity_matrix();
const std::shared_ptr<D3DVIEWPORT9>& default_viewport();

// The view matrix of a camera: eye = target + the point (0, 0, -distance)
// turned by the pitch about x and then the yaw about y.
D3DXMATRIXA16 camera_view(const raw_camera_t& camera);
D3DXMATRIXA16 perspective_projection(const _FLDPERS& p);

// An empty pointer gets a zero light; a shared one gets a private copy.
void light_make_unique(std::shared_ptr<D3DLIGHT9>& light);

void copy_rows(void* dst, const void* src, uint32_t rows, uint32_t dst_pitch, uint32_t src_pitch, uint32_t row_length);

class texture_t {
 public:
  texture_t() = default;
  texture_t(const texture_t&) = delete;
  texture_t& operator=(const texture_t&) = delete;
  virtual ~texture_t() = default;
  virtual void acquire() = 0;

  IDirect3DBaseTexture9* device_texture() const { return holder ? holder->texture : nullptr; }
  uint32_t width() const { return holder ? holder->width : 0; }
  uint32_t height() const { return holder ? holder->height : 0; }
  uint32_t content_width() const { return holder ? holder->content_width : 0; }
  uint32_t content_height() const { return holder ? holder->content_height : 0; }

  tobiro::wstring_t path;
  uint32_t word0 = 0;
  std::shared_ptr<D3DTexture> holder;
  uint32_t word1 = 0;
};

class file_texture_t : public texture_t {
 public:
  explicit file_texture_t(tobiro::wstring_t file) { path = std::move(file); }
  // Loads the texture from the path; keeps the old one when that fails.
  void acquire() override;
  int32_t mip_levels = 1;
};

}  // namespace tobiro::graphic

namespace tobiro::render {

struct render_pass_t {
  const D3DVIEWPORT9* viewport;
  int32_t pass;
  uint32_t frame;
  bool fog;
  bool extra;
};

class node_t {
 public:
  float priority = 0.0f;
  virtual ~node_t() = default;
  // Before the passes of a frame, with the frame's view.
  virtual void prepare(const view_state_t&) {}
  virtual void render(const render_pass_t& pass) = 0;
};

// Moved by code that adds nodes or changes their priorities.
extern uint32_t order_generation;

class container_t {
 public:
  void add(std::weak_ptr<node_t> node) { nodes_.push_back(std::move(node)); }
  void dispatch(const render_pass_t& pass);
  void prepare_pass(const view_state_t& state);
  size_t size() const { return nodes_.size(); }

 private:
  // Calls `call` on every live node, re-sorting first and dropping expired
  // nodes when no other walk runs.
  template <class Call>
  void walk(Call&& call);

  std::list<std::weak_ptr<node_t>> nodes_;
  uint32_t nesting_ = 0;
  uint32_t seen_generation_ = 0;
};

}  // namespace tobiro::render
