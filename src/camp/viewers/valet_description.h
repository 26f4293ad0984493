// A valet in the help balloon as a small status sheet: name, levels, the
// four stats, youkon and youriki, a grid of resistances to conditions and
// elements, its traits and its powers. A previewed change (levels, a youkon
// distribution, a youriki rank) shows the values after it in blue (better)
// or red (worse) beside the current ones.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "camp/viewers/description_basics.h"

namespace tobiro::info {
struct passiveinf_t;
}

namespace tobiro::data {
struct valet_t;
}

namespace tobiro::camp {

struct valet_description_t {
  content_handle_t content;
  std::shared_ptr<void> figure;
};

struct valet_description_args_t {
  std::int32_t valet = 0;
  std::int32_t level_change = 0;
  bool level_change_on = false;
  const data::shortcut_key_t* shortcut = nullptr;
  bool with_figure = true;
  // The distribution to preview: changes per kind (1 to 3), the slot being
  // changed and by how much; hidden counts every youkon value as 0.
  const std::int32_t* youkon_changes = nullptr;
  std::int32_t youkon_slot = 4;
  std::int32_t youkon_amount = 0;
  bool youkon_hidden = false;
  std::int32_t rank_delta = 0;
  std::int32_t youriki_delta = 0;
  bool rank_change_on = false;
  // 1 the level block, 2 youkon, 3 youriki get an under-line.
  std::int32_t highlight = 0;
};

valet_description_t describe_valet(balloon_viewer_t& viewer, const valet_description_args_t& args);
// Level argument -1 selects the compact layout; a positive one is the level
// shown as the valet's.
valet_description_t describe_valet_as(balloon_viewer_t& viewer, std::int32_t level_argument,
                                      const valet_description_args_t& args);

// Stands a valet's youkon values at a preview and gives them back when it
// ends, also when an error unwinds the description.
class youkon_preview_t {
 public:
  explicit youkon_preview_t(data::valet_t& valet);
  ~youkon_preview_t();
  youkon_preview_t(const youkon_preview_t&) = delete;
  youkon_preview_t& operator=(const youkon_preview_t&) = delete;

 private:
  data::valet_t& valet_;
  std::array<std::int32_t, 4> saved_;
};

// While a live flag on top of this stack is set, valet sheets name the
// valet's stored level as its level (the build-up list pushes one).
std::vector<std::weak_ptr<bool>>& valet_description_switches();

struct resistance_t {
  float best = 0.0f;
  float worst = 0.0f;
};
struct resistance_maps_t {
  std::map<std::int32_t, resistance_t> conditions;
  std::map<std::int32_t, resistance_t> elements;
};
struct resistance_rank_t {
  std::int32_t rank = 0;
  std::uint32_t colour = 0;
  std::int32_t text = 0;
};
resistance_maps_t gather_resistances(const std::vector<const info::passiveinf_t*>& passives);
resistance_rank_t resistance_rank(const resistance_t& r);

}  // namespace tobiro::camp
