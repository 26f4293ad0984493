/*
 * Collects the state of several subsystems at the moment of the call and writes it to the debug
 * log as plain text. WriteStateReport reads the save header through a replaceable service slot,
 * then the system flags, and lets WriteProcessTree match processes with script frames before the
 * backlog and the active menu follow.
 */
#include "script/scene/state_report.h"

#include "foundation/log.h"
#include "foundation/null_object_slot.h"
#include "foundation/slot_listing.h"
#include "foundation/utf_text.h"
#include "menu_toolkit/popup_menu.h"
#include "script/message/backlog.h"
#include "script/replay_state.h"
#include "script/script_engine.h"
#include "script/system_flags.h"
#include "shell/process.h"

namespace {

constexpr char kSeparator[] = "--------------------------------------------";

struct FlagName {
  SystemFlag flag;
  const char* name;
};

// Flags 9, 10 and 15 hold settings and are never listed.
constexpr FlagName kFlagNames[] = {
    {LoadEnable, " LoadEnable"},
    {SaveEnable, " SaveEnable"},
    {RestartEnable, " RestartEnable"},
    {MsgAutoMode, " MsgAutoMode"},
    {DisableSkip, " DisableSkip"},
    {DisableLog, " DisableLog"},
    {DisableRecord, " DisableRecord"},
    {DisableSystemMenu, " DisableSystemMenu"},
    {DisableInput, " DisableInput"},
    {DisableSavePoint, " DisableSavePoint"},
    {DisableSelSkip, " DisableSelSkip"},
    {SSUploadEnable, " SSUploadEnable"},
    {MsgSkipFlag, " MsgSkipFlag"},
    {SkipRender, " SkipRender"},
    {MsgUpper, " MsgUpper"},
    {FaceRight, " FaceRight"},
    {MultiMsg, " MultiMsg"},
    {CancelLoadSkip, " CancelLoadSkip"},
    {EnableRealtimeScene, " EnableRealtimeScene"},
    {StrictWaitSkipped, " StrictWaitSkipped"},
    {MsgSkipMode, " MsgSkipMode"},
    {DisableCtrlSkip, " DisableCtrlSkip"},
    {ThumbnailMosaic, " ThumbnailMosaic"},
    {DebugMsgFlag, " DebugMsgFlag"},
};

std::u16string FilePart(const std::u16string& path)
{
  const size_t slash = path.find_last_of(u"\\/");
  return slash == std::u16string::npos ? path : path.substr(slash + 1);
}

// Pairs the n-th process named "Script" with the n-th script frame, which relies on both stacks
// being listed in the same order. For Main, Script, Menu, Script the indents are 0, 2, 4 and 6
// spaces, and the two Script lines show frames 0 and 1.
void WriteProcessTree()
{
  const ScriptEngine* engine = CurrentScriptEngine();
  size_t frame = 0;
  int depth = 0;
  for (const CProcess* process : CProcess::Stack()) {
    const std::string indent(static_cast<size_t>(depth++) * 2, ' ');
    if (process->Name() != "Script") {
      debug_log("%s|- %s", indent.c_str(), process->Name().c_str());
      continue;
    }
    std::u16string file;
    std::string label;
    // A Script process beyond the last frame is still listed, with an empty file and label.
    if (engine && frame < engine->stack.size()) {
      file = FilePart(engine->stack[frame].path);
      label = engine->stack[frame].label;
    }
    ++frame;
    debug_log_w(u"%S|- %S \"%s\" [%S]", indent.c_str(), process->Name().c_str(), file.c_str(), label.c_str());
  }
}

}  // namespace

service_slot<save_header_reader_t>& save_header_reader()
{
  return null_object_slot<save_header_reader_t, null_save_header_reader_t>();
}
const slot_listing listed_save_header_reader{save_header_reader};

void WriteStateReport()
{
  // Starts out zero and empty, so a reader that fills in nothing still gives a printable header.
  SaveHeaderReport header;
  save_header_reader()->read(header);
  debug_log_w(u"AutoSave   : %s", header.title.c_str());
  debug_log("%s", kSeparator);
  debug_log("size       : %u", header.size);
  debug_log_w(u"version    : %u", header.version);
  // The top byte, the next byte and the low 16 bits: 0x02050064 prints as 2.5.100.
  const uint32_t v = header.product_version;
  debug_log_w(u"ProductVer : %u.%u.%u", v >> 24, (v >> 16) & 0xFF, v & 0xFFFF);
  debug_log("ProductName: %s", header.product_name.c_str());
  debug_log_w(u"filename   : %s", utf8_to_u16(header.filename).c_str());
  debug_log("label      : %s", header.label.c_str());

  // Each name in the table begins with a space, so plain appending keeps them apart. " Loading" is
  // no system flag and comes from Replaying().
  std::string flags = "Flags      :";
  for (const FlagName& f : kFlagNames)
    if (GetSystemFlag(f.flag)) flags += f.name;
  if (Replaying()) flags += " Loading";
  debug_log("%s", flags.c_str());
  debug_log("");

  const ScriptEngine* engine = CurrentScriptEngine();
  debug_log("ProcessStack: %d", static_cast<int>(CProcess::Stack().size()));
  // Without an engine the count is 0, and the tree below then shows Script processes without file
  // or label.
  debug_log("ScriptStack: %d", engine ? static_cast<int>(engine->stack.size()) : 0);
  debug_log("%s", kSeparator);
  WriteProcessTree();

  debug_log("");
  debug_log("ScreenInfo");
  debug_log("%s", kSeparator);
  GetMessageBacklog().DumpBacklog(nullptr);
  if (CMenu* menu = CMenu::GetActive()) {
    debug_log("<select>");
    for (int i = 0; i < menu->GetItemCount(); ++i) debug_log_w(u"%s", menu->GetItem(i).text.c_str());
  }
  debug_log("");
}
