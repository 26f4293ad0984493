#pragma once
// What the program knows of the machine, gathered once per process and
// written into the log as the "[Information]" section: the processor, the
// operating system, the user's language, the memory and the file systems.
#include <cstdint>
#include <string>
#include <vector>

struct drive_info_t {
  std::uint16_t flags = 0;    // bit 0 local disk, bit 1 system, bit 2 temporary
  std::uint16_t present = 0;  // bit 0: listed
};

struct system_info_t {
  std::uint32_t size = 0;
  std::uint32_t standard_features = 0;   // CPUID 1, EDX
  std::uint32_t standard_features2 = 0;  // CPUID 1, ECX
  std::uint32_t extended_features7 = 0;  // CPUID 7, EBX
  std::uint32_t extended_features = 0;   // CPUID 0x80000001, EDX
  std::uint32_t extended_features2 = 0;  // CPUID 0x80000001, ECX
  std::uint32_t frequency = 0;           // hundredths of a megahertz
  std::uint32_t brand_index = 0;
  char vendor[16] = {};
  char name[64] = {};
  std::uint32_t logical_processors = 1;
  std::uint32_t physical_cores = 1;
  std::uint32_t logical_threads = 1;
  std::uint32_t version_flags = 0;  // the Windows version bits: none on Linux
  char16_t os_text[256] = {};
  char16_t user_language[64] = {};
  std::uint64_t total_physical_memory = 0;
  drive_info_t drives[26] = {};
};

// Builds the record and logs the report on the first call; later calls
// return the same record.
const system_info_t& ReportSystemInformation();
std::uint64_t GetPhysicalMemorySize();

// Pieces of the report, kept apart so that their wording can be checked.
struct cpu_registers {
  std::uint32_t edx1 = 0, ecx1 = 0, ebx7 = 0, edx_ext = 0, ecx_ext = 0;
};
// The vendor's index: 0 Intel, 1 AMD, ..., 11 unknown.
int cpu_vendor_index(const char* vendor);
std::string cpu_feature_words(const cpu_registers& r, int vendor);
std::string cpu_frequency_line(std::uint32_t frequency);
std::vector<std::string> cpu_count_lines(std::uint32_t logical_processors, std::uint32_t physical_cores,
                                         std::uint32_t logical_threads);
// Blanks trimmed at both ends and runs of blanks shrunk to one.
std::string clean_blanks(const std::string& text);
