/*
 * Plays animations on a fake puppet that logs what it is asked to play and takes its animation
 * lengths from the test. A JSON table is turned into timelines, which some tests read directly
 * through find_anime. The others wrap the same implement in a puppet_t handle, start explicit
 * plays or passives through it, and move time on with step. A passive stays a candidate while its
 * token is held, so the tests keep the tokens in locals and drop them on purpose.
 */
#include "puppet/player.h"

#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "puppet/puppet.h"
#include "fake_puppet.h"

namespace tobiro::puppet {
namespace {

using testing::fake_puppet_t;
using testing::table_from_json;

// Gives the start time of each timeline entry in order; the last one is the end entry, so a
// timeline of n parts yields n + 1 times.
std::vector<double> times_of(const anime_inf_t& anime)
{
  std::vector<double> times;
  for (const auto& [t, part] : anime.timeline) times.push_back(t);
  return times;
}

TEST(PuppetPlayer, PartsAddUpToATimelineEndingInTheEndEntry)
{
  auto table = table_from_json(R"({"M": {"P": {
    "Combo": [[1, 0.2], [10, 2, "SWING"], [1, 0.3]],
    "Gaps": [[0], [65536], [1, 0.1]],
    "Held": [[1, 0.2], [8, "SWING"]]
  }}})");
  // SWING lasts 0.5 s, so two rounds take 1.0 s and the Combo entries fall at 0, 0.2, 0.2 + 1.0 =
  // 1.2 and 1.2 + 0.3 = 1.5. The lookup uses upper case although the table says Combo.
  fake_puppet_t p(table, u"P", 60, {{"SWING", 0.5}});
  const anime_inf_t& combo = *p.implement->find_anime("COMBO", false);
  EXPECT_EQ(times_of(combo), (std::vector<double>{0.0, 0.2, 1.2, 1.5}));
  EXPECT_EQ(combo.timing.end, 1.5);
  EXPECT_EQ(combo.timeline.rbegin()->second.flags, part_end_mark);
  EXPECT_FALSE(combo.track);

  // Flags 0 add half a second; upper flag bits add nothing, and the next
  // entry still gets a time of its own.
  const auto gaps = times_of(*p.implement->find_anime("GAPS", false));
  // Three parts and the end entry. The second part has no length, so the third would share the
  // time 0.5; it moves up to the next double, which keeps the entries apart and in order.
  ASSERT_EQ(gaps.size(), 4u);
  EXPECT_EQ(gaps[1], 0.5);
  EXPECT_EQ(gaps[2], std::nextafter(0.5, 1.0));

  // A last part without length or count is held for ever.
  EXPECT_EQ(p.implement->find_anime("HELD", false)->timing.end, std::numeric_limits<double>::infinity());
}

TEST(PuppetPlayer, SetLengthsNormaliseTheStartAgainstThePeriod)
{
  auto table = table_from_json(R"({"M": {"P": {
    "Four": [[14, 4, 2.5, "SET"], [1, 0.0]],
    "None": [[14, 0, 0.5, "SET"], [1, 0.0]]
  }}})");
  fake_puppet_t p(table, u"P", 60, {{"SET", 1.0}});
  // Entry 1 is where the second part begins, so it shows the length worked out for the set part.
  // In None that length is zero, and the next part starts one double above 0.
  EXPECT_EQ(times_of(*p.implement->find_anime("FOUR", false))[1], 1.5);
  EXPECT_EQ(times_of(*p.implement->find_anime("NONE", false))[1], std::nextafter(0.0, 1.0));
}

TEST(PuppetPlayer, AMinimumLengthDelaysTheEndPastTheLastPart)
{
  auto table = table_from_json(R"({"M": {"P": {"Hit": [[1, 1.0]]}}})");
  fake_puppet_t p(table, u"P");
  puppet_t handle(p.implement);
  // The minimum of 3.0 s does not stretch the timing, whose end stays at 1.0. After 1.5 s the
  // player is finished but still explicit; at 3.0 s the explicit play is over.
  const auto result = handle.play("HIT", face_ex{}, 3.0);
  ASSERT_TRUE(result.started);
  EXPECT_EQ(result.timing->end, 1.0);
  p.step(1.5);
  ASSERT_TRUE(p.implement->player);
  EXPECT_TRUE(p.implement->player->finished);
  EXPECT_TRUE(p.implement->player->is_explicit);
  p.step(1.5);
  EXPECT_FALSE(p.implement->player && p.implement->player->is_explicit);
}

TEST(PuppetPlayer, TheHighestLivePassivePlaysAndADroppedTokenHandsOver)
{
  fake_puppet_t p(std::make_shared<puppet_table_t>(), u"P", 60, {{"HIGH", 1.0}, {"LOW", 1.0}, {"OTHER", 1.0}});
  puppet_t handle(p.implement);
  auto low = handle.add_passive("LOW", 4, true, false, face_ex{});
  auto high = handle.add_passive("HIGH", 5, true, false, face_ex{});
  EXPECT_EQ(handle.current_passive(), high);
  EXPECT_EQ(handle.add_passive("HIGH", 5, true, false, face_ex{}), high);

  // The test held the token that kept HIGH alive. The puppet notices the loss in its next step,
  // not at the reset, and LOW takes over.
  high.reset();
  p.step(1.0 / 60);
  EXPECT_EQ(handle.current_passive(), low);
  EXPECT_EQ(p.log.back(), "play LOW");

  auto other = handle.add_passive("OTHER", 4, true, false, face_ex{});
  EXPECT_EQ(handle.current_passive(), other);  // the newest among equals
}

TEST(PuppetPlayer, ARepeatingPassiveWithoutPartsHoldsInsteadOfRestartingItself)
{
  auto table = table_from_json(R"({"M": {"P": {"EMPTY": {".H": 1.0}, "ZERO": [[1, 0.0]]}}})");
  // Both end in the very step that starts them. Without parts nothing
  // starts, so the puppet stands still; a zero-length part starts and is
  // held. Either way the choice returns.
  struct row {
    const char* name;
    bool stays_current;
  };
  for (const row& r : {row{"EMPTY", false}, row{"ZERO", true}}) {
    fake_puppet_t p(table, u"P");
    puppet_t handle(p.implement);
    auto token = handle.add_passive(r.name, 1, true, false, face_ex{});
    p.step(0.5);
    p.step(0.5);
    // The bound on the log catches a passive that plays itself again in each step.
    EXPECT_EQ(handle.current_passive() == token, r.stays_current) << r.name;
    EXPECT_LE(p.log.size(), 2u) << r.name;
  }
}

TEST(PuppetPlayer, AnExplicitPlayReturnsToThePassiveAtItsEnd)
{
  auto table = table_from_json(R"({"M": {"P": {"Attack": [[10, 1, "ATTACK01"]]}}})");
  fake_puppet_t p(table, u"P", 60, {{"STAND", 1.0}, {"ATTACK01", 0.5}});
  p.implement->register_default_passives();
  puppet_t handle(p.implement);
  EXPECT_EQ(p.log.back(), "play STAND");
  ASSERT_TRUE(handle.play("ATTACK", face_ex{}, 0.0).started);
  EXPECT_EQ(p.log.back(), "play_times ATTACK01 0.000000 x1");
  // While an explicit play runs no passive is current, though the stand token stays registered.
  // The step of 0.6 s passes the 0.5 s of ATTACK01 and brings STAND back.
  EXPECT_FALSE(handle.current_passive());
  p.step(0.6);
  EXPECT_EQ(p.log.back(), "play STAND");
  EXPECT_EQ(handle.current_passive(), p.implement->stand_token);
}

TEST(PuppetPlayer, AFailedPlayFallsBackToThePassive)
{
  fake_puppet_t p(std::make_shared<puppet_table_t>(), u"P");
  p.implement->register_default_passives();
  puppet_t handle(p.implement);
  // The table is empty and the fake knows no animation of this name, so nothing starts. The handle
  // must not be left with an explicit player that would hold the passives back.
  EXPECT_FALSE(handle.play("NOWHERE", face_ex{}, 0.0).started);
  EXPECT_FALSE(p.implement->player && p.implement->player->is_explicit);
}

}  // namespace
}  // namespace tobiro::puppet
