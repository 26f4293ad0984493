/*
 * Rebuilds a saved position by running the script again with the sound muted. ReplayToPage moves
 * the saved page count into the shared ReplayState as the target, zeroes the count and calls
 * ReplayStep until the count is back there. Each step closes the page on screen, runs the script
 * and feeds the effect time it gathered to the scene in fixed ticks. Music, volume and looping
 * sounds are settled only after the loop.
 */
#include "script/scene/replay.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

#include "backends/direct_sound.h"
#include "foundation/log.h"
#include "script/message/backlog.h"
#include "script/message/message_layers.h"
#include "script/message/sound_channels.h"
#include "script/message/voices.h"
#include "script/replay_state.h"
#include "script/scene/save_points.h"
#include "script/scenario_input.h"
#include "script/scene/scene_actions.h"
#include "script/scene/sound_commands.h"
#include "script/script_engine.h"
#include "script/script_services.h"
#include "script/system_flags.h"
#include "shell/settings.h"

namespace {

constexpr double kSceneTick = 0.1;
// One step lets at most ten minutes of queued actions run out.
constexpr int kMostTicksPerStep = 6000;
// A script that shows no page for this many steps is taken to be stuck.
constexpr int kMostStepsWithoutPage = 10000;

LONG CurrentVolumeLimit()
{
  std::lock_guard<std::recursive_mutex> guard(SoundLock());
  const DirectSound* sound = DirectSound::Get();
  return sound ? sound->master_volume : DirectSound::initial_master_volume;
}

// The script engine can take another step.
bool ScriptRunning()
{
  const ScriptEngine* engine = CurrentScriptEngine();
  return engine && !engine->stack.empty();
}

// The looping sounds come back from their beginning once the output is
// audible again.
void RestartLoopingSounds()
{
  // Taken as a separate list first, because the sounds are stopped before they are started again
  // from it.
  const std::vector<LoopingSound> loops = LoopingSounds();
  StopSceneSounds();
  for (const LoopingSound& loop : loops) PlaySoundEffect(loop.name, loop.has_alias ? loop.alias : u"", loop.volume, 1);
}

}  // namespace

void ReplayStep()
{
  ScenarioInputState& in = ScenarioInput();
  if (in.page_wait && scenario_message_window()->window_shown()) {
    in.page_wait = 0;
    in.wait_remaining = 0;
    in.voice_end_time = 0;
    if (in.strict_wait == 1) in.strict_wait = -1;
    scenario_message_window()->end_page(!GetSystemFlag(MultiMsg));
    if (settings::VoiceSkip && !PlayingVoices().empty()) StopAllVoices();
  }
  scenario_reading_modes()->end_auto_mode();
  StopSkipping();
  ResetWheel();
  ReplayState& replay = GetReplayState();
  // Zeroed directly before the script runs, so that afterwards it holds this step's time alone.
  replay.effect_time = 0;
  RunScript();
  const double ticks = std::trunc(replay.effect_time / kSceneTick);
  // Written as a negated comparison so that NaN, which fails every comparison, returns as well.
  if (!(ticks >= 0)) return;
  // The loop below includes n: no effect time still gives one tick, and 0.35 seconds gives n = 3
  // and four ticks. The cap is applied while the value is still a double, since casting a huge one
  // to int would be undefined.
  const int n = static_cast<int>(std::min<double>(ticks, kMostTicksPerStep - 1));
  for (int i = 0; i <= n; ++i) UpdateSceneObjects(kSceneTick);
}

bool ReplayToPage()
{
  if (!CurrentScriptEngine()) return false;
  SavePointState& points = SavePoints();
  // With no page to reach nothing is run, and music and volume stay untouched.
  if (points.page_count == 0) return true;
  const LONG old_limit = CurrentVolumeLimit();
  SetChannelVolumeLimit(DSBVOLUME_MIN);

  ReplayState& replay = GetReplayState();
  // The target must be read before the count is zeroed: a saved 12 becomes target 12 and count 0,
  // and the script counts up again.
  replay.target_page = points.page_count;
  points.page_count = 0;
  replay.position = 0;
  replay.replaying = 1;
  replay.stop_reached = 0;
  replay.effect_time = 0;
  replay.pending_music = {};

  message_window_service& window = *scenario_message_window();
  int steps_without_page = 0;
  while (points.page_count < replay.target_page) {
    const int32_t pages_before = points.page_count;
    ReplayStep();
    if (replay.stop_reached) break;
    if (window.page_shown()) {
      const bool last = points.page_count >= replay.target_page;
      // Pages before the last are committed with DisableRecord at 1, and the flag gets its old
      // value back at once. The last page is committed under the flag's own value.
      const int32_t record = SystemFlagValue(DisableRecord);
      if (!last) StoreSystemFlagValue(DisableRecord, 1);
      GetMessageBacklog().CommitRecord();
      StoreSystemFlagValue(DisableRecord, record);
      if (last) ShowMessageLayersNow();
    }
    // Tested after the page was handled, so a page shown by the failing step is still committed.
    if (ScriptErrorCount() != 0 || !ScriptRunning()) {
      debug_log("Script Loading Error. replay stopped at page (%d / %d)", points.page_count, replay.target_page);
      break;
    }
    // A change in the page count starts the tally again; only an unbroken run of steps without one
    // ends the replay.
    steps_without_page = points.page_count == pages_before ? steps_without_page + 1 : 0;
    if (steps_without_page >= kMostStepsWithoutPage) {
      debug_log("Script Loading Error. replay makes no progress at page (%d / %d)", points.page_count,
                replay.target_page);
      break;
    }
  }

  // Each break of the loop arrives here too, so a replay cut short also restores music and volume,
  // and still returns true. The flag has to fall before the music command below, as a replay only
  // remembers music requests.
  replay.replaying = 0;
  replay.target_page = 0;
  const PendingMusic music = replay.pending_music;
  replay.pending_music = {};
  if (music.track != 0)
    PlayMusic(music.track, music.fade, music.volume);
  else
    StopMusicCommand();
  SetChannelVolumeLimit(old_limit);
  RestartLoopingSounds();
  return true;
}
