// Playing a model's animation sets: cross-fades between two tracks, time
// advanced in steps of at most 1/30 s, and event keys that play sound
// effects or reach the owner's callback.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "backends/d3d_app.h"
#include "backends/d3d_object.h"
#include "backends/direct_sound.h"
#include "foundation/data_name.h"
#include "foundation/log.h"
#include "foundation/resource_paths.h"
#include "platform/hresult.h"

namespace {

// AdvanceAnimation cuts elapsed time into slices of this length, and SetAnimation and
// BuildEventSets also work around the end of a set in seconds.
constexpr double kStep = 1.0 / 30.0;
constexpr int kSoundEffectPathKind = 8;

// BuildSetIndex and FindAnimationSet both build their keys here, so stored and requested names are
// folded the same way. A null name becomes the empty string.
std::string set_key(const char* name) { return upper_ansi_data_name(name ? name : ""); }

}  // namespace

// Copying the vector copies the raw sound pointers, so the copy takes one reference per non-null
// sound to match the one its destructor gives back.
D3DObjectEventRecord::D3DObjectEventRecord(const D3DObjectEventRecord& other)
    : end_mode(other.end_mode), events(other.events)
{
  for (D3DObjectEvent& e : events)
    if (e.sound) e.sound->AddRef();
}

D3DObjectEventRecord::~D3DObjectEventRecord()
{
  for (D3DObjectEvent& e : events)
    if (e.sound) e.sound->Release();
}

HRESULT D3DObjectHandler::HandleCallback(uint32_t track, void* data)
{
  object_->OnAnimationCallback(track, data);
  return S_OK;
}

// Starts a set on the track that is not current, either fading from the current track or cutting
// to it. The two tracks swap roles on success; the object's own fields change only then, so a
// failed call leaves current_set, current_track and track_active as they were.
HRESULT D3DObject::SetAnimation(int32_t set_index_value, double transition)
{
  if (!controller) return E_FAIL;
  const double now = controller->GetTime();
  const int32_t next = current_track ^ 1;
  ID3DXAnimationSet* set = nullptr;
  std::string set_name;
  // A negative index fails here without reaching the controller, where the unsigned cast would
  // turn it into a huge number.
  HRESULT hr = set_index_value < 0 ? D3DERR_INVALIDCALL : controller->GetAnimationSet(uint32_t(set_index_value), &set);
  double period = 0;
  if (SUCCEEDED(hr)) {
    set_name = set->GetName();
    hr = controller->SetTrackAnimationSet(uint32_t(next), set);
    period = set->GetPeriod();
    set->Release();
  }
  if (SUCCEEDED(hr)) {
    // The fade may not outlast one period of the new set: a request of 0.5 s for a set of 0.3 s
    // fades over 0.3 s. With nothing played before there is no pose to fade from, so the change is
    // a cut.
    transition = std::min(transition, period);
    if (current_set == -1) transition = 0;
    // Keys left from an earlier fade have to go first, or a pending disable key could switch off
    // the track that is about to start.
    controller->UnkeyAllTrackEvents(0);
    controller->UnkeyAllTrackEvents(1);
    const uint32_t cur = uint32_t(current_track), nxt = uint32_t(next);
    if (transition > 0) {
      D3DXTRACK_DESC desc;
      ID3DXAnimationSet* previous = nullptr;
      if (SUCCEEDED(controller->GetTrackDesc(cur, &desc)) &&
          SUCCEEDED(controller->GetAnimationSet(uint32_t(std::max(current_set, 0)), &previous))) {
        const double previous_period = previous->GetPeriod();
        // A position at or past the end would wrap to the start of a looping set and make the fade
        // begin from the first frame. It is pulled back to the largest double below the period, so
        // 2.0 in a 2.0 s set becomes just under 2.0.
        if (desc.Position >= previous_period)
          controller->SetTrackPosition(cur, std::max(0.0, std::nextafter(previous_period, 0.0)));
        // ResetAnimation may have disabled the outgoing track, and a disabled track adds nothing
        // to the blend.
        if (!desc.Enable) controller->SetTrackEnable(cur, TRUE);
        previous->Release();
      }
      // Speed 0 freezes the outgoing pose while its weight falls to 0; the enable key then
      // switches the track off when the fade ends.
      controller->SetTrackSpeed(cur, 0.0f);
      if (!controller->KeyTrackEnable(cur, FALSE, now + transition) ||
          !controller->KeyTrackWeight(cur, 0.0f, now, transition, D3DXTRANSITION_LINEAR))
        hr = E_FAIL;
      controller->SetTrackEnable(nxt, TRUE);
      controller->SetTrackPosition(nxt, 0.0);
      controller->SetTrackSpeed(nxt, 1.0f);
      if (SUCCEEDED(hr) && !controller->KeyTrackWeight(nxt, 1.0f, now, transition, D3DXTRANSITION_LINEAR)) hr = E_FAIL;
    } else {
      controller->SetTrackEnable(cur, FALSE);
      controller->SetTrackSpeed(cur, 0.0f);
      controller->SetTrackWeight(cur, 0.0f);
      controller->SetTrackEnable(nxt, TRUE);
      controller->SetTrackPosition(nxt, 0.0);
      controller->SetTrackSpeed(nxt, 1.0f);
      controller->SetTrackWeight(nxt, 1.0f);
    }
  }
  if (FAILED(hr)) {
    debug_log_w(u"%S: %S \"%s:%d:%S\"", "D3DObject::SetAnimation", HresultName(hr),
                file_name ? file_name->c_str() : u"(no name)", int(set_index_value),
                set_name.empty() ? "(no anime)" : set_name.c_str());
    return hr;
  }
  current_set = set_index_value;
  current_period = period;
  animation_time = 0;
  // The outgoing track counts as inactive at once, even while it still fades, so
  // OnAnimationCallback ignores its keys.
  track_active[current_track] = 0;
  track_active[next] = 1;
  // Makes the next Update evaluate the new pose even when its elapsed time is 0.
  flags |= FLAG_ANIMATION_CHANGED;
  current_track = next;
  return S_OK;
}

// Stops the current track but keeps current_set, so a later SetAnimation can enable the track
// again and fade from it.
HRESULT D3DObject::ResetAnimation()
{
  if (!controller) return E_FAIL;
  const HRESULT hr = controller->SetTrackEnable(uint32_t(current_track), FALSE);
  if (FAILED(hr)) log_hresult("D3DObject::ResetAnimation", hr);
  track_active[current_track] = 0;
  return hr;
}

// For 0.05 s this makes one step of 1/30 s and a last one of about 1/60 s. The last call runs even
// when the remainder is 0, which is how an elapsed time of 0 still applies a newly set animation.
void D3DObject::AdvanceAnimation(double elapsed)
{
  if (!controller) return;
  animation_time += elapsed;
  const double rest = std::fmod(elapsed, kStep);
  const int64_t steps = int64_t((elapsed - rest) / kStep);
  for (int64_t i = 0; i < steps; ++i) controller->AdvanceTime(kStep, handler.get());
  controller->AdvanceTime(rest, handler.get());
}

void D3DObject::BuildSetIndex()
{
  set_index.clear();
  if (!controller) return;
  for (uint32_t i = 0, n = controller->GetNumAnimationSets(); i < n; ++i) {
    ID3DXAnimationSet* set = nullptr;
    if (FAILED(controller->GetAnimationSet(i, &set))) continue;
    // emplace keeps the first index when two sets share a key.
    set_index.emplace(set_key(set->GetName()), int32_t(i));
    set->Release();
  }
}

int32_t D3DObject::FindAnimationSet(const char* name)
{
  if (!controller || controller->GetNumAnimationSets() == 0) return -1;
  // The index is built on first use and again after BuildEventSets has emptied it.
  if (set_index.empty()) BuildSetIndex();
  const auto it = set_index.find(set_key(name));
  return it == set_index.end() ? -1 : it->second;
}

// A negative index asks for the period of the set started last; -1.0 reports a missing controller
// or set.
double D3DObject::GetAnimationPeriod(int32_t set)
{
  if (set < 0) return current_period;
  ID3DXAnimationSet* s = nullptr;
  if (!controller || FAILED(controller->GetAnimationSet(uint32_t(set), &s))) return -1.0;
  const double period = s->GetPeriod();
  s->Release();
  return period;
}

HRESULT D3DObject::AssignEvent()
{
  if (!controller) {
    log_hresult("D3DObject::AssignEvent", E_FAIL);
    return E_FAIL;
  }
  const HRESULT hr = BuildEventSets();
  flags |= FLAG_ANIMATION_CHANGED;
  animation_time = 0;
  controller->ResetTime();
  // AdvanceAnimation passes the handler to the controller, so event keys reach this object only
  // once it exists.
  if (!handler) handler = std::make_unique<D3DObjectHandler>(this);
  return hr;
}

// Callback keys are fixed when a compressed set is created, so giving a set its events means
// building a new set from the old one's data and registering that instead.
HRESULT D3DObject::BuildEventSets()
{
  // On the first pass the sets still have to be compressed; later passes find sets made here and
  // read their compressed data back. The flag is copied by Duplicate, so a copy takes the second
  // route.
  const bool first = (flags & FLAG_SETS_CARRY_EVENTS) == 0;
  flags |= FLAG_SETS_CARRY_EVENTS;
  // The swap waits until the loop is over, because unregistering a set during it would disturb the
  // indices being walked.
  std::vector<std::pair<ID3DXAnimationSet*, ID3DXAnimationSet*>> replaced;
  HRESULT hr = S_OK;
  for (uint32_t i = 0, n = controller->GetNumAnimationSets(); i < n; ++i) {
    ID3DXAnimationSet* set = nullptr;
    if (FAILED(hr = controller->GetAnimationSet(i, &set))) break;
    const double tps = set->GetSourceTicksPerSecond();
    const double period = set->GetPeriod();
    std::vector<D3DXKEY_CALLBACK> keys;
    // The keys point straight into the record's events vector, so that vector must not be resized
    // or destroyed while a set built from it is in use.
    if (event_table) {
      const auto it = event_table->find(set->GetName());
      if (it != event_table->end())
        for (size_t e = 0; e < it->second->events.size(); ++e)
          keys.push_back({float(it->second->events[e].time), &it->second->events[e]});
    }
    // The closing key lies 1/30 s before the end, in source ticks: 4800 ticks per second and a
    // period of 2 s give 9600 - 160 = 9440. Its null data tells OnAnimationCallback that the set
    // is ending.
    keys.push_back({float(tps * period - tps / 30.0), nullptr});
    ID3DXBuffer* data = nullptr;
    HRESULT step = first ? set->Compress(D3DXCOMPRESS_DEFAULT, 0.0f, nullptr, &data) : set->GetCompressedData(&data);
    ID3DXAnimationSet* rebuilt = nullptr;
    if (SUCCEEDED(step))
      step = D3DXCreateCompressedAnimationSet(set->GetName(), tps, set->GetPlaybackType(), data, uint32_t(keys.size()),
                                              keys.data(), &rebuilt);
    if (data) data->Release();
    if (SUCCEEDED(step))
      replaced.emplace_back(set, rebuilt);
    else
      set->Release();
  }
  for (auto& [old_set, new_set] : replaced) {
    controller->UnregisterAnimationSet(old_set);
    controller->RegisterAnimationSet(new_set);
    old_set->Release();
    new_set->Release();
  }
  // Registering the new sets may change their indices, so the cached ones are dropped.
  set_index.clear();
  return hr;
}

void D3DObject::SetEvents(const char* set_name, const uint8_t* record, size_t size)
{
  if (size < 8) return;
  uint32_t end_mode, count;
  std::memcpy(&end_mode, record, 4);
  std::memcpy(&count, record + 4, 4);
  // After the 8-byte header each event takes 12 bytes: a record of 32 bytes holds 2 events, and a
  // count of 3 is refused. The product is taken in 64 bits so a huge count cannot wrap past the
  // test.
  if (uint64_t(count) * 12 > size - 8) {
    debug_log("D3DObject::SetEvents: %s: %u events do not fit in %u bytes", set_name, count, unsigned(size));
    return;
  }
  auto copy = std::make_unique<D3DObjectEventRecord>();
  copy->end_mode = end_mode;
  copy->events.resize(count);
  for (uint32_t i = 0; i < count; ++i) {
    D3DObjectEvent& e = copy->events[i];
    std::memcpy(&e.time, record + 8 + i * 12, 4);
    std::memcpy(&e.kind, record + 12 + i * 12, 4);
    std::memcpy(&e.value, record + 16 + i * 12, 4);
    // Value 7 loads the effect named se007. Without DirectSound, or when loading fails, sound
    // stays null and the event goes to the owner's callback instead.
    if (e.kind == 0 && DirectSound::Get()) {
      char name[16];
      std::snprintf(name, sizeof name, "se%03u", e.value);
      const std::u16string wide(name, name + std::strlen(name));
      const char16_t* path = make_resource_path(resource_path_kinds, kSoundEffectPathKind, wide.c_str());
      DSSound* sound = nullptr;
      if (path && SUCCEEDED(DirectSound::CreateWaveBuffer(path, &sound, 0x80, 0, 1.0f))) e.sound = sound;
    }
  }
  if (!event_table) event_table = std::make_unique<std::map<std::string, std::unique_ptr<D3DObjectEventRecord>>>();
  // A second record for the same set name is dropped and the first stays. The events take effect
  // when AssignEvent next rebuilds the sets.
  event_table->emplace(set_name ? set_name : "", std::move(copy));
}

// Null data is the closing key and other data except the value 1 is an event. A played sound ends
// the handling here; everything else, the closing key included, goes on to the owner's callback.
void D3DObject::OnAnimationCallback(uint32_t track, void* data)
{
  if (track > 1 || !track_active[track]) return;
  ID3DXAnimationSet* set = nullptr;
  if (FAILED(controller->GetTrackAnimationSet(track, &set)) || !set) return;
  const std::string name = set->GetName();
  set->Release();
  if (!data) {
    bool hold;
    if (event_table) {
      const auto it = event_table->find(name);
      hold = it != event_table->end() && it->second->end_mode == 1;
    } else {
      // Without an event table the top four bits of flags decide: the last pose is held when they
      // equal 1.
      hold = flags >= 0x10000000u && flags <= 0x1FFFFFFFu;
    }
    if (hold) {
      // The current track is placed at the end of its set with full weight and then disabled, so
      // its later keys are ignored.
      const uint32_t cur = uint32_t(current_track);
      controller->SetTrackEnable(cur, TRUE);
      controller->SetTrackPosition(cur, current_period);
      controller->SetTrackSpeed(cur, 1.0f);
      controller->SetTrackWeight(cur, 1.0f);
      ResetAnimation();
    }
  }
  if (int32_t(track) != current_track) track_active[track] = 0;
  const auto* event = static_cast<const D3DObjectEvent*>(data);
  // The value 1 is not an address and must not be dereferenced; it is handed to the callback as it
  // is.
  if (data && data != reinterpret_cast<void*>(1) && event->kind == 0 && event->sound) {
    event->sound->buffer()->Play(0, 0, 0);
    return;
  }
  if (event_callback) event_callback(this, name.c_str(), data, event_argument);
}
