#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/kit/stand_in_unit.h"
#include "battle/logic/actions/action.h"
#include "battle/turn/orders/action_suborders.h"
#include "battle/turn/orders/staging_orders.h"
#include "battle/turn/orders/status_orders.h"

namespace {

namespace act = tobiro::battle::act;
using ids_t = std::vector<std::int32_t>;

// The id 4 and direction 6 are fixed here and expected by the tests below; only the cell varies.
std::shared_ptr<battle_kit::stand_in_unit_t> valet_at(tobiro::horizontal_t<int> cell)
{
  auto unit = std::make_shared<battle_kit::stand_in_unit_t>();
  unit->id = 4;
  unit->type = tobiro::battle::unit_type_valet;
  unit->cell = cell;
  unit->dir = 6;
  return unit;
}

// The pushers append in call order and hand back what they appended.
TEST(ActionSuborders, PushersAppendInOrderAndReturnTheirSuborder)
{
  act::action_t action;
  const auto valet = valet_at({2, 3});
  // The action owns the sub-order and the returned pointer just refers to it, so it may be used
  // only while the action lives.
  const act::show_hp_t* gauge = act::push_show_hp(action, *valet, 7.0, 12.0, 1, 0);
  auto owner = std::make_shared<int>(1);
  // The second entry has no owner at all, and it must still be listed, giving two entries.
  const act::shows_so* shows = act::push_shows(action, {{4, owner}, {5, {}}}, true, false, 3);
  const act::erase_actors_t* erase = act::push_erase_actors(action, {});
  ASSERT_EQ(action.suborders.size(), 3u);
  EXPECT_EQ(gauge, action.suborders[0].get());
  EXPECT_EQ(shows, action.suborders[1].get());
  EXPECT_EQ(erase, action.suborders[2].get());

  EXPECT_EQ(gauge->unit, 4);
  // The side is derived from the unit's type, which the helper sets to valet.
  EXPECT_EQ(gauge->side, tobiro::battle::type_word_valet);
  EXPECT_EQ(gauge->hp_value, 7.0);
  EXPECT_EQ(gauge->hp_max, 12.0);
  EXPECT_EQ(gauge->footer_kind, 1);
  EXPECT_EQ(gauge->flag, 0);

  EXPECT_EQ(shows->time_point, 3);
  ASSERT_EQ(shows->entries.size(), 2u);
  // Locking works because the local owner is still alive here; the comparison shows that the entry
  // refers to that same object.
  EXPECT_EQ(shows->entries[0].second.lock(), owner);
  EXPECT_TRUE(shows->flag_a);
  EXPECT_FALSE(shows->flag_b);
  EXPECT_EQ(shows->value, 3);

  // An empty removal list still takes its place among the sub-orders.
  EXPECT_TRUE(erase->units.empty());
  EXPECT_FALSE(erase->held);
  EXPECT_FALSE(erase->late);
  EXPECT_EQ(erase->smoke_size, 0);
}

TEST(ActionSuborders, AHeldLogLineCopiesTheTextAndTheSerialOfItsMoment)
{
  const std::u16string text = u"kept";
  tobiro::battle::logic::action_serial = 21;
  const auto line = act::make_show_log6(text);
  // The counter moves on after the line is made, so reading 21 below proves the serial was stored
  // and not looked up later.
  tobiro::battle::logic::action_serial = 22;
  EXPECT_EQ(text, u"kept");
  EXPECT_EQ(line->text, u"kept");
  EXPECT_EQ(line->variant, 6);
  EXPECT_EQ(line->serial, 21u);
}

TEST(ActionSuborders, HiddenMarkerAndScopeHoldTheirOwnerOnlyWeakly)
{
  std::weak_ptr<void> watched;
  std::unique_ptr<act::hide_marker_t> marker;
  std::unique_ptr<act::scope_so> scope;
  {
    auto owner = std::make_shared<int>(1);
    // The probe must not own the object, or it could not show that the block's end released it.
    watched = owner;
    marker = act::make_hide_marker(8, owner);
    scope = act::make_scope_so(8, owner, true);
    // Inside the block the owner still exists, so both links must be live; otherwise the expiry
    // checked afterwards would prove nothing.
    EXPECT_FALSE(marker->token.expired());
    EXPECT_FALSE(scope->owner.expired());
  }
  // The local owner was the last strong reference. Had the marker or the scope held one too, the
  // object would have survived the block.
  EXPECT_TRUE(watched.expired());
  EXPECT_EQ(marker->unit, 8);
  EXPECT_EQ(scope->scoped_unit, 8);
  EXPECT_TRUE(scope->on);
}

// An added actor starts where the unit stood when it was made and keeps
// the unit and the object until the sub-order goes.
TEST(ActionSuborders, AnAddedActorKeepsTheUnitsPlaceOfItsMoment)
{
  auto valet = valet_at({2, 3});
  auto object = std::make_shared<int>(2);
  const std::weak_ptr<int> watched_object = object;
  auto added = std::make_unique<act::add_actor_t>(valet, 0.5, 0.25, ids_t{2, 3},
                                                  std::vector<tobiro::Interface::aura_spec_t>{}, 1, true, object);
  // Moving the unit afterwards separates a stored place from a live one: the sub-order must still
  // say 2, 3 although the unit now stands at 7, 7.
  valet->cell = {7, 7};
  EXPECT_EQ(added->x, 2);
  EXPECT_EQ(added->y, 3);
  EXPECT_EQ(added->dir, 6);
  EXPECT_EQ(added->keep_unit, valet);
  EXPECT_EQ(added->conditions, (ids_t{2, 3}));
  // With the test's own reference gone, the sub-order is what keeps the object alive, and
  // resetting it below must release the object.
  object.reset();
  EXPECT_FALSE(watched_object.expired());
  added.reset();
  EXPECT_TRUE(watched_object.expired());

  // A null unit is accepted: the place and direction fall back to 0 and the owner link stays
  // empty.
  const act::add_actor_t empty(nullptr, 0.0, 0.0, {}, {}, 0, false, nullptr);
  EXPECT_TRUE(empty.owner_unit.expired());
  EXPECT_EQ(empty.x, 0);
  EXPECT_EQ(empty.y, 0);
  EXPECT_EQ(empty.dir, 0);
}

// The short level change has no line; the logged one carries the serial
// of its moment and shares its text.
TEST(ActionSuborders, OnlyTheLoggedLevelChangeCarriesALine)
{
  // Despite the variable's name this unit has the valet type, which is why is_valet is expected to
  // be true below.
  const auto player = valet_at({1, 1});
  tobiro::battle::logic::action_serial = 31;
  const auto text = std::make_shared<const std::u16string>(u"level up");
  const auto keep = std::make_shared<int>(3);
  const auto short_form = act::make_change_lv(nullptr, *player, 3, 10.0, 12.0, 1, true, 2);
  const auto logged = act::make_change_lv_logged(*player, 3, 10.0, 12.0, 1, true, 5, text, keep, 2);
  EXPECT_FALSE(short_form->log_text);
  EXPECT_FALSE(short_form->keep);
  // The short form stores 0 even though the counter stands at 31, so a serial of 0 goes together
  // with having no line.
  EXPECT_EQ(short_form->log_serial, 0u);
  EXPECT_EQ(logged->log_text, text);
  EXPECT_EQ(logged->keep, keep);
  EXPECT_EQ(logged->log_serial, 31u);
  EXPECT_EQ(logged->focus_unit, 5);
  // The area is the unit's single cell as a rectangle with exclusive far edges: cell 1, 1 becomes
  // 1, 1, 2, 2.
  EXPECT_EQ(logged->area, (tobiro::h_rect_t<int>{1, 1, 2, 2}));
  EXPECT_TRUE(logged->is_valet);
  EXPECT_EQ(logged->regard_unit, 4);
}

TEST(ActionSuborders, ConsumedValuesStartUnsetAndPileUpsListOnlyARealHit)
{
  const auto consumed = act::make_show_consumed(12);
  EXPECT_EQ(consumed->id, 12);
  EXPECT_FALSE(consumed->first.is_set());
  EXPECT_FALSE(consumed->second.is_set());
  // Unset is stored as NaN, which never compares equal, not even to itself, so it has to be tested
  // with isnan.
  EXPECT_TRUE(std::isnan(consumed->second.ratio));

  const auto unit = valet_at({5, 6});
  // Both rectangles cover one cell; the first matches the unit's own cell 5, 6 and the second lies
  // three cells further along.
  const tobiro::h_rect_t<int> from{5, 6, 6, 7};
  const tobiro::h_rect_t<int> to{8, 6, 9, 7};
  // The last argument is the unit that was hit. Zero means no hit and leaves the list empty, while
  // 9 in the last check yields a list holding just 9.
  const auto pushed = act::make_pileup(*unit, 2, from, to, 0);
  EXPECT_EQ(pushed->id, 4);
  EXPECT_EQ(pushed->area, from);
  EXPECT_EQ(pushed->to_area, to);
  EXPECT_EQ(pushed->crash_value, 2);
  EXPECT_TRUE(pushed->hit_units.empty());
  EXPECT_EQ(pushed->scale, 1.0);
  EXPECT_EQ(act::make_pileup(*unit, 2, from, to, 9)->hit_units, (ids_t{9}));
}

}  // namespace
