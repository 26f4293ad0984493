// A valet's sheet among the parts a menu holds for the viewers: its
// balloon content and, when it has one, its figure.
#pragma once

#include <memory>
#include <vector>

namespace tobiro::camp {

struct valet_description_t;

void append_valet_sheet(std::vector<std::shared_ptr<void>>& parts, valet_description_t sheet);

}  // namespace tobiro::camp
