/*
 * Applies the appraisal action to a party inventory and checks which items become identified,
 * which kinds are recorded and which lines are logged. A NaN chance appraises every item; a number
 * makes it pick one kind and roll for it. The order and the set of appraised kinds belong to the
 * fixture, so both carry over from one call to the next within a test.
 */
#include "battle/logic/actions/appraise_action.h"

#include "battle/logic/actions/theft_world.h"
#include "battle/logic/skill_use.h"

namespace {

using namespace tobiro::battle::logic;
using namespace battle_kit;
namespace act = tobiro::battle::act;
namespace data = tobiro::data;

class Appraisal : public TheftFixture {
 protected:
  // Applies one appraisal with the chance (NaN for every item) on a party
  // unit, as a hit.
  bool appraise(float chance, std::vector<std::string>* lines = nullptr)
  {
    tobiro::info::skillinf_t record = effect_record(36);
    record.real_params[0] = chance;
    // One unit serves as both user and target.
    auto unit = make_unit(race_fighter, {0, 0}, nullptr, tobiro::battle::type_word_player);
    combatant_t user(unit);
    combatant_t target(unit);
    skill_use_t use(&record, 0, {}, false);
    appraise_t action(&order, &user, &appraised, &use, &record, nullptr);
    act::subject_t subject;
    subject.state = 2;
    const bool applied = action.apply(subject, target);
    // Reads the whole order, so lines of earlier calls in the same test are included.
    if (lines) *lines = log_texts(order, 4);
    return applied;
  }

  static bool identified(const data::item_t& item) { return !unidentified_item(item); }

  act::action_t order;
  std::set<std::int32_t> appraised;
  const float whole = std::numeric_limits<float>::quiet_NaN();
};

TEST_F(Appraisal, AnItemIsUnidentifiedByItsMarkOrAnUnknownKind)
{
  struct case_t {
    data::item_t item;
    bool unidentified;
  };
  // Flag 1 means unidentified and 2 identified. With neither, the kind decides: an unmarked knife
  // is unidentified, an unmarked gem is known. An empty item counts as unidentified.
  const case_t cases[] = {
      {make_item(item_knife, 1), true}, {make_item(item_knife, 2), false}, {make_item(item_knife, 0), true},
      {make_item(item_gem, 0), false},  {make_item(item_gem, 1), true},    {data::item_t{}, true},
  };
  for (const case_t& c : cases)
    EXPECT_EQ(unidentified_item(c.item), c.unidentified) << c.item.id << " " << c.item.flags;
}

TEST_F(Appraisal, WholeModeNamesEachItemAndAnswersTrueEvenWithNothingToDo)
{
  fill_inventory({make_item(item_gem, 0), make_item(item_knife, 2)});
  std::vector<std::string> lines;
  EXPECT_TRUE(appraise(whole, &lines));
  EXPECT_TRUE(lines.empty());
  EXPECT_TRUE(appraised.empty());

  fill_inventory(
      {make_item(item_leaf, 1, 3), make_item(item_gem, 0), make_item(item_leaf, 1, 2), make_item(item_knife, 1)});
  EXPECT_TRUE(appraise(whole, &lines));
  // Two stacks of leaf and one knife make three lines, while the set below holds just the two
  // kinds.
  EXPECT_EQ(lines.size(), 3u) << "one line per item, the always-known gem not among them";
  for (const data::item_t& item : inventory().items) EXPECT_TRUE(identified(item)) << item.id;
  EXPECT_EQ(inventory().items[1].flags & (data::item_flag_identified | data::item_flag_unidentified), 0u)
      << "the gem keeps its state";
  EXPECT_EQ(appraised, (std::set<std::int32_t>{item_leaf, item_knife}));
}

TEST_F(Appraisal, SingleModeIdentifiesEveryStackOfThePickedKindOrFailsWithALine)
{
  fill_inventory({make_item(item_knife, 2)});
  std::vector<std::string> lines;
  EXPECT_FALSE(appraise(1.0f, &lines));
  EXPECT_EQ(lines, std::vector<std::string>{"Nothing to appraise."});

  fill_inventory({make_item(item_leaf, 1, 9), make_item(item_leaf, 1, 4), make_item(item_knife, 1)});
  EXPECT_FALSE(appraise(0.0f, &lines));
  // The order still holds the line of the first call, so only the last one is compared.
  EXPECT_EQ(lines.back(), "The appraisal failed.");
  for (const data::item_t& item : inventory().items) EXPECT_FALSE(identified(item));

  // Clears the earlier failure lines, so that the count at the end covers this call alone.
  order.suborders.clear();
  EXPECT_TRUE(appraise(1.0f, &lines));
  ASSERT_EQ(appraised.size(), 1u);
  // The kind is picked by a draw, so the test reads it from the set, which the failed calls left
  // empty, instead of expecting a particular one. Items of the other kind must stay unidentified.
  const std::int32_t picked = *appraised.begin();
  for (const data::item_t& item : inventory().items) EXPECT_EQ(identified(item), item.id == picked) << item.id;
  EXPECT_EQ(lines.size(), 1u) << "one line for the kind";
}

}  // namespace
