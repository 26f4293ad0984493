// The key-configuration file: one tdx document whose root holds three
// arrays of equal length, the binding ids, sub-indexes (always 0) and the
// binding words, one entry per binding plus the two direction words.
#include <map>
#include <string>
#include <vector>

#include "game_data/store/store_tdx.h"
#include "game_data/keys/key_bindings.h"
#include "foundation/file_layer.h"
#include "foundation/resource_paths.h"
#include "tlib/tdx_document.h"
#include "tlib/tdx_writer.h"

namespace tobiro::battle {
namespace {

constexpr int kKeyConfigFileNumber = 910;

std::u16string key_config_path() { return make_user_file_path(user_file_kinds, 1, kKeyConfigFileNumber); }

// The saved (id, word) entries in save order; the direction words are ids
// -1 and -2.
std::vector<std::pair<int, std::uint32_t>> entries(const key_bindings_t& t)
{
  // The direction words go first under negative ids, which no binding in the table uses.
  std::vector<std::pair<int, std::uint32_t>> out{{-1, t.dir_keys1}, {-2, t.dir_keys2}};
  for (const key_binding_t* b : t.bindings()) out.emplace_back(b->id, b->code);
  return out;
}

}  // namespace

bool key_bindings_t::read_document(const tdx_value_t& root)
{
  // Each step yields null when the one before it failed, so the single test below covers a root
  // that is no array, one with under three parts, and a part of the wrong kind. Longer sub-index
  // or word arrays pass; their surplus is ignored.
  const tdx_value_t::array_t* top = root.array();
  const tdx_value_t::array_t* ids = top && top->size() >= 3 ? (*top)[0].array() : nullptr;
  const tdx_value_t::array_t* subs = ids ? (*top)[1].array() : nullptr;
  const tdx_value_t::array_t* values = ids ? (*top)[2].array() : nullptr;
  if (!subs || !values || subs->size() < ids->size() || values->size() < ids->size()) return false;
  std::map<std::pair<int, int>, std::uint32_t> read;
  for (std::size_t i = 0; i < ids->size(); ++i) {
    const int id = tdx_get_int((*ids)[i], 0);
    // The first entry of an id wins, since emplace keeps what is there. Command 6 is saved twice,
    // once per group, and both bindings load the word of the first. Id 0 is skipped.
    if (id != 0)
      read.emplace(std::pair{id, int(data::tdx_get_int_or(&(*subs)[i], 0))},
                   std::uint32_t(tdx_get_int((*values)[i], 0)));
  }
  // Only sub-index 0 is looked up, and an id the file lacks reads as 0.
  const auto value = [&read](int id) {
    const auto it = read.find({id, 0});
    return it == read.end() ? 0u : it->second;
  };
  *this = key_bindings_t{};
  dir_keys1 = value(-1);
  dir_keys2 = value(-2);
  // Bindings keep their own ids and take just the word, so the overlap records can be rebuilt only
  // after this loop.
  for (key_binding_t* b : bindings()) b->code = value(b->id);
  rebuild_overlaps();
  return true;
}

bool key_bindings_t::load()
{
  const std::u16string path = key_config_path();
  if (file_exists(path.c_str())) {
    std::size_t size = 0;
    const tdx_document_t doc = tdx_load_bytes(load_file(path.c_str(), &size), tdx_load_options_t{});
    // An existing file that fails the shape check ends in the defaults too, just as a missing one
    // does.
    if (read_document(doc.root)) return true;
  }
  *this = make_defaults();
  return false;
}

bool key_bindings_t::save() const
{
  // All three arrays are written from this one list, so equal positions belong to the same entry.
  const auto list = entries(*this);
  tdx_writer_t root = tdx_writer_begin_array();
  tdx_writer_t ids = tdx_writer_child_array(root);
  for (const auto& e : list) tdx_writer_put_int(ids, e.first);
  tdx_writer_end(ids);
  tdx_writer_t subs = tdx_writer_child_array(root);
  for (std::size_t i = 0; i < list.size(); ++i) tdx_writer_put_uint(subs, 0);
  tdx_writer_end(subs);
  tdx_writer_t values = tdx_writer_child_array(root);
  // The word is stored as a signed number, 0xFFFFFFFF as -1; the cast in read_document restores
  // its bits.
  for (const auto& e : list) tdx_writer_put_int(values, std::int32_t(e.second));
  tdx_writer_end(values);
  std::vector<std::uint8_t> bytes;
  root.finish(bytes);
  return SaveFile(key_config_path().c_str(), bytes.data(), bytes.size(), true) != 0;
}

}  // namespace tobiro::battle
