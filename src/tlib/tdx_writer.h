// The tdx encoder. A root handle owns the write buffer; nested handles write
// into their parent's buffer and must be closed before the parent writes its
// next member. The end mark of a container just closed folds into the next
// tag byte.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

// The buffer a root handle owns, with the document's string table.
struct tdx_write_buffer_t;

class tdx_writer_t {
 public:
  tdx_writer_t(tdx_writer_t&& other) noexcept;
  tdx_writer_t& operator=(tdx_writer_t&&) = delete;
  tdx_writer_t(const tdx_writer_t&) = delete;
  tdx_writer_t& operator=(const tdx_writer_t&) = delete;
  ~tdx_writer_t();

  // Opens a root container (type 8 or 9) in a new buffer.
  static tdx_writer_t open_root(unsigned type);
  // Opens a container inside this handle's.
  tdx_writer_t open_child(unsigned type);

  // From now on strings of 1 to 255 bytes go through the document's string
  // table.
  void use_string_table();

  void put_tag(unsigned type, unsigned size_class);
  // The low bytes of value, as many as the size class holds.
  void put_field(std::uint64_t value, unsigned size_class);
  void put_raw(const void* data, std::size_t size);
  // UTF-8 text; length -1 means up to the terminating NUL; null is empty.
  void put_string(const char* text, std::int64_t length = -1);
  // A member key in the thread ANSI code page.
  void key(const char* text, std::int64_t length = -1);
  void binary(const void* begin, const void* end);
  // Room for `size` more bytes in the buffer, so that large members written
  // next are copied once instead of again at every growth.
  void reserve(std::size_t size);

  void close();
  void finish(std::vector<std::uint8_t>& out);
  void finish_append(std::vector<std::uint8_t>& out);

  bool is_open() const { return open_; }

 private:
  tdx_writer_t(std::unique_ptr<tdx_write_buffer_t> owner, tdx_write_buffer_t* buffer);
  std::vector<std::uint8_t> take_output();

  std::unique_ptr<tdx_write_buffer_t> owner_;
  tdx_write_buffer_t* buffer_ = nullptr;
  bool open_ = false;
};

// The size class of a length or index: 0 for 0, else the bytes it needs
// among 1, 2 and 4.
unsigned tdx_count_size_class(std::uint64_t n);

tdx_writer_t tdx_writer_begin_array();
tdx_writer_t tdx_writer_begin_object();
tdx_writer_t tdx_writer_child_array(tdx_writer_t& parent);
tdx_writer_t tdx_writer_child_object(tdx_writer_t& parent);
void tdx_writer_end(tdx_writer_t& writer);

void tdx_writer_put_null(tdx_writer_t& w);
void tdx_writer_put_bool(tdx_writer_t& w, bool value);
void tdx_writer_put_int(tdx_writer_t& w, std::int32_t value);
void tdx_writer_put_uint(tdx_writer_t& w, std::uint32_t value);
void tdx_writer_put_i64(tdx_writer_t& w, std::int64_t value);
void tdx_writer_put_u64(tdx_writer_t& w, std::uint64_t value);
void tdx_writer_put_float(tdx_writer_t& w, float value);
void tdx_writer_put_double(tdx_writer_t& w, double value);
