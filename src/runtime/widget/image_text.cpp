/*
 * Lays out a run of image glyphs and draws each through its own image box. Setters only record
 * values; prepare then rebuilds the glyphs, places them and colours them, as far as the revisions
 * require, before preparing the boxes. Draw uses the boxes as they stand. The width and vertical
 * extent measured in the rebuild are unscaled, and placement multiplies them by the scale.
 */
#include "runtime/widget/image_text.h"

#include "backends/render_guards.h"
#include "foundation/numeric_helpers.h"
#include "runtime/widget/image_box.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace tobiro::widget {

image_text_t::image_text_t(int32_t font_id, const D3DXVECTOR2& position, double alpha, float scale)
    : font_(image_font(font_id))
{
  position_ = position;
  scale_ = scale;
  alpha_ = alpha;
  round_ = false;
  prepared_geometry_ = geometry_revision - 1;
  prepared_content_ = content_revision - 1;
  prepared_colour_ = colour_revision - 1;
}

image_text_t::~image_text_t() = default;

image_text_t::number_t& image_text_t::number()
{
  // Created by the first setter used; until then rebuild_content leaves codes_ as it is.
  if (!number_) number_ = number_t{};
  return *number_;
}

image_text_t& image_text_t::set_number(int32_t value)
{
  detail::assign(number().value, value, content_revision);
  return *this;
}

image_text_t& image_text_t::set_prefix(int32_t code)
{
  detail::assign(number().prefix, code, content_revision);
  return *this;
}

void image_text_t::rebuild_content()
{
  if (number_) {
    codes_.clear();
    if (number_->prefix != -1) codes_.push_back(number_->prefix);
    char digits[16];
    // A value of -1 prints as 4294967295, the longest case at ten digits, so the buffer has room.
    const int n = std::snprintf(digits, sizeof digits, "%u", uint32_t(number_->value));
    for (int i = 0; i < n; ++i) codes_.push_back(digits[i] - '0');
    if (number_->suffix != -1) codes_.push_back(number_->suffix);
  }
  glyphs_.clear();
  width_ = 0.0f;
  lowest_top_ = FLT_MAX;
  highest_bottom_ = -FLT_MAX;
  int32_t previous = -1;
  for (const int32_t c : codes_) {
    if (c >= 0 && std::size_t(c) < font_->glyphs.size()) {
      const charcodeinf_t::entry_t& e = font_->glyphs[std::size_t(c)];
      const imageinf_t* record = find_image(e.image_id);
      if (record) {
        const float height = record->bottom - record->top;
        const float top = std::isnan(record->anchor_y) ? -height / 2.0f : record->anchor_y;
        lowest_top_ = std::min(lowest_top_, top);
        highest_bottom_ = std::max(highest_bottom_, top + height);
      }
      float kerning = 0.0f;
      if (const auto first = font_->kerning.find(previous); first != font_->kerning.end())
        if (const auto pair = first->second.find(c); pair != first->second.end()) kerning = pair->second;
      // A glyph without an image record still gets a box and its advance, so the glyphs after it
      // keep their places. The current round_ is copied into the box only here.
      auto box = std::make_shared<image_box_t>(record, record ? image_texture(*record) : nullptr,
                                               D3DXVECTOR2{0.0f, 0.0f}, 1.0, 1.0f);
      box->set_round(round_);
      glyphs_.push_back({kerning, e, std::move(box)});
      width_ += kerning + e.advance;
    }
    // Updated even for a code outside the glyph table, so kerning looks at the preceding code,
    // drawn or not.
    previous = c;
  }
  // The last glyph counts its width instead of its advance: two glyphs of advance 10 and width 12,
  // unkerned, measure 22.
  if (!glyphs_.empty()) width_ += glyphs_.back().entry.width - glyphs_.back().entry.advance;
}

void image_text_t::place_glyphs()
{
  const float s = scale_, x = position_.x, y = position_.y;
  // Needs at least one glyph, for front and back below. The base sits 0.15 off a whole pixel: x
  // 10.7 gives 10.85, and 10.2 gives 10.15.
  const float rx = round_half_even(x);
  const float base = rx > x ? rx - 0.15f : rx + 0.15f;
  const float first = glyphs_.front().entry.offset, last = glyphs_.back().entry.offset;
  float start = 0.0f;
  switch (align_x_) {
    case -1:
      start = base + s * first;
      break;
    case 0:
      start = base - s * (width_ / 2.0f - (first + last) / 2.0f);
      break;
    default:
      start = base - s * (width_ - last);
      break;
  }
  float top = 0.0f;
  // With scale 1, lowest top -8 and highest bottom 12, the glyphs' common anchor line lands at y +
  // 8, y - 2, y or y - 12, in the order of the cases.
  switch (align_y_) {
    case -1:
      top = y - s * lowest_top_;
      break;
    case 0:
      top = y - s * ((highest_bottom_ - lowest_top_) / 2.0f + lowest_top_);
      break;
    case 1:
      top = y;
      break;
    default:
      top = y - s * highest_bottom_;
      break;
  }
  top = round_half_even(top);
  float pen = start;
  for (glyph_t& g : glyphs_) {
    const float gx = pen + s * g.kerning;
    g.box->set_position({gx, top}).set_scale({s, s});
    pen = gx + s * g.entry.advance;
  }
}

void image_text_t::prepare(const draw::draw_state_t& state)
{
  bool geometry = prepared_geometry_ != geometry_revision;
  bool colour = prepared_colour_ != colour_revision;
  if (prepared_content_ != content_revision) {
    prepared_content_ = content_revision;
    rebuild_content();
    // Rebuilt boxes start at the origin with alpha 1, so new content forces placement, and
    // placement forces colouring.
    geometry = true;
  }
  if (geometry) {
    prepared_geometry_ = geometry_revision;
    if (!glyphs_.empty()) place_glyphs();
    colour = true;
  }
  if (colour) {
    prepared_colour_ = colour_revision;
    for (glyph_t& g : glyphs_) g.box->set_color(color_).set_alpha(alpha_);
  }
  for (glyph_t& g : glyphs_) g.box->prepare(state);
}

void image_text_t::draw(const draw::draw_state_t& state)
{
  if (glyphs_.empty()) return;
  // Declared outside the condition so that the guard lives until every glyph is drawn.
  std::optional<CFilterGuard> linear;
  if (!round_) linear.emplace(D3DTEXF_LINEAR);
  for (glyph_t& g : glyphs_) g.box->draw(state);
}

}  // namespace tobiro::widget
