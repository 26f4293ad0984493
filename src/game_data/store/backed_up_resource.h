// Keeps the shared resources of a finished battle alive while the next one
// is built: they are held by one Lua full userdata in the global
// "btl_backuped_resource", and let go when that global is dropped and the
// collector runs.
#pragma once

#include <memory>
#include <vector>

struct lua_State;

namespace tobiro::data {

class btl_backuped_resource_t : public std::enable_shared_from_this<btl_backuped_resource_t> {
 public:
  using resources_t = std::vector<std::shared_ptr<const void>>;

  static std::shared_ptr<btl_backuped_resource_t> make(resources_t resources);
  btl_backuped_resource_t(const btl_backuped_resource_t&) = delete;
  btl_backuped_resource_t& operator=(const btl_backuped_resource_t&) = delete;

 private:
  explicit btl_backuped_resource_t(resources_t resources) : resources_(std::move(resources)) {}
  resources_t resources_;
};

// Stores the resources, as a new userdata, in the global; the collecting
// vector is emptied, so the userdata holds the only extra references.
void keep_battle_resources(lua_State* L, btl_backuped_resource_t::resources_t& resources);
// Sets the global to nil and runs a full collection.
void release_battle_resources(lua_State* L);

}  // namespace tobiro::data
