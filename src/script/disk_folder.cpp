/*
 * Builds a disk path from a logical folder name by turning backslashes into slashes.
 */
#include "script/disk_folder.h"

#include <string>

std::filesystem::path DiskFolder(std::u16string_view logicalFolder)
{
  std::u16string folder(logicalFolder);
  for (char16_t& c : folder)
    if (c == u'\\') c = u'/';
  return std::filesystem::path(folder);
}
