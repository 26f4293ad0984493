// Pop-ups over cells: the profile a style selects, when the follow-up
// effect starts, how a pop-up rises, scales and fades, and the
// exclamation mark with its sound.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

#include "backends/render_view_state.h"
#include "battle/hud/one_shot_effects.h"
#include "battle/hud/pop_any.h"
#include "battle/hud/stage_one_shot_effects.h"
#include "battle/kit/hud_kit.h"
#include "battle/stage/effects_kit.h"
#include "game_data/static_tables.h"
#include "game_data/world_fixture.h"
#include "tlib/fld_file.h"
#include "runtime/widget/image_box.h"
#include "shell/main_window.h"

namespace {

using tobiro::h_rect_t;
using tobiro::Interface::POP_ANY::pop_any_t;

constexpr std::int32_t kItem = 33554433;
constexpr double kStep = 1.0 / 64.0;  // exact in binary, so times add up exactly

struct effect_call_t {
  int frame;
  std::int32_t effect;
  std::int32_t target;
  h_rect_t<int> source;
  h_rect_t<int> place;
};

struct one_shot_recorder_t : tobiro::Interface::one_shot_effects_t {
  std::shared_ptr<tobiro::driver::node_t> play_singly(tobiro::Interface::interface_t&, std::int32_t effect,
                                                      const h_rect_t<int>& source, std::int32_t target,
                                                      const h_rect_t<int>& place) override
  {
    calls.push_back({*frame, effect, target, source, place});
    return nullptr;
  }
  const int* frame = nullptr;
  std::vector<effect_call_t> calls;
};

// The item whose icon pops up. Every program that writes the table writes
// these bytes.
void use_popup_items()
{
  static const bool written = [] {
    fixture::write_table("btUnit", "unit", R"([{"id": 33554433, "race_id": 553648160, "type": 7}])");
    return true;
  }();
  (void)written;
  fld_unload(tobiro::data::unit_table());
}

// An identity camera over the whole 1280x720 screen: the world point
// (x, y) lies at pixel (640 + 640 x, 360 - 360 y).
class Popups : public battle_kit::HudFixture {
 protected:
  Popups()
  {
    use_popup_items();
    tobiro::render::view_state.viewport = {0, 0, 1280, 720, 0.0f, 1.0f};
    D3DXMatrixIdentity(&tobiro::render::view_state.view_projection);
    main_window::game_area.scale = 1.0;
    effects_seen.frame = &frames;
  }

  void step(double dt = kStep)
  {
    ++frames;
    frame(dt);
  }
  std::vector<pop_any_t*> pop_ups()
  {
    std::vector<pop_any_t*> found;
    for (const auto& node : core->owned)
      if (auto* pop = dynamic_cast<pop_any_t*>(node.get())) found.push_back(pop);
    return found;
  }
  // Steps until no pop-up is left; the frame of the last step.
  int run_out()
  {
    while (!pop_ups().empty() && frames < 1000) step();
    return frames;
  }
  tobiro::widget::image_box_t& image_of(pop_any_t& pop)
  {
    return *dynamic_cast<tobiro::Interface::POP_ANY::image_shape_t&>(*pop.shape).image;
  }

  int frames = 0;
  one_shot_recorder_t effects_seen;
  scoped_install<tobiro::Interface::one_shot_effects_t> effects_installed{tobiro::Interface::one_shot_effects(),
                                                                          effects_seen};
};

int first_frame_at(double seconds) { return int(std::ceil(seconds / kStep)); }

// Each style selects its profile's length, and the follow-up starts 0.3 s
// before the end, once, over the cell.
TEST_F(Popups, TheStyleSelectsTheProfileAndTheFollowUpStartsBeforeTheEnd)
{
  struct row {
    std::int32_t style;
    double end;
  };
  for (const row r : {row{0, 2.5}, row{1, 1.25}, row{7, 1.25}, row{-1, 1.25}, row{2, 0.7}, row{3, 2.5}, row{4, 2.5}}) {
    SCOPED_TRACE(r.style);
    frames = 0;
    effects_seen.calls.clear();
    cockpit.pop_item(kItem, {2, 3}, r.style, 5);
    ASSERT_EQ(pop_ups().size(), 1u);
    EXPECT_EQ(run_out(), first_frame_at(r.end));
    ASSERT_EQ(effects_seen.calls.size(), 1u);
    const effect_call_t& call = effects_seen.calls[0];
    EXPECT_EQ(call.frame, first_frame_at(r.end - 0.3));
    EXPECT_EQ(call.effect, 83);
    EXPECT_EQ(call.target, 5);
    EXPECT_EQ(call.source, (h_rect_t<int>{2, 3, 3, 4}));
    EXPECT_EQ(call.place, call.source);
  }
}

TEST_F(Popups, WithoutTargetOrRecordNoEffectPlays)
{
  cockpit.pop_item(kItem, {2, 3}, 0, 0);
  cockpit.pop_item(12345, {2, 3}, 0, 5);
  EXPECT_EQ(pop_ups().size(), 1u);
  run_out();
  EXPECT_TRUE(effects_seen.calls.empty());
}

// A step from before the follow-up's time past the end still starts it,
// once, as the pop-up ends.
TEST_F(Popups, AStepPastTheEndStillStartsTheFollowUpOnce)
{
  cockpit.pop_item(kItem, {2, 3}, 0, 5);
  step(1.0);
  EXPECT_TRUE(effects_seen.calls.empty());
  step(5.0);
  EXPECT_EQ(effects_seen.calls.size(), 1u);
  EXPECT_TRUE(pop_ups().empty());
}

// Installed for real, the follow-up reaches the stage's effect spawn: the
// one-shot record 83 plays its effect 1.5 above the cell.
TEST_F(Popups, TheFollowUpSpawnsTheStagesOneShotEffect)
{
  fixture::write_table("btSingly", "singly",
                       R"([{"id": 83, "effect": 205, "height": 1.5, "scale": 1.0, "height_factor": "nan",
                            "scale_factor": "nan"}])");
  fld_unload(tobiro::data::singly_table());
  tobiro::Interface::stage_one_shot_effects_t stage_one_shots;
  scoped_install<tobiro::Interface::one_shot_effects_t> real{tobiro::Interface::one_shot_effects(), stage_one_shots};
  effects_kit::spawn_recorder_t spawns;
  scoped_install<tobiro::Interface::stage_effects_t> spawns_installed{tobiro::Interface::stage_effects(), spawns};
  cockpit.pop_item(kItem, {2, 3}, 1, 5);
  run_out();
  for (int i = 0; i < 3; ++i) step();
  ASSERT_EQ(spawns.spawns.size(), 1u);
  const tobiro::effects::EffectSpawnParam& block = spawns.spawns[0].block;
  const tobiro::world_point cell = tobiro::rect_to_world({2, 3, 3, 4});
  EXPECT_EQ(block.id, 205);
  EXPECT_FLOAT_EQ(block.position.x, cell.x);
  EXPECT_FLOAT_EQ(block.position.y, cell.y + 1.5f);
  EXPECT_FLOAT_EQ(block.position.z, cell.z);
}

// A cell with an unset coordinate has no place on the screen; the pop-up
// still times out, and paused frames stop its clock.
TEST_F(Popups, AnUnplacedCellStillTimesOutAndPausesFreezeIt)
{
  cockpit.pop_item(kItem, {INT_MIN, 3}, 1, 0);
  ASSERT_EQ(pop_ups().size(), 1u);
  EXPECT_TRUE(std::isnan(pop_ups()[0]->position.x));
  for (int i = 0; i < 200; ++i) paused_frame();
  EXPECT_EQ(pop_ups().size(), 1u);
  EXPECT_EQ(run_out(), first_frame_at(1.25));
}

// Profile A starts 75 units above the projected cell at 0.25^0.2 of its
// size, rises another 75 in 1.4 s while growing to full size in 0.6 s, and
// fades out linearly from 2.17 s.
TEST_F(Popups, TheUsualProfileRisesGrowsAndFades)
{
  cockpit.pop_item(kItem, {2, 3}, 0, 0);
  pop_any_t& pop = *pop_ups().at(0);
  tobiro::widget::image_box_t& image = image_of(pop);
  D3DXVECTOR2 cell = tobiro::Interface::project_to_virtual(pop.position);
  EXPECT_NEAR(image.position().y, cell.y - 75.0f, 1e-3f);
  EXPECT_NEAR(image.scale().x, std::pow(0.25, 0.2), 1e-5);
  EXPECT_DOUBLE_EQ(image.alpha(), 0.0);
  while (frames < first_frame_at(1.5)) step();
  cell = tobiro::Interface::project_to_virtual(pop.position);
  EXPECT_NEAR(image.position().x, cell.x, 1e-3f);
  EXPECT_NEAR(image.position().y, cell.y - 150.0f, 1e-3f);
  EXPECT_FLOAT_EQ(image.scale().y, 1.0f);
  EXPECT_DOUBLE_EQ(image.alpha(), 1.0);
  while (frames < first_frame_at(2.335)) step();
  EXPECT_NEAR(image.alpha(), 1.0 - (pop.elapsed - 2.17) / 0.33, 1e-9);
  EXPECT_LT(image.alpha(), 0.55);
}

// Profile C shows at once at a fixed size 0.66 and fades from 0.37 s.
TEST_F(Popups, TheBriefProfileKeepsItsSizeAndShowsAtOnce)
{
  cockpit.pop_item(kItem, {2, 3}, 2, 0);
  tobiro::widget::image_box_t& image = image_of(*pop_ups().at(0));
  step();
  EXPECT_DOUBLE_EQ(image.alpha(), 1.0);
  EXPECT_FLOAT_EQ(image.scale().x, 0.66f);
  while (frames < first_frame_at(0.35)) step();
  EXPECT_DOUBLE_EQ(image.alpha(), 1.0);
  while (frames < first_frame_at(0.6)) step();
  EXPECT_LT(image.alpha(), 0.5);
  EXPECT_FLOAT_EQ(image.scale().x, 0.66f);
}

// The mark plays its sound at once, springs up from a flat line, is at
// full height and half faded at 0.95 s, and is gone after a second.
TEST_F(Popups, TheExclamationSpringsUpFadesAndPlaysItsSound)
{
  cockpit.pop_exclamation({4, 4});
  EXPECT_EQ(sounds.lines, (std::vector<std::string>{"sc701 1.000000"}));
  std::shared_ptr<tobiro::widget::image_box_t> image;
  core->draw_nodes.for_each_entry([&](auto& ptr, auto*) {
    auto box = std::dynamic_pointer_cast<tobiro::widget::image_box_t>(ptr.lock());
    if (box && box->priority == 0x7FFF8005) image = box;
  });
  ASSERT_TRUE(image);
  EXPECT_FLOAT_EQ(image->scale().y, 0.25f * 0.05f);
  for (int i = 0; i < 19; ++i) frame(0.05);
  EXPECT_NEAR(image->alpha(), 0.5, 1e-6);
  EXPECT_FLOAT_EQ(image->scale().x, 0.25f);
  EXPECT_FLOAT_EQ(image->scale().y, 0.25f);
  frame(0.05);
  frame(0.05);
  EXPECT_EQ(image.use_count(), 1);
}

}  // namespace
