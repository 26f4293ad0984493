/*
 * Converts between Linux errno values, Windows C run-time errno values and HRESULTs. An errno
 * passes through two switches, first by name to its Windows number and then to a result code. A
 * held exception is rethrown so that its type picks the code, and some types feed a number back
 * into the same switches. Errors without an entry end as E_FAIL. Naming a code is a separate table
 * search that falls back to fixed or formatted text.
 */
#include "platform/hresult.h"

#include <cerrno>
#include <cstdio>
#include <future>
#include <ios>
#include <new>
#include <stdexcept>
#include <system_error>
#include <typeinfo>

#include "platform/hresult_table.h"
#include "platform/work_buffer.h"

const char* HresultName(HRESULT code)
{
  // The table comes before the sign test, so a listed non-negative code gets its own name instead
  // of "Success"; with duplicate rows the first wins.
  for (std::size_t i = 0; i < g_hresult_row_count; ++i)
    if (g_hresult_rows[i].code == code) return g_hresult_rows[i].name;
  if (code >= 0) return "Success";
  const auto work = GetWorkStringBuffer(1024);
  const int n = std::snprintf(work.pointer, work.capacity, "Error (0x%08x)", static_cast<unsigned>(code));
  // snprintf gives a negative count on failure; the fixed text then stands in.
  return n > 0 ? work.pointer : "Error";
}

// Matches by name because the numbers differ between the systems. EINVAL is 22 on both, but on x86
// Linux EDEADLK is 35 and becomes 36, while ENAMETOOLONG is 36 and becomes 38. Copying the number
// would report a different error.
int crt_errno_from_linux(int e)
{
  switch (e) {
    case 0:
      return 0;
    case EPERM:
      return 1;
    case ENOENT:
      return 2;
    case ESRCH:
      return 3;
    case EINTR:
      return 4;
    case EIO:
      return 5;
    case ENXIO:
      return 6;
    case E2BIG:
      return 7;
    case ENOEXEC:
      return 8;
    case EBADF:
      return 9;
    case ECHILD:
      return 10;
    // EWOULDBLOCK has the same value as EAGAIN on Linux, so it also gives 11; a label of its own
    // would be a duplicate case and not compile.
    case EAGAIN:
      return 11;
    case ENOMEM:
      return 12;
    case EACCES:
      return 13;
    case EFAULT:
      return 14;
    case EBUSY:
      return 16;
    case EEXIST:
      return 17;
    case EXDEV:
      return 18;
    case ENODEV:
      return 19;
    case ENOTDIR:
      return 20;
    case EISDIR:
      return 21;
    case EINVAL:
      return 22;
    case ENFILE:
      return 23;
    case EMFILE:
      return 24;
    case ENOTTY:
      return 25;
    case EFBIG:
      return 27;
    case ENOSPC:
      return 28;
    case ESPIPE:
      return 29;
    case EROFS:
      return 30;
    case EMLINK:
      return 31;
    case EPIPE:
      return 32;
    case EDOM:
      return 33;
    case ERANGE:
      return 34;
    case EDEADLK:
      return 36;
    case ENAMETOOLONG:
      return 38;
    case ENOLCK:
      return 39;
    case ENOSYS:
      return 40;
    case ENOTEMPTY:
      return 41;
    case EILSEQ:
      return 42;
    // From here on the Windows numbers start at 100 and follow the alphabet, unlike Linux, where
    // EADDRINUSE is 98 on x86.
    case EADDRINUSE:
      return 100;
    case EADDRNOTAVAIL:
      return 101;
    case EAFNOSUPPORT:
      return 102;
    case EALREADY:
      return 103;
    case EBADMSG:
      return 104;
    case ECANCELED:
      return 105;
    case ECONNABORTED:
      return 106;
    case ECONNREFUSED:
      return 107;
    case ECONNRESET:
      return 108;
    case EDESTADDRREQ:
      return 109;
    case EHOSTUNREACH:
      return 110;
    case EIDRM:
      return 111;
    case EINPROGRESS:
      return 112;
    case EISCONN:
      return 113;
    case ELOOP:
      return 114;
    case EMSGSIZE:
      return 115;
    case ENETDOWN:
      return 116;
    case ENETRESET:
      return 117;
    case ENETUNREACH:
      return 118;
    case ENOBUFS:
      return 119;
    case ENODATA:
      return 120;
    case ENOLINK:
      return 121;
    case ENOMSG:
      return 122;
    case ENOPROTOOPT:
      return 123;
    case ENOSR:
      return 124;
    case ENOSTR:
      return 125;
    case ENOTCONN:
      return 126;
    case ENOTRECOVERABLE:
      return 127;
    case ENOTSOCK:
      return 128;
    case ENOTSUP:
      return 129;  // the same number as EOPNOTSUPP here
    case EOVERFLOW:
      return 132;
    case EOWNERDEAD:
      return 133;
    case EPROTO:
      return 134;
    case EPROTONOSUPPORT:
      return 135;
    case EPROTOTYPE:
      return 136;
    case ETIME:
      return 137;
    case ETIMEDOUT:
      return 138;
    case ETXTBSY:
      return 139;
    default:
      // The next switch has no case for -1, so an unlisted errno ends as E_FAIL.
      return -1;
  }
}

namespace {

// Takes Windows C run-time numbers only. The labels are plain numbers because this system's errno
// macros have other values. A result of the form 0x8007xxxx carries a Win32 error number in its
// low 16 bits: 0x80070002 holds 2.
HRESULT hresult_from_crt_errno(int e)
{
  switch (e) {
    case 0:
      return S_OK;
    case 80:
      return S_FALSE;
    // EPERM and EACCES share one result, so they cannot be told apart afterwards.
    case 1:
    case 13:
      return E_ACCESSDENIED;
    case 2:
    case 6:
      return make_hresult(0x80070002u);
    case 3:
      return make_hresult(0x80070490u);
    case 4:
      return make_hresult(0x80072714u);
    case 5:
      return make_hresult(0x8007006Eu);
    case 7:
      return make_hresult(0x8007007Au);
    case 8:
      return make_hresult(0x8007000Bu);
    case 9:
      return make_hresult(0x80072719u);
    case 10:
      return make_hresult(0x80070080u);
    case 11:
      return make_hresult(0x800704D5u);
    case 12:
      return E_OUTOFMEMORY;
    case 14:
      return make_hresult(0x8007271Eu);
    case 16:
    case 139:
      return make_hresult(0x800700AAu);
    case 17:
      return make_hresult(0x80070050u);
    case 18:
      return make_hresult(0x80070011u);
    case 19:
      return make_hresult(0x80070037u);
    // ENOTDIR, EINVAL, EDOM and ENOSTR all count as a bad argument. The handler for
    // std::domain_error relies on 33 being here.
    case 20:
    case 22:
    case 33:
    case 125:
      return E_INVALIDARG;
    // EISDIR, ENFILE, ELOOP, ENOLINK, ENOMSG, ENOSR and ENOTRECOVERABLE give the same result as
    // the default.
    case 21:
    case 23:
    case 114:
    case 121:
    case 122:
    case 124:
    case 127:
      return E_FAIL;
    case 24:
      return make_hresult(0x80070004u);
    case 25:
    case 111:
      return E_HANDLE;
    case 27:
      return make_hresult(0x800700DFu);
    case 28:
      return make_hresult(0x80070027u);
    case 29:
      return make_hresult(0x80070084u);
    case 30:
      return make_hresult(0x80071779u);
    case 31:
      return make_hresult(0x80070476u);
    case 32:
      return make_hresult(0x8007006Du);
    case 34:
      return make_hresult(0x80070216u);
    case 36:
      return make_hresult(0x8007046Bu);
    case 38:
      return make_hresult(0x8007006Fu);
    case 39:
      return make_hresult(0x80070021u);
    case 40:
      return make_hresult(0x80070001u);
    case 41:
      return make_hresult(0x80070091u);
    case 42:
      return make_hresult(0x80070246u);
    // Socket errors keep the same form: the low bits 0x2740 are 10048, the Windows socket number
    // for an address in use.
    case 100:
      return make_hresult(0x80072740u);
    case 101:
      return make_hresult(0x80072741u);
    case 102:
      return make_hresult(0x8007273Fu);
    case 103:
      return make_hresult(0x80072735u);
    case 104:
      return make_hresult(0x800703F4u);
    case 105:
      return make_hresult(0x800703E3u);
    case 106:
      return make_hresult(0x80072745u);
    case 107:
      return make_hresult(0x8007274Du);
    case 108:
      return make_hresult(0x80072746u);
    case 109:
      return make_hresult(0x80072737u);
    case 110:
      return make_hresult(0x80072751u);
    case 112:
      return make_hresult(0x80072734u);
    case 113:
      return make_hresult(0x80072748u);
    case 115:
      return make_hresult(0x80072738u);
    case 116:
      return make_hresult(0x80072742u);
    case 117:
      return make_hresult(0x80072744u);
    case 118:
      return make_hresult(0x80072743u);
    case 119:
      return make_hresult(0x80072747u);
    case 120:
      return make_hresult(0x800700E8u);
    case 123:
      return make_hresult(0x8007273Au);
    case 126:
      return make_hresult(0x80072749u);
    case 128:
      return make_hresult(0x80072736u);
    case 129:
      return CO_E_NOT_SUPPORTED;
    case 130:
      return make_hresult(0x8007273Du);
    // EOVERFLOW; the handler for std::overflow_error sends 132 here as well.
    case 132:
      return DISP_E_OVERFLOW;
    case 133:
      return make_hresult(0x800702DFu);
    case 134:
      return make_hresult(0x8007001Eu);
    case 135:
      return make_hresult(0x8007273Bu);
    case 136:
      return make_hresult(0x80072739u);
    case 137:
      return make_hresult(0x80070102u);
    case 138:
      return make_hresult(0x8007274Cu);
    case 140:
      return make_hresult(0x80072733u);
    default:
      return E_FAIL;
  }
}

}  // namespace

// ENAMETOOLONG, 36 on x86 Linux, becomes 38 and then 0x8007006F. Without the first step, 36 would
// give 0x8007046B, the result for EDEADLK.
HRESULT hresult_from_errno(int linux_errno) { return hresult_from_crt_errno(crt_errno_from_linux(linux_errno)); }

HRESULT hresult_from_exception(std::exception_ptr ptr)
{
  try {
    // Rethrowing a null pointer is undefined, so an empty ptr skips the throw and gives E_FAIL.
    if (ptr) std::rethrow_exception(ptr);
    return E_FAIL;
  } catch (const std::system_error& e) {
    const std::error_code& ec = e.code();
    // Only values above 0 are treated as errno here; a negative one is taken to be a result code
    // already and returned unchanged.
    if (ec.category() == std::system_category()) {
      // Error values of this system's category are errno numbers.
      return ec.value() > 0 ? hresult_from_errno(ec.value()) : static_cast<HRESULT>(ec.value());
    }
    if (ec.category() == std::generic_category()) return hresult_from_errno(ec.value());
    // std::ios_base::failure normally carries this category; 5 is the run-time EIO, which gives
    // 0x8007006E.
    if (ec.category() == std::iostream_category()) return hresult_from_crt_errno(5);
    if (ec.category() == std::future_category()) return make_hresult(0x8007139Fu);
    return E_FAIL;
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (const std::bad_cast&) {
    return make_hresult(0x8007065Du);
  } catch (const std::domain_error&) {
    // 33 is the run-time EDOM, so this ends as E_INVALIDARG.
    return hresult_from_crt_errno(33);
  } catch (const std::invalid_argument&) {
    return E_INVALIDARG;
  } catch (const std::length_error&) {
    return make_hresult(0x8007007Au);
  } catch (const std::out_of_range&) {
    return E_BOUNDS;
  } catch (const std::overflow_error&) {
    return hresult_from_crt_errno(132);
  } catch (...) {
    // Types without a handler above end here, among them a plain std::logic_error or
    // std::runtime_error.
    return E_FAIL;
  }
}
