/*
 * Draws lines of debug text on a panel along the bottom of the viewport, switched by words typed
 * while the Apps key is held. A panel is shown only while both the overlay and the panel itself
 * are switched on, and every switch goes through the same rule to keep the two in step. Each draw
 * collects the text anew from its suppliers. These are referenced weakly, so a line lasts as long
 * as the caller keeps the pointer it got when pushing it.
 */
#include "runtime/debug_overlay.h"

#include <algorithm>
#include <cctype>

#include "backends/d3d_app.h"
#include "backends/input/di_application.h"
#include "backends/overlay_text.h"
#include "backends/render_guards.h"
#include "backends/sound_effects.h"
#include "platform/input/virtual_keys.h"
#include "shell/font_sets.h"
#include "shell/window_proc.h"

namespace tobiro::debugdraw {

std::function<void(const char16_t*)> play_sound = [](const char16_t* sound) {
  sound::play(sound, 1.0f, 0.0f, nullptr);
};

namespace {

constexpr char kTextPanelKey = 't';
constexpr uint32_t kPanelColour = 0x80000000u;
constexpr uint32_t kTextColour = 0xFF00FF00u;
constexpr int32_t kFontHeight = 13;

bool apps_key_held() { return g_input && (g_input->keys[vk::APPS] & 0x80); }

// The shown rule for one panel: shown exactly when the overlay is visible
// and the panel enabled; true when it changed.
void apply_to(node_t& panel, bool visible)
{
  const bool shown = visible && panel.enabled;
  if (shown == panel.shown) return;
  panel.shown = shown;
  if (shown)
    panel.show();
  else
    panel.hide();
}

struct pushed_line_t : supplier_t {
  explicit pushed_line_t(std::function<void(std::u16string&)> fill_) : fill(std::move(fill_)) {}
  const char16_t* line(size_t i) override
  {
    if (i != 0) return nullptr;
    text.clear();
    fill(text);
    return text.c_str();
  }
  std::function<void(std::u16string&)> fill;
  std::u16string text;
};

// The layout has to match the vertex format set in the draw: four floats of position, then a
// 32-bit colour.
struct screen_vertex_t {
  float x, y, z, rhw;
  uint32_t colour;
};

}  // namespace

// The panel's place in the draw container while it is shown.
class text_draw_t::entry_t : public draw::node_t {
 public:
  explicit entry_t(text_draw_t& panel_) : draw::node_t(0, 0.0f), panel(panel_) {}
  void draw(const draw::draw_state_t& state) override { panel.draw(state); }
  text_draw_t& panel;
};

text_draw_t::~text_draw_t() = default;

void text_draw_t::show()
{
  entry_ = std::make_shared<entry_t>(*this);
  container.add(entry_);
  container.prune_front();
}

void text_draw_t::hide()
{
  // Dropping the entry is what takes the panel out of drawing.
  entry_.reset();
  panel_height = 0;
  lines.clear();
  lines.shrink_to_fit();
}

void text_draw_t::add_supplier(const std::weak_ptr<supplier_t>& supplier)
{
  // Drawing skips expired suppliers but leaves them in the list; they are removed here, when the
  // next one is added.
  std::erase_if(suppliers, [](const std::weak_ptr<supplier_t>& s) { return s.expired(); });
  suppliers.push_back(supplier);
}

void text_draw_t::draw(const draw::draw_state_t&)
{
  if (suppliers.empty()) {
    panel_height = 0;
    return;
  }
  lines.clear();
  // The list holds suppliers weakly and their text may lie inside them, so they are kept alive
  // until the lines are drawn.
  std::vector<std::shared_ptr<supplier_t>> held;
  for (const std::weak_ptr<supplier_t>& weak : suppliers) {
    std::shared_ptr<supplier_t> supplier = weak.lock();
    if (!supplier) continue;
    for (size_t i = 0;; ++i) {
      const char16_t* text = supplier->line(i);
      if (!text) break;
      // An empty string takes up no row on the panel.
      if (*text) lines.push_back(text);
    }
    held.push_back(std::move(supplier));
  }
  IDirect3DDevice9Ex* device = d3d_device();
  if (lines.empty() || !device) return;
  const D3DVIEWPORT9& vp = g_d3d_app->viewport;
  // Direct3D 9 puts pixel centres at whole coordinates, so the edges are moved by half a pixel to
  // fall between pixels.
  const float left = float(vp.X) - 0.5f, right = float(vp.X + vp.Width) - 0.5f;
  const float bottom = float(vp.Y + vp.Height);
  // Together with the lower edge at bottom - 0.5 this makes the panel one pixel taller than its
  // rows.
  const float top = bottom - float(kLineHeight) * float(lines.size()) - 1.5f;
  const screen_vertex_t panel[4] = {{left, top, 0, 1, kPanelColour},
                                    {right, top, 0, 1, kPanelColour},
                                    {right, bottom - 0.5f, 0, 1, kPanelColour},
                                    {left, bottom - 0.5f, 0, 1, kPanelColour}};
  {
    texture_guard_t no_texture(true);
    uint32_t fvf = 0;
    // The old vertex format is put back only if it could be read.
    const bool fvf_read = SUCCEEDED(device->GetFVF(&fvf));
    device->SetFVF(D3DFVF_XYZRHW | D3DFVF_DIFFUSE);
    device->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, panel, sizeof(screen_vertex_t));
    if (fvf_read) device->SetFVF(fvf);
  }
  // The height is set on a copy, so the default font keeps its own.
  FontDesc font = GetDefaultFontInfo()->block[0];
  font.font.lfHeight = kFontHeight;
  // Rows go upwards: the first line collected stands lowest. The first failure ends the drawing.
  for (size_t k = 1; k <= lines.size(); ++k)
    if (!DrawOverlayText(font, lines[k - 1], int(vp.X) + 1, int(bottom) - kLineHeight * int(k), kTextColour)) break;
  panel_height = std::max(0, kLineHeight * int32_t(lines.size()));
}

implement_t::implement_t(draw::container_t& container) : text(std::make_shared<text_draw_t>(container))
{
  // This is -2147483647, one above the lowest value of the type.
  order = int32_t(0x80000001u);
  panels[kTextPanelKey] = text;
  std::erase_if(panels, [](const auto& p) { return p.second.expired(); });
  apply_shown_rule();
}

void implement_t::apply_shown_rule()
{
  for (auto& [key, weak] : panels)
    if (std::shared_ptr<debugdraw::node_t> panel = weak.lock()) apply_to(*panel, visible);
}

void implement_t::input(inputter::state_t& state)
{
  if (!state.window_active || !apps_key_held()) return;
  if (typed_characters_end_with(kOverlayWord)) {
    // Forgetting the typed characters keeps the same word from switching the overlay again on the
    // next pass.
    clear_typed_characters();
    visible = !visible;
    apply_shown_rule();
    play_sound(visible ? u"se001" : u"se002");
    return;
  }
  if (!visible || !typed_characters_end_with(kPanelWord)) return;
  for (auto& [key, weak] : panels) {
    // A panel is switched by its key followed directly by the panel word, so the text panel needs
    // a 't' before it.
    if (!typed_characters_end_with(std::string(1, key) + kPanelWord)) continue;
    clear_typed_characters();
    std::shared_ptr<debugdraw::node_t> panel = weak.lock();
    if (!panel) return;
    panel->enabled = !panel->enabled;
    play_sound(panel->enabled ? u"se001" : u"se002");
    apply_to(*panel, visible);
    return;
  }
  // The panel word came without a known key in front; it is dropped so that it is not tested
  // again.
  clear_typed_characters();
}

debug_t::debug_t(draw::container_t& container) : impl(std::make_shared<implement_t>(container)) {}

debug_t::~debug_t()
{
  // Others may still share the implementation, so the panel is hidden here rather than left to its
  // destructor.
  if (impl->text->shown) impl->text->hide();
}

std::shared_ptr<void> debug_t::raw_push(std::function<void(std::u16string&)> fill)
{
  // An empty function still gives a non-null pointer, but no line is added.
  if (!fill) return std::make_shared<int>(0);
  auto supplier = std::make_shared<pushed_line_t>(std::move(fill));
  impl->text->add_supplier(supplier);
  return supplier;
}

// True only while the Apps key is down and the text panel is really shown; enabling the panel is
// not enough while the overlay is off.
bool debug_key_held(const debug_t* overlay)
{
  if (!overlay || !apps_key_held()) return false;
  const auto it = overlay->impl->panels.find(kTextPanelKey);
  if (it == overlay->impl->panels.end()) return false;
  const std::shared_ptr<debugdraw::node_t> panel = it->second.lock();
  return panel && panel->shown;
}

}  // namespace tobiro::debugdraw
