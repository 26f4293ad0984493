#pragma once
// One string drawn with a rasterised font: its pixel size follows the
// vertical scale of the draw transform, it is aligned on its position, and
// it may carry an outline or shadow effect and inline user icons. The
// text's escapes are the font's business; the widget passes them through.
#include "runtime/draw.h"
#include "runtime/widget/traits.h"

#include <cstdint>
#include <memory>
#include <string>

struct D3DFont;
struct D3DFont_UserIcon;

namespace tobiro::widget {

class font_text_t : public draw::node_t,
                    public writable_position_t<font_text_t>,
                    public writable_align_t<font_text_t>,
                    public writable_color_t<font_text_t> {
 public:
  // What every font text shares: the transform last measured with its
  // effective scale, and the fonts by pixel size, face and weight (held
  // weakly, so a size no text draws any more frees its font).
  struct data_t;

  font_text_t(int32_t font_size, const D3DXVECTOR2& position, uint32_t colour, double alpha);
  ~font_text_t() override;

  // A text equal to the held one (null and empty alike) changes nothing.
  font_text_t& set_text(std::u16string text);
  font_text_t& set_textf(const char16_t* format, ...);

  void prepare(const draw::draw_state_t& state) override;
  void draw(const draw::draw_state_t& state) override;

  const std::u16string& text() const { return text_; }
  const std::shared_ptr<D3DFont>& font() const { return font_; }
  float offset_x() const { return offset_x_; }
  float offset_y() const { return offset_y_; }

  // Set by the owner; they count no revision, so a new face or weight
  // shows with the next new pixel size and new flags with the next measure.
  int32_t face_kind = 6;
  bool bold = false;
  int32_t effect_kind = 0;  // 0 none, 1 shadow, 2 outline, 3 wide outline
  uint32_t effect_colour = 0xFF000000u;
  uint32_t format_flags = 0x10C00;
  std::shared_ptr<D3DFont_UserIcon> user_icons;

 private:
  std::shared_ptr<data_t> data_;
  bool first_prepare_ = true;
  int32_t prepared_geometry_;
  int32_t prepared_content_;
  int32_t font_size_;
  int32_t pixel_size_ = 0;
  std::u16string text_;
  float offset_x_ = 0.0f, offset_y_ = 0.0f;
  std::shared_ptr<D3DFont> font_;
};

// A user-icon table from an image of the image table; null when absent.
std::shared_ptr<D3DFont_UserIcon> make_user_icon(int32_t image_id);

// Draws a text at (x, y) in colour c with an effect pass under it, as the
// font texts do; nothing for an empty text or an invisible colour.
void draw_text_with_effect(D3DFont& font, float x, float y, uint32_t c, int32_t effect_kind, uint32_t effect_colour,
                           uint32_t format_flags, const std::u16string& text);

}  // namespace tobiro::widget
