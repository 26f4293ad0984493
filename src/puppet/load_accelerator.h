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

// The container a model load goes through for one scope: the current
// storage's (made on first use and marked in use meanwhile), or null when no
// storage is current, so that the loader uses a container of its own.
class model_cache_use_t {
 public:
  model_cache_use_t();
  ~model_cache_use_t();
  model_cache_use_t(const model_cache_use_t&) = delete;
  model_cache_use_t& operator=(const model_cache_use_t&) = delete;

  CFieldMap* container = nullptr;

 private:
  std::shared_ptr<load_accelerator_storage_t> storage_;
};

}  // namespace tobiro::puppet
