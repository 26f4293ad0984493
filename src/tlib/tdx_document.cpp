/*
 * Loads a document and parses it into a value tree. tdx_load builds the path, reads the file and
 * passes the bytes to tdx_load_bytes, which stores them in the document and parses them there.
 * Unless the options ask for exceptions, the caller must check the root to notice a failure.
 */
#include "tlib/tdx_document.h"

#include <stdexcept>
#include <string>

#include "foundation/file_layer.h"
#include "foundation/format.h"
#include "foundation/logstream.h"
#include "tlib/data_path.h"
#include "foundation/utf_text.h"

namespace {

[[noreturn]] void throw_named(const char16_t* format, const char16_t* name)
{
  throw std::runtime_error(u16_to_code_page(format_wide(format, name != nullptr ? name : u"")));
}

}  // namespace

tdx_document_t tdx_load_bytes(loaded_block bytes, const tdx_load_options_t& options)
{
  tdx_document_t doc;
  // Stored before the parse, because the tree will point into these bytes and they must live as
  // long as it does.
  doc.buffer = std::move(bytes);
  if (!doc.buffer || doc.buffer.size() == 0) {
    if (options.throw_on_error) throw_named(u"can't load. %s", options.name);
    return doc;
  }
  const std::uint8_t* p = doc.buffer.data();
  doc.root = tdx_parse(p, p + doc.buffer.size(), options.upper_case_keys);
  if (options.throw_on_error && !doc.root.is_array() && !doc.root.is_object())
    throw_named(u"can't deserialize. %s", options.name);
  return doc;
}

tdx_document_t tdx_load(const tdx_load_options_t& options)
{
  const std::u16string path = tlib_data_path(options.name);
  std::size_t size = 0;
  return tdx_load_bytes(read_data_file(path.c_str(), &size), options);
}

void tdx_log_error(const char16_t* name, const std::exception& error)
{
  auto& s = tobiro::LOG::logstream_instance();
  s << u"tlib\\tdxDeserialize(" << 88 << u"): error: deserialize. " << error.what() << u" \""
    << (name != nullptr ? name : u"") << u"\"" << tobiro::LOG::endl;
}

void tdx_throw_at_line(unsigned line, const std::exception& error)
{
  std::string message = format_ansi("%u:%s", line, error.what());
  // The limit of 4095 bytes includes the line number prefix.
  if (message.size() > 4095) message.resize(4095);
  throw std::runtime_error(message);
}
