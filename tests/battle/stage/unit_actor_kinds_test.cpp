// The actor kind of a unit, from its two flag bytes and its record.
#include <gtest/gtest.h>

#include "battle/kit/stand_in_unit.h"
#include "battle/stage/object_actor_init.h"
#include "game_data/records/unit_records.h"

namespace {

using namespace tobiro;

// A unit whose type word carries no class bits, so that its kind comes from
// the flag bytes the case sets alone.
class flagged_unit_t : public battle_kit::stand_in_unit_t {
 public:
  std::uint32_t type_word() const override { return 0; }
};

TEST(UnitActorKindsTest, ThePartysFlagByteComesFirstThenTheSecondFlagByteThenTheRecord)
{
  struct kind_case {
    const char* what;
    std::uint8_t first;
    std::uint8_t second;
    std::uint8_t flags70;
    std::int32_t kind;
  };
  const kind_case cases[] = {
      {"both flag bytes 0", 0x00, 0x00, 0x02, 0},
      {"the leader", 0x01, 0x02, 0x00, 13},
      {"a party unit", 0x02, 0x02, 0x00, 12},
      {"a linked unit", 0x00, 0x06, 0x00, 9},
      {"a placed unit", 0x00, 0x04, 0x00, 8},
      {"other marks, object record", 0x00, 0x01, 0x02, 6},
      {"other marks, plain record", 0x00, 0x01, 0x01, 7},
  };
  for (const kind_case& c : cases) {
    info::unitinf_t record{};
    record.flags70 = c.flags70;
    flagged_unit_t unit;
    unit.record = unit.current_record = &record;
    unit.flags[0] = c.first;
    unit.flags[1] = c.second;
    EXPECT_EQ(Interface::unit_marker_kind(unit), c.kind) << c.what;
  }
}

}  // namespace
