/*
 * Reads and writes three index-addressed tables, and derives random seeds from two entries of the
 * integer one. Reads past a table's end give zero or empty text, so the setters can trim trailing
 * empty entries. A setter compares with the current value first, then marks its section changed
 * and stores. The seed and the per-id streams are cached apart from the table: later writes to the
 * seed entries reach them after the matching clear function has run.
 */
#include "game_data/store/value_tables.h"

#include <optional>
#include <unordered_map>

#include "game_data/store/game_data_store.h"
#include "game_data/store/player_passives.h"
#include "foundation/logstream.h"

namespace tobiro::data {

namespace {

// Scripts choose small ids; a larger one (a negative id reads as one near
// 4 billion) would make the table take gigabytes, so it is refused.
bool refused_index(const char* table, std::uint32_t index)
{
  if (index < value_table_index_limit) return false;
  LOG::logstream_instance() << u"battle\\gameData(" << __LINE__ << u"): error: " << table << u" value id " << index
                            << u" is beyond the table's limit; the write is ignored" << LOG::endl;
  return true;
}

// The shared growth and trimming rule of the three tables.
template <class T, class IsZero>
void store_entry(std::vector<T>& table, std::uint32_t index, T value, IsZero is_zero)
{
  if (index >= table.size()) {
    if (is_zero(value)) return;
    // Writing index 20 to an empty table reserves 30 slots, fills 0 to 19 with empty values and
    // appends the new one as entry 20.
    if (index >= table.capacity()) table.reserve(std::size_t{index} + 10);
    table.resize(index);
    table.push_back(std::move(value));
    return;
  }
  // Clearing the last entry also removes the empty ones before it: {5, 0, 7} with index 2 set to 0
  // becomes {5}. A zero written further inside is stored in place, since later entries must keep
  // their index.
  if (is_zero(value) && std::size_t{index} + 1 == table.size()) {
    table.pop_back();
    while (!table.empty() && is_zero(table.back())) table.pop_back();
    return;
  }
  table[index] = std::move(value);
}

std::optional<std::uint64_t>& seed_cache()
{
  static std::optional<std::uint64_t> seed;
  return seed;
}

}  // namespace

std::int32_t get_integer_value(std::uint32_t index)
{
  const auto& table = integer_section_get();
  return index < table.size() ? table[index] : 0;
}

void set_integer_value(std::uint32_t index, std::int32_t value)
{
  // The comparison comes first, so writing 0 past the end returns without a log line, even beyond
  // the limit.
  if (get_integer_value(index) == value || refused_index("integer", index)) return;
  auto& holder = game_data_store().ivalue;
  holder.mark_changed();
  store_entry(holder.get(), index, value, [](std::int32_t v) { return v == 0; });
  // The player cache is dropped after the store, so a rebuild sees the new value.
  if (index == current_player_entry || index == player_passive_entry || index == player_passive_owner_entry)
    invalidate_player_cache();
}

double get_real_value(std::uint32_t index)
{
  const auto& table = real_section_get();
  return index < table.size() ? table[index] : 0.0;
}

void set_real_value(std::uint32_t index, double value)
{
  if (get_real_value(index) == value || refused_index("real", index)) return;
  auto& holder = game_data_store().fvalue;
  holder.mark_changed();
  // Negative zero compares equal to 0.0 and so counts as empty too.
  store_entry(holder.get(), index, value, [](double v) { return v == 0.0; });
}

const u8string_t& string_slot(std::uint32_t index)
{
  static const u8string_t empty;
  const auto& table = string_section_get();
  return index < table.size() ? table[index] : empty;
}

void set_string_value(std::vector<u8string_t>& table, std::uint32_t index, u8string_t text)
{
  store_entry(table, index, std::move(text), [](const u8string_t& s) { return s.empty(); });
}

void set_string_entry(std::uint32_t index, const std::string& utf8)
{
  auto& holder = game_data_store().svalue;
  // This reference can point into the table itself, so it is read before the store, which may move
  // or remove the slot.
  const u8string_t& current = string_slot(index);
  if (!utf8.empty()) {
    if (refused_index("text", index)) return;
    const std::u8string_view old = current.view();
    if (std::string_view(reinterpret_cast<const char*>(old.data()), old.size()) == utf8) return;
    holder.mark_changed();
    set_string_value(
        holder.get(), index,
        u8string_t(reinterpret_cast<const char8_t*>(utf8.data()), static_cast<std::ptrdiff_t>(utf8.size())));
    return;
  }
  if (current.empty()) return;
  holder.mark_changed();
  set_string_value(holder.get(), index, u8string_t{});
}

std::uint64_t& stored_seed64()
{
  std::optional<std::uint64_t>& seed = seed_cache();
  if (!seed) {
    std::uint32_t high = static_cast<std::uint32_t>(get_integer_value(seed_high_entry));
    std::uint32_t low = static_cast<std::uint32_t>(get_integer_value(seed_low_entry));
    // An all-zero xorshift state would yield zeros for ever, so fixed words replace it. Otherwise
    // high 1 and low 2 give 0x0000000100000002.
    if (high == 0 && low == 0) {
      high = 123456789u;
      low = 362436069u;
    }
    seed = (std::uint64_t{high} << 32) | low;
  }
  return *seed;
}

void clear_stored_seed() { seed_cache().reset(); }

namespace {

std::unordered_map<std::int32_t, per_id_stream_t>& streams()
{
  static std::unordered_map<std::int32_t, per_id_stream_t> map;
  return map;
}

}  // namespace

per_id_stream_t& per_id_stream(std::int32_t id, std::uint32_t seed_mix)
{
  // The mix matters just on an id's first call; later calls return the existing stream. References
  // stay valid as the map grows, until the streams are cleared.
  auto [it, inserted] = streams().try_emplace(id);
  if (inserted) {
    std::uint32_t high = static_cast<std::uint32_t>(get_integer_value(seed_high_entry));
    std::uint32_t low = static_cast<std::uint32_t>(get_integer_value(seed_low_entry)) ^ seed_mix;
    // The test follows the xor, because a low word equal to the mix also gives zero. The
    // replacement high word is non-zero, so the state is too, whatever the mix.
    if (high == 0 && low == 0) {
      high = 123456789u;
      low = seed_mix ^ 362436069u;
    }
    it->second.state.set((std::uint64_t{high} << 32) | low);
  }
  return it->second;
}

void clear_per_id_streams() { streams().clear(); }

}  // namespace tobiro::data
