#include "foundation/system_info.h"

#include "foundation/log.h"
#include "foundation/utf_text.h"
#include "platform/byte_size.h"
#include "platform/user_language.h"

#include <sched.h>
#include <sys/statvfs.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace {

const char* const vendors[][2] = {
    {"GenuineIntel", "Intel "},
    {"AuthenticAMD", "AMD "},
    {"CyrixInstead", "Cyrix "},
    {"CentaurHauls", "IDT/Centaur "},
    {"RiseRiseRise", "Rise "},
    {"NexGenDriven", "NexGen "},
    {"GenuineTMx86", "Transmeta "},
    {"UMC UMC UMC ", "UMC "},
    {"SiS SiS SiS ", "SiS "},
    {"Geode by NSC", "National Semiconductor "},
    {"VIA VIA VIA ", "VIA Technologies "},
};

bool bit(std::uint32_t v, int n) { return (v >> n) & 1u; }

void line(const std::string& text) { debug_log("%s", text.c_str()); }

void copy_wide(char16_t* out, std::size_t room, const std::u16string& text)
{
  const std::size_t n = std::min(text.size(), room - 1);
  std::copy_n(text.data(), n, out);
  out[n] = 0;
}

std::string read_file(const char* path)
{
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The value of the first "key : value" line of /proc/cpuinfo-style text.
std::string field(const std::string& text, const std::string& key)
{
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) {
    if (l.compare(0, key.size(), key) != 0) continue;
    const auto colon = l.find(':');
    if (colon != std::string::npos) return clean_blanks(l.substr(colon + 1));
  }
  return {};
}

void processor_part(system_info_t& info)
{
#if defined(__x86_64__) || defined(__i386__)
  unsigned a = 0, b = 0, c = 0, d = 0;
  if (!__get_cpuid(0, &a, &b, &c, &d)) return;
  std::memcpy(info.vendor, &b, 4);
  std::memcpy(info.vendor + 4, &d, 4);
  std::memcpy(info.vendor + 8, &c, 4);
  const unsigned max_leaf = a;
  unsigned signature = 0;
  if (__get_cpuid(1, &signature, &b, &c, &d)) {
    info.standard_features = d;
    info.standard_features2 = c;
    info.brand_index = b & 0xFF;
  }
  if (max_leaf >= 7) {
    __cpuid_count(7, 0, a, b, c, d);
    info.extended_features7 = b;
  }
  char brand[49] = {};
  const unsigned max_ext = __get_cpuid_max(0x80000000u, nullptr);
  if (max_ext > 0x80000000u && __get_cpuid(0x80000001u, &a, &b, &c, &d)) {
    info.extended_features = d;
    info.extended_features2 = c;
  }
  if (max_ext > 0x80000003u)
    for (unsigned leaf = 0; leaf < 3; ++leaf) {
      unsigned r[4] = {};
      __get_cpuid(0x80000002u + leaf, &r[0], &r[1], &r[2], &r[3]);
      std::memcpy(brand + leaf * 16, r, 16);
    }
  const std::string name = clean_blanks(brand);
  std::snprintf(info.name, sizeof info.name, "%s", name.c_str());
  const int vendor = cpu_vendor_index(info.vendor);
  line(std::string("CPU Vendor:      ") + info.vendor);
  const cpu_registers r{info.standard_features, info.standard_features2, info.extended_features7,
                        info.extended_features, info.extended_features2};
  line("CPU Feature:     " + cpu_feature_words(r, vendor));
  const unsigned type = (signature >> 12) & 3, family = (signature >> 8) & 15, model = (signature >> 4) & 15,
                 stepping = signature & 15;
  char text[160];
  std::snprintf(text, sizeof text, "CPU ID:          Type:%02x Family:%02x Model:%02x Stepping:%02x", type, family,
                model, stepping);
  line(text);
  if (!info.name[0]) {
    std::snprintf(info.name, sizeof info.name, "%s Unknown Processor (Type:%02u Family:%u, Model:%u)",
                  vendor < 11 ? vendors[vendor][1] : "Unknown ", type, family, model);
  }
  line(std::string("CPU Detected:    ") + info.name);
#endif
  const std::string cpuinfo = read_file("/proc/cpuinfo");
  std::set<std::pair<std::string, std::string>> cores;
  std::istringstream in(cpuinfo);
  std::string physical;
  for (std::string l; std::getline(in, l);) {
    if (l.rfind("physical id", 0) == 0) physical = field(l, "physical id");
    if (l.rfind("core id", 0) == 0) cores.emplace(physical, field(l, "core id"));
  }
  info.physical_cores = cores.empty() ? 1u : static_cast<std::uint32_t>(cores.size());
  const long online = sysconf(_SC_NPROCESSORS_ONLN);
  info.logical_threads = online > 0 ? static_cast<std::uint32_t>(online) : 1u;
  const std::string mhz = field(cpuinfo, "cpu MHz");
  if (!mhz.empty()) {
    info.frequency = static_cast<std::uint32_t>(std::strtod(mhz.c_str(), nullptr) * 100.0 + 0.5);
    line(cpu_frequency_line(info.frequency));
  }
  for (const std::string& l : cpu_count_lines(info.logical_processors, info.physical_cores, info.logical_threads))
    line(l);
}

std::string flag_text(const drive_info_t& d)
{
  std::string s;
  if (d.flags & 2) s += ", system";
  if (d.flags & 4) s += ", temporary";
  return s;
}

}  // namespace

int cpu_vendor_index(const char* vendor)
{
  for (int i = 0; i < 11; ++i)
    if (std::strncmp(vendor, vendors[i][0], 12) == 0) return i;
  return 11;
}

std::string cpu_feature_words(const cpu_registers& r, int vendor)
{
  std::string s;
  const bool amd = vendor == 1, intel = vendor == 0;
  if (bit(r.edx1, 0)) s += "FPU ";
  if (bit(r.edx1, 4)) s += "TimeStamp ";
  if (amd && bit(r.edx_ext, 22))
    s += "MMX(AMD) ";
  else if (bit(r.edx1, 23))
    s += "MMX ";
  if (bit(r.ecx1, 20))
    s += "SSE4.2 ";
  else if (bit(r.ecx1, 19))
    s += "SSE4.1 ";
  else if (amd && bit(r.ecx_ext, 6))
    s += "SSE4A ";
  else if (bit(r.ecx1, 9))
    s += "SSSE3 ";
  else if (bit(r.ecx1, 0))
    s += "SSE3 ";
  else if (bit(r.edx1, 26))
    s += "SSE2 ";
  else if (bit(r.edx1, 25))
    s += "SSE ";
  if (bit(r.ebx7, 16))
    s += "AVX-512 ";
  else if (bit(r.ebx7, 5))
    s += "AVX2 ";
  else if (bit(r.ecx1, 28))
    s += "AVX ";
  if (bit(r.ebx7, 8))
    s += "BMI2 ";
  else if (bit(r.ebx7, 3))
    s += "BMI1 ";
  if (bit(r.ecx1, 12)) s += "FMA ";
  if (amd && bit(r.ecx_ext, 16)) s += "FMA4 ";
  if (intel) {
    if (bit(r.edx_ext, 29)) s += "Intel64 ";
  } else if (amd) {
    if (bit(r.edx_ext, 30))
      s += "3DNow!(Ex) ";
    else if (bit(r.edx_ext, 31))
      s += "3DNow! ";
    if (bit(r.ecx_ext, 8)) s += "3DNowPrefetch ";
    if (bit(r.edx_ext, 29)) s += "AMD64 ";
  } else if (bit(r.edx_ext, 29)) {
    s += "x86-64 ";
  }
  return s;
}

std::string cpu_frequency_line(std::uint32_t f)
{
  char text[64];
  if (f < 100000)
    std::snprintf(text, sizeof text, "CPU Frequency:   %u.%02uMHz", f / 100, f % 100);
  else
    std::snprintf(text, sizeof text, "CPU Frequency:   %u.%02uGHz", f / 100000, (f / 1000) % 100);
  return text;
}

std::vector<std::string> cpu_count_lines(std::uint32_t logical_processors, std::uint32_t physical_cores,
                                         std::uint32_t logical_threads)
{
  std::vector<std::string> lines;
  const struct {
    const char* label;
    std::uint32_t count;
  } rows[] = {{"Physical cores:     ", physical_cores},
              {"Logical threads:    ", logical_threads},
              {"Logical processors: ", logical_processors}};
  for (const auto& r : rows) {
    if (r.count <= 1) continue;
    const std::string lead = lines.empty() ? "CPU Number of    " : std::string(17, ' ');
    lines.push_back(lead + r.label + std::to_string(r.count));
  }
  return lines;
}

std::string clean_blanks(const std::string& text)
{
  std::string out;
  for (const char c : text) {
    const bool blank = c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    if (blank) {
      if (!out.empty() && out.back() != ' ') out += ' ';
    } else {
      out += c;
    }
  }
  if (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

std::uint64_t GetPhysicalMemorySize()
{
  struct sysinfo s {};
  if (sysinfo(&s) != 0) return 0;
  return static_cast<std::uint64_t>(s.totalram) * s.mem_unit;
}

const system_info_t& ReportSystemInformation()
{
  static const system_info_t info = [] {
    system_info_t r;
    r.size = sizeof r;
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) r.logical_processors = std::max(1, CPU_COUNT(&set));
    line("");
    line("[Information]");
    processor_part(r);
    struct utsname u {};
    std::string os = "Unknown OS Version";
    if (uname(&u) == 0) {
      std::string pretty;
      const std::string release = read_file("/etc/os-release");
      const auto at = release.find("PRETTY_NAME=");
      if (at != std::string::npos) pretty = release.substr(at + 12, release.find('\n', at) - at - 12);
      pretty.erase(std::remove(pretty.begin(), pretty.end(), '"'), pretty.end());
      os = clean_blanks(std::string(u.sysname) + " " + u.release + " (" + u.machine + ") " + pretty);
    }
    copy_wide(r.os_text, 256, utf8_to_u16(os));
    line("OS:              " + os);
    const char* lang = std::getenv("LC_ALL");
    if (!lang || !*lang) lang = std::getenv("LANG");
    char language[64];
    std::snprintf(language, sizeof language, "%s (0x%04x)", lang && *lang ? lang : "C", user_default_language_id());
    copy_wide(r.user_language, 64, utf8_to_u16(language));
    line(std::string("User Language:   ") + language);
    r.total_physical_memory = GetPhysicalMemorySize();
    line(std::string("Memory:          ") + format_byte_size(r.total_physical_memory));
    // Linux has no drive letters: the file systems of the root and of the
    // temporary folder take the places of the system and temporary drives.
    const char* tmp = std::getenv("TMPDIR");
    const struct {
      const char* path;
      std::uint16_t flag;
    } places[] = {{"/", 2}, {tmp && *tmp ? tmp : "/tmp", 4}};
    std::string lead = "Drive List:      ";
    for (const auto& p : places) {
      struct statvfs v {};
      if (statvfs(p.path, &v) != 0) continue;
      drive_info_t d{static_cast<std::uint16_t>(1 | p.flag), 1};
      const std::uint64_t total = static_cast<std::uint64_t>(v.f_blocks) * v.f_frsize;
      const std::uint64_t free = static_cast<std::uint64_t>(v.f_bavail) * v.f_frsize;
      std::string text = lead + p.path + " " + format_byte_size(total);
      text += std::string(" (free: ") + format_byte_size(free) + ")" + flag_text(d);
      line(text);
      lead = std::string(17, ' ');
    }
    return r;
  }();
  return info;
}
