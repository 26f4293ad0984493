// The actors of floor objects and units: the marker kind each gets, and a
// trap's effect figure that puts its marker on the floor once the trap
// is known.
#include <memory>
#include <vector>

#include "backends/render_view_state.h"
#include "battle/kit/stage_kit.h"
#include "battle/stage/object_actor_init.h"
#include "battle/hud/battle_stage.h"
#include "battle/system/lower_objects.h"
#include "battle/system/unit_seam.h"
#include "game_data/records/unit_actor.h"
#include "game_data/records/unit_records.h"
#include "puppet/effect_port.h"
#include "puppet/implement.h"
#include "puppet/puppet.h"

namespace {

using namespace tobiro;
using battle_kit::StageFixture;

// Checks which marker kind a floor object or unit gets, and when a trap's marker effect comes and
// goes. Records built here feed the kind functions and the actor inits directly; in the trap test
// they go through `show_lower`, which puts an actor on the stage. Preparing that actor's figure is
// what asks the effect port for a marker, and a recording port in its place notes the spawns and
// the effects still alive.
info::unitinf_t floor_record(std::int32_t type, std::uint8_t flags70 = 0, std::uint8_t flags71 = 0)
{
  info::unitinf_t record{};
  record.id = 0x01000101;
  record.race_id = 4;  // the kit's effect figure
  record.type = type;
  record.flags70 = flags70;
  record.flags71 = flags71;
  return record;
}

TEST(FloorObjectActorsTest, MarkerKindsComeFromTheRecordsKindAndObjectFlag)
{
  struct kind_case {
    std::int32_t type;
    std::uint8_t flags70;
    std::int32_t marker;
  };
  // The flag moves type 4 from marker 4 to marker 5, while types 0 and 12 get 0.
  const kind_case cases[] = {{3, 0, 1}, {4, 0, 4}, {5, 0, 3},  {12, 0, 0}, {0, 0, 0},
                             {4, 1, 5}, {6, 0, 2}, {11, 1, 2}, {7, 1, 2}};
  for (const kind_case& c : cases)
    EXPECT_EQ(Interface::lower_marker_kind(floor_record(c.type, c.flags70)), c.marker)
        << "type " << c.type << ", flag " << int(c.flags70);

  // Flag byte 71 is 1 and the trap is unknown, so the actor may hide; the plain object at the end
  // has the byte at 0 and may not.
  info::unitinf_t own = floor_record(3, 0, 1);
  own.race_id = info::kOwnModel;
  const battle::ltrap_t trap({nullptr, 0x20000007, &own, {3, 4}}, 0, true, battle::trap_lasts);
  const auto init = Interface::make_lower_actor_init(trap);
  EXPECT_EQ(init->unit, 0x20000007);
  EXPECT_EQ(init->actor_id, own.id) << "the record's own id stands for its model";
  EXPECT_EQ(init->cell.x, 3);
  EXPECT_EQ(init->cell.y, 4);
  EXPECT_EQ(init->may_hide, 1);
  const info::unitinf_t plain = floor_record(3);
  EXPECT_EQ(Interface::make_lower_actor_init(battle::lower_t({nullptr, 9, &plain, {0, 0}}))->may_hide, 0)
      << "a trap that cannot be unknown ignores hiding";
}

// A unit as the battle makes it: its class and kind in its type word.
class typed_unit_t : public battle::unit_t {
 public:
  // With the flag bytes of its type word, as every unit of the battle has.
  explicit typed_unit_t(std::uint32_t word) : word_(word)
  {
    // The two flag bytes are the low half of the word, lowest byte first: 0x0C00 gives flags[0] =
    // 0 and flags[1] = 0x0C.
    flags[0] = static_cast<std::uint8_t>(word);
    flags[1] = static_cast<std::uint8_t>(word >> 8);
  }
  double hp() const override { return 10.0; }
  bool has_passive(std::int32_t) const override { return false; }
  std::uint32_t type_word() const override { return word_; }

 private:
  std::uint32_t word_;
};

// An enemy's kind and a party unit's side decide the marker, and with it
// the gauge under the figure: a plain enemy is not left without one.
TEST(FloorObjectActorsTest, UnitMarkerKindsComeFromTheFlagBytesOfTheTypeWord)
{
  struct kind_case {
    const char* unit;
    std::uint32_t type_word;
    std::uint8_t flags70;
    std::int32_t marker;
  };
  const kind_case cases[] = {{"the leader", battle::type_word_player, 0, 13},
                             {"a valet", battle::type_word_valet, 0, 12},
                             {"the bogey", battle::type_word_bogey, 0, 12},
                             {"a plain enemy", battle::type_word_enemy, 0, 7},
                             {"a fixed enemy", battle::type_word_enemy, 2, 6},
                             {"a mutant", 0x0C00, 0, 8},
                             {"a boss", 0x0200, 0, 9},
                             {"a unit of no side", 0, 0, 0}};
  info::unitinf_t record{};
  record.id = 1011;
  for (const kind_case& c : cases) {
    // One record serves all rows and each unit points to it, so its flag byte is set anew for each
    // row.
    record.flags70 = c.flags70;
    typed_unit_t unit(c.type_word);
    unit.record = unit.current_record = &record;
    EXPECT_EQ(Interface::unit_marker_kind(unit), c.marker) << c.unit;
    EXPECT_EQ(Interface::make_unit_actor_init(unit, {2, 3}, 4)->marker_kind, c.marker) << c.unit;
  }
}

// Every marker the figures ask for, alive or not.
class recording_port_t : public puppet::effect_port_t {
 public:
  // Its lifetime is the measurement: the count rises in the constructor and falls in the
  // destructor. It refers back to the port, which must therefore outlive each effect.
  struct effect_t : puppet::spawned_effect_t {
    explicit effect_t(recording_port_t& p) : port(p) { ++port.alive; }
    ~effect_t() override { --port.alive; }
    void set_position(const D3DXVECTOR3&) override {}
    void set_scale(float) override {}
    recording_port_t& port;
  };
  std::unique_ptr<puppet::spawned_effect_t> spawn(const puppet::effect_spawn_record_t& record, bool) override
  {
    // Ids are added and not taken out, so the list tells how often a marker was asked for, while
    // `alive` tells how many remain.
    ids.push_back(record.id);
    return std::make_unique<effect_t>(*this);
  }
  std::vector<std::int32_t> ids;
  int alive = 0;
};

class FloorTrapMarkers : public StageFixture {
 protected:
  // One frame's preparation of the object's figure.
  void prepare(std::int32_t id)
  {
    const auto actor = parts.stage.impl->find_actor(id);
    // A fatal check leaves just this helper, not the test that called it; it guards the
    // dereference below.
    ASSERT_NE(actor, nullptr);
    actor->puppet->raw->prepare(render::view_state_t{});
  }

  // Declared first so that it is destroyed last of the three: effects released along with `parts`
  // can still count down in it.
  recording_port_t port;
  scoped_install<puppet::effect_port_t> port_installed{puppet::effect_port(), port};
  battle::battle_stage_t parts{*core, &layer, &events};
};

TEST_F(FloorTrapMarkers, AKnownTrapShowsItsMarkerAndAnUnknownOneOnlyOnceRevealed)
{
  const info::unitinf_t known_record = floor_record(3);
  const battle::ltrap_t known({nullptr, 0x20000001, &known_record, {1, 1}}, 0, false, battle::trap_lasts);
  parts.show_lower(known);
  prepare(known.id);
  EXPECT_EQ(port.ids, std::vector<std::int32_t>{12}) << "the kit's effect figure spawns effect 12";
  EXPECT_EQ(port.alive, 1);

  const info::unitinf_t hiding_record = floor_record(4, 0, 1);
  const battle::ltrap_t unknown({nullptr, 0x20000002, &hiding_record, {2, 1}}, 0, true, battle::trap_lasts);
  parts.show_lower(unknown);
  // Several frames run so that a marker that comes late would be noticed too; the count stays at
  // the known trap's one.
  for (int i = 0; i < 3; ++i) {
    frame();
    prepare(unknown.id);
  }
  EXPECT_EQ(port.ids.size(), 1u) << "an unknown trap shows nothing";

  parts.stage.impl->find_actor(unknown.id)->show(true, true);
  prepare(unknown.id);
  EXPECT_EQ(port.ids, (std::vector<std::int32_t>{12, 12})) << "revealed, it shows its marker";
  EXPECT_EQ(port.alive, 2);

  // Hiding shows at the next prepare, where the effect is destroyed: `alive` falls from 2 to 1
  // while the id list keeps both entries.
  parts.stage.impl->find_actor(unknown.id)->show(false, true);
  prepare(unknown.id);
  EXPECT_EQ(port.alive, 1) << "hidden again, its marker goes";
}

}  // namespace
