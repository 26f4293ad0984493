/*
 * Shares one model container among loads through a weak global slot. The lists filled by
 * keep_load_accelerator own the storage, and when its last owner goes the container is released. A
 * model_cache_use_t also owns it for its scope.
 */
#include "puppet/load_accelerator.h"

#include "dungeon/field/field_map.h"

namespace tobiro::puppet {

namespace {

std::weak_ptr<load_accelerator_storage_t>& current()
{
  static std::weak_ptr<load_accelerator_storage_t> storage;
  return storage;
}

}  // namespace

load_accelerator_storage_t::~load_accelerator_storage_t()
{
  if (container != nullptr) container->Release();
}

std::shared_ptr<load_accelerator_storage_t> current_load_accelerator() { return current().lock(); }

void keep_load_accelerator(std::vector<std::shared_ptr<void>>& list)
{
  auto storage = current().lock();
  if (!storage) {
    storage = std::make_shared<load_accelerator_storage_t>();
    current() = storage;
  }
  list.push_back(std::move(storage));
}

model_cache_use_t::model_cache_use_t() : storage_(current().lock())
{
  // Without a current storage, container stays null and nothing is marked in use.
  if (!storage_) return;
  storage_->in_use = true;
  if (storage_->container == nullptr) storage_->container = new CFieldMap();
  container = storage_->container;
}

model_cache_use_t::~model_cache_use_t()
{
  if (storage_) storage_->in_use = false;
}

}  // namespace tobiro::puppet
