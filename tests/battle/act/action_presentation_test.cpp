/*
 * Builds the presentation of hand-made actions and checks what the stage does while frames run:
 * lead-in, camera, fades, input blocking, busy units, flights, miss lines and warps. The fixture
 * writes three short motions, and action_of() makes unit 3 act on unit 4 with one of them. A test
 * then changes fields or skill bits, calls build_presentation() with a context and steps the
 * frames, counting 30 to a second. Tests that go through rows on one stage let extra frames pass
 * after a row, so its commands are over before the next one starts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>

#include "act_kit.h"
#include "battle/stage/actor_commands.h"
#include "battle/act/action_presentation.h"
#include "battle/act/motion_table.h"
#include "battle/logic/actions/use_order.h"
#include "battle/stage/warp.h"
#include "dungeon/grid.h"
#include "puppet/holder.h"
#include "puppet/implement.h"
#include "puppet/puppet.h"
#include "battle/stage/stage_interface.h"
#include "game_data/records/unit_records.h"
#include "game_data/tdx_fixture.h"
#include "runtime/state_maker.h"
#include "shell/settings.h"

namespace {

namespace act = tobiro::battle::act;
using fixture::tv;
using fixture::tv_array;
using fixture::tv_object;

constexpr std::int32_t kAttack = 0x23000001;
constexpr std::int32_t kNoUserMotion = 0x23000005;
constexpr std::int32_t kFlightMotion = 0x23000003;

// kAttack ends 0.5 s after its effect; kNoUserMotion and kFlightMotion have
// no animation.
void write_motions()
{
  const tv attack = tv_array{tv("attack"), tv_array{tv(0x1000u), tv(0.5)}, tv_array{tv(0x80u)}};
  const tv still = tv_array{tv()};
  fixture::write_data_file("btMotion",
                           fixture::document(tv_object{{std::to_string(kAttack), tv_object{{"0", attack}}},
                                                       {std::to_string(kNoUserMotion), tv_object{{"0", still}}},
                                                       {std::to_string(kFlightMotion), tv_object{{"0", still}}}}));
  act::release_motion_table();
}

void set_skill_bit(act::action_t& action, int byte, int bit)
{
  // Sets a bit by its place in the raw skill record, counted from the lowest: byte 86, bit 1 is
  // the value 2 in that byte. The numbers depend on the record's layout and have to follow it if a
  // field moves.
  reinterpret_cast<unsigned char*>(&action.skill)[byte] |= static_cast<unsigned char>(1u << bit);
}

class ActionPresentation : public act_kit::ActFixture {
 protected:
  ActionPresentation() { write_motions(); }
  ~ActionPresentation() override
  {
    // The setting is global and some tests change it, so the value from before the test is put
    // back.
    settings::BtlSkipEnable = saved_skip;
    act::release_motion_table();
  }

  // Unit 3 uses the motion on unit 4.
  std::shared_ptr<act::action_t> action_of(std::int32_t motion)
  {
    auto action = std::make_shared<act::action_t>();
    action->motion_id = motion;
    action->user_id = 3;
    action->user_area = {3, 0, 4, 1};
    // Differs from the user and the target, so a 9 in the context can only have come from here.
    action->regard_unit = 9;
    action->regard_rect = {9, 0, 10, 1};
    act_kit::add_target(*action, 4, 2);
    return action;
  }

  // The frame on which the sound is first heard; -1 when never.
  int heard_at(const std::string& id, int count)
  {
    for (int i = 0; i < count; ++i) {
      // Remembers how many lines there were, so a sound from an earlier row is not taken for a new
      // one. The result counts frames from this call and not from the start of the test.
      const std::size_t before = sounds.lines.size();
      frames(1);
      for (std::size_t n = before; n < sounds.lines.size(); ++n)
        if (sounds.lines[n].rfind(id + " ", 0) == 0) return i;
    }
    return -1;
  }

  // The frame on which a note pushed after the node runs.
  int noted_at(const std::shared_ptr<tobiro::driver::node_t>& node, int count)
  {
    // Gives the fixture's own frame count, so a caller later in a test has to subtract its start.
    // A note left from an earlier call would end the loop at once with the old frame, which is why
    // callers in a loop clear started first.
    node->push(note("noted"));
    for (int i = 0; i < count && !started.contains("noted"); ++i) frames(1);
    return started.contains("noted") ? started["noted"] : -1;
  }

  std::int32_t saved_skip = settings::BtlSkipEnable;
};

TEST_F(ActionPresentation, LeadInMovesTheWholeTimelineLater)
{
  struct row_t {
    const char* name;
    std::uint32_t user_side;
    std::uint8_t regard_settle;
    std::vector<std::pair<int, int>> skill_bits;
    double delay;
  };
  // The approach camera takes 0.3 s and the charge effect 0.75 s, and the two add up to 1.05 s.
  // Byte 85, bit 2 brings the charge effect just as byte 84, bit 0 does.
  const row_t rows[] = {
      {"no lead-in", 0, 1, {}, 0.0},
      {"approach camera that only ends the regard", 1u << 9, 0, {{86, 1}}, 0.3},
      {"approach camera without a sphere", 1u << 9, 1, {{86, 1}}, 0.3},
      {"charge effect", 0, 1, {{84, 0}}, 0.75},
      {"charge effect turned off", 0, 1, {{85, 0}, {85, 1}}, 0.0},
      {"both", 1u << 9, 0, {{86, 1}, {85, 2}}, 1.05},
  };
  int base = -1;
  for (const row_t& row : rows) {
    SCOPED_TRACE(row.name);
    auto action = action_of(kNoUserMotion);
    action->user_subject.unit_flags = row.user_side;
    action->regard_settle = row.regard_settle;
    for (const auto& [byte, bit] : row.skill_bits) set_skill_bit(*action, byte, bit);
    act::context_t context(&stage);
    ASSERT_TRUE(act::build_presentation(*action, context));
    const int at = heard_at("ef014", 60);
    ASSERT_GE(at, 0) << "the cue of the motion without a user motion";
    // The first row has no lead-in, and its frame becomes the zero point for the others. It has to
    // stay first.
    if (base < 0) base = at;
    EXPECT_NEAR((at - base) / 30.0, row.delay, 1.5 / 30.0);
    frames(30);
  }
}

TEST_F(ActionPresentation, PlayerSideUserKeepsTheCameraOnItself)
{
  struct row_t {
    std::uint32_t side;
    std::vector<std::pair<int, int>> skill_bits;
    bool claimed;
    std::int32_t regard_unit;
  };
  // With side 1 the context stays unclaimed although the approach bits are set. With bit 9 it is
  // claimed for unit 9, whether the sphere bit is set or not.
  const row_t rows[] = {
      {1, {{86, 1}, {87, 5}}, false, 0},
      {1u << 9, {{86, 1}}, true, 9},
      {1u << 9, {{86, 1}, {87, 5}}, true, 9},
  };
  for (const row_t& row : rows) {
    auto action = action_of(kAttack);
    action->user_subject.unit_flags = row.side;
    for (const auto& [byte, bit] : row.skill_bits) set_skill_bit(*action, byte, bit);
    act::context_t context(&stage);
    act::build_presentation(*action, context);
    EXPECT_EQ(context.regarding, row.claimed) << row.side;
    EXPECT_EQ(context.regard_unit, row.regard_unit) << row.side;
    context.regarding = false;
  }
}

TEST_F(ActionPresentation, ApproachCameraLooksAtTheSphereOfTheParticipantsElseAtTheUser)
{
  tobiro::stratum::set_current_floor_size(10, 8);
  // The user stands on {3, 0} and its target on {4, 0}, both a cell wide.
  const tobiro::world_point user = tobiro::rect_to_world({3, 0, 4, 1});
  const tobiro::float_pair a = tobiro::rect_center({3, 0, 4, 1});
  const tobiro::float_pair b = tobiro::rect_center({4, 0, 5, 1});
  // Halfway between the centres of the two cells: (3.5, 0.5) and (4.5, 0.5) give (4, 0.5).
  const tobiro::world_point both = tobiro::point_to_world_at_height({(a.x + b.x) / 2.0f, (a.y + b.y) / 2.0f}, 0.0f);
  struct row_t {
    bool sphere;
    float x;
    float z;
  };
  const row_t rows[] = {{true, both.x, both.z}, {false, user.x, user.z}};
  for (const row_t& row : rows) {
    SCOPED_TRACE(row.sphere);
    auto action = action_of(kAttack);
    action->user_subject.unit_flags = 1u << 9;
    set_skill_bit(*action, 86, 1);
    // Byte 87, bit 5 asks for the sphere around user and target. Without it the camera aims at the
    // user's own cell.
    if (row.sphere) set_skill_bit(*action, 87, 5);
    act::context_t context(&stage);
    act::build_presentation(*action, context);
    frames(3);
    ASSERT_TRUE(view.camera_target);
    EXPECT_NEAR(view.camera_target->target_x, row.x, 1e-4f);
    EXPECT_NEAR(view.camera_target->target_z, row.z, 1e-4f);
    context.regarding = false;
    frames(30);
  }
}

// A user hidden when the action plays is kept faded out while the action
// lasts and comes back after it; a user in sight is never faded.
TEST_F(ActionPresentation, AHiddenUserStaysFadedOutWhileItsActionPlays)
{
  for (const bool hidden : {false, true}) {
    SCOPED_TRACE(hidden);
    auto action = action_of(kAttack);
    // The mark on the user's own participant entry is what counts as hidden.
    if (hidden) action->participants[3].marked = true;
    act::context_t context(&stage);
    ASSERT_TRUE(act::build_presentation(*action, context));
    frames(3);
    EXPECT_EQ(stage.is_fading(3), hidden);
    EXPECT_FALSE(stage.is_fading(4)) << "only the user";
    // 43 frames in all are about 1.4 s, well past the attack's end at 0.5 s.
    frames(40);
    EXPECT_FALSE(stage.is_fading(3)) << "the fade ends with the action";
  }
}

TEST_F(ActionPresentation, InputBlockerFollowsTheSkipSettingAndEndsAfterTheAction)
{
  struct row_t {
    std::int32_t skip;
    bool no_blocker_flag;
    bool blocked;
  };
  // Input is blocked only while the skip setting is 0 and the skill lacks byte 77, bit 4. Either
  // one alone is enough to keep the blocker away.
  const row_t rows[] = {{0, false, true}, {1, false, false}, {0, true, false}};
  for (const row_t& row : rows) {
    SCOPED_TRACE(testing::Message() << row.skip << " " << row.no_blocker_flag);
    settings::BtlSkipEnable = row.skip;
    auto action = action_of(kAttack);
    if (row.no_blocker_flag) set_skill_bit(*action, 77, 4);
    act::context_t context(&stage);
    act::build_presentation(*action, context);
    frames(2);
    EXPECT_EQ(core->state_maker->blocked(), row.blocked);
    // The action ends at 0.5 s; the blocker lets go 0.2 s later.
    frames(16);
    EXPECT_EQ(core->state_maker->blocked(), row.blocked) << "still held at 0.6 s";
    // 26 frames in all are about 0.87 s, past the release at 0.7 s.
    frames(8);
    EXPECT_FALSE(core->state_maker->blocked());
    // Empties the list so that the next row counts its own blocker only.
    core->state_maker->blockers.clear();
  }
}

TEST_F(ActionPresentation, UnitsStayBusyUntilTheActionEnds)
{
  auto action = action_of(kAttack);
  act::context_t context(&stage);
  act::build_presentation(*action, context);
  // The motion's end entry, 0.5 s after its effect, has set the end of the action.
  EXPECT_DOUBLE_EQ(action->timing.t8, 0.5);
  ASSERT_TRUE(context.link_a);
  EXPECT_EQ(context.link_a->before.size(), 3u) << "the user, the subject and the release";
  // The new node waits for the commands of unit 4 alone, so the note runs once that unit is free.
  // No frame has run before this, so the result is already the time since the start.
  const int released = noted_at(stage.first_driver()->push_after_some(tobiro::Interface::is_actor_t(4)), 40);
  EXPECT_GE(released / 30.0, 0.5 - 1.0 / 30.0);
  EXPECT_LE(released / 30.0, 0.5 + 4.0 / 30.0);
}

TEST_F(ActionPresentation, EndMarkerFollowsTheUserPart)
{
  struct row_t {
    bool warp;
    double at;
  };
  // t7 = t8 = 0.5: 0.4 s later without a warp, 0.005 s with one.
  const row_t rows[] = {{false, 0.9}, {true, 0.505}};
  for (const row_t& row : rows) {
    SCOPED_TRACE(row.warp);
    auto action = action_of(kAttack);
    action->user_subject.unit_flags = 1;
    if (row.warp) action->warp = std::make_shared<tobiro::Interface::warp_t>();
    act::context_t context(&stage);
    act::build_presentation(*action, context);
    ASSERT_TRUE(context.link_b);
    // The link holds weak pointers only. The lock succeeds as long as the marker has an owner
    // elsewhere.
    const auto marker = context.link_b->before.front().lock();
    ASSERT_TRUE(marker);
    // Without this the second row would get the first row's frame back.
    started.clear();
    const int start = frame_index;
    EXPECT_NEAR((noted_at(marker, 60) - start) / 30.0, row.at, 2.5 / 30.0);
    frames(30);
  }
}

TEST_F(ActionPresentation, WarpKeepsTheFirstDriverBusy)
{
  // Without the input blocker the action's own chains end at t8 = 0.5 s;
  // a warp holds the first driver until max(t2 + 0.1, t8 - 0.5) = 0.6 s.
  settings::BtlSkipEnable = 1;
  for (const bool warp : {false, true}) {
    SCOPED_TRACE(warp);
    auto action = action_of(kAttack);
    if (warp) action->warp = std::make_shared<tobiro::Interface::warp_t>();
    act::context_t context(&stage);
    act::build_presentation(*action, context);
    started.clear();
    const int start = frame_index;
    // This node waits for everything already in the first driver and not for one unit, so a hold
    // by the warp shows up in the time.
    const double released = (noted_at(stage.first_driver()->push_after_all(), 60) - start) / 30.0;
    // With t2 and t8 both at 0.5, the larger of 0.5 + 0.1 and 0.5 - 0.5 is 0.6.
    const double expected = warp ? 0.6 : 0.5;
    EXPECT_GE(released, expected - 1.0 / 30.0);
    EXPECT_LE(released, expected + 4.0 / 30.0);
    frames(30);
  }
}

TEST_F(ActionPresentation, OnlyAnActionWithAUserMotionTurnsTheUser)
{
  for (const std::int32_t motion : {kAttack, kNoUserMotion}) {
    SCOPED_TRACE(motion);
    // The attack comes first and turns the user. Left as it is, that heading would make the second
    // round look like a turn.
    impl.find_actor(3)->heading = 0.0f;
    auto action = action_of(motion);
    action->user_dir = 2;
    act::context_t context(&stage);
    act::build_presentation(*action, context);
    frames(30);
    EXPECT_EQ(impl.find_actor(3)->heading != 0.0f, motion == kAttack);
  }
}

TEST_F(ActionPresentation, MissedAndSecondarySubjectsAreSortedOut)
{
  auto action = action_of(kAttack);
  // The references stay valid while more targets are added, because the list holds pointers to the
  // subjects and not the subjects themselves.
  act::subject_t& missed = act_kit::add_target(*action, 5, 0);
  act::subject_t& excused = act_kit::add_target(*action, 6, 0);
  excused.forced_out = true;
  excused.secondary.record_id = 77;
  act::subject_t& answered = act_kit::add_target(*action, 7, 2);
  answered.secondary.record_id = 78;
  act::context_t context(&stage);
  act::build_presentation(*action, context);
  // Grade 0 makes a subject missed, but forced_out keeps unit 6 off this list. The second list
  // takes the subjects with a secondary record id, in target order, whatever their grade, so unit
  // 4 is on neither.
  EXPECT_EQ(action->missed, (std::vector<act::subject_t*>{&missed}));
  EXPECT_EQ(action->secondary_subjects, (std::vector<act::subject_t*>{&excused, &answered}));
}

TEST_F(ActionPresentation, StampIsSetOnlyWithAMotionRecord)
{
  auto with_record = action_of(kAttack);
  // The file has no record under this id.
  auto without = action_of(0x23000077);
  act::context_t context(&stage);
  act::build_presentation(*with_record, context);
  act::build_presentation(*without, context);
  EXPECT_NE(with_record->stamp, 0u);
  EXPECT_EQ(without->stamp, 0u);
}

TEST_F(ActionPresentation, AThrownUnitLeavesAfterTheFlightsLeadInAndTheUserDoesNotCharge)
{
  tobiro::stratum::set_current_floor_size(10, 8);
  struct row_t {
    float distance;
    float factor;
    double gone;
  };
  // The lead-in: 0.17 s, plus (distance - 1)^(2/3) x factor.
  const row_t rows[] = {{1.0f, 2.0f, 0.17}, {3.0f, 0.5f, 0.9637}};
  for (const row_t& row : rows) {
    SCOPED_TRACE(row.distance);
    // The flight takes unit 5 off the stage, so each row has to put it back.
    add_actor(5, 0.0f, 0.0f, 0.0f);
    auto action = action_of(kAttack);
    // Asks for the charge effect, which a flight must ignore. Its 0.75 s would push the unit's
    // leaving far outside the tolerance.
    set_skill_bit(*action, 84, 0);
    action->flight = std::make_unique<act::flight_t>();
    action->flight->unit = 5;
    action->flight->start_cell = {5, 0};
    action->flight->target_cell = {8, 0};
    action->flight->distance = row.distance;
    action->flight->flight_factor = row.factor;
    action->flight->outcome = 1;
    act::context_t context(&stage);
    ASSERT_TRUE(act::build_presentation(*action, context));
    EXPECT_NE(action->stamp, 0u);
    // For distance 3 and factor 0.5: 2^(2/3) is 1.5874, half of it 0.7937, and with 0.17 that
    // makes 0.9637. At distance 1 the power is 0 and only the 0.17 s remain.
    EXPECT_NEAR(action->timing.t10, row.gone, 1e-4);
    int frame = 0;
    // Ends on the frame that removes the unit, or at 60 when it never leaves, which fails the
    // check below.
    for (; frame < 60 && impl.actors.count(5) != 0; ++frame) frames(1);
    EXPECT_NEAR(frame / 30.0, row.gone, 2.5 / 30.0);
    frames(30);
  }
}

TEST_F(ActionPresentation, TheUserSpeaksItsMissLineWhenEveryTargetWasMissedButOneCouldHaveBeenHit)
{
  settings::BtlSkipEnable = 1;
  tobiro::info::unitinf_t speaking{};
  // This flag is the only difference between the two records, and it decides whether the user has
  // a voice.
  speaking.flags70 = 0x20;
  tobiro::info::unitinf_t mute{};
  struct row_t {
    const char* name;
    const tobiro::info::unitinf_t* record;
    std::int32_t grade;
    bool resting;
    bool user_held;
    bool shown;
    bool spoken;
  };
  // The first row meets every condition, and each later row breaks just one: the voice, a target
  // within reach, a target that is not resting, a user free to act, no change shown.
  const row_t rows[] = {
      {"a target blocked the blow", &speaking, 1, false, false, false, true},
      {"a user without voices", &mute, 1, false, false, false, false},
      {"the only target was out of reach", &speaking, 0, false, false, false, false},
      {"the only target rests", &speaking, 1, true, false, false, false},
      {"a user that cannot act", &speaking, 1, false, true, false, false},
      {"a target showed its change", &speaking, 1, false, false, true, false},
  };
  for (const row_t& row : rows) {
    SCOPED_TRACE(row.name);
    auto action = action_of(kAttack);
    // The end of the motion, 1.3 s, carries nothing else on the cue track.
    action->timing.t8 = 1.3;
    action->user_subject.unit_record = row.record;
    action->user_subject.disabled = row.user_held;
    act::subject_t& target = *action->subjects.front();
    target.state = row.grade;
    target.closed = row.resting;
    if (row.shown) target.add_hp_change(-3.0, 0, 10.0, 7.0, 10.0);
    act::context_t context(&stage);
    act::build_presentation(*action, context);
    // The line is seen as a shared wait at t8. The key is compared exactly, so the number here
    // must be the same 1.3 that was stored above.
    EXPECT_EQ(action->tracks.cue_waits.waits.count(1.3), row.spoken ? 1u : 0u);
    frames(60);
  }
}

TEST_F(ActionPresentation, WarpsAreNumberedInARunAndTheirHoldIsLetGoAtTheEnd)
{
  const std::vector<bool> warps = {true, true, false, true};
  // Warps directly after one another count up from 0. The third action has no warp and ends the
  // run, so the fourth starts at 0 again. The -1 only fills that place in the table and is not
  // compared.
  const std::vector<std::int32_t> numbers = {0, 1, -1, 0};
  for (std::size_t i = 0; i < warps.size(); ++i) {
    auto action = action_of(kAttack);
    std::weak_ptr<tobiro::Interface::warp_t> watched;
    if (warps[i]) {
      action->warp = std::make_shared<tobiro::Interface::warp_t>();
      // Starts at a number no warp is given, so the 0 of a first warp must have been written by
      // the build.
      action->warp->value = -1;
      watched = action->warp;
    }
    act::context_t context(&stage);
    act::build_presentation(*action, context);
    EXPECT_FALSE(context.token) << "the queued warp's counter is flushed at the action's end";
    if (warps[i]) EXPECT_EQ(action->warp->value, numbers[i]) << i;
    // Gives up the test's own share of the warp. If the pointer has not expired after 60 frames,
    // some command still holds it.
    action.reset();
    frames(60);
    EXPECT_TRUE(watched.expired());
  }
}

}  // namespace

TEST_F(ActionPresentation, AUserThatWalksIntoPlaceShowsItsReadyMotionUntilTheWalkEnds)
{
  // The attack with a walk into place first: 3 cells take 0.3 s.
  const tv walk_attack = tv_array{tv("attack"), tv_array{tv(14u)}, tv_array{tv(0x1000u), tv(0.5)}, tv_array{tv(0x80u)}};
  fixture::write_data_file("btMotion",
                           fixture::document(tv_object{{std::to_string(kAttack), tv_object{{"0", walk_attack}}}}));
  // The fixture has already written another record under the same id, so the table must be read
  // anew.
  act::release_motion_table();
  // A reference, so each read below sees the name the puppet shows at that moment.
  std::string& shown = impl.find_actor(3)->puppet->raw->holder->anime_name;
  for (const bool walks : {false, true}) {
    SCOPED_TRACE(walks);
    auto action = action_of(kAttack);
    // From cell 3 to cell 6 is 3 cells, 0.1 s each.
    if (walks) action->new_area = {6, 0, 7, 1};
    act::context_t context(&stage);
    ASSERT_TRUE(act::build_presentation(*action, context));
    // Otherwise the ATTACK of the first round would still stand here in the second.
    shown.clear();
    std::vector<std::string> names;
    for (int frame = 0; frame < 15; ++frame) {
      frames(1);
      names.push_back(shown);
    }
    // The index is the first frame that shows the attack. When it never appears the index is 15,
    // or 0.5 s, which is outside the tolerance in both rounds.
    const auto attack_at = std::find(names.begin(), names.end(), "ATTACK") - names.begin();
    EXPECT_EQ(names.front(), walks ? "READY" : "ATTACK");
    EXPECT_NEAR(attack_at / 30.0, walks ? 0.3 : 0.0, 1.5 / 30.0);
    frames(40);
  }
}
