#include "system_menus/system_menu/save_load_flows.h"

#include "foundation/format.h"
#include "foundation/product_info.h"
#include "platform/message_box.h"
#include "platform/window_messages.h"
#include "script/message/voices.h"
#include "script/script_engine.h"
#include "script/scene/script_entry.h"
#include "shell/ui_text_string.h"
#include "shell/main_thread_requests.h"
#include "shell/main_window.h"
#include "shell/menu_commands.h"
#include "system_menus/save/save_game.h"
#include "system_menus/save/save_slots.h"
#include "system_menus/system_menu/menu_environment.h"
#include "system_menus/system_menu/message_box_page.h"

#include <SDL.h>
#include <lua.hpp>

#include <memory>
#include <string>

namespace {

constexpr size_t kSaveQuestionLength = 4096, kLoadQuestionLength = 1024;
constexpr int kInformation = 238, kWarning = 236;

// A question or notice text from the text table: formatted in the checked
// mode, since a loose file may replace it.
template <class... A>
std::u16string checked_text(size_t limit, const std::u16string& pattern, const A&... a)
{
  const tobiro::format::arg args[] = {tobiro::format::arg(a)...};
  std::u16string out;
  tobiro::format::format_checked_to(out, limit - 1, pattern, std::span(args, sizeof...(A)));
  return out;
}

std::u16string slot_title(int slot)
{
  if (slot < 0 || slot >= kSlotCount) return {};
  const SlotRecord& record = Slots().records[static_cast<size_t>(slot)];
  return record.valid ? std::u16string(record.header.title) : std::u16string();
}

bool slot_valid(int slot) { return slot >= 0 && slot < kSlotCount && Slots().records[static_cast<size_t>(slot)].valid; }

void notice(bool group, int text, int caption, std::function<void(int)> callback = {})
{
  const std::u16string body = ui_text_string(ui_text_table::saveload, text);
  const std::u16string title = ui_text_string(ui_text_table::system, caption);
  OpenMessageBox(group, body.c_str(), title.c_str(), MB_OK, std::move(callback));
}

// What sets a save apart from a load once the player has said yes.
struct slot_operation {
  UINT command_base;
  int (*run)(UINT command_id);
  const char* done_hook;
  const char16_t* done_sound;
  int lowest_done_notice;  // the notice level from which success is shown
  int done_text, failed_text;
  void (*after_failure_notice)(int answer);
};

const slot_operation kSaving = {
    .command_base = kSaveCommandBase,
    .run = [](UINT id) { return SaveGameData(id, true); },
    .done_hook = "post_save",
    .done_sound = u"se001",
    .lowest_done_notice = 0,
    .done_text = 2,
    .failed_text = 3,
    .after_failure_notice = nullptr,
};

const slot_operation kLoading = {
    .command_base = kLoadCommandBase,
    .run =
        [](UINT id) {
          const int result = LoadGameData(id);
          if (result == kSaveDone || result == kRestoreFailed) MarkMenuChanged();
          return result;
        },
    .done_hook = "post_load",
    .done_sound = nullptr,
    .lowest_done_notice = 1,
    .done_text = 32,
    .failed_text = 33,
    .after_failure_notice = [](int) { PostMainThreadRequest(WM_COMMAND, IDM_RESTART_SCRIPT, 0); },
};

struct slot_request {
  const slot_operation* operation;
  int slot;
  UINT command_id;
  bool group;
  int notice_level;
  SaveLoadCallback callback;

  void operator()(int answer) const
  {
    if (answer != IDYES) {
      if (callback) callback(-1);
      PlaySystemSound(u"se002");
      return;
    }
    const slot_operation& o = *operation;
    const UINT id = command_id ? command_id : (slot < kSlotCount ? o.command_base + UINT(slot) : 0);
    const int result = o.run(id);
    if (callback) callback(result);
    if (result == kSaveDone) {
      PlaySystemVoice(o.done_hook, o.done_sound);
      if (notice_level >= o.lowest_done_notice) notice(group, o.done_text, kInformation);
      return;
    }
    PlaySystemSound(u"se003");
    notice(group, o.failed_text, kWarning, o.after_failure_notice);
  }
};

// The window goes out of sight while the farewell voice plays.
void hide_main_window()
{
  if (SDL_Window* window = main_window::window_sdl()) SDL_HideWindow(window);
}

}  // namespace

std::u16string OverwriteQuestion(const std::u16string& pattern, const std::u16string& title, int number,
                                 const std::u16string& old_title)
{
  return checked_text(kSaveQuestionLength, pattern, title, number, old_title);
}

bool PlaySystemVoice(const char* hook, const char16_t* default_sound)
{
  bool handled = false;
  ScriptEngine* engine = CurrentScriptEngine();
  if (lua_State* L = engine ? engine->lua.state : nullptr) {
    const int top = lua_gettop(L);
    lua_getglobal(L, "system_voice");
    if (lua_istable(L, -1)) {
      lua_getfield(L, -1, hook);
      if (lua_isfunction(L, -1)) {
        int handler = 0;
        if (engine->lua.handler != LUA_NOREF && engine->lua.handler != LUA_REFNIL) {
          lua_rawgeti(L, LUA_REGISTRYINDEX, engine->lua.handler);
          lua_insert(L, -2);
          handler = lua_gettop(L) - 1;
        }
        if (lua_pcall(L, 0, LUA_MULTRET, handler) == 0) {
          if (handler) lua_remove(L, handler);
          handled = lua_gettop(L) - top > 0 && lua_toboolean(L, -1) != 0;
        }
      }
    }
    lua_settop(L, top);
  }
  if (!handled && default_sound) PlaySystemSound(default_sound);
  return handled;
}

void SaveAndNotify(int slot, UINT command_id, bool group, int ask, int notice_level, SaveLoadCallback callback)
{
  slot_request request{&kSaving, slot, command_id, group, notice_level, std::move(callback)};
  LoadSlotHeaders(false);
  if (ask >= 0 && slot >= 0 && slot < kFirstAutoSlot && slot_valid(slot)) {
    PlaySystemVoice("pre_save", nullptr);
    PlaySystemSound(u"se001");
    const std::u16string text = OverwriteQuestion(ui_text_string(ui_text_table::saveload, 1),
                                                  NormalSaveRecord().header.title, slot + 1, slot_title(slot));
    OpenMessageBox(group, text.c_str(), GetProductTitle().c_str(), kQuietBox | MB_YESNO, request);
    return;
  }
  PlaySystemVoice("pre_save_no_ask", nullptr);
  request(IDYES);
}

void LoadAndNotify(int slot, UINT command_id, bool group, int ask, int notice_level, SaveLoadCallback callback)
{
  slot_request request{&kLoading, slot, command_id, group, notice_level, std::move(callback)};
  LoadSlotHeaders(false);
  if (ask >= 0 && slot >= 0 && slot < kFirstAutoSlot) {
    PlaySystemVoice("pre_load", nullptr);
    PlaySystemSound(u"se001");
    const std::u16string text =
        checked_text(kLoadQuestionLength, ui_text_string(ui_text_table::saveload, 31), slot_title(slot));
    OpenMessageBox(group, text.c_str(), GetProductTitle().c_str(), kQuietBox | MB_YESNO, request);
    return;
  }
  PlaySystemVoice("pre_load_no_ask", nullptr);
  request(IDYES);
}

bool ExecuteSaveLoadCommand(UINT command_id, int ask, int notice_level)
{
  if (std::optional<int> slot = SlotOfSaveCommand(command_id)) {
    SaveAndNotify(*slot, command_id, false, ask, notice_level, {});
    return false;
  }
  if (std::optional<int> slot = SlotOfLoadCommand(command_id)) {
    LoadAndNotify(*slot, command_id, false, ask, notice_level, {});
    return true;
  }
  PlaySystemSound(u"se003");
  return false;
}

bool RequestRestart()
{
  PlaySystemVoice("pre_restart", nullptr);
  PlaySystemSound(u"se001");
  const std::u16string text = ui_text_string(ui_text_table::system, 7);
  OpenMessageBox(HasGroupedPage(), text.c_str(), GetProductTitle().c_str(), MB_YESNO, [](int answer) {
    if (answer != IDYES) return;
    MarkMenuChanged();
    RestartScenario();
    PlaySystemVoice("post_restart", u"se001");
  });
  return true;
}

void RequestQuit()
{
  if (IsQuitConfirmationOpen()) return;
  PlaySystemVoice("pre_quit", u"se001");
  const std::u16string text = ui_text_string(ui_text_table::system, 8);
  PushPage(std::make_shared<end_messagebox_t>(
      HasGroupedPage(), text.c_str(), GetProductTitle().c_str(), MB_YESNO, [](int answer) {
        if (answer != IDYES) return;
        if (PlaySystemVoice("post_quit", u"se001")) {
          const double seconds = GetVoiceLength(u"");
          if (main_window::windowed_state) hide_main_window();
          PostMainThreadRequest(WM_WAIT_REQUEST, static_cast<WPARAM>(seconds * 1000.0), 1);
        }
        MarkMenuChanged();
        PostMainThreadRequest(WM_QUIT_GAME, 0, 0);
      }));
}

void RestartScenario() { RestartScript(); }
