/*
 * Turns a key down and its modifiers into a window command id by scanning one fixed table for the
 * first exact match.
 */
#include "shell/accelerators.h"

#include "platform/input/virtual_keys.h"
#include "shell/menu_commands.h"

namespace {

// The function key codes are consecutive, so f(4) is F1 + 3, the code of F4.
constexpr int f(int n) { return vk::F1 + n - 1; }

// F4 and F12 appear twice, told apart by Alt and Control. A letter's virtual-key code is its
// capital, hence 'I'.
constexpr accelerator_t table[] = {
    {f(1), false, false, false, IDM_DISGUISE},    {f(3), false, false, false, IDM_SKIP_MODE},
    {f(4), false, false, false, IDM_AUTO_MODE},   {f(5), false, false, false, IDM_BACKLOG},
    {f(6), false, false, false, IDM_SYSTEM_MENU}, {f(7), false, false, false, 41011},
    {f(8), false, false, false, 41012},           {f(9), false, false, false, 41013},
    {f(10), false, false, false, 41014},          {f(11), false, false, false, 41015},
    {f(12), false, false, false, IDM_SCREENSHOT}, {f(12), false, true, false, IDM_SCREENSHOT_POST},
    {f(4), true, false, false, IDM_EXIT},         {vk::RETURN, true, false, false, IDM_TOGGLE_SCREEN},
    {'I', false, false, true, IDM_FRAME_OVERLAY},
};

}  // namespace

std::span<const accelerator_t> main_accelerators() { return table; }

UINT accelerator_command(int key, bool alt, bool control, bool shift)
{
  // All three modifiers must agree, so Shift+F1 finds nothing and gives 0.
  for (const accelerator_t& a : table)
    if (a.key == key && a.alt == alt && a.control == control && a.shift == shift) return a.command;
  return 0;
}
