// Overlays: the footer's HP percentage and number, which of its parts show
// with the text setting, and the condition icons cycling every half second.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "battle/kit/stage_kit.h"
#include "battle/stage/overlays.h"
#include "runtime/draw.h"
#include "shell/settings.h"

namespace {

using namespace tobiro;
using namespace tobiro::Interface;

class ActorOverlays : public battle_kit::StageFixture {
 protected:
  // The setting is global, so the value saved at construction is put back for later tests.
  ~ActorOverlays() override { settings::BtlTextVisible = saved_text_visible; }

  std::shared_ptr<actor_t> actor_of_kind(std::int32_t unit, std::int32_t kind)
  {
    auto init = init_of(unit);
    // Has to be set before the actor is added. The tests use it to choose the footer's behaviour.
    init->marker_kind = kind;
    return impl.add_actor(init);
  }
  // The input pass that decides whether footers show their information,
  // then the footers' update in the draw pass's prepare.
  void shown_frame()
  {
    inputter::state_t state;
    core->inputters.input_pass(state);
    core->draw_nodes.prepare_pass(draw::top_level_state());
    frame();
  }

  std::int32_t saved_text_visible = settings::BtlTextVisible;
};

TEST_F(ActorOverlays, TheHpSetterClampsAndNumbers)
{
  // A maximum of 0 gives 100 percent and the number 1, as if the maximum were raised to 1 and the
  // value cut to it. 0.5 of 10 gives 0 percent, not 5, so the value becomes a whole number before
  // the division. NaN counts as 0.
  struct row {
    double current, maximum;
    std::int32_t style;
    std::int32_t percent;
    std::u16string number;
    std::uint32_t colour;
  } rows[] = {{5.0, 0.0, 0, 100, u"1", 0xFFFFFFFFu},
              {0.5, 10.0, 0, 0, u"0", 0xFFFFFFFFu},
              {std::nan(""), 10.0, 0, 0, u"0", 0xFFFFFFFFu},
              {7.0, 10.0, 1, 70, u"7", 0xFFFF952Bu}};
  std::int32_t unit = 1;
  for (const row& r : rows) {
    // A new unit for each row keeps one row's gauge from carrying over into the next.
    auto actor = actor_of_kind(unit++, 7);
    actor->set_footer_hp(r.style, r.current, r.maximum);
    ASSERT_NE(actor->footer->hp, nullptr);
    EXPECT_EQ(actor->footer->hp->percentage.target, r.percent) << r.current << " of " << r.maximum;
    EXPECT_EQ(actor->footer->hp->style1, r.style == 1);
    ASSERT_NE(actor->footer->text, nullptr);
    EXPECT_EQ(actor->footer->text->text, r.number);
    EXPECT_EQ(actor->footer->text->colour, r.colour);
  }
}

TEST_F(ActorOverlays, AChangedValueRollsTheGaugeInsteadOfJumping)
{
  auto actor = actor_of_kind(1, 7);
  actor->set_footer_hp(0, 10.0, 10.0);
  // The reference is read again after the second set, so that call has to update the existing
  // gauge and not replace it.
  rolling_counter_t& shown = actor->footer->hp->percentage;
  EXPECT_EQ(shown.shown, 100.0);
  // The first value was shown at once; this one only moves the target to 20. Frames then roll the
  // shown value down, and it has to stop at exactly 20.
  actor->set_footer_hp(0, 2.0, 10.0);
  EXPECT_EQ(shown.shown, 100.0);
  frame(0.1);
  EXPECT_LT(shown.shown, 100.0);
  EXPECT_GT(shown.shown, 20.0);
  for (int i = 0; i < 30; ++i) frame(0.1);
  EXPECT_EQ(shown.shown, 20.0);
}

TEST_F(ActorOverlays, FootersShowTheirNumberOnlyWithTheTextSetting)
{
  settings::BtlTextVisible = 0;
  auto actor = actor_of_kind(1, 7);
  actor->set_footer_hp(0, 5.0, 10.0);
  shown_frame();
  // For kind 7 the gauge shows whatever the setting; only the number depends on it, and each pass
  // decides again.
  EXPECT_TRUE(actor->footer->hp->has_widget());
  EXPECT_FALSE(actor->footer->text->has_widget());
  settings::BtlTextVisible = 1;
  shown_frame();
  EXPECT_TRUE(actor->footer->text->has_widget());
  settings::BtlTextVisible = 0;
  shown_frame();
  EXPECT_FALSE(actor->footer->text->has_widget());

  // A kind 4 footer shows nothing until information is shown.
  auto quiet = actor_of_kind(2, 4);
  quiet->set_footer_hp(0, 5.0, 10.0);
  shown_frame();
  EXPECT_FALSE(quiet->footer->hp->has_widget());
  auto holder = std::make_shared<int>(0);
  // The text setting is still 0, so the gauge that appears can only come from the holder.
  push_footer_show_holder(holder);
  shown_frame();
  EXPECT_TRUE(quiet->footer->hp->has_widget());
}

TEST_F(ActorOverlays, AGaugeHolderWithholdsTheGaugesOfKindsTwelveAndThirteen)
{
  auto withheld = actor_of_kind(1, 12);
  auto kept = actor_of_kind(2, 7);
  withheld->set_footer_hp(0, 5.0, 10.0);
  kept->set_footer_hp(0, 5.0, 10.0);
  shown_frame();
  ASSERT_TRUE(withheld->footer->hp->has_widget());
  auto holder = std::make_shared<int>(0);
  // The gauge is withheld while the holder lives. The footer and its values stay, so the gauge is
  // back on the first pass after the holder is dropped, with no new HP call.
  impl.hold_footer_gauges(holder);
  shown_frame();
  EXPECT_FALSE(withheld->footer->hp->has_widget());
  EXPECT_TRUE(kept->footer->hp->has_widget());
  holder.reset();
  shown_frame();
  EXPECT_TRUE(withheld->footer->hp->has_widget());
}

TEST_F(ActorOverlays, ConditionIconsCycleEveryHalfSecond)
{
  auto actor = actor_of_kind(1, 7);
  // The repeated 5 is merged and the icons run in ascending order, so the cycle is 3, 5 and then 3
  // again.
  actor->set_conditions({5, 3, 5}, {});
  ASSERT_NE(actor->conditions, nullptr);
  std::vector<std::int32_t> seen{actor->conditions->current};
  // Two frames of 0.25 s make up one half-second turn.
  for (int i = 0; i < 2; ++i) {
    frame(0.25);
    frame(0.25);
    seen.push_back(actor->conditions->current);
  }
  EXPECT_EQ(seen, (std::vector<std::int32_t>{3, 5, 3}));
  actor->set_conditions({5}, {});
  EXPECT_EQ(actor->conditions->current, 5);
  // Ten turns' worth of time: a single icon has to stay, not run past the end of the list.
  frame(5.0);
  EXPECT_EQ(actor->conditions->current, 5);
  // An empty set removes the icon overlay altogether.
  actor->set_conditions({}, {});
  EXPECT_EQ(actor->conditions, nullptr);
}

}  // namespace
