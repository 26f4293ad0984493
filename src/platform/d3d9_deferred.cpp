// The held-back work of a determined frame: recorded with every state it
// reads, run in order when the frame turns out to change the screen or
// something else needs the back buffer as drawn.
#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "platform/byte_print.h"
#include "platform/pixel_rect.h"

#include "platform/d3d9_impl.h"

D3DDeviceImpl::DeferredOp& D3DDeviceImpl::defer_op()
{
  if (deferred_count == deferred.size()) deferred.emplace_back();
  DeferredOp& op = deferred[deferred_count++];
  op.states = *this;
  op.bounds_known = false;
  op.triangles_placed = false;
  op.program = 0;
  op.uniforms.clear();
  return op;
}

void D3DDeviceImpl::defer_clear(uint32_t flags, D3DCOLOR color, float z, uint32_t stencil, const RECT& area, bool whole)
{
  DeferredOp& op = defer_op();
  op.clear = true;
  op.copy = false;
  op.clear_flags = flags;
  op.clear_color = color;
  op.clear_z = z;
  op.clear_stencil = stencil;
  op.clear_area = area;
  op.clear_whole = whole;
  op.print = op_print;
}

void D3DDeviceImpl::defer_batch()
{
  DeferredOp& op = defer_op();
  op.clear = false;
  op.copy = false;
  op.vertices.swap(batch_vertices);
  op.indices.swap(batch_indices);
  batch_vertices.clear();
  batch_indices.clear();
  op.fvf = batch_fvf;
  op.stride = batch_stride;
  op.mode = batch_mode;
  op.slots.swap(batch_slots);
  op.program = program_override;
  op.uniforms.swap(held_uniforms);
  op.print = op_print;
  op.states_print = op_states_print;
}

void D3DDeviceImpl::swap_draw(DeferredOp& op)
{
  op.vertices.swap(batch_vertices);
  op.indices.swap(batch_indices);
  std::swap(op.fvf, batch_fvf);
  std::swap(op.stride, batch_stride);
  std::swap(op.mode, batch_mode);
  op.slots.swap(batch_slots);
  std::swap(op.program, program_override);
}

void D3DDeviceImpl::take_states(const DrawStates& states)
{
  // Only what differs is handed to GL again: held ops mostly share their
  // states, and setting every sampler, uniform and attachment anew for each
  // one made GL check them all again at every draw.
  const auto differs = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof a) != 0; };
  const bool render = differs(rs, states.rs), stages = differs(tss, states.tss);
  const bool lighting = differs(lights, states.lights) || differs(light_on, states.light_on);
  const bool area = differs(viewport, states.viewport);
  for (size_t i = 0; i < ss.size(); ++i)
    if (differs(ss[i], states.ss[i])) sampler_dirty |= 1u << i;
  if (depth_stencil != states.depth_stencil) fbo_dirty = gl_dirty = true;
  if (render || area || differs(scissor, states.scissor)) gl_dirty = true;
  if (render || stages || lighting || differs(textures, states.textures)) ffp_dirty = true;
  if (render || stages || lighting || area || differs(view, states.view) || differs(proj, states.proj) ||
      differs(clip_plane, states.clip_plane) || differs(tex_matrix, states.tex_matrix) ||
      differs(material, states.material))
    ++uniform_version;
  else if (differs(world, states.world))
    ++world_version;
  static_cast<DrawStates&>(*this) = states;
}

namespace {

// Whether the clear `next` may go to GL with the clear `first` in one call:
// over the same area into the same depth buffer, each buffer simply takes
// the value of the last clear that names it.
bool clears_join(const D3DDeviceImpl::DeferredOp& first, const D3DDeviceImpl::DeferredOp& next)
{
  return next.clear && next.clear_whole == first.clear_whole &&
         (first.clear_whole || std::memcmp(&next.clear_area, &first.clear_area, sizeof first.clear_area) == 0) &&
         next.states.depth_stencil == first.states.depth_stencil;
}

}  // namespace

void D3DDeviceImpl::replay_deferred(size_t from, size_t to, const std::vector<RECT>* clips)
{
  // The held work was recorded into the back buffer, whatever the target is
  // now. Each op's states are copied in over the device's, which are put
  // back once at the end: swapping them in and out cost six copies an op.
  IDirect3DSurface9* const target = render_target;
  render_target = back_buffer;
  fbo_dirty = true;
  // The clip joins the scissor GL is given, not the ops' states: a state
  // changed for the replay would differ from the next op's and make every
  // op set all of its GL state and uniforms again.
  if (clips) gl_dirty = true;
  const FvfLayout live_layout = layout;
  const DrawStates live_states = *this;
  bool states_taken = false;
  const RECT whole_target{0, 0, LONG(pp.BackBufferWidth), LONG(pp.BackBufferHeight)};
  // Each op is drawn into every rectangle it reaches before the next op is:
  // no pixel lies in two rectangles, so each one sees the ops in their
  // order, and GL, given the same op again with only its scissor moved,
  // sets up far less than for a new one (a clear after a draw costs it
  // several times the clear after a clear).
  const auto reaches = [](const DeferredOp& op, const RECT& clip) {
    return rects_meet(op.bounds, clip) &&
           (op.slot_reach.empty() || std::any_of(op.slot_reach.begin(), op.slot_reach.end(),
                                                 [&clip](const RECT& r) { return rects_meet(r, clip); }));
  };
  const auto reaches_any = [&](const DeferredOp& op) {
    return !clips || std::any_of(clips->begin(), clips->end(), [&](const RECT& clip) { return reaches(op, clip); });
  };
  for (size_t i = from; i < to; ++i) {
    DeferredOp& op = deferred[i];
    if (op.copy) {
      // Inside rectangles only copies that change nothing are passed here
      // (those under kept layers); the caller makes the others between ranges.
      if (!clips || op.current) pass_copy(op);
      continue;
    }
    if (!reaches_any(op)) continue;
    take_states(op.states);
    states_taken = true;
    if (clips && !op.triangles_placed) place_triangles(op);
    swap_draw(op);
    if (op.clear) {
      // A frame clears its colour and then its depth over the same area; a
      // clear inside a rectangle costs GL a pass of its own each time.
      uint32_t flags = op.clear_flags, stencil = op.clear_stencil;
      D3DCOLOR color = op.clear_color;
      float z = op.clear_z;
      while (i + 1 < to && clears_join(op, deferred[i + 1])) {
        const DeferredOp& next = deferred[++i];
        take_states(next.states);
        if (next.clear_flags & D3DCLEAR_TARGET) color = next.clear_color;
        if (next.clear_flags & D3DCLEAR_ZBUFFER) z = next.clear_z;
        if (next.clear_flags & D3DCLEAR_STENCIL) stencil = next.clear_stencil;
        flags |= next.clear_flags;
      }
      if (!clips) {
        execute_clear(flags, color, z, stencil, op.clear_area, op.clear_whole);
      } else {
        const RECT area = op.clear_whole ? whole_target : op.clear_area;
        cleared_rects.clear();
        for (const RECT& clip : *clips)
          if (rects_meet(op.bounds, clip)) cleared_rects.push_back(rect_meet(area, clip));
        clear_rects(flags, color, z, stencil, cleared_rects);
      }
    } else if (fvf_layout(batch_fvf, &layout)) {
      // The program made for another vertex format would read it wrongly.
      if (current_program && program_key.fvf != batch_fvf) ffp_dirty = true;
      if (program_override) {
        glUseProgram(program_override);
        bound_program = program_override;
        for (const HeldUniform& u : op.uniforms) set_uniform(u);
      }
      if (!clips) {
        draw_batch();
      } else {
        StreamedBatch streamed;
        for (const RECT& clip : *clips) {
          if (!reaches(op, clip)) continue;
          replay_clip = &clip;
          clip_moved = true;
          if (op.slot_reach.empty()) {
            if (!triangles_reaching(op, clip)) {
              draw_batch(&streamed);
              continue;
            }
            if (replay_indices.empty()) continue;
            batch_indices.swap(replay_indices);
            streamed.indices = false;
            draw_batch(&streamed);
            batch_indices.swap(replay_indices);
            streamed.indices = false;
            continue;
          }
          // A batch of models over the field: only those reaching the
          // rectangle are drawn in it.
          indices_reaching(op, clip);
          if (replay_indices.empty()) continue;
          batch_indices.swap(replay_indices);
          streamed.indices = false;
          draw_batch(&streamed);
          batch_indices.swap(replay_indices);
        }
        replay_clip = nullptr;
        clip_moved = true;
      }
    }
    swap_draw(op);
  }
  if (states_taken) take_states(live_states);
  if (clips) gl_dirty = true;
  replay_clip = nullptr;
  render_target = target;
  fbo_dirty = true;
  layout = live_layout;
  attrib_fvf = 0xFFFFFFFFu;
}

void D3DDeviceImpl::indices_reaching(const DeferredOp& op, const RECT& clip)
{
  // The op's draw is the device's batch while it is replayed.
  replay_indices.clear();
  const size_t corners = batch_mode == GL_LINES ? 2 : 3, stride = batch_stride;
  const size_t count = stride ? batch_vertices.size() / stride : 0;
  for (size_t t = 0; t + corners <= batch_indices.size(); t += corners) {
    const uint32_t first = batch_indices[t];
    uint32_t slot = 0;
    if (first < count)
      std::memcpy(&slot, batch_vertices.data() + size_t(first) * stride + stride - kSlotBytes, sizeof slot);
    if (first >= count || slot >= op.slot_reach.size() || rects_meet(op.slot_reach[slot], clip))
      replay_indices.insert(replay_indices.end(), batch_indices.begin() + std::ptrdiff_t(t),
                            batch_indices.begin() + std::ptrdiff_t(t + corners));
  }
}

bool D3DDeviceImpl::triangles_reaching(const DeferredOp& op, const RECT& clip)
{
  // The op's draw is the device's batch while it is replayed.
  if (op.triangle_reach.empty()) return false;
  replay_indices.clear();
  for (size_t t = 0; t < op.triangle_reach.size() && 3 * t + 3 <= batch_indices.size(); ++t)
    if (rects_meet(op.triangle_reach[t], clip))
      replay_indices.insert(replay_indices.end(), batch_indices.begin() + std::ptrdiff_t(3 * t),
                            batch_indices.begin() + std::ptrdiff_t(3 * t + 3));
  return replay_indices.size() != batch_indices.size();
}

void D3DDeviceImpl::end_deferred()
{
  for (size_t i = 0; i < deferred_count; ++i) {
    deferred[i].triangle_reach.clear();
    deferred[i].vertices.clear();
    deferred[i].indices.clear();
    deferred[i].uniforms.clear();
    deferred[i].slots.clear();
    deferred[i].slot_reach.clear();
  }
  deferred_count = 0;
}

void D3DDeviceImpl::run_deferred()
{
  if (deferred_count == 0) return;
  assign_copy_stand_ins();
  replay_deferred(0, deferred_count, nullptr);
  sampled_stand_ins.clear();
  end_deferred();
}

void D3DDeviceImpl::present_deferred(back_buffer_change& change)
{
  // An op printed as its twin in the shown frame reaches the same pixels:
  // most of a frame's ops are, and placing a model's every vertex again to
  // find its reach cost more than all the rest of the comparison.
  OpMatch& match = op_match;
  match_shown_ops(match);
  for (size_t i = 0; i < deferred_count; ++i) {
    DeferredOp& op = deferred[i];
    if (match.twin[i] != OpMatch::kNone) {
      const ShownOp& twin = shown_ops[match.twin[i]];
      op.bounds = twin.bounds;
      op.slot_reach = twin.slot_reach;
    } else {
      if (!op.bounds_known) op.bounds = op_bounds(op);
      slot_reaches(op, op.slot_reach);
    }
    op.bounds_known = true;
  }
  find_where_ops_show();
  assign_copy_stand_ins();
  mark_current_copies();
  std::vector<RECT>& rects = change.rects;
  ScrollPlan& scroll = scroll_plan;
  const bool scrolls = find_scroll(match, scroll);
  change.whole = !(shown_ops_valid && damage_rects(match, scrolls ? &scroll : nullptr, rects));
  if (!change.whole && scrolls && !shift_scrolled_pixels(scroll)) change.whole = true;
  if (change.whole) {
    forget_kept_layers();
    replay_deferred(0, deferred_count, nullptr);
  } else {
    std::vector<RECT> redrawn = rects;
    size_t from = redraw_from_kept_layers(redrawn);
    // Each copy sees the ops before it drawn in every rectangle.
    for (size_t i = from; i <= deferred_count; ++i) {
      if (i < deferred_count && !deferred[i].copy) continue;
      replay_deferred(from, i, &redrawn);
      if (i < deferred_count) pass_copy(deferred[i]);
      from = i + 1;
    }
    if (scrolls) rects.insert(rects.end(), scroll.moving.begin(), scroll.moving.end());
  }
  sampled_stand_ins.clear();
  shown_ops.resize(deferred_count);
  for (size_t i = 0; i < deferred_count; ++i) {
    ShownOp& shown = shown_ops[i];
    shown.print = deferred[i].print;
    shown.states_print = deferred[i].clear || deferred[i].copy ? 0 : deferred[i].states_print;
    shown.bounds = deferred[i].bounds;
    shown.shows = deferred[i].shows;
    shown.plain = !deferred[i].clear && !deferred[i].copy && !deferred[i].program;
    shown.fvf = deferred[i].fvf;
    shown.stride = deferred[i].stride;
    shown.mode = deferred[i].mode;
    shown.vertices.swap(deferred[i].vertices);
    shown.indices.swap(deferred[i].indices);
    shown.slots.swap(deferred[i].slots);
    shown.slot_reach.swap(deferred[i].slot_reach);
  }
  shown_ops_valid = true;
  end_deferred();
}

namespace {

// The print of a copy's arguments, with no padding bytes in it.
uint64_t copy_print(const IDirect3DBaseTexture9* texture, const D3DImageStore* store, const RECT& from, const RECT& to,
                    GLenum filter)
{
  struct {
    const void* texture;
    const void* store;
    RECT from, to;
    GLenum filter;
  } args;
  std::memset(&args, 0, sizeof args);
  args.texture = texture;
  args.store = store;
  args.from = from;
  args.to = to;
  args.filter = filter;
  return byte_print(&args, sizeof args);
}

}  // namespace

uint64_t D3DDeviceImpl::fold_reaching_ops(uint64_t content, const RECT& from, bool fresh, bool& shows_changed)
{
  for (size_t k = 0; k < deferred_count; ++k) {
    DeferredOp& held = deferred[k];
    if (held.copy) continue;
    // Each copy and each question about one folds the ops before it: an op
    // is placed once.
    if (!held.bounds_known) held.bounds = op_bounds(held);
    held.bounds_known = true;
    if (!rects_meet(held.bounds, from)) continue;
    content = chain_print(content, held.print);
    for (const IDirect3DBaseTexture9* bound : held.states.textures) {
      if (!bound) continue;
      const auto changes = texture_generation.find(bound);
      if (changes != texture_generation.end()) content = chain_print(content, changes->second);
    }
    if (!rects_meet(changed_reach(held), from)) continue;
    shows_changed = true;
    if (fresh) content = chain_print(content, ++fresh_contents);
  }
  return content;
}

void D3DDeviceImpl::hold_copy(const IDirect3DBaseTexture9* texture, D3DImageStore* store, const RECT& from,
                              const RECT& to, GLenum filter)
{
  const uint64_t args = copy_print(texture, store, from, to, filter);
  frame_print = chain_print(frame_print, args);
  op_print = chain_print(0, args);
  // The copied pixels are what the held ops that reach them drew, on the
  // frame's whole clear: a change elsewhere on the screen leaves them as
  // they were. Ops showing texels that changed make them new.
  bool shows_changed = false;
  const uint64_t content = fold_reaching_ops(op_print, from, true, shows_changed);
  DeferredOp& op = defer_op();
  op.clear = false;
  op.copy = true;
  op.vertices.clear();
  op.indices.clear();
  op.copy_texture = texture;
  op.copy_store = store;
  op.copy_from = from;
  op.copy_to = to;
  op.copy_filter = filter;
  op.print = op_print;
  op.content = content;
  op.current = false;
  op.stand_in = SIZE_MAX;
  if (std::find(copy_targets.begin(), copy_targets.end(), texture) == copy_targets.end())
    copy_targets.push_back(texture);
}

bool D3DDeviceImpl::copy_would_change(const IDirect3DBaseTexture9* texture, const D3DImageStore* store,
                                      const RECT& from, const RECT& to, GLenum filter)
{
  if (frame_kind != FrameKind::determined) return true;
  const std::optional<uint64_t> holds = content_of(texture);
  if (!holds) return true;
  bool shows_changed = false;
  const uint64_t content =
      fold_reaching_ops(chain_print(0, copy_print(texture, store, from, to, filter)), from, false, shows_changed);
  return shows_changed || content != *holds;
}

bool D3DDeviceImpl::holds_copy_into(const IDirect3DBaseTexture9* texture) const
{
  for (size_t i = 0; i < deferred_count; ++i)
    if (deferred[i].copy && deferred[i].copy_texture == texture) return true;
  return false;
}

uint64_t D3DDeviceImpl::picture_print(bool& unsampled_copies) const
{
  unsampled_copies = false;
  uint64_t print = 0;
  for (size_t i = 0; i < deferred_count; ++i) {
    const DeferredOp& op = deferred[i];
    if (op.copy && !held_draws_sample(op.copy_texture)) {
      unsampled_copies = true;
      continue;
    }
    print = chain_print(print, op.print);
  }
  return print;
}

bool D3DDeviceImpl::held_draws_sample(const IDirect3DBaseTexture9* texture) const
{
  for (size_t i = 0; i < deferred_count; ++i) {
    if (deferred[i].clear || deferred[i].copy) continue;
    for (const IDirect3DBaseTexture9* bound : deferred[i].states.textures)
      if (bound == texture) return true;
  }
  return false;
}

void D3DDeviceImpl::execute_copy(const DeferredOp& op)
{
  if (op.stand_in != SIZE_MAX) {
    CopyStandIn& stand_in = copy_stand_ins[op.stand_in];
    blit(*back_buffer->store(), op.copy_from, stand_in.store, op.copy_to, op.copy_filter);
    stand_in.content = op.content;
    return;
  }
  blit(*back_buffer->store(), op.copy_from, *op.copy_store, op.copy_to, op.copy_filter);
  copy_content[op.copy_texture] = op.content;
}

std::optional<uint64_t> D3DDeviceImpl::content_of(const IDirect3DBaseTexture9* texture) const
{
  for (size_t i = deferred_count; i-- > 0;)
    if (deferred[i].copy && deferred[i].copy_texture == texture) return deferred[i].content;
  const auto known = copy_content.find(texture);
  if (known == copy_content.end()) return std::nullopt;
  return known->second;
}

void D3DDeviceImpl::mark_current_copies()
{
  std::unordered_map<const IDirect3DBaseTexture9*, uint64_t> holds = copy_content;
  for (size_t i = 0; i < deferred_count; ++i) {
    DeferredOp& op = deferred[i];
    if (!op.copy) continue;
    if (op.stand_in != SIZE_MAX) {
      op.current = copy_stand_ins[op.stand_in].content == op.content;
      continue;
    }
    const auto held = holds.find(op.copy_texture);
    op.current = held != holds.end() && held->second == op.content;
    holds[op.copy_texture] = op.content;
  }
}

void D3DDeviceImpl::renew_copy_content(const IDirect3DBaseTexture9* texture)
{
  if (std::find(copy_targets.begin(), copy_targets.end(), texture) != copy_targets.end())
    copy_content[texture] = chain_print(0, ++fresh_contents);
}

void D3DDeviceImpl::name_unknown_copy_contents()
{
  for (const IDirect3DBaseTexture9* texture : copy_targets)
    if (copy_content.find(texture) == copy_content.end()) renew_copy_content(texture);
}

void D3DDeviceImpl::forget_copy_target(const IDirect3DBaseTexture9* texture)
{
  copy_targets.erase(std::remove(copy_targets.begin(), copy_targets.end(), texture), copy_targets.end());
  copy_content.erase(texture);
  release_copy_stand_ins(texture);
}

void D3DDeviceImpl::frame_opened()
{
  if (frame_kind == FrameKind::determined) run_deferred();
  frame_kind = FrameKind::open;
  shown_ops_valid = false;
  copy_content.clear();
}

void D3DDeviceImpl::offscreen_written(bool samples)
{
  if (frame_kind != FrameKind::determined) return frame_opened();
  // Only a texture's level, with no depth of the frame's, and nothing held
  // that reads it or waits to land in what the draw reads.
  const IDirect3DBaseTexture9* texture = render_target ? render_target->container_ : nullptr;
  if (!texture || texture->GetType() != D3DRTYPE_TEXTURE || depth_stencil || held_draws_sample(texture) ||
      holds_copy_into(texture))
    return frame_opened();
  if (samples)
    for (const IDirect3DBaseTexture9* bound : textures)
      if (bound && holds_copy_into(bound)) return frame_opened();
  note_changed_texels(texture, nullptr, 0);
  renew_copy_content(texture);
  frame_changed = true;
}

namespace {

bool float_uniform(GLenum type, size_t* words)
{
  switch (type) {
    case GL_FLOAT:
      *words = 1;
      return true;
    case GL_FLOAT_VEC2:
      *words = 2;
      return true;
    case GL_FLOAT_VEC3:
      *words = 3;
      return true;
    case GL_FLOAT_VEC4:
      *words = 4;
      return true;
    case GL_FLOAT_MAT4:
      *words = 16;
      return true;
    default:
      return false;
  }
}

bool int_uniform(GLenum type)
{
  return type == GL_INT || type == GL_BOOL || type == GL_SAMPLER_2D || type == GL_SAMPLER_CUBE;
}

}  // namespace

bool D3DDeviceImpl::read_uniforms(GLuint program)
{
  GLint count = 0;
  glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
  for (GLint i = 0; i < count; ++i) {
    char name[256];
    GLint elements = 0;
    GLenum type = 0;
    glGetActiveUniform(program, GLuint(i), sizeof name, nullptr, &elements, &type, name);
    std::string base = name;
    if (const size_t bracket = base.find('['); bracket != std::string::npos) base.resize(bracket);
    // The device sets these from its own states at every draw.
    if (base == "u_vp" || base == "u_clip_plane" || base.compare(0, 3, "gl_") == 0) continue;
    size_t words = 1;
    const bool floats = float_uniform(type, &words);
    if (!floats && !int_uniform(type)) return false;
    for (GLint e = 0; e < std::max(elements, 1); ++e) {
      const std::string element = elements > 1 ? base + "[" + std::to_string(e) + "]" : std::string(name);
      HeldUniform u;
      u.location = glGetUniformLocation(program, element.c_str());
      u.type = type;
      if (u.location < 0) continue;
      if (floats)
        glGetUniformfv(program, u.location, reinterpret_cast<GLfloat*>(u.words.data()));
      else
        glGetUniformiv(program, u.location, reinterpret_cast<GLint*>(u.words.data()));
      held_uniforms.push_back(u);
    }
  }
  return true;
}

void D3DDeviceImpl::set_uniform(const HeldUniform& u)
{
  const auto* f = reinterpret_cast<const GLfloat*>(u.words.data());
  switch (u.type) {
    case GL_FLOAT:
      glUniform1fv(u.location, 1, f);
      break;
    case GL_FLOAT_VEC2:
      glUniform2fv(u.location, 1, f);
      break;
    case GL_FLOAT_VEC3:
      glUniform3fv(u.location, 1, f);
      break;
    case GL_FLOAT_VEC4:
      glUniform4fv(u.location, 1, f);
      break;
    case GL_FLOAT_MAT4:
      glUniformMatrix4fv(u.location, 1, GL_FALSE, f);
      break;
    default:
      glUniform1iv(u.location, 1, reinterpret_cast<const GLint*>(u.words.data()));
      break;
  }
}

void D3DDeviceImpl::content_changing(const IDirect3DBaseTexture9* texture, const RECT* texels, uint32_t level)
{
  touch();
  note_changed_texels(texture, texels, level);
  renew_copy_content(texture);
  if (frame_kind == FrameKind::determined && (held_draws_sample(texture) || holds_copy_into(texture)))
    return frame_opened();
  frame_changed = true;
}
