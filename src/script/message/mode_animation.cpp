/*
 * Chains the cursor's animations in two steps. A BEGIN or END animation plays once with an end
 * callback that only sets a mark, and the per-frame WatchModeIndicator sees the mark and starts
 * the follow-on named in the state. The sprite holds the state's address as callback argument, so
 * the state must stay in place while a pass is playing.
 */
#include "script/message/mode_animation.h"

#include <string>

#include "script/sprite/sprite.h"
#include "script/system_flags.h"

namespace {

constexpr std::uint32_t kPlayOnce = 25;
constexpr std::uint32_t kPlayLoop = ISprite::FLAG_PLAYING | ISprite::FLAG_LOOP;

std::uint32_t Mirror(const ISprite& sprite) { return sprite.flags & (ISprite::FLAG_MIRROR_X | ISprite::FLAG_MIRROR_Y); }

std::int32_t NoteEnd(ISprite*, double, std::uintptr_t argument)
{
  reinterpret_cast<ModeAnimation*>(argument)->pass_ended = true;
  return 1;
}

// Plays `first` and, once it has played through, `then`.
void PlayThen(ISprite& sprite, ModeAnimation& state, const char* first, const char* then)
{
  state.next = then;
  // Cleared before playing, so that the end of an earlier pass is not taken for the end of this
  // one.
  state.pass_ended = false;
  sprite.end_callback = NoteEnd;
  sprite.end_argument = reinterpret_cast<std::uintptr_t>(&state);
  sprite.PlayByName(first, kPlayOnce, 0);
}

void PlayNow(ISprite& sprite, ModeAnimation& state, const char* name, std::uint32_t flags)
{
  // Without a follow-on and callback, WatchModeIndicator leaves this animation running.
  state.next = nullptr;
  sprite.end_callback = nullptr;
  sprite.PlayByName(name, flags, 0);
}

}  // namespace

void StartModeAnimation(ISprite* sprite, bool visible, ModeAnimation& state)
{
  if (!sprite || !visible) return;
  const bool auto_mode = GetSystemFlag(MsgAutoMode);
  const std::string wanted = auto_mode ? "AUTO" : "SKIP";
  // Repeated calls must not restart a mode that is starting or already looping.
  if (sprite->animation_name == wanted || sprite->animation_name == wanted + "_BEGIN") return;
  // Remembered because the flag may be off by the time StopModeAnimation has to choose the END
  // animation.
  state.shows_auto = auto_mode;
  PlayThen(*sprite, state, auto_mode ? "AUTO_BEGIN" : "SKIP_BEGIN", auto_mode ? "AUTO" : "SKIP");
}

void StopModeAnimation(ISprite* sprite, bool visible, ModeAnimation& state)
{
  if (!sprite || !visible) return;
  const char* end = state.shows_auto ? "AUTO_END" : "SKIP_END";
  if (sprite->animation_name == end || sprite->animation_name == "STANDARD") return;
  if (sprite->flags & ISprite::FLAG_PLAYING)
    PlayThen(*sprite, state, end, "STANDARD");
  else
    PlayNow(*sprite, state, "STANDARD", kPlayOnce);
}

void RefreshModeIndicator(ISprite* sprite, bool visible, ModeAnimation& state)
{
  if (GetSystemFlag(MsgAutoMode) || GetSystemFlag(MsgSkipFlag))
    StartModeAnimation(sprite, visible, state);
  else
    StopModeAnimation(sprite, visible, state);
}

void WatchModeIndicator(ISprite* sprite, bool visible, ModeAnimation& state)
{
  if (!sprite) return;
  // Comes before the playing test, since a finished pass may no longer count as playing and its
  // follow-on would never start. The name is passed by value, so PlayNow may clear state.next.
  if (state.next && state.pass_ended) PlayNow(*sprite, state, state.next, kPlayLoop | Mirror(*sprite));
  if (!(sprite->flags & ISprite::FLAG_PLAYING)) return;
  const std::int32_t auto_now = SystemFlagValue(MsgAutoMode);
  // Only auto mode is compared here; a change of skipping alone arrives through
  // RefreshModeIndicator.
  if (auto_now == state.auto_seen) return;
  state.auto_seen = auto_now;
  RefreshModeIndicator(sprite, visible, state);
}
