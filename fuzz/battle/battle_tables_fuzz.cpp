// The battle's tables used row by row. An input is a table's name, a zero
// byte and the bytes of its file, which stand in for the demo's table of
// that name while the rows are read as the camp and the battle read them:
// the look-ups and rules over every table, the load of the demo's save with
// its battle check, and that battle restored and released.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/system/battle_lifecycle.h"
#include "demo_world.h"
#include "game_data/drop_tables.h"
#include "game_data/floor/floor_names.h"
#include "game_data/floor_summons.h"
#include "game_data/levels.h"
#include "game_data/record_queries.h"
#include "game_data/static_tables.h"
#include "game_data/store/buildup_prices.h"
#include "game_data/store/game_data_blob.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/item_prices.h"
#include "game_data/store/passive_map.h"
#include "game_data/store/storage_expansion.h"
#include "game_data/store/store_tdx.h"
#include "game_data/store/unit_passive_queries.h"
#include "game_data/unit_stats.h"
#include "platform/module.h"
#include "tlib/tdx_value.h"

namespace {

using namespace tobiro;

// The tables an input may stand in for.
constexpr std::array<std::string_view, 30> table_names{
    "btActor",           "btSingly",      "btEffect",         "btUnit",           "btGrow",
    "btLevel",           "btBuildUp",     "btSkill",          "btMaster",         "btShop",
    "btExchange",        "btPassive",     "btCondition",      "btDifficulty",     "btMaze",
    "btCapture",         "btDeviltry",    "btRemover",        "btRaceNo",         "btExpansion",
    "btFloorDorvani",    "btDropped",     "btDroppedkaeraz1", "btDroppedkaeraz2", "btDroppedkodoku1",
    "btDroppedveryeasy", "btDroppedeasy", "btDroppednormal",  "btDroppedhard",    "btDroppednightmare"};

constexpr std::array<std::int32_t, 9> levels{std::numeric_limits<std::int32_t>::min(), -1, 0, 1, 2, 50, 100, 32767,
                                             std::numeric_limits<std::int32_t>::max()};
// Stats grow one level at a time below a bound and in closed form above
// it; these few levels reach both and keep an input quick.
constexpr std::array<std::int32_t, 6> stat_levels{std::numeric_limits<std::int32_t>::min(), 0, 1, 2, 100,
                                                  std::numeric_limits<std::int32_t>::max()};

std::vector<std::uint8_t> read_bytes(const std::filesystem::path& path)
{
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void write_bytes(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size)
{
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
}

std::filesystem::path table_path(std::string_view name)
{
  const std::u16string& program = program_folder();
  return std::filesystem::path(std::string(program.begin(), program.end())) / "data" / (std::string(name) + ".dat");
}

// The demo's file of each table (named by its entry in table_names), read
// before an input first replaces it; none for a table the demo has no file
// of.
const std::optional<std::vector<std::uint8_t>>& demo_file(std::string_view name)
{
  static std::map<std::string_view, std::optional<std::vector<std::uint8_t>>> files;
  auto [at, added] = files.try_emplace(name);
  if (added && std::filesystem::exists(table_path(name))) at->second = read_bytes(table_path(name));
  return at->second;
}

void read_units()
{
  data::passive_map_t passives;
  for (const info::unitinf_t& unit : data::unit_table().records()) {
    (void)data::find_unitinf(unit.id);
    (void)data::item_category(unit);
    (void)data::item_value(unit, nullptr);
    (void)data::capture_for_unit(unit.id);
    (void)data::mutant_form_of(unit.race_id);
    (void)data::race_number_of(unit.id);
    for (std::int32_t level : stat_levels)
      for (int flags = 0; flags < 8; ++flags)
        (void)data::stats_at_level(unit, level, {(flags & 1) != 0, (flags & 2) != 0, (flags & 4) != 0});
    data::add_passive_source(unit.id, passives, 1);
  }
  (void)data::passive_stat_bonus(passives, data::stat_block_t{100.0, 10.0, 10.0, 10.0});
  (void)data::passive_hp_bonus(passives, 100.0);
  std::vector<std::int32_t> ids;
  for (const auto& shop : data::shop_table().records()) ids.push_back(shop.key());
  for (const auto& unit : data::unit_table().records()) ids.push_back(unit.id);
  for (std::int32_t variant : {0, 1}) (void)data::shop_goods_list(ids, variant);
}

void read_skills()
{
  std::vector<data::skill_reference_t> listed;
  for (const info::skillinf_t& skill : data::skill_table().records()) {
    (void)data::find_skillinf(skill.skill_id);
    (void)data::skill_records_of(skill.skill_id);
    (void)data::effect_is_hostile(skill);
    (void)data::remover_records_of(skill.skill_id);
  }
  for (const info::masterinf_t& master : data::master_table().records())
    for (std::int32_t level : levels) {
      std::vector<data::skill_reference_t> skills = data::masterinf_skills_in_range(master.id, level, level);
      std::sort(skills.begin(), skills.end(), data::skill_entry_order_less);
      data::drop_superseded_skills(skills);
      listed.insert(listed.end(), skills.begin(), skills.end());
    }
  data::drop_superseded_skills(listed);
  for (std::int32_t level : levels) (void)data::deviltry_skill_list(level);
  for (const info::conditioninf_t& condition : data::condition_table().records())
    (void)data::find_conditioninf(condition.key());
  for (const info::passiveinf_t& passive : data::passive_table().records()) (void)data::passive_records_of(passive.id);
}

void read_floors()
{
  for (const info::floorinf_t& floor : data::floor_table().records()) {
    for (std::int32_t id : {floor.id, floor.serial}) {
      (void)data::find_floorinf_by_id_or_serial(id);
      (void)data::find_boss_floor(id);
      (void)battle::floor_display_name(id);
      (void)battle::floor_display_name_ex(id);
    }
    (void)data::floor_summon_list(&floor);
  }
  for (std::int32_t level : levels) {
    const info::difficultyinf_t& difficulty = data::find_difficultyinf(level);
    for (std::int32_t table : {1, 2}) (void)data::difficulty_step_value(difficulty, table, level, 0);
  }
  for (std::int32_t d = -2; d <= 2; ++d) {
    for (std::int32_t level : levels) {
      (void)data::drop_candidates(level, d);
      (void)data::trap_candidates(level, d);
      (void)data::plain_id_candidates(level, d);
      for (std::int32_t side : {-1, 0, 1}) (void)data::stop_candidates(level, d, side);
      (void)data::periodic_all_ids(level, d);
    }
    data::for_each_drop_record(d, [d](const info::droppedinf_t& record) {
      (void)data::resolve_drop_record(record.id, d);
      for (std::int32_t level : levels) (void)data::drop_weight_at(record, level);
    });
  }
}

void read_levels()
{
  for (std::int32_t level : levels) {
    (void)data::exp_for_level(level);
    for (std::int32_t cap : {1, 100, 32767}) {
      data::level_state state;
      info::level_result_t result;
      data::apply_level_change(state, result, level, cap, false);
      data::set_experience(state, result, level, cap);
      data::clamp_experience(state, true);
    }
  }
  (void)data::buildup_prices();
  (void)data::expansion_index();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  install_demo_battle_world();
  static const std::vector<std::uint8_t> save = read_bytes(GAME_DEMO_BATTLE);
  const auto* zero = static_cast<const std::uint8_t*>(std::memchr(data, 0, size));
  if (zero == nullptr) return 0;
  const auto known = std::find(table_names.begin(), table_names.end(),
                               std::string_view(reinterpret_cast<const char*>(data), std::size_t(zero - data)));
  if (known == table_names.end()) return 0;
  const std::string_view name = *known;
  const std::optional<std::vector<std::uint8_t>>& demo = demo_file(name);
  write_bytes(table_path(name), zero + 1, std::size_t(data + size - (zero + 1)));

  data::reset_all();
  (void)data::decode_game_data(save.data(), save.data() + save.size());
  read_units();
  read_skills();
  read_floors();
  read_levels();
  data::game_data_store().battle.clear();
  tdx_cursor cursor = save.data();
  const tdx_value_t root = tdx_parse(cursor, save.data() + save.size(), false);
  if (root.is_object()) {
    const auto [begin, end] = data::tdx_bytes_member(root, astring_t{"battle"});
    data::game_data_store().battle.assign(begin, end);
    (void)battle::battle_restore_data();
    battle::battle_release();
  }
  data::reset_all();

  if (demo)
    write_bytes(table_path(name), demo->data(), demo->size());
  else
    std::filesystem::remove(table_path(name));
  return 0;
}
