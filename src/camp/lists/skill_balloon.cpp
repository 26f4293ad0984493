/*
 * Adds the help balloon's parts for a skill row: the description comes from the system's balloon
 * viewer, the target cells from a preview drawing made by its io. Each function leaves the parts
 * as they were when its source is absent, the viewer for one and the record for the other.
 */
#include "camp/lists/skill_balloon.h"

#include "game_data/records/skill_records.h"
#include "game_data/store/shortcut_entries.h"
#include "camp/camp_system.h"
#include "camp/io.h"
#include "camp/viewers/balloon_viewer.h"
#include "camp/viewers/skill_description.h"

namespace tobiro::camp {

std::shared_ptr<void> append_skill_description(system_t& system, parts_t& parts, std::int32_t skill_id,
                                               const data::shortcut_key_t& key, const info::skillinf_t* record)
{
  if (!system.balloon_viewer) return nullptr;
  std::shared_ptr<void> token = describe_skill(*system.balloon_viewer, skill_id, key, record).token;
  // The list and the caller share this token.
  parts.push_back(token);
  return token;
}

void append_skill_targets(system_t& system, parts_t& parts, const info::skillinf_t* record)
{
  if (!record) return;
  const io_t::target_preview_t preview = system.io->skill_targets(*record);
  // The balloon goes translucent while the drawing reaches under it.
  append_balloon_parts(system, parts, {preview.drawing, preview.reaches_down});
}

}  // namespace tobiro::camp
