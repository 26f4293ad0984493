#pragma once
// The X model file format: templates, data objects and the three encodings
// (text, binary, and either of them compressed in deflate blocks). A parsed
// file is a tree of data objects whose members are packed the way a locked
// data object shows them: WORD 2 bytes, DWORD/SDWORD/FLOAT 4, DOUBLE 8,
// CHAR/UCHAR 1, and strings inline up to and including their NUL.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/xfile_guid.h"

namespace xfile {

enum class Prim : uint8_t { Word, Dword, Float, Double, Char, Uchar, Sword, Sdword, String, Struct };

struct Dimension {
  uint32_t constant = 0;
  std::string member;     // when not empty: the value of that earlier member
  int member_index = -1;  // its place among the template's members
};

struct Member {
  Prim type = Prim::Dword;
  std::string struct_name;  // for Prim::Struct: the template it names
  std::string name;
  std::vector<Dimension> dims;  // empty for a single value
};

struct Template {
  std::string name;
  Guid guid;
  std::vector<Member> members;
  bool open = true;  // children of any type allowed
};

// Templates by name; a later definition of a known name is ignored.
class TemplateRegistry {
 public:
  TemplateRegistry();  // knows the standard templates of model files
  const Template* find(std::string_view name) const;
  const Template* find(const Guid& guid) const;
  void add(Template t);
  // Registers the templates of a text or binary file's text (no data).
  bool add_text(const uint8_t* bytes, size_t size, std::string* error);

 private:
  std::vector<Template> templates_;
};

struct Node {
  std::string type;  // template name
  Guid type_guid;
  std::string name;
  std::vector<uint8_t> data;
  std::vector<std::unique_ptr<Node>> children;
  // A reference ({ name }) to a named object; `target` is resolved after
  // parsing, null when nothing of that name exists.
  bool reference = false;
  const Node* target = nullptr;
};

struct Document {
  std::vector<std::unique_ptr<Node>> objects;
};

struct Limits {
  uint32_t max_depth = 64;                          // nested data objects
  uint64_t max_uncompressed = uint64_t(256) << 20;  // bytes after inflating
};

// Parses a whole file. Templates the file declares are added to `templates`.
// On failure `error` says what and where; nothing of the document is kept.
bool parse(const uint8_t* bytes, size_t size, TemplateRegistry& templates, Document* out, std::string* error,
           const Limits& limits = {});

// Writes a document in the given encoding, optionally compressed; the
// templates the document uses that are not standard are declared first.
std::vector<uint8_t> write(const Document& doc, const TemplateRegistry& templates, Encoding encoding, bool compressed);

// Packs or reads member values of a data block by template: the shape the
// parser fills, for code that builds or inspects documents.
class DataCursor {
 public:
  DataCursor(const uint8_t* data, size_t size) : p_(data), end_(data + size) {}
  bool dword(uint32_t* v);
  bool word(uint16_t* v);
  bool flt(float* v);
  bool string(std::string* v);
  bool skip(size_t n)
  {
    if (left() < n) return false;
    p_ += n;
    return true;
  }
  bool at_end() const { return p_ >= end_; }
  size_t left() const { return size_t(end_ - p_); }
  const uint8_t* here() const { return p_; }

 private:
  const uint8_t* p_;
  const uint8_t* end_;
};
void put_dword(std::vector<uint8_t>& out, uint32_t v);
void put_float(std::vector<uint8_t>& out, float v);
void put_string(std::vector<uint8_t>& out, std::string_view v);

}  // namespace xfile
