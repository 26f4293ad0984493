/*
 * Puts a running script engine at a save point under the system menu and swaps the menu's
 * surroundings for ones a test can steer and read. Sounds and open-period notices go into two
 * file-level lists, which sounds() and notices() hand over and empty. Keys go in through input_,
 * and frame() steps the menu process by hand. SetUp drains the event queue and clears the lists
 * before a test starts; TearDown closes the pages first, while the recorder, listener and input
 * object are still in place.
 */
#include "system_menu_fixture.h"

#include "platform/posted_messages.h"
#include "runtime/system_menu_listeners.h"
#include "script/system_flags.h"
#include "shell/pointer_glide.h"
#include "shell/process.h"
#include "system_menus/save/save_game.h"
#include "system_menus/system_menu/menu_environment.h"
#include "system_menus/system_menu/page_stack.h"
#include "system_menus/system_menu_page/system_menu_install.h"

#include <SDL.h>

#include <cstring>

namespace {

std::string g_sounds;
std::vector<std::pair<bool, bool>> g_notices;

class sound_recorder final : public system_sound_t {
 public:
  void play(const char16_t* name) override
  {
    if (!g_sounds.empty()) g_sounds += ' ';
    for (const char16_t* c = name; *c; ++c) g_sounds += static_cast<char>(*c);
  }
};
sound_recorder g_recorder;
system_sound_t* g_saved_player = nullptr;

void record_notice(bool opening, bool changed, void*, int32_t) { g_notices.emplace_back(opening, changed); }

}  // namespace

void system_menu_test::SetUp()
{
  InstallSystemMenu();
  save_game_test::SetUp();
  // A save point: saves from here on hold this record.
  const std::u16string title = u"Chapter";
  BuildSaveData(&title, nullptr);
  SDL_InitSubSystem(SDL_INIT_EVENTS);
  posted();
  g_sounds.clear();
  g_notices.clear();
  // install hands back the player it replaces, which TearDown needs to put it back.
  g_saved_player = &system_sound().install(g_recorder);
  AddSystemMenuListener(record_notice, nullptr);
  g_input = &input_;
  SetSystemFlag(SaveEnable, 1);
  SetSystemFlag(LoadEnable, 1);
  SetSystemFlag(RestartEnable, 1);
  StoreSystemFlagValue(DisableSystemMenu, 0);
}

void system_menu_test::TearDown()
{
  CloseAllPages();
  // A key move on a page may have set the pointer gliding to the new cursor:
  // the next test's pointer must stay where it puts it.
  CancelPointerGlide();
  RemoveSystemMenuListener(record_notice, nullptr);
  g_input = nullptr;
  system_sound().install(*g_saved_player);
  StoreSystemFlagValue(DisableSystemMenu, 0);
  posted();
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
  save_game_test::TearDown();
}

int system_menu_test::frame()
{
  CProcess* process = CProcess::Find("SystemMenu");
  // The process can end inside this Update, when a key answers the last box, so the pointer is not
  // used again afterwards.
  const int result = process ? process->Update(1.0 / 60) : -1;
  // Copying after the update makes a key that stays down look new for one frame only.
  std::memcpy(input_.previous_keys, input_.keys, sizeof input_.keys);
  return result;
}

void system_menu_test::tap(int vk)
{
  input_.keys[vk] = 0x80;
  frame();
  input_.keys[vk] = 0;
  frame();
}

std::vector<std::pair<uint32_t, uintptr_t>> system_menu_test::posted()
{
  std::vector<std::pair<uint32_t, uintptr_t>> out;
  SDL_Event e;
  platform::window_message m;
  // This empties the whole SDL queue; events that are not posted window messages are dropped.
  while (SDL_PollEvent(&e))
    if (posted_message_of(e, m)) out.emplace_back(m.message, m.wparam);
  return out;
}

std::string system_menu_test::sounds() { return std::exchange(g_sounds, {}); }

std::vector<std::pair<bool, bool>> system_menu_test::notices() { return std::exchange(g_notices, {}); }
