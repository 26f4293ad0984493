/*
 * Builds the product's title, names and version summary from the version resource, with a
 * substitute for a missing name. Each string is a function-local static, fixed by the first call
 * and returned by reference from then on. An addition set after the first GetProductTitle call
 * therefore no longer reaches the title.
 */
#include "foundation/product_info.h"

#include <mutex>

#include "platform/module.h"
#include "platform/product_identity.h"
#include "platform/version_resource.h"

namespace {
std::mutex g_addition_lock;
std::u16string& addition()
{
  static std::u16string text;
  return text;
}

std::u16string or_base_name(std::u16string s) { return s.empty() ? program_base_name() : s; }
}  // namespace

void set_product_title_addition(std::u16string text)
{
  std::lock_guard guard(g_addition_lock);
  addition() = std::move(text);
}

const std::u16string& GetProductTitle()
{
  static const std::u16string title = [] {
    std::u16string t = or_base_name(query_version_string(u"FileDescription"));
    // Held while the addition is read, since another thread may be setting it.
    std::lock_guard guard(g_addition_lock);
    if (!addition().empty()) t += u" " + addition();
    return t;
  }();
  return title;
}

const std::u16string& product_name()
{
  static const std::u16string name = or_base_name(query_version_string(u"ProductName"));
  return name;
}

const std::u16string& company_name()
{
  static const std::u16string name = [] {
    std::u16string n = query_version_string(u"CompanyName");
    return n.empty() ? std::u16string(kMakerName) : n;
  }();
  return name;
}

version_info_t get_version_info()
{
  // Zeroed, so the version reads 0.0.0 when there is no version record.
  version_info_t info{};
  info.title = GetProductTitle();
  if (info.title.empty()) info.title = query_version_string(u"FileDescription");
  info.copyright = query_version_string(u"LegalCopyright");
  if (const version_record* v = GetProgramVersion()) {
    info.major = v->major;
    info.minor = v->minor;
    info.revision = v->revision;
  }
  return info;
}
