// The parsed tdx value tree. Arrays and objects own their children; every
// other value is a slice: the address of its tag byte inside the document
// bytes, read on demand. The caller keeps those bytes alive with the tree.
// A tree keeps its containers, its converted keys and the document's string
// table in one memory pool owned by its root: a node taken out of the tree
// lives only as long as the root (copy() of a container makes an
// independent tree; a copied slice still reads the source tree's table).
#pragma once

#include <cstdint>
#include <memory>
#include <memory_resource>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tlib/tdx_format.h"

class tdx_arena_t;
class tdx_object_t;
struct tdx_member_t;

class tdx_value_t {
 public:
  enum class kind_t : std::uint8_t { empty, array, object, slice };
  using array_t = std::pmr::vector<tdx_value_t>;

  tdx_value_t() noexcept;
  tdx_value_t(tdx_value_t&& other) noexcept;
  tdx_value_t& operator=(tdx_value_t&& other) noexcept;
  tdx_value_t(const tdx_value_t&) = delete;
  tdx_value_t& operator=(const tdx_value_t&) = delete;
  ~tdx_value_t();

  // Containers take their storage from the tree's pool.
  static tdx_value_t make_array(const tdx_string_table_t* table, tdx_arena_t* pool);
  static tdx_value_t make_object(const tdx_string_table_t* table, tdx_arena_t* pool);
  static tdx_value_t make_slice(tdx_cursor tag, tdx_cursor end, const tdx_string_table_t* table);

  // Arrays and objects member by member; slices share the bytes and table.
  tdx_value_t copy() const;

  kind_t kind() const { return kind_; }
  bool is_empty() const { return kind_ == kind_t::empty; }
  bool is_array() const { return kind_ == kind_t::array; }
  bool is_object() const { return kind_ == kind_t::object; }
  bool is_slice() const { return kind_ == kind_t::slice; }

  // Null unless this node is of that kind.
  array_t* array() { return kind_ == kind_t::array ? static_cast<array_t*>(container_) : nullptr; }
  const array_t* array() const { return kind_ == kind_t::array ? static_cast<const array_t*>(container_) : nullptr; }
  tdx_object_t* object() { return kind_ == kind_t::object ? static_cast<tdx_object_t*>(container_) : nullptr; }
  const tdx_object_t* object() const
  {
    return kind_ == kind_t::object ? static_cast<const tdx_object_t*>(container_) : nullptr;
  }
  // An object's member by its (converted, possibly upper-cased) key.
  const tdx_value_t* find(std::string_view key) const;

  // The slice: its tag byte and the end of the document bytes.
  tdx_cursor tag() const { return kind_ == kind_t::slice ? tag_ : nullptr; }
  tdx_cursor buffer_end() const { return kind_ == kind_t::slice ? end_ : nullptr; }
  const tdx_string_table_t* string_table() const { return table_; }

  // Readings of a slice; other nodes give zero and not valid.
  tdx_result_t<std::int64_t> as_int64() const;
  tdx_result_t<std::uint64_t> as_uint64() const;
  tdx_result_t<double> as_double() const;
  tdx_result_t<std::u16string> as_wstring() const;
  // The text in the thread ANSI code page.
  tdx_result_t<std::string> as_string() const;
  // The text as stored, UTF-8.
  tdx_text_t as_text() const;
  // The bytes of a binary value; both null for anything else.
  std::pair<tdx_cursor, tdx_cursor> binary_range() const;
  bool is_string() const;

 private:
  friend tdx_value_t tdx_parse(tdx_cursor& cursor, tdx_cursor end, bool upper_case_keys, bool* too_deep);
  // Frees the tree, when this is its root, without visiting it.
  void destroy() noexcept;
  // This node and its members, in the pool, reading the table.
  tdx_value_t copy_into(tdx_arena_t* pool, const tdx_string_table_t* table) const;

  // Trees are large; a node is kept small and cheap to move. A container
  // holds its array or object and, at the root of a tree, the pool; a slice
  // holds its tag and the end of the bytes.
  kind_t kind_ = kind_t::empty;
  union {
    void* container_ = nullptr;
    tdx_cursor tag_;
  };
  union {
    tdx_cursor end_ = nullptr;
    tdx_arena_t* pool_;
  };
  const tdx_string_table_t* table_ = nullptr;
};

// The key is a view of the document bytes or of the tree's pool.
struct tdx_member_t {
  tdx_member_t(std::string_view k, tdx_value_t&& v) : key(k), value(std::move(v)) {}
  std::string_view key;
  tdx_value_t value;
};

// Members in the order they were read, with a hash index on the keys.
class tdx_object_t {
 public:
  explicit tdx_object_t(std::pmr::memory_resource* resource = std::pmr::new_delete_resource());
  std::pmr::memory_resource* resource() const;

  const tdx_value_t* find(std::string_view key) const;
  // Adds the member unless the key is present; gives the member that holds
  // the key and whether it was added. The key's text must live as long as
  // the tree.
  std::pair<tdx_value_t*, bool> insert(std::string_view key, tdx_value_t&& value);

  void reserve(std::size_t n);
  std::span<const tdx_member_t> members() const;
  std::size_t size() const;
  const tdx_member_t* begin() const;
  const tdx_member_t* end() const;

 private:
  friend class tdx_value_t;
  std::size_t slot_of(std::string_view key, std::size_t hash) const;
  void grow();

  std::pmr::vector<tdx_member_t> members_;
  std::pmr::vector<std::uint32_t> slots_;  // member index + 1; 0 is a free slot
};

int tdx_get_int(const tdx_value_t& node, int default_value);
bool tdx_get_bool(const tdx_value_t& node, bool default_value);

// The deepest nesting of containers a document may have: far above what any
// data of the game uses, low enough that every walk over a tree is safe.
inline constexpr std::size_t tdx_max_depth = 256;

// Parses one document (string table and root container) and advances the
// cursor past what it read. Never throws on bad data: a malformed or
// truncated document gives an empty node or a partial tree. A document
// nested deeper than tdx_max_depth is refused whole with a log line: an
// empty node, and *too_deep set when given.
tdx_value_t tdx_parse(tdx_cursor& cursor, tdx_cursor end, bool upper_case_keys, bool* too_deep = nullptr);
