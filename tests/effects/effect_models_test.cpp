// Effect models from their folders, shared by alias, and resource lists.
#include <gtest/gtest.h>

#include <filesystem>

#include "backends/d3d_fixture.h"
#include "effects/effect_models.h"
#include "foundation/resource_paths.h"
#include "support/program_files.h"

using tobiro::effects::EffectResources;
using tobiro::effects::load_effect_model;
using tobiro::effects::model_ref;
using tobiro::effects::release_effect_resources;

namespace {

class EffectModelTest : public D3DFixture {
 protected:
  void SetUp() override
  {
    D3DFixture::SetUp();
    init_path_tables(u"test\\effects");
  }
  void TearDown() override
  {
    // Models are released while the device of the base fixture still exists.
    D3DObject::ReleaseAll();
    D3DFixture::TearDown();
  }
  // Puts the demo box model at mesh/<folder>/<name>.x; its wide name.
  static std::u16string place_box(const std::string& folder, const std::string& base)
  {
    const std::string name = process_file_name(base);
    write_program_file("mesh/" + folder + "/" + name + ".x",
                       temp_folder::read(std::filesystem::path(DEMO_MESH_DIR) / "box.x"));
    // The copy widens each character by itself, so the name has to be plain ASCII.
    return std::u16string(name.begin(), name.end());
  }
};

TEST_F(EffectModelTest, AnAliasSharesTheModelAndTheEnemyFolderIsTheFallback)
{
  const std::u16string name = place_box("obj", "fx_box");
  model_ref first, second, third;
  ASSERT_TRUE(load_effect_model(first, name.c_str(), u"fx_alias"));
  ASSERT_TRUE(load_effect_model(second, name.c_str(), u"fx_alias"));
  EXPECT_EQ(first.get(), second.get());
  EXPECT_EQ(first.get()->refs, 2);
  // The same file again, but without an alias nothing is looked up for sharing, so third does not
  // add to the count of 2.
  ASSERT_TRUE(load_effect_model(third, name.c_str()));
  EXPECT_NE(third.get(), first.get()) << "without an alias every load is its own";

  // This name exists only under mesh/enemy, and the call names no folder, so success shows that
  // the search goes on there.
  const std::u16string enemy = place_box("enemy", "fx_enemy_box");
  model_ref from_enemy;
  EXPECT_TRUE(load_effect_model(from_enemy, enemy.c_str()));

  EffectResources resources;
  // Each copy in the list adds a reference: two holders and two copies make 4. Releasing the list
  // takes back its own two and leaves first and second valid.
  resources.models = {first, second};
  EXPECT_EQ(first.get()->refs, 4);
  release_effect_resources(resources);
  EXPECT_EQ(first.get()->refs, 2);
  EXPECT_TRUE(resources.models.empty());
}

TEST_F(EffectModelTest, NamesThatLeaveTheResourceFoldersAreRefused)
{
  log_lines log;
  model_ref holder;
  // The name climbs out of the folders, so it must be turned down with a log line, not merely fail
  // to be found.
  EXPECT_FALSE(load_effect_model(holder, u"..\\..\\x"));
  EXPECT_NE(log.take().find("load_effect_model: refused"), std::string::npos);
}

}  // namespace
