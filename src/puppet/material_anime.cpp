/*
 * Swaps the texture of one material in all the meshes collected for it. The constructor finds the
 * material, remembers its first texture and turns the definition into states indexed by face id.
 * set_face() goes through apply() and select() to choose a state, and step() then walks that
 * state's timed sequence; both write through set_texture(). Without an object or a matching
 * material the states stay empty and the calls change no mesh.
 */
#include "puppet/material_anime.h"

#include <variant>

#include "backends/d3d_object.h"
#include "puppet/anime_defs.h"
#include "puppet/face.h"
#include "puppet/resource_load.h"

namespace tobiro::puppet {

namespace {

constexpr int32_t kDefaultFace = 5;

}  // namespace

material_anime_t::material_anime_t(std::u16string folder_, const material_def_t& def, D3DObject* object_,
                                   std::shared_ptr<const face_map_t> face_map_)
    : folder(std::move(folder_)), face_map(std::move(face_map_))
{
  if (!object_) return;
  D3DObject::MaterialQuery query;
  query.name = def.material.c_str();
  object_->ForEachMeshContainer(object_->root, &D3DObject::CollectMaterial, &query);
  if (query.found < 0) return;
  object = object_;
  object->AddRef();
  material_index = query.found;
  containers = std::move(query.meshes);
  for (D3DMesh* mesh : containers)
    if (size_t(material_index) < mesh->textures.size() && mesh->textures[size_t(material_index)]) {
      D3DTexture* texture = mesh->textures[size_t(material_index)];
      texture->AddRef();
      initial_texture = texture_ref(texture);
      break;
    }
  current_texture = initial_texture.get();

  for (const material_def_t::state_t& source : def.states) {
    // A state is added even when its textures fail to load, because the face id is the index; it
    // then stays empty.
    state_t& state = states.emplace_back();
    if (const auto* name = std::get_if<std::u16string>(&source)) {
      if ((state.texture = load_frame(*name))) state.kind = state_t::single;
    } else if (const auto* frames = std::get_if<material_def_t::animated_t>(&source)) {
      std::vector<texture_ref> loaded;
      for (const std::u16string& name : frames->textures) loaded.push_back(load_frame(name));
      std::vector<step_t> kept;
      for (const material_def_t::step_t& step : frames->steps) {
        if (!(step.duration > 0)) continue;
        texture_ref texture =
            step.texture < loaded.size() && loaded[step.texture] ? loaded[step.texture] : initial_texture;
        // Neighbouring steps with the same texture merge: A 0.1, A 0.2, B 0.3 becomes A 0.3, B
        // 0.3. If one step is left the state needs no timing and becomes single.
        if (!kept.empty() && kept.back().texture.get() == texture.get())
          kept.back().duration += step.duration;
        else
          kept.push_back({step.duration, std::move(texture)});
      }
      if (kept.size() == 1) {
        state.kind = state_t::single;
        state.texture = std::move(kept.front().texture);
      } else if (kept.size() >= 2) {
        state.kind = state_t::steps;
        state.sequence = std::move(kept);
      }
    }
  }
  set_face(face_ex{kDefaultFace, false});
}

material_anime_t::~material_anime_t()
{
  if (object) object->Release();
}

texture_ref material_anime_t::load_frame(const std::u16string& name) const
{
  std::u16string path = folder + u"\\" + name;
  const size_t dot = path.find_last_of(u'.'), slash = path.find_last_of(u"\\/");
  // A dot before the last slash belongs to a folder: "a.b\face" gets ".png", while "a.b\face.jpg"
  // stays as it is.
  if (dot == std::u16string::npos || (slash != std::u16string::npos && dot < slash)) path += u".png";
  return load_puppet_texture(kMeshPathKind, path);
}

void material_anime_t::set_face(const face_ex& requested)
{
  if (requested.id == face && requested.flag == face_flag) return;
  face = requested.id;
  face_flag = requested.flag;
  apply();
}

// Answers 1 when a state was applied, 0 when the id is already current and -1 when it has no
// state. The id is recorded before that check, so asking again for a missing one answers 0.
int material_anime_t::select(int32_t id)
{
  if (id == -1) id = kDefaultFace;
  if (id == current_face) return 0;
  current_face = id;
  if (id < 0 || size_t(id) >= states.size() || states[size_t(id)].kind == state_t::empty) return -1;
  const state_t& state = states[size_t(id)];
  if (state.kind == state_t::single) {
    set_texture(state.texture.get());
    steps = nullptr;
  } else {
    set_texture(state.sequence.front().texture.get());
    // Points into states, which must not be resized while a sequence plays.
    steps = &state.sequence;
    step_index = 0;
    remaining = state.sequence.front().duration;
  }
  return 1;
}

void material_anime_t::apply()
{
  const int r = select(face);
  if (r == 1) return;
  if (face_map) {
    const auto fallback = face_map->find(face);
    if (fallback != face_map->end())
      for (int32_t other : fallback->second)
        if (select(other) == 1) return;
  }
  if (r == -1) {
    // The sequence is dropped first, or the next step() would overwrite the initial texture.
    steps = nullptr;
    set_texture(initial_texture.get());
  }
}

void material_anime_t::set_texture(D3DTexture* texture)
{
  for (D3DMesh* mesh : containers) {
    if (mesh->textures.size() <= size_t(material_index)) continue;
    D3DTexture*& slot = mesh->textures[size_t(material_index)];
    // Each slot owns a reference. The new one is taken before the old is released, since both may
    // be the same texture with no other holder.
    if (texture) texture->AddRef();
    if (slot) slot->Release();
    slot = texture;
  }
  current_texture = texture;
}

void material_anime_t::step(double s)
{
  if (!steps || !(s > 0)) return;
  remaining -= s;
  if (remaining > 0) return;
  if (++step_index >= steps->size()) step_index = 0;
  const step_t& next = (*steps)[step_index];
  // The overshoot carries over: 0.02 left and a step of 0.05 give -0.03, and a next duration of
  // 0.1 leaves 0.07. If the overshoot swallows the whole duration, the rest is dropped and the
  // next call moves on.
  remaining += next.duration;
  if (remaining <= 0) remaining = 0;
  set_texture(next.texture.get());
}

void material_anime_t::keep_resources(std::vector<std::shared_ptr<void>>& list) const
{
  const auto keep = [&](const texture_ref& texture) {
    if (texture) list.push_back(std::make_shared<texture_ref>(texture));
  };
  for (const state_t& state : states) {
    if (state.kind == state_t::single) keep(state.texture);
    for (const step_t& step : state.sequence) keep(step.texture);
  }
}

}  // namespace tobiro::puppet
