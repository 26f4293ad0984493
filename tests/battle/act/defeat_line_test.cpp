/*
 * Checks the wording of the line that tells of a unit's fall, against a small text table written
 * for the suite. defeat_text gets a fallen entry and the action, picks one of four lines and fills
 * in the names. The expected strings include the colour codes: 80ffff for the user, whose unit
 * flags have bit 0x01, and ff8000 for the fallen units and the enemy culprit.
 */
#include "battle/act/defeat_line.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/logic/actions/use_order.h"
#include "foundation/utf_text.h"
#include "game_data/bt_text_fixture.h"
#include "game_data/records/unit_records.h"
#include "game_data/text/bt_text.h"
#include "game_data/world_fixture.h"

namespace {

namespace act = tobiro::battle::act;

class DefeatLine : public ::testing::Test {
 protected:
  static void SetUpTestSuite()
  {
    using namespace bt_text_fixture;
    // The folder lives as long as the suite. The texts are released after writing so that the next
    // lookup reads this table, and after the folder has gone so that later suites do not see it.
    texts_ = std::make_unique<fixture::private_data_folder_t>();
    texts_->write("btText", document({{"1", numbered({{10, "Hero"}, {500, "Crow"}, {503, "Urn"}})},
                                      {"2", numbered({{146, "<unit> breaks."},
                                                      {249, "<col><str>[] defeats <unit>."},
                                                      {111, "<unit> is gone."},
                                                      {112, "<unit> falls."}})}}));
    tobiro::battle::bt_text_release();
  }
  static void TearDownTestSuite()
  {
    texts_.reset();
    tobiro::battle::bt_text_release();
  }
  static inline std::unique_ptr<fixture::private_data_folder_t> texts_;
};

TEST_F(DefeatLine, TheLineFollowsTheRecordAndTheReasonAndNamesTheDefeater)
{
  tobiro::info::unitinf_t object{};
  object.id = 503;
  object.flags70 = 0x02;
  tobiro::info::unitinf_t creature{};
  creature.id = 500;

  act::action_t action;
  action.user_subject.record_id = 10;
  action.user_subject.unit_flags = 0x01;  // the player's side
  act::subject_t enemy_culprit;
  enemy_culprit.record_id = 500;
  enemy_culprit.unit_flags = 0x0200;  // a flag above the side bits

  struct defeat_case {
    const char* what;
    std::int32_t record_id;
    const tobiro::info::unitinf_t* record;
    std::int32_t reason;
    const act::subject_t* culprit;
    const char* line;
  };
  // The record is looked at first: with 0x02 in flags70 the unit breaks even for reason 2.
  // Otherwise 2 names the defeater, with the user standing in when culprit is null, 3 and 9 say
  // gone, 0 and 1 say falls. A null record is allowed and counts as one without the flag.
  const defeat_case cases[] = {
      {"an object breaks whatever the reason", 503, &object, 2, nullptr, "[ff8000]Urn[] breaks."},
      {"defeated, the user named", 500, &creature, 2, nullptr, "[80ffff]Hero[] defeats [ff8000]Crow[]."},
      {"defeated, the culprit named", 10, nullptr, 2, &enemy_culprit, "[ff8000]Crow[] defeats [ff8000]Hero[]."},
      {"reason 3", 500, &creature, 3, nullptr, "[ff8000]Crow[] is gone."},
      {"reason 9", 500, &creature, 9, nullptr, "[ff8000]Crow[] is gone."},
      {"reason 1", 500, &creature, 1, nullptr, "[ff8000]Crow[] falls."},
      {"reason 0, no record", 500, nullptr, 0, nullptr, "[ff8000]Crow[] falls."},
  };
  for (const defeat_case& c : cases) {
    act::fallen_entry_t fallen;
    fallen.record_id = c.record_id;
    fallen.record = c.record;
    fallen.dead_reason = c.reason;
    fallen.culprit = c.culprit;
    EXPECT_EQ(u16_to_utf8(act::defeat_text(fallen, action)), c.line) << c.what;
  }
}

}  // namespace
