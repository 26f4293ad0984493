// The valet growth report: what it tells, in which order, and when it
// tells nothing at all.
#include <gtest/gtest.h>

#include "game_data/store/valet_growth.h"
#include "game_data/interface/msgbox.h"
#include "camp/facilities/camp_run.h"
#include "camp/facilities/facilities.h"
#include "camp/valets/valet_growth_report.h"
#include "valet_world.h"

using namespace tobiro;
using namespace tobiro::camp;
using namespace valet_world;

namespace {

// The fixture has a camp running for the tests that show a box. The text tests compare two
// snapshots, built by hand or read from the stored valet.
class GrowthReport : public CampValets {
 protected:
  void SetUp() override
  {
    CampValets::SetUp();
    ASSERT_TRUE(run_camp(std::make_shared<barn_t>(std::nullopt)));
    frames(3);
    sounds.clear();
  }
  static valet_growth_snapshot snapshot(std::int32_t level, std::int32_t youriki, std::array<std::int32_t, 4> youkon,
                                        std::vector<std::int32_t> skills)
  {
    // Valet 0 yields a snapshot without skills, so the list below holds just the ids given. The
    // remaining fields are overwritten.
    valet_growth_snapshot s(0);
    s.level = level;
    s.youriki = youriki;
    s.youkon = youkon;
    for (std::int32_t id : skills) s.skills.push_back({id, true});
    return s;
  }
};

TEST_F(GrowthReport, HeadlinesComeFirstThenEveryGain)
{
  // Youriki 0 to 1, more youkon and level 2 to 3 give the three headlines, in that order. The
  // second youkon kind goes from 1 to 4 and names the two ranks it passes, two and four. Skill 301
  // was there before, so 303 alone is told.
  const valet_growth_snapshot before = snapshot(2, 0, {0, 1, 0, 0}, {301});
  const valet_growth_snapshot after = snapshot(3, 1, {0, 4, 1, 0}, {301, 303});
  EXPECT_EQ(valet_growth_text(fox, before, after),
            u"Fox strengthened\nFox grew\nFox levelled\n\n"
            u"Level 3\nRank: red two\nRank: red four\nRank: blue one\nSkill: Howl\n");
}

TEST_F(GrowthReport, HeadlinesTellWhatChanged)
{
  struct Case {
    const char* name;
    valet_growth_snapshot before;
    valet_growth_snapshot after;
    std::u16string text;
  };
  // The youkon headline follows the total: 6 falling to 0 reads as let go, while 5 moved to
  // another kind leaves the total alone and says nothing. A new skill without a headline still
  // begins with the blank line that separates the two parts.
  const Case cases[] = {
      {"reset", snapshot(1, 0, {0, 5, 0, 1}, {}), snapshot(1, 0, {}, {}), u"Fox let go\n"},
      {"youkon moved between kinds", snapshot(1, 0, {0, 5, 0, 0}, {}), snapshot(1, 0, {0, 0, 0, 5}, {}), u""},
      {"a skill that stays", snapshot(1, 0, {}, {301}), snapshot(1, 0, {}, {301}), u""},
      {"a skill that was not available", snapshot(1, 0, {}, {}), snapshot(1, 0, {}, {301}), u"\nSkill: Bite\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(valet_growth_text(fox, c.before, c.after), c.text) << c.name;
}

TEST_F(GrowthReport, ASnapshotReadsTheValetAndTheSkillsItsRankOpens)
{
  add_valet(fox, 5, 0, 10);
  // A snapshot keeps the values of its moment, so the rank set next shows up in the second one
  // only.
  const valet_growth_snapshot before(fox);
  data::set_valet_youriki_rank(fox, 1);
  const valet_growth_snapshot after(fox);
  EXPECT_EQ(before.level, 1);
  // The three numbers given to add_valet land in the second to fourth kinds; the first stays 0.
  EXPECT_EQ(before.youkon, (std::array<std::int32_t, 4>{0, 5, 0, 10}));
  ASSERT_EQ(before.skills.size(), 1u);
  EXPECT_EQ(after.youriki, 1);
  EXPECT_EQ(after.skills.size(), 2u);
  EXPECT_EQ(valet_growth_text(fox, before, after), u"Fox strengthened\n\nSkill: Howl\n");
  EXPECT_TRUE(valet_growth_snapshot(0).skills.empty());
}

TEST_F(GrowthReport, NothingChangedShowsNoBoxAndIsDoneAtOnce)
{
  add_valet(fox, 5, 0, 0);
  int done = 0;
  // With no change the callback runs before the call returns, exactly once, so a caller waiting
  // for the report to be read is not left hanging.
  EXPECT_EQ(show_valet_growth(
                {fox, valet_growth_snapshot(fox), {}}, *running_system(), [&done] { ++done; }, 0.0f),
            nullptr);
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(boxes().empty());
}

TEST_F(GrowthReport, TheReportHoldsItsPartsUntilItIsRead)
{
  add_valet(fox, 5, 0, 0);
  // The snapshot must be taken before the youkon is raised, or there would be no difference to
  // report.
  valet_growth_report report{fox, valet_growth_snapshot(fox), {}};
  data::set_valet_youkon(fox, 1, 10);
  auto part = std::make_shared<int>(0);
  report.held.push_back(part);
  bool released_first = false;
  const std::weak_ptr<int> weak = part;
  // From here the report is the part's sole owner, so the weak pointer tells when the report lets
  // go.
  part.reset();
  auto box = show_valet_growth(
      std::move(report), *running_system(), [&] { released_first = weak.expired(); }, 0.0f);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box_lines(*box), (std::vector<std::u16string>{u"Fox grew"}));
  EXPECT_FALSE(weak.expired());
  // The test gives up its own hold on the box before answering it, so that this pointer cannot
  // prolong what the box keeps.
  box.reset();
  answer(true);
  EXPECT_TRUE(released_first);
}

}  // namespace
