// The white flash's phases, the flying props' times and paths, and the pull
// of effect points toward the eye.
#include <bit>
#include <cmath>
#include <memory>

#include "backends/render_view_state.h"
#include "battle/stage/flyers.h"
#include "battle/stage/screen_flash.h"
#include "battle/stage/stage_math.h"
#include "effects/effect_spawn_param.h"
#include "puppet/puppet.h"
#include "runtime/widget/boxes.h"
#include "battle/stage/effects_kit.h"

namespace {

using namespace tobiro;
using namespace tobiro::Interface;

// Drives the white flash, the flying props and two pieces of stage maths, and compares them with
// numbers worked out by hand. A test starts an effect from a block of spawn values, fetches the
// object the core now owns with `newest`, and steps game time with `frame` or `run_until`. An
// effect has ended when the core lets it go, so `newest` then finds null, while a pointer the test
// still holds stays readable.
class FlashAndFlyers : public effects_kit::EffectStage {
 protected:
  template <class T>
  std::shared_ptr<T> newest()
  {
    // Searching from the back finds the last added of several objects of one type, such as flashes
    // left from earlier rows of a table.
    for (auto it = core->owned.rbegin(); it != core->owned.rend(); ++it)
      if (auto found = std::dynamic_pointer_cast<T>(*it)) return found;
    return nullptr;
  }
  // Running frames of 0.05 s up to the time.
  void run_until(double& now, double until)
  {
    // The 1e-9 absorbs rounding in the summed steps, so a sum a hair below `until` does not cost
    // one frame too many. `now` belongs to the caller and carries on from call to call.
    while (now + 1e-9 < until) {
      frame(0.05);
      now += 0.05;
    }
  }
  static effects::EffectSpawnParam block(float a, float b)
  {
    // The way from (0, 0) to (10, 4) has its middle at (5, 2), which the flight tests build their
    // numbers on.
    effects::EffectSpawnParam p;
    p.position = {0.0f, 0.0f, 0.0f};
    p.target = {10.0f, 4.0f, 0.0f};
    p.scale = 1.0f;
    p.set_value(a);
    p.set_value2(b);
    return p;
  }
};

TEST_F(FlashAndFlyers, SlowFlashFadesInHoldsAndFadesOut)
{
  playScreenFlash(*core, ScreenFlashSpeed::slow, 0.5);
  const std::shared_ptr<white_t> flash = newest<white_t>();
  ASSERT_TRUE(flash);
  paused_frame();
  EXPECT_EQ(flash->phase, 0) << "paused frames change nothing";
  frame(0.05);
  EXPECT_EQ(flash->phase, 1) << "the first running frame starts the fade-in clock";
  EXPECT_EQ(flash->box->alpha(), 0.0);
  struct check_t {
    double at;
    double alpha;
    std::int32_t phase;
  };
  // Fade-in takes 0.1 s, the hold 0.3 and the fade-out 0.5, counted from the frame that set phase
  // 1. At 0.65 s the fade-out has run 0.65 - 0.4 = 0.25 of its 0.5 s, so alpha is 0.5; at 0.85 s
  // it is 1 - 0.45 / 0.5 = 0.1.
  const check_t checks[] = {{0.05, 0.5, 1}, {0.25, 1.0, 2}, {0.35, 1.0, 2}, {0.65, 0.5, 3}, {0.85, 0.1, 3}};
  double now = 0.0;
  for (const check_t& c : checks) {
    run_until(now, c.at);
    EXPECT_NEAR(flash->box->alpha(), c.alpha, 1e-6) << c.at;
    EXPECT_EQ(flash->phase, c.phase) << c.at;
  }
  run_until(now, 0.95);
  EXPECT_EQ(newest<white_t>(), nullptr) << "gone after 0.1 + 0.3 + 0.5 s";
}

TEST_F(FlashAndFlyers, InstantFlashPassesEveryPhaseInOneFrame)
{
  playScreenFlash(*core, ScreenFlashSpeed::instant, 0.0);
  const std::shared_ptr<white_t> flash = newest<white_t>();
  frame();
  EXPECT_EQ(flash->phase, 4);
  EXPECT_EQ(flash->box->alpha(), 0.0);
  EXPECT_EQ(newest<white_t>(), nullptr);
}

TEST_F(FlashAndFlyers, BlockValueAChoosesTheSpeed)
{
  // The sign counts only outside a small band round zero: 0.005 either way is quick, while -0.02
  // is slow and 0.02 instant.
  const std::pair<float, ScreenFlashSpeed> cases[] = {{-0.02f, ScreenFlashSpeed::slow},
                                                      {0.005f, ScreenFlashSpeed::quick},
                                                      {-0.005f, ScreenFlashSpeed::quick},
                                                      {0.02f, ScreenFlashSpeed::instant}};
  for (const auto& [a, speed] : cases) {
    flash_from_block(*core, block(a, 0.7f));
    const std::shared_ptr<white_t> flash = newest<white_t>();
    EXPECT_EQ(flash->speed, speed) << a;
    // The value passes through a float, and 0.7f widened to double is not 0.7, so the expectation
    // is widened the same way.
    EXPECT_DOUBLE_EQ(flash->fade_out, double(0.7f));
  }
}

TEST_F(FlashAndFlyers, AFlightWithoutTimeArrivesOnItsFirstRunningFrame)
{
  for (const float a : {0.0f, -1.0f}) {
    make_fly_appearance(*core, block(a, 0.0f), "ITEM005");
    const std::shared_ptr<fly_appearance_t> flyer = newest<fly_appearance_t>();
    ASSERT_TRUE(flyer);
    EXPECT_EQ(flyer->duration, kShortestFlight);
    paused_frame();
    EXPECT_EQ(newest<fly_appearance_t>(), flyer);
    frame();
    EXPECT_EQ(newest<fly_appearance_t>(), nullptr) << a;
  }
}

TEST_F(FlashAndFlyers, TheItemFliesAlongItsArcAndGrowsOnTheWay)
{
  make_fly_appearance(*core, block(1.0f, 3.0f), "ITEM005");
  const std::shared_ptr<fly_appearance_t> flyer = newest<fly_appearance_t>();
  EXPECT_NEAR(flyer->arc.at(0.5f), 2.0f + 3.0f, 1e-4) << "the middle of the two heights plus value b";
  EXPECT_NEAR(flyer->arc.at(1.0f), 4.0f, 1e-4);
  EXPECT_NEAR(flyer->size.at(0.5f), 1.25f, 1e-4);
  double now = 0.0;
  // Unlike the flash, the flight's clock runs from the first frame: ten frames of 0.05 s bring it
  // half way.
  run_until(now, 0.5);
  if (flyer->puppet && flyer->puppet->raw) {
    EXPECT_NEAR(flyer->puppet->raw->position.x, 5.0f, 1e-3);
    EXPECT_NEAR(flyer->puppet->raw->position.y, 5.0f, 1e-3);
    EXPECT_NEAR(flyer->puppet->raw->horizontal_scale, 1.25f, 1e-3);
  }
  run_until(now, 1.05);
  EXPECT_EQ(newest<fly_appearance_t>(), nullptr);
}

TEST_F(FlashAndFlyers, TheBallGoesOutStraightAndComesBackInOneAndAHalfTimes)
{
  make_fly_temari(*core, block(0.4f, 2.0f), {0, 0});
  const std::shared_ptr<fly_temari_t> ball = newest<fly_temari_t>();
  ASSERT_TRUE(ball);
  double now = 0.0;
  run_until(now, 0.2);
  EXPECT_TRUE(ball->outward);
  if (ball->puppet && ball->puppet->raw) EXPECT_NEAR(ball->puppet->raw->position.y, 2.0f, 1e-3) << "straight";
  // The way back takes 0.4 * 1.5 = 0.6 s. At 0.7 s it has run 0.3 s, which is half, where the
  // straight line's 2 gains value b, 2, as the top of the arc. The whole trip ends at 1.0 s.
  run_until(now, 0.7);
  EXPECT_FALSE(ball->outward);
  EXPECT_NEAR(ball->duration, 0.6, 1e-6);
  if (ball->puppet && ball->puppet->raw) EXPECT_NEAR(ball->puppet->raw->position.y, 2.0f + 2.0f, 1e-3) << "arc";
  run_until(now, 0.95);
  EXPECT_EQ(newest<fly_temari_t>(), ball);
  run_until(now, 1.05);
  EXPECT_EQ(newest<fly_temari_t>(), nullptr);
}

TEST_F(FlashAndFlyers, TheBallsModelStaysBelowTheModelFolder)
{
  EXPECT_EQ(temari_model_path(), u"ENEMY\\CH490ZASHIKIW_WEAPON");
}

TEST_F(FlashAndFlyers, PointsFarFromTheEyeComeHalfAUnitNearer)
{
  render::view_state.eye = D3DXVECTOR3(0.0f, 0.0f, 0.0f);
  struct case_t {
    float distance, moved_to, scale;
    bool moved;
  };
  // A point comes 0.5 nearer but stops at distance 5: 5.2 goes to 5.0, and 4 stays. Scale shrinks
  // by the same ratio as the distance, 19.5 / 20 = 0.975, so the effect keeps its size on screen.
  const case_t cases[] = {{4.0f, 4.0f, 1.0f, false}, {5.2f, 5.0f, 5.0f / 5.2f, true}, {20.0f, 19.5f, 0.975f, true}};
  for (const case_t& c : cases) {
    D3DXVECTOR3 p(0.0f, 0.0f, c.distance);
    float scale = 1.0f;
    pull_toward_eye(p, scale, 0.5f);
    EXPECT_NEAR(p.z, c.moved_to, 1e-5) << c.distance;
    EXPECT_NEAR(scale, c.scale, 1e-6) << c.distance;
  }
  D3DXVECTOR3 p(0.0f, 0.0f, 20.0f);
  float scale = 1.0f;
  EXPECT_FALSE(pull_toward_eye(p, scale, 0.0f));
}

TEST(ArcThroughThreePoints, EqualAbscissaeGiveTheFlatLineThroughTheFirstPoint)
{
  // Three equal abscissae determine no parabola, and a plain fit would divide by zero; the answer
  // is the first height, 3, at each x tried.
  const arc_t arc = arc_through(0.5f, 3.0f, 0.5f, 7.0f, 0.5f, 9.0f);
  for (const float x : {0.0f, 0.5f, 1.0f}) EXPECT_EQ(arc.at(x), 3.0f) << x;
}

}  // namespace
