#pragma once
// Internals of the GL device shared by its source files; not for other layers.
#include <epoxy/gl.h>

#include <array>
#include <deque>
#include <memory>
#include <optional>
#include <cstdint>
#include <set>
#include <unordered_map>
#include <vector>

#include "platform/back_buffer_changes.h"
#include "platform/d3d9.h"
#include "platform/d3d9_ffp.h"
#include "platform/present_pacer.h"
#include "platform/rect_clear_program.h"
#include "platform/window_copy_program.h"

// How a device format lives in GL: the texture formats, the swizzle that
// gives its D3D channel meaning, and the format its bytes are converted to
// before upload when GL has no layout for it.
struct GlFormat {
  GLenum internal = 0, format = 0, type = 0;
  GLint swizzle[4] = {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA};
  D3DFORMAT upload = D3DFMT_UNKNOWN;
};
bool gl_format_of(D3DFORMAT format, GlFormat* out);

// The pixels of one surface: a level (and face) of a GL texture, or bytes in
// system memory.
struct D3DImageStore {
  D3DFORMAT format = D3DFMT_UNKNOWN;
  uint32_t width = 0, height = 0;
  D3DPOOL pool = D3DPOOL_DEFAULT;
  GLuint gl_tex = 0;          // 0: the pixels are `cpu`
  GLenum gl_target = 0;       // GL_TEXTURE_2D or a cube face
  GLenum gl_bind_target = 0;  // GL_TEXTURE_2D or GL_TEXTURE_CUBE_MAP
  GLint level = 0;
  std::vector<uint8_t> cpu;
  bool locked = false;
  bool lock_readonly = false;
  RECT lock_rect{};
  std::vector<uint8_t> lock_buf;

  uint32_t bpp() const;
  bool gpu() const { return gl_tex != 0; }
};

// Where the parts of one vertex of a flexible vertex format lie.
struct FvfLayout {
  uint32_t size = 0;
  int pos_comps = 0;
  int normal = -1, diffuse = -1, specular = -1;
  int tex[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
  int tex_comps[8] = {};
};
bool fvf_layout(uint32_t fvf, FvfLayout* out);

// Default and managed resources count against the video memory budget.
inline bool pool_in_video_memory(D3DPOOL pool) { return pool == D3DPOOL_DEFAULT || pool == D3DPOOL_MANAGED; }

// A GL buffer written as a ring: each write goes after the previous one and
// wraps to the start when the end is reached. Storage is made once (and again
// only for a write too large for it), so its pages stay mapped; a region is
// written over only after a fence placed behind the draws that read it has
// passed. A fence makes the GL send its queued work, so fences go where the
// frame is sent anyway (presenting), and only when the ring comes back to
// unfenced bytes is one placed and waited for at once.
struct StreamBuffer {
  GLenum target = GL_ARRAY_BUFFER;
  GLuint name = 0;
  size_t capacity = 0;
  // Positions count every byte ever written; the buffer offset is the
  // position modulo the capacity.
  uint64_t head = 0, fenced = 0, reusable = 0;
  struct Fence {
    uint64_t end;
    GLsync sync;
  };
  std::deque<Fence> fences;
  // Copies `size` bytes in at an offset that is a multiple of `align` and
  // returns the offset. Everything written before must already have been
  // handed to GL's draws.
  size_t write(const void* data, size_t size, size_t align);
  // Fences the bytes written since the last fence when there are more than
  // `at_least` of them; everything written must have been handed to draws.
  void fence(size_t at_least);
  void release();
};

// One uniform value of a caller's program, read when its draw was held.
struct HeldUniform {
  GLint location = -1;
  GLenum type = 0;
  std::array<uint32_t, 16> words{};
};

// Every state a draw or clear reads, apart from the target it goes to.
struct DrawStates {
  std::array<uint32_t, 256> rs{};
  std::array<std::array<uint32_t, D3D_SAMPLER_STATE_COUNT>, D3D_MAX_SAMPLERS> ss{};
  std::array<std::array<uint32_t, D3D_STAGE_STATE_COUNT>, D3D_MAX_STAGES> tss{};
  std::array<IDirect3DBaseTexture9*, D3D_MAX_SAMPLERS> textures{};
  D3DMATRIX world{}, view{}, proj{};
  std::array<float, 4> clip_plane{};
  std::array<D3DMATRIX, 8> tex_matrix{};
  D3DVIEWPORT9 viewport{};
  RECT scissor{};
  std::array<D3DLIGHT9, 8> lights{};
  std::array<bool, 8> light_on{};
  D3DMATERIAL9 material{};
  IDirect3DSurface9* depth_stencil = nullptr;
};

// Whether draws under the states read depth or stencil.
inline bool tests_depth_or_stencil(const DrawStates& s) { return s.rs[D3DRS_ZENABLE] || s.rs[D3DRS_STENCILENABLE]; }

// What one model of a batch drawn with world slots reads of its own: the
// draws of a scene's models differ mostly in these two.
struct WorldSlot {
  D3DMATRIX world{};
  D3DMATERIAL9 material{};
};
// Its bytes at the end of each vertex of such a batch.
constexpr uint32_t kSlotBytes = 4;

struct D3DDeviceImpl : DrawStates {
  D3DDeviceImpl(IDirect3DDevice9Ex* self, IDirect3D9Ex* d3d, GlWindow* window, const D3DPRESENT_PARAMETERS& params,
                uint32_t flags);
  ~D3DDeviceImpl();
  void init();  // GL objects and the back buffer; needs `self->impl()` to work

  IDirect3DDevice9Ex* self;
  IDirect3D9Ex* d3d;
  GlWindow* window;
  D3DPRESENT_PARAMETERS pp{};
  uint32_t behaviour;
  enum class Coop { ok, lost, not_reset } coop = Coop::ok;
  bool reads_fail = false;
  uint64_t video_bytes = 0;
  std::set<D3DDeviceChild*> children;
  PresentPacer pacer;
  // What the frame since the last present did, to tell whether presenting
  // it would change what the screen shows. Untouched: nothing was written.
  // Determined: the frame began with a clear of the whole back buffer, then
  // drew only into the back buffer with the fixed pipeline, testing depth or
  // stencil only once the frame had cleared them, with no resource changed;
  // everything it did went into `frame_print`, so equal prints give equal
  // pictures. Open: anything else.
  enum class FrameKind { untouched, determined, open } frame_kind = FrameKind::untouched;
  uint64_t frame_print = 0;
  bool stencil_cleared = false;  // by the determined frame's clears
  bool depth_cleared = false;
  // The screen shows the back buffer as the last present left it (at this
  // drawable size); `shown_print` is that frame's print when it was determined.
  bool screen_current = false;
  std::optional<uint64_t> shown_print;
  // Of a determined frame, the print of what its held ops draw: a copy into
  // a texture none of its draws sample changes no pixel of the picture, and
  // a frame that leaves out such a copy the shown one made (a save
  // thumbnail, taken again only when the screen changed) shows the same
  // picture. `shown_picture_print` is the shown frame's.
  std::optional<uint64_t> shown_picture_print;
  int shown_width = 0, shown_height = 0;
  // A determined frame's clears and draws are held back until its present:
  // when its print equals the shown one the screen already shows it, and the
  // rasteriser is spared the whole frame. Anything that opens the frame, or
  // reads or changes what the held work uses, runs them first.
  struct DeferredOp {
    bool clear = false;
    uint32_t clear_flags = 0;
    D3DCOLOR clear_color = 0;
    float clear_z = 0;
    uint32_t clear_stencil = 0;
    RECT clear_area{};
    bool clear_whole = false;
    std::vector<uint8_t> vertices;
    std::vector<uint32_t> indices;
    uint32_t fvf = 0, stride = 0;
    GLenum mode = GL_TRIANGLES;
    // Of a batch of several models: each vertex ends with its slot's index
    // (`stride` counts it), and the states' world matrix and material are
    // left as no model's.
    std::vector<WorldSlot> slots;
    // Of such a batch, the back-buffer pixels each slot's model can reach:
    // a redrawn rectangle needs only the models that reach it.
    std::vector<RECT> slot_reach;
    // Of a batch of triangles by the fixed pipeline, each triangle's pixels,
    // once it is replayed inside rectangles: only the triangles reaching one
    // are drawn there (the particles of effects all over the screen share a
    // batch). Empty when they are not placed one by one.
    std::vector<RECT> triangle_reach;
    bool triangles_placed = false;
    DrawStates states;
    // A draw by a program of the caller's, with its uniforms as they were.
    GLuint program = 0;
    std::vector<HeldUniform> uniforms;
    uint64_t print = 0;         // what the op does, states included
    uint64_t states_print = 0;  // the same without the indices and vertices
    RECT bounds{};              // the back-buffer pixels it can reach
    bool bounds_known = false;  // `bounds` found for this op already
    // Where the picture can differ without the op: its reach, but for a
    // clear of depth or stencil alone only where later ops test them.
    RECT shows{};
    // A copy of back-buffer pixels into a texture, as drawn up to this op.
    bool copy = false;
    const IDirect3DBaseTexture9* copy_texture = nullptr;
    D3DImageStore* copy_store = nullptr;
    RECT copy_from{}, copy_to{};
    GLenum copy_filter = GL_NEAREST;
    // What the copy leaves in its texture: the prints of the ops that reach
    // the copied rectangle, with the copy's own.
    uint64_t content = 0;
    bool current = false;  // its texture already holds that; set at the present
    // The stand-in in `copy_stand_ins` the copy goes to instead of its
    // texture, or none; set when the held work runs.
    size_t stand_in = SIZE_MAX;
  };
  std::vector<DeferredOp> deferred;  // kept between frames for their storage
  size_t deferred_count = 0;
  uint64_t op_print = 0;  // the print of the clear or draw being recorded
  uint64_t op_states_print = 0;
  // The ops of the determined frame whose picture the back buffer holds:
  // the next determined frame needs to redraw only where its ops differ
  // from these. Valid only while nothing else wrote the back buffer.
  struct ShownOp {
    uint64_t print = 0, states_print = 0;
    RECT bounds{}, shows{};
    // Of a draw, to find the triangles that moved, came or went.
    bool plain = false;  // by the fixed pipeline
    uint32_t fvf = 0, stride = 0;
    GLenum mode = GL_TRIANGLES;
    std::vector<uint8_t> vertices;
    std::vector<uint32_t> indices;
    std::vector<WorldSlot> slots;
    std::vector<RECT> slot_reach;
  };
  std::vector<ShownOp> shown_ops;
  bool shown_ops_valid = false;
  // Textures whose pixels changed since the last present, with the texels
  // (of the first level) that changed: a draw that samples them differs
  // from its twin in the last frame where it shows those texels.
  struct ChangedTexture {
    const IDirect3DBaseTexture9* texture;
    RECT texels;
  };
  std::vector<ChangedTexture> changed_textures;
  // How often each texture's pixels changed: what a held copy brings
  // depends on it, as a change in a frame without a copy leaves the same
  // prints but other pixels for the copies after it.
  std::unordered_map<const IDirect3DBaseTexture9*, uint64_t> texture_generation;
  void note_changed_texels(const IDirect3DBaseTexture9* texture, const RECT* texels, uint32_t level);
  // Where the op shows the changed texels of the texture of `stage`.
  RECT texels_on_screen(const DeferredOp& op, size_t stage, const ChangedTexture& changed) const;
  void frame_opened();
  // A clear or draw (`samples`: one that reads textures) into a render
  // target other than the back buffer. Done at once, it leaves a determined
  // frame determined: what draws the texture later shows changed texels.
  void offscreen_written(bool samples);
  // The uniforms of the caller's program about to draw, into `held_uniforms`;
  // false when one is of a kind that cannot be held.
  bool read_uniforms(GLuint program);
  std::vector<HeldUniform> held_uniforms;
  void set_uniform(const HeldUniform& uniform);
  // A copy of the back buffer into a texture waits with the frame's draws
  // (a snapshot of the scene each frame would otherwise open every frame);
  // a later read or draw of that texture needs the held work done first.
  void hold_copy(const IDirect3DBaseTexture9* texture, D3DImageStore* store, const RECT& from, const RECT& to,
                 GLenum filter);
  // Whether that copy, made now, would change what the texture holds: true
  // unless the frame so far is held and drew the copied pixels as they
  // were when the texture last took them.
  bool copy_would_change(const IDirect3DBaseTexture9* texture, const D3DImageStore* store, const RECT& from,
                         const RECT& to, GLenum filter);
  // Folds into `content` the prints of the held ops that reach `from`; an op
  // showing texels changed in this frame sets `shows_changed` and, when
  // `fresh`, folds in a value unlike any other.
  uint64_t fold_reaching_ops(uint64_t content, const RECT& from, bool fresh, bool& shows_changed);
  bool holds_copy_into(const IDirect3DBaseTexture9* texture) const;
  bool held_draws_sample(const IDirect3DBaseTexture9* texture) const;
  // The print of the held ops but for copies into textures no held draw
  // samples; `unsampled_copies` tells whether there are any.
  uint64_t picture_print(bool& unsampled_copies) const;
  void blit(const D3DImageStore& from, const RECT& s, const D3DImageStore& to, const RECT& d, GLenum filter);
  void execute_copy(const DeferredOp& op);
  std::vector<const IDirect3DBaseTexture9*> copy_targets;  // written by held copies
  // What the textures held copies wrote hold, as the copy's `content`: a
  // blurred backdrop copied from an unchanged scene is the same picture, so
  // the frame that draws it stays comparable and the copy need not be made
  // again. Any other write forgets it.
  std::unordered_map<const IDirect3DBaseTexture9*, uint64_t> copy_content;
  uint64_t fresh_contents = 0;  // makes copies of changed texels unlike any other
  // A copy target written other than by a held copy holds pixels no print
  // describes, but they stay as they are until the next write: a content
  // unlike any other names them, so a frame that draws the texture stays
  // held (and redraws where it does) instead of opening every frame until a
  // copy into it comes again, which may never happen.
  void renew_copy_content(const IDirect3DBaseTexture9* texture);
  // For the targets whose content an opened frame forgot; at the start of a
  // determined frame, when no write of the opened one is still to come.
  void name_unknown_copy_contents();
  // A texture let go of; another may be made at its address.
  void forget_copy_target(const IDirect3DBaseTexture9* texture);
  // What a draw sampling `texture` at this point of the frame sees of it;
  // none when a held copy wrote it and what it holds is not known.
  std::optional<uint64_t> content_of(const IDirect3DBaseTexture9* texture) const;
  // Marks the held copies whose textures already hold what they would copy.
  void mark_current_copies();
  // A texture several held copies write in one frame (menus softening their
  // backdrops through one shared texture) holds only the last copy at the
  // next frame: each copy before it would be made again from a back buffer
  // that no longer holds what it copied, and everything drawn after it
  // there with it. Each copy but the last goes instead into a stand-in of
  // the device's, which the draws up to the next copy into that texture
  // sample, and which keeps what it took for the frames after.
  struct CopyStandIn {
    const IDirect3DBaseTexture9* texture = nullptr;
    size_t order = 0;  // of the frame's copies into the texture
    D3DImageStore store;
    std::optional<uint64_t> content;
  };
  std::vector<CopyStandIn> copy_stand_ins;
  // While held work runs: the textures sampled through a stand-in, with
  // the stand-in's GL name.
  std::vector<std::pair<const IDirect3DBaseTexture9*, GLuint>> sampled_stand_ins;
  // A texture of the device's own for `store`, of one level, of the store's
  // format and size (set beforehand): pixels kept aside. `sampled`: read by
  // draws as a texture of that format is. False for a format GL lacks.
  bool make_own_texture(D3DImageStore& store, bool sampled);
  // Gives each held copy but the last into its texture its stand-in.
  void assign_copy_stand_ins();
  size_t stand_in_for(const DeferredOp& copy, size_t order);
  // Makes a held copy unless it is current; the draws after it sample what
  // it took, in its texture or its stand-in.
  void pass_copy(const DeferredOp& op);
  GLuint sampled_name(const IDirect3DBaseTexture9* texture) const;
  // The stand-ins of `texture`, or of every texture.
  void release_copy_stand_ins(const IDirect3DBaseTexture9* texture = nullptr);
  // The pixels of `texture` are about to change. The frame stays determined
  // when nothing it drew so far sampled the texture: its print then describes
  // the picture with the new pixels, which the next frames see too; but this
  // frame must be shown.
  // `texels` of mip level `level` change; all of the texture without them.
  void content_changing(const IDirect3DBaseTexture9* texture, const RECT* texels = nullptr, uint32_t level = 0);
  bool frame_changed = false;
  DeferredOp& defer_op();
  void defer_clear(uint32_t flags, D3DCOLOR color, float z, uint32_t stencil, const RECT& area, bool whole);
  void defer_batch();
  void run_deferred();
  // Runs the held work of a determined frame at its present: only inside the
  // rectangles where it differs from the frame the back buffer holds, when
  // that is known and worth it, else all of it; `change` tells which.
  void present_deferred(back_buffer_change& change);
  // The back buffer's pixels as the first `count` held ops of a determined
  // frame draw them, within `area`, when those ops drew the same in each
  // frame since: an animated thing over still layers then costs a copy of
  // what lies under it instead of drawing the layers again there.
  struct KeptLayers {
    D3DImageStore store;  // of the back buffer's size and format once made
    size_t count = 0;     // none kept while 0
    uint64_t print = 0;   // the prints of those ops, chained
    RECT area{};
    // Of each leading held op, in how many partial presents in a row it
    // stayed still; kept between frames.
    std::vector<int> still_presents;
    // Layers drawn testing depth (a field's floor and walls) keep the depth
    // and stencil they leave too: the renderbuffer, and the depth buffer
    // whose they are (none while the layers' clears alone touch depth).
    GLuint depth = 0;
    uint32_t depth_width = 0, depth_height = 0;
    D3DFORMAT depth_format = D3DFMT_UNKNOWN;
    const IDirect3DSurface9* depth_of = nullptr;
  } kept_layers;
  // How many leading held ops the kept layers may stand for in this frame:
  // ops that draw as their twins in the shown frame did, sampling no
  // changed texel, before any copy but those that change nothing and go to
  // their own texture, testing depth or stencil only in one depth buffer of
  // the device's.
  size_t still_lead() const;
  // The depth buffer the first `count` held ops draw testing, or none.
  const IDirect3DSurface9* lead_depth(size_t count) const;
  // Copies depth and stencil within `areas` between the depth buffer and the
  // kept layers' renderbuffer, towards the kept ones when `keeping`.
  void copy_kept_depth(const IDirect3DSurface9* surface, const std::vector<RECT>& areas, bool keeping);
  uint64_t lead_print(size_t count) const;
  // Puts the kept layers back under the rectangles, or keeps them anew; the
  // first op still to be drawn there, and in `rects` where (the kept area,
  // rectangles and margin or the whole screen, when they were kept anew).
  // 0 when the frame cannot use them.
  size_t redraw_from_kept_layers(std::vector<RECT>& rects);
  // The kept layers' colour under the rectangles, and the depth and stencil
  // they leave there.
  void put_back_kept_layers(const std::vector<RECT>& rects);
  void forget_kept_layers();
  void release_kept_layers();          // with its texture
  back_buffer_changes recent_changes;  // of the presents that reached the window
  WindowCopyProgram window_copy;
  // Copies the back buffer to the window: the places changed since the
  // picture the window's back buffer holds, when that is known, else all;
  // into `window_places` the window pixels it wrote.
  void copy_to_window(const back_buffer_change& change, int width, int height, bool whole);
  std::vector<RECT> window_places;
  // Runs the held ops from `from` to `to`, and keeps them: all over the
  // back buffer without `clips`, else only within each of those
  // rectangles, which must not overlap (copies then wait for the caller,
  // but for those that change nothing).
  void replay_deferred(size_t from, size_t to, const std::vector<RECT>* clips);
  const RECT* replay_clip = nullptr;  // while replaying clipped, what the draws are clipped to
  void end_deferred();
  void discard_deferred() { deferred_count = 0; }
  RECT op_bounds(const DeferredOp& op) const;
  // Each slot's reach within the op's bounds, for a batch of several
  // models; none when the op is not one or its slots cannot be told apart.
  void slot_reaches(const DeferredOp& op, std::vector<RECT>& out) const;
  // Of the held batch of models being replayed inside `clip`, the triangles
  // of the models that reach it, into `replay_indices`.
  void indices_reaching(const DeferredOp& op, const RECT& clip);
  std::vector<uint32_t> replay_indices;
  void place_triangles(DeferredOp& op) const;
  // Of the held batch being replayed inside `clip`, the triangles reaching
  // it into `replay_indices`; false when all of them are to be drawn.
  bool triangles_reaching(const DeferredOp& op, const RECT& clip);
  // Where the op's pixels change with the changed textures it samples;
  // empty when it samples none.
  RECT changed_reach(const DeferredOp& op) const;
  // Of each held op, the shown op it draws as (`twin`, equal prints, in the
  // same order in both frames) or, among ops that differ, the one in its
  // place where as many ops differ in both (`partner`); kNone without.
  struct OpMatch {
    static constexpr size_t kNone = SIZE_MAX;
    std::vector<size_t> twin, partner;
  };
  void match_shown_ops(OpMatch& match) const;
  OpMatch op_match;  // kept between frames for its storage
  // Sets each held op's `shows` from its bounds.
  void find_where_ops_show();
  // Of a determined frame in which draws in screen pixels moved by one
  // whole-pixel step over a picture of one colour (text rolling up the
  // screen): the step, and where the shown frame's pixels moved along by it
  // are this frame's but for what else changes there.
  struct ScrollPlan {
    LONG dx = 0, dy = 0;
    RECT area{};     // where that colour lies under them in both frames
    RECT shifted{};  // the pixels of `area` whose pixels one step back lie in it too
    // Where in `shifted` the moved ops were or are: elsewhere there the
    // colour stays; disjoint.
    std::vector<RECT> moving;
    size_t first = 0;             // the first held op over that colour
    std::vector<bool> moved;      // of each held op: moved by the step
    std::vector<bool> old_moved;  // of each shown op: the partner of a moved one
  };
  ScrollPlan scroll_plan;  // kept between frames for its storage
  // False when the frame is no such frame, or too little of it moves.
  bool find_scroll(const OpMatch& match, ScrollPlan& plan) const;
  // Into `changed`, what the held ops must redraw once the moved pixels
  // are moved along.
  void add_scroll_damage(const OpMatch& match, const ScrollPlan& plan, std::vector<RECT>& changed) const;
  // Moves the back buffer's pixels along; false when it cannot.
  bool shift_scrolled_pixels(const ScrollPlan& plan);
  D3DImageStore scroll_store;  // what they go through
  void release_scroll_store();
  // The rectangles the held ops must redraw (once the moved pixels of
  // `scroll` are moved along, with it); false when all of the frame must be
  // drawn.
  bool damage_rects(const OpMatch& match, const ScrollPlan* scroll, std::vector<RECT>& rects) const;
  // Swaps the op's draw with the device's batch (twice restores them).
  void swap_draw(DeferredOp& op);
  // Copies `states` over the device's (replaying held ops keeps the device's
  // own aside and takes them back at the end).
  void take_states(const DrawStates& states);
  void print_bytes(const void* data, size_t size);
  void print_value(uint64_t value);
  // The print of the states a draw reads apart from its transforms, kept
  // with the states it was made of: models drawn one after another differ
  // only in their world matrix, and printing 4 KB of the same states for
  // each of them cost more than comparing them. Each group of states keeps
  // its own print, chained in order into the whole.
  uint64_t states_print_but_transforms();
  DrawStates printed_states;
  std::array<uint64_t, 11> printed_parts{};
  uint64_t printed_states_print = 0;
  bool printed_states_known = false;
  void print_clear(uint32_t flags, D3DCOLOR color, float z, uint32_t stencil, const RECT& area, bool whole);
  void print_draws();

  // States (the drawing ones are the base's).
  uint32_t fvf = 0;
  IDirect3DVertexBuffer9* stream = nullptr;
  uint32_t stream_offset = 0, stream_stride = 0;
  IDirect3DIndexBuffer9* indices = nullptr;
  IDirect3DSurface9* render_target = nullptr;
  IDirect3DSurface9* back_buffer = nullptr;
  IDirect3DSurface9* auto_depth = nullptr;
  GLuint program_override = 0;

  // GL objects.
  GLuint vao = 0, fbo = 0, read_fbo = 0, draw_fbo = 0;
  StreamBuffer vertex_stream, index_stream;
  uint32_t layout_fvf = 0xFFFFFFFFu;
  uint32_t attrib_fvf = 0xFFFFFFFFu, attrib_stride = 0;  // the layout the attributes point with
  bool attrib_slots = false;
  bool layout_ok = false;
  FvfLayout layout;
  std::array<GLuint, D3D_MAX_SAMPLERS> samplers{};
  bool fbo_dirty = true, gl_dirty = true, ffp_dirty = true;
  // Only the replay's clip moved since the GL state was last set.
  bool clip_moved = false;
  uint32_t sampler_dirty = 0xFFFF;
  // What the programs' uniforms were set from: the world matrix on its own
  // (it changes between the models of a scene), everything else together.
  uint64_t uniform_version = 1, world_version = 1;
  bool aniso = false;
  bool copies_images = false;  // glCopyImageSubData
  FfpCache ffp;
  const FfpProgram* current_program = nullptr;
  FfpKey program_key{};  // the key current_program was made for
  GLuint bound_program = 0;

  // Pending draws gathered while no state changes, sent once they would pass
  // a quarter of the vertex ring.
  static constexpr size_t kBatchBytes = size_t(1) << 20;
  std::vector<uint8_t> batch_vertices;
  std::vector<uint32_t> batch_indices;
  std::vector<uint32_t> draw_indices;  // one indexed draw's indices, reused
  uint32_t batch_fvf = 0, batch_stride = 0;
  GLenum batch_mode = GL_TRIANGLES;
  // The world matrices and materials of the gathered draws of models, one
  // slot each while they differ: placing another model or giving it another
  // material no longer ends the batch. Several slots need programs with
  // world slots, which GL may lack the room for (`slot_capacity` 1).
  std::vector<WorldSlot> batch_slots;
  uint32_t slot_capacity = 1;
  bool batch_has_slots() const { return batch_slots.size() > 1; }
  // Whether draws of this vertex format by the fixed pipeline take slots.
  bool takes_slots(uint32_t vertex_fvf) const
  {
    return program_override == 0 && (vertex_fvf & D3DFVF_POSITION_MASK) == D3DFVF_XYZ;
  }
  // Whether the gathering batch takes another model's world matrix or
  // material in a slot of its own instead of being sent.
  bool batch_gathers_models() const { return slot_capacity > 1 && takes_slots(batch_fvf); }
  // The slot of the world matrix and material the next draw of the batch
  // reads, made when new; the batch's vertices gain their slots' indices
  // once it has two. May send the batch when its slots are all taken.
  uint32_t batch_slot(uint32_t stride);
  void set_slot_uniforms(const FfpProgram& program);

  // A surface over `store`, holding a reference to `container` when given.
  static IDirect3DSurface9* make_surface(IDirect3DDevice9Ex* device, const D3DSURFACE_DESC& desc,
                                         IDirect3DBaseTexture9* container, D3DImageStore* store);
  static void set_renderbuffer(IDirect3DSurface9* s, GLuint rb);
  static void set_own_store(IDirect3DSurface9* s, std::unique_ptr<D3DImageStore> store);
  void reset_states();
  // Sends the gathered draws with the states they were gathered under.
  void flush();
  // A drawing state set while draws are gathered does not end their batch
  // at once: the states the batch was gathered under are kept aside, and
  // the next draw joins the batch when the states it reads equal those
  // again, as when a guard puts a state back between two quads drawn alike;
  // otherwise the batch is sent with the kept states first. Called before
  // such a state changes. The kept textures hold no reference: one let go
  // of sends the batch first.
  void keep_batch_states();
  bool states_match_batch() const;
  DrawStates batch_states;
  bool batch_states_kept = false;
  void send_batch();
  // Where a replayed op's vertices and indices already stand in the
  // streams, and whether its program holds its models' matrices and
  // materials: an op drawn into several rectangles is written once, each
  // rectangle's draw reading the same bytes with only its scissor moved.
  struct StreamedBatch {
    bool vertices = false, indices = false, slots = false;
    size_t vertex_at = 0, index_at = 0;
  };
  // Sends the gathered draws to GL with the current states; with
  // `streamed`, writes and sets only what it does not hold yet, and notes
  // it there.
  void draw_batch(StreamedBatch* streamed = nullptr);
  void execute_clear(uint32_t flags, D3DCOLOR color, float z, uint32_t stencil, const RECT& area, bool whole);
  // The same clear inside each of `rects` of the target, which do not
  // overlap, in one draw.
  void clear_rects(uint32_t flags, D3DCOLOR color, float z, uint32_t stencil, const std::vector<RECT>& rects);
  RectClearProgram rect_clear;
  std::vector<RECT> cleared_rects;
  void touch()
  {
    if (!batch_indices.empty()) flush();
  }
  // Whether the gathered draws read the world, view and projection
  // matrices: vertices in screen pixels through the fixed pipeline do not.
  bool batch_reads_transforms() const
  {
    return program_override != 0 || (batch_fvf & D3DFVF_POSITION_MASK) != D3DFVF_XYZRHW;
  }
  HRESULT append(D3DPRIMITIVETYPE type, uint32_t prim_count, const uint8_t* vertices, uint32_t vertex_count,
                 uint32_t stride, const uint32_t* idx, uint32_t idx_count);
  void bind_framebuffer();
  void apply_gl_state();
  void apply_scissor();
  void apply_samplers();
  void bind_textures(const FfpProgram* program);
  void set_uniforms(const FfpProgram& program);
  void set_world_uniforms(const FfpProgram& program);
  // User clip plane 0 in the clip space of the current view and projection.
  void clip_space_plane(float out[4]) const;
  FfpKey make_key() const;
  void create_back_buffer();
  void apply_presentation_interval();
  void release_targets();
  bool reserve_video(uint64_t bytes);
  void release_video(uint64_t bytes);
};

// Pixel access of a store (rectangles already checked by the caller).
void store_write(D3DImageStore& s, uint32_t x, uint32_t y, uint32_t w, uint32_t h, const uint8_t* data, size_t pitch);
void store_read(const D3DImageStore& s, uint32_t x, uint32_t y, uint32_t w, uint32_t h, uint8_t* data, size_t pitch);
void store_allocate(D3DImageStore& s);
// Attaches a store (or renderbuffer) to the bound draw framebuffer.
void attach_color(GLenum fb_target, const D3DImageStore* s);
