/*
 * Puts the names of units and floor objects into battle messages by replacing a tag with the name
 * and a colour. Units are told apart by their type word, floor objects by class first and then by
 * record type.
 */
#include "battle/unit/message_names.h"

#include <string>

#include "battle/system/lower_objects.h"
#include "game_data/record_queries.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/item_names.h"
#include "game_data/store/item_record.h"

namespace tobiro::battle::unit {

bt_message_t& unit_message_name(bt_message_t& message, const battle::unit_t& unit)
{
  const std::uint32_t type_word = unit.type_word();
  // The low byte is tested first: 0x0104 has both bytes set and gets the party's colour.
  const char16_t* colour = (type_word & 0xFF) != 0     ? bt_colour_party
                           : (type_word & 0xFF00) != 0 ? bt_colour_unit
                                                       : bt_colour_end;
  const std::u16string name = unit.name();
  return bt_text_replace_tag(message, bt_tag_unit, name.c_str(), colour);
}

bt_message_t& bt_message_put_lower(bt_message_t& message, const battle::lower_t& lower)
{
  if (const auto* item = dynamic_cast<const litem_t*>(&lower)) return data::append_name(item->item, message);
  const std::u16string name = lower.name();
  // Without a record the type is 0, which matches no range below and ends at the uncoloured unit
  // tag.
  const std::int32_t type = lower.current_record ? lower.current_record->type : 0;
  if (type >= 6 && type <= 11) return bt_text_replace_tag(message, bt_tag_item, name.c_str(), bt_colour_item);
  if ((type >= 3 && type <= 5) || type == 12)
    return bt_text_replace_tag(message, bt_tag_trap, name.c_str(), bt_colour_trap);
  return bt_text_replace_tag(message, bt_tag_unit, name.c_str(), nullptr);
}

}  // namespace tobiro::battle::unit
