#pragma once
// Pictures of the image table drawn at a position, and image gauges that
// crop their picture from its anchored edge.
#include "runtime/draw.h"
#include "runtime/widget/traits.h"

#include <memory>

namespace tobiro {
struct imageinf_t;
namespace graphic {
class file_texture_t;
}
}  // namespace tobiro

namespace tobiro::widget {

namespace detail {
// A record's quad around its anchor and its texture coordinates; an absent
// record gives no texture and a zero quad.
class image_box_t {
 public:
  const imageinf_t* record() const { return record_; }

 protected:
  // Takes the record's texture and computes the quad around its anchor.
  void bind(const imageinf_t* record, std::shared_ptr<graphic::file_texture_t> texture);
  // Corners = local corners x scale + position.
  void place(const D3DXVECTOR2& position, const D3DXVECTOR2& scale);
  void draw_quad(const draw::draw_state_t& state, uint32_t colour, double alpha, bool round,
                 const D3DXVECTOR2& scale) const;

  const imageinf_t* record_ = nullptr;
  std::shared_ptr<graphic::file_texture_t> texture_;
  D3DXVECTOR2 local_[4]{};
  D3DXVECTOR2 corners_[4]{};
  D3DXVECTOR2 uv_[4]{};
};
}  // namespace detail

class image_box_t : public draw::node_t,
                    public detail::image_box_t,
                    public writable_position_t<image_box_t>,
                    public writable_scale_t<image_box_t, D3DXVECTOR2>,
                    public writable_color_t<image_box_t>,
                    public writable_round_t<image_box_t> {
 public:
  image_box_t(int32_t image_id, const D3DXVECTOR2& position, double alpha, float scale);
  image_box_t(const imageinf_t* record, std::shared_ptr<graphic::file_texture_t> texture, const D3DXVECTOR2& position,
              double alpha, float scale);
  void prepare(const draw::draw_state_t& state) override;
  void draw(const draw::draw_state_t& state) override;

 private:
  int32_t prepared_geometry_;
};

class image_gauge_t : public draw::node_t,
                      public detail::image_box_t,
                      public writable_position_t<image_gauge_t>,
                      public writable_scale_t<image_gauge_t, D3DXVECTOR2>,
                      public writable_color_t<image_gauge_t>,
                      public writable_round_t<image_gauge_t>,
                      public writable_value_t<image_gauge_t>,
                      public writable_range_t<image_gauge_t>,
                      public writable_dir_t<image_gauge_t> {
 public:
  image_gauge_t(int32_t image_id, directional_t dir, const D3DXVECTOR2& position, float scale, double alpha);
  void prepare(const draw::draw_state_t& state) override;
  void draw(const draw::draw_state_t& state) override;

 private:
  int32_t prepared_geometry_;
  int32_t prepared_content_;
  D3DXVECTOR2 full_corners_[4]{};
  D3DXVECTOR2 full_uv_[4]{};
};

}  // namespace tobiro::widget
