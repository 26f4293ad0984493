/*
 * Saved objects are built with the tdx writer, parsed back and handed to the member readers, which
 * must report whether a member was usable and leave the caller's value alone when it was not.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "game_data/store/race_state_readers.h"
#include "tlib/tdx_writer.h"

namespace {

using namespace tobiro::data;

// An object with "seeds" of the given length, "base" -5 and "name" a text.
std::vector<std::uint8_t> saved_state(std::size_t seed_bytes)
{
  std::vector<std::uint8_t> seeds(seed_bytes);
  // Bytes count up from 1, so the sixteenth is 16 and cannot be mistaken for the zero that the
  // target starts with.
  for (std::size_t i = 0; i < seeds.size(); ++i) seeds[i] = static_cast<std::uint8_t>(i + 1);
  tdx_writer_t w = tdx_writer_begin_object();
  w.key("seeds");
  w.binary(seeds.data(), seeds.data() + seeds.size());
  w.key("base");
  tdx_writer_put_i64(w, -5);
  w.key("name");
  w.put_string("x");
  std::vector<std::uint8_t> out;
  w.finish(out);
  return out;
}

TEST(RaceStateReaders, SeedsNeedExactlySixteenBytes)
{
  for (const std::size_t length : {std::size_t{15}, std::size_t{16}, std::size_t{17}}) {
    const std::vector<std::uint8_t> bytes = saved_state(length);
    const std::uint8_t* cursor = bytes.data();
    const tdx_value_t root = tdx_parse(cursor, bytes.data() + bytes.size(), false);
    // Zeroed for each length: after a refused read of 15 or 17 bytes the last element must still
    // be 0, so nothing was partly copied.
    std::array<std::uint8_t, 16> seeds{};
    EXPECT_EQ(read_race_seeds(root, seeds), length == 16) << length;
    EXPECT_EQ(seeds[15], length == 16 ? 16 : 0) << length;
  }
}

TEST(RaceStateReaders, IntegerMembers)
{
  const std::vector<std::uint8_t> bytes = saved_state(16);
  const std::uint8_t* cursor = bytes.data();
  const tdx_value_t root = tdx_parse(cursor, bytes.data() + bytes.size(), false);
  const struct {
    const char* key;
    bool found;
    std::int64_t value;
  } rows[] = {{"base", true, -5}, {"missing", false, 42}, {"name", false, 42}};
  for (const auto& row : rows) {
    // The preset 42 must survive both an absent key and a member of the wrong type, so callers can
    // put their default in first.
    std::int64_t value = 42;
    EXPECT_EQ(read_int64_member(root, row.key, value), row.found) << row.key;
    EXPECT_EQ(value, row.value) << row.key;
  }
}

}  // namespace
