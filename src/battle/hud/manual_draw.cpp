/*
 * Draws the operation guide as a table of four columns: a header row, body rows, a blurred
 * backdrop and separator lines. The constructor fixes the layout and geometry once; after that
 * only the opacity changes. tick advances the fade and draws, and returns true instead once a
 * hidden guide has faded out. set_operation_guide hides the showing guides and adds a new one to
 * the shared list, so an old guide can fade out while its successor fades in. The lines are device
 * resources and follow device resets through a callback registered for the object's lifetime.
 */
#include "battle/hud/manual_draw.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "backends/d3d_app.h"
#include "backends/d3d_font.h"
#include "backends/render_state.h"
#include "battle/hud/key_texts.h"
#include "foundation/numeric_helpers.h"
#include "menu_toolkit/backdrop_blur.h"
#include "menu_toolkit/menu_fonts.h"
#include "platform/clock.h"
#include "platform/d3dx9_line.h"
#include "runtime/skip_input.h"
#include "runtime/widget/font_text.h"
#include "shell/main_window.h"

namespace tobiro::Interface {
namespace {

constexpr double kInstantRate = std::numeric_limits<double>::max();
constexpr double kInstantFade = 1.0 / 60.0;
constexpr double kSkipSpeed = 5.0;
constexpr std::uint32_t kHeaderColour = 0xB300000Eu;
constexpr std::uint32_t kFirstColumnColour = 0xB3113172u;
constexpr std::uint32_t kCellColour = 0xB3222121u;
constexpr std::int32_t kFontKind = 5;
constexpr std::uint32_t kFontFlags = 0x10C00;
constexpr std::int32_t kWideColumnFlag = 0x4000000;
constexpr std::uint32_t kFvf = D3DFVF_XYZRHW | D3DFVF_DIFFUSE;

// A scale that is not above 0 counts as 1, so the table does not collapse to nothing.
float scale() { return main_window::game_area.scale > 0.0 ? float(main_window::game_area.scale) : 1.0f; }

// A line of an odd pixel width that grows with the screen.
ID3DXLine* make_line(float s, float thickness)
{
  ID3DXLine* line = nullptr;
  IDirect3DDevice9Ex* device = d3d_device();
  if (!device || D3DXCreateLine(device, &line) != S_OK) return nullptr;
  // At scale 1 a thickness of 3 gives floor(1.875) * 2 + 1 = 3 pixels, at scale 2 it gives 7; a
  // thickness of 1 at scale 1 gives 1.
  line->SetWidth(std::floor(s * thickness * 125.0f / 100.0f * 0.5f) * 2.0f + 1.0f);
  line->SetAntialias(TRUE);
  return line;
}

std::shared_ptr<D3DFont> make_font(float s, bool header)
{
  menu2::SFontParam param;
  param.height = std::int32_t(s * 16.0f * 125.0f / 100.0f);
  param.kind = kFontKind;
  param.bold = header;
  param.antialiased = true;
  std::shared_ptr<D3DFont> font = menu2::GetFont(param);
  if (font) {
    font->flags = std::int32_t(kFontFlags);
    font->colour = 0xFFFFFFFFu;
  }
  return font;
}

void add_quad(manual_draw_t& g, float l, float t, float r, float b, std::uint32_t colour)
{
  // The index of the quad's first corner must be taken before the corners are added. base_colours
  // grows in step with vertices, and apply_alpha relies on the two having equal length.
  const auto first = std::uint16_t(g.vertices.size());
  for (const D3DXVECTOR2& p : {D3DXVECTOR2{l, t}, D3DXVECTOR2{r, t}, D3DXVECTOR2{r, b}, D3DXVECTOR2{l, b}}) {
    g.vertices.push_back({p.x, p.y, 0.0f, 1.0f, colour});
    g.base_colours.push_back(colour);
  }
  for (const std::uint16_t i : {0, 1, 2, 2, 3, 0}) g.indices.push_back(std::uint16_t(first + i));
}

// The cell's text: the command and the battle texts for columns 0 and 1,
// the bound keys for the keyboard and pad columns.
std::u16string cell_text(std::int32_t text_id, int column)
{
  const std::shared_ptr<const std::u16string> text = input_key_text(text_id, column, 1, false);
  return text ? *text : std::u16string();
}

}  // namespace

manual_draw_t::manual_draw_t(float placement, double fade)
{
  const float s = scale();
  const RECT& view = main_window::game_area.rect;
  // Column widths and row height are rounded to whole pixels before they are summed, so the cell
  // borders land on whole pixels too. At scale 1 the table is 3 * 312 + 200 = 1136 wide.
  c0 = round_half_even(s * 200.0f);
  c1 = round_half_even(s * 312.0f);
  h = round_half_even(s * 40.0f);
  width = 3.0f * c1 + c0;
  height = float(kRows) * h;
  // NaN asks for the default placement. Otherwise the value is the share of the free height left
  // above the table: 0 puts it at the top, 0.5 in the middle.
  const float v = std::isnan(placement) ? kDefaultPlacement : placement;
  left = round_half_even(float(view.left) + (float(view.right - view.left) - width) * 0.5f);
  top = round_half_even(float(view.top) + (float(view.bottom - view.top) - height) * v);
  right = left + width;
  bottom = top + height;
  // Rounded inwards, so the backdrop does not reach past the table's edges.
  clip = RECT{std::int32_t(std::ceil(left)), std::int32_t(std::ceil(top)), std::int32_t(std::floor(right)),
              std::int32_t(std::floor(bottom))};
  frame_line = make_line(s, 3.0f);
  grid_line = make_line(s, 1.0f);
  header_font = make_font(s, true);
  body_font = make_font(s, false);

  // A fade of a sixtieth or less shows the guide at full opacity at once. Longer ones start from
  // 0, and the rate is the inverse of the fade: 0.5 gives 2.
  fading = fade > kInstantFade;
  rate = fading ? 1.0 / fade : kInstantRate;
  alpha = fading ? 0.0 : 1.0;
  last_time = std::numeric_limits<double>::quiet_NaN();
  // The callback is given a raw pointer to this object, so the destructor must take it back.
  D3DApplication::AddDeviceCallback(on_device_event, this);

  add_quad(*this, left, top, right, top + h, kHeaderColour);
  add_quad(*this, left, top + h, left + c0, bottom, kFirstColumnColour);
  add_quad(*this, left + c0, top + h, right, bottom, kCellColour);
  frame_points = {{left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}};
  // The separators as one zig-zag: each runs the other way, so that the
  // next starts where the last ended.
  bool down = true;
  for (const float x : {left + c0, left + c0 + c1, left + c0 + 2.0f * c1}) {
    grid_points[0].push_back({x, down ? top : bottom});
    grid_points[0].push_back({x, down ? bottom : top});
    down = !down;
  }
  bool leftwards = true;
  // Starts below the header and stops short of the bottom edge, which the frame already draws.
  for (float y = top + h; y < bottom; y += h) {
    grid_points[1].push_back({leftwards ? right : left, y});
    grid_points[1].push_back({leftwards ? left : right, y});
    leftwards = !leftwards;
  }
  apply_alpha();
}

manual_draw_t::~manual_draw_t()
{
  // Removed before the lines are released, because the callback uses them.
  D3DApplication::RemoveDeviceCallback(on_device_event, this);
  if (frame_line) frame_line->Release();
  if (grid_line) grid_line->Release();
}

void manual_draw_t::on_device_event(int phase, int, void* self)
{
  auto* guide = static_cast<manual_draw_t*>(self);
  for (ID3DXLine* line : {guide->frame_line, guide->grid_line}) {
    if (!line) continue;
    if (phase == kBeforeReset)
      line->OnLostDevice();
    else
      line->OnResetDevice();
  }
}

void manual_draw_t::apply_alpha()
{
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const std::uint32_t base = base_colours[i];
    // Scales from the base colour rather than the current one, so repeated calls do not wear the
    // opacity down. A base of 0xB3 (179) at alpha 0.5 becomes 89; red, green and blue are
    // untouched.
    vertices[i].colour = (std::uint32_t(double(base >> 24) * alpha) << 24) | (base & 0x00FFFFFFu);
  }
  text_colour = (std::uint32_t(alpha * 255.0) << 24) | 0x00FFFFFFu;
  for (const auto& font : {header_font, body_font})
    if (font) font->colour = text_colour;
}

void manual_draw_t::hide(double fade)
{
  showing = false;
  // Alpha is kept when fading, so a guide hidden halfway through its fade-in goes down from where
  // it stands: from 0.4 at rate 2 it is gone after 0.2.
  fading = fade > kInstantFade;
  if (fading) {
    rate = 1.0 / fade;
  } else {
    rate = kInstantRate;
    alpha = 0.0;
  }
  last_time = std::numeric_limits<double>::quiet_NaN();
}

bool manual_draw_t::advance(double now)
{
  // NaN marks a fade that has not been timed yet. Setting the last time just below now makes the
  // first step almost zero, so time spent before this call does not shorten the fade.
  if (std::isnan(last_time)) last_time = std::nextafter(now, -std::numeric_limits<double>::infinity());
  const double speed = core::skip_input_state() ? kSkipSpeed : 1.0;
  const double elapsed = speed * (now - last_time);
  last_time = now;
  if (fading && elapsed > 0.0) {
    // The step is clamped at both ends, which keeps alpha between 0 and 1 as the conversions in
    // apply_alpha need. While input is being skipped, 0.1 of real time counts as 0.5.
    const double step = elapsed * rate;
    if (showing) {
      alpha = alpha + step >= 1.0 ? 1.0 : alpha + step;
      if (alpha >= 1.0) fading = false;
    } else {
      alpha = alpha - step <= 0.0 ? 0.0 : alpha - step;
      if (alpha <= 0.0) fading = false;
    }
  }
  apply_alpha();
  // True only when the guide is hidden and its fade has ended; tick then skips drawing.
  return !showing && !fading;
}

bool manual_draw_t::tick()
{
  if (advance(GetPreciseTime())) return true;
  draw();
  return false;
}

void manual_draw_t::draw()
{
  IDirect3DDevice9Ex* device = d3d_device();
  if (!device) return;
  graphic::state_guard_2d_t states;
  // The viewport and world transform saved here are put back at the end, so the code between must
  // not return early.
  D3DVIEWPORT9 saved_viewport{};
  device->GetViewport(&saved_viewport);
  D3DMATRIX saved_world{};
  device->GetTransform(D3DTS_WORLD, &saved_world);
  // The depth range stays inside what a viewport may hold.
  const D3DVIEWPORT9 whole{
      0, 0, std::uint32_t(main_window::screen_width), std::uint32_t(main_window::screen_height), 0.0f, 1.0f};
  device->SetViewport(&whole);

  // The backdrop comes first, then the tinted quads, the lines and the text, each over the one
  // before.
  menu2::draw_bokeh(blur, clip, float(alpha));
  std::uint32_t saved_fvf = 0;
  device->GetFVF(&saved_fvf);
  device->SetFVF(kFvf);
  // The vertices come straight from the object's own memory, so the quads need no restoring after
  // a device reset.
  device->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0, std::uint32_t(vertices.size()),
                                 std::uint32_t(indices.size() / 3), indices.data(), D3DFMT_INDEX16, vertices.data(),
                                 sizeof(vertex_t));
  device->SetFVF(saved_fvf);
  if (grid_line)
    for (const auto& points : grid_points) grid_line->Draw(points.data(), std::uint32_t(points.size()), text_colour);
  if (frame_line) frame_line->Draw(frame_points.data(), std::uint32_t(frame_points.size()), text_colour);

  if (header_font) draw_row(kHeaderText, *header_font, top);
  // Text ids run on from the header's: row k uses kHeaderText + k and lies k row heights below the
  // top.
  if (body_font)
    for (int k = 1; k < kRows; ++k) draw_row(kHeaderText + k, *body_font, top + float(k) * h);

  device->SetViewport(&saved_viewport);
  device->SetTransform(D3DTS_WORLD, &saved_world);
}

void manual_draw_t::draw_row(std::int32_t text_id, D3DFont& font, float y)
{
  const std::int32_t own = font.flags & ~7;
  for (int column = 0; column < 4; ++column) {
    const float cell_x = column == 0 ? left : left + c0 + float(column - 1) * c1;
    const float cell_width = column == 0 ? c0 : c1;
    // Set before measuring, because the measurement reads the flags as well. The column is part of
    // the cache key, so a cached size matches the flags it was taken with.
    font.flags = own | (column == 2 ? kWideColumnFlag : 0);
    auto [it, fresh] = text_cache.try_emplace({&font, text_id, column});
    cell_text_t& cell = it->second;
    // The text is looked up and measured only when its font, row and column are first met; later
    // draws reuse it, so key bindings changed meanwhile do not show in a cached cell.
    if (fresh) {
      cell.text = cell_text(text_id, column);
      D3DFont::measure_t m{};
      m.begin = cell.text.data();
      m.end = cell.text.data() + cell.text.size();
      m.flags = font.flags;
      m.icon = &font.icon;
      D3DFont::Measure(font.shared.get(), m);
      cell.width = float(m.size.cx);
      cell.height = float(m.size.cy);
    }
    // This also keeps a zero width out of the division below.
    if (cell.text.empty() || cell.width <= 0.0f) continue;
    // A text wider than its cell is squeezed: fully across, by the square
    // root of that down.
    const float xscale = std::min(1.0f, cell_width * 0.97f / cell.width);
    const float yscale = std::sqrt(xscale);
    font.scale[0] = xscale;
    font.scale[1] = yscale;
    // The scaled size is what gets centred, so squeezed text stays in the middle of its cell.
    const float x = cell_x + cell_width * 0.5f - cell.width * 0.5f * xscale;
    const float text_y = y + h * 50.0f / 100.0f - cell.height * 0.5f * yscale;
    widget::draw_text_with_effect(font, x, text_y, text_colour, 0, 0, std::uint32_t(font.flags), cell.text);
  }
  // The font object outlives this call, so the column flag and the squeeze are cleared for its
  // next use.
  font.flags = own;
  font.scale[0] = font.scale[1] = 1.0f;
}

void set_operation_guide(bool show, float placement, double fade)
{
  auto& list = operation_guide_list();
  for (auto it = list.begin(); it != list.end();) {
    if (!*it) {
      it = list.erase(it);
      continue;
    }
    // Only showing guides are hidden, so one already fading out does not have its fade restarted.
    // Hidden guides stay in the list to finish fading.
    if (auto* guide = dynamic_cast<manual_draw_t*>(it->get()); guide && guide->showing) guide->hide(fade);
    ++it;
  }
  if (show) list.push_back(std::make_shared<manual_draw_t>(placement, fade));
}

// Hides without a fade; the NaN placement goes unused because no new guide is made.
void set_operation_guide_now() { set_operation_guide(false, std::numeric_limits<float>::quiet_NaN(), 0.0); }

bool operation_guide_shown()
{
  for (const std::shared_ptr<screen_guide_t>& entry : operation_guide_list()) {
    // A guide that is still fading out no longer counts as shown.
    if (auto* guide = dynamic_cast<manual_draw_t*>(entry.get()); guide && guide->showing) return true;
  }
  return false;
}

}  // namespace tobiro::Interface
