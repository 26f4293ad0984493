/*
 * Checks the timed events of an animation, from the JSON that declares them to their effect during
 * play. The first test inspects the built events directly; later ones play an animation on a fake
 * puppet and advance it in steps, reading the log or the event context after each. Events are kept
 * by time, and the order among equal times matters. The easing curves and the number of sub-steps
 * a trail asks for are checked at the end.
 */
#include "puppet/anime_events.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "fake_puppet.h"
#include "puppet/locus.h"
#include "puppet/puppet.h"

namespace tobiro::puppet {
namespace {

using testing::fake_puppet_t;
using testing::table_from_json;

// Gives the nth event at exactly this time, in the order they were declared. Null means that there
// is none or that it has another type. The time is compared as a double, so use the same literal
// as in the JSON.
template <class Event>
const Event* event_at(const anime_inf_t& anime, double time, std::size_t nth = 0)
{
  auto [first, last] = anime.events.equal_range(time);
  for (; first != last; ++first, nth = nth == 0 ? 0 : nth - 1)
    if (nth == 0) return dynamic_cast<const Event*>(first->second.get());
  return nullptr;
}

TEST(PuppetEvents, ElementsBuildTheirEventsWithDefaultsForWhatIsMissing)
{
  auto table = table_from_json(R"({"M": {"P": {"Hit": {".E": [
    [0, 0.5, "se120"], [2, 1.0, 3, 2.0, 1], [2, 1.0, 1],
    [0], [0, null, "se001"], [3, 0.2], [9, 0.2], "x",
    [0, 0.7, "..\\..\\secret", 1.0], [4, 0.3, 1, 1, 2, 3],
    [7, 0.4, -1, 0.8, 4278190335, 0.5, 1, 0.25, 2, 0.3, 0.5, 0, "swish", 6]
  ]}, "Empty": {".E": [[3, 0.2]]}}}})");
  const puppet_def_t& def = table->find_or_insert(kind_model, u"P");
  const anime_inf_t& hit = *def.animations.at("HIT");
  // Two sounds, two smokes, one accessory and one trail. The entries without a usable time, of
  // kinds 3 and 9, and the bare string build nothing.
  EXPECT_EQ(hit.events.size(), 6u);

  const auto* sound = event_at<sound_t>(hit, 0.5);
  ASSERT_NE(sound, nullptr);
  EXPECT_EQ(sound->id, u"se120");
  EXPECT_EQ(sound->volume, 1.0f);
  // A sound id that climbs out of the data folder plays nothing.
  ASSERT_NE(event_at<sound_t>(hit, 0.7), nullptr);
  EXPECT_TRUE(event_at<sound_t>(hit, 0.7)->id.empty());

  // Both smokes have the time 1.0, so they are told apart by their order only.
  const auto* large = event_at<smoke_t>(hit, 1.0, 0);
  const auto* small = event_at<smoke_t>(hit, 1.0, 1);
  ASSERT_TRUE(large && small);
  EXPECT_EQ(large->point, 3);
  EXPECT_EQ(large->size, 2.0f);
  EXPECT_TRUE(large->large);
  EXPECT_FALSE(small->large);

  const auto* show = event_at<show_accessory_t>(hit, 0.3);
  ASSERT_NE(show, nullptr);
  EXPECT_EQ(show->slot, 1);
  EXPECT_EQ(show->offset[2], 3.0f);
  // The entry ends after the offset, so the scale falls back to 1.
  EXPECT_EQ(show->scale[0], 1.0f);

  const auto* trail = event_at<begin_locus_t>(hit, 0.4);
  ASSERT_TRUE(trail && trail->param);
  // A slot of -1 is kept as it is, not rejected.
  EXPECT_EQ(trail->slot, -1);
  EXPECT_EQ(trail->param->lifetime, 0.8);
  EXPECT_EQ(trail->param->color, 0x800000FFu);  // the alpha factor 0.5 replaces the alpha byte
  EXPECT_EQ(trail->param->samples_per_second, 1);
  EXPECT_EQ(trail->param->texture, u"swish");
  EXPECT_TRUE(trail->param->has_mode);
  // The last element, 6, comes out as mode 2 with has_mode set and has_repeat clear.
  EXPECT_EQ(trail->param->mode, 2u);
  EXPECT_FALSE(trail->param->has_repeat);

  // An animation left without any event or part is not entered at all.
  EXPECT_EQ(def.animations.count("EMPTY"), 0u);  // kind 3 builds nothing
}

TEST(PuppetEvents, AnEventFiresBeforeThePartOfTheSameTimeAndAtItsOwnTime)
{
  auto table = table_from_json(R"({"M": {"P": {"Wave": {
    ".A": [[1, 0.5], [9, 1.0, "WAVE"]],
    ".E": [[1, 0.0, 1], [1, 0.5, 2], [1, 0.5, 3], [1, 0.9, 4]]
  }}}})");
  fake_puppet_t p(table, u"P", 60, {{"WAVE", 1.0}});
  puppet_t handle(p.implement);
  // The callback gets the owner as its first argument, so it is set before playing.
  p.implement->owner = &handle;
  p.implement->event_callback = [&](puppet_t*, std::int32_t id, double) { p.log.push_back(std::to_string(id)); };
  handle.play("WAVE", face_ex{}, 0.0);
  // The event at 0.0 fires during play() itself, ahead of the first part, which names no animation
  // and logs the stop.
  EXPECT_EQ(p.log, (std::vector<std::string>{"1", "stop"}));
  p.step(0.4);
  EXPECT_EQ(p.log.size(), 2u);
  // Moves from 0.4 to 0.6, past 0.5, where two events and the second part are due. The event at
  // 0.9 must still wait.
  p.step(0.2);
  EXPECT_EQ(p.log, (std::vector<std::string>{"1", "stop", "2", "3", "play WAVE"}));
}

TEST(PuppetEvents, ShownAccessoryTokensLastOnlyForThePlay)
{
  auto table = table_from_json(R"({"M": {"P": {".a": [0, 0], "Draw": {
    ".A": [[1, 1.0]], ".E": [[4, 0.0, 1], [4, 0.1, 1, 5.0], [5, 0.2, 1], [4, 0.3, 1], [4, 0.3, 7]]
  }}}})");
  fake_puppet_t p(table, u"P");
  puppet_t handle(p.implement);
  handle.play("DRAW", face_ex{}, 0.0);
  auto* context = p.implement->event_context();
  ASSERT_EQ(context->shown_accessories.size(), 2u);
  // A weak pointer, so that watching the token does not keep it alive.
  const std::weak_ptr<void> first = context->shown_accessories[1];
  p.step(0.15);
  EXPECT_FALSE(first.expired());  // the second show changes nothing
  // Now at 0.25, past the entry of kind 5 at 0.2, which ends the show.
  p.step(0.1);
  EXPECT_TRUE(first.expired());
  p.step(0.1);
  EXPECT_TRUE(context->shown_accessories[1]);
  EXPECT_EQ(context->shown_accessories.size(), 2u);  // slot 7 has no attach point
  // The show at 0.3 made a new token. Playing again must drop it at once, although the new play
  // shows the same slot from its start.
  const std::weak_ptr<void> second = context->shown_accessories[1];
  handle.play("DRAW", face_ex{}, 0.0);
  EXPECT_TRUE(second.expired());
}

TEST(PuppetEvents, EasingCurvesByType)
{
  struct row {
    std::int32_t type;
    double t;
    double value;
  };
  // Types 32, -1 and 0 return the time unchanged, while 31 is already at 1 for 0.3.
  const row rows[] = {{20, 0.25, 0.5}, {31, 0.3, 1.0}, {32, 0.3, 0.3}, {-1, 0.3, 0.3}, {0, 0.7, 0.7},
                      {4, 0.5, 0.25},  {6, 0.5, 0.5},  {17, 0.0, 0.0}, {21, 1.0, 1.0}};
  for (const row& r : rows) EXPECT_DOUBLE_EQ(ease_by_type(r.type, r.t), r.value) << r.type;
  // These two curves leave the range 0 to 1, so callers must not rely on it.
  EXPECT_LT(ease_by_type(22, 0.5), 0.0);
  EXPECT_GT(ease_by_type(23, 0.8), 1.0);
  // A time beyond 1 is not clamped, and this curve gives NaN for it.
  EXPECT_TRUE(std::isnan(ease_by_type(19, 2.0)));
}

TEST(PuppetEvents, AFastTrailNeverSplitsTheLongestFrameIntoMoreThanFourSubSteps)
{
  fake_puppet_t p(std::make_shared<puppet_table_t>(), u"P", 0);
  puppet_t handle(p.implement);
  // The table is empty, so STAND plays through the fallback animation.
  ASSERT_TRUE(handle.play("STAND", face_ex{}, 0.0).started);
  auto param = std::make_shared<locus_param_t>();
  param->samples_per_second = 2000000000;
  auto trail = std::make_shared<locus_t>(nullptr, nullptr, param, texture_ref{}, 0, 1.0f);
  p.implement->event_context()->trail = trail;
  // The rate would ask for some 133 million samples in this frame; the count is capped at 4.
  EXPECT_EQ(p.implement->sub_step_count(1.0 / 15), 4u);
  param->samples_per_second = 30;
  // 30 samples a second over 1/15 of a second make 2. The trail sees the change because it shares
  // param.
  EXPECT_EQ(p.implement->sub_step_count(1.0 / 15), 2u);
  // Dropping this pointer ends the trail, since the context does not keep it alive, and the frame
  // is no longer split.
  trail.reset();
  EXPECT_EQ(p.implement->sub_step_count(1.0 / 15), 1u);
}

}  // namespace
}  // namespace tobiro::puppet
