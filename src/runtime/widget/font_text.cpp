/*
 * Draws aligned text with an optional shadow or outline, using fonts made at the pixel size the
 * transform calls for instead of stretched glyphs. Preparing finds the vertical scale, picks a
 * font of that height and measures the text for its alignment offset. Drawing prepares again if
 * the text or geometry has changed, transforms just the position, and lays the effect under the
 * text. Fonts are shared between texts, so drawing puts back the flags, colour and icons it
 * changes on them.
 */
#include "runtime/widget/font_text.h"

#include "backends/d3d_font.h"
#include "backends/d3d_font_icons.h"
#include "backends/graphics_defaults.h"
#include "backends/render_guards.h"
#include "foundation/format.h"
#include "foundation/numeric_helpers.h"
#include "menu_toolkit/menu_fonts.h"
#include "runtime/widget/draw_support.h"
#include "runtime/widget/image_tables.h"
#include "shell/main_window.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstring>
#include <map>
#include <numbers>
#include <unordered_map>
#include <vector>

namespace tobiro::widget {

// Shared by the living texts: the transform last measured with its scale, and the fonts by pixel
// height, face kind and weight. Fonts are held weakly, so an entry can outlive its font and must
// be locked before use.
struct font_text_t::data_t {
  struct weights_t {
    std::weak_ptr<D3DFont> regular, bold;
  };
  D3DXMATRIXA16 transform;
  bool has_transform = false;
  float effective_scale = 1.0f;
  std::unordered_map<int32_t, std::unordered_map<int32_t, weights_t>> fonts;
};

namespace {

constexpr std::size_t kFormatCapacity = 4096;

// The static reference is weak and each text holds a strong one, so the data goes with the last
// text and the next text starts afresh.
std::shared_ptr<font_text_t::data_t> shared_data()
{
  static std::weak_ptr<font_text_t::data_t> published;
  std::shared_ptr<font_text_t::data_t> data = published.lock();
  if (!data) {
    data = std::make_shared<font_text_t::data_t>();
    published = data;
  }
  return data;
}

// The vertical scale of a transform once its rotation is taken out.
float effective_scale(const draw::draw_state_t& state)
{
  const draw::decomposition_t d = draw::decompose(state);
  if (!d.ok) return 1.0f;
  D3DXQUATERNION q = d.rotation;
  // The conjugate used below is the inverse of a unit quaternion only, hence the normalising.
  D3DXQuaternionNormalize(&q, &q);
  if (q.x == 0.0f && q.y == 0.0f && q.z == 0.0f && q.w == 1.0f) return d.scale.y;
  const D3DXQUATERNION inverse{-q.x, -q.y, -q.z, q.w};  // a unit rotation's inverse is its conjugate
  D3DXMATRIX turn;
  D3DXMatrixRotationQuaternion(&turn, &inverse);
  D3DXVECTOR3 s;
  D3DXVec3TransformNormal(&s, &d.scale, &turn);
  return s.y;
}

// Translates a text's face_kind into the kind that GetFont is given. Zero and unlisted values
// become 2, which none of the listed ones yields.
int32_t font_set_kind(int32_t face_kind)
{
  switch (face_kind) {
    case 1:
      return 1;
    case 2:
      return 3;
    case 3:
      return 5;
    case 4:
      return 6;
    case 5:
      return 7;
    case 6:
      return 8;
    default:
      return 2;
  }
}

// The offsets at which copies of a text are stamped for one effect. The weight lowers the alpha of
// the copies, which overlap and add up, and the exponent makes the effect fade faster than the
// text itself.
struct kernel_t {
  std::vector<D3DFont::offset_t> offsets;
  float weight;
  float exponent;
  std::map<int32_t, std::vector<D3DFont::offset_t>> scaled;

  // The exponent is the fourth root of the number of offsets, 2 for 16 of them. It reads the
  // member because the parameter has been moved from, so offsets must stay declared before
  // exponent.
  kernel_t(std::vector<D3DFont::offset_t> list, float w)
      : offsets(std::move(list)), weight(w), exponent(std::pow(float(offsets.size()), 0.25f))
  {
  }

  // The offsets for a font of this pixel height, cached per size key.
  const std::vector<D3DFont::offset_t>& for_height(int32_t height)
  {
    // Font heights can be negative, so the size is taken without its sign and kept at 1 or more.
    const auto h = std::max<uint32_t>(1, uint32_t(std::abs(height)));
    const auto key = int32_t(round_half_even(float(h) * 20.0f / 24.0f));
    auto it = scaled.find(key);
    if (it != scaled.end()) return it->second;
    // Small fonts get wider offsets: the factor is 2 up to height 20 and falls to 1 at 24. Beyond
    // that it grows with the font, so height 48 has key 40 and factor 2.
    const float factor =
        std::max(std::min(std::max(2.0f - (float(h) - 20.0f) * 0.25f, 1.0f), 2.0f), float(key) / 20.0f);
    std::vector<D3DFont::offset_t> out = offsets;
    for (D3DFont::offset_t& o : out) o = {o.x * factor, o.y * factor};
    // References into a std::map stay valid as other sizes are added, so the returned list can be
    // used safely after later calls.
    return scaled.emplace(key, std::move(out)).first->second;
  }
};

const std::vector<D3DFont::offset_t> kRing8Small = {{0, -1},          {0, 1},          {-1, 0},         {1, 0},
                                                    {-0.71f, -0.71f}, {0.71f, -0.71f}, {-0.71f, 0.71f}, {0.71f, 0.71f}};

// Builds four rings with radii 5/3, 7/3, 3 and 11/3. The spacing along the ring widens by a tenth
// each time, which gives 8, 10, 12 and 13 points, 43 in all. Each ring starts half a step before
// angle zero.
std::vector<D3DFont::offset_t> generated_rings()
{
  std::vector<D3DFont::offset_t> out;
  float spacing = 1.3089970f;
  for (float radius = 5.0f / 3.0f; radius <= 4.0f; radius += 2.0f / 3.0f, spacing *= 1.1f) {
    const auto m = int32_t(round_half_even(2.0f * std::numbers::pi_v<float> * radius / spacing));
    const float step = 2.0f * std::numbers::pi_v<float> / float(m);
    for (int32_t i = 0; i < m; ++i) {
      const float theta = -step / 2.0f + float(i) * step;
      out.push_back({std::cos(theta) * radius, std::sin(theta) * radius});
    }
  }
  return out;
}

// Picks the offsets by effect kind, with a separate set below 25 pixels for kinds other than 1.
// Kind 1 leans down and right as a shadow, kind 2 is one ring of eight, and the rest use several
// rings. The kernels are static because they carry their own cache of scaled offsets.
kernel_t& kernel_for(int32_t kind, int32_t height)
{
  const bool small = std::abs(height) < 25;
  if (kind == 1) {
    static kernel_t k({{-0.75f, -0.75f}, {0.9f, 0.45f}, {0.45f, 0.9f}, {0.9f, 0.9f}, {1.5f, 1.5f}},
                      1.0f / std::sqrt(5.0f));
    return k;
  }
  if (kind == 2) {
    static kernel_t k_small(kRing8Small, 1.5f / std::sqrt(8.0f));
    static kernel_t k_large({{-0.92f, -0.38f},
                             {0.92f, -0.38f},
                             {-0.92f, 0.38f},
                             {0.92f, 0.38f},
                             {-0.38f, -0.92f},
                             {0.38f, -0.92f},
                             {-0.38f, 0.92f},
                             {0.38f, 0.92f}},
                            1.0f / std::sqrt(8.0f));
    return small ? k_small : k_large;
  }
  static kernel_t k_small = [] {
    std::vector<D3DFont::offset_t> list = kRing8Small;
    list.insert(list.end(), {{-1.61f, -0.665f},
                             {1.61f, -0.665f},
                             {-1.61f, 0.665f},
                             {1.61f, 0.665f},
                             {-0.665f, -1.61f},
                             {0.665f, -1.61f},
                             {-0.665f, 1.61f},
                             {0.665f, 1.61f}});
    return kernel_t(std::move(list), 1.5f / std::sqrt(16.0f));
  }();
  static kernel_t k_large = [] {
    std::vector<D3DFont::offset_t> list = generated_rings();
    const float w = 1.0f / std::sqrt(float(list.size()));
    return kernel_t(std::move(list), w);
  }();
  return small ? k_small : k_large;
}

void draw_once(D3DFont& font, float x, float y, const std::vector<D3DFont::offset_t>* offsets,
               const std::u16string& text)
{
  font.pending_colour = 0;
  D3DFont::Draw(font.shared.get(), x, y, offsets ? offsets->data() : nullptr, offsets ? int(offsets->size()) : 0,
                text.data(), text.data() + text.size(), font.scale, nullptr, font.flags, font.colour,
                &font.pending_colour, &font.current_colour, &font.icon);
}

}  // namespace

void draw_text_with_effect(D3DFont& font, float x, float y, uint32_t c, int32_t effect_kind, uint32_t effect_colour,
                           uint32_t format_flags, const std::u16string& text)
{
  if (text.empty() || (c >> 24) == 0) return;
  const int32_t saved_flags = font.flags;
  const D3DCOLOR saved_colour = font.colour;
  // The lowest three flag bits are dropped here as they are in prepare, so the text is drawn with
  // the flags it was measured with.
  const int32_t plain = int32_t(format_flags) & ~7;
  // The alpha of the effect colour only decides whether there is an effect; its strength follows
  // the text's alpha.
  if (effect_kind >= 1 && effect_kind <= 3 && (effect_colour >> 24) != 0) {
    const int32_t height = font.shared->description.font.lfHeight;
    kernel_t& k = kernel_for(effect_kind, height);
    const uint32_t a = c >> 24;
    // For kind 2 on a small font, a text alpha of 255 gives copies of 135, while 128 gives just
    // 21. Without this the stacked copies would stay dark behind a fading text.
    const float f = a >= 255 ? 1.0f : std::pow(float(a) / 255.0f, k.exponent);
    const auto alpha = uint32_t(std::clamp(std::trunc(float(a) * f * k.weight), 0.0f, 255.0f));
    if (alpha != 0) {
      font.flags = plain | 0x300;
      font.colour = (effect_colour & 0x00FFFFFFu) | (alpha << 24);
      draw_once(font, x, y, &k.for_height(height), text);
    }
  }
  font.flags = plain;
  font.colour = c;
  // The text comes after the effect so that it lies on top.
  draw_once(font, x, y, nullptr, text);
  font.flags = saved_flags;
  font.colour = saved_colour;
}

font_text_t::font_text_t(int32_t font_size, const D3DXVECTOR2& position, uint32_t colour, double alpha)
    : data_(shared_data()), font_size_(font_size)
{
  position_ = position;
  color_ = colour;
  alpha_ = alpha;
  prepared_geometry_ = geometry_revision - 1;
  prepared_content_ = content_revision - 1;
}

font_text_t::~font_text_t() = default;

font_text_t& font_text_t::set_text(std::u16string text)
{
  // Setting the same text again keeps the revision, and so avoids another measurement.
  if (text != text_) {
    text_ = std::move(text);
    ++content_revision;
  }
  return *this;
}

font_text_t& font_text_t::set_textf(const char16_t* format, ...)
{
  std::u16string out;
  va_list ap;
  va_start(ap, format);
  format::vformat_to(out, kFormatCapacity - 1, format, ap);
  va_end(ap);
  return set_text(std::move(out));
}

void font_text_t::prepare(const draw::draw_state_t& state)
{
  // The shared scale is measured again whenever this text's transform
  // differs in value from the one it was measured for, so texts under
  // different transforms each get their own size.
  const D3DXMATRIXA16 transform = state.transform ? *state.transform : *graphic::identity_matrix();
  // The comparison is by bits, so 0 and -0 count as different, which costs no more than a repeated
  // measurement.
  if (first_prepare_ || !data_->has_transform || std::memcmp(&transform, &data_->transform, sizeof transform) != 0) {
    data_->effective_scale = effective_scale(state);
    data_->transform = transform;
    data_->has_transform = true;
    first_prepare_ = false;
  }
  bool measure = prepared_geometry_ != geometry_revision || prepared_content_ != content_revision;
  // Size 24 at scale 1.5 asks for a font of 36 pixels; the lower limit of 1 covers tiny and
  // negative scales.
  const int32_t p = std::max(1, int32_t(round_half_even(float(font_size_) * data_->effective_scale)));
  if (!font_ || pixel_size_ != p) {
    font_.reset();
    pixel_size_ = p;
    data_t::weights_t& slot = data_->fonts[p][face_kind];
    // A reference into the table, so a font stored through it below is found by the next text of
    // the same size, face and weight.
    std::weak_ptr<D3DFont>& weak = bold ? slot.bold : slot.regular;
    font_ = weak.lock();
    if (!font_) {
      menu2::SFontParam param;
      param.height = p;
      param.kind = font_set_kind(face_kind);
      param.bold = bold;
      param.antialiased = true;
      param.texture_size = main_window::game_area.scale < 1.35 ? 512 : 1024;
      font_ = menu2::GetFont(param);
      weak = font_;
    }
    measure = true;
  }
  if (!measure) return;
  prepared_geometry_ = geometry_revision;
  prepared_content_ = content_revision;
  offset_x_ = offset_y_ = 0.0f;
  // Without a font the offsets stay zero, and the next prepare asks for one again because font_ is
  // still null.
  if (!font_) return;
  std::shared_ptr<D3DFont_UserIcon> saved_icons = font_->icon;
  // The icons count towards the measured size, so this text's own set is lent to the shared font
  // for the measurement.
  font_->icon = user_icons;
  font_->flags = int32_t(format_flags) & ~7;
  D3DFont::measure_t m{};
  m.begin = text_.data();
  m.end = text_.data() + text_.size();
  m.flags = font_->flags;
  m.icon = &font_->icon;
  D3DFont::Measure(font_->shared.get(), m);
  font_->icon = std::move(saved_icons);
  const float w = float(m.size.cx), h = float(m.size.cy);
  // -1 starts the text at its position, 0 centres it and other values end it there: a width of 100
  // gives offsets of 0, -50 and -100.
  if (align_x_ == 0)
    offset_x_ -= w / 2.0f;
  else if (align_x_ != -1)
    offset_x_ -= w;
  // The vertical centre is taken at 0.45 of the height, so a height of 40 moves the text up by 18,
  // and alignment 1 moves it up by 32.
  if (align_y_ == 0)
    offset_y_ -= 0.45f * h;
  else if (align_y_ == 1)
    offset_y_ -= 0.8f * h;
  else if (align_y_ != -1)
    // A text that ends at its position stands wholly above it, descenders
    // too: a line of the battle log ends on the screen's bottom edge.
    offset_y_ -= h + float(glyph_depth_below_line(font_->shared.get()));
  offset_x_ = round_half_even(offset_x_);
  offset_y_ = round_half_even(offset_y_);
}

void font_text_t::draw(const draw::draw_state_t& state)
{
  // Catches text or geometry changed since the last prepare. A changed transform alone is not
  // noticed here, so prepare must still run for it.
  if (first_prepare_ || prepared_geometry_ != geometry_revision || prepared_content_ != content_revision)
    prepare(state);
  uint32_t c = 0;
  if (!detail::visible_colour(color_, alpha_, state, c) || !font_) return;
  texture_guard_t texture(false);
  fvf_guard_t fvf;
  std::shared_ptr<D3DFont_UserIcon> saved_icons = font_->icon;
  font_->icon = user_icons;
  // Only the anchor is transformed, since the scale is already in the font size. It is not snapped
  // yet, because the sum with the offset is rounded below.
  const D3DXVECTOR3 at = detail::transformed(state, position_.x, position_.y, false);
  draw_text_with_effect(*font_, round_half_even(at.x + offset_x_), round_half_even(at.y + offset_y_), c, effect_kind,
                        effect_colour, format_flags, text_);
  font_->icon = std::move(saved_icons);
}

// Gives null when the image is not in the tables or has no file path; otherwise the icon gets the
// path and the width of the image's record.
std::shared_ptr<D3DFont_UserIcon> make_user_icon(int32_t image_id)
{
  const imageinf_t* record = find_image(image_id);
  if (!record) return nullptr;
  const std::u16string path = image_file_path(*record);
  if (path.empty()) return nullptr;
  return std::make_shared<D3DFont_UserIcon>(path.c_str(), int32_t(record->right - record->left));
}

}  // namespace tobiro::widget
