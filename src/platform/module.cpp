/*
 * Finds the running executable through /proc and derives its folder and base name from that path,
 * and wraps the dynamic loader in Windows-style calls that report failures through SetLastError.
 */
#include "platform/module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "platform/last_error.h"
#include "platform/utf.h"

namespace {

std::u16string widen(const std::string& s)
{
  // UTF-8 never takes fewer bytes than UTF-16 takes units, so the byte count is room enough; the
  // result is then cut to the units written.
  std::u16string out(s.size(), u'\0');
  out.resize(utf8_to_utf16(s.data(), s.size(), out.data(), out.size()));
  return out;
}

std::string executable_path()
{
  std::string buffer(4096, '\0');
  const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
  if (n <= 0) return {};
  // readlink writes no terminator, so its count sets the length.
  buffer.resize(static_cast<std::size_t>(n));
  return buffer;
}

}  // namespace

const std::u16string& module_path()
{
  static const std::u16string path = widen(executable_path());
  return path;
}

const std::u16string& program_folder()
{
  static const std::u16string folder = [] {
    const std::u16string& path = module_path();
    const std::size_t slash = path.rfind(u'/');
    return slash == std::u16string::npos ? std::u16string(u"./") : path.substr(0, slash + 1);
  }();
  return folder;
}

const std::u16string& program_base_name()
{
  static const std::u16string name = [] {
    const std::u16string& path = module_path();
    const std::size_t slash = path.rfind(u'/');
    std::u16string file = slash == std::u16string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = file.rfind(u'.');
    // Cuts only the last extension: "game.x86.bin" becomes "game.x86". A leading dot is part of
    // the name, so ".game" stays whole.
    if (dot != std::u16string::npos && dot != 0) file.resize(dot);
    return file;
  }();
  return name;
}

HMODULE LoadSystemLibrary(const char* file_name)
{
  // dlopen treats a name containing a slash as a path and skips its library search, so such names
  // are refused.
  if (!file_name || !*file_name || std::strchr(file_name, '/')) {
    SetLastError(ERROR_BAD_ARGUMENTS);
    return nullptr;
  }
  void* handle = ::dlopen(file_name, RTLD_NOW | RTLD_LOCAL);
  if (!handle) SetLastError(ERROR_MOD_NOT_FOUND);
  return handle;
}

void* GetProcAddress(HMODULE module, const char* name)
{
  if (!module || !name) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  void* p = ::dlsym(module, name);
  if (!p) SetLastError(ERROR_PROC_NOT_FOUND);
  return p;
}

BOOL FreeLibrary(HMODULE module) { return module && ::dlclose(module) == 0 ? TRUE : FALSE; }
