/*
 * Turns a file of fixed-size records into lines and pictures with start and end times, then shows
 * them against a clock in milliseconds. Loading goes over the records twice: the first pass adds
 * up the roll's height, the second turns the height reached so far into a time, so that the whole
 * roll fits the given length. Each step moves due items from the pending queues to the shown ones,
 * drops those that have ended and draws the rest. Line textures are made when a line is first
 * drawn and given up once it has risen out of sight.
 */
#include "system_menus/staff_roll/staff_roll.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "backends/d3d_app.h"
#include "backends/d3d_font.h"
#include "backends/d3d_texture.h"
#include "backends/state_scope.h"
#include "foundation/file_layer.h"
#include "foundation/log.h"
#include "foundation/resource_paths.h"
#include "foundation/text_work.h"
#include "menu_toolkit/menu_fonts.h"
#include "platform/little_endian.h"
#include "shell/font_sets.h"
#include "shell/main_window.h"

namespace {

// The type tests below check ranges, and a text type minus kFirstText is the index of its font.
// The numbers must therefore stay consecutive and in the order of kFontHeights.
constexpr int32_t kStart = 0, kLength = 1, kFirstText = 10, kLastText = 14;
constexpr int32_t kScrollCentred = 20, kScrollLeft = 21, kScrollRight = 22;
constexpr int32_t kFixedCentred = 23, kFixedLeft = 24, kFixedRight = 25, kFixedEnd = 26;
constexpr int32_t kSpace = 100, kEnd = 101;
constexpr int32_t kFontHeights[kStaffFonts] = {60, 48, 28, 20, 16};
constexpr uint32_t kShadowColour = 0xFF808080;
constexpr double kMargin = 10.0;
constexpr double kHiddenAbove = -100.0;

struct record {
  int32_t type, value;
  char align;
  std::string text;
};

// Layout: type in bytes 0 to 3, value in 4 to 7, alignment in 8, text from 9 on. The text may fill
// the record to its last byte without a terminator.
record read_record(const uint8_t* p)
{
  record r;
  r.type = static_cast<int32_t>(load_le32(p));
  r.value = static_cast<int32_t>(load_le32(p + 4));
  r.align = static_cast<char>(p[8]);
  const char* text = reinterpret_cast<const char*>(p + 9);
  r.text.assign(text, strnlen(text, kStaffRecordSize - 9));
  return r;
}

bool is_text(int32_t type) { return type >= kFirstText && type <= kLastText; }
bool is_fixed(int32_t type) { return type >= kFixedCentred && type <= kFixedRight; }
bool is_picture(int32_t type) { return type >= kScrollCentred && type <= kFixedRight; }

texture_ref load_picture(const std::string& name)
{
  D3DTexture* texture = nullptr;
  if (FAILED(
          D3DTexture::GetByPath(&texture, resource_path_ansi(17, name.c_str()), 0, 0, D3DFMT_UNKNOWN, D3DPOOL_DEFAULT)))
    return texture_ref();
  return texture_ref(texture);
}

int32_t measure(D3DFont* font, const std::string& text)
{
  // The -1 tells LoadBytes that there is no width to align with, and the line keeps x = 0.
  if (font == nullptr || !font->shared) return -1;
  const std::u16string wide = ansi_string_to_wide_work(text);
  D3DFont::measure_t m{};
  m.begin = wide.data();
  m.end = wide.data() + wide.size();
  D3DFont::Measure(font->shared.get(), m);
  return static_cast<int32_t>(m.size.cx);
}

// Moves items from the front of pending to shown while their start has come,
// and drops shown ones from the front while their end has passed.
template <class Item>
void advance(std::deque<Item>& pending, std::deque<Item>& shown, double clock)
{
  // Only the front is tested, so pending items must be in order of their start. An item whose end
  // has also passed goes in and, once at the front, straight out again. A shown item that ends
  // late keeps those behind it in the queue.
  while (!pending.empty() && pending.front().start <= clock) {
    shown.push_back(std::move(pending.front()));
    pending.pop_front();
  }
  while (!shown.empty() && shown.front().end <= clock) shown.pop_front();
}

}  // namespace

CStaffRoll::CStaffRoll(uint32_t start, staff_roll_metrics metrics) : music_start(start), metrics_(std::move(metrics)) {}

CStaffRoll::~CStaffRoll()
{
  for (D3DFont* font : fonts_) D3DFont::Release(font);
}

std::unique_ptr<CStaffRoll> CStaffRoll::ForScreen(uint32_t music_start)
{
  const double s = main_window::game_area.scale;
  const RECT& area = main_window::game_area.rect;
  staff_roll_metrics metrics;
  metrics.scale = s;
  metrics.client_height = main_window::screen_height;
  metrics.left = area.left;
  metrics.right = area.right;
  metrics.top = area.top;
  auto roll = std::make_unique<CStaffRoll>(music_start, metrics);
  for (int k = 0; k < kStaffFonts; ++k) {
    FontDesc desc = GetInterfaceFontInfo()->block[0];
    desc.font.lfHeight = -static_cast<LONG>(kFontHeights[k] * s);
    if (FAILED(D3DFont::Open(&roll->fonts_[k], desc, k < 3 ? 256 : 128))) {
      D3DFont::Release(roll->fonts_[k]);
      // An empty slot gives a row height of 0 and a width of -1: its lines take no room in the
      // roll and Draw passes over them.
      roll->fonts_[k] = nullptr;
    }
  }
  // The callbacks keep a plain pointer to the roll that holds them. It stays valid when the
  // unique_ptr is moved, since the roll itself does not move.
  CStaffRoll* self = roll.get();
  roll->metrics_.line_height = [self](int k) {
    const D3DFont* font = self->fonts_[k];
    return font && font->shared ? static_cast<double>(font->shared->row_height) : 0.0;
  };
  roll->metrics_.text_width = [self](int k, const std::string& text) { return measure(self->fonts_[k], text); };
  roll->metrics_.picture = load_picture;
  return roll;
}

bool CStaffRoll::Load(const std::u16string& name)
{
  std::size_t size = 0;
  const loaded_block block = read_data_file(make_resource_path(resource_path_kinds, 4, name.c_str()), &size);
  return LoadBytes(block ? block.data() : nullptr, block ? size : 0);
}

bool CStaffRoll::LoadBytes(const uint8_t* bytes, std::size_t size)
{
  if (bytes == nullptr || size == 0 || size % kStaffRecordSize != 0) {
    debug_log("SSRData load error(size:%lu %lu)", static_cast<unsigned long>(size),
              static_cast<unsigned long>(kStaffRecordSize));
    return false;
  }
  std::vector<record> records;
  for (std::size_t at = 0; at < size; at += kStaffRecordSize) records.push_back(read_record(bytes + at));
  const double s = metrics_.scale;
  // The times below divide by the full height, so it has to be known before the second pass.
  // Pictures add nothing to it; only text rows and spaces do, along with the value of the end
  // record.
  double total = 0.0;
  for (const record& r : records) {
    if (is_text(r.type)) total += metrics_.line_height(r.type - kFirstText);
    if (r.type == kSpace || r.type == kEnd) total += r.value * s;
    if (r.type == kEnd) break;
  }
  double height = 0.0, offset = 0.0, length = 0.0;
  const double far = 2.0 * metrics_.client_height;
  const int32_t margin = static_cast<int32_t>(s * kMargin);
  const int32_t left = metrics_.left, right = metrics_.right;
  // With a total of 3000, a length of 60000 and no offset, an item at height 1500 starts at 30000.
  // On a screen 720 high it ends at (1440 + 1500) * 60000 / 3000 = 58800. Both lambdas read the
  // current values, so the start and length records must come before the items they time.
  const auto start_at = [&] { return length * height / total + offset; };
  const auto scroll_end = [&] { return (far + height) * length / total + offset; };
  for (const record& r : records) {
    if (r.type == kStart) {
      // A roll begun late is squeezed to end at the same point of the music. With a start of 5000
      // and the music at 8000, the offset is -3000, and a length of 60000 becomes 57000 with
      // offset 0. The correction happens at the length record, which must therefore follow this
      // one.
      offset = r.value - static_cast<double>(music_start);
    } else if (r.type == kLength) {
      length = r.value;
      if (offset < 0) {
        length += offset;
        offset = 0;
      }
    } else if (is_text(r.type)) {
      const int32_t font = r.type - kFirstText;
      const int32_t width = metrics_.text_width(font, r.text);
      int32_t x = 0;
      if (width >= 0) {
        if (r.align == 'C')
          x = (right - left - width) / 2 + left;
        else if (r.align == 'L')
          x = left + margin;
        else if (r.align == 'R')
          x = right - width - margin;
        else
          debug_log("font pos err(%c)", r.align);
      }
      // The start is taken before the line's own height is added, so it marks the moment the
      // line's top reaches the bottom of the screen.
      pending_lines.push_back({start_at(), scroll_end(), font, x, r.text, std::nullopt});
      height += metrics_.line_height(font);
    } else if (is_picture(r.type)) {
      texture_ref texture = metrics_.picture(r.text);
      if (!texture) {
        debug_log("staffroll visual load error(%s)", r.text.c_str());
        continue;
      }
      const int32_t w = static_cast<int32_t>(texture.get()->image_width * s);
      int32_t x = 0;
      switch (r.type) {
        case kScrollCentred:
        case kFixedCentred:
          x = (right - w - left) / 2 + left;
          break;
        case kScrollLeft:
          x = left + margin;
          break;
        case kScrollRight:
          x = right - w - margin;
          break;
        case kFixedLeft:
          x = left;
          break;
        default:
          x = right - w;
          break;
      }
      // A fixed picture has no end until a kFixedEnd record supplies one; without it, the picture
      // stays for the rest of the roll.
      staff_picture picture{start_at(),        std::numeric_limits<double>::max(), 0.0, 0.0, r.type, x, r.text,
                            std::move(texture)};
      if (is_fixed(r.type))
        picture.fade_in = r.value;
      else
        picture.end = scroll_end();
      pending_pictures.push_back(std::move(picture));
    } else if (r.type == kFixedEnd) {
      for (staff_picture& p : pending_pictures) {
        // Pictures that already have an end are passed over, so when a name is used twice, the
        // second end record closes the second picture.
        if (!is_fixed(p.type) || p.end != std::numeric_limits<double>::max()) continue;
        if (std::u16string(resource_path_ansi(17, p.name.c_str())) != resource_path_ansi(17, r.text.c_str())) continue;
        p.end = start_at();
        p.fade_out = r.value;
        break;
      }
    } else if (r.type == kSpace) {
      height += r.value * s;
    } else if (r.type == kEnd) {
      height += r.value * s;
      // The exact comparison works because both passes add the same values in the same order. A
      // change to what counts as height must be made in both.
      if (height == total)
        end_time = start_at();
      else
        debug_log("font time error(%f - %f)", height, total);
    } else {
      debug_log("EndingData Error!");
    }
  }
  // A roll without height or length has nothing to time: it ends at once.
  if (total <= 0.0 || length <= 0.0) {
    pending_lines.clear();
    pending_pictures.clear();
    end_time = 0.0;
  }
  return true;
}

double CStaffRoll::Clock(uint32_t music_now) const
{
  // Subtracting as double gives a negative time, not a wrapped one, if the music reads less than
  // music_start. The cap lets Step see exactly end_time at the end.
  return std::min(static_cast<double>(music_now) - music_start + time_offset, end_time);
}

double CStaffRoll::ScrollY(double clock, double start, double end) const
{
  const double h = metrics_.client_height;
  // Runs from h at start to -h at end. For the item timed 30000 to 58800 on a screen 720 high, y
  // is 720, then 0 at 44400, then -720.
  return (clock - end) / (start - end) * 2.0 * h - h;
}

bool CStaffRoll::Step(double clock, bool dark)
{
  advance(pending_pictures, shown_pictures, clock);
  advance(pending_lines, shown_lines, clock);
  Draw(clock, dark);
  return clock >= end_time;
}

void CStaffRoll::Draw(double clock, bool dark)
{
  if (d3d_device() == nullptr) return;
  const double s = metrics_.scale;
  // Pictures come first, so the text lies over them.
  for (const staff_picture& p : shown_pictures) {
    D3DTexture* texture = p.texture.get();
    const float w = static_cast<float>(texture->image_width * s), h = static_cast<float>(texture->image_height * s);
    if (!is_fixed(p.type)) {
      // On whole rows, as the lines go: the picture keeps in step with the
      // text, and each frame shows the last one moved along.
      const float y = static_cast<float>(std::floor(ScrollY(clock, p.start, p.end)));
      const float d[4] = {float(p.x), y, float(p.x) + w, y + h};
      state_scope_t states;
      // Unfiltered sampling is kept for pictures drawn at the texture's own size; scaled ones keep
      // the usual filtering.
      if (w == float(texture->width) && h == float(texture->height)) SampleTexelForPixel(states);
      texture->Draw(d, nullptr, 0xFFFFFFFF, 0.0f);
      continue;
    }
    double alpha = 255.0;
    if (clock - p.start < p.fade_in)
      alpha = 255.0 * (clock - p.start) / p.fade_in;
    else if (p.end - clock < p.fade_out)
      alpha = 255.0 * (p.end - clock) / p.fade_out;
    // A fixed picture can stay queued past its end behind one that lasts longer. Its alpha is then
    // negative, and the clamp makes it 0 before the unsigned cast. In range, 250 milliseconds into
    // a fade of 1000 gives 63.
    const uint32_t a = static_cast<uint32_t>(std::clamp(alpha, 0.0, 255.0));
    const float top = static_cast<float>(metrics_.top);
    const float d[4] = {float(p.x + 1), top + 1.0f, float(p.x) + w - 1.0f, top + h - 1.0f};
    const float src[4] = {1.0f, 1.0f, float(texture->image_width) - 1.0f, float(texture->image_height) - 1.0f};
    texture->Draw(d, src, a << 24 | 0x00FFFFFF, 0.0f);
  }
  const uint32_t colour = dark ? 0xFFFFFFFF : 0xFF000000;
  for (staff_line& line : shown_lines) {
    D3DFont* font = fonts_[line.font];
    const double y = ScrollY(clock, line.start, line.end);
    // Lines still below the screen are not drawn: nothing of them would show.
    if (font == nullptr || !font->shared || y > metrics_.client_height) continue;
    // Nor are lines that rose above it; they never come back.
    if (y < kHiddenAbove * s) {
      // The line stays queued until its end at -h, so its texture is freed early here.
      line.image.reset();
      continue;
    }
    // Rendering waits until the line is in view, is repeated if the colour changes, and is tried
    // again each frame after a failure.
    if (!line.image || line.image->colour != colour)
      line.image = RenderStaffLine(*font, line.x, ansi_string_to_wide_work(line.text), kShadowColour, colour);
    if (line.image) {
      DrawStaffLine(*line.image, *font, y);
      continue;
    }
    // Without an image the glyphs are drawn straight to the screen, the shadow first so that the
    // text covers it.
    const std::u16string text = ansi_string_to_wide_work(line.text);
    DrawStaffText(*font, float(line.x + 1), float(y + 1), text, kShadowColour);
    DrawStaffText(*font, float(line.x), float(y), text, colour);
  }
}
