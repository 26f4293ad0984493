/*
 * Owns the single title state; pointers from TitleState must not be kept across CreateTitleState
 * or DestroyTitleState.
 */
#include "system_menus/title/title_state.h"

namespace {

std::unique_ptr<title_state> g_state;

}  // namespace

title_state* TitleState() { return g_state.get(); }

void CreateTitleState() { g_state = std::make_unique<title_state>(); }

void DestroyTitleState() { g_state.reset(); }

void ResetTitlePointer(title_state& state)
{
  state.hover = state.pressed = state.selected = state.chosen = state.last_chosen = -1;
}
