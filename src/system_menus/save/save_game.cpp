/*
 * Builds save records in memory, writes them into slots and restores the game from them. A record
 * grows in order: header and variables, then the game data behind them in the same body, and the
 * replay extra only when a slot is written. The normal and automatic slots share one record and
 * the interrupt slot has its own; both outlive a save, so a later save can write what the last
 * layout left. Loading replaces the record, then restores variables, game data, script and replay
 * in that order. The last loaded slot and its time decide whether an automatic save reuses its
 * slot.
 */
#include "system_menus/save/save_game.h"

#include <algorithm>
#include <cstring>

#include "backends/music_player.h"
#include "backends/sound_effects.h"
#include "platform/little_endian.h"
#include "foundation/log.h"
#include "platform/clock.h"
#include "platform/file_operations.h"
#include "platform/icu_dates.h"
#include "platform/utf.h"
#include "platform/version_resource.h"
#include "script/replay_state.h"
#include "script/scene/sound_commands.h"
#include "script/script_engine.h"
#include "script/scene/script_entry.h"
#include "script/script_paths.h"
#include "script/script_variables.h"
#include "script/system_flags.h"
#include "system_menus/save/file_retry.h"
#include "system_menus/save/memory_variables.h"
#include "system_menus/save/save_slots.h"
#include "system_menus/save/scenario_link.h"
#include "system_menus/save/snapshot.h"

namespace {

// A clock set in SaveClock is used in place of the system's, and is looked up anew at each call.
double precise_now() { return SaveClock().precise ? SaveClock().precise() : GetPreciseTime(); }
FILETIME system_now() { return SaveClock().system ? SaveClock().system() : current_file_time(); }

double& last_load_time()
{
  static double time = 0.0;
  return time;
}

uint32_t product_version()
{
  const version_record* v = GetProgramVersion();
  if (!v) return 0;
  // Major and minor take one byte each at the top: 1, 2 and revision 3 give 0x01020003.
  return static_cast<uint32_t>(v->major & 0xFF) << 24 | static_cast<uint32_t>(v->minor & 0xFF) << 16 | v->revision;
}

// Copies a text into a byte field; one that does not fit is stored empty,
// since a cut name would name another script or label.
template <size_t N>
void set_field(char (&field)[N], const std::string& text)
{
  std::memset(field, 0, N);
  // Strictly less, so a NUL always remains: 31 bytes fit a 32-byte field, while 32 leave it empty.
  if (text.size() < N) std::memcpy(field, text.data(), text.size());
}

std::string utf8(const std::u16string& text)
{
  std::string out(utf8_bytes_max(text.size()), '\0');
  out.resize(utf16_to_utf8(text.data(), text.size(), out.data(), out.size()));
  return out;
}

void write_variable_chunk(SaveRecord& record)
{
  record.body.clear();
  record.body.reserve(2048);
  // The table starts over with one chunk at offset 0 that covers the whole body. Game data from an
  // earlier layout goes with the old body, so AppendGameDataBlock has to follow.
  record.chunks.assign(1, ChunkEntry{0, 0});
  record.body = WriteScriptVariables(ScriptVariables());
  record.chunks[0].size = static_cast<uint32_t>(record.body.size());
}

const char* kind_name(int slot)
{
  if (slot >= kFirstAutoSlot && slot <= kLastAutoSlot) return "Auto";
  return slot == kInterruptSlot ? "Interrupt" : "Normal";
}

// The global data file takes the automatic save: the slot's file copied
// over it, else the record written there.
void update_global_data(int slot, const SaveRecord& record)
{
  const std::u16string global = SaveFilePath(kGlobalDataFile);
  if (CopyFileRetry(global, SlotFilePath(slot))) return;
  if (WriteSaveImage(global.c_str(), record)) return;
  debug_log("%s:%s: error. Global game data(%d) save error.", "saveload", "SaveGameData", kGlobalDataFile);
}

// A script name from a save must be a bare name: the save is outside input
// and may not point the engine at another folder.
bool bare_script_name(const char* name)
{
  const size_t length = strnlen(name, 32);
  // A length of 32 means the field holds no NUL, so it is refused like an empty name.
  if (length == 0 || length > 31) return false;
  if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) return false;
  for (size_t i = 0; i < length; ++i) {
    const auto c = static_cast<unsigned char>(name[i]);
    if (c < 0x20 || std::strchr("/\\:*?\"<>|", c)) return false;
  }
  return true;
}

std::u16string wide_from_utf8(const char* text)
{
  const size_t length = strnlen(text, 32);
  // UTF-16 never needs more units than the UTF-8 text has bytes, so the byte length is room
  // enough.
  std::u16string out(length, u'\0');
  out.resize(utf8_to_utf16(text, length, out.data(), out.size()));
  return out;
}

bool restore_variables_and_data(const SaveRecord& record)
{
  const uint8_t* body = record.body.data();
  const size_t size = record.body.size();
  // The variables come first: if they fail, the sound, the flags and the music are left as they
  // were.
  if (!LoadScriptVariables(ScriptVariables(), body, size)) {
    debug_log("%s:%s: error. Script::SetData", "script", "LoadScriptData");
    debug_log("%s:%s: error. LoadScriptData", "saveload", "LoadGameData");
    return false;
  }
  tobiro::sound::play(u"se001", 1.0f, 0.0f, nullptr);
  for (SystemFlag flag : {LoadEnable, SaveEnable, RestartEnable}) SetSystemFlag(flag, 1);
  SetSystemFlag(SSUploadEnable, 0);
  StopMusic();
  SetMusicForceRestart(true);
  // The word at offset 8 is where the variables end and the game data starts. It is held to the
  // body's size so that the range never runs backwards: 900 in a body of 500 bytes gives the
  // decoder an empty range at 500.
  const size_t chunk = std::min<size_t>(load_le32(body + 8), size);
  if (game_data_codec()->decode(body + chunk, body + size)) return true;
  // The store says nothing of why; the load's failure is shown by its caller.
  debug_log("%s:%s: error. The game data block (%zu bytes at %zu) does not decode.", "saveload", "LoadGameData",
            size - chunk, chunk);
  return false;
}

// Re-enters the save point's script at its label.
bool reenter_script(const SaveHeader& header)
{
  if (!bare_script_name(header.filename)) {
    debug_log("%s:%s: error. The script name of the save is refused.", "saveload", "LoadGameData");
    return false;
  }
  const std::u16string path = ScriptResourcePath(wide_from_utf8(header.filename));
  if (!ExecScriptEntry(&path, std::string(header.label, strnlen(header.label, 32)))) {
    debug_log_w(u"%S:%S: error. ExecScript \"%s\"", "saveload", "LoadGameData", path.c_str());
    return false;
  }
  // Called only once the script has been entered, so that the function can come from that script;
  // its outcome does not change the result.
  if (ScriptEngine* engine = CurrentScriptEngine()) CallLuaGlobal(engine->lua, "load_init", nullptr, 0, nullptr);
  return true;
}

void replay_extra(const std::vector<uint8_t>& extra)
{
  if (extra.empty()) return;
  const uint32_t position = extra.size() >= 8 ? load_le32(extra.data() + 4) : 0;
  const uint64_t count = extra.size() >= 12 ? load_le32(extra.data() + 8) : 0;
  // The block is a 12-byte head and 8-byte records, and the stored count is trusted no further
  // than the bytes present. With 40 bytes and a count of 5, held is 28 / 8 = 3, so 24 bytes are
  // passed on.
  const uint64_t held = extra.size() > 12 ? (extra.size() - 12) / 8 : 0;
  const size_t records = static_cast<size_t>(std::min(count, held)) * 8;
  // Without records both ends stay at the start, since stepping 12 bytes into a shorter block
  // would pass its end.
  std::vector<uint8_t> bytes(extra.begin() + (records ? 12 : 0), extra.begin() + (records ? 12 + records : 0));
  scenario_link()->replay_after_load(position, std::move(bytes));
}

}  // namespace

std::vector<uint8_t> ReplayExtraBlock()
{
  scenario_save_link& link = *scenario_link();
  const uint32_t position = link.replay_position();
  std::vector<uint8_t> records = link.replay_records();
  // Cuts a partial record at the end, so that the count below matches the bytes: 20 bytes become
  // 16, counted as 2.
  records.resize(records.size() / 8 * 8);
  std::vector<uint8_t> extra;
  extra.reserve(12 + records.size());
  append_le32(extra, 1);
  append_le32(extra, position);
  append_le32(extra, static_cast<uint32_t>(records.size() / 8));
  extra.insert(extra.end(), records.begin(), records.end());
  return extra;
}

SaveClocks& SaveClock()
{
  static SaveClocks clocks;
  return clocks;
}

SaveRecord& NormalSaveRecord()
{
  static SaveRecord record;
  return record;
}

SaveRecord& InterruptSaveRecord()
{
  static SaveRecord record;
  return record;
}

// A layout without a top script name leaves the field empty, and such a record counts as no save
// point.
bool SavePointPassed() { return NormalSaveRecord().header.filename[0] != '\0'; }

int& LastLoadedSlot()
{
  static int slot = -2;
  return slot;
}

void ResetSaveState()
{
  NormalSaveRecord() = SaveRecord{};
  InterruptSaveRecord() = SaveRecord{};
  LastLoadedSlot() = -2;
  last_load_time() = 0.0;
  CurrentAutoSlot() = -1;
  Slots() = SlotTable{};
}

void LayOutSaveRecord(SaveRecord& record, const std::u16string* title, const std::string* label)
{
  if (!title) {
    if (record.body.size() >= 4 && !record.chunks.empty()) {
      // Keeps the variables as they were at the save point and drops only what follows: with a
      // first chunk of 300 bytes, a body of 900 is cut to 300. The caller then appends fresh game
      // data.
      record.body.resize(std::min<size_t>(record.chunks[0].size, record.body.size()));
      record.chunks.resize(1);
    } else {
      write_variable_chunk(record);
    }
    return;
  }
  SaveHeader& h = record.header;
  h.size = kSaveHeaderSize;
  h.version = kSaveVersion;
  h.marker = kSaveMarker;
  h.ProductVer = product_version();
  set_field(h.ProductName, kSaveProductName);
  if (!title->empty() && (*title)[0] != u'*') {
    std::fill(std::begin(h.title), std::end(h.title), u'\0');
    // At most 63 of the 64 units are filled, so the title keeps its closing NUL.
    std::copy_n(title->begin(), std::min<size_t>(title->size(), 63), h.title);
  }
  const std::u16string* top_name = GetScriptFrameName(0);
  set_field(h.filename, top_name ? utf8(*top_name) : std::string());
  const std::string* top_label = GetScriptFrameLabel(0);
  set_field(h.label, label && !label->empty() ? *label : top_label ? *top_label : std::string());
  write_variable_chunk(record);
}

bool AppendGameDataBlock(SaveRecord& record)
{
  // The offset is known now, the size only after encoding, as the growth of the body. A failed
  // encode is cut back to the old length, so no half-written block stays in the body.
  record.chunks.push_back({static_cast<uint32_t>(record.body.size()), 0});
  const size_t before = record.body.size();
  if (!game_data_codec()->encode(record.body)) {
    record.body.resize(before);
    return false;
  }
  record.chunks.back().size = static_cast<uint32_t>(record.body.size() - before);
  return true;
}

int BuildSaveData(const std::u16string* title, const std::string* label, const SaveBuild& build)
{
  SaveRecord& record = build.interrupt ? InterruptSaveRecord() : NormalSaveRecord();
  LayOutSaveRecord(record, title, label);
  if (!AppendGameDataBlock(record)) return kRestoreFailed;
  if (!build.save_now) return kSaveDone;
  // The interrupt slot lies outside the ring, so it leaves the ring's position alone.
  if (build.interrupt) return SaveGameData(kSaveCommandBase + kInterruptSlot, build.confirmed);
  if (CurrentAutoSlot() < 0) ChooseAutoSlot();
  int& current = CurrentAutoSlot();
  // An automatic save within a second of loading the ring's current slot writes that slot again,
  // so that loading does not use up the ring. Otherwise the ring advances, and the -1 matches no
  // slot, so the saves after it advance as well.
  if (!(LastLoadedSlot() == current && precise_now() - last_load_time() < 1.0)) {
    LastLoadedSlot() = -1;
    // Slot 110 is the interrupt slot, so from 109 the ring returns to kFirstAutoSlot.
    current = current + 1 >= kInterruptSlot ? kFirstAutoSlot : current + 1;
  }
  return SaveGameData(kSaveCommandBase + current, build.confirmed);
}

int SaveGameData(UINT save_id, bool confirmed)
{
  const std::optional<int> found = SlotOfSaveCommand(save_id);
  if (!found) return kNoSlot;
  const int slot = *found;
  SaveRecord& record = slot == kInterruptSlot ? InterruptSaveRecord() : NormalSaveRecord();
  if (slot != kInterruptSlot && !SavePointPassed()) {
    debug_log("%s:%s: error. No save point has been passed yet: slot %d is not written.", "saveload", "SaveGameData",
              slot);
    return kSaveWriteFailed;
  }
  // Only normal slots ask for confirmation; the ring and the interrupt slot are overwritten
  // freely. The headers are loaded first because the table tells which slots are taken.
  if (!confirmed && slot < kFirstAutoSlot) {
    LoadSlotHeaders(false);
    if (Slots().records[slot].valid) return kSlotOccupied;
  }
  // Taken at the write and not at the layout, so that choices made since the save point are
  // included.
  record.extra = ReplayExtraBlock();
  if (!WriteSaveImage(SlotFilePath(slot).c_str(), record)) {
    debug_log("%s:%s: error. %s game data(%zu) save error.", "saveload", "SaveGameData", kind_name(slot),
              static_cast<size_t>(SlotFileNumber(slot)));
    return kSaveWriteFailed;
  }
  const bool automatic = slot >= kFirstAutoSlot && slot <= kLastAutoSlot;
  if (automatic) {
    update_global_data(slot, record);
    // The old snapshot belonged to the save just overwritten. A new one is queued except during a
    // replay.
    DeleteSnapshot(slot);
    if (!Replaying()) scenario_link()->queue_auto_snapshot(slot);
  } else {
    scenario_link()->write_pending_snapshot(slot);
  }
  // The table is changed only after the file is written, so a failed save leaves the slot's entry
  // as it was.
  SlotRecord& entry = Slots().records[slot];
  CopySaveContent(entry.header, record.header);
  entry.time = system_now();
  entry.valid = 1;
  return kSaveDone;
}

int LoadGameData(UINT load_id)
{
  const std::optional<int> found = SlotOfLoadCommand(load_id);
  if (!found) return kNoSlot;
  const int slot = *found;
  SaveRecord loaded;
  // Read into a local record, so an unreadable file leaves the current one untouched.
  if (!ReadSaveImage(SlotFilePath(slot).c_str(), 0, loaded)) return kLoadUnreadable;
  SaveRecord& record = slot == kInterruptSlot ? InterruptSaveRecord() : NormalSaveRecord();
  record = loaded;
  scenario_link()->reset_for_load();
  // A save without a body restores no variables or game data and goes straight on to its script.
  if (!record.body.empty()) {
    if (!restore_variables_and_data(record)) return kRestoreFailed;
  }
  // Restoring has just put the save's own values into the store, so the shared ones are laid over
  // them here, before the script runs. Without a readable global file the save's values stand.
  LoadMemoryVariables();
  if (!reenter_script(record.header)) return kRestoreFailed;
  replay_extra(record.extra);
  if (slot == kInterruptSlot) {
    // The interrupt save is consumed; its copy stays until a start-up
    // finds no new one. The file goes only once the copy is complete.
    if (CopyFileRetry(SaveFilePath(kConsumedInterruptFile), SlotFilePath(slot))) DeleteFileRetry(SlotFilePath(slot));
    LoadSlotHeaders(true);
  }
  // Stamped at the end, so the time spent loading does not count towards the one-second rule.
  last_load_time() = precise_now();
  LastLoadedSlot() = slot;
  return kSaveDone;
}

bool RecoverInterruptSlot()
{
  const std::u16string interrupt = SlotFilePath(kInterruptSlot);
  const std::u16string consumed = SaveFilePath(kConsumedInterruptFile);
  const bool interrupt_missing = GetFileAttributesW(interrupt.c_str()) == INVALID_FILE_ATTRIBUTES;
  // If both files exist, the newer interrupt save stands and the consumed copy is left alone.
  if (interrupt_missing && GetFileAttributesW(consumed.c_str()) != INVALID_FILE_ATTRIBUTES) {
    // The consumed copy goes only after a complete copy back, so a failure here leaves it for the
    // next start.
    if (CopyFileRetry(interrupt, consumed)) {
      DeleteFileRetry(consumed);
      DeleteSnapshot(kInterruptSlot);
    }
    LoadSlotHeaders(true);
  }
  return true;
}
