/*
 * Connects the scenario's scripts to saving and loading through three small adapter objects. They
 * hold no data of their own: each call is forwarded to the shared save record, choice history,
 * save points or snapshot functions. On a save the choice history is flattened to bytes; on a load
 * the same bytes refill it before the replay starts.
 */
#include "system_menus/save/save_point_link.h"

#include <cstring>

#include "platform/little_endian.h"
#include "script/scene/replay.h"
#include "script/replay_state.h"
#include "script/scene/save_points.h"
#include "script/scene/save_snapshot.h"
#include "script/scene/scenario_reset.h"
#include "script/scene/state_report.h"
#include "script/script_services.h"
#include "system_menus/save/save_game.h"
#include "system_menus/save/scenario_link.h"
#include "system_menus/save/snapshot.h"

namespace {

// Each record takes 8 bytes, the result and then the code, both little-endian. ReplayAfterLoad
// reads the same order, so the two must change together. Negative values survive the casts: -1 is
// stored as FFFFFFFF and read back as -1.
std::vector<uint8_t> EncodeChoiceHistory()
{
  std::vector<uint8_t> bytes;
  bytes.reserve(ChoiceHistory().size() * 8);
  for (const ChoiceRecord& record : ChoiceHistory()) {
    append_le32(bytes, static_cast<uint32_t>(record.result));
    append_le32(bytes, static_cast<uint32_t>(record.code));
  }
  return bytes;
}

void ReplayAfterLoad(uint32_t position, std::vector<uint8_t> records)
{
  std::vector<ChoiceRecord>& history = ChoiceHistory();
  history.clear();
  // An incomplete record at the end is dropped: 20 bytes give two records, because 16 + 8 exceeds
  // 20.
  for (size_t at = 0; at + 8 <= records.size(); at += 8)
    history.push_back(
        {static_cast<int32_t>(load_le32(&records[at])), static_cast<int32_t>(load_le32(&records[at + 4]))});
  // The page count is signed, so a larger position is capped at INT32_MAX instead of turning
  // negative. Both the history and the count are in place before the replay is started.
  SavePoints().page_count = static_cast<int32_t>(std::min<uint32_t>(position, INT32_MAX));
  ReplayToPage();
}

void ReadLastHeader(SaveHeaderReport& out)
{
  const SaveHeader& h = NormalSaveRecord().header;
  out.size = h.size;
  out.version = h.version;
  out.product_version = h.ProductVer;
  out.product_name.assign(h.ProductName, strnlen(h.ProductName, sizeof h.ProductName));
  // The header's text fields are fixed arrays that may be filled to the last element without a
  // terminating zero, so each length is bounded by the size of its array.
  size_t title = 0;
  while (title < std::size(h.title) && h.title[title] != 0) ++title;
  out.title.assign(h.title, title);
  out.filename.assign(h.filename, strnlen(h.filename, sizeof h.filename));
  out.label.assign(h.label, strnlen(h.label, sizeof h.label));
}

class last_save_header final : public save_header_reader_t {
 public:
  void read(SaveHeaderReport& out) override { ReadLastHeader(out); }
};

// The saving side as the scenario's save points and snapshot call it.
class game_save_data : public save_data_service {
 public:
  void build_save_data(const std::u16string& title, const std::string& label, bool save_now) override
  {
    BuildSaveData(&title, &label, {.save_now = save_now});
  }
  bool write_thumbnail(int slot, D3DTexture* texture, bool mosaic, std::u16string_view name) override
  {
    // WriteSnapshot reports success as 0, which becomes true here.
    return WriteSnapshot(slot, texture, mosaic, name) == 0;
  }
};

// The scenario as saving and loading call it. A load resets the scenario,
// which closes every page of the system menu first.
class game_scenario_link : public scenario_save_link {
 public:
  uint32_t replay_position() override { return SavedReplayPosition(); }
  std::vector<uint8_t> replay_records() override { return EncodeChoiceHistory(); }
  void replay_after_load(uint32_t position, std::vector<uint8_t> records) override
  {
    ReplayAfterLoad(position, std::move(records));
  }
  void reset_for_load() override { ResetScenario(); }
  void write_pending_snapshot(int slot) override { WriteSnapshotToSave(slot); }
  void queue_auto_snapshot(int slot) override { QueueSnapshotSave(slot); }
};

}  // namespace

// Created on the first call and kept until the program ends, so the reference may be stored by
// whoever installs it. The two accessors below work the same way.
save_data_service& SavePointSaveData()
{
  static game_save_data save_data;
  return save_data;
}

scenario_save_link& SavePointScenarioLink()
{
  static game_scenario_link link;
  return link;
}

save_header_reader_t& LastSaveHeaderReader()
{
  static last_save_header reader;
  return reader;
}
