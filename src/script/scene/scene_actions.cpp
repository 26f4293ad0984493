/*
 * Advances the action queues of layers, sprites and figures and turns their progress into
 * positions, colours, scales and shakes. UpdateSceneObjects picks the step, sends an entry to the
 * runner for its kind and erases it when the runner returns false. A runner gives WalkQueue a
 * lambda with the effects that differ between object kinds; WalkQueue itself handles time,
 * waiting, rewinds, ends, sounds and voices. Actions set the shake amplitude and the base
 * position, and the jitter around that base is added after the walk, so shaking and moving can run
 * together.
 */
#include "script/scene/scene_actions.h"

#include <cmath>
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "backends/direct_sound.h"
#include "foundation/function_ref.h"
#include "foundation/log.h"
#include "foundation/random.h"
#include "foundation/resource_paths.h"
#include "platform/clock.h"
#include "platform/code_page.h"
#include "script/live2d/live2d_layer.h"
#include "script/live2d/live2d_manager.h"
#include "script/message/voices.h"
#include "script/scene/anime_patterns.h"
#include "script/scene/scene_models.h"
#include "script/scene/scene_state.h"
#include "script/system_flags.h"
#include "shell/main_window.h"

namespace {

constexpr int kSoundPathKind = 8;
constexpr float kShakeTick = 0.016666668f;
constexpr float kDegrees = 57.295776f;
constexpr float kRadians = 0.017453292f;

enum class Walked { Go, End, Rewound };

float Lerp(float start, float target, float e) { return start + (target - start) * e; }

// Truncation drops the fraction: 255 to 0 at e 0.5 gives 127.
int32_t ChannelLerp(uint32_t start, uint32_t target, float e, int shift)
{
  const float s = float((start >> shift) & 0xFF), t = float((target >> shift) & 0xFF);
  return int32_t(std::trunc(s + (t - s) * e));
}

// Eases the four bytes separately, since easing the whole 32-bit number would carry from one
// channel into the next.
uint32_t ColorLerp(uint32_t start, uint32_t target, float e)
{
  uint32_t color = 0;
  for (int shift : {0, 8, 16, 24}) color |= uint32_t(ChannelLerp(start, target, e, shift) & 0xFF) << shift;
  return color;
}

// Makes the actions from this index on active again. A timed action also forgets its elapsed time,
// so it plays from the beginning and takes new start values; while skipping that reset is left
// out, as ActionProgress then gives 1 at once.
void ResetFrom(SceneActionQueue& queue, size_t from)
{
  const bool skipping = GetSystemFlag(MsgSkipFlag);
  for (size_t i = from; i < queue.size(); ++i) {
    SceneAction& action = queue[i];
    action.flags |= SceneAction::FLAG_ACTIVE;
    if (action.duration != 0 && !skipping) {
      action.started = 0;
      action.elapsed = 0;
    }
  }
}

// Sends the queue back behind its label, or to its start.
void Rewind(SceneActionQueue& queue, const std::u16string& label)
{
  // The first label with the name counts. A rewind action that stands behind its label becomes
  // active again with the rest, which is how label, move, rewind makes a loop.
  if (!label.empty()) {
    for (size_t i = 0; i < queue.size(); ++i) {
      if (queue[i].type == ActionLabel && queue[i].text == label) {
        ResetFrom(queue, i + 1);
        return;
      }
    }
    // The log format takes a narrow string. After the message an unknown label falls through to a
    // restart of the whole queue.
    const auto narrow = TRANS_CODE::wide_to_multibyte_work(CP_THREAD_ACP, label.c_str(), int(label.size()));
    debug_log("rewind error. is not found label [%s]", narrow.text);
  }
  ResetFrom(queue, 0);
}

// DirectSound volume is in hundredths of a decibel, 0 being full and -10000 silence. The stored
// value counts up from silence, so 10000 plays at 0 and 4500 at -5500.
void PlaySceneSound(const SceneAction& action)
{
  if (DirectSound::Get() == nullptr) return;
  const std::u16string path = make_resource_path(resource_path_kinds, kSoundPathKind, action.text.c_str());
  DirectSound::PlayOnce(LONG(int32_t(action.value1)) - 10000, path, DSBCAPS_CTRLVOLUME, 1.0f);
}

void PlaySceneVoice(const SceneAction& action)
{
  StopCharacterVoices(action.text);
  PlayVoice(action.text, true);
}

// Walks the queue: each active action's progress, then its effect on the
// object; a waiting action that has not finished holds the rest. Rewinds,
// ends, sounds and voices are the same for every object; `apply` gets the
// other actions.
Walked WalkQueue(SceneActionQueue& queue, double step, function_ref<void(SceneAction&, float, bool)> apply)
{
  double a = step;
  for (size_t i = 0; i < queue.size(); ++i) {
    SceneAction& action = queue[i];
    if (!(action.flags & SceneAction::FLAG_ACTIVE)) continue;
    const float e = ActionProgress(action, a);
    // True while start values must be taken: for an action without duration, which goes straight
    // to its target, and while a timed one stands at progress 0. Later frames ease from the stored
    // start, so rounding does not build up.
    const bool fresh = action.duration == 0 || e == 0 || !action.started;
    // Switched off before its effect is applied, but apply below still gets the final e, which
    // puts the object on its target.
    if (e >= 1.0f) action.flags &= ~SceneAction::FLAG_ACTIVE;
    // Stopping the walk here keeps a loop of instant actions from spinning forever within one
    // frame; the next update goes on from the reactivated actions.
    if (action.type == ActionRewind) {
      const std::u16string label = action.text;
      Rewind(queue, label);
      return Walked::Rewound;
    }
    switch (action.type) {
      case ActionEnd:
        return Walked::End;
      case ActionSound:
        PlaySceneSound(action);
        break;
      case ActionVoice:
        PlaySceneVoice(action);
        break;
      // Labels and kinds the object does not handle have no effect in apply, but their duration
      // still counts, so with the wait bit they act as a pause.
      default:
        apply(action, e, fresh);
        break;
    }
    // This break stands outside the switch and so leaves the loop. A finished waiting action
    // passes on its overshoot instead of the full step: 0.52 s elapsed of 0.5 s gives the next
    // action 0.02 s.
    if (action.flags & SceneAction::FLAG_WAIT) {
      if (action.flags & SceneAction::FLAG_ACTIVE) break;
      a = action.elapsed - action.duration;
    }
  }
  // Finished actions stay in the queue while another is active, because a later rewind may need
  // them. Once none is active the queue is emptied.
  for (const SceneAction& action : queue)
    if (action.flags & SceneAction::FLAG_ACTIVE) return Walked::Go;
  queue.clear();
  return Walked::Go;
}

// The new priority shows after the next SortSceneObjects, which DrawScene calls before it draws.
void SetPriority(SceneObjectEntry* entry, const SceneAction& action)
{
  if (entry) entry->priority = int32_t(action.value1);
}

// A pair of values eased from where they were when the action began.
void EasePair(SceneAction& action, float e, bool fresh, float& a, float& b)
{
  if (fresh) action.SetStart(a, b);
  a = Lerp(action.Start1(), action.Value1(), e);
  b = Lerp(action.Start2(), action.Value2(), e);
}

// A move to a point or by a distance; the shake centres on where it ends.
void Move(SceneAction& action, float e, bool fresh, float& x, float& y, float (&base)[2])
{
  if (fresh) action.SetStart(x, y);
  const float tx = action.Value1(), ty = action.Value2();
  const bool to = action.type == ActionMoveTo;
  // A distance is added to the stored start, not to the current position: start 100, distance 50
  // and e 0.5 give 125 however many frames have passed. The base gets the same value so that a
  // shake running alongside follows the move.
  x = base[0] = to ? Lerp(action.Start1(), tx, e) : action.Start1() + tx * e;
  y = base[1] = to ? Lerp(action.Start2(), ty, e) : action.Start2() + ty * e;
}

// A change of shake amplitude; true when the shake has stopped and the
// object stands at its base again.
bool SetShake(SceneAction& action, float e, bool fresh, float (&shake)[2], const float (&base)[2], float& x, float& y)
{
  // The amplitude itself is eased, and Shake reads it after the walk. At zero on both axes Shake
  // no longer touches the position, so the last random offset has to be taken out here.
  EasePair(action, e, fresh, shake[0], shake[1]);
  if (shake[0] != 0 || shake[1] != 0) return false;
  x = base[0];
  y = base[1];
  return true;
}

// An angle in radians eased through degrees, as scripts give it.
void Rotate(SceneAction& action, float e, bool fresh, float& angle)
{
  // The target is in degrees, so the start is converted to match before the ease. A target of 90
  // ends at about 1.57 radians.
  if (fresh) action.SetStart(angle * kDegrees, 0);
  angle = Lerp(action.Start1(), action.Value1(), e) * kRadians;
}

// An alpha level from 0 to 255 on its way from start to target.
int32_t FadeLevel(int32_t start, int32_t target, float e)
{
  // Truncation applies to the change, not to the result: 255 to 0 at e 0.5 changes by -127 and
  // gives 128, where ColorLerp gives 127.
  return start + int32_t(std::trunc(float(target - start) * e));
}

// A shake step: every 1/60 s the position jumps around its base by up to
// the amplitude; `scale` 100 gives hundredths of a pixel, 1 whole pixels.
void Shake(float (&shake)[2], double& clock, const float (&base)[2], float& x, float& y, double step, float scale)
{
  clock += step;
  // One call makes at most one jump, however much time has gathered. The loop at the end then
  // takes the ticks off the clock: 0.04 s jumps once and leaves about 0.0067 s. That loop also
  // runs without a shake, so idle time does not pile up.
  if ((shake[0] != 0 || shake[1] != 0) && clock >= kShakeTick) {
    float offset[2];
    for (int axis = 0; axis < 2; ++axis) {
      // The random range ends below the amplitude: 2.5 gives m 250 and offsets from 0 to 2.49 at
      // scale 100, but m 2 and offsets of 0 or 1 at scale 1. An amplitude under one unit gives m
      // 0, which must not reach the modulo.
      const uint32_t m = uint32_t(std::trunc(std::fabs(shake[axis] * scale)));
      offset[axis] = m == 0 ? 0.0f : float(xorshift128_next() % m) / scale;
    }
    const float sign_y = (xorshift128_next() & 1) ? 1.0f : -1.0f;
    const float sign_x = (xorshift128_next() & 1) ? 1.0f : -1.0f;
    // Added to the base and not to the last position, so the jumps do not drift away.
    x = base[0] + sign_x * offset[0];
    y = base[1] + sign_y * offset[1];
  }
  while (clock > kShakeTick) clock -= kShakeTick;
}

// Moves the texture coordinates in the layer's vertex copy. The scroll values are speeds in
// texture widths and heights per second.
void ScrollLayer(CLayer& layer, double step)
{
  if ((layer.scroll[0] == 0 && layer.scroll[1] == 0) || layer.vertex_copy.empty()) return;
  const uint32_t stride = layer.vertex_stride;
  // Byte offset of the two texture coordinate floats within a vertex; memcpy reads them from raw
  // bytes whatever their alignment.
  const size_t uv = 20;
  for (int axis = 0; axis < 2; ++axis) {
    float lowest = INFINITY, highest = -INFINITY;
    for (uint32_t i = 0; i < layer.vertex_count; ++i) {
      float value;
      std::memcpy(&value, &layer.vertex_copy[i * stride + uv + 4 * size_t(axis)], 4);
      value += layer.scroll[axis] * float(step);
      std::memcpy(&layer.vertex_copy[i * stride + uv + 4 * size_t(axis)], &value, 4);
      lowest = std::min(lowest, value);
      highest = std::max(highest, value);
    }
    // Once the whole span lies past 1 or below -1 it is brought back by a whole number, which wrap
    // addressing hides, so a long scroll keeps its float precision: 1.2 to 2.2 shifts by -1 to 0.2
    // to 1.2. The vertices share one shift, or the picture would stretch.
    float shift = 0;
    if (highest < -1)
      shift = -std::trunc(highest);
    else if (lowest > 1)
      shift = -std::trunc(lowest);
    if (shift == 0) continue;
    for (uint32_t i = 0; i < layer.vertex_count; ++i) {
      float value;
      std::memcpy(&value, &layer.vertex_copy[i * stride + uv + 4 * size_t(axis)], 4);
      value += shift;
      std::memcpy(&layer.vertex_copy[i * stride + uv + 4 * size_t(axis)], &value, 4);
    }
  }
  layer.Update(true);
}

bool Whole(float value) { return value == std::trunc(value); }

}  // namespace

// The pattern animation steps before the queue. During the walk `moving` collects what rules out
// sharp sampling; shake, scroll and filter follow. A rewind returns early and leaves those three
// for the next update.
bool RunLayerActions(CLayer& layer, double step)
{
  StepAnimationPattern(layer, step);
  bool moving = false;
  auto apply = [&](SceneAction& action, float e, bool fresh) {
    const float tx = action.Value1(), ty = action.Value2();
    switch (action.type) {
      case ActionOffset:
        if (fresh) action.SetStart(layer.origin[0], layer.origin[1]);
        // An instant offset carries the position along by the change of origin times base_scale: 0
        // to 100 at base scale 1.5 moves it by 150. The base follows, so a shake centres on the
        // new place. A timed offset eases the origin alone.
        if (action.duration == 0) {
          layer.position[0] += (tx - action.Start1()) * layer.base_scale;
          layer.position[1] += (ty - action.Start2()) * layer.base_scale;
          layer.base_position[0] = layer.position[0];
          layer.base_position[1] = layer.position[1];
        }
        layer.origin[0] = Lerp(action.Start1(), tx, e);
        layer.origin[1] = Lerp(action.Start2(), ty, e);
        layer.flags |= D3DPlane::FLAG_TRANSFORM_DIRTY;
        break;
      case ActionMoveTo:
      case ActionMoveBy:
        Move(action, e, fresh, layer.position[0], layer.position[1], layer.base_position);
        layer.position[2] = 0;
        layer.flags |= D3DPlane::FLAG_TRANSFORM_DIRTY;
        moving = moving || action.duration != 0;
        break;
      case ActionFade:
        // For a fade start1 holds an integer alpha, not float bits.
        if (fresh) action.start1 = layer.color >> 24;
        SetPlaneAlpha(layer, uint8_t(FadeLevel(int32_t(action.start1), int32_t(action.value1), e)));
        break;
      case ActionScale:
        // Action scales are relative to base_scale, so the start is divided by it: scale 3 at base
        // 1.5 is stored as 2, and on the way to 1 the layer's scale is 2.25 halfway.
        if (fresh) action.SetStart(layer.scale[0] / layer.base_scale, layer.scale[1] / layer.base_scale);
        layer.scale[0] = Lerp(action.Start1(), tx, e) * layer.base_scale;
        layer.scale[1] = Lerp(action.Start2(), ty, e) * layer.base_scale;
        layer.flags |= D3DPlane::FLAG_TRANSFORM_DIRTY;
        moving = moving || layer.scale[0] != 1 || layer.scale[1] != 1;
        break;
      case ActionRotate:
        Rotate(action, e, fresh, layer.angle);
        layer.flags |= D3DPlane::FLAG_TRANSFORM_DIRTY;
        moving = moving || layer.angle != 0;
        break;
      case ActionShake:
        if (SetShake(action, e, fresh, layer.shake, layer.base_position, layer.position[0], layer.position[1])) {
          layer.position[2] = 0;
          layer.flags |= D3DPlane::FLAG_TRANSFORM_DIRTY;
        }
        break;
      case ActionBlend: {
        // Source and destination factors by mode; 1 is ordinary alpha blending and 2 is additive.
        // A negative mode leaves the blend alone and sets the block size, which makes DrawLayer
        // draw a mosaic from 2 upwards. A mode above 4 changes nothing.
        static const uint32_t factors[5][2] = {{D3DBLEND_ONE, D3DBLEND_ZERO},
                                               {D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA},
                                               {D3DBLEND_SRCALPHA, D3DBLEND_ONE},
                                               {D3DBLEND_ZERO, D3DBLEND_INVSRCCOLOR},
                                               {D3DBLEND_ZERO, D3DBLEND_INVDESTCOLOR}};
        const int32_t mode = int32_t(action.value1);
        if (mode < 0) {
          layer.mosaic_block = int32_t(action.value2);
        } else if (mode <= 4) {
          layer.src_blend = factors[mode][0];
          layer.dest_blend = factors[mode][1];
        }
        break;
      }
      case ActionPriority:
        SetPriority(FindEntryOfLayer(&layer), action);
        break;
      case ActionScroll:
        EasePair(action, e, fresh, layer.scroll[0], layer.scroll[1]);
        break;
      case ActionColor:
        // Unlike a fade, this eases the alpha byte together with the colour bytes.
        if (fresh) action.start1 = layer.color;
        layer.color = ColorLerp(action.start1, action.value1, e);
        layer.flags |= D3DPlane::FLAG_COLOR_DIRTY;
        break;
      default:
        break;
    }
  };
  const Walked walked = WalkQueue(layer.actions, step, apply);
  if (walked == Walked::End) return false;
  if (walked == Walked::Rewound) return true;

  Shake(layer.shake, layer.shake_clock, layer.base_position, layer.position[0], layer.position[1], step, 100.0f);
  if (layer.shake[0] != 0 || layer.shake[1] != 0) {
    layer.position[2] = 0;
    layer.flags |= D3DPlane::FLAG_TRANSFORM_DIRTY;
  }
  ScrollLayer(layer, step);
  // Point sampling keeps pixels sharp but suits a picture whose texels fall on whole pixels.
  // Scrolling, a timed move, scaling, rotation or an origin such as 10.5 selects linear filtering
  // instead.
  const bool still = layer.scroll[0] == 0 && layer.scroll[1] == 0 && !moving && main_window::game_area.scale == 1.0 &&
                     layer.scale[0] == 1 && layer.scale[1] == 1 && layer.angle == 0 && Whole(layer.origin[0]) &&
                     Whole(layer.origin[1]);
  layer.filter = still ? D3DTEXF_POINT : D3DTEXF_LINEAR;
  return true;
}

bool RunSpriteActions(CSprite& sprite, double step)
{
  auto apply = [&](SceneAction& action, float e, bool fresh) {
    switch (action.type) {
      case ActionMoveTo:
      case ActionMoveBy:
        Move(action, e, fresh, sprite.x, sprite.y, sprite.base_position);
        break;
      case ActionFade:
        if (fresh) action.start1 = sprite.color >> 24;
        sprite.color = (sprite.color & 0x00FFFFFFu) |
                       uint32_t(uint8_t(FadeLevel(int32_t(action.start1), int32_t(action.value1), e))) << 24;
        break;
      case ActionScale: {
        if (fresh) action.SetStart(sprite.scale_x, sprite.scale_y);
        // The window scale multiplies the target alone, because the start is read from the
        // sprite's current scale: at s 1.5 a target of 2 eases towards 3.
        const float s = float(main_window::game_area.scale);
        sprite.scale_x = (s * action.Value1() - action.Start1()) * e + action.Start1();
        sprite.scale_y = (s * action.Value2() - action.Start2()) * e + action.Start2();
        break;
      }
      case ActionShake:
        SetShake(action, e, fresh, sprite.shake, sprite.base_position, sprite.x, sprite.y);
        break;
      case ActionBlend:
        sprite.blend_mode = int32_t(action.value1);
        break;
      case ActionMotion: {
        const auto narrow =
            TRANS_CODE::wide_to_multibyte_work(CP_THREAD_ACP, action.text.c_str(), int(action.text.size()));
        sprite.PlayByName(narrow.text, action.value1 != 0 ? 25u : 9u, 0);
        break;
      }
      case ActionPriority:
        SetPriority(FindEntryByName(sprite.name), action);
        break;
      case ActionColor:
        if (fresh) action.start1 = sprite.color;
        sprite.color = ColorLerp(action.start1, action.value1, e);
        break;
      default:
        break;
    }
  };
  const Walked walked = WalkQueue(sprite.actions, step, apply);
  if (walked == Walked::End) return false;
  if (walked == Walked::Rewound) return true;
  // Sprites shake by whole pixels, where layers and figures use hundredths.
  Shake(sprite.shake, sprite.shake_clock, sprite.base_position, sprite.x, sprite.y, step, 1.0f);
  sprite.filter = 1 + (sprite.IsTransformed() ? 1 : 0);
  return true;
}

bool RunModelActions(CL2DModel& model, double step)
{
  auto apply = [&](SceneAction& action, float e, bool fresh) {
    switch (action.type) {
      case ActionOffset:
        EasePair(action, e, fresh, model.pivot[0], model.pivot[1]);
        break;
      case ActionMoveTo:
      case ActionMoveBy:
        Move(action, e, fresh, model.position[0], model.position[1], model.base_position);
        break;
      case ActionFade:
      // Both kinds end up in the opacity, so a colour action uses just the alpha byte of its
      // target. The easing runs on the 0 to 255 scale: opacity 0.5 starts as 127, and a target of
      // 255 ends at 1.0.
      case ActionColor: {
        if (fresh) action.start1 = uint32_t(int32_t(std::trunc(model.opacity * 255.0f)));
        const int32_t target = action.type == ActionFade ? int32_t(action.value1) : int32_t(action.value1 >> 24);
        model.opacity = float(FadeLevel(int32_t(action.start1), target, e)) / 255.0f;
        break;
      }
      case ActionScale:
        EasePair(action, e, fresh, model.scale[0], model.scale[1]);
        break;
      case ActionRotate:
        Rotate(action, e, fresh, model.rotation);
        break;
      case ActionShake:
        SetShake(action, e, fresh, model.shake, model.base_position, model.position[0], model.position[1]);
        break;
      case ActionMotion: {
        const auto narrow =
            TRANS_CODE::wide_to_multibyte_work(CP_THREAD_ACP, action.text.c_str(), int(action.text.size()));
        model.PlayMotionGroup(narrow.text, int32_t(action.value1));
        break;
      }
      case ActionPriority:
        SetPriority(FindEntryByName(model.name), action);
        break;
      default:
        break;
    }
  };
  const Walked walked = WalkQueue(model.actions, step, apply);
  if (walked == Walked::End) return false;
  if (walked == Walked::Rewound) return true;
  Shake(model.shake, model.shake_clock, model.base_position, model.position[0], model.position[1], step, 100.0f);
  return true;
}

// Created on the first call and shared by the update, drawing and effect code.
ScenarioSceneState& SceneState()
{
  static ScenarioSceneState state;
  return state;
}

// The value must come from the clock behind GetPreciseTime, as UpdateSceneObjects subtracts one
// from the other. Without this call, the first real-time step would cover the whole span since the
// last stored reading.
void StartRealtimeScene(double now) { SceneState().realtime_previous = now; }

void UpdateSceneObjects(double step)
{
  ScenarioSceneState& state = SceneState();
  if (GetSystemFlag(EnableRealtimeScene)) {
    const double now = GetPreciseTime();
    step = now - state.realtime_previous;
    state.realtime_previous = now;
  }
  SortSceneObjects();
  SceneObjectList& list = SceneObjects();
  // The iterator is advanced by hand because erase returns the next entry. An entry's objects are
  // released first, while the entry still exists. An entry without layer, sprite or figure is
  // kept.
  for (auto it = list.begin(); it != list.end();) {
    bool keep = true;
    if (it->layer)
      keep = RunLayerActions(*it->layer, step);
    else if (it->sprite)
      keep = RunSpriteActions(*it->sprite, step);
    else if (it->model)
      keep = RunModelActions(*it->model, step);
    if (keep) {
      ++it;
      continue;
    }
    ReleaseEntryObjects(*it);
    it = list.erase(it);
  }
  // Steps of 0 or below begin or restart actions without time passing, so the lips stay as they
  // are.
  if (step > 0) UpdateLipSync();
  if (Live2DRunning())
    if (LAppLive2DManager* manager = LAppLive2DManager::Instance()) manager->UpdateAll(step);
  if (state.live_capture_period > 0) state.live_capture_elapsed += step;
}
