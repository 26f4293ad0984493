// The stage's effect tables: look-ups by id, the fields at their places and
// the effect times that grow with the distance.
#include <gtest/gtest.h>

#include <cmath>

#include "battle/stage/effect_tables.h"
#include "dungeon/grid.h"
#include "game_data/static_tables.h"
#include "game_data/world_fixture.h"

namespace {

using namespace tobiro;
using namespace tobiro::Interface;

// Writes two small tables to a private folder and checks look-ups, field reads and effect times
// against them. Loaded tables are shared by the whole process, so they are unloaded after writing,
// to have the new bytes read, and again in TearDown, so that later tests do not see these rows.
class EffectTables : public ::testing::Test {
 protected:
  void SetUp() override
  {
    // The ids are out of order and 5 is stored twice, so a look-up cannot count on ascending or
    // unique rows in the file.
    tables_.write("btEffect", fixture::table_bytes("effect", R"([
      {"id": 5, "effect": 50, "flags0": 1, "time_per_cell": 0.1, "time_1": 1.0, "time_2": 2.0, "time_3": 3.0},
      {"id": 2, "effect": 20, "time_per_cell": 0.1, "time_1": 0.5, "time_2": 0.6, "time_3": 0.7},
      {"id": 5, "effect": 51},
      {"id": 9, "effect": 65537, "flags0": 64, "flags1": 129, "flags2": 32, "scale": 1.5, "y_offset": 2.0,
       "start_angle": 0.25, "start_radius": 1.0, "start_height": 0.4, "end_angle": -0.25, "end_radius": 2.0,
       "end_height": 0.6, "value_a": 3.0, "value_b": "nan", "time_per_cell": 0.01, "time_1": 0.2, "time_2": 0.4,
       "time_3": 0.8}
    ])"));
    tables_.write("btSingly", fixture::table_bytes("singly", R"([
      {"id": 4, "effect": 65536, "height": 2.0, "scale": 1.5, "height_factor": "nan", "scale_factor": 0.25,
       "flags": 3}
    ])"));
    fld_unload(data::effect_table());
    fld_unload(data::singly_table());
    stratum::set_current_floor_size(10, 8);
  }
  void TearDown() override
  {
    fld_unload(data::effect_table());
    fld_unload(data::singly_table());
  }

 private:
  // As a member the folder outlives TearDown, so the tables are unloaded while it still stands.
  const fixture::private_data_folder_t tables_;
};

TEST_F(EffectTables, LookUpsFindOnlyStoredIdsAndTheFirstOfDuplicates)
{
  ASSERT_NE(find_effectinf(5), nullptr);
  EXPECT_EQ(effect_fields(*find_effectinf(5)).effect, 50);
  EXPECT_EQ(effect_fields(*find_effectinf(2)).effect, 20);
  // These ids fall below the smallest, in a gap, above the largest and below zero; a nearest match
  // would be wrong for each.
  for (const std::int32_t id : {1, 3, 10, -5}) EXPECT_EQ(find_effectinf(id), nullptr) << id;
  ASSERT_NE(find_singlyinf(4), nullptr);
  // Id 5 exists among the effects only, so null here shows that the two tables are searched apart.
  EXPECT_EQ(find_singlyinf(5), nullptr);
}

TEST_F(EffectTables, FieldsAreReadFromTheirPlaces)
{
  const effect_fields_t e = effect_fields(*find_effectinf(9));
  EXPECT_EQ(e.effect, 65537);
  EXPECT_EQ(e.flags0, 64);
  EXPECT_EQ(e.flags1, 129);
  EXPECT_EQ(e.flags2, 32);
  EXPECT_EQ(e.scale, 1.5f);
  EXPECT_EQ(e.y_offset, 2.0f);
  EXPECT_EQ(e.start_angle, 0.25f);
  EXPECT_EQ(e.start_height, 0.4f);
  EXPECT_EQ(e.end_angle, -0.25f);
  EXPECT_EQ(e.end_radius, 2.0f);
  EXPECT_EQ(e.end_height, 0.6f);
  EXPECT_EQ(e.value_a, 3.0f);
  EXPECT_TRUE(std::isnan(e.value_b));
  // The times are doubles and match their literals exactly; passing through a float on the way
  // would already change 0.01.
  EXPECT_EQ(e.time_per_cell, 0.01);
  EXPECT_EQ(e.time_1, 0.2);
  EXPECT_EQ(e.time_3, 0.8);

  const singly_fields_t s = singly_fields(*find_singlyinf(4));
  EXPECT_EQ(s.effect, 65536);
  EXPECT_EQ(s.height, 2.0f);
  EXPECT_EQ(s.scale, 1.5f);
  EXPECT_TRUE(std::isnan(s.height_factor));
  EXPECT_EQ(s.scale_factor, 0.25f);
  EXPECT_EQ(s.flags, 3);
}

TEST_F(EffectTables, TimesGrowWithTheDistanceOnlyWithTheDistanceFlag)
{
  // From cell (0, 0) to (3, 4): five cells.
  const h_rect_t<int> source{0, 0, 1, 1};
  const float_pair target{3.0f, 4.0f};
  struct Case {
    std::int32_t id;
    std::array<double, 4> times;
  } cases[] = {
      {5, {0.5, 1.5, 2.5, 3.5}},
      {2, {0.1, 0.5, 0.6, 0.7}},
      {7, {0.0, 0.0, 0.0, 0.0}},
  };
  for (const Case& c : cases) {
    const std::array<double, 4> t = effect_timing(c.id, source, target);
    // The products and sums round, so the times are compared within 1e-12 and not exactly.
    for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(t[i], c.times[i], 1e-12) << c.id << " time " << i;
  }
}

}  // namespace
