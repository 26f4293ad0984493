/*
 * Builds the 64-bit shortcut words and writes them into the store's shortcut section. set_shortcut
 * checks owner and column, lets key_for turn the id into a key, and packs that key into one or
 * both rows.
 */
#include "game_data/store/shortcut_entries.h"

#include <optional>

#include "game_data/record_queries.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/item_record.h"

namespace tobiro::data {

namespace {

constexpr std::uint32_t shortcut_columns = 10;

std::optional<shortcut_key_t> key_for(std::int32_t id, std::int32_t extra)
{
  // An empty key packs to 0, so clearing a column takes the same path as filling it.
  if (id == 0) return shortcut_key_t{};
  const std::uint32_t top = static_cast<std::uint32_t>(id) >> 24;
  if (top >= 0x02 && top <= 0x08) {
    const info::unitinf_t* kind = find_unitinf(id);
    if (kind == nullptr) return std::nullopt;
    // The extra argument is ignored for item kinds; the key comes from a new item, so it matches
    // what item_shortcut_key gives for such an item.
    return item_shortcut_key(item_t(kind, 0));
  }
  if (top == 0x00) return shortcut_key_t{id, 0};
  if (top == 0x10 || top == 0x12 || top == 0x14) return shortcut_key_t{id, extra};
  return std::nullopt;
}

}  // namespace

std::int64_t pack_shortcut(shortcut_key_t key)
{
  // Both halves pass through uint32, otherwise a negative id would sign-extend over extra. Id
  // 0x10000005 with extra 3 packs to 0x0000000310000005.
  const std::uint64_t bits =
      (std::uint64_t{static_cast<std::uint32_t>(key.extra)} << 32) | static_cast<std::uint32_t>(key.id);
  return static_cast<std::int64_t>(bits);
}

shortcut_key_t unpack_shortcut(std::int64_t entry)
{
  const auto bits = static_cast<std::uint64_t>(entry);
  return {static_cast<std::int32_t>(static_cast<std::uint32_t>(bits)),
          static_cast<std::int32_t>(static_cast<std::uint32_t>(bits >> 32))};
}

shortcut_key_t item_shortcut_key(const item_t& item)
{
  return {item.id, item.individual() ? item.level_or_rot.level : 0};
}

bool set_shortcut(std::int32_t owner, std::uint32_t column, std::int32_t id, std::int32_t extra)
{
  if ((owner != 0 && owner != 10 && owner != 20) || column >= shortcut_columns) return false;
  const std::optional<shortcut_key_t> key = key_for(id, extra);
  if (!key) return false;
  // Asked for only after every check has passed, so a refused call leaves the section untouched.
  shortcut_block_t& block = game_data_store().shortcut.for_change();
  const std::int64_t entry = pack_shortcut(*key);
  // Owner 0 passes both tests and fills both rows.
  if (owner != 20) block[0][column] = entry;
  if (owner != 10) block[1][column] = entry;
  return true;
}

}  // namespace tobiro::data
