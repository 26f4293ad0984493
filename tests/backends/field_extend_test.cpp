/*
 * Feeds statement texts to CFieldExtend and checks the SFieldSetting it fills, the error lines it
 * reports and whether it succeeds. Most cases go through parse(), which runs a loader over a
 * string in memory and hands back all three results together. The file cases call
 * SFieldSetting::Load on a temporary folder, and the last test reads a map text found through the
 * GAME_TEST_DATA environment variable. same_bytes() decides whether a text left a setting at its
 * defaults.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "backends/field_extend.h"
#include "backends/field_setting.h"
#include "support/temp_folder.h"

namespace {

// A loader that keeps its error lines instead of logging them.
class field_reader : public CFieldExtend {
 public:
  explicit field_reader(SFieldSetting& s) : CFieldExtend(s) {}
  void Report(const std::u16string& line) override { reports.push_back(line); }
  std::vector<std::u16string> reports;
};

struct parsed {
  SFieldSetting setting;
  bool ok = false;
  std::vector<std::u16string> reports;
};

parsed parse(const std::string& text)
{
  parsed p;
  // The loader writes through this reference, so p must exist before the reader, and p.setting
  // holds whatever was applied even when ok is false.
  field_reader reader(p.setting);
  p.ok = reader.ParseText(text.data(), text.size());
  p.reports = reader.reports;
  return p;
}

bool same_bytes(const SFieldSetting& a, const SFieldSetting& b)
{
  // The float structs go through memcmp, which is stricter than ==: 0.0 and -0.0 count as
  // different. A new member of SFieldSetting is compared only once it is added to this chain.
  return a.bg_image == b.bg_image && a.sky_image == b.sky_image && a.bg_image_values == b.bg_image_values &&
         a.bg_color == b.bg_color && a.bg_form == b.bg_form && a.sky_values == b.sky_values &&
         a.glare_counts == b.glare_counts && a.glare_values == b.glare_values &&
         std::memcmp(&a.camera_min, &b.camera_min, sizeof a.camera_min) == 0 &&
         std::memcmp(&a.camera_max, &b.camera_max, sizeof a.camera_max) == 0 &&
         std::memcmp(&a.camera, &b.camera, sizeof a.camera) == 0 &&
         std::memcmp(&a.perspective, &b.perspective, sizeof a.perspective) == 0 &&
         std::memcmp(a.lights.data(), b.lights.data(), sizeof a.lights) == 0 && a.light_enable == b.light_enable &&
         a.ambient == b.ambient && a.fog_enable == b.fog_enable && a.shadow_values == b.shadow_values &&
         a.shadowmap_values == b.shadowmap_values;
}

// Radians per degree, pi / 180: the texts give angles in degrees and the setting keeps radians, so
// 20 becomes about 0.349.
constexpr float deg = 0.017453292f;

TEST(FieldExtend, Defaults)
{
  const SFieldSetting s;
  EXPECT_EQ(s.bg_image_values[0], 1.0f);
  EXPECT_EQ(s.ambient, 0xFF000000u);
  // The default ends are the extreme finite floats, so they put no limit below at_x or above at_z.
  EXPECT_EQ(s.camera_min.at_x, std::numeric_limits<float>::lowest());
  EXPECT_EQ(s.camera_max.at_z, std::numeric_limits<float>::max());
  EXPECT_FLOAT_EQ(s.camera_max.yaw, 6.2831855f);
  EXPECT_FLOAT_EQ(s.camera.pitch, 20.0f * deg);
  EXPECT_EQ(s.camera.distance, 80.0f);
  EXPECT_FLOAT_EQ(s.perspective.fov, 3.1415927f / 16.0f);
  EXPECT_FLOAT_EQ(s.perspective.aspect, 1280.0f / 720.0f);
  EXPECT_EQ(s.lights[0].Type, D3DLIGHT_DIRECTIONAL);
  EXPECT_EQ(s.lights[0].Diffuse.r, 0.7f);
  EXPECT_EQ(s.lights[1].Type, 0u);
  EXPECT_EQ(s.shadow_values[2], 0.1f);

  // Text without a statement counts as success and must leave the defaults alone.
  for (const char* text : {"", "  \r\n", "// only a note\n"}) {
    const parsed p = parse(text);
    EXPECT_TRUE(p.ok) << text;
    EXPECT_TRUE(same_bytes(p.setting, SFieldSetting())) << text;
  }
}

TEST(FieldExtend, Statements)
{
  {
    // The minimum yaw lies above the maximum, so the range runs through zero. The maximum gains a
    // full turn, 10 + 360 = 370 degrees, and 350..370 is in order again.
    const parsed p = parse("@camera_axis 350 10");
    ASSERT_TRUE(p.ok);
    EXPECT_FLOAT_EQ(p.setting.camera_min.yaw, 350.0f * deg);
    EXPECT_FLOAT_EQ(p.setting.camera_max.yaw, 10.0f * deg + 6.2831855f);
  }
  {
    // A minimum far beyond the maximum must not turn the loader forever.
    const parsed p = parse("@camera_axis 1e30 0");
    ASSERT_TRUE(p.ok);
    // Adding 2 pi step by step would stall long before 1e30, where the gap between neighbouring
    // floats outgrows the step.
    EXPECT_GE(p.setting.camera_max.yaw, p.setting.camera_min.yaw);
  }
  {
    // Commas separate values just as blanks do, and the later statement wins.
    const parsed p = parse("@perspective 45 0.5 900\n@perspective 30, 2, 100, 1.25");
    ASSERT_TRUE(p.ok);
    EXPECT_FLOAT_EQ(p.setting.perspective.fov, 30.0f * deg);
    EXPECT_EQ(p.setting.perspective.aspect, 1.25f);
    // The optional fourth value does not survive from an earlier statement: the three-value form
    // puts the aspect back to 1280 / 720 instead of keeping 1.25.
    const parsed q = parse("@perspective 30 2 100 1.25 @perspective 45 0.5 900");
    ASSERT_TRUE(q.ok);
    EXPECT_FLOAT_EQ(q.setting.perspective.aspect, 1280.0f / 720.0f);
    EXPECT_EQ(q.setting.perspective.near_plane, 0.5f);
    EXPECT_EQ(q.setting.perspective.far_plane, 900.0f);
  }
  {
    const parsed p = parse("@shadowmap");
    ASSERT_TRUE(p.ok);
    EXPECT_EQ(p.setting.shadowmap_values[0], 0.7f);
    EXPECT_EQ(p.setting.shadowmap_values[1], 0.01f);
    // The next @ word ends the optional values, so the second one takes its default of 0.01.
    const parsed q = parse("@shadowmap 0.5 @fog 10 20 1 2 3");
    ASSERT_TRUE(q.ok);
    EXPECT_EQ(q.setting.shadowmap_values[0], 0.5f);
    EXPECT_EQ(q.setting.shadowmap_values[1], 0.01f);
    EXPECT_EQ(q.setting.fog_enable, 1);
    EXPECT_EQ(q.setting.fog_color, 0xFF010203u);
    // A word after it is read again as a statement, and fails as one.
    const parsed r = parse("@shadowmap 0.2 ground");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.setting.shadowmap_values[0], 0.2f);
    ASSERT_EQ(r.reports.size(), 1u);
    EXPECT_NE(r.reports[0].find(u"拡張データの記述が間違ってます。ground"), std::u16string::npos);
  }
  {
    const parsed p = parse("@glare @specular");
    ASSERT_TRUE(p.ok);
    EXPECT_EQ(p.setting.glare_counts, (std::array<std::int32_t, 2>{4, 2}));
    EXPECT_EQ(p.setting.glare_values, (std::array<float, 3>{0.06f, 0.3f, 0.0f}));
    EXPECT_EQ(p.setting.specular, 1);
    // The third number written is stored first: 0.5 0.25 0.125 becomes {0.125, 0.5, 0.25}.
    const parsed q = parse("@glare 0.5 0.25 0.125 7 9");
    ASSERT_TRUE(q.ok);
    EXPECT_EQ(q.setting.glare_counts, (std::array<std::int32_t, 2>{7, 9}));
    EXPECT_EQ(q.setting.glare_values, (std::array<float, 3>{0.125f, 0.5f, 0.25f}));
  }
  {
    const parsed p = parse(
        "@bg_image sky.png 2 3 @bg_form LANDSCAPE 0.5 @camera 1 2 3 90 45 100 @camera_zoom 50 60 "
        "@light 255 0 51 0 90 @ambient 257 1 2 @shadow 1 2");
    ASSERT_TRUE(p.ok) << std::string(p.reports.empty() ? "" : "report");
    const SFieldSetting& s = p.setting;
    EXPECT_EQ(s.bg_image, u"sky.png");
    EXPECT_EQ(s.bg_color, 0xFFFFFFFFu);
    EXPECT_EQ(s.bg_form, 3);
    EXPECT_EQ(s.landscape_value, 0.5f);
    EXPECT_FLOAT_EQ(s.camera.yaw, 90.0f * deg);
    EXPECT_EQ(s.camera.distance, 100.0f);
    EXPECT_EQ(s.camera_min.distance, 50.0f);
    EXPECT_EQ(s.light_enable[0], 1);
    // Colour parts are divided by 255, so 51 gives 0.2. The ambient colour is a tenth of that
    // scale, red 255 giving 0.1, and its alpha is 0.1 as well.
    EXPECT_EQ(s.lights[0].Specular.b, 0.2f);
    EXPECT_FLOAT_EQ(s.lights[0].Ambient.r, 0.1f);
    EXPECT_EQ(s.lights[0].Ambient.a, 0.1f);
    EXPECT_NEAR(s.lights[0].Direction.y, 1.0f, 1e-6f);
    EXPECT_NEAR(s.lights[0].Direction.x, 0.0f, 1e-6f);
    // 257 is 0x101, and only its low byte 0x01 is kept.
    EXPECT_EQ(s.ambient, 0xFF010102u);
    EXPECT_EQ(s.shadow_values, (std::array<float, 3>{1.0f, 2.0f, 0.1f}));
  }
}

TEST(FieldExtend, Failures)
{
  struct failure_case {
    std::string text;
    std::u16string line;
  };
  const failure_case cases[] = {
      {"@title name 1 2 3 4 5", u"line(1): タイトルの指定が間違ってます。null"},
      {"@title name 1 2 3 4 5 6 7 8 9 10 11 12 13\n14", u"line(2): 拡張データの記述が間違ってます。14"},
      {"@fog 1 2\n3 4 x", u"line(2): フォグの指定が間違ってます。x"},
      {"@texture wall", u"line(1): 拡張データの記述が間違ってます。@texture"},
      {"@bg_form cube", u"line(1): バックグラウンド形状の指定が間違ってます。cube"},
      {"@bg_image @sky", u"line(1): バックグラウンド画像の指定が間違ってます。@sky"},
      {"@glare 1 2 3 .5", u"line(1): グレアの指定が間違ってます。.5"},
      {"@perspective 30 1 100 far", u"line(1): パースの指定が間違ってます。far"},
      {"@camera_pos 1 2 3 4 5", u"line(1): カメラ位置範囲の指定が間違ってます。null"},
  };
  for (const failure_case& c : cases) {
    const parsed p = parse(c.text);
    EXPECT_FALSE(p.ok) << c.text;
    ASSERT_EQ(p.reports.size(), 1u) << c.text;
    EXPECT_EQ(p.reports[0], u"CFieldExtend: error: file(*): " + c.line) << c.text;
  }

  // Statements before the failure stay applied; twelve title integers pass.
  const parsed p = parse("@title t 1 2 3 4 5 6 7 8 9 10 11 12 dropped @specular @ambient 1 2 @fog 1 2 3 4 5");
  EXPECT_FALSE(p.ok);
  EXPECT_EQ(p.setting.specular, 1);
  // @ambient meets @fog where its third number should be and parsing stops there, so the fog
  // statement is not carried out.
  EXPECT_EQ(p.setting.fog_enable, 0);
}

TEST(FieldExtend, LoadFromFile)
{
  temp_folder folder;
  temp_folder::write(folder.path() / "floor_env.txt", "@fog 10 400 32 32 48\n@specular\n");
  temp_folder::write(folder.path() / "bad_env.txt", "@ambient 1 2 3\n@camera 1 2\n");
  SFieldSetting s;
  EXPECT_FALSE(s.Load(folder.wide("missing_env.txt")));
  EXPECT_TRUE(same_bytes(s, SFieldSetting()));
  EXPECT_TRUE(s.Load(folder.wide("floor_env.txt")));
  EXPECT_EQ(s.fog_end, 400.0f);
  EXPECT_EQ(s.fog_color, 0xFF202030u);
  EXPECT_EQ(s.specular, 1);
  EXPECT_FALSE(s.Load(folder.wide("bad_env.txt")));
  // The file fails at its second line, after @ambient has already been stored.
  EXPECT_EQ(s.ambient, 0xFF010203u);
}

TEST(FieldExtend, DemoFloorTextIsClean)
{
  const char* test_data = std::getenv("GAME_TEST_DATA");
  ASSERT_NE(test_data, nullptr);
  // Two steps up from the test data folder lead to the root that holds data/mesh/map:
  // /root/tests/data gives /root.
  const std::filesystem::path text =
      std::filesystem::path(test_data).parent_path().parent_path() / "data" / "mesh" / "map" / "demo_env.txt";
  std::ifstream in(text, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // An unreadable file yields no bytes and empty text parses successfully, so the absence is
  // caught here rather than showing up below as missing fog.
  ASSERT_FALSE(bytes.empty());
  const parsed p = parse(bytes);
  EXPECT_TRUE(p.ok);
  EXPECT_TRUE(p.reports.empty());
  EXPECT_EQ(p.setting.fog_enable, 1);
}

}  // namespace
