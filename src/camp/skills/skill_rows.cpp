/*
 * Works out what the skill lists display from skill ids and their records. The top byte of an id
 * decides whether a skill is locked or belongs to the second group, while flag bits in the record
 * decide how it registers and what its columns show. The text functions return an empty optional
 * where a row has no column. skill_list_rows fixes the order of rows and headings, and
 * skill_list_row_count works from the list sizes alone.
 */
#include "camp/skills/skill_rows.h"

#include <algorithm>

#include "game_data/record_queries.h"
#include "game_data/records/floor_records.h"
#include "game_data/records/skill_records.h"
#include "game_data/static_tables.h"
#include "camp/viewers/description_basics.h"
#include "foundation/format.h"
#include "script/script_variables.h"

namespace tobiro::camp {
namespace {

constexpr std::uint32_t kLockedKind = 0x13;
constexpr std::uint32_t kSecondGroupKind = 0x14;
constexpr std::uint8_t kRegistersAsAny = 0x80;  // byte 84
constexpr std::uint8_t kRepositions = 0x20;     // byte 82
constexpr std::uint8_t kRateHidden = 0x20;      // byte 80
constexpr std::uint8_t kFreeSkills = 0x02;      // byte 192 of the difficulty
constexpr std::int32_t kNegativeCostText = 169;
constexpr std::int32_t kRateHiddenText = 137;
constexpr std::int32_t kSecondGroupText = 193;
constexpr std::int32_t kPairText = 194;

// The cast to unsigned comes before the shift so that a high bit is not extended as a sign. Id
// 0x1000002C gives kind 0x10.
std::uint32_t kind_of(std::int32_t skill_id) { return static_cast<std::uint32_t>(skill_id) >> 24; }

// The signed byte at offset 4 of the record.
std::int32_t cost_of(const info::skillinf_t& record)
{
  // Only the low byte counts, read as signed: 0x0010 is a cost of 16, while 0x00FF is -1 and so
  // shows the negative-cost text.
  return static_cast<std::int8_t>(static_cast<std::uint16_t>(record.reserved04) & 0xFFu);
}

std::int32_t partner_of(std::int32_t player)
{
  if (player == 10) return 20;
  return player == 20 ? 10 : 0;
}

}  // namespace

std::int32_t skill_entry_id(const data::skill_list_entry_t& entry)
{
  // The skill wins when an entry has both pointers set.
  if (entry.skill) return entry.skill->skill_id;
  return entry.pair ? entry.pair->skill_id : 0;
}

bool registers_as_any(const info::skillinf_t& record) { return (record.flags84 & kRegistersAsAny) != 0; }

bool repositions(const info::skillinf_t& record) { return (record.flags82 & kRepositions) != 0; }

bool is_locked_skill(std::int32_t skill_id) { return kind_of(skill_id) == kLockedKind; }

data::shortcut_key_t skill_row_key(std::int32_t skill_id)
{
  // Tested before the record is looked up, so a locked skill gets the empty key even if its record
  // has the registration flag.
  if (is_locked_skill(skill_id)) return {};
  const info::skillinf_t* record = data::find_skillinf(skill_id);
  if (record != nullptr && registers_as_any(*record)) return {kAnySkillKey, 0};
  return {skill_id, 0};
}

bool skill_costs_waived()
{
  const std::int32_t difficulty = GetScriptVariable("Difficulty");
  // Difficulty 0 means no waiver and skips the table lookup.
  return difficulty != 0 && (data::find_difficultyinf(difficulty).flags & kFreeSkills) != 0;
}

std::optional<std::u16string> skill_cost_text(std::int32_t skill_id, bool costs_waived)
{
  if (is_locked_skill(skill_id)) return std::nullopt;
  const info::skillinf_t* record = data::find_skillinf(skill_id);
  // This comes before the sign test, so a waived skill shows 0 even when its cost is negative. An
  // id without a record shows 0 as well.
  if (record == nullptr || costs_waived) return u"   0";
  const std::int32_t cost = cost_of(*record);
  if (cost < 0) return ui_text(kNegativeCostText);
  return format_wide(u"   %d", cost);
}

std::optional<std::u16string> deviltry_rate_text(std::int32_t skill_id)
{
  const info::skillinf_t* record = data::find_skillinf(skill_id);
  if (record == nullptr) return std::nullopt;
  // The flag is tested before the rank, so a flagged record with rank 0 still shows the text
  // instead of an empty column.
  if ((record->flags80 & kRateHidden) != 0) return ui_text(kRateHiddenText);
  if (record->rank == 0) return std::nullopt;
  // Rank 7 is padded to three places and reads "  7%" after the leading spaces.
  return format_wide(u"   %3d%s", static_cast<std::int32_t>(record->rank), u"%");
}

std::vector<skill_list_row_t> skill_list_rows(std::span<const std::int32_t> learnable,
                                              std::span<const std::int32_t> pairs, std::int32_t current_player)
{
  std::vector<skill_list_row_t> rows;
  for (std::int32_t id : learnable)
    if (kind_of(id) != kSecondGroupKind) rows.push_back({id, {}});
  const auto second = [](std::int32_t id) { return kind_of(id) == kSecondGroupKind; };
  // The heading is added only when at least one skill belongs under it. Both passes over learnable
  // keep the given order within their group.
  if (std::any_of(learnable.begin(), learnable.end(), second)) {
    rows.push_back({0, ui_text(kSecondGroupText)});
    for (std::int32_t id : learnable)
      if (second(id)) rows.push_back({id, {}});
  }
  if (!pairs.empty()) {
    // For player 10 the heading names 20, and the other way round.
    rows.push_back({0, format_checked(ui_text(kPairText), name_text(partner_of(current_player)))});
    for (std::int32_t id : pairs) rows.push_back({id, {}});
  }
  return rows;
}

std::int32_t skill_list_row_count(std::size_t learnable, std::size_t pairs, bool in_battle)
{
  // Five learnable and two pair skills outside a battle give 5 + 2 + 1 + 1 = 9, the extra lines
  // being the back row and the pair heading. Twenty learnable skills are cut to 15.
  const std::size_t lines = learnable + pairs + (in_battle ? 0 : 1) + (pairs == 0 ? 0 : 1);
  return static_cast<std::int32_t>(std::min<std::size_t>(15, lines));
}

std::vector<std::int32_t> repositioning_skills()
{
  std::vector<std::int32_t> ids;
  for (const info::skillinf_t& record : data::skill_table().records())
    if (repositions(record)) ids.push_back(record.skill_id);
  return ids;
}

}  // namespace tobiro::camp
