#include "system_menus/save/save_point_link.h"

#include <cstring>

#include "platform/little_endian.h"
#include "script/scene/replay.h"
#include "script/scene/replay_state.h"
#include "script/scene/save_points.h"
#include "script/scene/save_snapshot.h"
#include "script/scene/state_report.h"
#include "system_menus/save/save_game.h"
#include "system_menus/save/scenario_link.h"
#include "system_menus/save/snapshot.h"

namespace {

void BuildAtSavePoint(const std::u16string& title, const std::string& label, bool save_now)
{
  BuildSaveData(&title, &label, save_now, false, 0);
}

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
  for (size_t at = 0; at + 8 <= records.size(); at += 8)
    history.push_back(
        {static_cast<int32_t>(load_le32(&records[at])), static_cast<int32_t>(load_le32(&records[at + 4]))});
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
  size_t title = 0;
  while (title < std::size(h.title) && h.title[title] != 0) ++title;
  out.title.assign(h.title, title);
  out.filename.assign(h.filename, strnlen(h.filename, sizeof h.filename));
  out.label.assign(h.label, strnlen(h.label, sizeof h.label));
}

}  // namespace

void InstallSavePointLink()
{
  SavePointHooksInstance().build_save_data = BuildAtSavePoint;
  SetSaveHeaderReader(ReadLastHeader);
  ScenarioSaveLink& link = ScenarioLink();
  link.replay_position = SavedReplayPosition;
  link.replay_records = EncodeChoiceHistory;
  link.replay_after_load = ReplayAfterLoad;
  link.write_pending_snapshot = [](int slot) { WriteSnapshotToSave(slot); };
  link.queue_auto_snapshot = QueueSnapshotSave;
  SaveSnapshotHooksInstance().write_thumbnail = [](int slot, D3DTexture* texture, bool mosaic,
                                                   std::u16string_view name) {
    return WriteSnapshot(slot, texture, mosaic, name) == 0;
  };
}
