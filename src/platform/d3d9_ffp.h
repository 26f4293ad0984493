#pragma once
// The fixed-function pipeline as GLSL: one program per combination of the
// states that change the code, generated on first use and kept.
#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

struct FfpStageKey {
  uint8_t color_op, alpha_op;
  uint8_t color_arg[3], alpha_arg[3];  // arg0, arg1, arg2
  uint8_t result_temp;                 // 1 when the result goes to TEMP
  uint8_t tex_kind;                    // 0 none, 1 2D, 2 cube
  uint8_t tci_mode;                    // TCI mode >> 16
  uint8_t tci_index;
  uint8_t ttff_count;
  uint8_t ttff_projected;
};

struct FfpKey {
  uint32_t fvf;
  uint8_t lighting, specular_enable, normalize, local_viewer;
  uint8_t diffuse_src, ambient_src, specular_src, emissive_src;
  uint8_t light_type[8];
  uint8_t fog_mode;    // 0 off, 1 exp, 2 exp2, 3 linear, 4 specular alpha
  uint8_t alpha_func;  // 8 = no test
  uint8_t flat;
  // 1: each vertex names the slot of its world matrix and material, so the
  // models of a scene drawn one after another go to GL as one draw.
  uint8_t world_slots;
  uint8_t stage_count;
  FfpStageKey stage[8];
};

struct FfpProgram {
  GLuint program = 0;
  mutable uint64_t version = 0, world_version = 0;
  GLint world = -1, view = -1, proj = -1, normal_matrix = -1, vp = -1, clip_plane = -1;
  GLint light_pos = -1, light_dir = -1, light_diffuse = -1, light_specular = -1, light_ambient = -1, light_att = -1,
        light_spot = -1;
  GLint mat_diffuse = -1, mat_ambient = -1, mat_specular = -1, mat_emissive = -1, mat_power = -1;
  GLint slot_world = -1, slot_normal = -1, slot_diffuse = -1, slot_ambient = -1, slot_specular = -1, slot_emissive = -1,
        slot_power = -1;
  GLint global_ambient = -1, fog_color = -1, fog_params = -1, tfactor = -1, stage_const = -1, tex_matrix = -1,
        alpha_ref = -1;
  uint8_t tex_kind[8] = {};
};

class FfpCache {
 public:
  // The program for `key`, built on first use; null when GL refused it.
  const FfpProgram* get(const FfpKey& key);
  void clear();
  size_t size() const { return programs_.size(); }

 private:
  // Looked up by a view of the key's bytes: a lookup allocates nothing.
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
  };
  std::unordered_map<std::string, std::unique_ptr<FfpProgram>, Hash, std::equal_to<>> programs_;
};

// Compiles and links a program; the attribute names of the fixed layout are
// bound first. On failure returns 0 and fills `log`.
GLuint gl_build_program(const std::string& vs, const std::string& fs, std::string* log);

// Vertex attribute locations of the fixed layout.
enum : GLuint {
  ATTR_POSITION = 0,
  ATTR_NORMAL = 1,
  ATTR_DIFFUSE = 2,
  ATTR_SPECULAR = 3,
  ATTR_TEX0 = 4,
  ATTR_SLOT = 12
};
// How many world matrices and materials one program with world slots holds.
constexpr uint32_t kWorldSlots = 16;
