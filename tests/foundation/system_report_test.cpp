/*
 * Checks the text lines made from CPU data and the system report that is built and logged once.
 * The formatters get fixed values, while the last test reads the machine it runs on and so checks
 * only lower bounds and fixed pieces of text. That test expects the log line inside its own
 * capture, so nothing in the same process may call ReportSystemInformation before it.
 */
#include "foundation/system_info.h"

#include <gtest/gtest.h>

namespace {

TEST(SystemReport, FrequencyFormats)
{
  // One unit is 0.01 MHz: 99950 reads as 999.50MHz, and 100000 is the first value shown in GHz.
  const struct {
    std::uint32_t frequency;
    const char* text;
  } cases[] = {{360000, "CPU Frequency:   3.60GHz"},
               {99950, "CPU Frequency:   999.50MHz"},
               {100000, "CPU Frequency:   1.00GHz"},
               {5, "CPU Frequency:   0.05MHz"}};
  for (const auto& c : cases) EXPECT_EQ(cpu_frequency_line(c.frequency), c.text);
}

TEST(SystemReport, CountLinesOnlyForCountsAboveOne)
{
  EXPECT_TRUE(cpu_count_lines(1, 1, 1).empty());
  // The arguments are logical processors, physical cores and logical threads. The heading goes to
  // the first line present, and later lines start with 17 blanks, its width.
  const std::vector<std::string> lines = cpu_count_lines(8, 4, 8);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "CPU Number of    Physical cores:     4");
  EXPECT_EQ(lines[1], std::string(17, ' ') + "Logical threads:    8");
  EXPECT_EQ(lines[2], std::string(17, ' ') + "Logical processors: 8");
  EXPECT_EQ(cpu_count_lines(2, 1, 1), std::vector<std::string>{"CPU Number of    Logical processors: 2"});
}

TEST(SystemReport, FeatureWordsByVendor)
{
  cpu_registers r;
  // Bits 26 here and 28 in ecx1 are SSE2 and AVX; they add no words because SSE4.2 and AVX2 stand
  // for their families.
  r.edx1 = 1u | (1u << 4) | (1u << 23) | (1u << 26);
  r.ecx1 = (1u << 20) | (1u << 28) | (1u << 12);
  r.ebx7 = (1u << 5) | (1u << 8);
  r.edx_ext = (1u << 29) | (1u << 31) | (1u << 22);
  r.ecx_ext = (1u << 8) | (1u << 16);
  EXPECT_EQ(cpu_feature_words(r, 0), "FPU TimeStamp MMX SSE4.2 AVX2 BMI2 FMA Intel64 ");
  // The AMD vendor index also brings in the extended-leaf words, such as FMA4 and 3DNow!, which
  // the other vendors' lines leave out.
  EXPECT_EQ(cpu_feature_words(r, 1), "FPU TimeStamp MMX(AMD) SSE4.2 AVX2 BMI2 FMA FMA4 3DNow! 3DNowPrefetch AMD64 ");
  EXPECT_EQ(cpu_feature_words(r, 11), "FPU TimeStamp MMX SSE4.2 AVX2 BMI2 FMA x86-64 ");
  EXPECT_EQ(cpu_feature_words(cpu_registers{}, 0), "");
}

TEST(SystemReport, VendorsAndBlanks)
{
  EXPECT_EQ(cpu_vendor_index("GenuineIntel"), 0);
  EXPECT_EQ(cpu_vendor_index("AuthenticAMD"), 1);
  EXPECT_EQ(cpu_vendor_index("VIA VIA VIA "), 10);
  // 11 is the index of a vendor not in the list; the feature words then end in the neutral x86-64.
  EXPECT_EQ(cpu_vendor_index("SomethingNew"), 11);
  EXPECT_EQ(clean_blanks("  Intel(R)   Core(TM)  i7 \t"), "Intel(R) Core(TM) i7");
  EXPECT_EQ(clean_blanks("   "), "");
}

TEST(SystemReport, BuiltOnceAndLoggedOnce)
{
  ::testing::internal::CaptureStderr();
  const system_info_t& first = ReportSystemInformation();
  const system_info_t& second = ReportSystemInformation();
  const std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(&first, &second);
  EXPECT_EQ(first.size, sizeof(system_info_t));
  EXPECT_GE(first.logical_processors, 1u);
  EXPECT_GE(first.physical_cores, 1u);
  EXPECT_GT(first.total_physical_memory, 0u);
  EXPECT_EQ(first.total_physical_memory, GetPhysicalMemorySize());
  EXPECT_NE(first.os_text[0], 0);
  const auto at = log.find("[Information]");
  ASSERT_NE(at, std::string::npos);
  EXPECT_EQ(log.find("[Information]", at + 1), std::string::npos);
  EXPECT_NE(log.find("Memory:          "), std::string::npos);
  EXPECT_NE(log.find("OS:              Linux"), std::string::npos);
}

}  // namespace
