/*
 * Finds the skill behind an item or a handling command, asks io to preview its reach and appends
 * the drawing to the balloon's parts. Goods and handling commands use the aimed preview, other
 * stacks the one in append_skill_targets. When no skill is found the parts stay unchanged.
 */
#include "camp/lists/skill_target_parts.h"

#include "game_data/record_queries.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/item_record.h"
#include "camp/camp_system.h"
#include "camp/io.h"
#include "camp/lists/skill_balloon.h"
#include "camp/viewers/balloon_viewer.h"

namespace tobiro::camp {
namespace {

constexpr std::int32_t kGoodsType = 6;
// Indexed by command minus kFirstHandlingCommand, so the order is fixed: command 87 gives index 1,
// 0x10000029.
constexpr std::int32_t kHandlingSkills[] = {0x10000020, 0x10000029, 0x1000002A};

// The balloon goes translucent while the drawing reaches under it.
void append_aimed(system_t& system, const io_t::target_preview_t& preview, parts_t& parts)
{
  append_balloon_parts(system, parts, {preview.drawing, preview.reaches_down});
}

bool identified_stack(const data::item_t& item) { return !item.individual() && item.is_identified(); }

}  // namespace

void append_item_skill_targets(system_t& system, const data::item_t& item, parts_t& parts)
{
  // The record is tested before its type is read below.
  if (item.id == 0 || !item.record || !item.is_identified()) return;
  const info::skillinf_t* skill = data::find_skillinf(item.id);
  if (!skill) return;
  if (item.record->type == kGoodsType)
    append_aimed(system, system.io->skill_targets_at(*skill, nullptr), parts);
  else if (!item.individual())
    append_skill_targets(system, parts, skill);
}

void append_handling_targets(system_t& system, std::int32_t command, const data::item_t& item, parts_t& parts)
{
  const std::int32_t at = command - kFirstHandlingCommand;
  if (at < 0 || at >= std::int32_t(std::size(kHandlingSkills))) return;
  const info::skillinf_t* skill = data::find_skillinf(kHandlingSkills[at]);
  if (!skill) return;
  // Null for an individual or unidentified item, or one without a skill; the handling skill is
  // then previewed without an item skill.
  const info::skillinf_t* item_skill = identified_stack(item) ? data::find_skillinf(item.id) : nullptr;
  append_aimed(system, system.io->skill_targets_at(*skill, item_skill), parts);
}

}  // namespace tobiro::camp
