/*
 * Turns UTF-16 runs into pen advances, ink bounds and 8-bit coverage, using one FreeType library
 * shared by the process. Opening a face loads its primary file at a fixed pixel height, derives
 * the line metrics and then measures a sample letter. Measuring and drawing go through the same
 * walk, which decodes code points, picks a face for each, renders the glyph and hands it to a
 * callback, so both give the same advance and bounds. Fallback faces are opened on first need and
 * kept as long as the face object. The library must be running before a face is opened.
 */
#include "platform/glyph_raster.h"

#include "platform/font_faces.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <vector>

namespace platform::fonts {
namespace {

std::mutex engine_lock;
FT_Library engine = nullptr;

FT_Library library()
{
  std::lock_guard guard(engine_lock);
  return engine;
}

// Reads the code point at i and moves i past it; i must be below s.size(). The constant takes off
// both surrogate bases and adds 0x10000 in one step: D83D DE00 gives 0x1F600. A surrogate without
// its partner comes back as it is.
char32_t next_code_point(std::u16string_view s, std::size_t& i)
{
  char32_t c = s[i++];
  if (c >= 0xD800 && c <= 0xDBFF && i < s.size() && s[i] >= 0xDC00 && s[i] <= 0xDFFF)
    c = (c << 10) + s[i++] - 56613888u;
  return c;
}

struct ft_face_holder {
  FT_Face face = nullptr;
  bool fake_bold = false;
  bool fake_italic = false;
  ~ft_face_holder()
  {
    if (face) FT_Done_Face(face);
  }
};

class ft_glyph_face final : public glyph_face {
 public:
  ft_glyph_face(int pixel_height, int weight, bool italic, bool antialiased)
      : pixel_height_(pixel_height), weight_(weight), italic_(italic), antialiased_(antialiased)
  {
  }

  bool open_primary(const face_file& file)
  {
    primary_ = open_file(file);
    if (!primary_) return false;
    const FT_Size_Metrics& m = primary_->face->size->metrics;
    // FreeType gives these in 1/64 pixel, so adding 63 before the shift rounds up: 910 (about 14.2
    // pixels) becomes 15. The descender is negative below the baseline, hence the sign change.
    metrics_.ascent = static_cast<int>((m.ascender + 63) >> 6);
    metrics_.descent = static_cast<int>((-m.descender + 63) >> 6);
    metrics_.height = std::max<int>(static_cast<int>((m.height + 63) >> 6), metrics_.ascent + metrics_.descent);
    metrics_.max_advance = static_cast<int>((m.max_advance + 63) >> 6);
    metrics_.variable_pitch = !FT_IS_FIXED_WIDTH(primary_->face);
    // Needs primary_ to be set already, because the walk looks up every character there first.
    const run_box x = measure(u"x");
    metrics_.average_advance = static_cast<int>(std::lround(x.advance));
    if (metrics_.max_advance <= 0) metrics_.max_advance = pixel_height_;
    return true;
  }

  const face_metrics& metrics() const override { return metrics_; }

  run_box measure(std::u16string_view units) override
  {
    run_box box;
    bool inked = false;
    walk(
        units,
        [&](FT_GlyphSlot slot, float pen) {
          if (slot->bitmap.width > 0) {
            const int l = static_cast<int>(std::floor(pen)) + slot->bitmap_left;
            const int r = l + static_cast<int>(slot->bitmap.width);
            // The first inked glyph sets the bounds outright; merging with the initial 0 would
            // stretch a run whose ink starts at 3 back to 0. A glyph without ink, such as a space,
            // only moves the pen.
            box.left = inked ? std::min(box.left, l) : l;
            box.right = inked ? std::max(box.right, r) : r;
            inked = true;
          }
        },
        &box.advance);
    return box;
  }

  run_box draw(std::u16string_view units, std::uint8_t* coverage, int width, int height, int stride, int x,
               int y) override
  {
    const int baseline = y + metrics_.ascent;
    run_box box;
    bool inked = false;
    walk(
        units,
        [&](FT_GlyphSlot slot, float pen) {
          const FT_Bitmap& bm = slot->bitmap;
          if (bm.width > 0) {
            // Bounds leave out x and are taken before clipping, so they equal those of measure
            // even when the run lies partly outside the buffer.
            const int l = static_cast<int>(std::floor(pen)) + slot->bitmap_left;
            const int r = l + static_cast<int>(bm.width);
            box.left = inked ? std::min(box.left, l) : l;
            box.right = inked ? std::max(box.right, r) : r;
            inked = true;
          }
          const int left = x + static_cast<int>(std::floor(pen)) + slot->bitmap_left;
          const int top = baseline - slot->bitmap_top;
          for (unsigned row = 0; row < bm.rows; ++row) {
            const int ty = top + static_cast<int>(row);
            if (ty < 0 || ty >= height) continue;
            const unsigned char* src = bm.buffer + static_cast<std::ptrdiff_t>(row) * bm.pitch;
            for (unsigned col = 0; col < bm.width; ++col) {
              const int tx = left + static_cast<int>(col);
              if (tx < 0 || tx >= width) continue;
              // One-bit rows keep the leftmost pixel in the highest bit: column 10 is bit 5 of
              // byte 1. A set bit counts as 255.
              unsigned v =
                  bm.pixel_mode == FT_PIXEL_MODE_MONO ? ((src[col >> 3] >> (7 - (col & 7))) & 1) * 255u : src[col];
              std::uint8_t& dst = coverage[static_cast<std::ptrdiff_t>(ty) * stride + tx];
              // Overlapping glyphs add up: 200 + 100 stores 255 instead of wrapping to 44.
              dst = static_cast<std::uint8_t>(std::min(255u, dst + v));
            }
          }
        },
        &box.advance);
    return box;
  }

 private:
  std::unique_ptr<ft_face_holder> open_file(const face_file& file)
  {
    FT_Library lib = library();
    if (!lib || file.path.empty()) return nullptr;
    // The holder owns the face from here on, so the early return after a failed size request also
    // closes it.
    auto holder = std::make_unique<ft_face_holder>();
    if (FT_New_Face(lib, file.path.c_str(), file.index, &holder->face) != 0) return nullptr;
    if (FT_Set_Pixel_Sizes(holder->face, 0, static_cast<FT_UInt>(std::max(1, pixel_height_))) != 0) return nullptr;
    // Styles are made up only when the file lacks them; otherwise a real bold face would be
    // thickened twice.
    holder->fake_bold = weight_ >= 600 && !(holder->face->style_flags & FT_STYLE_FLAG_BOLD);
    holder->fake_italic = italic_ && !(holder->face->style_flags & FT_STYLE_FLAG_ITALIC);
    return holder;
  }

  // Picks the face that draws c and sets *index to the glyph within that same face; index 0 means
  // the face lacks the character. The returned holder stays owned by this object.
  ft_face_holder* face_for(char32_t c, FT_UInt* index)
  {
    *index = FT_Get_Char_Index(primary_->face, c);
    if (*index != 0 || c < 0x20) return primary_.get();
    auto found = fallbacks_.find(c);
    if (found == fallbacks_.end()) {
      const face_file file = fallback_face_for(c, weight_);
      ft_face_holder* holder = nullptr;
      if (!file.path.empty()) {
        // Keyed by path and face index, so characters that share a fallback file share one open
        // face.
        auto& slot = fallback_files_[file.path + '#' + std::to_string(file.index)];
        if (!slot) slot = open_file(file);
        holder = slot.get();
      }
      // A null is stored too, so a character without a fallback is searched for just once.
      found = fallbacks_.emplace(c, holder).first;
    }
    // The index is still 0 here, so the primary face's missing-glyph shape is drawn.
    if (!found->second) return primary_.get();
    *index = FT_Get_Char_Index(found->second->face, c);
    return found->second;
  }

  // Loads and renders each code point in turn; `visit` sees the rendered
  // slot and the pen position before its advance.
  template <class Visit>
  void walk(std::u16string_view units, Visit visit, float* advance_out)
  {
    float pen = 0;
    for (std::size_t i = 0; i < units.size();) {
      const char32_t c = next_code_point(units, i);
      if (c < 0x20) continue;  // control characters draw nothing
      FT_UInt index = 0;
      ft_face_holder* holder = face_for(c, &index);
      FT_Face face = holder->face;
      const FT_Int32 load = antialiased_ ? FT_LOAD_TARGET_NORMAL : (FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME);
      // Embedded bitmaps are refused because the made-up styles work on outlines. A glyph that
      // fails to load adds no advance.
      if (FT_Load_Glyph(face, index, load | FT_LOAD_NO_BITMAP) != 0) continue;
      FT_GlyphSlot slot = face->glyph;
      if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        // The strength is in 1/64 pixel: at height 32 it is 64, one pixel, the same amount the
        // step below adds to the advance.
        if (holder->fake_bold) FT_Outline_Embolden(&slot->outline, pixel_height_ * 2);
        if (holder->fake_italic) {
          // The shear is 16.16 fixed point: 0x5800 / 0x10000 is 0.34375, so a point 16 pixels
          // above the baseline moves 5.5 pixels right.
          FT_Matrix shear{0x10000, 0x5800, 0, 0x10000};
          FT_Outline_Transform(&slot->outline, &shear);
        }
      }
      if (FT_Render_Glyph(slot, antialiased_ ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO) != 0) continue;
      visit(slot, pen);
      float step = static_cast<float>(slot->advance.x) / 64.0f;
      if (holder->fake_bold && step > 0) step += static_cast<float>(pixel_height_) / 32.0f;
      pen += step;
    }
    if (advance_out) *advance_out = pen;
  }

  int pixel_height_;
  int weight_;
  bool italic_;
  bool antialiased_;
  face_metrics metrics_;
  std::unique_ptr<ft_face_holder> primary_;
  std::map<std::string, std::unique_ptr<ft_face_holder>> fallback_files_;
  // Borrowed pointers to holders that fallback_files_ owns.
  std::map<char32_t, ft_face_holder*> fallbacks_;
};

}  // namespace

// The status tells the two false results apart: 0 when the library was already running, 1 when
// FreeType failed to start.
bool start_engine(int* status)
{
  std::lock_guard guard(engine_lock);
  *status = 0;
  if (engine) return false;
  const FT_Error error = FT_Init_FreeType(&engine);
  if (error != 0) {
    engine = nullptr;
    *status = 1;
    return false;
  }
  return true;
}

void stop_engine()
{
  std::lock_guard guard(engine_lock);
  // This also frees faces that are still open, so a holder that outlived it would close a freed
  // face.
  if (engine) FT_Done_FreeType(engine);
  engine = nullptr;
}

bool engine_started() { return library() != nullptr; }

std::unique_ptr<glyph_face> glyph_face::open(const std::u16string& face, int pixel_height, int weight, bool italic,
                                             bool antialiased, int charset)
{
  auto result = std::make_unique<ft_glyph_face>(pixel_height, weight, italic, antialiased);
  if (!result->open_primary(find_face(face, weight, italic, charset))) return nullptr;
  return result;
}

}  // namespace platform::fonts
