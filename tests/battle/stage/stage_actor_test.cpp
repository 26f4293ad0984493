// Stage actors: their records, how the stage adds, finds and erases them,
// what they build and how they place, fade and light their figure.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <vector>

#include "battle/kit/stage_kit.h"
#include "battle/kit/stand_in_unit.h"
#include "battle/stage/actor_light.h"
#include "battle/stage/stage_math.h"
#include "game_data/records/unit_actor.h"
#include "puppet/anime_defs.h"
#include "puppet/holder.h"
#include "puppet/player.h"
#include "puppet/puppet.h"
#include "support/offscreen_device.h"

namespace {

using namespace tobiro;
using namespace tobiro::Interface;

// Puts actors on a stage from inits and checks what they build, answer and leave behind. An init
// names a unit and an actor record; `add_actor` looks the record up and builds the figure and
// marker, and `find_actor` reaches the actor until it is erased. An erased actor lives on while
// someone holds it, and its destruction leaves a residuum from which `informer_of` still answers.
// Several tests change the stage through `impl` and read it back through the `stage` facade. The
// lighting test also needs a Direct3D device.
constexpr float nan_f = std::numeric_limits<float>::quiet_NaN();

class StageActors : public battle_kit::StageFixture {};

TEST_F(StageActors, RecordsAndTheirPuppetNames)
{
  ASSERT_NE(find_actorinf(9), nullptr);
  EXPECT_EQ(find_actorinf(9)->number, 91) << "among equal ids the first in the file wins";
  EXPECT_EQ(find_actorinf(99), nullptr);
  const struct {
    std::int32_t id;
    std::u16string name;
  } names[] = {{1, u"UNIT\\CH007"}, {2, u"UNIT\\CH1234"}, {3, u"BATTLE\\ITEM"}, {4, u".EFFECT_12"}};
  for (const auto& c : names) EXPECT_EQ(puppet_name(*find_actorinf(c.id)), c.name) << c.id;
  // ENEMY for -0.0 and NaN but OBJ for -0.5 is what a strict test below zero gives: -0.0 < 0 and
  // NaN < 0 are both false.
  const struct {
    std::int32_t id;
    std::u16string path;
  } paths[] = {
      {5, u"ENEMY\\FIGHTER"},  // param1 -0.0
      {6, u"ENEMY\\FIGHTER"},  // NaN
      {7, u"OBJ\\FIGHTER"},    // -0.5
      {11, u"SECRET"},         // "..\..\secret" stays below the data root
      {12, u"ETC\\B"},         // ".." inside the name likewise
  };
  for (const auto& c : paths) EXPECT_EQ(model_path(*find_actorinf(c.id)), c.path) << c.id;
}

TEST_F(StageActors, AddRefusesWhatItCannotBuild)
{
  // Refused are a null init, unit 0, an actor id without a record and an init left at its
  // defaults; none of them leaves a trace in the list or the count.
  EXPECT_EQ(impl.add_actor(nullptr), nullptr);
  EXPECT_EQ(impl.add_actor(init_of(0)), nullptr);
  EXPECT_EQ(impl.add_actor(init_of(5, 99)), nullptr);
  EXPECT_EQ(impl.add_actor(std::make_shared<actor_init_t>()), nullptr);
  EXPECT_TRUE(impl.actors.empty());
  EXPECT_EQ(impl.actor_count, 0);
  EXPECT_TRUE(data::actor_table_held()) << "a game-data reset keeps the records while the stage lives";

  auto init = init_of(5, 13);
  init->marker_kind = 13;
  init->size = 2;
  init->cell = {3, 2};
  auto actor = impl.add_actor(init);
  ASSERT_NE(actor, nullptr);
  EXPECT_EQ(impl.actor_count, 1);
  EXPECT_EQ(actor->marker.kind, 3) << "no gauge";
  EXPECT_FALSE(actor->marker.recorded);
  EXPECT_EQ(actor->marker.cell, (horizontal_t<int>{3, 2}));
  const D3DXVECTOR3 cell = cell_world_point({3, 2});
  // The position is that of the actor's cell, the world point the middle of its whole area: size 2
  // shifts it by half a cell, 2.5, toward greater x and smaller z.
  EXPECT_EQ(actor->position.x, cell.x);
  EXPECT_EQ(actor->world_point.x, cell.x + 2.5f);
  EXPECT_EQ(actor->world_point.z, cell.z - 2.5f);
  EXPECT_FLOAT_EQ(actor->puppet->raw->holder->facing, 3.1415927f) << "direction 4";
}

TEST_F(StageActors, FindUsesTheCacheAndEraseClearsIt)
{
  auto a = add_actor(1, 0, 0, 0);
  auto b = add_actor(2, 0, 0, 0);
  EXPECT_EQ(impl.find_actor(0), nullptr);
  EXPECT_EQ(impl.find_actor(1), a);
  EXPECT_EQ(impl.find_actor(2), b);
  // The latest find stands in entry 0 and the one before it in entry 1, so going back and forth
  // between two units keeps both cached.
  EXPECT_EQ(impl.actor_cache[0].unit, 2);
  EXPECT_EQ(impl.find_actor(1), a);
  EXPECT_EQ(impl.actor_cache[0].unit, 1) << "A, B, A: the entries swap";
  EXPECT_EQ(impl.actor_cache[1].unit, 2);

  // Erased while a command still holds it: hidden at once, the residuum
  // made when the last holder lets go.
  a->set_position(D3DXVECTOR3(4.0f, 0.0f, 1.0f));
  impl.erase_actor(1);
  EXPECT_EQ(impl.find_actor(1), nullptr);
  // `retained` holds untyped pointers, so this cast is unchecked: it relies on the hiding factor,
  // a double, being the last one added.
  EXPECT_EQ(*std::static_pointer_cast<const double>(a->retained.back()), 0.0);
  EXPECT_EQ(impl.residua->count(1), 0u);
  EXPECT_EQ(impl.informer_of(1), nullptr) << "off the stage, not yet gone";
  // Letting go of the last holder destroys the actor, and that writes the residuum with the last
  // position. Radius and height are NaN in the record and fall back to 5 and 1.
  a.reset();
  ASSERT_EQ(impl.residua->count(1), 1u);
  const action_informer_t* left = impl.informer_of(1);
  ASSERT_NE(left, nullptr);
  EXPECT_EQ(left->world_position()->x, 4.0f);
  EXPECT_EQ(left->radius(), 5.0f) << "NaN radius";
  EXPECT_EQ(left->height(), 1.0f) << "NaN height";
  // A residuum answers through the informer, while actor_position gives NaN once the actor has
  // left the stage.
  EXPECT_TRUE(std::isnan(impl.actor_position(1).x));

  // Added again and gone again: the first residuum stays.
  add_actor(1, 9, 0, 0);
  // The test kept no pointer to this second actor, so the erase is enough to end it. Its x of 9
  // does not replace the 4 already kept.
  impl.erase_actor(1);
  EXPECT_EQ(impl.informer_of(1)->world_position()->x, 4.0f);
  EXPECT_EQ(impl.informer_of(0), nullptr);
}

// The game's battle layer names no owning core: a figure registered
// without one was drawn but never stepped, so its moves never ended.
TEST_F(StageActors, AFigureStepsWithTheStageCoreWhenItsLayerNamesNone)
{
  layer.owner = nullptr;
  auto actor = add_actor(1, 0.0f, 0.0f, 0.0f);
  ASSERT_NE(actor, nullptr);
  EXPECT_TRUE(registered(actor->puppet->raw));
}

TEST_F(StageActors, InformerScalesTheRecordsRadiusAndHeight)
{
  auto init = init_of(3, 13);
  init->scale = 0.5f;
  auto actor = impl.add_actor(init);
  const float h = actor->figure_scale()[0], v = actor->figure_scale()[1];
  // The record's radius 1.2 is multiplied by the 5 units of a cell and the horizontal figure
  // scale, its height 1.5 by the vertical scale alone. The init's own scale comes back unchanged.
  EXPECT_FLOAT_EQ(actor->radius(), 1.2f * 5.0f * h);
  EXPECT_FLOAT_EQ(actor->height(), 1.5f * v);
  EXPECT_EQ(actor->scale(), 0.5f);
}

TEST_F(StageActors, UnitExtentAsksTheInformerElseTheUnitsRecord)
{
  battle_kit::use_kit_unit_scales();
  auto init = init_of(5, 13);
  init->scale = 0.5f;
  auto actor = impl.add_actor(init);

  struct row_t {
    std::int32_t unit, record_id, model;
    std::uint8_t status0, status1;
    unit_extent_t expected;
  };
  const unit_extent_t unknown{};
  // Without an actor the record's radius and height come back as they stand, 1.2 and 1.5, and the
  // flag bytes choose the scale: 0x08 or 0x04 in the first gives 1.5, and 0x04 in both gives 2.0.
  // Unit 7 names its own model, so its record id 1 picks the actor record, with the fallbacks 5
  // and 1. Unit 10 names a model that has no record.
  const row_t rows[] = {
      {6, 600, 13, 0, 0, {1.0f, 1.2f, 1.5f, true}},
      {7, 1, info::kOwnModel, 0x08, 0, {1.5f, 5.0f, 1.0f, true}},
      {8, 600, 13, 0x04, 0, {1.5f, 1.2f, 1.5f, true}},
      {9, 600, 13, 0x04, 0x04, {2.0f, 1.2f, 1.5f, true}},
      {10, 600, 99, 0, 0, unknown},
  };
  // Sized once and not grown afterwards, because the units keep pointers to its elements.
  std::vector<info::unitinf_t> records(std::size(rows));
  std::map<std::int32_t, std::shared_ptr<battle::unit_t>> units;
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    records[i].id = rows[i].record_id;
    records[i].race_id = rows[i].model;
    auto unit = std::make_shared<battle_kit::stand_in_unit_t>();
    unit->id = rows[i].unit;
    unit->record = &records[i];
    unit->flags[0] = rows[i].status0;
    unit->flags[1] = rows[i].status1;
    units[unit->id] = unit;
  }
  units[11] = std::make_shared<battle_kit::stand_in_unit_t>();

  EXPECT_FALSE(impl.unit_extent(6).known) << "outside a battle";
  impl.units = &units;
  const unit_extent_t own = impl.unit_extent(5);
  EXPECT_TRUE(own.known);
  EXPECT_EQ(own.scale, 0.5f);
  EXPECT_EQ(own.radius, actor->radius());
  EXPECT_EQ(own.height, actor->height());
  for (const row_t& row : rows) {
    const unit_extent_t got = impl.unit_extent(row.unit);
    EXPECT_EQ(got.known, row.expected.known) << row.unit;
    if (!row.expected.known) continue;
    EXPECT_EQ(got.scale, row.expected.scale) << row.unit;
    EXPECT_EQ(got.radius, row.expected.radius) << row.unit;
    EXPECT_EQ(got.height, row.expected.height) << row.unit;
  }
  EXPECT_FALSE(impl.unit_extent(11).known) << "no record";
  EXPECT_FALSE(impl.unit_extent(12).known) << "no unit";
}

TEST_F(StageActors, AFixedHeadingTurnsTheFigureAndTheRecordPassivePlaysForLife)
{
  std::set<int> steps;
  for (int unit = 1; unit <= 40; ++unit) {
    auto init = init_of(unit, 8);
    init->direction = 8;  // none: the figure shows its offset alone
    auto actor = impl.add_actor(init);
    // The offset is 270 degrees plus a whole number of 10-degree steps, worked back here into that
    // number: 4.886922 gives 1. Which unit gets which step is left open; the checks ask for steps
    // from -6 to 6 and for more than three different ones among the 40 units.
    const float step = (actor->heading_offset - 4.712389f) / 0.17453292f;
    EXPECT_NEAR(step, std::round(step), 1e-3);
    steps.insert(int(std::round(step)));
    EXPECT_EQ(actor->puppet->raw->holder->facing, actor->heading_offset);
  }
  EXPECT_GE(*steps.begin(), -6);
  EXPECT_LE(*steps.rbegin(), 6);
  EXPECT_GT(steps.size(), 3u);

  auto plain = impl.add_actor([] {
    auto init = init_of(50, 1);
    init->direction = 8;
    return init;
  }());
  EXPECT_EQ(plain->heading_offset, 0.0f);
  EXPECT_EQ(plain->puppet->raw->holder->facing, 0.0f);

  auto floating = impl.add_actor(init_of(51, 10));
  ASSERT_EQ(floating->retained.size(), 1u);
  const auto* passive = static_cast<const puppet::passive_t*>(floating->retained.front().get());
  EXPECT_EQ(passive->name, "HOVER");
  EXPECT_EQ(passive->priority, std::int32_t(0x80007FFFu));
  EXPECT_TRUE(passive->repeat);
  std::weak_ptr<const void> token = floating->retained.front();
  // The weak pointer does not keep the passive alive. Once the test's pointer is dropped and the
  // unit erased, the actor is gone and the passive goes with it.
  floating.reset();
  impl.erase_actor(51);
  EXPECT_TRUE(token.expired());
}

TEST_F(StageActors, RecordFlagsPutOnAurasAndFloatingAndAnswerTheFacade)
{
  auto init = init_of(6, 14);
  init->aura = {3, 0.5f, 2.0f};
  auto actor = impl.add_actor(init);
  EXPECT_NE(actor->auras[3], nullptr) << "the init's aura";
  EXPECT_NE(actor->auras[1], nullptr) << "record flag bit 0";
  EXPECT_EQ(actor->aura_params, (std::pair<float, float>{0.5f, 2.0f}));
  EXPECT_NE(actor->floating, nullptr);
  EXPECT_EQ(impl.add_actor(init_of(7, 1))->floating, nullptr);

  EXPECT_TRUE(stage.has_record_flag(6));
  EXPECT_FALSE(stage.has_record_flag(7));
  EXPECT_FALSE(stage.has_record_flag(99));
  // Record 1 has radius 5 and height 1, and the 2.0 passed in comes on top of the height, which
  // makes 3. For a unit without an actor these queries answer false or zeros instead of failing.
  EXPECT_EQ(stage.actor_extent(7, 2.0f), (std::pair<float, float>{5.0f, 3.0f}));
  EXPECT_EQ(stage.actor_extent(99, 2.0f), (std::pair<float, float>{0.0f, 0.0f}));
  EXPECT_EQ(stage.motion_length(99, 6), 0.0);
  EXPECT_EQ(stage.motion_timing(99, "DAMAGE").end, 0.0);
}

TEST_F(StageActors, AKindsHiddenPuppetAnswersItsMotionTiming)
{
  EXPECT_EQ(build_preload_puppet(impl, 99), nullptr);
  const std::shared_ptr<unit_puppet_t> preload = build_preload_puppet(impl, 1);
  ASSERT_NE(preload, nullptr);
  ASSERT_NE(preload->puppet, nullptr);
  EXPECT_EQ(preload->puppet->raw->position.y, -1000.0f);
  ASSERT_NE(preload->alpha, nullptr);
  EXPECT_EQ(*preload->alpha, 0.0);

  const puppet::anime_timing_t none = stage.kind_motion_timing(99, "DAMAGE");
  EXPECT_EQ(none.lead, 0.0);
  EXPECT_EQ(none.end, 0.0);
  EXPECT_FALSE(none.has_hold);
  add_actor(1, 0, 0, 0);
  const puppet::anime_timing_t own = stage.motion_timing(1, "DAMAGE");
  const puppet::anime_timing_t of_kind = stage.kind_motion_timing(1, "DAMAGE");
  EXPECT_EQ(of_kind.end, own.end);
  EXPECT_EQ(of_kind.lead, own.lead);
}

TEST_F(StageActors, HeightFadesTheFigure)
{
  auto actor = add_actor(1, 0, 0, 0);
  const struct {
    float height;
    double fade;  // NaN: no factor
  } cases[] = {{20.0f, 0.5}, {5.0f, std::nan("")}, {35.0f, 0.0}, {10.0f, std::nan("")}, {30.0f, 0.0}, {15.0f, 0.75}};
  // The fade is 1 - (height - 10) / 20, held at 0 above 30, so height 20 gives 0.5. At 10 and
  // below there is no factor at all rather than one of 1.0. The heights jump back and forth so
  // that the factor has to be removed and made anew.
  for (const auto& c : cases) {
    actor->set_position(D3DXVECTOR3(1.0f, c.height, 0.0f));
    if (std::isnan(c.fade)) {
      EXPECT_EQ(actor->height_fade, nullptr) << c.height;
    } else {
      ASSERT_NE(actor->height_fade, nullptr) << c.height;
      EXPECT_DOUBLE_EQ(*actor->height_fade, c.fade) << c.height;
    }
  }
  EXPECT_EQ(actor->puppet->raw->position.y, 15.0f);
}

TEST_F(StageActors, MotionNamesByIndex)
{
  const struct {
    std::int32_t index;
    const char* name;
    std::int32_t face;
    bool flag;
  } cases[] = {{0, "", -1, false},      {1, "STAND", 6, false},  {6, "DAMAGE", 0, true},
               {11, "DAMAGE", 0, true}, {50, "DAMAGE", 0, true}, {110, "DAMAGE", 0, true},
               {111, "RUN", 5, false},  {200, "", -1, false},    {-1, "", -1, false}};
  // The rows test the edges: 110 is still DAMAGE and 111 is RUN. The indices 200 and -1 give an
  // empty entry with face -1, just as index 0 does.
  for (const auto& c : cases) {
    const motion_entry_t& e = motion_name_table(c.index);
    EXPECT_EQ(e.name, c.name) << c.index;
    EXPECT_EQ(e.face.id, c.face) << c.index;
    EXPECT_EQ(e.face.flag, c.flag) << c.index;
  }
}

TEST_F(StageActors, LoopedMotionsHoldAPassiveUntilSwitchedOff)
{
  auto actor = add_actor(1, 0, 0, 0);
  actor->animation_keep.push_back(std::make_shared<int>(1));
  actor->loop_motion(6, true, false);
  ASSERT_TRUE(actor->looped_motions);
  std::weak_ptr<void> first = actor->looped_motions->at(6);
  EXPECT_FALSE(first.expired());
  EXPECT_TRUE(actor->animation_keep.empty());
  actor->loop_motion(6, true, false);
  // The third argument decides: false keeps a motion that is already playing, true replaces it.
  // Switching off removes the map entry instead of leaving a null.
  EXPECT_EQ(actor->looped_motions->at(6), first.lock()) << "still playing: kept";
  actor->loop_motion(6, true, true);
  EXPECT_TRUE(first.expired()) << "restarted";
  actor->loop_motion(6, false, false);
  EXPECT_EQ(actor->looped_motions->count(6), 0u);
}

TEST_F(StageActors, WrapAndRoomHelpers)
{
  // Finite values are brought into the range from 0 to the period, so -1 of 360 becomes 359.
  // Callers must reckon with the edges: a zero period gives 0, plus infinity gives the period
  // itself, and a NaN value or an infinite period gives NaN.
  const struct {
    float value, period, wrapped;
  } cases[] = {{-1.0f, 360.0f, 359.0f},
               {720.0f, 360.0f, 0.0f},
               {5.0f, 0.0f, 0.0f},
               {-INFINITY, 2.0f, 0.0f},
               {INFINITY, 2.0f, 2.0f}};
  for (const auto& c : cases) EXPECT_EQ(wrap_to_period(c.value, c.period), c.wrapped) << c.value;
  EXPECT_TRUE(std::isnan(wrap_to_period(nan_f, 1.0f)));
  EXPECT_TRUE(std::isnan(wrap_to_period(1.0f, INFINITY)));
  EXPECT_EQ(stratum_room_index(nullptr, {1, 1}), -1);
  const D3DXVECTOR3 east = polar_point(heading_of(D3DXVECTOR3(3.0f, 0.0f, 0.0f)), 0.0f, 2.5f);
  EXPECT_FLOAT_EQ(east.x, 2.5f);
  EXPECT_NEAR(east.z, 0.0f, 1e-6);
}

struct fixed_light_t : stage_light_query_t {
  stage_light_state_t query(const implement_t&) override { return {true, 2, 0xFF404040u}; }
};

class StageActorLighting : public StageActors {
 protected:
  // A fatal failure in SetUp skips the test body, so nothing is drawn without a device; TearDown
  // still runs.
  void SetUp() override { ASSERT_TRUE(create_offscreen_device()); }
  void TearDown() override { D3DApp::Destroy(); }
};

TEST_F(StageActorLighting, AModelDrawsWithoutTheFieldLightAndWithItsAmbient)
{
  fixed_light_t light;
  scoped_install<stage_light_query_t> installed(stage_light_query(), light);
  IDirect3DDevice9Ex* device = d3d_device();
  // Light 2, the one fixed_light_t names, and this ambient colour are the state that must be back
  // after the draw.
  device->LightEnable(2, TRUE);
  device->SetRenderState(D3DRS_AMBIENT, 0xFF101010u);
  auto actor = impl.add_actor(init_of(1, 5));
  ASSERT_TRUE(actor->puppet->raw->render_callback);
  puppet::render_callback_param_t param;
  param.before = true;
  EXPECT_FALSE(actor->puppet->raw->render_callback(param)) << "the model is drawn";
  BOOL on = TRUE;
  std::uint32_t ambient = 0;
  device->GetLightEnable(2, &on);
  device->GetRenderState(D3DRS_AMBIENT, &ambient);
  EXPECT_FALSE(on);
  EXPECT_EQ(ambient, 0xFF404040u);
  // The callback works in pairs: the call before the draw turns the light off and sets the
  // ambient, and the call after it puts both back.
  param.before = false;
  actor->puppet->raw->render_callback(param);
  device->GetLightEnable(2, &on);
  device->GetRenderState(D3DRS_AMBIENT, &ambient);
  EXPECT_TRUE(on);
  EXPECT_EQ(ambient, 0xFF101010u);

  EXPECT_FALSE(impl.add_actor(init_of(2, 1))->puppet->raw->render_callback) << "sprites are not lit so";
}

}  // namespace
