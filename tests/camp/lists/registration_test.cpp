#include "camp/lists/shortcut_registration.h"

#include <gtest/gtest.h>

#include "game_data/store/game_data_store.h"
#include "camp/valets/skills_world.h"

namespace {

using namespace tobiro;
using camp::kBothMembers;
using camp::kRegisterCommand;
using camp::kRemoveCommand;

class Registration : public testing::Test {
 protected:
  void SetUp() override { skills_world::install(); }

  static data::shortcut_key_t entry(std::size_t member, std::size_t index)
  {
    return data::unpack_shortcut(data::shortcut_section_get()[member][index]);
  }
};

TEST_F(Registration, BothMembersAreWrittenAndCleared)
{
  const data::shortcut_key_t herb{skills_world::herb, 0};
  camp::shortcut_registration_t r = camp::shortcut_registration(2, herb);
  EXPECT_TRUE(r.both_can);
  EXPECT_EQ(camp::registration_cursor(r, 10), 0);
  ASSERT_TRUE(camp::apply_registration(r, kRegisterCommand, kBothMembers));
  EXPECT_EQ(entry(0, 2), herb);
  EXPECT_EQ(entry(1, 2), herb);

  r = camp::shortcut_registration(2, herb);
  EXPECT_TRUE(r.both_registered);
  EXPECT_FALSE(r.both_can);
  EXPECT_EQ(camp::registration_cursor(r, 10), 3) << "remove from both";
  ASSERT_TRUE(camp::apply_registration(r, kRemoveCommand, kBothMembers));
  EXPECT_EQ(entry(0, 2), data::shortcut_key_t{});
  EXPECT_EQ(entry(1, 2), data::shortcut_key_t{});
}

TEST_F(Registration, KeyHeldByOneMemberOnly)
{
  const data::shortcut_key_t herb{skills_world::herb, 0};
  ASSERT_TRUE(data::set_shortcut(10, 4, herb.id, 0));
  const camp::shortcut_registration_t r = camp::shortcut_registration(4, herb);
  const auto items = camp::registration_items(r);
  EXPECT_EQ(items[1].command, kRemoveCommand);
  EXPECT_TRUE(items[1].enabled) << "member 10's item removes and is white";
  EXPECT_EQ(camp::registration_item_text(items[1]), u"Remove from Aki");
  EXPECT_FALSE(items[0].enabled) << "register for both is grey";

  EXPECT_FALSE(camp::apply_registration(r, kRegisterCommand, kBothMembers));
  EXPECT_EQ(entry(1, 4), data::shortcut_key_t{}) << "a grey item writes nothing";
  ASSERT_TRUE(camp::apply_registration(r, kRegisterCommand, 20));
  EXPECT_EQ(entry(1, 4), herb);
  EXPECT_EQ(entry(0, 4), herb);
}

TEST_F(Registration, WhoMayTakeAnObject)
{
  const struct {
    std::int32_t id;
    bool member10, member20;
  } cases[] = {
      {skills_world::herb, true, true},        // goods go on anyone's number
      {skills_world::sword, true, false},      // only member 10 wields it
      {skills_world::aki_skill, true, false},  // not in member 20's master record
      {0x10000001, true, true},                // a skill anyone may hold
      {0, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    const camp::shortcut_registration_t r = camp::shortcut_registration(0, {c.id, 0});
    EXPECT_EQ(r.members[0].can, c.member10);
    EXPECT_EQ(r.members[1].can, c.member20);
    EXPECT_EQ(r.both_can, c.member10 && c.member20);
  }
  const camp::shortcut_registration_t sword = camp::shortcut_registration(0, {skills_world::sword, 0});
  EXPECT_EQ(camp::registration_cursor(sword, 20), 1) << "the first allowed member when the player is not";
}

TEST_F(Registration, NumbersAndViewerPlaces)
{
  EXPECT_EQ(camp::shortcut_number(9), 0);
  EXPECT_EQ(camp::shortcut_number(0), 1);
  EXPECT_EQ(camp::shortcut_index(0), 9);
  EXPECT_EQ(camp::shortcut_index(3), 2);
  EXPECT_EQ(camp::shortcut_viewer_x(0), 621);
  EXPECT_EQ(camp::shortcut_viewer_x(1), 941);
}

}  // namespace
