#include "tlib/tdx_value.h"

#include <functional>

#include "foundation/utf_text.h"
#include "tlib/tdx_arena.h"
#include "tlib/tdx_keys.h"

tdx_value_t::tdx_value_t() noexcept {}

tdx_value_t::~tdx_value_t() { destroy(); }

void tdx_value_t::destroy() noexcept
{
  // Every container and everything it holds lives in its tree's pool, which
  // the root owns: dropping the pool frees the whole tree at once, however
  // deep, without visiting it. Any other container's memory goes with the root.
  if ((kind_ == kind_t::array || kind_ == kind_t::object) && pool_ != nullptr) delete pool_;
  kind_ = kind_t::empty;
  container_ = nullptr;
  end_ = nullptr;
}

tdx_value_t::tdx_value_t(tdx_value_t&& other) noexcept : kind_(other.kind_), table_(other.table_)
{
  container_ = other.container_;
  end_ = other.end_;
  other.kind_ = kind_t::empty;
  other.container_ = nullptr;
  other.end_ = nullptr;
}

tdx_value_t& tdx_value_t::operator=(tdx_value_t&& other) noexcept
{
  if (this != &other) {
    destroy();
    kind_ = other.kind_;
    container_ = other.container_;
    end_ = other.end_;
    table_ = other.table_;
    other.kind_ = kind_t::empty;
    other.container_ = nullptr;
    other.end_ = nullptr;
  }
  return *this;
}

tdx_value_t tdx_value_t::make_array(const tdx_string_table_t* table, tdx_arena_t* pool)
{
  tdx_value_t v;
  v.container_ = new (pool->allocate(sizeof(array_t), alignof(array_t))) array_t(pool);
  v.kind_ = kind_t::array;
  v.pool_ = nullptr;
  v.table_ = table;
  return v;
}

tdx_value_t tdx_value_t::make_object(const tdx_string_table_t* table, tdx_arena_t* pool)
{
  tdx_value_t v;
  v.container_ = new (pool->allocate(sizeof(tdx_object_t), alignof(tdx_object_t))) tdx_object_t(pool);
  v.kind_ = kind_t::object;
  v.pool_ = nullptr;
  v.table_ = table;
  return v;
}

tdx_value_t tdx_value_t::make_slice(tdx_cursor tag, tdx_cursor end, const tdx_string_table_t* table)
{
  tdx_value_t v;
  v.kind_ = kind_t::slice;
  v.tag_ = tag;
  v.end_ = end;
  v.table_ = table;
  return v;
}

tdx_value_t tdx_value_t::copy_into(tdx_arena_t* pool, const tdx_string_table_t* table) const
{
  if (kind_ == kind_t::array) {
    tdx_value_t v = make_array(table, pool);
    v.array()->reserve(array()->size());
    for (const tdx_value_t& e : *array()) v.array()->push_back(e.copy_into(pool, table));
    return v;
  }
  if (kind_ == kind_t::object) {
    tdx_value_t v = make_object(table, pool);
    v.object()->reserve(object()->size());
    for (const tdx_member_t& m : *object()) v.object()->insert(pool->copy_text(m.key), m.value.copy_into(pool, table));
    return v;
  }
  return kind_ == kind_t::slice ? make_slice(tag_, end_, table) : tdx_value_t();
}

tdx_value_t tdx_value_t::copy() const
{
  if (kind_ != kind_t::array && kind_ != kind_t::object) return copy_into(nullptr, table_);
  // The copy keeps a table of its own: the source tree may go first.
  auto pool = std::make_unique<tdx_arena_t>();
  tdx_string_table_ptr table = table_ ? std::make_shared<const tdx_string_table_t>(*table_) : nullptr;
  tdx_value_t v = copy_into(pool.get(), table.get());
  pool->keep(std::move(table));
  v.pool_ = pool.release();
  return v;
}

const tdx_value_t* tdx_value_t::find(std::string_view key) const
{
  return kind_ == kind_t::object ? object()->find(key) : nullptr;
}

tdx_result_t<std::int64_t> tdx_value_t::as_int64() const
{
  if (kind_ != kind_t::slice) return {};
  return tdx_read_int64(tag_, end_, table_);
}

tdx_result_t<std::uint64_t> tdx_value_t::as_uint64() const
{
  if (kind_ != kind_t::slice) return {};
  return tdx_read_uint64(tag_, end_, table_);
}

tdx_result_t<double> tdx_value_t::as_double() const
{
  if (kind_ != kind_t::slice) return {};
  return tdx_read_double(tag_, end_, table_);
}

tdx_text_t tdx_value_t::as_text() const
{
  if (kind_ != kind_t::slice) return {};
  return tdx_read_value(tag_, end_, table_);
}

tdx_result_t<std::u16string> tdx_value_t::as_wstring() const
{
  const tdx_text_t t = as_text();
  return {tdx_utf8_to_wide(t.text), t.valid};
}

tdx_result_t<std::string> tdx_value_t::as_string() const
{
  const tdx_text_t t = as_text();
  return {u16_to_code_page(tdx_utf8_to_wide(t.text)), t.valid};
}

std::pair<tdx_cursor, tdx_cursor> tdx_value_t::binary_range() const
{
  if (kind_ != kind_t::slice) return {nullptr, nullptr};
  const tdx_binary_t b = tdx_read_binary(tag_, end_);
  if (!b.valid) return {nullptr, nullptr};
  return {b.begin, b.end};
}

bool tdx_value_t::is_string() const
{
  if (kind_ != kind_t::slice || tag_ >= end_) return false;
  const unsigned type = tdx_tag_type(*tag_);
  return type == tdx_type_string || type == tdx_type_string_ref;
}

int tdx_get_int(const tdx_value_t& node, int default_value)
{
  if (!node.is_slice()) return default_value;
  const auto r = tdx_read_int32(node.tag(), node.buffer_end(), node.string_table());
  return r.valid ? r.value : default_value;
}

bool tdx_get_bool(const tdx_value_t& node, bool default_value)
{
  if (!node.is_slice()) return default_value;
  const auto r = tdx_read_bool(node.tag(), node.buffer_end(), node.string_table());
  return r.valid ? r.value : default_value;
}

tdx_object_t::tdx_object_t(std::pmr::memory_resource* resource) : members_(resource), slots_(resource) {}

std::pmr::memory_resource* tdx_object_t::resource() const { return members_.get_allocator().resource(); }

void tdx_object_t::reserve(std::size_t n) { members_.reserve(n); }

std::span<const tdx_member_t> tdx_object_t::members() const { return members_; }

std::size_t tdx_object_t::size() const { return members_.size(); }

const tdx_member_t* tdx_object_t::begin() const { return members_.data(); }

const tdx_member_t* tdx_object_t::end() const { return members_.data() + members_.size(); }

std::size_t tdx_object_t::slot_of(std::string_view key, std::size_t hash) const
{
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    const std::uint32_t s = slots_[i];
    if (s == 0 || members_[s - 1].key == key) return i;
  }
}

void tdx_object_t::grow()
{
  slots_.assign(slots_.empty() ? 16 : slots_.size() * 2, 0);
  for (std::size_t i = 0; i < members_.size(); ++i) {
    const std::string_view key = members_[i].key;
    slots_[slot_of(key, std::hash<std::string_view>{}(key))] = static_cast<std::uint32_t>(i + 1);
  }
}

const tdx_value_t* tdx_object_t::find(std::string_view key) const
{
  if (members_.size() <= 8) {
    for (const tdx_member_t& m : members_)
      if (m.key == key) return &m.value;
    return nullptr;
  }
  const std::uint32_t s = slots_[slot_of(key, std::hash<std::string_view>{}(key))];
  return s == 0 ? nullptr : &members_[s - 1].value;
}

std::pair<tdx_value_t*, bool> tdx_object_t::insert(std::string_view key, tdx_value_t&& value)
{
  // Small objects are searched in order; the index is built once they grow.
  if (members_.size() < 8) {
    for (tdx_member_t& m : members_)
      if (m.key == key) return {&m.value, false};
    members_.emplace_back(key, std::move(value));
    return {&members_.back().value, true};
  }
  if ((members_.size() + 1) * 2 > slots_.size()) grow();
  const std::size_t slot = slot_of(key, std::hash<std::string_view>{}(key));
  if (slots_[slot] != 0) return {&members_[slots_[slot] - 1].value, false};
  members_.emplace_back(key, std::move(value));
  slots_[slot] = static_cast<std::uint32_t>(members_.size());
  return {&members_.back().value, true};
}
