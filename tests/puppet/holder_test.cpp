// Holders: counted and timed plays, turning, attach points that outlive
// their puppet, and effect puppets that appear only while visible.
#include <gtest/gtest.h>

#include <limits>
#include <numbers>

#include "backends/d3d_object.h"
#include "backends/field_model.h"
#include "backends/graphics_defaults.h"
#include "puppet/effect_holder.h"
#include "puppet/holder_factory.h"
#include "puppet/model_holder.h"
#include "puppet_fixture.h"
#include "support/demo_data.h"

namespace {

using namespace tobiro::puppet;

// As a start time this asks for the last pose: the start comes back as the period itself and not
// as a remainder.
constexpr double kMax = std::numeric_limits<double>::max();

TEST(HolderTimesTest, CountedAndTimedStarts)
{
  // Whole cycles are taken off the start and the count together. In the first row 5.0 loses two
  // periods of 2.0 and the count goes from 3 to 1. In the second only one cycle can be taken,
  // which leaves 3.0, past the period, and a count of 0. A period of zero resets the start but
  // keeps the count, while an infinite one clears both.
  struct row {
    double period, start;
    int32_t count;
    double want_start;
    int32_t want_count;
  } rows[] = {
      {2.0, 5.0, 3, 1.0, 1},                          // 2.5 periods in: 0.5 P of the first cycle left, one more
      {2.0, 5.0, 1, 3.0, 0},                          // the count runs out first
      {2.0, 1.0, 0, 1.0, 0}, {2.0, kMax, 4, 2.0, 0},  // the last pose
      {0.0, 3.0, 2, 0.0, 2}, {std::numeric_limits<double>::infinity(), 3.0, -1, 0.0, 0},
  };
  for (const row& r : rows) {
    // Copies, because the call changes both arguments in place and the messages below print the
    // row as given.
    double start = r.start;
    int32_t count = r.count;
    normalise_counted_start(r.period, start, count);
    EXPECT_EQ(start, r.want_start) << r.period << " " << r.start << " " << r.count;
    EXPECT_EQ(count, r.want_count) << r.period << " " << r.start << " " << r.count;
  }
  // Without a count the start simply wraps: 5.0 less two periods of 2.0 is 1.0. A zero period
  // gives 0.0.
  EXPECT_EQ(wrapped_start(2.0, 5.0), 1.0);
  EXPECT_EQ(wrapped_start(2.0, kMax), 2.0);
  EXPECT_EQ(wrapped_start(0.0, 5.0), 0.0);
}

class ModelHolderTest : public PuppetFixture {
 protected:
  void SetUp() override
  {
    PuppetFixture::SetUp();
    put_text("mesh/pup_arm.x", demo_model("arm"));
    // A bare skeleton whose hand frame is moved by 3, 4, 5, the numbers the locater test reads
    // back. It has no animation, which is what lets several holders share one object.
    put_text("mesh/pup_hand.x",
             "xof 0303txt 0032\n"
             "Frame Armature { FrameTransformMatrix { 1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,0,1;; }"
             " Frame Armature_R_hand { FrameTransformMatrix { 1,0,0,0, 0,1,0,0, 0,0,1,0, 3,4,5,1;; } } }\n");
  }
  std::unique_ptr<holder_t> make(const char16_t* name) { return make_holder('M', name, 0, 0, 0, nullptr, nullptr); }
};

TEST_F(ModelHolderTest, ACountedPlayStartsPartWayAndStopsAtItsEnd)
{
  std::unique_ptr<holder_t> holder = make(u"pup_arm");
  // The cast relies on kind 'M' giving a model_t.
  auto& model = static_cast<model_t&>(*holder);
  ASSERT_NE(model.model, nullptr);
  const double period = holder->anime_length("WAVE");
  ASSERT_GT(period, 0.2);
  // A start of 2.5 periods with a count of 3 uses up two cycles, which leaves half a period of the
  // current one and a single repeat.
  ASSERT_TRUE(holder->play_times("WAVE", 0.0, 2.5 * period, 3));
  EXPECT_TRUE(holder->playing);
  EXPECT_EQ(model.repeats_left, 1);
  EXPECT_NEAR(model.model->object->animation_time, 0.5 * period, 1e-9);
  holder->advance(0.5 * period);
  EXPECT_FALSE(holder->playing) << "the one cycle left ended";

  EXPECT_FALSE(holder->play("NO_SUCH_SET", 0.0, false));
  // A refused play needs something playing before it, so that the stop caused by the unknown timed
  // play can be seen.
  EXPECT_TRUE(holder->play("BEND", 0.0, false));
  EXPECT_FALSE(holder->play_at("NO_SUCH_SET", 0.0, 0.0));
  EXPECT_FALSE(holder->playing) << "an unknown timed play stops the holder";
}

TEST_F(ModelHolderTest, TurnsTheShortWayAndSnapsWithinATenthOfADegree)
{
  std::unique_ptr<holder_t> holder = make(u"pup_arm");
  holder->advance(0.01);
  // Just under half a turn, so the positive direction is the nearer one by a hair. The expected
  // first step is about +0.157.
  holder->facing = std::numbers::pi_v<float> - 0.001f;
  holder->advance(0.01);
  const float first = holder->current_facing();
  // A fifth of the remaining angle per second at rate 5: 0.01 s turns 0.05 of it.
  EXPECT_NEAR(first, (std::numbers::pi_v<float> - 0.001f) * 0.05f, 1e-4f) << "turns toward the nearer side";
  // Each step leaves 0.95 of the angle, so the turn alone only approaches the target. The exact
  // equality below comes from the snap, reached after roughly 150 of these steps.
  for (int i = 0; i < 400; ++i) holder->advance(0.01);
  EXPECT_EQ(holder->current_facing(), holder->facing) << "snapped";
  holder->facing = -3.0f;
  // The zero-length advance gives the turn no time, so reaching -3.0 is the work of snap_facing
  // alone.
  holder->snap_facing();
  holder->advance(0.0);
  EXPECT_EQ(holder->current_facing(), -3.0f);
}

TEST_F(ModelHolderTest, ALocaterFollowsItsFrameUntilThePuppetGoes)
{
  std::unique_ptr<holder_t> holder = make(u"pup_hand");
  // Stands for the puppet's lifetime. The holder itself stays alive to the end of the test, so
  // what changes below comes from the token alone.
  auto keep_alive = std::make_shared<int>(0);
  // Finds the frame "Armature_R_hand", so the name is matched without regard to case and without
  // the armature prefix.
  std::unique_ptr<locater_t> hand = holder->find_locater(keep_alive, "r_HAND");
  ASSERT_NE(hand, nullptr);
  EXPECT_EQ(holder->find_locater(keep_alive, "L_HAND"), nullptr);
  holder->advance(0.0);
  EXPECT_FLOAT_EQ(hand->position()->x, 3.0f);
  EXPECT_FLOAT_EQ(hand->position()->z, 5.0f);
  // Copied while the token is alive, to show that a clone does not extend its life.
  std::unique_ptr<locater_t> copy = hand->clone();
  keep_alive.reset();
  // Original and copy both fall back to an identity matrix, the origin and a scale of 1, while
  // decompose reports failure, so a late caller gets usable values.
  for (locater_t* l : {hand.get(), copy.get()}) {
    EXPECT_EQ(l->world_matrix()->_41, 0.0f);
    EXPECT_EQ(l->world_matrix()->_11, 1.0f);
    EXPECT_FLOAT_EQ(l->position()->y, 0.0f);
    EXPECT_FLOAT_EQ(l->scale()->x, 1.0f);
    D3DXVECTOR3 s, t;
    D3DXQUATERNION r;
    EXPECT_FALSE(l->decompose(s, r, t));
  }
}

TEST_F(ModelHolderTest, HoldersSharingAnObjectRewriteItsAlphaOnlyWhenTheirsDiffers)
{
  std::unique_ptr<holder_t> first = make(u"pup_hand"), second = make(u"pup_hand");
  auto& a = static_cast<model_t&>(*first);
  auto& b = static_cast<model_t&>(*second);
  ASSERT_TRUE(a.model && b.model);
  ASSERT_EQ(a.model->object, b.model->object) << "a model without animations is shared";
  const tobiro::render::view_state_t view;
  // Does the two steps of a real draw in order: place hands over the colour with alpha in its top
  // byte, then before_model_draw brings the shared object to that alpha.
  const auto draw = [&](model_t& holder, uint32_t alpha) {
    holder.place(view, {0, 0, 0}, {1, 1}, 0, 0, 0, alpha << 24 | 0xFFFFFF);
    holder.before_model_draw(holder.model);
  };
  draw(a, 255);
  draw(b, 128);
  // Compares the pointers and not the values: both holders look at one record of what was last
  // written to the object.
  EXPECT_EQ(a.applied_alpha, b.applied_alpha) << "one applied alpha per object";
  EXPECT_EQ(*a.applied_alpha, 128);
  // The first holder's own alpha has not changed since its last draw, but the second wrote 128 in
  // between, so it has to be written again.
  draw(a, 255);
  EXPECT_EQ(*b.applied_alpha, 255) << "rewritten before each draw of a different alpha";
  // Both have to go, because either one alone would keep the shared entry alive.
  first.reset();
  second.reset();
  std::unique_ptr<holder_t> again = make(u"pup_hand");
  draw(static_cast<model_t&>(*again), 64);
  EXPECT_EQ(*static_cast<model_t&>(*again).applied_alpha, 64) << "the last holder gone, the entry starts anew";
}

// Counts effects as they are spawned and destroyed. Each effect reports its own end through a
// reference to the port, so the port must outlive the effects.
class counting_port_t : public effect_port_t {
 public:
  struct effect_t : spawned_effect_t {
    explicit effect_t(counting_port_t& p) : port(p) {}
    ~effect_t() override { ++port.destroyed; }
    void set_position(const D3DXVECTOR3& at) override { port.last = at; }
    void set_scale(float) override {}
    counting_port_t& port;
  };
  std::unique_ptr<spawned_effect_t> spawn(const effect_spawn_record_t& record, bool group2) override
  {
    ++spawned;
    last_id = record.id;
    last_group2 = group2;
    return std::make_unique<effect_t>(*this);
  }
  int spawned = 0, destroyed = 0, last_id = 0;
  bool last_group2 = false;
  D3DXVECTOR3 last{0, 0, 0};
};

TEST(EffectHolderTest, TheEffectLivesOnlyWhileThePuppetIsVisible)
{
  counting_port_t port;
  // Declared after the port and before the holder, so the holder goes first, then the
  // installation, and the port last.
  scoped_install<effect_port_t> installed(effect_port(), port);
  std::unique_ptr<holder_t> holder = make_effect_holder(42, false, 0, 0, 0);
  const tobiro::render::view_state_t view;
  // Alpha 10 already counts as invisible. The first placing spawns, the second destroys and the
  // third spawns anew, which makes two spawned and one destroyed.
  for (uint32_t alpha : {255u, 10u, 255u}) holder->place(view, {1, 2, 3}, {1, 1}, 0, 0, 0, alpha << 24);
  EXPECT_EQ(port.spawned, 2);
  EXPECT_EQ(port.destroyed, 1);
  EXPECT_EQ(port.last_id, 42) << "the same effect spawns again";
  EXPECT_TRUE(port.last_group2) << "not in its own group: group 2";
  holder->place(view, {4, 5, 6}, {1, 1}, 0, 0, 0, 0xFF000000);
  EXPECT_FLOAT_EQ(port.last.x, 4.0f) << "the live effect follows";
  // The second effect is still alive here and goes with its holder, which brings the count to two.
  holder.reset();
  EXPECT_EQ(port.destroyed, 2);
}

}  // namespace
