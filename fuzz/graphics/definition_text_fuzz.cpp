// Definition texts from outside (field texts and the material texts beside
// models): any bytes must parse or stop with an error line under both
// grammars, never crash or hang.
#include <cstddef>
#include <cstdint>
#include <string>

#include "backends/field_extend.h"
#include "backends/field_setting.h"
#include "backends/xfile_extend.h"
#include "platform/work_buffer.h"

namespace {

class quiet_field_reader : public CFieldExtend {
 public:
  using CFieldExtend::CFieldExtend;
  void Report(const std::u16string&) override {}
};

class quiet_material_reader : public CXFileExtend {
 public:
  void Report(const std::u16string&) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  SFieldSetting setting;
  quiet_field_reader field(setting);
  field.ParseText(data, size);
  quiet_material_reader materials;
  materials.ParseText(data, size);
  if (!materials.entries.empty()) materials.find_entry(materials.entries.back().kind, "a");
  // The text conversions take their buffers from the pool the game's frames
  // recycle; recycled as after three frames, an input keeps none of them.
  for (int frame = 0; frame < 3; ++frame) work_pool_refresh();
  return 0;
}
