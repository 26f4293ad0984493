#include "script/script_paths.h"

#include "foundation/file_layer.h"
#include "foundation/format.h"
#include "foundation/utf_text.h"
#include "platform/module.h"

std::u16string ScriptResourcePath(std::u16string_view name)
{
  return program_folder() + u"script\\" + std::u16string(name) + u".scb";
}

std::u16string ScriptDisplayPath(std::u16string_view name)
{
  return resolve_localized_path(ScriptResourcePath(name).c_str(), nullptr);
}

std::u16string PlainDataPath(std::u16string_view pattern)
{
  return program_folder() + format_checked(pattern);
}

std::filesystem::path DiskFolder(std::u16string_view logicalFolder)
{
  std::u16string folder(logicalFolder);
  for (char16_t& c : folder)
    if (c == u'\\')
      c = u'/';
  return std::filesystem::path(folder.empty() ? u"." : folder);
}

bool IsRelativePath(std::string_view path)
{
  bool drive = path.size() >= 2 && path[1] == ':';
  bool rooted = !path.empty() && (path[0] == '\\' || path[0] == '/');
  return !drive && !rooted;
}
