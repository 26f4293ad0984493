/*
 * Stores non-empty battle lines in a history and shows them on the moving on-screen log, which is
 * made afresh when none is alive. Texts are trimmed and taken from a pool before either use. The
 * history is appended in call order and put in serial order only when the dump or the history
 * window reads it.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "backends/d3d_font.h"
#include "battle/hud/cockpit.h"
#include "battle/hud/dynamic_log.h"
#include "battle/hud/stable_log.h"
#include "foundation/text_utils.h"

namespace tobiro::Interface {
namespace {

// The escape flags the dump strips with.
constexpr std::int32_t kDumpEscapes = 0x2000000;

}  // namespace

std::size_t cockpit_t::pooled_text_hash_t::operator()(std::u16string_view text) const
{
  const std::uint32_t h = detail::sampled_hash(text.data(), std::int32_t(text.size()));
  // A hash of 0 becomes 1, so no text ever hashes to 0.
  return h != 0 ? h : 1;
}

void cockpit_t::write_log(std::uint64_t serial, const std::u16string& text, std::weak_ptr<void> keep)
{
  const std::u16string_view trimmed = trim_wstring_view(text);
  // A blank line with a live token still takes a row on screen, but stays out of the history
  // below.
  if (trimmed.empty() && keep.expired()) return;
  auto found = log_text_pool.find(trimmed);
  if (found == log_text_pool.end())
    found = log_text_pool.insert(wstring_t(trimmed.data(), std::ptrdiff_t(trimmed.size()))).first;
  const wstring_t pooled = *found;
  if (!pooled.empty()) {
    log_history.push_back({serial, pooled});
    log_history_dirty = true;
  }
  std::shared_ptr<dynamic_log_t> log = current_log.lock();
  if (!log) {
    log = make_dynamic_log(*core);
    // A log made while the log is switched off starts out held, so it stays transparent.
    if (!log_shown) log_hold_tokens.push_back(log->hold());
    current_log = log;
  }
  log->add_line(pooled, std::move(keep));
}

const std::vector<log_entry_t>& cockpit_t::sorted_log()
{
  if (log_history_dirty) {
    log_history_dirty = false;
    // The sort must be stable: lines of one action share a serial and keep the order they were
    // written in.
    std::stable_sort(log_history.begin(), log_history.end(),
                     [](const log_entry_t& a, const log_entry_t& b) { return a.serial < b.serial; });
  }
  return log_history;
}

void cockpit_t::dump_log(std::u16string& out)
{
  std::vector<char16_t> plain;
  for (const log_entry_t& entry : sorted_log()) {
    const std::u16string_view text = entry.text.view();
    // One character more than the text leaves room for the terminator that the append from
    // plain.data() stops at.
    plain.assign(text.size() + 1, u'\0');
    strip_text_escapes(plain.data(), plain.size(), text.data(), text.data() + text.size(), kDumpEscapes);
    const std::string serial = std::to_string(entry.serial);
    out.append(serial.begin(), serial.end());
    out += u": ";
    out += plain.data();
    out += u"\r\n";
  }
}

std::weak_ptr<stable_log_t> cockpit_t::open_log_history(std::int32_t cursor, std::function<void()> on_close)
{
  if (log_history.empty()) return {};
  return make_stable_log(*core, cursor, std::move(on_close), sorted_log());
}

}  // namespace tobiro::Interface
