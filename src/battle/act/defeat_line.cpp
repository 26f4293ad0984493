/*
 * Composes the log line for a fallen unit in a fixed order: choose the text, put in the fallen
 * unit's name, then, for the defeated-by text alone, set the colour and fill in the defeater's
 * name. The object test comes first, so an object's line ignores the reason.
 */
#include "battle/act/defeat_line.h"

#include "battle/logic/actions/use_order.h"
#include "game_data/records/unit_records.h"
#include "game_data/text/bt_text.h"

namespace tobiro::battle::act {

namespace {

constexpr std::uint32_t text_broken = 146;
constexpr std::uint32_t text_defeated_by = 249;
constexpr std::uint32_t text_gone = 111;
constexpr std::uint32_t text_fell = 112;
constexpr std::uint32_t names_group = 1;
constexpr std::int32_t reason_defeated_by = 2;

// Bit 17 of the record's flag word: the unit is an object that breaks.
bool is_object(const info::unitinf_t* record) { return record && (record->flags70 & 0x02u) != 0; }

std::uint32_t text_of(std::int32_t reason)
{
  // Reason 2 gives text 249, reason 3 and above text 111, and reason 1 and below text 112.
  if (reason == reason_defeated_by) return text_defeated_by;
  return reason > reason_defeated_by ? text_gone : text_fell;
}

}  // namespace

std::u16string defeat_text(const fallen_entry_t& fallen, const action_t& action)
{
  const std::uint32_t id = is_object(fallen.record) ? text_broken : text_of(fallen.dead_reason);
  bt_message_t text = bt_text_plain(id);
  bt_message_put_unit_coloured(text, static_cast<std::uint32_t>(fallen.record_id), bt_colour_unit);
  if (id == text_defeated_by) {
    const subject_t& defeater = fallen.culprit ? *fallen.culprit : action.user_subject;
    bt_message_put_col(text, (defeater.unit_flags & 0xFFu) != 0 ? bt_colour_party : bt_colour_unit);
    // The copy supplies the terminated string that c_str hands on; a view need not end in a null
    // character.
    const std::u16string name(bt_text_view(names_group, static_cast<std::uint32_t>(defeater.record_id)));
    bt_text_replace_tag(text, bt_tag_str, name.c_str(), nullptr);
  }
  return std::move(text.body);
}

}  // namespace tobiro::battle::act
