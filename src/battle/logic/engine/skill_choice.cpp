/*
 * Chooses a skill and a facing for a unit and carries out the use, trying candidates until one
 * goes through. Each call builds one run: preparation copies the unit's skill list and filters,
 * extends and orders it, then a loop picks a candidate, rolls its rate, searches a facing and
 * executes. A candidate that fails a step is dropped and the loop goes on; the first nonzero
 * answer of a use ends it. The steps share the candidate list and the copied random streams, so
 * preparation has to come first. The streams in the AI memory advance only after a use that went
 * through.
 */
#include "battle/logic/engine/skill_choice.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
#include <numeric>
#include <set>

#include "battle/logic/actions/effect_records.h"
#include "battle/logic/actions/summon_draws.h"
#include "battle/logic/actions/unit_terms.h"
#include "battle/logic/class_cast.h"
#include "battle/logic/engine/alternative_skill.h"
#include "battle/logic/engine/ai_streams.h"
#include "battle/logic/engine/balanced_pick.h"
#include "battle/logic/engine/banned_skills.h"
#include "battle/logic/engine/choice_services.h"
#include "battle/logic/engine/facing_ranking.h"
#include "battle/logic/engine/facing_search.h"
#include "battle/logic/engine/relocation_queries.h"
#include "battle/logic/actions/skill_bytes.h"
#include "battle/logic/grid_queries.h"
#include "battle/logic/range_table.h"
#include "battle/logic/skill_use.h"
#include "battle/logic/unit_reach.h"
#include "battle/logic/unit_view.h"
#include "battle/logic/actions/use_order.h"
#include "battle/logic/use_permission.h"
#include "battle/system/battle_system.h"
#include "battle/unit/npc_unit.h"
#include "dungeon/grid.h"
#include "dungeon/rogue_map.h"
#include "game_data/records/skill_records.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/random_draws.h"

namespace tobiro::battle::logic {

namespace {

using candidates_t = std::vector<data::skill_reference_t>;

// A skill list with this reach skips the reach check altogether, since preparation asks for one
// only below this value.
constexpr std::int32_t unlimited_reach = 0x7FFFFFFF;

// A reference without an entry reads as id 0, which the plain choice and the special fallback both
// refuse.
std::int32_t id_of(const data::skill_reference_t& c) { return c.entry ? c.entry->skill_id : 0; }
// The rate is a percentage: 100 or more is a sure roll before passives change it.
float rate_of(const data::skill_reference_t& c) { return c.entry ? c.entry->factor : 0.0f; }
const info::skillinf_t* record_of(const data::skill_reference_t& c)
{
  // Null for a missing entry or an unknown id. Preparation drops such candidates before the
  // ordering, which dereferences the result unchecked.
  return c.entry ? data::find_skillinf(c.entry->skill_id) : nullptr;
}

bool special(const info::skillinf_t& r) { return skill_bit(r, 84, 7) || skill_bit(r, 80, 6); }
bool offensive(const info::skillinf_t& r) { return skill_bit(r, 84, 5); }
bool supportive(const info::skillinf_t& r) { return skill_bit(r, 84, 4); }

const info::unitinf_t* unit_record(const battle::unit_t& unit)
{
  // The record in effect goes before the unit's own. Both may be null, and the flag tests below
  // then answer false.
  return unit.current_record ? unit.current_record : unit.record;
}
bool unit_byte69(const battle::unit_t& unit, std::uint8_t bit)
{
  const info::unitinf_t* r = unit_record(unit);
  return r && (r->flags69 & bit) != 0;
}
bool unit_byte74_bit4(const battle::unit_t& unit)
{
  const info::unitinf_t* r = unit_record(unit);
  return r && (r->flags74 & 0x10u) != 0;
}

// Right and bottom edges are exclusive and diagonals count like straight lines. With a user on
// [5,6) and reach 2, an area starting at 7 passes (7 < 8) and one starting at 8 does not. The
// 64-bit reach keeps the sums from overflowing when it is very large.
bool within_reach(const h_rect_t<int>& area, const h_rect_t<int>& user, std::int64_t reach)
{
  return area.left < user.right + reach && user.left - reach < area.right && area.top < user.bottom + reach &&
         user.top - reach < area.bottom;
}

bool is_boss(const unit::unit_t& unit) { return kind_flags(unit) & 0x02u; }

// The preparation of one call: the candidates, the opening skill and the
// copies of the streams.
struct prepared_t {
  candidates_t candidates;
  std::int32_t reach = 0;
  // Id of the skill that opens the battle for the unit, 0 for none. It passes its roll without a
  // draw and waives the reach and sight checks.
  std::int32_t opening = 0;
  bool passive_26 = false;
  // Lets the ordering clear the remembered last skill by chance; bosses lose this permission
  // again.
  bool forget_allowed = false;
  bool current_facing_first = false;
  std::vector<std::int32_t> facings;
  // All choosing draws from these copies, so a run that ends without a use leaves the streams in
  // the AI memory where they were.
  generator_t choice_copy;
  generator_t roll_copy;
};

class choice_run_t {
 public:
  // The AI memory is null for a user that is not an NPC, so each access to it needs a test first.
  // The other arguments are kept as references and must outlive the run.
  choice_run_t(order_list_t& orders, std::shared_ptr<act::action_t>& order, const std::shared_ptr<unit::unit_t>& user,
               unit::unit_t& foe, warpable_t& relocation, const ai_choice_t& choice)
      : orders_(orders),
        order_(order),
        user_(user),
        foe_(foe),
        relocation_(relocation),
        choice_(choice),
        ai_(class_cast<unit::npc_unit_t>(user.get()) ? &static_cast<unit::npc_unit_t&>(*user).ai_memory() : nullptr)
  {
  }

  std::int32_t run();

 private:
  // A prescribed facing counts as forced too. Forced runs look at one facing, take the search
  // result without ranking and accept only skills of effect kind 2 from plain users.
  bool forced() const { return choice_.force || choice_.request.facing != -1; }
  void trace(const char* step) const
  {
    if (choice_.trace && choice_.trace->candidates) choice_.trace->candidates(step, p_.candidates);
  }
  // A unit without a system reads as turn 0, which still counts as the opening.
  std::int32_t turn() const { return user_->system ? std::int32_t(user_->system->turns.block().e4) : 0; }
  bool prepare();
  void substitute_skills();
  bool reach_check();
  bool sight_check() const;
  void order_candidates();
  std::optional<std::size_t> choose_candidate() const;
  bool roll(const data::skill_reference_t& candidate, const info::skillinf_t& record);
  std::int32_t aim(const info::skillinf_t& record, aim_map_t& aim, facing_search_result_t& found);
  std::int32_t execute(const info::skillinf_t& record, std::int32_t facing, const aim_map_t& aim,
                       const facing_search_result_t& found);
  subjects_seen_t subjects_callback() const;

  order_list_t& orders_;
  std::shared_ptr<act::action_t>& order_;
  // A share of its own, so the user stays alive through the follow-ups and the memory updates even
  // if its own use takes it off the map.
  std::shared_ptr<unit::unit_t> user_;
  unit::unit_t& foe_;
  warpable_t& relocation_;
  const ai_choice_t& choice_;
  ai_t* ai_;
  prepared_t p_;
  // Empty unless the relocation is fixed. Holding the record here keeps it alive for the whole
  // run, so asking for it again would not make a second one.
  std::shared_ptr<warping_t> warping_;
  // Candidates point at these entries, so they must not move while more are added. A deque keeps
  // its elements in place on push_back; a vector could reallocate and leave the pointers dangling.
  std::deque<info::skill_entry_t> made_entries_;
  // Shared by the rankings of all candidates in one run.
  ai_verdict_cache_t verdicts_;
};

// Whether an opponent stands within the reach of the list. For a boss it may also change the list:
// with nobody in reach, the boss goes on with only the skills that have bit 0 of byte 78, if it
// has some.
bool choice_run_t::reach_check()
{
  unit::unit_t& user = *user_;
  const h_rect_t<int>& area = user.area();
  if (kind_flags(user) != 0) {
    if (!is_marked(foe_) && within_reach(foe_.area(), area, p_.reach)) return true;
    if (user.system && user.system->registry.chain().walk([&](const std::shared_ptr<battle::unit_t>& u) {
          return !is_marked(*u) && within_reach(unit_area(*u), area, p_.reach);
        }))
      return true;
    if (!is_boss(user)) return false;
    std::erase_if(p_.candidates, [](const data::skill_reference_t& c) {
      const info::skillinf_t* r = record_of(c);
      return !r || !skill_bit(*r, 78, 0);
    });
    return !p_.candidates.empty();
  }
  // The prepared destination stands in for the check when the relocation is fixed, and users
  // without this party flag are not checked.
  if (relocation_.fixed || !(party_flags(user) & 0x02u)) return true;
  if (!user.system) return false;
  return std::any_of(user.system->registry.units().begin(), user.system->registry.units().end(),
                     [&](const auto& entry) {
                       const auto* u = class_cast<const unit::unit_t>(entry.second.get());
                       // A forced use counts marked units as well; otherwise they are passed over,
                       // as on the other side.
                       return u && kind_flags(*u) != 0 && alive(*u) && !is_fixed(*u) &&
                              within_reach(u->area(), area, p_.reach) && (forced() || !is_marked(*u));
                     });
}

bool choice_run_t::sight_check() const
{
  unit::unit_t& user = *user_;
  // Sight matters only if some candidate has a range other than the default attack range; a list
  // without one passes at once.
  const bool asks = std::any_of(p_.candidates.begin(), p_.candidates.end(), [](const data::skill_reference_t& c) {
    const info::skillinf_t* r = record_of(c);
    return r && r->linked_id != default_attack_range;
  });
  if (!asks || !user.system) return true;
  const unit::sight_t sight = user.sight_range();
  const h_rect_t<int>& area = user.area();
  const std::int32_t room = tile_of(floor_of(user), {area.left, area.top}).room - 1;
  const auto near = [&](const battle::unit_t& other) {
    return !is_marked(other) && unit_near(user, other, room, {sight.cells, false});
  };
  if (const auto player = user.system->player_unit(); player && near(*player)) return true;
  return user.system->registry.chain().walk([&](const std::shared_ptr<battle::unit_t>& u) { return near(*u); });
}

// Passive 123 trades skills for others on a floor, or while a unit of
// some record is (or is not) about: an entry removes the skills of its
// second value and brings in a reference to its third, which is enabled
// unless every skill it replaced was disabled.
void choice_run_t::substitute_skills()
{
  unit::unit_t& user = *user_;
  // Both 0 and the unset marker mean that an entry leaves the value empty.
  const auto unset = [](std::int32_t v) { return v == 0 || v == info::skill_param_unset; };
  const auto record_about = [&](std::int32_t id) {
    if (!user.system) return false;
    return std::any_of(user.system->registry.units().begin(), user.system->registry.units().end(),
                       [&](const auto& entry) {
                         const auto* u = class_cast<const unit::unit_t>(entry.second.get());
                         return u && alive(*u) && u->record && u->record->id == id;
                       });
  };
  // Collected apart and appended at the end, so a later entry cannot remove what an earlier one
  // brought in.
  std::vector<data::skill_reference_t> substitutes;
  user.passive_query(info::passive_skill_substitutes, [&](const info::passiveinf_t& p) {
    bool applies = false;
    // The mode is stored as a float; adding 0.1 before the cut keeps a value such as 1.99999 from
    // turning into mode 1.
    switch (std::int32_t(p.factor + 0.1f)) {
      case 0:
        applies = true;
        break;
      case 1:
        // Bits 16 to 23 of the floor word are compared with the low byte of the first value: a
        // word of 0x00050000 matches 5.
        applies = user.system &&
                  ((user.system->strata.floor_state().word >> 16) & 0xFFu) == (std::uint32_t(p.target1) & 0xFFu);
        break;
      case 2:
        applies = record_about(p.target1);
        break;
      case 3:
        applies = !record_about(p.target1);
        break;
      default:
        break;
    }
    if (!applies || (unset(p.target2) && unset(p.target3))) return false;
    std::uint8_t enabled = 1;
    // An entry that finds nothing to remove still brings in its third value, enabled.
    if (!unset(p.target2)) {
      bool removed = false;
      bool any_enabled = false;
      std::erase_if(p_.candidates, [&](const data::skill_reference_t& c) {
        if (id_of(c) != p.target2) return false;
        removed = true;
        any_enabled = any_enabled || c.enabled != 0;
        return true;
      });
      if (removed) enabled = any_enabled ? 1 : 0;
    }
    if (unset(p.target3)) return false;
    // One field carries two levels: the low 16 bits are the lower, the high 16 bits the upper.
    // 0x00630001 gives levels 1 to 99.
    const auto second = std::uint32_t(p.skill_id);
    made_entries_.push_back({p.target3, std::int16_t(second & 0xFFFFu), std::int16_t(second >> 16), p.addend});
    substitutes.push_back({&made_entries_.back(), 0, enabled});
    return false;
  });
  p_.candidates.insert(p_.candidates.end(), substitutes.begin(), substitutes.end());
}

// False ends the run before a skill is tried. The order of the filters matters: substitutes join
// before the once-only, ban and situation filters and so pass through them, while the members of a
// skill group join after these.
bool choice_run_t::prepare()
{
  unit::unit_t& user = *user_;
  // Has to precede the next line, because making the record of a fixed candidate moves the unit at
  // once.
  if (!relocation_.unrestricted && !warpable_valid_for(relocation_, user)) return false;
  if (relocation_.fixed) warping_ = warping_of(relocation_);
  p_.passive_26 = user.has_passive(info::passive_confused);
  const unit::skill_list_t& list = user.skill_list(unit_reach);
  // A copy, so that dropping candidates leaves the unit's own list alone.
  p_.candidates = list.items;
  p_.reach = list.reach;
  trace("skills");
  if (relocation_.fixed) keep_relocation_skills(p_.candidates);
  if (choice_.force || (choice_.request.facing != -1 && choice_.request.special_only))
    std::erase_if(p_.candidates, [](const data::skill_reference_t& c) {
      const info::skillinf_t* r = record_of(c);
      return !r || !special(*r);
    });

  trace("relocation and special");
  substitute_skills();
  trace("substitution");

  if (turn() <= 1 && user.has_passive(info::passive_opening_skill) && ai_) {
    // A separate copy: the draws for the opening skill do not shift the later rolls, whose copy is
    // taken from the stream afresh below.
    generator_t copy = roll_stream(*ai_);
    for (const info::passiveinf_t* p : user.passive_records(info::passive_opening_skill)) {
      const bool listed = p->target1 != 0 && std::any_of(p_.candidates.begin(), p_.candidates.end(),
                                                         [&](const auto& c) { return id_of(c) == p->target1; });
      // The first listed skill whose chance comes up wins, so the order of the passive records
      // counts. Skills missing from the list cost no draw.
      if (listed && Xorshift::chance(p->addend, copy)) {
        p_.opening = p->target1;
        break;
      }
    }
  }
  if (ai_ && is_boss(user) && user.has_passive(info::passive_once_only_skills)) {
    std::set<std::int32_t> once_only;
    for (const info::passiveinf_t* p : user.passive_records(info::passive_once_only_skills))
      once_only.insert(p->target1);
    once_only_flag(*ai_) = true;
    // Being named by the passive is not enough: the id must also stand in the AI memory's set, so
    // a skill not yet entered there remains usable.
    std::erase_if(p_.candidates, [&](const data::skill_reference_t& c) {
      return once_only.contains(id_of(c)) && once_only_ids(*ai_).contains(id_of(c));
    });
  }
  trace("once-only");
  drop_banned_skills(user, p_.candidates);
  trace("bans");
  // Bit 6 of byte 77 ties a skill to situation 1 and bit 7 to situation 2. In situation 1 a skill
  // with bit 7 goes and one with neither bit stays; one with both goes in either. Situation 0
  // filters nothing.
  if (choice_.situation != 0)
    std::erase_if(p_.candidates, [&](const data::skill_reference_t& c) {
      const info::skillinf_t* r = record_of(c);
      return r &&
             ((skill_bit(*r, 77, 6) && choice_.situation != 1) || (skill_bit(*r, 77, 7) && choice_.situation != 2));
    });
  // While the foe's hug is set, a skill goes as soon as one of its effect records is of kind 2.
  if ((party_flags(user) & 0x02u) && foe_.hug)
    std::erase_if(p_.candidates, [](const data::skill_reference_t& c) {
      const info::skillinf_t* r = record_of(c);
      if (!r) return false;
      const auto effects = skill_effect_records(*r);
      return std::any_of(effects.begin(), effects.end(), [](const auto* e) { return e->effect_kind == 2; });
    });

  trace("situation and hold");
  // Units with this bit skip the reach and sight checks here, and the permission tests in the main
  // loop.
  const bool plain_user = !unit_byte69(user, 0x40);
  if (plain_user && p_.reach < unlimited_reach && p_.opening == 0 && !reach_check()) return false;
  if (plain_user && kind_flags(user) != 0 && !is_boss(user) && p_.opening == 0 && !sight_check()) return false;

  if (ai_) {
    p_.choice_copy = choice_rng(*ai_);
    p_.roll_copy = roll_stream(*ai_);
  }
  // For users with this bit, the first candidate of effect kind 40 is replaced by up to four
  // skills that it names. Further ones of that kind stay as they are.
  if (unit_byte69(user, 0x80)) {
    const auto group = std::find_if(p_.candidates.begin(), p_.candidates.end(), [](const auto& c) {
      const info::skillinf_t* r = record_of(c);
      return r && r->effect_kind == 40;
    });
    if (group != p_.candidates.end()) {
      // Copied before the erase, which invalidates the iterator; the rate, levels and value are
      // still needed for the members.
      const data::skill_reference_t removed = *group;
      const info::skillinf_t& r = *record_of(removed);
      p_.candidates.erase(group);
      const std::int32_t ids[] = {r.first_param, r.int_params[0], r.int_params[1], r.int_params[2]};
      for (std::size_t i = 0; i < 4; ++i) {
        if (ids[i] == 0 || ids[i] == info::skill_param_unset) continue;
        // Each member takes the group's rate times its own factor; NaN means no factor. A group
        // rate of 60 with factor 0.5 gives 30.
        float rate = rate_of(removed);
        if (!std::isnan(r.real_params[i])) rate *= r.real_params[i];
        made_entries_.push_back({ids[i], removed.entry->low_level, removed.entry->high_level, rate});
        p_.candidates.push_back({&made_entries_.back(), removed.value, 1});
      }
    }
  }
  trace("reach, sight and groups");
  // The ordering and the main loop dereference the records of candidates, so those without one
  // must be gone by now.
  std::erase_if(p_.candidates, [](const data::skill_reference_t& c) { return record_of(c) == nullptr; });
  // Repeated because substitutes and group members joined after the first pass.
  if (relocation_.fixed) keep_relocation_skills(p_.candidates);
  order_candidates();
  trace("order");
  return true;
}

void choice_run_t::order_candidates()
{
  unit::unit_t& user = *user_;
  candidates_t& list = p_.candidates;
  // Two bits of the copied stream's state are read without a draw: 0 keeps the order, 2 reverses
  // it, 1 and 3 shuffle.
  switch ((p_.choice_copy.words[1]) & 0x03u) {
    case 0:
      break;
    case 2:
      std::reverse(list.begin(), list.end());
      break;
    default:
      shuffle_with(list, p_.choice_copy);
  }
  p_.forget_allowed = user.has_passive(info::passive_special_first);
  // The plain choice passes special skills over, so this mostly settles which special skill the
  // fallback in the main loop meets first.
  if (p_.forget_allowed)
    std::stable_partition(list.begin(), list.end(), [](const auto& c) { return skill_bit(*record_of(c), 84, 7); });
  // Moves skills with bit 6 of byte 80 ahead of an earlier one with bit 7 of byte 84. With A
  // having the latter and B the former, [A, x, B] becomes [B, x, A]; a further such C after them
  // then trades places with A again.
  if (unit_byte74_bit4(user) && list.size() >= 2) {
    std::optional<std::size_t> a;
    for (std::size_t i = 0; i < list.size(); ++i) {
      const info::skillinf_t& r = *record_of(list[i]);
      if (skill_bit(r, 84, 7)) {
        a = i;
      } else if (skill_bit(r, 80, 6) && a) {
        std::swap(list[*a], list[i]);
        a = i;
      }
    }
  }
  if (is_boss(user)) {
    // For a boss, skills with a rate of 100 or more go to the front in their old order, except
    // those with bit 7 of byte 84.
    std::stable_partition(list.begin(), list.end(),
                          [](const auto& c) { return rate_of(c) >= 100.0f && !skill_bit(*record_of(c), 84, 7); });
    p_.forget_allowed = false;
  }
  // A threshold of 2 keeps skills without a rate in the list; otherwise only those with bit 7 of
  // byte 84 survive at 0.
  if (choice_.repeat_threshold != 2)
    std::erase_if(list, [](const auto& c) { return rate_of(c) <= 0.0f && !skill_bit(*record_of(c), 84, 7); });
  // Avoids using the same skill twice running. With threshold 2 a lone candidate stays; with 1 it
  // goes and the list may end up empty. The clamp to 0 keeps a negative threshold from becoming a
  // huge unsigned number.
  if (ai_ && list.size() >= std::size_t(std::max(choice_.repeat_threshold, 0)) && last_skill(*ai_) != 0) {
    const std::int32_t last = last_skill(*ai_);
    std::erase_if(list, [&](const auto& c) { return id_of(c) == last; });
    // Writes to the AI memory itself, so the last skill stays forgotten even if this run uses
    // nothing.
    if (p_.forget_allowed && Xorshift::chance(0.2, p_.choice_copy)) last_skill(*ai_) = 0;
  }

  // A fixed relocation outranks a requested facing, and that outranks the facing a forced user
  // already has.
  if (relocation_.fixed) {
    p_.facings = {relocation_.second_edge.value};
  } else if (choice_.request.facing != -1) {
    p_.facings = {choice_.request.facing};
  } else if (forced()) {
    p_.facings = {user.dir};
  } else {
    p_.facings = {0, 1, 2, 3, 4, 5, 6, 7};
    shuffle_with(p_.facings, p_.choice_copy);
    if (party_flags(user) != 0) {
      // Party units try their present facing first: with facing 4, a shuffled [2, 7, 4, ...]
      // becomes [4, 7, 2, ...]. Other units leave this to the search through the flag below.
      const auto it = std::find(p_.facings.begin(), p_.facings.end(), user.dir);
      if (it != p_.facings.end()) std::iter_swap(p_.facings.begin(), it);
    } else {
      p_.current_facing_first = !p_.passive_26;
    }
  }
}

// Index of the next candidate, or empty when only special skills or none are left, which sends the
// main loop to its fallback. Supportive skills go before offensive ones wherever they stand in the
// list; list order decides within each kind.
std::optional<std::size_t> choice_run_t::choose_candidate() const
{
  const candidates_t& list = p_.candidates;
  const auto first = [&](auto&& test) -> std::optional<std::size_t> {
    for (std::size_t i = 0; i < list.size(); ++i)
      if (const info::skillinf_t* r = record_of(list[i]); r && test(list[i], *r)) return i;
    return std::nullopt;
  };
  if (is_boss(*user_))
    if (auto i = first([](const auto&, const auto& r) { return skill_bit(r, 78, 0); })) return i;
  const auto plain = [](const data::skill_reference_t& c, const info::skillinf_t& r,
                        bool (*kind)(const info::skillinf_t&)) { return id_of(c) != 0 && kind(r) && !special(r); };
  if (forced())
    return first([&](const auto& c, const auto& r) { return plain(c, r, offensive) && r.effect_kind == 2; });
  if (auto i = first([&](const auto& c, const auto& r) { return plain(c, r, supportive); })) return i;
  return first([&](const auto& c, const auto& r) { return plain(c, r, offensive); });
}

// Whether the candidate passes its chance. The opening skill and a boss's skills with bit 0 of
// byte 78 pass without a draw.
bool choice_run_t::roll(const data::skill_reference_t& candidate, const info::skillinf_t& record)
{
  unit::unit_t& user = *user_;
  if (id_of(candidate) == p_.opening) return true;
  if (is_boss(user) && skill_bit(record, 78, 0)) return true;
  double p = rate_of(candidate) / 100.0;
  // Passives add to the fraction, once per count: a rate of 30 with an addend of 0.1 counted twice
  // gives 0.3 + 0.2 = 0.5.
  for (const auto& [entry, count] : user.passive_entries(info::passive_skill_rate))
    if (entry->target1 == id_of(candidate)) p += double(count) * entry->addend;
  std::uint32_t rate = 100;
  if (user.has_passive(info::passive_special_first) && !special(record)) {
    bool physical = false;
    bool magical = false;
    for (const info::skillinf_t* e : skill_effect_records(record)) {
      if (e->effect_kind == 2) ((e->first_param & 0x02) ? magical : physical) = true;
      if (e->effect_kind == 3 && e->int_params[1] == 2) physical = true;
      if (e->effect_kind == 3 && e->int_params[1] == 4) magical = true;
      if (physical && magical) break;
    }
    bool first_entry = true;
    for (const info::passiveinf_t* entry : user.passive_records(info::passive_special_first)) {
      if (entry->target1 != 0 && !user.has_condition(entry->target1)) continue;
      // The first entry that applies replaces the default of 100, and from then on the highest
      // value wins. Entries of 40 and 70 give 70, turning a chance of 0.5 into 0.35. If no entry
      // applies, 100 leaves the chance unchanged.
      if (first_entry) rate = 0;
      first_entry = false;
      // A skill that is both physical and magical takes the physical value; one that is neither
      // takes the third.
      const std::uint32_t value = std::uint32_t(physical ? entry->target2 : magical ? entry->target3 : entry->skill_id);
      rate = std::max(rate, value);
    }
  }
  p = double(rate) * p / 100.0;
  // Only a boss's open chances go through the balanced pick; a chance of 0 or less, or 1 or more,
  // is left to the plain roll.
  if (is_boss(user) && ai_ && p > 0.0 && p < 1.0) return balanced_pick(pick_memory(*ai_), p, 1.0 - p, p_.roll_copy);
  return Xorshift::chance(p, p_.roll_copy);
}

// The facing for the skill, or -1 when there is none. A forced run returns before the ranking and
// leaves the aim map empty, so its use starts without a target.
std::int32_t choice_run_t::aim(const info::skillinf_t& record, aim_map_t& aim, facing_search_result_t& found)
{
  facing_search_t search({*user_, record, foe_, relocation_, p_.facings, forced(), choice_.request.facing,
                          p_.current_facing_first, p_.passive_26, &p_.choice_copy});
  found = search.search();
  if (forced()) return found.facing;
  facing_ranking_t ranking({*user_, foe_, record, relocation_, verdicts_, p_.passive_26, found.nearest_only,
                            user_->sight_range(), found.facing_free});
  if (!choice_.trace || !choice_.trace->facings) return ranking.rank(found.options, aim);
  // Copied first because the ranking works on the options in place and the trace wants them before
  // and after.
  const facing_options_t searched = found.options;
  const std::int32_t facing = ranking.rank(found.options, aim);
  choice_.trace->facings(record.skill_id, searched, found.options, facing);
  return facing;
}

// A prescribed facing that checks the remembered aim forgets it when the
// use touched nothing on its cell; a forced use that touched only the user
// notes the turn.
subjects_seen_t choice_run_t::subjects_callback() const
{
  if (!ai_) return {};
  ai_t& ai = *ai_;
  const facing_request_t& request = choice_.request;
  // No check is needed when the request clears the aim anyway, or when no aim is remembered (-1).
  if (request.facing != -1 && request.check_aim && !request.clear_aim && aim_record(ai).second != -1)
    return [&ai](const std::vector<std::unique_ptr<act::subject_t>>& subjects) {
      const std::uint32_t width = stratum::current_floor_width();
      // The remembered cell is an index counted row by row: on a floor 56 wide, 115 is x 3, y 2. A
      // width of 0 or an index off the floor skips the division, and the aim is then forgotten as
      // not struck.
      const std::int64_t index = aim_record(ai).first;
      const bool on_floor = width != 0 && index >= 0 && index < std::int64_t(stratum::current_floor_cells());
      const std::int32_t x = on_floor ? std::int32_t(index % width) : 0;
      const std::int32_t y = on_floor ? std::int32_t(index / width) : 0;
      const bool struck = on_floor && std::any_of(subjects.begin(), subjects.end(), [&](const auto& s) {
                            return s->area.left <= x && x < s->area.right && s->area.top <= y && y < s->area.bottom;
                          });
      if (!struck) aim_record(ai) = {};
    };
  if (choice_.force) {
    const std::int32_t user_id = user_->id;
    const std::int32_t now = turn();
    return [&ai, user_id, now](const std::vector<std::unique_ptr<act::subject_t>>& subjects) {
      // Also true for an empty list, so a forced use that touched nobody notes the turn as well.
      if (std::all_of(subjects.begin(), subjects.end(), [&](const auto& s) { return s->unit_id == user_id; }))
        self_only_turn(ai) = now;
    };
  }
  return {};
}

// Answers 0 when the use did not come about; memory, follow-ups and streams are then left alone
// and the main loop tries another skill.
std::int32_t choice_run_t::execute(const info::skillinf_t& record, std::int32_t facing, const aim_map_t& aim,
                                   const facing_search_result_t& found)
{
  unit::unit_t& user = *user_;
  if (choice_.pending) choice_.pending->reset();
  user.dir = facing;
  std::shared_ptr<unit::unit_t> target;
  // The aim map does not own its units: a target that is gone locks to null and the use starts
  // without one.
  if (const auto it = aim.find(facing); it != aim.end()) target = it->second.lock();
  skill_use_t use(&record, 0, target, false);
  const info::skillinf_t* follow =
      skill_bit(record, 80, 1) ? choice_services()->follow_up_skill(record, user) : nullptr;
  // Bit 0x01 marks the first use of a chain and 0x02 the last. A lone skill gets 0x03; with one
  // follow-up the first gets 0x01 and the follow-up 0x02.
  std::uint8_t announcement = 0x01 | (follow ? 0 : 0x02);
  use_inputs_t inputs;
  inputs.forced = skill_bit(record, 87, 6) || forced();
  inputs.announcement = announcement;
  inputs.given_target = found.preferred;
  inputs.passive_modes = found.modes;
  inputs.relocation = warping_;
  inputs.subjects_seen = subjects_callback();
  std::uint8_t stray = 0;
  const std::int32_t answer = execute_skill(orders_, order_, user_, stray, use, inputs);
  if (answer == 0) return 0;

  if (ai_) {
    if (choice_.request.clear_aim) aim_record(*ai_) = {};
    // Only skills worth avoiding next time are remembered. Special skills, those with bit 0 of
    // byte 76 and, except for bosses, offensive ones store 0, which excludes nothing in the next
    // run.
    const bool forget = special(record) || skill_bit(record, 76, 0) || (offensive(record) && !is_boss(user));
    last_skill(*ai_) = forget ? 0 : record.skill_id;
  }
  for (const info::skillinf_t* current = follow; current && alive(user);) {
    // Looked up before the current skill is executed, because the announcement must already tell
    // whether it is the last.
    const info::skillinf_t* next = choice_services()->follow_up_skill(*current, user);
    skill_use_t chained(current, 0, {}, false);
    const precheck_flags_t prechecks = use_prechecks(user, chained);
    announcement = std::uint8_t((announcement & ~0x03) | (next ? 0 : 0x02));
    use_inputs_t more;
    more.prechecks = &prechecks;
    more.forced = skill_bit(*current, 87, 6);
    more.announcement = announcement;
    more.given_target = found.preferred;
    std::shared_ptr<act::action_t> chained_order;
    std::uint8_t chained_stray = 0;
    // The answer is not looked at: a follow-up that fails does not stop the chain, and the caller
    // gets the answer of the first use.
    execute_skill(orders_, chained_order, user_, chained_stray, chained, more);
    current = next;
  }
  if (ai_) {
    // One step each, however many draws the copies took, so the next run starts from a new state.
    choice_rng(*ai_).discard(1);
    roll_stream(*ai_).discard(1);
  }
  return answer;
}

std::int32_t choice_run_t::run()
{
  if (!prepare()) return 0;
  unit::unit_t& user = *user_;
  const bool plain_user = !unit_byte69(user, 0x40);
  // Every pass either returns or removes one candidate, so the loop ends.
  while (!p_.candidates.empty()) {
    std::optional<std::size_t> chosen = choose_candidate();
    if (chosen) {
      const info::skillinf_t& r = *record_of(p_.candidates[*chosen]);
      if (!roll(p_.candidates[*chosen], r)) {
        p_.candidates.erase(p_.candidates.begin() + std::ptrdiff_t(*chosen));
        continue;
      }
      // A skill with this bit gives way to a special one while a target is in sight. It stays in
      // the list, so it may be picked and rolled again once the special skill has been dropped.
      if (!forced() && skill_bit(r, 80, 4) && choice_services()->sight_target(user, user.sight_range())) chosen.reset();
    }
    if (!chosen) {
      // Special offensive skills are the last resort and are taken in list order without a roll.
      // If there is none, the run ends even though other candidates may remain.
      for (std::size_t i = 0; i < p_.candidates.size() && !chosen; ++i)
        if (const info::skillinf_t* r = record_of(p_.candidates[i]);
            r && id_of(p_.candidates[i]) != 0 && offensive(*r) && special(*r))
          chosen = i;
      if (!chosen) return 0;
    }
    // Works on the index chosen in this pass, which is stale after the erase, so the loop must
    // start over right after it.
    const auto drop = [&] { p_.candidates.erase(p_.candidates.begin() + std::ptrdiff_t(*chosen)); };
    const info::skillinf_t* record = record_of(p_.candidates[*chosen]);
    if (!record) {
      drop();
      continue;
    }
    // A skill that names alternatives stands for one of them, unless it has
    // follow-ups: then it is used itself and its alternative follows it.
    if (auto* npc = class_cast<unit::npc_unit_t>(&user); npc && !skill_bit(*record, 80, 1))
      if (const info::skillinf_t* alternative = resolve_alternative_skill(*record, *npc)) record = alternative;
    // Tested on the alternative where one was chosen, not on the skill that names it. A boss's
    // skills with bit 0 of byte 78 are exempt, as are users that are not plain.
    if (plain_user && !(is_boss(user) && skill_bit(*record, 78, 0)) &&
        (!warpable_allows(relocation_, *record) || !unit_may_use(user, *record) ||
         (forced() && record->effect_kind != 2))) {
      drop();
      continue;
    }
    aim_map_t aimed;
    facing_search_result_t found;
    const std::int32_t facing = aim(*record, aimed, found);
    if (facing == -1) {
      drop();
      continue;
    }
    if (const std::int32_t answer = execute(*record, facing, aimed, found); answer != 0) return answer;
    drop();
  }
  return 0;
}

}  // namespace

// Returns the answer of the use that went through, or 0 when the user is null or no candidate
// worked. The relocation may be changed: a fixed one gets its record made here.
std::int32_t ai_use_skill(order_list_t& orders, std::shared_ptr<act::action_t>& order,
                          const std::shared_ptr<unit::unit_t>& user, unit::unit_t& foe, warpable_t& relocation,
                          const ai_choice_t& choice)
{
  if (!user) return 0;
  return choice_run_t(orders, order, user, foe, relocation, choice).run();
}

}  // namespace tobiro::battle::logic
