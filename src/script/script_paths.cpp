/*
 * Builds resource paths from a kind number and a name, and judges whether a path is relative by
 * its first two characters.
 */
#include "script/script_paths.h"

#include "foundation/file_layer.h"
#include "foundation/format.h"
#include "foundation/resource_paths.h"

namespace {
constexpr int kPlainKind = 0;
constexpr int kScriptKind = 6;
}  // namespace

std::u16string ScriptResourcePath(std::u16string_view name)
{
  // The path builder is given a C string, and a string_view need not end in a zero.
  std::u16string text(name);
  return make_resource_path(resource_path_kinds, kScriptKind, text.c_str());
}

std::u16string ScriptDisplayPath(std::u16string_view name)
{
  return resolve_localized_path(ScriptResourcePath(name).c_str(), nullptr);
}

std::u16string PlainDataPath(std::u16string_view pattern)
{
  std::u16string name = format_checked(pattern);
  return make_resource_path(resource_path_kinds, kPlainKind, name.c_str());
}

bool IsRelativePath(std::string_view path)
{
  // A colon in second place counts as a drive, so "C:x" is not relative, while an empty path is.
  bool drive = path.size() >= 2 && path[1] == ':';
  bool rooted = !path.empty() && (path[0] == '\\' || path[0] == '/');
  return !drive && !rooted;
}
