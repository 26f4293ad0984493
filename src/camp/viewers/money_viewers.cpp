/*
 * Shows money, tokens, a script variable and youkon in the caption strip, and previews payments on
 * the dynamic viewers. A preview is a handle held by the caller; the viewers keep weak pointers to
 * it, so releasing the handle ends the preview. Making a change rebuilds the rows through refresh,
 * update_texts and the strip, and advance later notices when the shown preview has expired and
 * rebuilds again. The youkon viewer extends the same three rows with columns for its newest living
 * target.
 */
#include "camp/viewers/money_viewers.h"

#include <algorithm>
#include <cstdlib>

#include "game_data/store/game_data_store.h"
#include "game_data/store/inventory_erase.h"
#include "game_data/store/value_tables.h"
#include "camp/camp_system.h"
#include "camp/viewers/description_basics.h"
#include "camp/io.h"
#include "foundation/format.h"
#include "script/script_variables.h"

namespace tobiro::camp {
namespace {

constexpr std::int32_t kMoneyLabel = 109;
constexpr std::int32_t kChangeLabel = 110;
constexpr std::int32_t kResultLabel = 111;
constexpr std::int32_t kYoukonLabel = 151;
constexpr std::int32_t kTokenItem = 0x8000001;
constexpr std::uint32_t kGain = 0xFF6AB5FFu;
constexpr std::uint32_t kLoss = 0xFFFF796Au;
constexpr std::uint32_t kResult = 0xFFFFC060u;
constexpr std::uint32_t kLabelWidth = 50;
constexpr std::uint32_t kValueWidth = 100;
constexpr std::uint32_t kYoukonWidth = 40;

std::int32_t youkon()
{
  return data::integer_section_get().size() > data::youkon_entry ? data::get_integer_value(data::youkon_entry) : 0;
}

std::uint32_t sign_colour(std::int32_t delta) { return delta > 0 ? kGain : delta < 0 ? kLoss : 0xFFFFFFFFu; }

// The sign shows as colour alone: -50 becomes "[ffff796a]50". %06x is a minimum width, so all
// eight digits appear.
std::u16string change_text(std::int32_t delta) { return format_wide(u"[%06x]%d", sign_colour(delta), std::abs(delta)); }

std::u16string result_text(std::int32_t value) { return format_wide(u"[%06x]%d", kResult, value); }

// The serials count on from one run-wide counter.
std::int32_t next_serial()
{
  // The first serial is 65537, so it cannot match a viewer's starting shown_serial of 0.
  static std::int32_t serial = 65536;
  return ++serial;
}

// New entries are pushed at the back, so the first live one from there is the newest. Expired ones
// met on the way are removed; the live one stays queued.
template <class T>
std::shared_ptr<T> newest_living(std::deque<std::weak_ptr<T>>& queue)
{
  while (!queue.empty()) {
    if (std::shared_ptr<T> live = queue.back().lock()) return live;
    queue.pop_back();
  }
  return nullptr;
}

template <class T>
void drop_expired_ends(std::deque<std::weak_ptr<T>>& queue)
{
  while (!queue.empty() && queue.front().expired()) queue.pop_front();
  while (!queue.empty() && queue.back().expired()) queue.pop_back();
}

template <class T, class Pred>
std::shared_ptr<T> first_living(std::deque<std::weak_ptr<T>>& queue, Pred pred)
{
  // The queues read here grow at the front, so this finds the newest match. erase already returns
  // the next position, hence no step after it.
  for (auto it = queue.begin(); it != queue.end();) {
    std::shared_ptr<T> live = it->lock();
    if (!live) {
      it = queue.erase(it);
      continue;
    }
    if (pred(*live)) return live;
    ++it;
  }
  return nullptr;
}

// A fixed caption, kept only when the strip took it.
void show_fixed(money_viewer_t& viewer, const std::u16string& text)
{
  auto token = std::make_shared<int>(0);
  if (viewer.system->io && viewer.system->io->location_caption(text, token, true)) viewer.keep_alive.push_back(token);
}

}  // namespace

money_viewer_t::money_viewer_t(const std::shared_ptr<money_viewer_t>& self, system_t& system, std::int32_t kind_)
    : base_status_viewer_t(self, system, 0.0f, 0.0f, 0.0f, 0.0f), kind(kind_)
{
}

std::int32_t money_viewer_t::amount() const
{
  if (kind == 1) {
    std::int32_t count = 0;
    for (const data::item_t& item : data::item_section_get(data::game_data_store().items).items)
      if (item.id == kTokenItem) count += item.individual() ? 1 : item.owner_or_count;
    return count;
  }
  if (kind == 2) return GetScriptVariable("TMP_KOTODAMA");
  return data::get_integer_value(data::money_entry);
}

void money_viewer_t::set_amount(std::int32_t) {}

std::shared_ptr<void> money_viewer_t::make_change(std::int32_t) { return std::make_shared<int>(0); }

static_money_viewer_t::static_money_viewer_t(const std::shared_ptr<static_money_viewer_t>& self, system_t& system)
    : money_viewer_t(self, system, 0)
{
  show_fixed(*this, format_wide(u"%s %d", ui_text(kMoneyLabel).c_str(), amount()));
}

static_youkon_viewer_t::static_youkon_viewer_t(const std::shared_ptr<static_youkon_viewer_t>& self, system_t& system)
    : money_viewer_t(self, system, 0)
{
  show_fixed(*this, format_wide(u"%s %d  %s %d", ui_text(kMoneyLabel).c_str(), amount(), ui_text(kYoukonLabel).c_str(),
                                youkon()));
}

dynamic_money_viewer_t::dynamic_money_viewer_t(const std::shared_ptr<dynamic_money_viewer_t>& self, system_t& system,
                                               std::int32_t kind, bool show_now)
    : money_viewer_t(self, system, kind)
{
  system.advancers.add(self);
  const std::int32_t labels[3] = {kMoneyLabel, kChangeLabel, kResultLabel};
  for (std::int32_t r = 0; r < 3; ++r) rows[r] = {{ui_text(labels[r]), kLabelWidth, -1}, {u"", kValueWidth, 1}};
  // During construction refresh runs this class's update_texts, even for a derived viewer.
  // dynamic_youkon_viewer_t therefore passes false and refreshes itself once its extra cells
  // exist.
  if (show_now) refresh();
}

void dynamic_money_viewer_t::set_amount(std::int32_t value)
{
  switch (kind) {
    case 1: {
      // Tokens can only be taken away: holding 10, a value of 7 erases 3 and a value of 12 does
      // nothing. Negative values count as 0.
      const std::int32_t surplus = amount() - std::max(value, 0);
      if (surplus > 0) data::erase_items_by_id(kTokenItem, surplus);
      break;
    }
    case 2:
      SetScriptVariable("TMP_KOTODAMA", value);
      break;
    default:
      data::set_integer_value(data::money_entry, value);
      break;
  }
}

std::shared_ptr<void> dynamic_money_viewer_t::make_change(std::int32_t delta)
{
  drop_expired_ends(changes);
  auto change = std::make_shared<money_t>(money_t{next_serial(), delta});
  // Only a weak pointer is queued, so a caller that drops the returned handle loses the preview at
  // the next live advance.
  changes.push_back(change);
  refresh();
  return change;
}

void dynamic_money_viewer_t::refresh()
{
  update_texts();
  if (const std::shared_ptr<captions_t> strip = current_captions()) {
    auto token = std::make_shared<int>(1);
    strip->show_rows(rows, token, false);
    tokens.push_back(std::move(token));
  }
}

void dynamic_money_viewer_t::update_texts()
{
  const std::shared_ptr<money_t> change = newest_living(changes);
  if (change) shown_serial = change->serial;
  // The old tokens live until this function returns, so they are released after the money texts
  // are rewritten and before refresh shows the rows under a new token.
  const std::vector<std::shared_ptr<void>> old = std::move(tokens);
  tokens.clear();
  // With 500 and a change of -200 the rows read 500, 200 in the loss colour and 300.
  const std::int32_t now = amount();
  rows[0][1] = {format_wide(u"%d", now), kValueWidth, 1};
  rows[1][1] = {change ? change_text(change->delta) : u"", kValueWidth, 1};
  rows[2][1] = {change ? result_text(now + change->delta) : u"", kValueWidth, 1};
}

void dynamic_money_viewer_t::advance(const inputter::state_t& state)
{
  if (!state.live || changes.empty()) return;
  const std::shared_ptr<money_t> newest = newest_living(changes);
  // When the last preview expires, newest_living empties the queue and one refresh blanks the
  // rows; after that the early return applies. An older preview that becomes newest again differs
  // in serial and is shown anew.
  if (!newest || newest->serial != shown_serial) refresh();
}

dynamic_youkon_viewer_t::dynamic_youkon_viewer_t(const std::shared_ptr<dynamic_youkon_viewer_t>& self, system_t& system)
    : dynamic_money_viewer_t(self, system, 0, false)
{
  // Cells 2 to 4 start with width 0; update_texts fills them by index, so all three must exist
  // first.
  for (auto& [number, cells] : rows) {
    cells.push_back({u"", 0, 1});
    cells.push_back({u"", 0, -1});
    cells.push_back({u"", 0, 1});
  }
  refresh();
}

std::shared_ptr<std::int32_t> dynamic_youkon_viewer_t::add_target(std::shared_ptr<std::int32_t> target,
                                                                  bool refresh_now)
{
  drop_expired_ends(targets);
  if (target) targets.push_front(target);
  if (refresh_now) refresh();
  return target;
}

std::shared_ptr<dynamic_youkon_viewer_t::modify_t> dynamic_youkon_viewer_t::add_change(std::shared_ptr<modify_t> change)
{
  drop_expired_ends(modifies);
  if (change) {
    // No refresh yet, as the change is not queued until the next line. The change owns its target,
    // so the target lives at least as long.
    add_target(change->target, false);
    modifies.push_front(change);
  }
  refresh();
  return change;
}

std::shared_ptr<dynamic_youkon_viewer_t::modify_t> dynamic_youkon_viewer_t::make_player_change(std::int32_t delta)
{
  return add_change(std::make_shared<modify_t>(modify_t{delta, std::make_shared<std::int32_t>(player)}));
}

void dynamic_youkon_viewer_t::update_texts()
{
  const std::shared_ptr<std::int32_t> target = first_living(targets, [](const std::int32_t&) { return true; });
  // Without a target, or with target 0, the extra cells keep their old texts but shrink to width
  // 0.
  if (!target || *target == 0) {
    target_shown = change_shown = false;
    dynamic_money_viewer_t::update_texts();
    for (auto& [number, cells] : rows)
      for (std::size_t c = 2; c < 5; ++c) cells[c].width = 0;
    return;
  }
  target_shown = true;
  shown_target = target;
  dynamic_money_viewer_t::update_texts();
  const bool is_player = *target == player;
  const std::u16string label = is_player ? ui_text(kYoukonLabel) : u"";
  const std::uint32_t label_width = is_player ? kLabelWidth : 0;
  const std::int32_t value = is_player ? youkon() : 0;
  // Matched by value, not by pointer, since each player change makes its own target object.
  const std::shared_ptr<modify_t> change =
      first_living(modifies, [&target](const modify_t& m) { return m.target && *m.target == *target; });
  change_shown = change != nullptr;
  if (change) shown_change = change;
  const std::u16string values[3] = {format_wide(u"%d", value), change ? change_text(change->delta) : u"",
                                    change ? result_text(value + change->delta) : u""};
  for (std::int32_t r = 0; r < 3; ++r) {
    std::vector<caption_item_t>& cells = rows[r];
    cells[2] = {u"", kYoukonWidth, 1};
    cells[3] = {r == 0 ? label : u"", label_width, -1};
    cells[4] = {values[r], kYoukonWidth, 1};
  }
}

void dynamic_youkon_viewer_t::advance(const inputter::state_t& state)
{
  dynamic_money_viewer_t::advance(state);
  if (!state.live) return;
  // The flags are needed because a weak pointer never assigned also reports expired; without them
  // the rows would be rebuilt on each live advance.
  if ((target_shown && shown_target.expired()) || (change_shown && shown_change.expired())) refresh();
}

}  // namespace tobiro::camp
