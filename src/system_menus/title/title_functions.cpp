/*
 * Connects the title script's Lua globals to the title code. A binding typically checks its
 * arguments, passes them to the gallery, item, input or process functions and returns the number
 * of results it pushed. Lasting data sits in Gallery(), while the running title sits in
 * TitleState(), which is null until InitTitle has created it; bindings that test it then do
 * nothing or return false. InstallTitleFunctions hands over the table that pairs names with
 * bindings, and the gallery service at the end feeds the scenario's shown pictures into the same
 * seen flags that CheckFlag reads.
 */
#include "system_menus/title/title_functions.h"

#include <array>
#include <string>

#include <lua.hpp>

#include "foundation/format.h"
#include "foundation/log.h"
#include "foundation/text_work.h"
#include "script/replay_state.h"
#include "script/script_engine.h"
#include "script/scene/script_entry.h"
#include "script/script_paths.h"
#include "script/script_services.h"
#include "script_api/api_args.h"
#include "script_api/api_package.h"
#include "system_menus/title/gallery_data.h"
#include "system_menus/title/title_balloon.h"
#include "system_menus/title/title_input.h"
#include "system_menus/title/title_items.h"
#include "system_menus/title/title_process.h"
#include "system_menus/title/title_recollection.h"
#include "system_menus/title/title_state.h"

namespace {

using enum ArgKind;

// The longest formatted item file name that fits the loader's buffer.
constexpr std::size_t kItemNameLimit = 263;
constexpr int kMenuCaptions = 8;

// The returned 1 tells Lua that one value on the stack is the result, so bindings can return this
// call directly.
int push_boolean(lua_State* L, bool value)
{
  lua_pushboolean(L, value ? 1 : 0);
  return 1;
}

// The loader is a template argument, so each file loader shares this body and the wrappers below
// differ only in the loader and the script name. The loader's success goes back to the script as a
// boolean.
template <bool (*Load)(const std::string&)>
int load_binding(lua_State* L, const char* name)
{
  CheckArguments(L, name, {String});
  return push_boolean(L, Load(ArgString(L, 1)));
}

int LoadScrambleBinding(lua_State* L) { return load_binding<LoadTitleScrambleCode>(L, "LoadTitleScranbleData"); }
int LoadNameBinding(lua_State* L) { return load_binding<LoadTitleNames>(L, "LoadTitleNameData"); }
int LoadBalloonBinding(lua_State* L) { return load_binding<LoadTitleBalloons>(L, "LoadTitleBalloonData"); }
int LoadPageBinding(lua_State* L) { return load_binding<LoadTitlePages>(L, "LoadTitlePageData"); }

int LoadFlagBinding(lua_State* L)
{
  CheckArguments(L, "LoadTitleFlagData", {Number});
  return push_boolean(L, LoadTitleFlags(ArgInteger(L, 1)));
}

int ExitTitleBinding(lua_State* L)
{
  CheckArguments(L, "ExitTitle", {});
  // Only raises a request in the state; nothing is torn down here, and without a state the call
  // has no effect.
  if (title_state* state = TitleState()) state->exit_requested = 1;
  return 0;
}

int InitTitleBinding(lua_State* L)
{
  CheckArguments(L, "InitTitle", {});
  // The previous process is released before the new state is created. The input reset clears the
  // stick's repeat timing but not the input lock, so a lock that is in force survives InitTitle.
  ReleaseTitleProcess();
  CreateTitleState();
  ResetTitleInput();
  return 0;
}

int ExecTitleBinding(lua_State* L)
{
  CheckArguments(L, "_ExecTitle", {});
  ExecTitle();
  return 0;
}

int CaptureTitleBinding(lua_State* L)
{
  CheckArguments(L, "CaptureTitle", {});
  if (TitleState()) CaptureTitleScreen(u"title");
  return 0;
}

int InitMouseBinding(lua_State* L)
{
  CheckArguments(L, "InitMouse", {});
  if (title_state* state = TitleState()) ResetTitlePointer(*state);
  return 0;
}

int ActiveMouseBinding(lua_State* L)
{
  CheckArguments(L, "ActiveMouse", {});
  ActivateTitle();
  return 0;
}

int BeginAddBinding(lua_State* L)
{
  CheckArguments(L, "BeginAddTitleItem", {});
  BeginAddTitleItems();
  return 0;
}

int EndAddBinding(lua_State* L)
{
  CheckArguments(L, "EndAddTitleItem", {});
  EndAddTitleItems();
  return 0;
}

// The name formatted with n as a pattern checked against that one number;
// false when the result does not fit.
bool item_file_name(const std::string& pattern, int32_t n, std::string& out)
{
  // A negative number means the name is used as it stands, without being treated as a pattern. The
  // limit is tested on the finished name, since formatting can lengthen it: 263 characters still
  // pass, 264 do not.
  out = n >= 0 ? format_checked(std::string_view(pattern), n) : pattern;
  return out.size() <= kItemNameLimit;
}

int AddItemBinding(lua_State* L)
{
  CheckArguments(L, "_AddTitleItem", {String, Number, String});
  // Without a title state the script gets false and no error line is logged, unlike a failed add.
  if (TitleState() == nullptr) return push_boolean(L, false);
  const int32_t n = ArgInteger(L, 2);
  std::string definitions, animations;
  // The same number fills both patterns, and the chain stops at the first failure, so
  // AddTitleItems runs only when both names fit.
  const bool added = item_file_name(ArgString(L, 1), n, definitions) &&
                     item_file_name(ArgString(L, 3), n, animations) && AddTitleItems(definitions, animations);
  if (!added) debug_log("Title: AddItem error.");
  return push_boolean(L, added);
}

int CaptureVisualBinding(lua_State* L)
{
  CheckArguments(L, "CaptureVisual", {Number});
  return 0;
}

// The entry's file names as standard strings, empty for no entry.
std::vector<std::string> entry_files(int32_t entry)
{
  const gallery_data& g = Gallery();
  std::vector<std::string> files;
  // The unsigned cast lets one comparison reject both ends: -1 becomes 4294967295, which is beyond
  // any real entry count.
  if (static_cast<uint32_t>(entry) >= g.entries.size()) return files;
  // EntryNames returns views, so the names are copied into strings of their own, which stay valid
  // if a loader later replaces the entries.
  for (std::string_view name : EntryNames(g.entries[entry])) files.emplace_back(name);
  return files;
}

int CallVisualBinding(lua_State* L)
{
  CheckArguments(L, "_CallVisual", {Number, String, String, String});
  const int32_t entry = ArgInteger(L, 1);
  if (static_cast<uint32_t>(entry) >= Gallery().entries.size()) return 0;
  CloseTitleBalloon();
  const std::u16string path = ScriptResourcePath(u"title_cg");
  // The "normal" label is required even when the entry has a label of its own, because it is the
  // fallback below; without it the call ends here, with the balloon already closed.
  if (!ScriptLabelExists(&path, "normal")) return 0;
  const std::vector<std::string> files = entry_files(entry);
  const std::string first = files.empty() ? std::string() : files.front();
  // For an entry "ev01+ev02" the script is entered at label "ev01" if it exists, otherwise at
  // "normal"; the second name plays no part. An entry without names goes to "normal" as well.
  CallScriptEntry(&path, !first.empty() && ScriptLabelExists(&path, first) ? first : "normal");
  return 0;
}

int MeMenuBinding(lua_State* L)
{
  CheckArguments(L, "_MeMenu", {Number, String, String, String, String, String, String, String, String});
  std::array<std::u16string, kMenuCaptions> captions;
  // Lua counts arguments from 1 and the first is the entry number, so the captions are arguments 2
  // to 9.
  for (int i = 0; i < kMenuCaptions; ++i) captions[i] = ArgWide(L, 2 + i);
  OpenRecollectionMenu(ArgInteger(L, 1), captions);
  return 0;
}

int MeCallBinding(lua_State* L)
{
  CheckArguments(L, "_MeCall", {Number, String});
  const int32_t k = ArgInteger(L, 1);
  // The first argument counts from 0 within the files of the current recollection entry: with two
  // files, 0 and 1 are accepted. While that entry is -1 the list is empty and every number is
  // refused.
  const std::vector<std::string> files = entry_files(Gallery().recollection_entry);
  if (k < 0 || static_cast<std::size_t>(k) >= files.size()) return 0;
  CloseTitleBalloon();
  // Here the file name selects the script itself and the second argument the label, whereas
  // _CallVisual uses one fixed script and takes the label from the file name.
  const std::u16string path = ScriptResourcePath(utf8_to_wide_work(files[k].c_str()));
  CallScriptEntry(&path, ArgString(L, 2));
  return 0;
}

int GetSave99Binding(lua_State* L)
{
  CheckArguments(L, "GetSave99Flag", {Number});
  lua_pushnumber(L, GetSave99Flag(ArgInteger(L, 1)));
  return 1;
}

int SetSave99Binding(lua_State* L)
{
  CheckArguments(L, "SetSave99Flag", {Number, Number});
  SetSave99Flag(ArgInteger(L, 1), ArgInteger(L, 2));
  return 0;
}

int CheckFlagBinding(lua_State* L)
{
  CheckArguments(L, "CheckFlag", {String});
  return push_boolean(L, CheckFlag(ArgString(L, 1)));
}

int SetFullCompBinding(lua_State* L)
{
  // The boolean is the save argument, not the value of the flag; the result is what
  // SetFullCompFlag reports.
  CheckArguments(L, "SetFullCompFlag", {Boolean});
  return push_boolean(L, SetFullCompFlag(ArgBoolean(L, 1)));
}

int CheckFullCompBinding(lua_State* L)
{
  CheckArguments(L, "CheckFullCompFlag", {});
  return push_boolean(L, CheckFullCompFlag());
}

int SetModeBinding(lua_State* L)
{
  // A call without arguments selects mode 0. This has to come before the argument check, which
  // asks for one number.
  if (lua_gettop(L) == 0) {
    SetTitleMode(0);
    return 0;
  }
  CheckArguments(L, "SetTitleMode", {Number});
  SetTitleMode(ArgInteger(L, 1));
  return 0;
}

int SetPageMaxBinding(lua_State* L)
{
  CheckArguments(L, "SetTitlePageMax", {Number});
  SetTitlePageMax(ArgInteger(L, 1));
  return 0;
}

int SetPageBinding(lua_State* L)
{
  CheckArguments(L, "SetTitlePage", {Number});
  SetTitlePage(ArgInteger(L, 1));
  return 0;
}

int BackPageBinding(lua_State* L)
{
  CheckArguments(L, "BackTitlePage", {});
  StepTitlePage(-1);
  return 0;
}

int NextPageBinding(lua_State* L)
{
  CheckArguments(L, "NextTitlePage", {});
  StepTitlePage(1);
  return 0;
}

int GetModeBinding(lua_State* L)
{
  CheckArguments(L, "GetTitleMode", {});
  // Reads -1 until a mode has been set, so scripts can tell that case from mode 0.
  lua_pushnumber(L, Gallery().mode);
  return 1;
}

int GetPageBinding(lua_State* L)
{
  CheckArguments(L, "GetTitlePage", {});
  lua_pushnumber(L, GetTitlePage());
  return 1;
}

int InterruptSkipBinding(lua_State* L)
{
  CheckArguments(L, "InterruptSkip", {});
  GetReplayState().stop_reached = 1;
  return 0;
}

// Scripts reach the bindings through this table, so a new global needs a row here. The name in the
// row and the one its binding passes to CheckArguments are separate strings and have to be kept
// equal.
const ScriptApiFunction kFunctions[] = {
    {"LoadTitleScranbleData", LoadScrambleBinding},
    {"LoadTitleNameData", LoadNameBinding},
    {"LoadTitleBalloonData", LoadBalloonBinding},
    {"LoadTitlePageData", LoadPageBinding},
    {"LoadTitleFlagData", LoadFlagBinding},
    {"ExitTitle", ExitTitleBinding},
    {"InitTitle", InitTitleBinding},
    {"_ExecTitle", ExecTitleBinding},
    {"CaptureTitle", CaptureTitleBinding},
    {"InitMouse", InitMouseBinding},
    {"ActiveMouse", ActiveMouseBinding},
    {"BeginAddTitleItem", BeginAddBinding},
    {"EndAddTitleItem", EndAddBinding},
    {"_AddTitleItem", AddItemBinding},
    {"CaptureVisual", CaptureVisualBinding},
    {"_CallVisual", CallVisualBinding},
    {"_MeMenu", MeMenuBinding},
    {"_MeCall", MeCallBinding},
    {"GetSave99Flag", GetSave99Binding},
    {"SetSave99Flag", SetSave99Binding},
    {"CheckFlag", CheckFlagBinding},
    {"SetFullCompFlag", SetFullCompBinding},
    {"CheckFullCompFlag", CheckFullCompBinding},
    {"SetTitleMode", SetModeBinding},
    {"SetTitlePageMax", SetPageMaxBinding},
    {"SetTitlePage", SetPageBinding},
    {"BackTitlePage", BackPageBinding},
    {"NextTitlePage", NextPageBinding},
    {"GetTitleMode", GetModeBinding},
    {"GetTitlePage", GetPageBinding},
    {"InterruptSkip", InterruptSkipBinding},
};

// A picture the scenario showed counts as seen, and the flag file keeps it.
class title_gallery : public gallery_service {
 public:
  // Entries hold their names as byte strings, so the wide name is converted before it is compared.
  // Passing true asks for the flag file to be saved with the mark.
  void mark_seen(const char16_t* name) override { SetMeFlag(wide_to_ansi_work(name), true); }
};

}  // namespace

void InstallTitleFunctions() { ProvideScriptApiFunctions(kFunctions); }

gallery_service& TitleGallery()
{
  // Built on the first call and kept until the program ends, so the returned reference can be held
  // by whoever installs it.
  static title_gallery gallery;
  return gallery;
}
