#include "dungeon/field/objects/tween_tracks.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "script/script_engine.h"

namespace ferrow {

namespace {

// A track belongs to the object its reference would lock to; comparing the
// owners gives the same answer without locking every track of the list.
std::vector<TweenTrack>::iterator find_track(const std::shared_ptr<CObject>& object)
{
  std::vector<TweenTrack>& list = tween_tracks();
  if (!object)
    return std::find_if(list.begin(), list.end(), [](const TweenTrack& track) { return track.object.expired(); });
  return std::find_if(list.begin(), list.end(), [&](const TweenTrack& track) {
    return !track.object.owner_before(object) && !object.owner_before(track.object);
  });
}

// Moves the components whose target is set: the working value by e, the
// "from" value (where the next key of this value starts) by e1.
void tween(float* working, float* from, const float* target, int count, float e, float e1)
{
  for (int c = 0; c < count; ++c) {
    if (std::isnan(target[c])) continue;
    working[c] = from[c] + (target[c] - from[c]) * e;
    from[c] = from[c] + (target[c] - from[c]) * e1;
  }
}

float* components(Placement& p, int32_t type)
{
  switch (type) {
    case key_position:
      return &p.position.x;
    case key_offset:
      return &p.offset.x;
    case key_scale:
      return &p.scale.x;
    case key_pivot:
      return &p.pivot.x;
    case key_angles:
      return &p.angles.x;
    default:
      return &p.color.r;
  }
}

Placement read_placement(CObject& object)
{
  return {object.GetPosition(), object.GetOffset(), object.GetScale(),
          object.GetPivot(),    object.GetAngles(), object.GetColor()};
}

void set_flag(CObject& object, uint8_t bit, uint8_t payload)
{
  object.flags = uint8_t((payload & 1) ? object.flags | bit : object.flags & ~bit);
}

void fire(CObject& object, const TweenKey& key, double time)
{
  switch (key.type) {
    case key_time_scale:
      object.SetTimeScale(key.number);
      break;
    case key_updates:
      set_flag(object, CObject::kUpdates, key.flag);
      break;
    case key_draws:
      set_flag(object, CObject::kDraws, key.flag);
      break;
    case key_expired:
      set_flag(object, CObject::kExpired, key.flag);
      break;
    case key_value:
      if (key.index < 0) break;
      if (object.values.size() <= size_t(key.index)) object.values.resize(size_t(key.index) + 1, 0);
      object.values[size_t(key.index)] = key.value;
      break;
    case key_animation: {
      const std::string name(key.animation, strnlen(key.animation, sizeof key.animation));
      object.ClearAnimation();
      object.PlayAnimation(name.c_str(), key.loop, time - key.start);
      break;
    }
    case key_save_camera:
      object.SaveCamera();
      break;
    default:
      break;
  }
}

}  // namespace

// Every object's step reaches its track first; the objects know the player
// only through these two.
void CObject::Update(double dt)
{
  if (!(flags & kUpdates)) return;
  RunOwnTrack(GetTimeScale() * dt);
}

void CObject::RunOwnTrack(double t)
{
  if (!(t > 0)) return;
  // The object's own shared reference: the one the scene list holds for a
  // listed object, found without walking the list. An object that no shared
  // pointer owns has no track to run; running the track of "no object"
  // instead would drive some other, orphaned track.
  if (const std::shared_ptr<CObject> self = weak_from_this().lock()) RunTracks(self, t);
}

std::vector<TweenTrack>& tween_tracks()
{
  static std::vector<TweenTrack> list;
  return list;
}

TweenTrack* FindTrack(const std::shared_ptr<CObject>& object)
{
  const auto it = find_track(object);
  return it == tween_tracks().end() ? nullptr : &*it;
}

void RemoveTrack(const std::shared_ptr<CObject>& object)
{
  const auto it = find_track(object);
  if (it != tween_tracks().end()) tween_tracks().erase(it);
}

bool RunTracks(const std::shared_ptr<CObject>& object, double dt)
{
  auto it = find_track(object);
  if (it == tween_tracks().end()) return false;
  if (it->keys.empty()) {
    tween_tracks().erase(it);
    return false;
  }
  TweenTrack& track = *it;
  const double prev = track.time;
  track.time += dt;
  const double T = track.time;
  Placement working = track.start, from = track.start;
  bool ended = false;
  // The actions below reach the object's own operations, which never add or
  // remove tracks: an object runs its track only for a positive step, and
  // starting an animation steps it back.
  for (const TweenKey& key : track.keys) {
    if (!(key.start < T)) continue;
    const bool fired = prev <= key.start;
    double p = key.duration != 0.0 ? (T - key.start) / key.duration : 1.0;
    p = std::max(std::min(p, 1.0), 0.0);
    const float e = key.ease ? key.ease(p) : EvaluateEasing(key.easeName, p);
    const float e1 = key.ease ? key.ease(1.0) : EvaluateEasing(key.easeName, 1.0);
    if (key.type >= key_position && key.type <= key_color) {
      const int count = key.type == key_color ? 4 : 3;
      tween(components(working, key.type), components(from, key.type), key.target, count, e, e1);
    } else if (key.type == key_end) {
      ended = true;
    } else if (key.type == key_restore_camera) {
      if (object) {
        object->RestoreCamera();
        working = from = read_placement(*object);
      }
    } else if (fired && object) {
      fire(*object, key, T);
    }
  }
  if (object) {
    object->SetPosition(working.position);
    object->SetOffset(working.offset);
    object->SetScale(working.scale);
    object->SetPivot(working.pivot);
    object->SetAngles(working.angles);
    object->SetColor(working.color);
  }
  if (ended) tween_tracks().erase(it);
  return true;
}

float EvaluateEasing(const std::string& name, double progress)
{
  if (name.empty()) return float(progress);
  ScriptEngine* engine = CurrentScriptEngine();
  if (!engine || !engine->lua.state) return float(progress);
  ScriptValues arguments, results;
  AppendScriptNumber(arguments, progress);
  if (!CallLuaGlobal(engine->lua, name.c_str(), &results, 1, &arguments)) return float(progress);
  if (results.empty() || results[0].type != 3) return 0.0f;
  return float(results[0].number);
}

}  // namespace ferrow
