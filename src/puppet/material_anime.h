#pragma once
// Material texture animation: the texture of one named material of a
// puppet's model changes with the face the played animation chooses and,
// within a face, steps through a timed sequence of frames.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "backends/texture_ref.h"

class D3DObject;
struct D3DMesh;

namespace tobiro::puppet {

struct face_ex;
struct material_def_t;

class material_anime_t {
 public:
  using face_map_t = std::map<int32_t, std::vector<int32_t>>;
  struct step_t {
    double duration;
    texture_ref texture;
  };
  struct state_t {
    enum kind_t : uint8_t { single = 0, steps = 1, empty = 2 } kind = empty;
    texture_ref texture;
    std::vector<step_t> sequence;
  };

  material_anime_t(std::u16string folder, const material_def_t& def, D3DObject* object,
                   std::shared_ptr<const face_map_t> face_map);
  ~material_anime_t();
  material_anime_t(const material_anime_t&) = delete;
  material_anime_t& operator=(const material_anime_t&) = delete;

  void set_face(const face_ex& face);
  // One sub-step of s seconds: at most one step of the sequence.
  void step(double s);
  void keep_resources(std::vector<std::shared_ptr<void>>& list) const;

  std::u16string folder;
  std::vector<state_t> states;
  D3DObject* object = nullptr;  // owns one reference when the material was found
  int32_t material_index = -1;
  std::vector<D3DMesh*> containers;
  texture_ref initial_texture;
  std::shared_ptr<const face_map_t> face_map;
  int32_t face = -1;
  bool face_flag = false;
  int32_t current_face = -1;
  D3DTexture* current_texture = nullptr;
  const std::vector<step_t>* steps = nullptr;
  uint32_t step_index = 0;
  double remaining = 0.0;

 private:
  int select(int32_t id);
  void apply();
  void set_texture(D3DTexture* texture);
  texture_ref load_frame(const std::u16string& name) const;
};

}  // namespace tobiro::puppet
