#include "camp/viewers/base_viewer.h"

#include "backends/translation_matrix.h"
#include "camp/camp_system.h"

namespace tobiro::camp {

base_viewer_t::base_viewer_t(const std::shared_ptr<base_viewer_t>& self, system_t& system_, std::int32_t priority)
    : root(std::make_shared<draw::has_children_t>(priority, 0.0f)), system(&system_)
{
  set_weak_this(self);
  keep_alive.push_back(root);
  system->draw_nodes.add(root);
}

// The draw list holds the root weakly: it leaves the list by expiring.
base_viewer_t::~base_viewer_t() = default;

void base_viewer_t::place_root(float x, float y) { root->bone = make_translation_matrix(x, y); }

}  // namespace tobiro::camp
