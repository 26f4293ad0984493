#include "puppet/resource_load.h"

#include "backends/d3d_texture.h"
#include "dungeon/field/field_map.h"
#include "foundation/log.h"
#include "foundation/resource_paths.h"
#include "foundation/utf_text.h"
#include "shell/settings.h"

namespace tobiro::puppet {

namespace {

constexpr uint32_t kPuppetLoadFlags = 0x110;

bool inside_data(const std::u16string& name, const char* what)
{
  if (stays_below(name)) return true;
  debug_log_utf8("%s: refused \"%s\": puppet files stay inside the data folder", what, u16_to_utf8(name).c_str());
  return false;
}

// Mip levels for the duration of one load.
class mip_levels_scope_t {
 public:
  mip_levels_scope_t() : saved_(texture_mip_levels) { texture_mip_levels = settings::MipMap ? 3 : 1; }
  ~mip_levels_scope_t() { texture_mip_levels = saved_; }
  mip_levels_scope_t(const mip_levels_scope_t&) = delete;
  mip_levels_scope_t& operator=(const mip_levels_scope_t&) = delete;

 private:
  int saved_;
};

}  // namespace

texture_ref load_puppet_texture(int kind, const std::u16string& name)
{
  if (name.empty() || !inside_data(name, "load_puppet_texture")) return {};
  const char16_t* made = make_resource_path(resource_path_kinds, kind, name.c_str());
  const std::u16string path = made ? made : u"";
  if (path.empty()) return {};
  mip_levels_scope_t mips;
  D3DTexture* texture = nullptr;
  if (FAILED(D3DTexture::GetByPath(&texture, path.c_str(), 0, 0, D3DFMT_UNKNOWN, D3DPOOL_DEFAULT))) return {};
  return texture_ref(texture);
}

CModel* load_puppet_model(const std::u16string& name, int32_t model_flag, CFieldMap* cache)
{
  if (name.empty() || !inside_data(name, "load_puppet_model")) return nullptr;
  const char16_t* made = make_resource_path(resource_path_kinds, kMeshPathKind, name.c_str());
  const std::u16string path = made ? made : u"";
  if (path.empty()) return nullptr;
  CFieldMap* container = cache;
  if (container) {
    container->AddRef();
  } else {
    container = new CFieldMap();
  }
  CModel* model = nullptr;
  {
    mip_levels_scope_t mips;
    const std::unique_ptr<CXFileExtend> extend = load_xfile_extend(path.c_str());
    model = container->Load(path.c_str(), extend.get(), nullptr, nullptr, model_flag == 1, kPuppetLoadFlags);
  }
  if (model) {
    model->AddRef();
    model->flags &= ~uint32_t(CModel::FLAG_DRAWN | CModel::FLAG_UPDATED);
  }
  container->Unload();
  container->Release();
  return model;
}

}  // namespace tobiro::puppet
