/*
 * Keeps a stack of caption blocks, each tied to an owner by a weak reference, and draws the last
 * one. Pushing a block rebuilds the texts at once; advance() rebuilds them when expired owners
 * have uncovered an older block. When the stack runs empty the strip ends itself, and
 * current_captions() makes a new one on the next request.
 */
#include "camp/viewers/captions.h"

#include "backends/translation_matrix.h"
#include "camp/camp_system.h"
#include "foundation/numeric_helpers.h"
#include "runtime/draw.h"
#include "runtime/widget/boxes.h"
#include "runtime/widget/font_text.h"

namespace tobiro::camp {
namespace {

constexpr std::int32_t kPriority = 0x7FFF800A;
constexpr float kOriginX = 1280.0f;
constexpr float kOriginY = 60.0f;
constexpr float kRightEdge = -55.0f;
constexpr std::int32_t kIcons = 1013;
constexpr std::int32_t kFontSize = 17;
constexpr std::uint32_t kGreyIcons = 0x00000800u;

float row_height() { return round_half_even(20.4f); }

}  // namespace

captions_t::captions_t(const std::shared_ptr<captions_t>& self, system_t& system)
    : node(std::make_shared<draw::has_children_t>(kPriority, 0.0f))
{
  node->bone = make_translation_matrix(kOriginX, kOriginY);
  system.advancers.add(self);
  suicider::own(system.owned, self);
  system.draw_nodes.add(node);
}

captions_t::~captions_t() = default;

void captions_t::show_text(const std::u16string& text, const std::shared_ptr<const void>& owner, bool replace)
{
  // The width of 1 only keeps the cell from being skipped; a right-aligned cell starts at the
  // cursor whatever its width.
  show_rows({{0, {{text, 1, 1}}}}, owner, replace);
}

void captions_t::show_rows(caption_rows_t rows, const std::shared_ptr<const void>& owner, bool replace)
{
  if (replace)
    entries_.clear();
  else
    pop_dead();
  // The owner is stored weakly, so a null or already expired owner makes rebuild() drop the block
  // immediately.
  entries_.push_back({std::move(rows), owner});
  rebuild();
}

// Pops from the back only: an expired block below a living one stays until it becomes the last.
void captions_t::pop_dead()
{
  while (!entries_.empty() && entries_.back().owner.expired()) entries_.pop_back();
}

void captions_t::advance(const inputter::state_t& state)
{
  if (!state.live) return;
  // Blocks leave only from the back, so an unchanged size means the shown block is unchanged too.
  const std::size_t before = entries_.size();
  pop_dead();
  if (entries_.size() != before) rebuild();
}

void captions_t::rebuild()
{
  // The old texts stay alive until the function returns, after their replacements have been built.
  std::vector<std::shared_ptr<void>> old = std::move(texts);
  texts.clear();
  pop_dead();
  if (entries_.empty()) {
    box.reset();
    suicide();
    return;
  }
  const caption_rows_t& rows = entries_.back().rows;
  // Keys 0 and 1 give two rows; an empty map counts as one.
  const std::int32_t n = rows.empty() ? 1 : rows.rbegin()->first + 1;
  const float line = row_height();
  // The box depends on the row count alone and is reused while that stays equal. For two rows m is
  // 20, so the rows start at y -10 and the box spans -32 to 17.
  if (n != shown_rows) {
    shown_rows = n;
    const float m = float(n - 1) * line;
    first_y = -m / 2.0f;
    auto fresh = std::make_shared<widget::gradation_box_t>(
        widget::rect_t{-448.0f, round_half_even(-22.1f - m / 2.0f), 0.0f, round_half_even(m / 2.0f + 6.8f)},
        widget::left, 0xA0000000u, 0x00000000u, 1.0, 179.2f);
    node->add(fresh);
    box = std::move(fresh);
  }
  float y = first_y;
  for (const auto& [number, items] : rows) {
    float cursor = kRightEdge;
    // Cells are laid out from the right edge leftwards, hence the reverse order. With the cursor
    // at -55, a cell 100 wide gets x -155, -105 or -55 for align -1, 0 or 1, and the next cell
    // starts from -155.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
      const float w = float(it->width);
      if (it->width == 0) continue;
      const float x = it->align == -1 ? cursor - w : it->align == 0 ? cursor - w / 2.0f : cursor;
      auto text = std::make_shared<widget::font_text_t>(kFontSize, D3DXVECTOR2{x, y}, 0xFFFFFFFFu, 1.0);
      text->set_text(it->text);
      text->effect_kind = 2;
      text->set_align(it->align, 1);
      text->user_icons = widget::make_user_icon(kIcons);
      text->format_flags |= kGreyIcons;
      node->add(text);
      texts.push_back(std::move(text));
      cursor -= w;
    }
    y += line;
  }
}

std::shared_ptr<captions_t> current_captions()
{
  static std::weak_ptr<captions_t> cached;
  // A strip without an owner() is not reused, even if something still holds a reference to it.
  if (std::shared_ptr<captions_t> strip = cached.lock(); strip && strip->owner()) return strip;
  const std::shared_ptr<system_t> system = current_system().lock();
  if (!system) return nullptr;
  std::shared_ptr<captions_t> strip = pre_shared::make<captions_t>(*system);
  cached = strip;
  return strip;
}

}  // namespace tobiro::camp
