/*
 * Serves the version record and strings from constants, so lookups need no setup.
 */
#include "platform/version_resource.h"

#include <string_view>

#include "platform/product_identity.h"

namespace {

constexpr version_record kVersion{1, 0, 0, 0};

struct version_string {
  std::u16string_view name;
  std::u16string_view value;
};

// The ProductVersion text is not derived from kVersion, so the two have to be changed together.
constexpr version_string kStrings[] = {
    {u"FileDescription", kProductName}, {u"ProductName", kProductName},
    {u"CompanyName", kMakerName},       {u"LegalCopyright", u"Copyright (C) TallimoWorks"},
    {u"ProductVersion", u"1.0.0.0"},
};

}  // namespace

const version_record* GetProgramVersion() { return &kVersion; }

std::u16string query_version_string(const char16_t* name)
{
  if (!name) return {};
  // Names must match exactly, including case.
  for (const version_string& s : kStrings)
    if (s.name == name) return std::u16string(s.value);
  return {};
}
