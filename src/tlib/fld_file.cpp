/*
 * Reads a record table and finds the range of whole records in it. fld_read loads the file and
 * passes its bytes to fld_read_bytes, which keeps them in the result, because begin and end point
 * into them. With a header, fld_parse_header decides where the records start and how many there
 * are; without one they start at the first byte.
 */
#include "tlib/fld_file.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "foundation/file_layer.h"
#include "foundation/logstream.h"
#include "platform/little_endian.h"
#include "tlib/data_path.h"

namespace {

void log_line(int line, bool warning, const std::string& message, const char16_t* name)
{
  auto& s = tobiro::LOG::logstream_instance();
  s << u"tlib\\tdxFLD(" << line << (warning ? u"): warning: " : u"): error: ") << message
    << (name != nullptr ? name : u"") << tobiro::LOG::endl;
}

// A partial record at the end is dropped: 100 bytes of 12-byte records count as 8. Callers rule
// out a zero element size before the division.
std::int32_t count_of(std::size_t bytes, std::uint32_t element_size)
{
  return static_cast<std::int32_t>(std::min<std::size_t>(bytes / element_size, INT32_MAX));
}

}  // namespace

fld_header_t fld_parse_header(const std::uint8_t* p, const std::uint8_t* end, const char16_t* name,
                              std::uint32_t element_size)
{
  const std::size_t size = static_cast<std::size_t>(end - p);
  if (size < 8) {
    log_line(129, false, "unknown file format. ", name);
    return {};
  }
  const std::uint32_t recorded_size = load_le32(p + 4);
  // Both versions record the size of the whole file, header included, so a truncated or extended
  // file is rejected here.
  if (recorded_size != size) {
    log_line(134, false,
             "file size. read size:" + std::to_string(size) + " wrote size:" + std::to_string(recorded_size) + " ",
             name);
    return {};
  }
  if (element_size == 0) return {};
  if (std::memcmp(p, "FLD0", 4) == 0) return {p + 8, count_of(size - 8, element_size)};
  if (std::memcmp(p, "FLD1", 4) != 0) {
    log_line(175, false, "unknown file version. ", name);
    return {};
  }
  if (size < 16) {
    log_line(154, false, "header size. read size:" + std::to_string(size) + " header size:16 ", name);
    return {};
  }
  fld_header_t header{p + 16, count_of(size - 16, element_size)};
  const std::uint32_t recorded_element = load_le32(p + 8);
  // A table without records passes even when its element size differs.
  if (recorded_element != element_size && header.count != 0) {
    log_line(162, false,
             "element size. request size:" + std::to_string(element_size) +
                 " recorded size:" + std::to_string(recorded_element) + " ",
             name);
    // Rejects the records but goes on, so that a wrong count is logged as well.
    header.first = nullptr;
  }
  const auto recorded_count = static_cast<std::int32_t>(load_le32(p + 12));
  if (recorded_count != header.count) {
    log_line(167, true,
             "element count. read count:" + std::to_string(header.count) +
                 " recorded count:" + std::to_string(load_le32(p + 12)) + " ",
             name);
    // The smaller count wins: 10 records present and 8 recorded give 8. A recorded count above
    // INT32_MAX turns negative here, which fld_read_bytes treats as an empty table.
    header.count = std::min(header.count, recorded_count);
  }
  return header;
}

fld_read_result_t fld_read_bytes(loaded_block bytes, const char16_t* name, bool has_header, std::uint32_t element_size)
{
  fld_read_result_t result;
  result.bytes = std::move(bytes);
  if (!result.bytes || result.bytes.size() == 0 || element_size == 0) return result;
  const std::uint8_t* p = result.bytes.data();
  const std::uint8_t* end = p + result.bytes.size();
  const fld_header_t header =
      has_header ? fld_parse_header(p, end, name, element_size) : fld_header_t{p, count_of(end - p, element_size)};
  if (header.first != nullptr && header.count > 0) {
    result.begin = header.first;
    result.end = header.first + static_cast<std::size_t>(header.count) * element_size;
  }
  return result;
}

fld_read_result_t fld_read(const char16_t* name, bool has_header, std::uint32_t element_size)
{
  const std::u16string path = tlib_data_path(name);
  std::size_t size = 0;
  loaded_block bytes = read_data_file(path.c_str(), &size);
  return fld_read_bytes(std::move(bytes), name, has_header, element_size);
}
