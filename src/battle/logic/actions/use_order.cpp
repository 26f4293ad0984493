/*
 * Collects what one skill use did and turns it into text lines for a log. Actions append
 * sub-orders and merge HP changes into subjects while the use runs; describe_order later walks the
 * finished record and calls each sub-order's describe. The order owns its subjects and sub-orders,
 * and the pointers and references handed out here point into them. Describing changes nothing, and
 * optional parts are printed only when set, so a quiet use gives a short text.
 */
#include "battle/logic/actions/use_order.h"

#include <climits>
#include <cmath>
#include <cstdio>

#include "battle/logic/actions/action_serial.h"
#include "foundation/utf_text.h"

namespace tobiro::battle::act {

namespace {

std::string ids_text(const std::vector<std::int32_t>& ids)
{
  std::string out;
  // The empty string doubles as the first-element test: 12 and 15 give "[12 15]", and no ids give
  // "[]".
  for (const std::int32_t id : ids) out += (out.empty() ? "[" : " ") + std::to_string(id);
  return out.empty() ? "[]" : out + "]";
}

std::string describe_damage(const damage_record_t& d)
{
  // The text starts with a space so that callers can append it straight after a word such as
  // "knocked".
  char text[96];
  std::snprintf(text, sizeof text, " %d: %g to %g%s%s", d.unit_id, d.hp_before, d.hp_after, d.down ? " down" : "",
                d.stopped ? " stopped" : "");
  return text;
}

std::string describe_subject(const subject_t& s)
{
  std::string line = "subject " + std::to_string(s.unit_id) + " state " + std::to_string(s.state);
  if (s.direction != -1) line += " dir " + std::to_string(s.direction);
  if (s.hp_change) {
    char hp[96];
    std::snprintf(hp, sizeof hp, " hp %g to %g of %g", s.hp_change->old_value, s.hp_change->new_value,
                  s.hp_change->max_hp);
    line += hp;
  }
  if (s.down) line += " down";
  if (s.survival_marker && s.survival_marker->shown) line += " survived";
  if (s.vitals) {
    const auto group = [&line](const char* name, const vital_group_t& g) {
      // INT_MIN in `before` means the value was never touched, so the group is left out; a touched
      // value prints even when its sum is 0.
      if (g.before != INT_MIN)
        line += std::string(" ") + name + " " + std::to_string(g.before) + " to " + std::to_string(g.after) + " (" +
                std::to_string(g.sum) + ")";
    };
    group("mp", s.vitals->mp);
    group("tp", s.vitals->tp);
    group("dp", s.vitals->dp);
  }
  if (!s.codes.empty()) line += " codes " + ids_text(s.codes);
  if (!s.marks.empty()) line += " marks " + ids_text(s.marks);
  if (s.no_effect) line += " no effect";
  if (!s.reactions.empty()) line += " reactions " + ids_text(s.reactions);
  if (s.instant_death) line += " instant death";
  if (s.turned_back) line += " turned back";
  if (s.self_ko_mark) line += " self ko";
  if (s.warped) line += " warped";
  if (s.capture_result) line += " captured " + std::to_string(s.capture_result);
  if (s.released) line += " released";
  if (s.knockback_damage) line += " knocked" + describe_damage(*s.knockback_damage);
  // Each pile-up node holds the next unit pushed along, so the walk follows the chain from the
  // first unit hit to the last and ends at null.
  for (const pileup_t* node = s.pileup.get(); node; node = node->pileup.get()) {
    line += " pileup " + std::to_string(node->id) + " from " + std::to_string(node->origin.x) + "," +
            std::to_string(node->origin.y) + " to " + std::to_string(node->area.left) + "," +
            std::to_string(node->area.top);
    if (node->first_damage) line += " dealt" + describe_damage(*node->first_damage);
    if (node->second_damage) line += " took" + describe_damage(*node->second_damage);
  }
  return line;
}

}  // namespace

// The variant joins the word without a space, so variant 4 prints as "log4" before the UTF-8 text.
std::string show_log_t::describe() const { return "log" + std::to_string(variant) + " " + u16_to_utf8(text); }

std::string actor_condition_so::describe() const
{
  return "icons " + std::to_string(unit) + " " + ids_text(passive32) + " " + ids_text(conditions);
}

std::string begin_hug_so::describe() const
{
  return "hug " + std::to_string(user_id) + " holds " + std::to_string(holder_id) + (flag ? " flagged" : "");
}

std::string refresh_actor_so::describe() const { return "refresh actor " + std::to_string(unit_id); }

std::string show_levelup_t::describe() const
{
  char text[160];
  std::snprintf(text, sizeof text, "levelup %d level %d at %d,%d hp %g of %g%s", unit, level, area.left, area.top,
                hp_value, hp_max, footer_kind ? " pinched" : "");
  return text;
}

std::string show_hp_t::describe() const
{
  char text[128];
  std::snprintf(text, sizeof text, "hp %d %g of %g%s", unit, hp_value, hp_max, footer_kind ? " pinched" : "");
  return text;
}

std::string effect_so::describe() const
{
  return "effect " + std::to_string(effect) + " at " + std::to_string(object_id);
}

std::string singly_so::describe() const
{
  return "singly " + std::to_string(singly) + " at " + std::to_string(object_id);
}

// Folds several changes into one record. Going 50 to 30 (change -20) and then 30 to 35 (change 5)
// leaves old 50, new 35 and delta -15. The maximum and the kind come from the latest call.
void subject_t::add_hp_change(double change, std::int32_t kind, double before, double after, double max)
{
  if (!hp_change) {
    // The fields are filled by position: the change is the first parameter but the fourth field,
    // after the maximum.
    hp_change = hp_change_t{before, after, max, change, false, kind};
    return;
  }
  // A NaN old value means the HP before is not known yet, so this call supplies it; a known one
  // must stay, as it is the HP before the whole use.
  if (std::isnan(hp_change->old_value)) hp_change->old_value = before;
  hp_change->new_value = after;
  hp_change->max_hp = max;
  hp_change->kind = kind;
  hp_change->delta += change;
}

suborder_t* action_t::push_suborder(std::unique_ptr<suborder_t> suborder)
{
  if (!suborder) return nullptr;
  suborders.push_back(std::move(suborder));
  // The pointer stays valid when the vector grows, because only the owning pointers move and not
  // the sub-order itself. It ends when the order drops the entry.
  return suborders.back().get();
}

void action_t::push_suborder_front(std::unique_ptr<suborder_t> suborder)
{
  // Two calls in a row end up reversed, the later one first.
  if (suborder) suborders.insert(suborders.begin(), std::move(suborder));
}

show_log_t& action_t::push_log(std::int32_t variant, std::u16string text)
{
  auto line = std::make_unique<show_log_t>(variant, std::move(text));
  // The serial is copied from the shared counter now, so a line pushed after the counter moves on
  // belongs to the next action.
  line->serial = logic::action_serial;
  // The reference is taken before the move empties `line`; the object stays where it is, so
  // callers can still change it after the push.
  show_log_t& out = *line;
  suborders.push_back(std::move(line));
  return out;
}

// Searches only `subjects`, so the user's own record in `user_subject` is not found through it.
// The order keeps ownership of the result.
subject_t* action_t::find_subject(std::int32_t unit_id)
{
  for (const auto& subject : subjects)
    if (subject->unit_id == unit_id) return subject.get();
  return nullptr;
}

std::vector<std::string> describe_order(const action_t& order)
{
  // The result line is written unconditionally, so the list is not empty even for a use that did
  // nothing.
  std::vector<std::string> lines{"result " + std::to_string(order.result)};
  if (order.user_dir_set) lines.push_back("user dir " + std::to_string(order.user_dir));
  if (order.repel_mark) lines.push_back("repelled");
  if (!order.outcome_codes.empty()) lines.push_back("codes " + ids_text(order.outcome_codes));
  const subject_t& own = order.user_subject;
  // Only an HP change, a reaction or the self-KO mark brings up the user's line; a user with
  // nothing but gained codes gets none, though those codes are printed once the line appears.
  if (own.hp_change || !own.reactions.empty() || own.self_ko_mark) lines.push_back("user " + describe_subject(own));
  for (const auto& subject : order.subjects) lines.push_back(describe_subject(*subject));
  for (const auto& suborder : order.suborders) lines.push_back(suborder->describe());
  if (order.drop_set)
    for (const item_entry_t& e : order.drop_set->entries)
      lines.push_back("item " + std::to_string(e.object_id) + " at " + std::to_string(e.cell.x) + "," +
                      std::to_string(e.cell.y) + " break " + std::to_string(e.break_kind));
  if (order.item_throw)
    lines.push_back(
        "thrown item " + std::to_string(order.item_throw->item_id) + " from " +
        std::to_string(order.item_throw->start_cell.x) + "," + std::to_string(order.item_throw->start_cell.y) + " to " +
        std::to_string(order.item_throw->landing_cell.x) + "," + std::to_string(order.item_throw->landing_cell.y));
  // The map is ordered by unit id, so these lines come in id order and not in the order of events.
  // One unit can give two lines, one for leaving and one for its display mode.
  for (const auto& [id, p] : order.participants) {
    if (p.doa != 0) lines.push_back("leaves " + std::to_string(id) + " reason " + std::to_string(p.dead_reason));
    if (p.display_mode != 0)
      lines.push_back("display " + std::to_string(id) + " mode " + std::to_string(p.display_mode));
  }
  return lines;
}

}  // namespace tobiro::battle::act
