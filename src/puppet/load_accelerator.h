#pragma once
// The puppet loading cache: a model container that a battle keeps alive so
// that the puppets made during it share their loaded models. At most one is
// current.
#include <memory>
#include <vector>

class CFieldMap;

namespace tobiro::puppet {

struct load_accelerator_storage_t {
  load_accelerator_storage_t() = default;
  ~load_accelerator_storage_t();
  load_accelerator_storage_t(const load_accelerator_storage_t&) = delete;
  load_accelerator_storage_t& operator=(const load_accelerator_storage_t&) = delete;

  CFieldMap* container = nullptr;  // counted; made by the first model load
  bool in_use = false;
};

std::shared_ptr<load_accelerator_storage_t> current_load_accelerator();
// Appends the current storage, made when none is alive, to the list.
void keep_load_accelerator(std::vector<std::shared_ptr<void>>& list);

}  // namespace tobiro::puppet
