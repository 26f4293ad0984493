#pragma once
// The base of every visual or timed effect. An effect is made registered
// (or registered later by its holder) and from then on the effect table
// owns it: the table advances it once per frame and deletes it when its
// Update reports the end, unless it is owned elsewhere. Registration is the
// table's, so these are defined with it (effect_table.cpp).
#include <cstdint>
#include <vector>

#include "platform/d3dx9_math.h"

namespace tobiro::effects {

// Bits of CEffect::flags (and of a billboard's flags).
enum : uint32_t {
  kEffectRegistered = 0x1,     // the table (or a billboard manager) holds it
  kEffectUpdated = 0x2,        // updated at least once; only then drawn
  kEffectOwnedElsewhere = 0x4  // finishing only unregisters; its holder deletes it
};

// Placement of Register.
enum : int {
  kRegisterNone = 0,
  kRegisterReuse = 1,        // the last freed slot, else a new one at the end
  kRegisterFront = 2,        // slot 0, moving every entry up by one
  kRegisterAppend = 3,       // a new slot at the end
  kRegisterFrontIfLow = 4,   // layers 1 and 2 at the front, others reused
  kRegisterAppendIfLow = 5,  // layers 1 and 2 appended, others reused
};

inline constexpr int kEffectLayerCount = 17;

struct screen_rect_t {
  float left, top, right, bottom;
};

class CEffect {
 public:
  // Joins group 2 instead of `group` while the group-2 flag is set, unless
  // `group` is -1 (every group); registers with `mode` when it is not 0.
  CEffect(int layer, int group, uint32_t draw_mask, double time, int mode);
  // The base the catalogue's classes build inline: group 1, draw mask 1,
  // placement kRegisterAppendIfLow.
  explicit CEffect(int layer, double time = 0.0);
  virtual ~CEffect();
  CEffect(const CEffect&) = delete;
  CEffect& operator=(const CEffect&) = delete;

  virtual void SetPosition(const D3DXVECTOR3&) {}
  virtual void SetScale(float) {}
  virtual void SetParam(int) {}
  virtual void SetAlpha(int) {}
  virtual bool SetActive(int, int) { return false; }
  virtual void SetParam2(int, int) {}
  // Advances by dt seconds; false once the effect has finished.
  virtual bool Update(double dt) = 0;
  virtual bool Draw() { return true; }
  virtual int Probe(int) { return 1; }
  // Appends the screen rectangles the effect covers.
  virtual void CollectScreenRects(std::vector<screen_rect_t>&) {}

  void Register(int mode);
  void Unregister();
  bool registered() const { return (flags & kEffectRegistered) != 0; }

  int32_t slot = -1;  // keeps its old value after unregistering
  int32_t layer = 0;
  uint32_t flags = 0;
  int32_t group = 1;  // -1: every group
  uint32_t draw_mask = 1;
  int32_t volume = 100;
  double time = 0.0;  // negative: a start delay still to run
  // Unique for the life of the process; what a handle checks.
  uint64_t serial = 0;
};

// A caller's hold on an effect it does not own: it names the effect's slot
// and registration, so a freed slot that a new effect (even at the same
// address) has taken does not pass for the old one.
struct effect_handle_t {
  int32_t slot = -1;
  uint64_t serial = 0;
};

effect_handle_t effect_handle(const CEffect* effect);
// The effect the handle names while it is still registered, else null.
CEffect* effect_from_handle(effect_handle_t handle);

}  // namespace tobiro::effects
