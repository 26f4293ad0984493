#pragma once
// Short glyph runs drawn from an image font: the battle's numbers, built
// from a value with an optional prefix glyph, laid out with the font's
// advances and kerning pairs and aligned on a position.
#include "runtime/draw.h"
#include "runtime/widget/image_tables.h"
#include "runtime/widget/traits.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace tobiro::widget {

class image_box_t;

class image_text_t : public draw::node_t,
                     public writable_position_t<image_text_t>,
                     public writable_scale_t<image_text_t, float>,
                     public writable_align_t<image_text_t>,
                     public writable_color_t<image_text_t>,
                     public writable_round_t<image_text_t> {
 public:
  image_text_t(int32_t font_id, const D3DXVECTOR2& position, double alpha, float scale);
  ~image_text_t() override;

  // The digits of the value read as an unsigned 32-bit number.
  image_text_t& set_number(int32_t value);
  // The glyph code put before the digits; -1 for none.
  image_text_t& set_prefix(int32_t code);

  void prepare(const draw::draw_state_t& state) override;
  void draw(const draw::draw_state_t& state) override;

  struct glyph_t {
    float kerning;
    charcodeinf_t::entry_t entry;
    std::shared_ptr<image_box_t> box;
  };
  const std::vector<glyph_t>& glyphs() const { return glyphs_; }
  float laid_out_width() const { return width_; }

 private:
  struct number_t {
    int32_t value = -1;
    int32_t prefix = -1;
    int32_t suffix = -1;
  };
  number_t& number();
  void rebuild_content();
  void place_glyphs();

  std::shared_ptr<const image_font_t> font_;
  std::vector<int32_t> codes_;
  std::optional<number_t> number_;
  float width_ = 0.0f;
  float lowest_top_ = 0.0f;
  float highest_bottom_ = 0.0f;
  std::vector<glyph_t> glyphs_;
  int32_t prepared_geometry_;
  int32_t prepared_content_;
  int32_t prepared_colour_;
};

}  // namespace tobiro::widget
