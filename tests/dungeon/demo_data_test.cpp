// The demo data sources of the floors and battle texts compile and hold
// what the floor code and the texts expect.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game_data/text/bt_text_table.h"
#include "dungeon/room_records.h"
#include "dungeon/stratum.h"
#include "fld_json.h"
#include "tdx_json.h"

namespace tobiro::stratum {
namespace {

// Reads one demo source whole, in binary mode so that no line ending is altered. A file that
// cannot be opened gives an empty string rather than an error at this point.
std::string source(const char* name)
{
  std::ifstream in(std::string(GAME_DATA_SOURCES) + "/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Converts a record table from its field and layout sources and copies out what follows the first
// 16 bytes. Record is filled by memcpy, so its layout must match the converted bytes exactly.
template <class Record>
std::vector<Record> table(const char* name)
{
  const std::string stem(name);
  const fld_json_result_t r =
      fld_from_json(source((stem + ".fld.json").c_str()), source((stem + ".layout.json").c_str()));
  EXPECT_TRUE(r.ok) << r.error;
  std::vector<Record> records;
  // The failed expectation above does not leave the function, so this return does. It also keeps
  // the unsigned subtraction below from wrapping when fewer than 16 bytes came back.
  if (!r.ok || r.bytes.size() < 16) return records;
  records.resize((r.bytes.size() - 16) / sizeof(Record));
  std::memcpy(records.data(), r.bytes.data() + 16, records.size() * sizeof(Record));
  return records;
}

TEST(DemoDataTest, RoomRecordsBuildFloors)
{
  std::vector<roominf_t> rooms = table<roominf_t>("btRoom");
  ASSERT_FALSE(rooms.empty());
  sort_roominf(rooms);
  for (std::uint32_t id : {1u, 5u, 10u, 20u, 999u, 1000u}) {
    for (std::uint32_t n = 1; n <= 30; ++n) {
      // For n = 1 the words are 1, 3, 10 and 0xC0FFEE. The record pick and the floor both start
      // from them, so the id and n printed on failure are enough to repeat a case.
      const std::uint32_t seed[4] = {n, 2 * n + 1, 3 * n + 7, 0xC0FFEEu};
      xorshift128_state_t engine{seed[0], seed[1], seed[2], seed[3]};
      const roominf_t* record = pick_roominf(rooms, id, engine);
      ASSERT_NE(record, nullptr) << id;
      stratum_holder holder;
      EXPECT_TRUE(build_with(holder, {}, [&](ROGUE::CRogueMap& m) { ROGUE::CreateRogueMap(m, record, seed); }))
          << "room id " << id << " seed " << n;
    }
  }
}

TEST(DemoDataTest, FieldRecordsHaveADefault)
{
  std::vector<fieldinf_t> fields = table<fieldinf_t>("btField");
  normalize_fieldinf(fields);
  ASSERT_NE(find_default_fieldinf(fields), nullptr);
  const std::uint32_t terrain = find_fieldinf(fields, field_key("cave\\cave01")).terrain;
  EXPECT_EQ(terrain, 1u);
}

TEST(DemoDataTest, BattleTextsLoadWithoutWarnings)
{
  const tdx_json_result_t r = tdx_from_json(source("btText.tdx.json"));
  ASSERT_TRUE(r.ok) << r.error;
  battle::bt_text_table_t texts;
  ::testing::internal::CaptureStderr();
  texts.load(r.bytes.data(), r.bytes.size());
  // Warnings are detected only through captured stderr, so the capture has to surround the load
  // and nothing else.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  for (const auto& [group, id] : {std::pair{0u, 20u}, {1u, 10u}, {1u, 0x02000001u}, {2u, 184u}, {2u, 240u}}) {
    EXPECT_NE(texts.find(group, id), nullptr) << group << "/" << id;
  }
  EXPECT_NE(texts.find_at(2, 187, 1), nullptr);
}

}  // namespace
}  // namespace tobiro::stratum
