// Field definition texts from outside: any bytes must parse or stop with an
// error line, never crash or hang.
#include <cstddef>
#include <cstdint>
#include <string>

#include "backends/field_extend.h"
#include "backends/field_setting.h"

namespace {

class quiet_field_reader : public CFieldExtend {
 public:
  using CFieldExtend::CFieldExtend;
  void Report(const std::u16string&) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SFieldSetting setting;
  quiet_field_reader reader(setting);
  reader.ParseText(data, size);
  return 0;
}
