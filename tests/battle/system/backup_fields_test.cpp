// The battle backup's field table: every field a battle holds comes back
// as it was written, and a backup cut short inside any field is refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "battle/kit/battle_fixture.h"
#include "battle/system/backup_fields.h"
#include "battle/system/saved_battle_check.h"
#include "game_data/store/game_data_blob.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/saved_battle_check.h"
#include "tlib/tdx_writer.h"

namespace tobiro::battle {
namespace {

// A document of the fields of the table before `count` that the battle has.
std::vector<std::uint8_t> document_of(const system_t& system, std::size_t count)
{
  // The count takes a prefix of the table: 0 gives an empty document and the table's full size
  // gives the whole backup.
  tdx_writer_t root = tdx_writer_begin_object();
  for (const backup_field_t& field : backup_fields().first(count)) write_backup_field(system, root, field);
  std::vector<std::uint8_t> bytes;
  root.finish(bytes);
  return bytes;
}

// Each field of the table alone in a document: the key and what it wrote.
std::vector<std::pair<std::string, std::vector<std::uint8_t>>> each_field(const system_t& system)
{
  std::vector<std::pair<std::string, std::vector<std::uint8_t>>> fields;
  for (const backup_field_t& field : backup_fields()) {
    // A fresh document for each field, so a difference points at one key. A field the battle does
    // not hold leaves the document equal to an empty one, which the round trip test uses to spot
    // it.
    tdx_writer_t root = tdx_writer_begin_object();
    write_backup_field(system, root, field);
    std::vector<std::uint8_t> bytes;
    root.finish(bytes);
    fields.emplace_back(field.key, std::move(bytes));
  }
  return fields;
}

// Fills one battle so that no field of the table is left out when it is written. A new field in
// the table needs a value set here too, or the round trip test reports it as not written.
class BackupFieldsTest : public battle_kit::BattleFixture {
 protected:
  // A battle that holds every field of the backup.
  system_t& full_battle()
  {
    system_t& system = open_battle(battle_kit::floor_plain);
    EXPECT_TRUE(system.strata.load_stratum(false));
    const std::shared_ptr<unit_t> player = add_player(system, {8, 5});
    system.population.race_distributer();
    system.streams.rtrap.step();
    system.turns.block() = {3, 2, false, true, 26, 5, 6, 7};
    system.party.set_entry_cell(41);
    system.lifecycle.set_win_event(2);
    system.backup.set_general_c(3);
    system.population.set_mutant_reservation(4);
    system.population.set_zako_reserved(true);
    system.strata.set_floor_condition(0x81);
    system.conditions().word2 = 0x10;
    system.conditions().word3 = 0x20;
    system.conditions().level = 2;
    system.conditions().value = 9;
    system.conditions().flag = true;
    system.conditions().extra = {{7, 0x40}, {8, 0x80}};
    system.conditions().alert = condition_record_t{2, 0.5f, 3};
    // A default record still counts as held: its presence gets the field written, whatever its
    // values are.
    system.conditions().anacoustic = condition_record_t{};
    system.conditions().loss = 2;
    system.conditions().dkfh = std::pair{0.25f, 0.75f};
    system.conditions().stw = 1;
    system.turns.set_immediate_steps({player->id});
    system.rewards.note_lyki(3);
    system.rewards.note_lyki(11);
    system.rewards.note_lyriki(5);
    // The marks are held by the stage and not by the system, so they are set on the fixture's
    // recording stage.
    battle_kit::recording_stage_of(system).marks = {player->id};
    system.population.add_lower(*data::find_unitinf(battle_kit::lower_stone), {3, 3}, 0, 0);
    return system;
  }
};

TEST_F(BackupFieldsTest, EveryFieldComesBackAsItWasWritten)
{
  const system_t& system = full_battle();
  // Both the single fields and the backup are taken before the release, after which the reference
  // to the system must not be used.
  const auto written = each_field(system);
  const std::vector<std::uint8_t> backup = document_of(system, backup_fields().size());
  battle_release();
  data::game_data_store().battle = backup;
  ASSERT_TRUE(battle_restore_data());
  const system_t* restored = running_system();
  ASSERT_NE(restored, nullptr);
  const auto again = each_field(*restored);
  // Without this comparison a field missing on both sides would pass as equal.
  const std::vector<std::uint8_t> empty = document_of(*restored, 0);
  ASSERT_EQ(again.size(), written.size());
  for (std::size_t i = 0; i < written.size(); ++i) {
    EXPECT_NE(written[i].second, empty) << written[i].first << " is written by the full battle";
    EXPECT_EQ(again[i].second, written[i].second) << written[i].first;
  }
}

TEST_F(BackupFieldsTest, ABackupCutShortInsideAnyFieldIsRefused)
{
  // Decoding a save has to run the battle's own check, which is what refuses the cut backups
  // below.
  scoped_install<data::saved_battle_check_t> check(data::saved_battle_check(), battle_saved_battle_check());
  const system_t& system = full_battle();
  const std::vector<std::uint8_t> whole = document_of(system, backup_fields().size());
  // Where each field ends in the whole backup: past the bytes it shares with
  // a document that stops after that field.
  std::vector<std::pair<std::string, std::size_t>> ends;
  for (std::size_t n = 1; n <= backup_fields().size(); ++n) {
    const std::vector<std::uint8_t> upto = document_of(system, n);
    // The shorter document parts from the whole one where its object closes and the whole one goes
    // on with the next field. For the last field the two are equal, and the end is the size of the
    // whole backup.
    const auto shared = std::mismatch(upto.begin(), upto.end(), whole.begin(), whole.end()).first - upto.begin();
    ends.emplace_back(backup_fields()[n - 1].key, std::size_t(shared));
  }
  battle_release();
  // Wraps the first bytes of the backup in a well-formed save, so that the damage lies inside the
  // battle member and the save around it still parses.
  const auto save_with = [&](std::size_t size) {
    tdx_writer_t root = tdx_writer_begin_object();
    root.key("battle");
    root.binary(whole.data(), whole.data() + size);
    std::vector<std::uint8_t> save;
    root.finish(save);
    return save;
  };
  // The uncut backup has to be accepted first, otherwise the refusals below would prove nothing.
  const std::vector<std::uint8_t> taken = save_with(whole.size());
  ASSERT_TRUE(data::decode_game_data(taken.data(), taken.data() + taken.size()));
  ASSERT_TRUE(battle_has_restore());
  // The accepted battle is still waiting in the store; left there, it would make
  // `battle_has_restore` true after a refused save.
  data::game_data_store().battle.clear();
  for (const auto& [key, end] : ends) {
    SCOPED_TRACE(key);
    ASSERT_LE(end, whole.size());
    // One byte less than the field needs, the smallest cut that falls inside it.
    const std::vector<std::uint8_t> save = save_with(end - 1);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(data::decode_game_data(save.data(), save.data() + save.size()));
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("saved battle: the battle is cut short or unreadable"), std::string::npos) << err;
    EXPECT_FALSE(battle_has_restore());
    data::game_data_store().battle.clear();
  }
}

}  // namespace
}  // namespace tobiro::battle
