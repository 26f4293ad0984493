#pragma once
// One vertex manager per billboard kind: an effect in the layer of its kind
// that holds, advances and draws every billboard of that kind, in batches of
// up to 256 quads that share a texture, a depth-test byte and a vertex
// format. A manager without billboards ends; the next billboard of its kind
// makes a new one.
#include <cstdint>
#include <vector>

#include "effects/billboard.h"
#include "effects/effect.h"

namespace tobiro::effects {

class CVertexMgr : public CEffect {
 public:
  explicit CVertexMgr(int kind);
  // Deletes every billboard it holds that is not owned elsewhere.
  ~CVertexMgr() override;
  bool Update(double dt) override;
  bool Draw() override;

  // Gives the billboard a slot (the last freed one, else a new one).
  void hold(CBillboard* billboard);
  bool empty() const { return free_slots.size() == entries.size(); }
  // Takes out every billboard of the group: deleted, or let go when owned
  // elsewhere.
  void drop_group(int32_t group);

  int kind;
  std::vector<int32_t> free_slots;
  std::vector<CBillboard*> entries;

 private:
  // Takes the billboard out of its slot; deletes it unless owned elsewhere.
  void drop(CBillboard* billboard);
  void flush();

  uint32_t batch_fvf_ = 0, batch_stride_ = 0;
  uint8_t batch_depth_ = 1;
  D3DTexture* batch_texture_ = nullptr;
  uint32_t batch_vertices_ = 0;
};

// The manager of each kind, null while the kind has none.
extern CVertexMgr* vertex_mgr_table[kBillboardKinds];
// Draw calls the managers have made, for tests and the benchmark to count
// batches by.
extern uint64_t billboard_draw_calls;

// Hands the billboard to the manager of its kind (made when there is none)
// and returns it; null for null, and for a kind outside 0..15 (logged; the
// billboard is deleted unless owned elsewhere).
CBillboard* vertex_mgr_add(CBillboard* billboard);
// vertex_mgr_add, then the named effect image as its texture.
CBillboard* vertex_mgr_add_textured(const char16_t* name, CBillboard* billboard);

}  // namespace tobiro::effects
