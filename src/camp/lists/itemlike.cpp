/*
 * Puts rows into a menu together with their payloads, tells plain ids from other payloads, and
 * holds two default answers of the plug-ins.
 */
#include "camp/lists/itemlike.h"

#include "camp/camp_system.h"
#include "camp/io.h"
#include "menu_toolkit/any_value.h"
#include "runtime/ui_sound.h"
#include "runtime/widget/menu.h"

namespace tobiro::camp {

void add_itemlike_row(widget::menu::menu_t& menu, std::unique_ptr<itemlike_data_t> row)
{
  if (!row) return;
  const std::u16string label = row->label();
  const std::u16string value = row->value_text().value_or(u"");
  const bool enabled = row->enabled();
  const std::uint32_t style = row->inset() ? kInsetStyle : 0;
  const std::uint32_t colour = row->colour(enabled);
  // The move empties the row pointer, so texts, style and colour are read before it. The payload
  // keeps the enabled state of this moment.
  row_payload_t payload{std::shared_ptr<const itemlike_data_t>(std::move(row)), enabled};
  menu.add_item_ex(label, value, any::CAny::FromObject(payload), colour, style, style | kValueStyle);
}

bool is_plain_id(const any::CAny& payload)
{
  return payload.kind() == any::CAny::Integer2 || payload.kind() == any::CAny::Integer3;
}

bool itemlike_plugin_t::in_battle() { return system->io && system->io->in_battle(); }

std::int32_t itemlike_plugin_t::on_command(std::int32_t, bool enabled, const inputter::state_t&)
{
  // An enabled command is handed back as not handled; a disabled one is used up here with the
  // refusal sound.
  if (enabled) return -2;
  ui_sound::play(u"se003");
  return 0;
}

}  // namespace tobiro::camp
