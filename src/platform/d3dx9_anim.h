/*
 * Declares the data that passes between the caller, the sets and the controller. Key lists go into
 * a set through one of two factory functions and are not edited afterwards; the controller then
 * refers to sets by counted pointers and to output matrices by plain ones. A caller registers
 * outputs, gives sets to tracks, enables the tracks and calls AdvanceTime once per step.
 * Constructors are private, so objects come from the factories and end through Release.
 */
#pragma once
// Keyframed animation: sets of scale, rotation and translation keys per
// named output, sets that also carry callback keys, and a controller that
// plays sets on tracks, blends them by weight into the registered output
// matrices, applies keyed track events and reports callback keys it passes.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/d3d9.h"
#include "platform/d3dx9_buffer.h"
#include "platform/d3dx9_math.h"

// Decides how a position past the period is folded. GetPeriodicPosition treats any value other
// than once and ping-pong as a loop.
enum D3DXPLAYBACK_TYPE : uint32_t { D3DXPLAY_LOOP = 0, D3DXPLAY_ONCE = 1, D3DXPLAY_PINGPONG = 2 };
enum : uint32_t { D3DXCOMPRESS_DEFAULT = 0 };
enum D3DXTRANSITION_TYPE : uint32_t { D3DXTRANSITION_LINEAR = 0, D3DXTRANSITION_EASEINEASEOUT = 1 };
enum D3DXPRIORITY_TYPE : uint32_t { D3DXPRIORITY_LOW = 0, D3DXPRIORITY_HIGH = 1 };
using D3DXEVENTHANDLE = uint32_t;

// Time is in ticks, not seconds. Packed data holds these structs byte for byte, so changing the
// members or their order changes the buffer format.
struct D3DXKEY_VECTOR3 {
  float Time;
  D3DXVECTOR3 Value;
};
// Packed byte for byte as well, like the vector key.
struct D3DXKEY_QUATERNION {
  float Time;
  D3DXQUATERNION Value;
};
// The pointer is handed to the callback handler untouched; neither set nor controller owns or
// reads what it points at.
struct D3DXKEY_CALLBACK {
  float Time;
  void* pCallbackData;
};
// Track fills this by position in its default initializer, so a reordered member would silently
// take another's default.
struct D3DXTRACK_DESC {
  D3DXPRIORITY_TYPE Priority;
  float Weight;
  float Speed;
  // Seconds along the set, not folded into the period; it can grow beyond it or go negative.
  double Position;
  BOOL Enable;
};

// Keys of one animated output.
struct D3DXAnimationKeys {
  std::string name;
  std::vector<D3DXKEY_VECTOR3> scale;
  std::vector<D3DXKEY_QUATERNION> rotation;
  std::vector<D3DXKEY_VECTOR3> translation;
};

// One class serves both keyed and packed sets; compressed_ tells them apart, and sampling is the
// same for both. The public methods leave the keys unchanged, so several tracks and controllers
// can share one set.
class ID3DXAnimationSet : public D3DUnknown {
 public:
  const char* GetName() const { return name_.c_str(); }
  // In seconds, and 0 for a set without keys.
  double GetPeriod() const;
  // Gives the position that GetSRT expects.
  double GetPeriodicPosition(double position) const;
  uint32_t GetNumAnimations() const { return uint32_t(animations_.size()); }
  HRESULT GetAnimationNameByIndex(uint32_t index, const char** name) const;
  HRESULT GetAnimationIndexByName(const char* name, uint32_t* index) const;
  HRESULT GetSRT(double periodic_position, uint32_t animation, D3DXVECTOR3* scale, D3DXQUATERNION* rotation,
                 D3DXVECTOR3* translation) const;
  D3DXPLAYBACK_TYPE GetPlaybackType() const { return playback_; }
  double GetSourceTicksPerSecond() const { return ticks_per_second_; }
  // Keyed sets only: their keys in a buffer (lossless; the reverse of
  // D3DXCreateCompressedAnimationSet's reading).
  HRESULT Compress(uint32_t flags, float lossiness, const void* hierarchy, ID3DXBuffer** out) const;
  // Sets that carry callback keys only: the compressed keys and the callbacks.
  HRESULT GetCompressedData(ID3DXBuffer** out) const;
  uint32_t GetNumCallbackKeys() const { return uint32_t(callbacks_.size()); }
  // The array must hold GetNumCallbackKeys() entries.
  HRESULT GetCallbackKeys(D3DXKEY_CALLBACK* keys) const;
  bool is_compressed() const { return compressed_; }
  // The callback keys in (from, to] of the set's own (not periodic) time, in order.
  void callbacks_between(double from, double to, std::vector<const D3DXKEY_CALLBACK*>* out) const;

 private:
  // The factories fill the private members directly, including the sort that sampling depends on.
  friend HRESULT D3DXCreateKeyframedAnimationSet(const char*, double, D3DXPLAYBACK_TYPE, std::vector<D3DXAnimationKeys>,
                                                 ID3DXAnimationSet**);
  friend HRESULT D3DXCreateCompressedAnimationSet(const char*, double, D3DXPLAYBACK_TYPE, ID3DXBuffer*, uint32_t,
                                                  const D3DXKEY_CALLBACK*, ID3DXAnimationSet**);
  ID3DXAnimationSet() = default;
  std::string name_;
  // Positive in every set the factories return; it is used as a divisor.
  double ticks_per_second_ = 4800;
  D3DXPLAYBACK_TYPE playback_ = D3DXPLAY_LOOP;
  std::vector<D3DXAnimationKeys> animations_;
  std::vector<D3DXKEY_CALLBACK> callbacks_;  // sorted by time
  // True for sets built from a packed buffer. It selects which of Compress and GetCompressedData
  // will work; the keys are stored unpacked either way.
  bool compressed_ = false;
  // Divided by the tick rate, this is the period. Callback times do not count towards it.
  double last_key_ = 0;  // ticks of the latest key
};
using ID3DXKeyframedAnimationSet = ID3DXAnimationSet;
using ID3DXCompressedAnimationSet = ID3DXAnimationSet;

HRESULT D3DXCreateKeyframedAnimationSet(const char* name, double ticks_per_second, D3DXPLAYBACK_TYPE playback,
                                        std::vector<D3DXAnimationKeys> animations, ID3DXAnimationSet** out);
HRESULT D3DXCreateCompressedAnimationSet(const char* name, double ticks_per_second, D3DXPLAYBACK_TYPE playback,
                                         ID3DXBuffer* compressed, uint32_t callback_count,
                                         const D3DXKEY_CALLBACK* callbacks, ID3DXAnimationSet** out);

// Implemented by the caller and used only for the length of one AdvanceTime call; the controller
// does not keep it.
class ID3DXAnimationCallbackHandler {
 public:
  virtual ~ID3DXAnimationCallbackHandler() = default;
  // Called once for each key passed, grouped by track in rising track order. The result is not
  // looked at.
  virtual HRESULT HandleCallback(uint32_t track, void* data) = 0;
};

// Limits are fixed at creation and kept by clones only if the caller passes the same ones. Speeds,
// weights and positions live in the tracks, while events are timed on the controller's own clock.
class ID3DXAnimationController : public D3DUnknown {
 public:
  uint32_t GetMaxNumAnimationOutputs() const { return max_outputs_; }
  uint32_t GetMaxNumAnimationSets() const { return max_sets_; }
  // The tracks all exist from the start, so the vector's size is the limit.
  uint32_t GetMaxNumTracks() const { return uint32_t(tracks_.size()); }
  uint32_t GetMaxNumEvents() const { return max_events_; }

  // Registering a name again points it at the new matrix.
  HRESULT RegisterAnimationOutput(const char* name, D3DXMATRIX* matrix);
  // Adds a reference, which UnregisterAnimationSet or the destructor gives back.
  HRESULT RegisterAnimationSet(ID3DXAnimationSet* set);
  HRESULT UnregisterAnimationSet(ID3DXAnimationSet* set);
  uint32_t GetNumAnimationSets() const { return uint32_t(sets_.size()); }
  HRESULT GetAnimationSet(uint32_t index, ID3DXAnimationSet** out);
  HRESULT GetAnimationSetByName(const char* name, ID3DXAnimationSet** out);

  // The handler may be null, in which case no callback keys are gathered.
  HRESULT AdvanceTime(double seconds, ID3DXAnimationCallbackHandler* handler);
  HRESULT ResetTime();
  double GetTime() const { return time_; }

  // Null empties the track.
  HRESULT SetTrackAnimationSet(uint32_t track, ID3DXAnimationSet* set);
  HRESULT GetTrackAnimationSet(uint32_t track, ID3DXAnimationSet** out);
  HRESULT SetTrackPriority(uint32_t track, D3DXPRIORITY_TYPE priority);
  HRESULT SetTrackSpeed(uint32_t track, float speed);
  HRESULT SetTrackWeight(uint32_t track, float weight);
  HRESULT SetTrackPosition(uint32_t track, double position);
  HRESULT SetTrackEnable(uint32_t track, BOOL enable);
  // Replaces all fields at once, the position included.
  HRESULT SetTrackDesc(uint32_t track, const D3DXTRACK_DESC* desc);
  HRESULT GetTrackDesc(uint32_t track, D3DXTRACK_DESC* desc) const;

  // Keyed events in global time; 0 when the event list is full.
  D3DXEVENTHANDLE KeyTrackSpeed(uint32_t track, float speed, double start, double duration, D3DXTRANSITION_TYPE type);
  D3DXEVENTHANDLE KeyTrackWeight(uint32_t track, float weight, double start, double duration, D3DXTRANSITION_TYPE type);
  D3DXEVENTHANDLE KeyTrackPosition(uint32_t track, double position, double start);
  D3DXEVENTHANDLE KeyTrackEnable(uint32_t track, BOOL enable, double start);
  // Works for events still waiting or in progress. Removing a ramp halfway leaves the track at the
  // value it had reached.
  HRESULT UnkeyEvent(D3DXEVENTHANDLE event);
  HRESULT UnkeyAllTrackEvents(uint32_t track);

  HRESULT CloneAnimationController(uint32_t max_outputs, uint32_t max_sets, uint32_t max_tracks, uint32_t max_events,
                                   ID3DXAnimationController** out);

 private:
  friend HRESULT D3DXCreateAnimationController(uint32_t, uint32_t, uint32_t, uint32_t, ID3DXAnimationController**);
  ID3DXAnimationController() = default;
  // Private, so a controller cannot be deleted directly or placed on the stack.
  ~ID3DXAnimationController() override;
  struct Track {
    ID3DXAnimationSet* set = nullptr;  // holds a reference
    // A new track has full weight and normal speed but is disabled, so it neither moves nor
    // contributes until it is enabled.
    D3DXTRACK_DESC desc{D3DXPRIORITY_LOW, 1.0f, 1.0f, 0.0, FALSE};
  };
  enum class EventKind { Speed, Weight, Position, Enable };
  // The keying calls fill the first six members by position and leave the last two at their
  // defaults, so the order matters.
  struct Event {
    D3DXEVENTHANDLE handle;
    uint32_t track;
    EventKind kind;
    // Seconds on the controller's clock. ResetTime shifts start; a duration of 0 means a jump.
    double start, duration;
    double target;
    // Marks that from has been captured, so a ramp keeps one starting value across steps.
    bool started = false;
    double from = 0;  // the value when the event began
  };
  D3DXEVENTHANDLE add_event(Event e);
  void apply_events();
  void write_outputs();

  // Name and target matrix; the matrices belong to the caller.
  std::vector<std::pair<std::string, D3DXMATRIX*>> outputs_;
  std::vector<ID3DXAnimationSet*> sets_;  // hold references
  // Sized once at creation, which keeps the track numbers stored in events valid.
  std::vector<Track> tracks_;
  std::vector<Event> events_;
  uint32_t max_outputs_ = 0, max_sets_ = 0, max_events_ = 0;
  // Never 0, as that is the failure value of the keying calls.
  D3DXEVENTHANDLE next_handle_ = 1;
  double time_ = 0;
};

HRESULT D3DXCreateAnimationController(uint32_t max_outputs, uint32_t max_sets, uint32_t max_tracks, uint32_t max_events,
                                      ID3DXAnimationController** out);
