/*
 * Turns keyframe lists into blended matrices. A set sorts its keys when it is created, and later
 * maps a running position to periodic seconds and samples scale, rotation and translation there.
 * The controller advances in a fixed order: global time, due events, track positions, output
 * matrices, then callbacks. Positions and periods are in seconds while key times are in ticks, and
 * the set's ticks per second converts between them. Sets are reference counted, and the registry
 * and each track hold their own references.
 */
#include "platform/d3dx9_anim.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/little_endian.h"

// ---- sets ----------------------------------------------------------------------------------

namespace {

// Relies on the list being sorted by time already, since it looks only at the last key. An empty
// list gives 0 and so does not lengthen the set.
template <class Key>
double latest(const std::vector<Key>& keys)
{
  return keys.empty() ? 0.0 : double(keys.back().Time);
}

// The two keys around `t` and the fraction between them.
template <class Key>
bool around(const std::vector<Key>& keys, double t, const Key** a, const Key** b, float* f)
{
  // False means there are no keys at all; the caller then puts in its own default, and the out
  // pointers are left unset.
  if (keys.empty()) return false;
  // Finds the first key later than t, so the key before it is at or before t. With keys at 0, 10
  // and 20 and t = 15, this is the key at 20, the pair is 10 and 20, and the fraction is 0.5.
  // Where two keys share a time, the later one in the list starts the next interval, which makes a
  // clean jump. Needs sorted keys.
  const auto it = std::upper_bound(keys.begin(), keys.end(), t, [](double v, const Key& k) { return v < k.Time; });
  // Outside the keyed range both pointers name the same end key, so the value is held there and
  // not extrapolated.
  if (it == keys.begin()) {
    *a = *b = &keys.front();
    *f = 0;
  } else if (it == keys.end()) {
    *a = *b = &keys.back();
    *f = 0;
  } else {
    *a = &*(it - 1);
    *b = &*it;
    // Widened to double before subtracting, to match the precision of t.
    const double span = double((*b)->Time) - (*a)->Time;
    *f = span > 0 ? float((t - (*a)->Time) / span) : 0.0f;
  }
  return true;
}

D3DXVECTOR3 lerp(const D3DXVECTOR3& a, const D3DXVECTOR3& b, float f) { return a + (b - a) * f; }

// Compressed data: for every animation its name and three key lists.
template <class T>
void put_keys(std::vector<uint8_t>& out, const std::vector<T>& keys)
{
  // A list is its key count as a little-endian 32-bit number, followed by the key structs copied
  // as they lie in memory. Reader::keys must mirror this.
  append_le32(out, uint32_t(keys.size()));
  const size_t at = out.size();
  out.resize(at + keys.size() * sizeof(T));
  if (!keys.empty()) std::memcpy(out.data() + at, keys.data(), keys.size() * sizeof(T));
}

// Cursor over a packed buffer it does not own. Every read checks the bytes left before moving p,
// so p stays at or before end. After a failed read p may already stand past a count, so the caller
// should give up and not retry.
struct Reader {
  const uint8_t* p;
  const uint8_t* end;
  bool u32(uint32_t* v)
  {
    // Compares the distance left instead of forming p + 4, which could point past the end of the
    // buffer.
    if (end - p < 4) return false;
    *v = load_le32(p);
    p += 4;
    return true;
  }
  template <class T>
  bool keys(std::vector<T>* out)
  {
    uint32_t n;
    // The product is taken in 64 bits, so a huge count cannot wrap round to a small size and pass
    // the check. The check also comes before the resize, which keeps the allocation within what
    // the buffer can hold.
    if (!u32(&n) || uint64_t(n) * sizeof(T) > uint64_t(end - p)) return false;
    out->resize(n);
    // An empty vector may have a null data pointer, so the copy is skipped for zero keys.
    if (n) std::memcpy(out->data(), p, n * sizeof(T));
    p += n * sizeof(T);
    return true;
  }
};

}  // namespace

// Takes the key lists by value, so callers can move them in, and sorts them here once; sampling
// depends on that order. The new set is handed to the caller, who must release it.
HRESULT D3DXCreateKeyframedAnimationSet(const char* name, double ticks_per_second, D3DXPLAYBACK_TYPE playback,
                                        std::vector<D3DXAnimationKeys> animations, ID3DXAnimationSet** out)
{
  // The rate must be positive because GetPeriod and callbacks_between divide by it.
  if (!out || ticks_per_second <= 0) return D3DERR_INVALIDCALL;
  auto* set = new ID3DXAnimationSet();
  set->name_ = name ? name : "";
  set->ticks_per_second_ = ticks_per_second;
  set->playback_ = playback;
  for (D3DXAnimationKeys& a : animations) {
    const auto by_time = [](const auto& x, const auto& y) { return x.Time < y.Time; };
    // A stable sort keeps keys with equal times in the order given, which decides the value after
    // a jump.
    std::stable_sort(a.scale.begin(), a.scale.end(), by_time);
    std::stable_sort(a.rotation.begin(), a.rotation.end(), by_time);
    std::stable_sort(a.translation.begin(), a.translation.end(), by_time);
    // The period runs to the latest key of any list in any animation. It starts from 0, so key
    // times below zero cannot make it negative. At 4800 ticks per second, a last key at 9600 gives
    // a period of 2 seconds.
    set->last_key_ = std::max({set->last_key_, latest(a.scale), latest(a.rotation), latest(a.translation)});
  }
  set->animations_ = std::move(animations);
  *out = set;
  return S_OK;
}

// Unpacks the layout written by Compress, then builds an ordinary keyed set and marks it. Nothing
// is written to the out pointer unless the whole buffer has been read.
HRESULT D3DXCreateCompressedAnimationSet(const char* name, double ticks_per_second, D3DXPLAYBACK_TYPE playback,
                                         ID3DXBuffer* compressed, uint32_t callback_count,
                                         const D3DXKEY_CALLBACK* callbacks, ID3DXAnimationSet** out)
{
  if (!out || !compressed || ticks_per_second <= 0 || (callback_count && !callbacks)) return D3DERR_INVALIDCALL;
  const auto* bytes = static_cast<const uint8_t*>(compressed->GetBufferPointer());
  Reader r{bytes, bytes + compressed->GetBufferSize()};
  uint32_t count;
  // Each animation needs at least 16 bytes, a name length and three key counts, so a count above
  // the byte size cannot be valid. Checking here bounds the vector allocated next.
  if (!r.u32(&count) || count > compressed->GetBufferSize()) return D3DXERR_INVALIDDATA;
  std::vector<D3DXAnimationKeys> animations(count);
  for (D3DXAnimationKeys& a : animations) {
    uint32_t length;
    // The name has a length and no terminator, so the length must fit in the remaining bytes
    // before the string is built from them.
    if (!r.u32(&length) || length > uint64_t(r.end - r.p)) return D3DXERR_INVALIDDATA;
    a.name.assign(reinterpret_cast<const char*>(r.p), length);
    r.p += length;
    if (!r.keys(&a.scale) || !r.keys(&a.rotation) || !r.keys(&a.translation)) return D3DXERR_INVALIDDATA;
  }
  ID3DXAnimationSet* set = nullptr;
  const HRESULT hr = D3DXCreateKeyframedAnimationSet(name, ticks_per_second, playback, std::move(animations), &set);
  if (FAILED(hr)) return hr;
  // Set only after creation; from here on Compress refuses the set and GetCompressedData accepts
  // it.
  set->compressed_ = true;
  set->callbacks_.assign(callbacks, callbacks + callback_count);
  // callbacks_between walks this list front to back and reports keys in that order, so it has to
  // be in time order.
  std::stable_sort(set->callbacks_.begin(), set->callbacks_.end(),
                   [](const D3DXKEY_CALLBACK& a, const D3DXKEY_CALLBACK& b) { return a.Time < b.Time; });
  *out = set;
  return S_OK;
}

double ID3DXAnimationSet::GetPeriod() const { return last_key_ / ticks_per_second_; }

// Folds a running position into 0 to the period, according to the playback type. With a period of
// 2, position 5 becomes 2 when played once, 1 when looping, and position 3 becomes 1 in ping-pong.
double ID3DXAnimationSet::GetPeriodicPosition(double position) const
{
  const double period = GetPeriod();
  // A set with no keys, or only keys at time 0, has no length; returning early avoids a division
  // by zero in fmod.
  if (period <= 0) return 0;
  switch (playback_) {
    case D3DXPLAY_ONCE:
      return std::clamp(position, 0.0, period);
    case D3DXPLAY_PINGPONG: {
      // One full swing is there and back, two periods long. The second half is mirrored: with a
      // period of 2, 3 gives 4 - 3 = 1. Negative positions mirror around 0.
      double p = std::fmod(std::fabs(position), 2 * period);
      return p > period ? 2 * period - p : p;
    }
    default: {
      // fmod keeps the sign of its first argument, so a negative remainder is moved up by one
      // period: -0.5 with a period of 2 becomes 1.5.
      double p = std::fmod(position, period);
      return p < 0 ? p + period : p;
    }
  }
}

HRESULT ID3DXAnimationSet::GetAnimationNameByIndex(uint32_t index, const char** name) const
{
  // The name returned points into the set, so it is valid only while the caller keeps the set
  // alive.
  if (index >= animations_.size()) return D3DERR_INVALIDCALL;
  *name = animations_[index].name.c_str();
  return S_OK;
}

HRESULT ID3DXAnimationSet::GetAnimationIndexByName(const char* name, uint32_t* index) const
{
  // A linear search; with duplicate names the first one wins. The index is written only on
  // success.
  for (uint32_t i = 0; i < animations_.size(); ++i)
    if (animations_[i].name == name) {
      *index = i;
      return S_OK;
    }
  return D3DERR_NOTFOUND;
}

// Samples one animation at a time in periodic seconds, so callers pass a position through
// GetPeriodicPosition first. Each key list is searched separately and may have its own key times.
// A list without keys yields the identity: scale 1, no move, no turn.
HRESULT ID3DXAnimationSet::GetSRT(double periodic_position, uint32_t animation, D3DXVECTOR3* scale,
                                  D3DXQUATERNION* rotation, D3DXVECTOR3* translation) const
{
  if (animation >= animations_.size()) return D3DERR_INVALIDCALL;
  const D3DXAnimationKeys& a = animations_[animation];
  const double t = periodic_position * ticks_per_second_;
  float f;
  const D3DXKEY_VECTOR3 *va, *vb;
  *scale = around(a.scale, t, &va, &vb, &f) ? lerp(va->Value, vb->Value, f) : D3DXVECTOR3(1, 1, 1);
  *translation = around(a.translation, t, &va, &vb, &f) ? lerp(va->Value, vb->Value, f) : D3DXVECTOR3(0, 0, 0);
  const D3DXKEY_QUATERNION *qa, *qb;
  if (around(a.rotation, t, &qa, &qb, &f))
    D3DXQuaternionSlerp(rotation, &qa->Value, &qb->Value, f);
  else
    *rotation = {0, 0, 0, 1};
  return S_OK;
}

HRESULT ID3DXAnimationSet::Compress(uint32_t, float, const void*, ID3DXBuffer** out) const
{
  // A set made from packed data is refused here; GetCompressedData serves those.
  if (compressed_ || !out) return D3DERR_INVALIDCALL;
  std::vector<uint8_t> bytes;
  // The layout is the animation count, then for each animation the name length, the name bytes
  // without a terminator, and the scale, rotation and translation lists. One animation named "a"
  // with no keys takes 4 + 4 + 1 + 12 = 21 bytes.
  append_le32(bytes, uint32_t(animations_.size()));
  for (const D3DXAnimationKeys& a : animations_) {
    append_le32(bytes, uint32_t(a.name.size()));
    bytes.insert(bytes.end(), a.name.begin(), a.name.end());
    put_keys(bytes, a.scale);
    put_keys(bytes, a.rotation);
    put_keys(bytes, a.translation);
  }
  *out = new ID3DXBuffer(std::move(bytes));
  return S_OK;
}

HRESULT ID3DXAnimationSet::GetCompressedData(ID3DXBuffer** out) const
{
  if (!compressed_ || !out) return D3DERR_INVALIDCALL;
  // The keys are kept whole; packing them again gives the same bytes.
  auto* self = const_cast<ID3DXAnimationSet*>(this);
  // Compress rejects sets with this flag, so it is lowered for the call and raised again
  // afterwards.
  self->compressed_ = false;
  const HRESULT hr = Compress(0, 0, nullptr, out);
  self->compressed_ = true;
  return hr;
}

HRESULT ID3DXAnimationSet::GetCallbackKeys(D3DXKEY_CALLBACK* keys) const
{
  if (!keys) return D3DERR_INVALIDCALL;
  // Copies every callback key, so the caller's array needs room for GetNumCallbackKeys() entries.
  // They come out sorted by time, not in the order first given.
  std::copy(callbacks_.begin(), callbacks_.end(), keys);
  return S_OK;
}

void ID3DXAnimationSet::callbacks_between(double from, double to, std::vector<const D3DXKEY_CALLBACK*>* out) const
{
  out->clear();
  // Time that stands still or runs backwards reports no keys.
  if (callbacks_.empty() || to <= from) return;
  const double period = GetPeriod();
  const double tps = ticks_per_second_;
  // Open at the start and closed at the end, so a key lying exactly on a step boundary is reported
  // by the step that reaches it and not again by the next one.
  const auto collect = [&](double a, double b) {  // periodic seconds, a < t <= b
    for (const D3DXKEY_CALLBACK& k : callbacks_) {
      const double t = k.Time / tps;
      if (t > a && t <= b) out->push_back(&k);
    }
  };
  if (playback_ != D3DXPLAY_LOOP || period <= 0) {
    collect(GetPeriodicPosition(from), GetPeriodicPosition(to));
    return;
  }
  // A loop may pass its end several times within one step.
  double lap_from = std::floor(from / period);
  // Splits the step into laps. With a period of 2, going from 1.5 to 4.5 covers 1.5 to 2, one
  // whole lap, and then 0 to 0.5.
  const double lap_to = std::floor(to / period);
  double a = from - lap_from * period;
  // The size test stops adding laps once 4096 keys are collected, which bounds the list when a
  // step spans a great many laps.
  for (; lap_from < lap_to && out->size() < 4096; lap_from += 1) {
    collect(a, period);
    // Just below zero, so that a key at time 0 passes the strict comparison in every lap after the
    // first.
    a = -1e-300;
  }
  collect(a, to - lap_to * period);
}

// ---- controller ---------------------------------------------------------------------------

HRESULT D3DXCreateAnimationController(uint32_t max_outputs, uint32_t max_sets, uint32_t max_tracks, uint32_t max_events,
                                      ID3DXAnimationController** out)
{
  // A controller needs at least one track. The other limits may be 0, which makes the matching
  // registration or keying calls fail.
  if (!out || max_tracks == 0) return D3DERR_INVALIDCALL;
  auto* c = new ID3DXAnimationController();
  c->max_outputs_ = max_outputs;
  c->max_sets_ = max_sets;
  c->max_events_ = max_events;
  c->tracks_.resize(max_tracks);
  *out = c;
  return S_OK;
}

ID3DXAnimationController::~ID3DXAnimationController()
{
  // A track's reference is separate from the registry's, so both are released even when they name
  // the same set.
  for (Track& t : tracks_) d3d_release(t.set);
  for (ID3DXAnimationSet* s : sets_) s->Release();
}

// Stores the pointer, not the matrix, so the matrix must stay valid for as long as the controller
// is advanced.
HRESULT ID3DXAnimationController::RegisterAnimationOutput(const char* name, D3DXMATRIX* matrix)
{
  if (!name || !matrix) return D3DERR_INVALIDCALL;
  // The search runs before the limit is tested, so a known name can be redirected even when the
  // list is full.
  for (auto& o : outputs_)
    if (o.first == name) {
      o.second = matrix;
      return S_OK;
    }
  if (outputs_.size() >= max_outputs_) return D3DERR_INVALIDCALL;
  outputs_.emplace_back(name, matrix);
  return S_OK;
}

HRESULT ID3DXAnimationController::RegisterAnimationSet(ID3DXAnimationSet* set)
{
  // Registering the same set twice is an error, so one registration matches one reference and one
  // later removal.
  if (!set || sets_.size() >= max_sets_ || std::find(sets_.begin(), sets_.end(), set) != sets_.end())
    return D3DERR_INVALIDCALL;
  set->AddRef();
  sets_.push_back(set);
  return S_OK;
}

HRESULT ID3DXAnimationController::UnregisterAnimationSet(ID3DXAnimationSet* set)
{
  const auto it = std::find(sets_.begin(), sets_.end(), set);
  if (it == sets_.end()) return D3DERR_INVALIDCALL;
  sets_.erase(it);
  // Tracks playing the set lose it too. The registry's reference goes last, which keeps the set
  // alive while the tracks let go.
  for (Track& t : tracks_)
    if (t.set == set) d3d_release(t.set);
  set->Release();
  return S_OK;
}

HRESULT ID3DXAnimationController::GetAnimationSet(uint32_t index, ID3DXAnimationSet** out)
{
  if (!out || index >= sets_.size()) return D3DERR_INVALIDCALL;
  // The caller receives a reference of its own and must release it.
  sets_[index]->AddRef();
  *out = sets_[index];
  return S_OK;
}

HRESULT ID3DXAnimationController::GetAnimationSetByName(const char* name, ID3DXAnimationSet** out)
{
  // Returns the first set with that name, with a reference added for the caller. A null name
  // matches nothing.
  for (ID3DXAnimationSet* s : sets_)
    if (name && std::strcmp(s->GetName(), name) == 0) {
      s->AddRef();
      *out = s;
      return S_OK;
    }
  return D3DERR_NOTFOUND;
}

HRESULT ID3DXAnimationController::ResetTime()
{
  // Keyed events keep their offsets from the present.
  for (Event& e : events_) e.start -= time_;
  time_ = 0;
  return S_OK;
}

HRESULT ID3DXAnimationController::SetTrackAnimationSet(uint32_t track, ID3DXAnimationSet* set)
{
  if (track >= tracks_.size()) return D3DERR_INVALIDCALL;
  // The new reference is taken before the old one is dropped, so assigning the set a track already
  // has cannot destroy it in between. The set need not be registered, and the track keeps its
  // position.
  if (set) set->AddRef();
  d3d_release(tracks_[track].set);
  tracks_[track].set = set;
  return S_OK;
}

HRESULT ID3DXAnimationController::GetTrackAnimationSet(uint32_t track, ID3DXAnimationSet** out)
{
  if (track >= tracks_.size() || !out) return D3DERR_INVALIDCALL;
  *out = tracks_[track].set;
  // An empty track succeeds with a null set; otherwise the caller owns the added reference.
  if (*out) (*out)->AddRef();
  return S_OK;
}

// Defines one setter per field, each with the same bounds check. The change shows in the output
// matrices at the next AdvanceTime.
#define TRACK_SETTER(Name, Field, Type)                              \
  HRESULT ID3DXAnimationController::Name(uint32_t track, Type value) \
  {                                                                  \
    if (track >= tracks_.size()) return D3DERR_INVALIDCALL;          \
    tracks_[track].desc.Field = value;                               \
    return S_OK;                                                     \
  }
TRACK_SETTER(SetTrackPriority, Priority, D3DXPRIORITY_TYPE)
TRACK_SETTER(SetTrackSpeed, Speed, float)
TRACK_SETTER(SetTrackWeight, Weight, float)
TRACK_SETTER(SetTrackPosition, Position, double)
TRACK_SETTER(SetTrackEnable, Enable, BOOL)
#undef TRACK_SETTER

HRESULT ID3DXAnimationController::SetTrackDesc(uint32_t track, const D3DXTRACK_DESC* desc)
{
  if (track >= tracks_.size() || !desc) return D3DERR_INVALIDCALL;
  tracks_[track].desc = *desc;
  return S_OK;
}

HRESULT ID3DXAnimationController::GetTrackDesc(uint32_t track, D3DXTRACK_DESC* desc) const
{
  if (track >= tracks_.size() || !desc) return D3DERR_INVALIDCALL;
  *desc = tracks_[track].desc;
  return S_OK;
}

// Common entry for the keying calls: fills in the handle and appends. A bad track or a full list
// returns 0. Checking the track here lets apply_events index tracks_ without a check, as the track
// count does not change after creation.
D3DXEVENTHANDLE ID3DXAnimationController::add_event(Event e)
{
  if (e.track >= tracks_.size() || events_.size() >= max_events_) return 0;
  e.handle = next_handle_++;
  // 0 means failure, so the counter skips it when it wraps.
  if (next_handle_ == 0) next_handle_ = 1;
  events_.push_back(e);
  return e.handle;
}

D3DXEVENTHANDLE ID3DXAnimationController::KeyTrackSpeed(uint32_t track, float speed, double start, double duration,
                                                        D3DXTRANSITION_TYPE)
{
  return add_event({0, track, EventKind::Speed, start, duration, speed});
}
D3DXEVENTHANDLE ID3DXAnimationController::KeyTrackWeight(uint32_t track, float weight, double start, double duration,
                                                         D3DXTRANSITION_TYPE)
{
  return add_event({0, track, EventKind::Weight, start, duration, weight});
}
D3DXEVENTHANDLE ID3DXAnimationController::KeyTrackPosition(uint32_t track, double position, double start)
{
  // With a duration of 0 the event takes effect whole and leaves the list in the same step.
  return add_event({0, track, EventKind::Position, start, 0, position});
}
D3DXEVENTHANDLE ID3DXAnimationController::KeyTrackEnable(uint32_t track, BOOL enable, double start)
{
  // The target is a double for every kind of event; an integer flag survives the trip there and
  // back exactly.
  return add_event({0, track, EventKind::Enable, start, 0, double(enable)});
}

HRESULT ID3DXAnimationController::UnkeyEvent(D3DXEVENTHANDLE event)
{
  // A finished event is already out of the list, so its handle is no longer found.
  const auto it = std::find_if(events_.begin(), events_.end(), [&](const Event& e) { return e.handle == event; });
  if (it == events_.end()) return D3DERR_INVALIDCALL;
  events_.erase(it);
  return S_OK;
}

HRESULT ID3DXAnimationController::UnkeyAllTrackEvents(uint32_t track)
{
  if (track >= tracks_.size()) return D3DERR_INVALIDCALL;
  std::erase_if(events_, [&](const Event& e) { return e.track == track; });
  return S_OK;
}

// Applies each event whose start has been reached and drops it when complete. Events run in the
// order they were keyed, so if two set the same field in one step, the one keyed later wins.
void ID3DXAnimationController::apply_events()
{
  for (auto it = events_.begin(); it != events_.end();) {
    Event& e = *it;
    if (time_ < e.start) {
      ++it;
      continue;
    }
    D3DXTRACK_DESC& d = tracks_[e.track].desc;
    // Progress from 0 to 1. A weight ramp from 1 to 0 with start 2 and duration 4 is a quarter
    // done at time 3, giving 0.75, and ends at time 6. A zero duration counts as done at once,
    // which also avoids dividing by it.
    const double done = e.duration > 0 ? std::min(1.0, (time_ - e.start) / e.duration) : 1.0;
    switch (e.kind) {
      case EventKind::Speed:
      case EventKind::Weight: {
        float& value = e.kind == EventKind::Speed ? d.Speed : d.Weight;
        // The starting value is read when the event first applies, not when it was keyed, so
        // earlier changes to the track are respected.
        if (!e.started) e.from = value;
        value = float(e.from + (e.target - e.from) * done);
        break;
      }
      case EventKind::Position:
        d.Position = e.target;
        break;
      case EventKind::Enable:
        d.Enable = BOOL(e.target);
        break;
    }
    e.started = true;
    if (done >= 1.0)
      it = events_.erase(it);
    else
      ++it;
  }
}

// Blends every contributing track into each registered matrix. Scale and translation are weighted
// averages; rotations are summed as weighted quaternions and then normalized.
void ID3DXAnimationController::write_outputs()
{
  for (const auto& [name, matrix] : outputs_) {
    D3DXVECTOR3 scale(0, 0, 0), move(0, 0, 0);
    D3DXQUATERNION turn{0, 0, 0, 0};
    float total = 0;
    for (const Track& t : tracks_) {
      if (!t.desc.Enable || !t.set || t.desc.Weight <= 0) continue;
      uint32_t index;
      // A set need not animate every output; a track whose set lacks this name adds nothing here.
      if (FAILED(t.set->GetAnimationIndexByName(name.c_str(), &index))) continue;
      D3DXVECTOR3 s, m;
      D3DXQUATERNION q;
      t.set->GetSRT(t.set->GetPeriodicPosition(t.desc.Position), index, &s, &q, &m);
      const float w = t.desc.Weight;
      // Rotations add along the shorter arc of the first one.
      if (total > 0 && q.x * turn.x + q.y * turn.y + q.z * turn.z + q.w * turn.w < 0) q = {-q.x, -q.y, -q.z, -q.w};
      scale = scale + s * w;
      move = move + m * w;
      turn = {turn.x + q.x * w, turn.y + q.y * w, turn.z + q.z * w, turn.w + q.w * w};
      total += w;
    }
    // With no contributing track the matrix keeps what it held before, and the division below is
    // avoided.
    if (total <= 0) continue;
    // Dividing by the sum means weights need not add up to 1. Moves of 0 and 8 with weights 1 and
    // 3 give 24 / 4 = 6.
    scale = scale * (1.0f / total);
    move = move * (1.0f / total);
    D3DXQuaternionNormalize(&turn, &turn);
    D3DXMATRIX s, r, m;
    D3DXMatrixScaling(&s, scale.x, scale.y, scale.z);
    D3DXMatrixRotationQuaternion(&r, &turn);
    D3DXMatrixTranslation(&m, move.x, move.y, move.z);
    *matrix = s * r * m;
  }
}

// Advances everything by one step. Events apply before the tracks move, so a speed or enable
// change reached in this step acts on the whole step. A position set by an event becomes the start
// of the step, so callback keys it jumps over are not reported.
HRESULT ID3DXAnimationController::AdvanceTime(double seconds, ID3DXAnimationCallbackHandler* handler)
{
  time_ += seconds;
  apply_events();
  struct Passed {
    uint32_t track;
    std::vector<const D3DXKEY_CALLBACK*> keys;
  };
  // Passed keys are gathered first and reported after the matrices are written, so a handler sees
  // finished outputs and its changes to tracks do not alter which keys this step reports.
  std::vector<Passed> passed;
  for (uint32_t i = 0; i < tracks_.size(); ++i) {
    Track& t = tracks_[i];
    if (!t.desc.Enable) continue;
    const double from = t.desc.Position;
    // Kept as a running value that is not wrapped; the set folds it when sampling, and
    // callbacks_between needs it to count laps.
    t.desc.Position += seconds * t.desc.Speed;
    if (handler && t.set) {
      Passed p{i, {}};
      t.set->callbacks_between(from, t.desc.Position, &p.keys);
      if (!p.keys.empty()) passed.push_back(std::move(p));
    }
  }
  write_outputs();
  // Callbacks may change tracks and sets: the key data they get belongs to
  // sets the controller still holds while they run.
  for (const Passed& p : passed)
    for (const D3DXKEY_CALLBACK* k : p.keys) handler->HandleCallback(p.track, k->pCallbackData);
  return S_OK;
}

// The clone shares the sets by reference and copies track settings and the time. Outputs and keyed
// events are not carried over, so the caller registers matrices for the clone itself.
HRESULT ID3DXAnimationController::CloneAnimationController(uint32_t max_outputs, uint32_t max_sets, uint32_t max_tracks,
                                                           uint32_t max_events, ID3DXAnimationController** out)
{
  ID3DXAnimationController* c = nullptr;
  HRESULT hr = D3DXCreateAnimationController(max_outputs, max_sets, max_tracks, max_events, &c);
  if (FAILED(hr)) return hr;
  for (ID3DXAnimationSet* s : sets_)
    if (FAILED(hr = c->RegisterAnimationSet(s))) {
      c->Release();
      return hr;
    }
  // Tracks beyond the smaller of the two counts are dropped or stay at their defaults.
  for (uint32_t i = 0; i < std::min<size_t>(max_tracks, tracks_.size()); ++i) {
    c->SetTrackAnimationSet(i, tracks_[i].set);
    c->tracks_[i].desc = tracks_[i].desc;
  }
  c->time_ = time_;
  *out = c;
  return S_OK;
}
