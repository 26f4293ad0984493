/*
 * Reads title definition and animation data and turns it into the items held by the title state.
 * Each definition record is tested against the current page, laid out as cells, and every cell
 * becomes an item with its own images, rectangles and copies of the matching animations. Adding is
 * bracketed by a begin and an end call: the begin call marks how many items exist, and the end
 * call drops those once newer ones follow them. The end call also rebuilds the cursor targets, so
 * items added without it cannot be reached by the keys.
 */
#include "system_menus/title/title_items.h"

#include <algorithm>
#include <cstring>

#include "backends/d3d_texture.h"
#include "foundation/file_layer.h"
#include "foundation/resource_paths.h"
#include "foundation/text_work.h"
#include "platform/little_endian.h"
#include "shell/main_window.h"
#include "system_menus/title/gallery_data.h"
#include "system_menus/title/title_balloon.h"
#include "system_menus/title/title_easing.h"

namespace {

constexpr std::size_t kNameField = 32;
// A title screen holds a few hundred items; a record asking for more cells
// than this is cut there rather than filling memory.
constexpr int32_t kMaxCellsPerRecord = 4096;
constexpr int32_t kImageCount = 3;

int32_t i32(const uint8_t* p) { return static_cast<int32_t>(load_le32(p)); }

// Copies the bits, because reading the integer through a float pointer would break the aliasing
// rules.
float f32(const uint8_t* p)
{
  const uint32_t bits = load_le32(p);
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// A name may fill all 32 bytes without a terminating zero, so the length is bounded by the field.
std::string text(const uint8_t* p)
{
  const char* s = reinterpret_cast<const char*>(p);
  return std::string(s, strnlen(s, kNameField));
}

// Values from the data advance per cell with the wrap of 32-bit sums.
int32_t advanced(int32_t value, int32_t steps)
{
  // Added as unsigned because signed overflow is undefined; 2147483647 plus 1 becomes -2147483648.
  return static_cast<int32_t>(static_cast<uint32_t>(value) + static_cast<uint32_t>(steps));
}

std::u16string widen_ansi(const std::string& s) { return ansi_string_to_wide_work(s); }

std::u16string widen_utf8(const std::string& s) { return utf8_to_wide_work(s.c_str()); }

// The source rectangle's position wrapped into the image.
RECT wrapped_source(int32_t x, int32_t y, int32_t w, int32_t h, const D3DTexture* image)
{
  // The remainder keeps the sign of the value, hence the second step: -10 in an extent of 256
  // gives -10, then 246. The 64-bit type keeps the negative value from turning unsigned.
  const auto wrap = [](int32_t v, uint32_t extent) {
    return extent == 0 ? v : static_cast<int32_t>((int64_t(v) % extent + extent) % extent);
  };
  if (image) {
    x = wrap(x, image->image_width);
    y = wrap(y, image->image_height);
  }
  // Only the position is wrapped; the far edges may lie beyond the image.
  return {x, y, x + w, y + h};
}

texture_ref load_image(const std::string& name)
{
  const std::string relative = "title\\" + name;
  D3DTexture* texture = nullptr;
  const char16_t* path = resource_path_ansi(17, relative.c_str());
  if (FAILED(D3DTexture::GetByPath(&texture, path, 0, 0, D3DFMT_UNKNOWN, D3DPOOL_DEFAULT))) return texture_ref();
  return texture_ref(texture);
}

// Builds the item of one cell; null when an image does not load.
std::unique_ptr<title_item> make_item(const title_item_record& record, const title_cell& cell,
                                      const std::vector<title_animation>& animations)
{
  auto item = std::make_unique<title_item>();
  item->id = record.id;
  item->layer = record.layer;
  item->style = record.style;
  for (int k = 0; k < kImageCount; ++k) {
    // A name left out is no failure: the slot stays empty and drawing falls back to a lower state.
    // A named image that does not load fails the item.
    if (record.images[k] == "*" || record.images[k].empty()) continue;
    item->images[k] = load_image(record.images[k]);
    if (!item->images[k]) return nullptr;
    item->image_names[k] = widen_ansi(record.images[k]);
  }
  const double s = main_window::game_area.scale;
  const RECT& area = main_window::game_area.rect;
  // Each edge is scaled and cut on its own, so touching cells stay touching. At scale 1.5 with
  // width and step 5, the first cell ends at 7 and the second begins at 7.
  const int32_t left = record.x + cell.column * record.step_x, top = record.y + cell.row * record.step_y;
  item->screen = {static_cast<LONG>(left * s) + area.left, static_cast<LONG>(top * s) + area.top,
                  static_cast<LONG>((left + record.cell_width) * s) + area.left,
                  static_cast<LONG>((top + record.cell_height) * s) + area.top};
  // Source cells advance by the cell size, not by the screen step, and are not scaled: origin 0,
  // width 100 and column 2 start at 200.
  for (int k = 0; k < kImageCount; ++k)
    item->source[k] = wrapped_source(record.origins[k][0] + cell.column * record.cell_width,
                                     record.origins[k][1] + cell.row * record.cell_height, record.cell_width,
                                     record.cell_height, item->images[k].get());
  // Script names are UTF-8, unlike the ANSI image names. An empty label means that choosing the
  // item calls no script.
  item->script_name = record.script_name == "*" ? u"title" : widen_utf8(record.script_name);
  item->script_label = record.script_label == "*" ? std::string() : record.script_label;
  item->decide = cell.decide;
  item->cancel = cell.cancel;
  item->entry = cell.entry;
  // Copied, so each cell runs its own animation times although all cells of a record share the id.
  for (const title_animation& a : animations)
    if (a.id == record.id) item->animations.push_back(a);
  return item;
}

}  // namespace

std::vector<title_item_record> ParseTitleItemRecords(const uint8_t* bytes, std::size_t size)
{
  std::vector<title_item_record> records;
  // Counts whole records only: 600 bytes give two records, and the last 96 bytes are left.
  for (std::size_t at = 0; at + kTitleItemRecordSize <= size; at += kTitleItemRecordSize) {
    const uint8_t* p = bytes + at;
    title_item_record r;
    r.id = load_le32(p);
    for (int k = 0; k < kImageCount; ++k) r.images[k] = text(p + 4 + 32 * k);
    // The order is that of the data, twelve integers from offset 100 up to the origins at 148;
    // moving an entry would read the wrong field.
    int32_t* fields[] = {&r.layer,      &r.style,       &r.count_a, &r.count_b, &r.max_cells, &r.arrangement,
                         &r.cell_width, &r.cell_height, &r.step_x,  &r.step_y,  &r.x,         &r.y};
    for (std::size_t f = 0; f < std::size(fields); ++f) *fields[f] = i32(p + 100 + 4 * f);
    for (int k = 0; k < kImageCount; ++k) {
      r.origins[k][0] = i32(p + 148 + 8 * k);
      r.origins[k][1] = i32(p + 152 + 8 * k);
    }
    r.script_name = text(p + 172);
    r.script_label = text(p + 204);
    r.decide = i32(p + 236);
    r.cancel = i32(p + 240);
    r.seen_condition = i32(p + 244);
    r.page_filter = i32(p + 248);
    records.push_back(std::move(r));
  }
  return records;
}

std::vector<title_animation> ParseTitleAnimations(const uint8_t* bytes, std::size_t size)
{
  std::vector<title_animation> animations;
  for (std::size_t at = 0; at + kTitleAnimationRecordSize <= size; at += kTitleAnimationRecordSize) {
    const uint8_t* p = bytes + at;
    title_animation a;
    a.id = load_le32(p);
    a.states = i32(p + 4);
    a.start = f32(p + 8);
    a.duration = f32(p + 12);
    // The starting time comes from the data, so an animation may begin part of the way through.
    a.elapsed = f32(p + 16);
    a.kind = i32(p + 20);
    a.easing = i32(p + 24);
    a.reverse = i32(p + 28);
    for (int k = 0; k < 4; ++k) a.values[k] = f32(p + 32 + 4 * k);
    // EvaluateTitleAnimations hands the easing number to TitleEase without a test of its own, so
    // it has to be checked here.
    if (a.easing < 0 || a.easing >= kTitleEasingCount) continue;
    animations.push_back(a);
  }
  return animations;
}

// A filter of 3 means page 3 only, -3 every page but 3, and 0 all pages. The negation is done in
// 64 bits because the lowest 32-bit value has no positive counterpart.
bool TitleRecordOnPage(const title_item_record& record, int32_t page)
{
  if (record.page_filter > 0) return page == record.page_filter;
  if (record.page_filter < 0) return page != -static_cast<int64_t>(record.page_filter);
  return true;
}

std::vector<title_cell> LayOutTitleCells(const title_item_record& record, int32_t page)
{
  std::vector<title_cell> cells;
  // Count a is the number of columns and count b of rows in arrangements 1 and 2. With 3 by 2
  // cells, arrangement 1 numbers the top row 0, 1, 2 and arrangement 2 numbers it 0, 2, 4.
  const int32_t outer = record.arrangement == 1 ? record.count_b : record.count_a;
  const int32_t inner = record.arrangement == 1 ? record.count_a : record.count_b;
  const int32_t first_entry = page == 0 ? -1 : record.decide;
  if (outer <= 0 || inner <= 0) return cells;
  // A maximum of zero or less makes no cells.
  const int32_t limit = std::min(record.max_cells, kMaxCellsPerRecord);
  int32_t made = 0;
  for (int32_t o = 0; o < outer && made < limit; ++o) {
    // The running number counts skipped cells too, so the others keep their place and values: with
    // decide 10 and the second cell skipped, the values are 10 and 12.
    for (int32_t i = 0; i < inner && made < limit; ++i, ++made) {
      title_cell cell;
      switch (record.arrangement) {
        case 1:
          cell.column = i, cell.row = o;
          break;
        case 2:
          cell.column = o, cell.row = i;
          break;
        case 3:
          // Lies on the diagonal: outer 1 with inner 2 gives column 2, row 2.
          cell.column = cell.row = std::max(o, i);
          break;
        default:
          break;
      }
      if (record.seen_condition != -1) {
        cell.entry = advanced(first_entry, made);
        if (EntrySeenState(cell.entry) != record.seen_condition) continue;
      }
      // Cells kept for seen condition 1 get no decide value and so cannot be chosen; -1 stays -1
      // and is not counted up.
      cell.decide = record.seen_condition == 1 || record.decide == -1 ? -1 : advanced(record.decide, made);
      cell.cancel = record.cancel == -1 ? -1 : advanced(record.cancel, made);
      cells.push_back(cell);
    }
  }
  return cells;
}

// Items appended before a failure stay in the list. A missing animation file is accepted, but one
// that exists and cannot be read fails the call.
bool AddTitleItems(const std::string& definitions, const std::string& animations)
{
  title_state* state = TitleState();
  if (!state) return false;
  std::size_t size = 0;
  const loaded_block defs = read_data_file(resource_path_ansi(4, definitions.c_str()), &size);
  if (!defs) return false;
  std::vector<title_animation> animation_records;
  if (!animations.empty()) {
    const char16_t* path = resource_path_ansi(4, animations.c_str());
    if (file_exists(path)) {
      std::size_t animation_size = 0;
      const loaded_block block = read_data_file(path, &animation_size);
      if (!block) return false;
      animation_records = ParseTitleAnimations(block.data(), animation_size);
    }
  }
  const int32_t page = GetTitlePage();
  for (const title_item_record& record : ParseTitleItemRecords(defs.data(), size)) {
    if (!TitleRecordOnPage(record, page)) continue;
    for (const title_cell& cell : LayOutTitleCells(record, page)) {
      std::unique_ptr<title_item> item = make_item(record, cell, animation_records);
      if (!item) return false;
      state->items.push_back(std::move(item));
    }
  }
  return true;
}

void BeginAddTitleItems()
{
  if (title_state* state = TitleState()) state->mark = static_cast<uint32_t>(state->items.size());
}

void EndAddTitleItems()
{
  title_state* state = TitleState();
  if (state) {
    // When nothing was added the old items stay. With mark 5 and 8 items, the first five go and
    // three remain.
    if (state->mark > 0 && state->mark < state->items.size())
      state->items.erase(state->items.begin(), state->items.begin() + state->mark);
    state->mark = 0;
    // Parallel lists, built after the removal so that they describe the remaining items. Items
    // without a decide value are no targets for the cursor.
    std::vector<RECT> rects;
    std::vector<int32_t> values;
    for (const auto& item : state->items) {
      if (item->decide == -1) continue;
      rects.push_back(item->screen);
      values.push_back(item->decide);
    }
    state->cursor.Rebuild(rects, values, main_window::screen_width, main_window::screen_height);
    ResetTitlePointer(*state);
  }
  // Done even without a title state, since the balloon may belong to an item just removed.
  CloseTitleBalloon();
}
