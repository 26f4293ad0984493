/*
 * Remembers the last save point and counts the pages completed since, in one state that the
 * functions here share. MarkSavePoint starts the count afresh and passes title and label to the
 * save data service, while page ends reach CountPage and MarkSnapshotPoint through the service
 * object at the end. Snapshot requests are only flagged here; the snapshot code picks them up.
 */
#include "script/scene/save_points.h"

#include "foundation/log.h"
#include "foundation/utf_text.h"
#include "script/replay_state.h"
#include "script/script_engine.h"
#include "script/script_services.h"
#include "script/system_flags.h"

namespace {

constexpr std::size_t kTitleLimit = 63;

}  // namespace

SavePointState& SavePoints()
{
  static SavePointState state;
  return state;
}

void MarkSavePoint(std::u16string title, const std::string& label, bool save_now)
{
  if (Replaying()) return;
  const ScriptEngine* engine = CurrentScriptEngine();
  // A stack of one frame, or no engine at all, is accepted; from two frames on the mark comes from
  // a called script.
  if (engine && engine->stack.size() >= 2) {
    const ScriptFrame& top = engine->stack.back();
    const ScriptFrame& caller = engine->stack[engine->stack.size() - 2];
    debug_log_w(u"Save: warning. save nest(%d) \"%s\" [%s]", static_cast<int>(engine->stack.size()), top.name.c_str(),
                utf8_to_u16(top.label).c_str());
    debug_log_w(u"                     caller \"%s\" [%s]", caller.name.c_str(), utf8_to_u16(caller.label).c_str());
    return;
  }
  // One star at most is dropped, and before the cut, so it does not use up one of the 63
  // characters.
  if (!title.empty() && title.front() == u'*') title.erase(0, 1);
  if (title.size() > kTitleLimit) title.resize(kTitleLimit);
  ChoiceHistory().clear();
  SavePointState& state = SavePoints();
  state.page_count = 0;
  state.no_label = label.empty() ? 1 : 0;
  state.label = label;
  state.title = title;
  // The state above is renewed even with SaveEnable off; the flag decides only whether save data
  // is built.
  if (GetSystemFlag(SaveEnable)) scenario_save_data()->build_save_data(title, label, save_now);
}

void MarkSnapshotPoint()
{
  SavePointState& state = SavePoints();
  const bool allowed = !GetSystemFlag(DisableSavePoint);
  // The previous mark's answer is used before the line below replaces it. The first mark after
  // save points become disallowed therefore still asks for a snapshot, the second does not.
  if ((state.allowed_at_previous_mark || allowed) && state.snapshot_locked == 0) state.snapshot_requested = 1;
  state.allowed_at_previous_mark = allowed ? 1 : 0;
}

void CountPage() { ++SavePoints().page_count; }

uint32_t SavedReplayPosition()
{
  const SavePointState& state = SavePoints();
  // During a replay target_page is nonzero and the page count is only partly rebuilt, so it would
  // be a wrong position to keep.
  if (!state.no_label || GetReplayState().target_page != 0) return 0;
  return static_cast<uint32_t>(state.page_count);
}

namespace {

class game_save_points : public save_point_service {
 public:
  void count_page() override { CountPage(); }
  void mark_snapshot() override { MarkSnapshotPoint(); }
};

}  // namespace

save_point_service& ScenarioSavePoints()
{
  static game_save_points save_points;
  return save_points;
}
