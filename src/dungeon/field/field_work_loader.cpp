#include "dungeon/field/field_work_loader.h"

#include "backends/field_setting.h"
#include "dungeon/field/field_map.h"
#include "foundation/file_layer.h"
#include "runtime/three_d.h"

namespace tobiro::stratum {

SFieldSetting& field_work_loader::settings() { return work_.view.loaded; }

bool field_work_loader::load_settings(const std::u16string& path) { return settings().Load(path); }

bool field_work_loader::exists(const std::u16string& path) { return file_exists(path.c_str()); }

bool field_work_loader::load(const std::u16string& path, const D3DXMATRIX& at)
{
  if (!work_.map) return false;
  const std::unique_ptr<CXFileExtend> parser = load_xfile_extend(path.c_str());
  CModel* model = work_.map->Load(path.c_str(), parser.get(), &settings(), &at, false, 0);
  if (!model) return false;
  // The field map lets its model go at its next load: the list keeps its own
  // reference.
  model->AddRef();
  work_.objects.push_back(model);
  return true;
}

}  // namespace tobiro::stratum
