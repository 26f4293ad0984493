/*
 * Feeds material scripts to CXFileExtend and checks the entries, the error lines and the lookup by
 * name. In a script @texture or @material opens an entry, and the options after it fill that entry
 * until the next one opens. The first token that does not fit ends the parse with false and one
 * report. The parse() helper copies entries and reports out of its reader, so they outlive it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/xfile_extend.h"

namespace {

// A loader that keeps its error lines instead of logging them.
class material_reader : public CXFileExtend {
 public:
  void Report(const std::u16string& line) override { reports.push_back(line); }
  std::vector<std::u16string> reports;
};

struct parsed {
  bool ok = false;
  std::vector<SMaterialExtendEntry> entries;
  std::vector<std::u16string> reports;
};

parsed parse(const std::string& text)
{
  material_reader reader;
  parsed p;
  p.ok = reader.ParseText(text.data(), text.size());
  p.entries = reader.entries;
  p.reports = reader.reports;
  return p;
}

// Ends before the line number, because each case brings the number together with the rest of its
// line.
const std::u16string kPrefix = u"CXFileExtend: error: file(*): line(";

TEST(XFileExtend, EachFailureWritesOneLineNamingTheToken)
{
  struct failure_case {
    const char* text;
    std::u16string line;
  };
  // The line ends with the token that did not fit, or with null when the text ran out. An option
  // standing where an argument belongs is such a token: "@blend @layer" names @layer. An option
  // before the first entry fails too, as "@layer 3" shows. Numbers have limits: layer 16 is
  // refused, and so are -1 and 100000000 animation frames.
  const failure_case cases[] = {
      {"@texture a\n@layer 16", u"2): レイヤーの指定が間違ってます。16"},
      {"@texture a @layer", u"1): レイヤーの指定が間違ってます。null"},
      {"@texture", u"1): 名前の指定がありません。"},
      {"@layer 3", u"1): 拡張データの記述が間違ってます。@layer"},
      {"@material m\n\n@camera 1 2 3", u"3): 拡張データの記述が間違ってます。@camera"},
      {"@material m alpha", u"1): 拡張データの記述が間違ってます。alpha"},
      {"@material m @blend @layer", u"1): ブレンドの指定が間違ってます。@layer"},
      {"@material m @blend true", u"1): ブレンドの指定が間違ってます。true"},
      {"@material m @zenable only", u"1): Ｚバッファチェックの指定が間違ってます。only"},
      {"@material m @zwrite usew", u"1): Ｚバッファ書き込みの指定が間違ってます。usew"},
      {"@material m @cull alpha", u"1): カリングの指定が間違ってます。alpha"},
      {"@material m @trans 2 x", u"1): トランスの指定が間違ってます。x"},
      {"@material m @water x", u"1): 水面の指定が間違ってます。x"},
      {"@material m @reflect_caster", u"1): 特殊な映り込み対象物の指定が間違ってます。null"},
      {"@material m @bump b x", u"1): バンプの指定が間違ってます。x"},
      {"@material m @cubemap @clip", u"1): キューブマップの指定が間違ってます。@clip"},
      {"@material m @normalmap n x", u"1): 法線マップの指定が間違ってます。x"},
      {"@material m @multi t 1 x", u"1): マルチレイヤ－の指定が間違ってます。x"},
      {"@material m @scroll 3", u"1): スクロールの指定が間違ってます。3"},
      {"@material m @anime 2", u"1): アニメーションの指定が間違ってます。null"},
      {"@material m @anime -1 2", u"1): アニメーションの指定が間違ってます。-1"},
      {"@material m @anime 100000000 1", u"1): アニメーションの指定が間違ってます。100000000"},
      {"@material m @caster on", u"1): キャスターの指定が間違ってます。on"},
      {"@material m @receiver", u"1): レシーバーの指定が間違ってます。null"},
      {"@material m @zbias x", u"1): Ｚバイアスの指定が間違ってます。x"},
      {"@material m @trace 1 1", u"1): トレースの指定が間違ってます。null"},
  };
  for (const failure_case& c : cases) {
    const parsed p = parse(c.text);
    EXPECT_FALSE(p.ok) << c.text;
    // Stops the test on a wrong count, since reports[0] does not exist in an empty list.
    ASSERT_EQ(p.reports.size(), 1u) << c.text;
    EXPECT_EQ(p.reports[0], kPrefix + c.line) << c.text;
  }
}

TEST(XFileExtend, EntriesBeforeAFailureStay)
{
  // The last @texture has no name, yet its entry is already in the list with an empty one.
  const parsed p = parse("@texture a.png @blend add\n@texture");
  ASSERT_EQ(p.entries.size(), 2u);
  EXPECT_EQ(p.entries[0].blend_mode, blend_add);
  EXPECT_EQ(p.entries[1].kind, material_kind_texture);
  EXPECT_EQ(p.entries[1].name, "");
}

TEST(XFileExtend, OptionsSetTheirFields)
{
  // The note's @layer 99 must be skipped, as an option ahead of the first entry would fail the
  // parse. Options may go on over a line end, so wall and floor each take two lines.
  const parsed p = parse(
      "// a note @layer 99\n"
      "@material \"stone wall\" @blend alpha @layer 3 @zenable usew @zwrite only @cull ccw_cw\n"
      "  @trans @water @reflect @reflect_caster 0 @caster 0 @zbias 20 @trace 1 0 1 @fog_disable\n"
      "@material floor @trans 2.5 51 7 @water 0.1 0 @scroll 2 0.5 .25 3x @anime 4 1.5\n"
      "  @multi layer.png 0.5 @bumpmap bump.png 128 @normalmap n.png 0.04 @cubemap sky.dds @zbias -1\n"
      "@texture Wall.PNG @blend copya @poket @receiver 0\n"
      "@texture wall.png @blend sub\n");
  // Each UTF-16 unit is cut to one char for the message, so only the ASCII part, such as the line
  // number, stays readable.
  ASSERT_TRUE(p.ok) << (p.reports.empty() ? "" : std::string(p.reports[0].begin(), p.reports[0].end()));
  // Wall.PNG and wall.png stay two entries, since equal names are not merged.
  ASSERT_EQ(p.entries.size(), 4u);

  const SMaterialExtendEntry& wall = p.entries[0];
  EXPECT_EQ(wall.kind, material_kind_material);
  EXPECT_EQ(wall.name, "stone wall");
  EXPECT_EQ(wall.blend_mode, blend_alpha);
  EXPECT_EQ(wall.layer, 3);
  EXPECT_EQ(wall.z_test, 2);
  EXPECT_EQ(wall.z_write, 2);
  EXPECT_EQ(wall.cull, 13);
  // @trans without numbers gives power 4 and a minimum opacity of 0.4.
  EXPECT_EQ(wall.trans_power, 4.0f);
  EXPECT_FLOAT_EQ(wall.trans_minimum_opacity, 0.4f);
  // The bias is held between 0 and 16: 20 becomes 16 here, and floor's -1 becomes 0.
  EXPECT_EQ(wall.z_bias, 16.0f);
  // @water without numbers also sets the under flag, which floor's "@water 0.1 0" leaves off.
  // @trace 1 0 1 sets x and z but not the middle axis.
  EXPECT_EQ(wall.flags, material_trans | material_water | material_water_under | material_reflect |
                            material_reflect_caster_off | material_shadow_receiver | material_trace_x |
                            material_trace_z | material_fog_disable);

  const SMaterialExtendEntry& floor = p.entries[1];
  EXPECT_EQ(floor.trans_power, 2.5f);
  // The script gives the opacity on a scale of 255: 51 / 255 = 0.2.
  EXPECT_FLOAT_EQ(floor.trans_minimum_opacity, 0.2f);
  EXPECT_EQ(floor.trans_value, 7);
  EXPECT_EQ(floor.water_values[0], 0.1f);
  EXPECT_EQ(floor.water_values[1], 0.0f);
  EXPECT_EQ(floor.flags & material_water_under, 0u);
  EXPECT_EQ(floor.scroll_mode, 2);
  EXPECT_EQ(floor.scroll_values[1], 0.25f);
  EXPECT_EQ(floor.scroll_values[2], 3.0f);  // trailing letters are ignored
  EXPECT_EQ(floor.animation_frames.size(), 4u);
  EXPECT_EQ(floor.animation_value, 1.5f);
  EXPECT_EQ(floor.layer_texture_name, u"layer.png");
  EXPECT_EQ(floor.layer_values[0], 0.5f);
  // @multi gave one number only, so the second value is 1.
  EXPECT_EQ(floor.layer_values[1], 1.0f);
  EXPECT_EQ(floor.bump_map_name, u"bump.png");
  EXPECT_EQ(floor.bump_value, 128);
  EXPECT_EQ(floor.normal_map_name, u"n.png");
  EXPECT_EQ(floor.normal_map_value, 0.04f);
  EXPECT_EQ(floor.cube_map_name, u"sky.dds");
  EXPECT_EQ(floor.z_bias, 0.0f);
  EXPECT_EQ(floor.z_test, kMaterialNotGiven);

  // Both shadow flags are on unless switched off: @receiver 0 leaves the caster here, and wall's
  // @caster 0 leaves the receiver.
  EXPECT_EQ(p.entries[2].flags, material_poket | material_shadow_caster);
}

TEST(XFileExtend, FindEntryTakesTheFirstMatchOfItsKindWithoutCase)
{
  material_reader reader;
  const std::string text = "@material WALL.png @blend add @texture wall.png @blend copya @texture WALL.PNG @blend sub";
  ASSERT_TRUE(reader.ParseText(text.data(), text.size()));
  const SMaterialExtendEntry* texture = reader.find_entry(material_kind_texture, "Wall.png");
  ASSERT_NE(texture, nullptr);
  // The material of that name comes first but is of another kind, and of the two textures the
  // earlier one wins, so the mode is copya and not sub.
  EXPECT_EQ(texture->blend_mode, blend_copya);
  EXPECT_EQ(reader.find_entry(material_kind_material, "wall.PNG")->blend_mode, blend_add);
  EXPECT_EQ(reader.find_entry(material_kind_texture, "floor.png"), nullptr);
}

}  // namespace
