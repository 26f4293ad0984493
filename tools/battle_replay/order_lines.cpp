/*
 * Describes an order by its runtime type: the class name opens the line, and a chain of casts then
 * picks the fields to add for turn ends, moves, actions and toppable orders. The first cast that
 * matches decides, and an order matching none of them gives its class name alone. The text depends
 * only on the order passed in, which is read and never changed.
 */
#include "order_lines.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "battle/act/toppable.h"
#include "battle/logic/actions/use_order.h"
#include "battle/logic/engine/step_primitives_move_order.h"

namespace {

using namespace tobiro::battle;

// The class name without its namespaces.
std::string class_name(const act::order_t& order)
{
  // On a reference to a polymorphic class typeid names the object's actual class, not order_t.
  const std::type_info& type = typeid(order);
  int status = 0;
  // The demangler allocates its result with malloc, so it has to be released with free, not
  // delete.
  const std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                         std::free);
  // If demangling fails, the raw mangled name is printed instead.
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  // Cuts after the last "::", so "tobiro::battle::act::move_t" becomes "move_t".
  if (const std::size_t colon = name.rfind("::"); colon != std::string::npos) name.erase(0, colon + 2);
  return name;
}

std::string field(const char* name, long long value) { return std::string(" ") + name + "=" + std::to_string(value); }

// A subject's id, with the HP it went from and to when the use changed it
// (whole HP; a fraction is dropped).
std::string subject_text(const act::subject_t& subject)
{
  std::string text = std::to_string(subject.unit_id);
  // For unit 3 going from 12.7 to 7.2 HP the text is "3(hp 12>7)"; without a change it is just
  // "3".
  if (subject.hp_change)
    text += "(hp " + std::to_string(static_cast<long long>(subject.hp_change->old_value)) + ">" +
            std::to_string(static_cast<long long>(subject.hp_change->new_value)) + ")";
  return text;
}

}  // namespace

std::string order_line(const act::order_t& order)
{
  std::string line = class_name(order);
  if (const auto* end = dynamic_cast<const act::turnend_t*>(&order))
    return line + field("reset_move", end->reset_move) + field("pc_turn", end->pc_turn);
  if (const auto* move = dynamic_cast<const act::move_t*>(&order))
    return line + field("unit", move->unit) + field("to", move->cell_x) + "," + std::to_string(move->cell_y) +
           field("dir", move->direction);
  if (const auto* action = dynamic_cast<const act::action_t*>(&order)) {
    line += field("user", action->user_id) + field("motion", action->motion_id) + field("dir", action->user_dir) +
            field("result", action->result) + " subjects=";
    // Empty entries are skipped and commas go only between printed subjects; with none printed the
    // field reads "-", so it is never blank.
    std::string subjects;
    for (const auto& subject : action->subjects)
      if (subject) {
        if (!subjects.empty()) subjects += ',';
        subjects += subject_text(*subject);
      }
    return line + (subjects.empty() ? "-" : subjects);
  }
  if (const auto* toppable = dynamic_cast<const act::toppable_t*>(&order)) {
    // Further units follow the first, as in " unit=4 +5 +6".
    line += field("unit", toppable->unit);
    for (const std::int32_t unit : toppable->units) line += " +" + std::to_string(unit);
  }
  return line;
}
