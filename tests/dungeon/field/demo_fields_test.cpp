// The demo fields load with a piece for every stage of the field passes, and
// their scene texts show the four background modes.
#include <gtest/gtest.h>

#include "backends/field_setting.h"
#include "dungeon/field/field_state.h"
#include "field_fixture.h"
#include "foundation/utf_text.h"
#include "support/demo_data.h"

namespace {

class DemoFieldsTest : public FieldFixture {};

TEST_F(DemoFieldsTest, EveryStageHasAPieceAndEveryBackgroundModeAField)
{
  // The order matters: the index of each name is the background mode its settings must hold.
  const char* const fields[] = {"field_flat", "field_pipe", "field_sphere", "field_land"};
  for (int mode = 0; mode < 4; ++mode) {
    const std::string name = fields[mode];
    SCOPED_TRACE(name);
    std::u16string path, env;
    // The model comes last on purpose. Both the material text and the model are assigned to path,
    // so the later .x name is the one that remains for loading, while the _env.txt name goes to
    // env.
    for (const std::string& file : {name + ".txt", name + "_env.txt", name + ".x"}) {
      const std::string bytes = demo_source("mesh/map/" + file);
      ASSERT_FALSE(bytes.empty()) << file;
      (file.ends_with("_env.txt") ? env : path) = write_file(file, bytes);
    }
    SFieldSetting settings;
    ASSERT_TRUE(settings.Load(env));
    EXPECT_EQ(settings.bg_form, mode);
    EXPECT_NE(settings.fog_enable, 0);
    EXPECT_FALSE(demo_source("mesh/map/" + u16_to_utf8(settings.bg_image)).empty()) << "the background image";

    auto* map = new CFieldMap();
    // Handed to the fixture before the loading checks, so the map is released even when an
    // assertion leaves the test early.
    maps_.push_back(map);
    const std::unique_ptr<CXFileExtend> parser = load_xfile_extend(path.c_str());
    ASSERT_NE(parser, nullptr);
    ASSERT_NE(map->Load(path.c_str(), parser.get(), nullptr, nullptr, false, 0), nullptr);
  }
  // Read after the loop, while the fixture still holds all four maps.
  const uint32_t features = field_state().features;
  for (uint32_t wanted : {uint32_t(feature_stencil_window), uint32_t(feature_stencil_mark),
                          uint32_t(feature_see_through), uint32_t(feature_reflection)})
    EXPECT_NE(features & wanted, 0u) << std::hex << wanted;
  EXPECT_GT(field_state().water_normal.y, 0.9f) << "the pool is a water surface";
  // The draw levels are refreshed after the last load and before they are queried, so that they
  // cover the pieces just loaded.
  refresh_model_draw_levels();
  // Opaque, translucent, water (blended) and additive pieces.
  for (int pass : {1, 2, 9, 13}) EXPECT_EQ(field_highest_draw_level(pass), 0) << pass;
}

}  // namespace
