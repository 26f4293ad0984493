/*
 * Checks the platform helpers group by group: size text, error codes and their names, CRC-32, the
 * clock, callback timers, libraries and display density. The conversions are driven by tables of
 * input and expected output, while the clock and timer tests start real threads and join them
 * before looking at the results. The timer and library tests read GetLastError straight after the
 * failing call, since a later call may overwrite it. The timer test also relies on GetPreciseTime
 * for its deadline.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <array>
#include <atomic>
#include <chrono>
#include <thread>

#include "platform/byte_size.h"
#include "platform/callback_timer.h"
#include "platform/clock.h"
#include "platform/crc.h"
#include "platform/hresult.h"
#include "platform/last_error.h"
#include "platform/module.h"

namespace {

TEST(ByteSize, Table)
{
  struct row {
    long long value;
    const char* text;
  };
  // Sizes are cut off, not rounded: KB has no decimals, so 1536 (1.5 KB) gives 1KB, and from MB up
  // there are two. 1288490188 is 1.1999 GB and must read 1.19GB, not 1.20GB. Negative sizes pick
  // their unit by magnitude.
  const row rows[] = {{0, "0byte"},           {512, "512byte"},       {1023, "1023byte"},   {1024, "1KB"},
                      {1536, "1KB"},          {1048575, "1023KB"},    {1572864, "1.50MB"},  {-2048, "-2KB"},
                      {1073741824, "1.00GB"}, {1288490188, "1.19GB"}, {-1572864, "-1.50MB"}};
  for (const row& r : rows) EXPECT_STREQ(format_byte_size(static_cast<std::int64_t>(r.value)), r.text) << r.value;
  // The unsigned argument stands for 2^64 - 1 here, not -1. That is just under 16 EB, so cutting
  // off gives 15.99.
  EXPECT_STREQ(format_byte_size(~std::uint64_t{0}), "15.99EB");
}

TEST(HresultName, KnownUnknownAndSuccessCodes)
{
  struct row {
    std::uint32_t code;
    const char* name;
  };
  // A success code can have a name of its own, as 0x0876086F does; 5 has none and reads as plain
  // Success. A failure without a name prints its code in lowercase hex.
  const row rows[] = {{0x00000000u, "S_OK"},
                      {0x80004005u, "E_FAIL"},
                      {0x80070057u, "E_INVALIDARG"},
                      {0x88760868u, "D3DERR_DEVICELOST"},
                      {0x8876086Cu, "D3DERR_INVALIDCALL"},
                      {0x0876086Fu, "D3DOK_NOAUTOGEN"},
                      {0x88760B55u, "D3DXERR_INVALIDMESH"},
                      {0x88760385u, "D3DXFERR_BADVALUE"},
                      {0x00000005u, "Success"},
                      {0x80001234u, "Error (0x80001234)"},
                      {0xC0000005u, "Error (0xc0000005)"}};
  for (const row& r : rows) EXPECT_STREQ(HresultName(static_cast<HRESULT>(r.code)), r.name);
}

TEST(Hresult, FromErrnoByName)
{
  struct row {
    int linux_errno;
    std::uint32_t code;
  };
  // Codes of the form 0x8007xxxx carry a Win32 error in the low 16 bits: ETIMEDOUT gives 0x274C,
  // which is 10060, the Winsock timeout. EHWPOISON comes out as the general E_FAIL.
  const row rows[] = {{0, 0},
                      {ENOENT, 0x80070002u},
                      {EACCES, 0x80070005u},
                      {ENOMEM, 0x8007000Eu},
                      {EINVAL, 0x80070057u},
                      {ENOSPC, 0x80070027u},
                      {EDEADLK, 0x8007046Bu},
                      {ENOTEMPTY, 0x80070091u},
                      {EILSEQ, 0x80070246u},
                      {ECONNREFUSED, 0x8007274Du},
                      {ETIMEDOUT, 0x8007274Cu},
                      {EOVERFLOW, 0x8002000Au},
                      {EWOULDBLOCK, 0x800704D5u},
                      {ENOTSUP, 0x80004021u},
                      {ETXTBSY, 0x800700AAu},
                      {EHWPOISON, 0x80004005u}};
  for (const row& r : rows)
    EXPECT_EQ(static_cast<std::uint32_t>(hresult_from_errno(r.linux_errno)), r.code) << r.linux_errno;
}

TEST(Hresult, FromExceptions)
{
  // Runs the thrower and converts what it throws. The conversion has to happen inside the handler,
  // because std::current_exception() is null once the handler has ended.
  auto code = [](auto&& thrower) {
    try {
      thrower();
    } catch (...) {
      return static_cast<std::uint32_t>(hresult_from_exception(std::current_exception()));
    }
    // Reached only if nothing was thrown; 0 equals none of the expected codes, so such a case
    // fails.
    return 0u;
  };
  EXPECT_EQ(code([] { throw std::bad_alloc(); }), 0x8007000Eu);
  EXPECT_EQ(code([] { throw std::invalid_argument("x"); }), 0x80070057u);
  EXPECT_EQ(code([] { throw std::length_error("x"); }), 0x8007007Au);
  EXPECT_EQ(code([] { throw std::out_of_range("x"); }), 0x8000000Bu);
  EXPECT_EQ(code([] { throw std::domain_error("x"); }), 0x80070057u);
  EXPECT_EQ(code([] { throw std::overflow_error("x"); }), 0x8002000Au);
  EXPECT_EQ(code([] { throw std::bad_cast(); }), 0x8007065Du);
  // A std::system_error is mapped by the error it carries, in the generic as well as the system
  // category, to the same codes as in the errno table.
  EXPECT_EQ(code([] { throw std::system_error(std::make_error_code(std::errc::permission_denied)); }), 0x80070005u);
  EXPECT_EQ(code([] { throw std::system_error(std::error_code(ENOENT, std::system_category())); }), 0x80070002u);
  EXPECT_EQ(code([] { throw std::runtime_error("x"); }), 0x80004005u);
  // A thrown value that is no std::exception must still give E_FAIL instead of escaping.
  EXPECT_EQ(code([] { throw 5; }), 0x80004005u);
}

TEST(Crc, EqualsZlib)
{
  std::array<unsigned char, 128> zeros{};
  std::array<unsigned char, 128> ramp{};
  // The cast wraps at 256: index 36 gives 255 and index 37 gives 262, stored as 6.
  for (std::size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<unsigned char>(i * 7 + 3);
  // SnapshotCrc takes no length, so the match with zlib also fixes its block at 128 bytes.
  for (const auto* block : {&zeros, &ramp})
    EXPECT_EQ(SnapshotCrc(block->data()), crc32(0L, block->data(), static_cast<uInt>(block->size())));
  // 0xCBF43926 is the well-known check value of CRC-32 for these nine digits.
  EXPECT_EQ(crc32_of("123456789", 9), 0xCBF43926u);
}

TEST(Clock, MonotonicAcrossThreads)
{
  const double start = GetPreciseTime();
  std::atomic<bool> backwards{false};
  // Each thread compares only its own successive readings. Equal readings pass; only a step back
  // sets the flag, which is atomic because both threads may write it.
  auto worker = [&] {
    double last = GetPreciseTime();
    for (int i = 0; i < 20000; ++i) {
      const double now = GetPreciseTime();
      if (now < last) backwards = true;
      last = now;
    }
  };
  std::thread a(worker), b(worker);
  a.join();
  b.join();
  EXPECT_FALSE(backwards);
  // The pause lets the strict comparison with start hold even if the clock advances in coarse
  // steps.
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_GT(GetPreciseTime(), start);
}

// The callback's context. The thread id is a plain field: it is written on the registering thread
// and read only after that thread was joined.
struct timer_log {
  std::atomic<int> fired{0};
  std::thread::id thread;
};

void record(UINT_PTR, void* context)
{
  auto* log = static_cast<timer_log*>(context);
  log->thread = std::this_thread::get_id();
  ++log->fired;
}

TEST(CallbackTimer, FiresOnlyOnTheRegisteringThread)
{
  EXPECT_EQ(set_callback_timer(nullptr, nullptr), 0u);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);

  timer_log log;
  std::thread::id owner;
  UINT_PTR id = 0;
  // The timer is registered and pumped on a thread other than the test's own, so that the two can
  // be told apart afterwards.
  std::thread registering([&] {
    owner = std::this_thread::get_id();
    id = set_callback_timer(record, &log);
    const double deadline = GetPreciseTime() + 5.0;
    // The deadline ends the loop when the timer never fires, so the test fails instead of hanging.
    while (log.fired < 2 && GetPreciseTime() < deadline) {
      pump_callback_timers();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });
  registering.join();
  ASSERT_NE(id, 0u);
  EXPECT_GE(log.fired.load(), 2);
  EXPECT_EQ(log.thread, owner);

  const int before = log.fired;
  // Gives the timer time to fall due again, so that the pump on this thread has something it must
  // leave alone.
  std::this_thread::sleep_for(std::chrono::milliseconds(15));
  EXPECT_EQ(pump_callback_timers(), 0u);  // not this thread's timer
  // The id can be killed from another thread, even after the registering one has ended. The second
  // call finds nothing and returns 0.
  EXPECT_EQ(kill_callback_timer(id), 1u);
  EXPECT_EQ(kill_callback_timer(id), 0u);
  EXPECT_EQ(log.fired, before);
}

TEST(Module, ProgramFolderAndLibraries)
{
  EXPECT_FALSE(program_folder().empty());
  // The folder keeps its trailing slash, which is why the full path below is a plain
  // concatenation.
  EXPECT_EQ(program_folder().back(), u'/');
  EXPECT_EQ(program_base_name(), u"test_platform");
  EXPECT_EQ(module_path(), program_folder() + u"test_platform");

  EXPECT_EQ(LoadSystemLibrary(""), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_BAD_ARGUMENTS);
  // A name with a path in it is refused as a bad argument, like the empty one, whether or not the
  // file exists. Only a bare name gets as far as ERROR_MOD_NOT_FOUND.
  EXPECT_EQ(LoadSystemLibrary("./libz.so.1"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_BAD_ARGUMENTS);
  EXPECT_EQ(LoadSystemLibrary("libdoes-not-exist.so"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
  HMODULE z = LoadSystemLibrary("libz.so.1");
  ASSERT_NE(z, nullptr);
  EXPECT_NE(GetProcAddress(z, "crc32"), nullptr);
  EXPECT_EQ(GetProcAddress(z, "no_such_symbol"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND);
  EXPECT_TRUE(FreeLibrary(z));
}

}  // namespace

#include "platform/display_density.h"

namespace {
TEST(DisplayDensity, UnknownDisplaysGiveNinetySix)
{
  const display_density d = GetMonitorDpi(-1);
  EXPECT_EQ(d.x, 96.0f);
  EXPECT_EQ(d.y, 96.0f);
  // A null window gives the neutral scale of 1, which agrees with 96 dpi as the default density.
  const display_density s = GetWindowDpiScale(nullptr);
  EXPECT_EQ(s.x, 1.0f);
  EXPECT_EQ(s.y, 1.0f);
}
}  // namespace
