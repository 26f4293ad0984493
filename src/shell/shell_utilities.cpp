/*
 * Answers small questions for other code, mostly by forwarding or with a fixed value. The shader
 * queries share one helper, which asks the device service.
 */
#include "shell/shell_utilities.h"

#include "foundation/product_info.h"
#include "platform/module.h"
#include "shell/settings.h"
#include "shell/shell_services.h"

const std::u16string& GetModulePath() { return module_path(); }

const std::u16string& GetProductTitleText() { return GetProductTitle(); }

bool CanDisableComposition() { return false; }

namespace {

// Shader versions carry the major version in bits 8-15 of their low word.
bool shader_20(bool pixel)
{
  if (!settings::ShaderEnable) return false;
  uint32_t vertex = 0, pixel_version = 0;
  if (!shell_device()->shader_versions(vertex, pixel_version)) return false;
  // The mask drops the high word, which would otherwise dominate the comparison: 0xFFFF0104
  // becomes 0x0104 and fails, 0xFFFE0300 becomes 0x0300 and passes.
  return ((pixel ? pixel_version : vertex) & 0xFFFF) >= 0x0200;
}

}  // namespace

bool HasVertexShader20() { return shader_20(false); }
bool HasPixelShader20() { return shader_20(true); }

const char* GetLoginParam(const char*) { return nullptr; }
