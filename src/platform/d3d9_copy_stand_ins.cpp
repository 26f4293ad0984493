// Stand-ins for the copies a frame makes into one texture before its last:
// three menus softening their backdrops through one shared texture would
// otherwise make the frame after redraw everything over the first copy's
// place (the whole screen, for a camp's blurred background), however
// little changed.
#include <algorithm>

#include "platform/d3d9_impl.h"

namespace {

constexpr size_t kNoStandIn = SIZE_MAX;

// Only a plain texture of one level can be sampled through another: the
// draws then read the stand-in's one level as they would read its own.
bool can_stand_in(const D3DDeviceImpl::DeferredOp& copy)
{
  const IDirect3DBaseTexture9* texture = copy.copy_texture;
  return texture && texture->GetType() == D3DRTYPE_TEXTURE && texture->GetLevelCount() == 1 && copy.copy_store &&
         copy.copy_store == texture->store(0, 0) && copy.copy_store->gpu() &&
         copy.copy_store->gl_bind_target == GL_TEXTURE_2D;
}

}  // namespace

void D3DDeviceImpl::assign_copy_stand_ins()
{
  sampled_stand_ins.clear();
  std::vector<size_t> copies;
  for (size_t i = 0; i < deferred_count; ++i) {
    if (!deferred[i].copy) continue;
    deferred[i].stand_in = kNoStandIn;
    copies.push_back(i);
  }
  for (size_t c = 0; c < copies.size(); ++c) {
    DeferredOp& op = deferred[copies[c]];
    const auto same_texture = [&](size_t i) { return deferred[i].copy_texture == op.copy_texture; };
    const bool later = std::any_of(copies.begin() + std::ptrdiff_t(c) + 1, copies.end(), same_texture);
    if (!later || !can_stand_in(op)) continue;
    const size_t order = size_t(std::count_if(copies.begin(), copies.begin() + std::ptrdiff_t(c), same_texture));
    op.stand_in = stand_in_for(op, order);
  }
}

size_t D3DDeviceImpl::stand_in_for(const DeferredOp& copy, size_t order)
{
  const D3DImageStore& own = *copy.copy_store;
  size_t at = copy_stand_ins.size();
  for (size_t i = 0; i < copy_stand_ins.size(); ++i) {
    const CopyStandIn& kept = copy_stand_ins[i];
    if (kept.texture != copy.copy_texture || kept.order != order) continue;
    if (kept.store.width == own.width && kept.store.height == own.height && kept.store.format == own.format) return i;
    // Made again in its place: the copies before it hold their places.
    glDeleteTextures(1, &copy_stand_ins[i].store.gl_tex);
    at = i;
    break;
  }
  CopyStandIn made;
  made.texture = copy.copy_texture;
  made.order = order;
  made.store.format = own.format;
  made.store.width = own.width;
  made.store.height = own.height;
  if (!make_own_texture(made.store, true)) {
    // A stand-in made again in its place that cannot be made is left
    // unused: the copies after it hold their places.
    if (at < copy_stand_ins.size()) copy_stand_ins[at] = CopyStandIn{};
    return kNoStandIn;
  }
  // Texels a copy leaves alone are the texture's as they were when the
  // stand-in was made, as close as a stand-in comes to what the texture
  // held there before the copy.
  const RECT all{0, 0, LONG(own.width), LONG(own.height)};
  blit(own, all, made.store, all, GL_NEAREST);
  if (at == copy_stand_ins.size()) copy_stand_ins.emplace_back();
  copy_stand_ins[at] = std::move(made);
  return at;
}

void D3DDeviceImpl::pass_copy(const DeferredOp& op)
{
  if (!op.current) execute_copy(op);
  sampled_stand_ins.erase(std::remove_if(sampled_stand_ins.begin(), sampled_stand_ins.end(),
                                         [&](const auto& sampled) { return sampled.first == op.copy_texture; }),
                          sampled_stand_ins.end());
  if (op.stand_in != kNoStandIn)
    sampled_stand_ins.emplace_back(op.copy_texture, copy_stand_ins[op.stand_in].store.gl_tex);
}

GLuint D3DDeviceImpl::sampled_name(const IDirect3DBaseTexture9* texture) const
{
  for (const auto& [sampled, name] : sampled_stand_ins)
    if (sampled == texture) return name;
  return texture->gl_name();
}

void D3DDeviceImpl::release_copy_stand_ins(const IDirect3DBaseTexture9* texture)
{
  for (size_t i = copy_stand_ins.size(); i-- > 0;) {
    if (texture && copy_stand_ins[i].texture != texture) continue;
    glDeleteTextures(1, &copy_stand_ins[i].store.gl_tex);
    copy_stand_ins.erase(copy_stand_ins.begin() + std::ptrdiff_t(i));
  }
  sampled_stand_ins.clear();
}
