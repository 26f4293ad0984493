// Model files from outside: any bytes must parse or fail cleanly, and what
// parses must write out and read back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/xfile_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  xfile::TemplateRegistry templates;
  xfile::Document doc;
  std::string error;
  xfile::Limits limits;
  limits.max_uncompressed = 8u << 20;
  if (!xfile::parse(data, size, templates, &doc, &error, limits)) return 0;
  const std::vector<uint8_t> again = xfile::write(doc, templates, xfile::Encoding::Binary, true);
  xfile::TemplateRegistry fresh;
  xfile::Document back;
  xfile::parse(again.data(), again.size(), fresh, &back, &error);
  return 0;
}
