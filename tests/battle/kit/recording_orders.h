// A recording stand-in for the presentation orders the battle rules build:
// each order becomes one text line, so a test reads what would be shown and
// in which order.
#pragma once

#include <string>
#include <vector>

#include "battle/logic/presentation_orders.h"
#include "battle/system/lower_objects.h"
#include "foundation/utf_text.h"

namespace battle_kit {

// Joins a fixed word with the fields of an order and appends the result to one vector, so lines of
// different orders stay in call order. Lists of ids go through one helper that closes the line
// with them in brackets.
class recording_orders_t : public tobiro::battle::logic::order_sink_t {
 public:
  void log_line(const std::u16string& text, const std::vector<std::int32_t>& ids) override
  {
    lines.push_back("log " + u16_to_utf8(text) + ids_text(ids));
  }
  void show_dp(std::int32_t dp, const std::vector<std::int32_t>& ids) override
  {
    lines.push_back("dp " + std::to_string(dp) + ids_text(ids));
  }
  void level_up(const tobiro::battle::logic::level_up_order_t& o) override
  {
    lines.push_back("level " + std::to_string(o.unit_id) + " to " + std::to_string(o.level) + " kind " +
                    std::to_string(o.kind));
  }
  // The second list is not written, so a change in it alone leaves the line the same.
  void actor_condition(std::int32_t id, const std::vector<std::int32_t>& passive32,
                       const std::vector<tobiro::battle::unit::unit_t::passive95_t>&) override
  {
    lines.push_back("icons " + std::to_string(id) + ids_text(passive32));
  }
  void dead_to_hide(const tobiro::battle::logic::dead_to_hide_order_t& o) override
  {
    // Flags add a word only when set: unit 5, record 12, chained, value 0 gives "hide 5 record 12
    // chained value 0".
    lines.push_back("hide " + std::to_string(o.unit_id) + " record " + std::to_string(o.record_id) +
                    (o.chained ? " chained" : "") + (o.party_side ? " party" : "") + " value " +
                    std::to_string(o.value));
  }
  void del_unit_actor(std::int32_t id, double seconds, const std::vector<std::int32_t>& related) override
  {
    // std::to_string writes six decimals, so 0.5 seconds reads "after 0.500000".
    lines.push_back("del actor " + std::to_string(id) + " after " + std::to_string(seconds) + ids_text(related));
  }
  void show_dark() override { lines.push_back("dark"); }
  void drop(std::int32_t unit_id, std::shared_ptr<tobiro::battle::lower_t> floor_object) override
  {
    // Needs a non-null floor object; only its id outlives the call here.
    lines.push_back("drop " + std::to_string(floor_object->id) + " from " + std::to_string(unit_id));
  }

  std::vector<std::string> lines;

 private:
  static std::string ids_text(const std::vector<std::int32_t>& ids)
  {
    std::string out;
    // An empty out marks the first id, which opens the bracket: {4, 9} gives " [4 9]", and an
    // empty list gives no brackets.
    for (const std::int32_t id : ids) out += (out.empty() ? " [" : " ") + std::to_string(id);
    return out.empty() ? out : out + "]";
  }
};

}  // namespace battle_kit
