/*
 * Keeps two process-wide values in function-local statics: a change counter handed out by
 * reference, and a one-entry cache of the summon list keyed by the valet count.
 */
#include "battle/system/summon_list.h"

#include "game_data/record_queries.h"

namespace tobiro::battle {

namespace {

struct shared_list_t {
  std::int32_t valet_count = 0;
  std::shared_ptr<const data::deviltry_list_t> list;
};

shared_list_t& shared_list()
{
  static shared_list_t shared;
  return shared;
}

}  // namespace

std::int32_t& party_change_count()
{
  static std::int32_t count = 0;
  return count;
}

std::shared_ptr<const data::deviltry_list_t> shared_summon_list(std::int32_t valet_count)
{
  shared_list_t& shared = shared_list();
  // The pointer test is needed beside the count: a cleared cache has count 0, which a request for
  // 0 valets would match.
  if (!shared.list || shared.valet_count != valet_count) {
    shared.list = std::make_shared<const data::deviltry_list_t>(data::deviltry_skill_list(valet_count));
    shared.valet_count = valet_count;
  }
  return shared.list;
}

void clear_shared_summon_list() { shared_list() = {}; }

}  // namespace tobiro::battle
