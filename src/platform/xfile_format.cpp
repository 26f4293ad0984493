/*
 * Turns the bytes of a model file into a tree of nodes holding packed values. parse checks the
 * 16-byte header, inflates a compressed body and runs a recursive parser over the lexer's tokens,
 * the same for text and binary. Templates drive the reading: an object's type names a template,
 * whose members say which values to take and how to pack them. A template must therefore be
 * registered before an object uses it, from the built-in set, through add_text or earlier in the
 * same file. References are linked last, when the whole tree exists.
 */
#include "platform/xfile_format.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <map>

#include "platform/xfile_inflate.h"
#include "platform/xfile_lexer.h"
#include "platform/xfile_templates.h"
#include "platform/little_endian.h"

namespace xfile {

// ---- data packing ------------------------------------------------------------------------

void put_dword(std::vector<uint8_t>& out, uint32_t v)
{
  // Low byte first whatever the host's order, to match load_le32 in DataCursor: 0x12345678 is
  // stored as 78 56 34 12.
  const uint8_t bytes[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
  out.insert(out.end(), bytes, bytes + 4);
}
void put_float(std::vector<uint8_t>& out, float v)
{
  // The bits are copied, not converted to an integer: 1.0f is stored as 00 00 80 3F.
  uint32_t bits;
  std::memcpy(&bits, &v, 4);
  put_dword(out, bits);
}
void put_string(std::vector<uint8_t>& out, std::string_view v)
{
  out.insert(out.end(), v.begin(), v.end());
  // DataCursor::string looks for this zero; a zero inside v would end the string early when read
  // back.
  out.push_back(0);
}

bool DataCursor::dword(uint32_t* v)
{
  // With too few bytes left the cursor stays put and *v is untouched.
  if (left() < 4) return false;
  *v = load_le32(p_);
  p_ += 4;
  return true;
}
bool DataCursor::word(uint16_t* v)
{
  if (left() < 2) return false;
  *v = load_le16(p_);
  p_ += 2;
  return true;
}
bool DataCursor::flt(float* v)
{
  uint32_t bits;
  if (!dword(&bits)) return false;
  std::memcpy(v, &bits, 4);
  return true;
}
bool DataCursor::string(std::string* v)
{
  // The search ends with the data, so an unterminated string fails instead of running on. An empty
  // string is a single zero byte and moves the cursor by one.
  const uint8_t* nul = static_cast<const uint8_t*>(std::memchr(p_, 0, left()));
  if (!nul) return false;
  v->assign(reinterpret_cast<const char*>(p_), size_t(nul - p_));
  p_ = nul + 1;
  return true;
}

// ---- templates ---------------------------------------------------------------------------

namespace {

// Matches the exact name, case included. False is no error here: the caller then takes the name
// for that of another template.
bool primitive(std::string_view name, Prim* out)
{
  static const struct {
    const char* name;
    Prim prim;
  } table[] = {
      {"WORD", Prim::Word},      {"DWORD", Prim::Dword},   {"FLOAT", Prim::Float},  {"DOUBLE", Prim::Double},
      {"CHAR", Prim::Char},      {"UCHAR", Prim::Uchar},   {"BYTE", Prim::Uchar},   {"SWORD", Prim::Sword},
      {"SDWORD", Prim::Sdword},  {"STRING", Prim::String}, {"LPSTR", Prim::String}, {"UNICODE", Prim::String},
      {"CSTRING", Prim::String},
  };
  for (const auto& e : table)
    if (name == e.name) {
      *out = e.prim;
      return true;
    }
  return false;
}

// template Name { <guid> members [restrictions] } after "template".
bool parse_template(Lexer& lex, Template* out, std::string* error)
{
  Token name = lex.next();
  if (name.kind != Tok::Name) return *error = "template without a name", false;
  out->name = name.text;
  if (lex.next().kind != Tok::LBrace) return *error = "template " + name.text + ": '{' expected", false;
  Token t = lex.next();
  if (t.kind == Tok::GuidTok) {
    out->guid = t.guid;
    t = lex.next();
  }
  out->open = false;
  for (;; t = lex.next()) {
    if (t.kind == Tok::RBrace) {
      // Sizes name earlier members; find them once, here.
      for (size_t i = 0; i < out->members.size(); ++i)
        for (Dimension& d : out->members[i].dims) {
          // A constant size has no member name and needs no lookup.
          if (d.member.empty()) continue;
          // A size must be an earlier member without dimensions, since Parser::members reads in
          // order and keeps one value for each plain member. With a count as first member and an
          // array sized by it as second, the array's dimension gets index 0.
          for (size_t j = 0; j < i; ++j)
            if (out->members[j].name == d.member && out->members[j].dims.empty()) d.member_index = int(j);
          if (d.member_index < 0)
            return *error = "template " + out->name + ": size member " + d.member + " unknown", false;
        }
      return true;
    }
    if (t.kind == Tok::LBracket) {
      // Restrictions: "..." opens the template, names restrict it; either
      // way the reader accepts any child.
      out->open = true;
      // End and Error have to stop the skipping, or a file cut off inside the brackets would keep
      // the loop going.
      while ((t = lex.next()).kind != Tok::RBracket)
        if (t.kind == Tok::End || t.kind == Tok::Error)
          return *error = "template " + out->name + ": ']' expected", false;
      continue;
    }
    if (t.kind != Tok::Name) return *error = "template " + out->name + ": member expected", false;
    Member m;
    const bool array = t.text == "array";
    if (array) {
      t = lex.next();
      if (t.kind != Tok::Name) return *error = "template " + out->name + ": array type expected", false;
    }
    // A name that is no primitive is kept as a struct name and looked up when data is read, so a
    // template may mention one declared after it.
    if (!primitive(t.text, &m.type)) {
      m.type = Prim::Struct;
      m.struct_name = t.text;
    }
    t = lex.next();
    if (t.kind != Tok::Name) return *error = "template " + out->name + ": member name expected", false;
    m.name = t.text;
    // One round for each bracket pair, so [4][4] gives two dimensions. Peeking leaves the token
    // after the last bracket to the code below.
    while (lex.peek().kind == Tok::LBracket) {
      lex.next();
      Token d = lex.next();
      Dimension dim;
      if (d.kind == Tok::Int)
        dim.constant = d.integer;
      else if (d.kind == Tok::Name)
        dim.member = d.text;
      else
        return *error = "template " + out->name + ": array size expected", false;
      if (lex.next().kind != Tok::RBracket) return *error = "template " + out->name + ": ']' expected", false;
      m.dims.push_back(dim);
    }
    if (array && m.dims.empty()) return *error = "template " + out->name + ": array without size", false;
    if (lex.peek().kind == Tok::Semicolon) lex.next();
    out->members.push_back(std::move(m));
  }
}

// What the header says of the body that follows it; the defaults stand for plain text with 32-bit
// floats.
struct Header {
  Encoding encoding = Encoding::Text;
  bool compressed = false;
  bool doubles = false;
};

bool read_header(const uint8_t* bytes, size_t size, Header* h, std::string* error)
{
  // The size test comes first and covers all the fixed offsets read below. "xof 0303txt 0032" is
  // accepted: the mark, four bytes that are not examined, the encoding and the float width.
  if (size < 16 || std::memcmp(bytes, "xof ", 4) != 0) return *error = "not a model file (no \"xof \" header)", false;
  const std::string_view format(reinterpret_cast<const char*>(bytes + 8), 4);
  if (format == "txt ")
    h->encoding = Encoding::Text;
  else if (format == "bin ")
    h->encoding = Encoding::Binary;
  else if (format == "tzip")
    h->encoding = Encoding::Text, h->compressed = true;
  else if (format == "bzip")
    h->encoding = Encoding::Binary, h->compressed = true;
  else
    return *error = "unknown encoding \"" + std::string(format) + "\"", false;
  const std::string_view width(reinterpret_cast<const char*>(bytes + 12), 4);
  if (width == "0064")
    h->doubles = true;
  else if (width != "0032")
    return *error = "unknown float size \"" + std::string(width) + "\"", false;
  return true;
}

// ---- data objects ------------------------------------------------------------------------

class Parser {
 public:
  // Keeps references only, so the lexer, registry and limits must outlive the parser.
  Parser(Lexer& lex, TemplateRegistry& templates, const Limits& limits)
      : lex_(lex), templates_(templates), limits_(limits)
  {
  }

  // Templates and objects may alternate at the top level, and a template counts from its place
  // onwards. After a failure doc may hold the objects read so far.
  bool run(Document* doc)
  {
    for (;;) {
      Token t = lex_.next();
      if (t.kind == Tok::End) return true;
      if (t.kind == Tok::Error) return fail(lex_.error());
      if (t.kind != Tok::Name) return fail("data object expected");
      if (t.text == "template") {
        Template tpl;
        if (!parse_template(lex_, &tpl, &error_)) return fail(error_);
        templates_.add(std::move(tpl));
        continue;
      }
      auto node = std::make_unique<Node>();
      if (!object(t.text, *node, 1)) return false;
      doc->objects.push_back(std::move(node));
    }
  }

  std::string error_;

 private:
  bool fail(const std::string& what)
  {
    // run may pass error_ itself, already filled by parse_template; the text is then left alone
    // and only gets its position in front. Callers of a method that has failed just return false,
    // so the position is added once.
    if (error_.empty() || error_ != what) error_ = what;
    // A line number of 0 means the lexer has none to give, and the offset is reported instead.
    if (const int line = lex_.line())
      error_ = "line " + std::to_string(line) + ": " + error_;
    else
      error_ = "offset " + std::to_string(lex_.offset()) + ": " + error_;
    return false;
  }

  bool object(const std::string& type, Node& node, uint32_t depth)
  {
    // Top-level objects are depth 1, so max_depth levels pass and the next one fails. This bounds
    // a recursion whose depth the file decides.
    if (depth > limits_.max_depth) return fail("data objects nested deeper than " + std::to_string(limits_.max_depth));
    // The pointer is kept through the nested calls, which works because run adds templates only
    // between top-level objects.
    const Template* tpl = templates_.find(type);
    if (!tpl) return fail("no template \"" + type + "\"");
    node.type = tpl->name;
    node.type_guid = tpl->guid;
    Token t = lex_.next();
    if (t.kind == Tok::Name) {
      node.name = t.text;
      t = lex_.next();
    }
    if (t.kind != Tok::LBrace) return fail(type + ": '{' expected");
    if (lex_.peek().kind == Tok::GuidTok) lex_.next();
    // An object's own values come before its children, so the loop below expects just separators,
    // references, nested objects and the closing brace.
    if (!members(*tpl, node.data, 0)) return false;
    for (;;) {
      t = lex_.next();
      switch (t.kind) {
        case Tok::RBrace:
          return true;
        case Tok::Comma:
        case Tok::Semicolon:
          continue;
        // A brace with no type before it is a reference, { Name } with an optional guid. Just the
        // name is kept here, since the object may come later in the file; resolve_references fills
        // in the rest.
        case Tok::LBrace: {
          Token name = lex_.next();
          if (name.kind != Tok::Name) return fail(type + ": reference without a name");
          if (lex_.peek().kind == Tok::GuidTok) lex_.next();
          if (lex_.next().kind != Tok::RBrace) return fail(type + ": '}' expected after a reference");
          auto ref = std::make_unique<Node>();
          ref->reference = true;
          ref->name = name.text;
          node.children.push_back(std::move(ref));
          continue;
        }
        case Tok::Name: {
          auto child = std::make_unique<Node>();
          if (!object(t.text, *child, depth + 1)) return false;
          node.children.push_back(std::move(child));
          continue;
        }
        case Tok::Error:
          return fail(lex_.error());
        // A number or string left over also lands here, so an object with more values than its
        // template has members is refused.
        default:
          return fail(type + ": '}' expected");
      }
    }
  }

  // The next number, passing over separators.
  bool number(Token* out)
  {
    for (;;) {
      *out = lex_.next();
      // Any run of separators counts as one, so "1;2" and "1;,;2" read alike and their number is
      // not checked.
      if (out->kind == Tok::Comma || out->kind == Tok::Semicolon) continue;
      if (out->kind == Tok::Int || out->kind == Tok::Float) return true;
      if (out->kind == Tok::Error) return fail(lex_.error());
      return fail("number expected");
    }
  }

  // Appends one value to out. *as_count is set for integer types alone; the caller starts it at 0,
  // which is what strings and floats leave there.
  bool scalar(const Member& m, std::vector<uint8_t>& out, uint32_t* as_count)
  {
    if (m.type == Prim::String) {
      Token t;
      do t = lex_.next();
      while (t.kind == Tok::Comma || t.kind == Tok::Semicolon);
      if (t.kind == Tok::Error) return fail(lex_.error());
      // A string without quotes arrives as a name token and is accepted too.
      if (t.kind != Tok::String && t.kind != Tok::Name) return fail("string expected for " + m.name);
      put_string(out, t.text);
      return true;
    }
    Token t;
    if (!number(&t)) return false;
    switch (m.type) {
      case Prim::Float:
        // number lets integer tokens through as well, so this relies on the lexer filling real for
        // them.
        put_float(out, float(t.real));
        return true;
      case Prim::Double: {
        const size_t at = out.size();
        out.resize(at + 8);
        std::memcpy(out.data() + at, &t.real, 8);
        return true;
      }
      case Prim::Word:
      case Prim::Sword:
        // Stores the low 16 bits, low byte first, and the count is cut the same way: 70000 is
        // packed and counted as 4464.
        out.push_back(uint8_t(t.integer));
        out.push_back(uint8_t(t.integer >> 8));
        *as_count = t.integer & 0xFFFF;
        return true;
      case Prim::Char:
      case Prim::Uchar:
        out.push_back(uint8_t(t.integer));
        *as_count = t.integer & 0xFF;
        return true;
      default:
        if (t.kind != Tok::Int) return fail("integer expected for " + m.name);
        put_dword(out, t.integer);
        *as_count = t.integer;
        return true;
    }
  }

  // Packs the template's members one after another, with no padding and with nested structs in
  // place, so a reader must take the values in template order.
  bool members(const Template& tpl, std::vector<uint8_t>& out, uint32_t nesting)
  {
    // Templates can name each other in a circle, which would recurse without end; nesting levels 0
    // to 16 are allowed.
    if (nesting > 16) return fail("template " + tpl.name + " nests itself");
    // The values of single integer members, by member place, for the sizes
    // of later arrays.
    uint32_t small[16];
    // Templates of up to 16 members use the array on the stack; this vector takes over for longer
    // ones and must live as long as values points into it.
    std::vector<uint32_t> large;
    uint32_t* values = small;
    if (tpl.members.size() > 16) {
      large.resize(tpl.members.size());
      values = large.data();
    }
    for (size_t k = 0; k < tpl.members.size(); ++k) {
      const Member& m = tpl.members[k];
      // Starts at 1 so that a member without dimensions is read once. Dimensions multiply: [3][4]
      // gives 12 values in a row, and a size of 0 gives none.
      uint64_t count = 1;
      for (const Dimension& d : m.dims) {
        // values[d.member_index] is already set, because parse_template accepts only earlier
        // members as sizes. Testing after each factor keeps the product small before the next
        // multiplication.
        count *= d.member_index >= 0 ? values[d.member_index] : d.constant;
        // Every value takes at least one byte of the file.
        if (count > lex_.remaining() + 1) return fail(tpl.name + "." + m.name + ": array larger than the file");
      }
      const Template* inner = nullptr;
      if (m.type == Prim::Struct && !(inner = templates_.find(m.struct_name)))
        return fail("no template \"" + m.struct_name + "\"");
      // Cleared before reading, as the stack array starts with no defined values.
      values[k] = 0;
      for (uint64_t i = 0; i < count; ++i) {
        const size_t before = lex_.remaining();
        uint32_t v = 0;
        if (inner ? !members(*inner, out, nesting + 1) : !scalar(m, out, &v)) return false;
        // Only plain members can serve as sizes. A struct member leaves v at 0.
        if (m.dims.empty()) values[k] = v;
        // An element that read nothing has no values at all; the rest of
        // the array is as empty.
        if (lex_.remaining() == before) break;
      }
    }
    return true;
  }

  Lexer& lex_;
  TemplateRegistry& templates_;
  const Limits& limits_;
};

// References name objects anywhere in the file; the first of a name wins.
void resolve_references(Document& doc)
{
  std::map<std::string, const Node*, std::less<>> named;
  // An explicit stack walks the tree, and references are only collected on the way. Linking waits
  // until all names are known, so a reference can point forward.
  std::vector<Node*> stack;
  for (auto& n : doc.objects) stack.push_back(n.get());
  std::vector<Node*> refs;
  while (!stack.empty()) {
    Node* n = stack.back();
    stack.pop_back();
    // References stay out of the name table; otherwise one could be linked to itself.
    if (n->reference)
      refs.push_back(n);
    else if (!n->name.empty())
      named.emplace(n->name, n);
    for (auto& c : n->children) stack.push_back(c.get());
  }
  for (Node* r : refs) {
    const auto it = named.find(r->name);
    // An unmatched name is no error: the node stays a reference with its target and type not
    // filled in.
    if (it == named.end()) continue;
    r->target = it->second;
    r->type = it->second->type;
    r->type_guid = it->second->type_guid;
  }
}

}  // namespace

TemplateRegistry::TemplateRegistry()
{
  // The built-in text goes through add_text, so it must start with the same 16-byte header as a
  // file.
  std::string error;
  add_text(reinterpret_cast<const uint8_t*>(kStandardTemplates), std::strlen(kStandardTemplates), &error);
}

// Returns null when the name is unknown. The result points into the registry and is not the
// caller's to free.
const Template* TemplateRegistry::find(std::string_view name) const
{
  for (const Template& t : templates_)
    if (t.name == name) return &t;
  return nullptr;
}

const Template* TemplateRegistry::find(const Guid& guid) const
{
  for (const Template& t : templates_)
    if (t.guid == guid) return &t;
  return nullptr;
}

void TemplateRegistry::add(Template t)
{
  // The first template of a name stays and later ones are dropped without an error, so a file
  // cannot replace a built-in layout.
  if (!find(t.name)) templates_.push_back(std::move(t));
}

// Accepts uncompressed input holding templates and nothing else. Those read before an error stay
// registered.
bool TemplateRegistry::add_text(const uint8_t* bytes, size_t size, std::string* error)
{
  Header h;
  if (!read_header(bytes, size, &h, error)) return false;
  if (h.compressed) return *error = "templates cannot be compressed", false;
  Lexer lex(bytes + 16, size - 16, h.encoding, h.doubles);
  for (;;) {
    Token t = lex.next();
    if (t.kind == Tok::End) return true;
    if (t.kind != Tok::Name || t.text != "template") return *error = "template expected", false;
    Template tpl;
    if (!parse_template(lex, &tpl, error)) return false;
    add(std::move(tpl));
  }
}

// Fills *out only on success. Templates declared in the file go into the caller's registry and
// stay there for later files, even when this parse fails.
bool parse(const uint8_t* bytes, size_t size, TemplateRegistry& templates, Document* out, std::string* error,
           const Limits& limits)
{
  Header h;
  if (!read_header(bytes, size, &h, error)) return false;
  // Declared ahead of the lexer because body may point into it until parsing ends.
  std::vector<uint8_t> inflated;
  const uint8_t* body = bytes + 16;
  size_t body_size = size - 16;
  // Only what follows the header is compressed. max_uncompressed is handed on as the bound for the
  // inflated size.
  if (h.compressed) {
    if (!inflate_blocks(body, body_size, limits.max_uncompressed, &inflated, error)) return false;
    body = inflated.data();
    body_size = inflated.size();
  }
  Lexer lex(body, body_size, h.encoding, h.doubles);
  Parser parser(lex, templates, limits);
  // A local document, so that a failed parse leaves *out as it was.
  Document doc;
  if (!parser.run(&doc)) {
    *error = parser.error_;
    return false;
  }
  // The targets set here remain valid when the document is moved out, since each node has its own
  // allocation and only its owning pointer moves.
  resolve_references(doc);
  *out = std::move(doc);
  return true;
}

}  // namespace xfile
