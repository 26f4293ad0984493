/*
 * Builds a data file's path; a null name leaves the base name empty.
 */
#include "tlib/data_path.h"

#include "foundation/file_layer.h"

std::u16string tlib_data_path(const char16_t* name)
{
  std::u16string path = kLocalizePlaceholder;
  path += u"data\\";
  if (name != nullptr) path += name;
  path += u".dat";
  return path;
}
