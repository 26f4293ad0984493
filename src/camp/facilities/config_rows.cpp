/*
 * Adds the way out of a configuration menu and decodes the integer payloads its rows carry.
 */
#include "camp/facilities/config_rows.h"

#include "camp/viewers/description_basics.h"
#include "camp/io.h"
#include "runtime/widget/menu.h"

namespace tobiro::camp {
namespace {

constexpr std::int32_t kBack = 43;

}  // namespace

void add_back_row(widget::menu::menu_t& menu, io_t& io, std::int32_t payload)
{
  if (io.in_battle())
    menu.add_close_button(any::CAny::FromInt(payload));
  else
    menu.add_item(ui_text(kBack), any::CAny::FromInt(payload), 0xFFFFFFFFu, 0);
}

std::int32_t payload_int(const any::CAny& payload, bool& integer)
{
  // Both integer kinds are accepted. Otherwise the result is 0, so only the flag tells a real 0
  // from a failure.
  integer = payload.kind() == any::CAny::Integer2 || payload.kind() == any::CAny::Integer3;
  return integer ? payload.AsInt() : 0;
}

}  // namespace tobiro::camp
