// Writing documents back in any encoding, for the tools and the tests.
#include <charconv>
#include <cstring>
#include <map>
#include <set>

#include "platform/xfile_format.h"
#include "platform/xfile_inflate.h"

namespace xfile {

namespace {

// Keyword for a primitive member in a text template. Struct has none, because declare() writes the
// struct's own name instead.
const char* prim_keyword(Prim p)
{
  switch (p) {
    case Prim::Word:
      return "WORD";
    case Prim::Dword:
      return "DWORD";
    case Prim::Float:
      return "FLOAT";
    case Prim::Double:
      return "DOUBLE";
    case Prim::Char:
      return "CHAR";
    case Prim::Uchar:
      return "UCHAR";
    case Prim::Sword:
      return "SWORD";
    case Prim::Sdword:
      return "SDWORD";
    case Prim::String:
      return "STRING";
    case Prim::Struct:
      break;
  }
  return "";
}

// One value of a data block, as the encodings see it.
struct Value {
  // Tells which field below holds the value. integer stays 0 for Real and Text, and that 0 is what
  // Writer records for such a member.
  enum Kind { Integer, Real, Text } kind;
  uint32_t integer = 0;
  double real = 0;
  std::string text;
};

// Output of the two encodings behind one interface: values, member and
// element ends, objects and references.
class Sink {
 public:
  virtual ~Sink() = default;
  virtual void value(const Value& v) = 0;
  virtual void element_end(bool last) = 0;  // after one array element
  // An element_end() with last set already closes its array, so Writer calls this for scalars and
  // for arrays without elements.
  virtual void member_end() = 0;            // after a scalar or a whole array
  virtual void begin_object(const Node& n) = 0;
  virtual void end_object() = 0;
  virtual void reference(const std::string& name) = 0;
  // Comes before the first object: TextSink writes it without indentation and BinarySink without
  // flushing pending numbers.
  virtual void declare(const Template& t) = 0;
};

class TextSink : public Sink {
 public:
  // 16 header bytes and a newline. write() splits a compressed file after those 16, so their
  // number must not change.
  std::string out = "xof 0303txt 0032\n";
  void value(const Value& v) override
  {
    indent_once();
    if (v.kind == Value::Text) {
      out += '"';
      out += v.text;
      out += '"';
    } else if (v.kind == Value::Integer) {
      out += std::to_string(v.integer);
    } else {
      char buf[48];
      // Shortest digits that read back as the same float. 1 gives "1", which becomes "1.0" below;
      // 1e+20 has an e, and inf and nan have an n, so they stay as they are.
      const char* end = std::to_chars(buf, buf + sizeof buf, float(v.real)).ptr;
      out.append(buf, size_t(end - buf));
      // A real keeps its point, so that every reader takes it as one.
      if (std::string_view(buf, size_t(end - buf)).find_first_of(".en") == std::string_view::npos) out += ".0";
    }
  }
  // The array 1, 2, 3 comes out as 1,2,3; and two structs of two integers as 1;2;,3;4;; because
  // each inner scalar adds its own semicolon first.
  void element_end(bool last) override { out += last ? ";" : ","; }
  void member_end() override { out += ";"; }
  void begin_object(const Node& n) override
  {
    line();
    out += n.type;
    if (!n.name.empty()) out += " " + n.name;
    out += " {";
    ++depth_;
    // Leaves the line break to the first value, so an object without data gets no blank line and
    // later values continue on the same line.
    line_started_ = false;
  }
  void end_object() override
  {
    --depth_;
    line();
    out += "}";
  }
  void reference(const std::string& name) override
  {
    line();
    out += "{ " + name + " }";
  }
  void declare(const Template& t) override
  {
    out += "template " + t.name + " {\n <" + guid_text(t.guid) + ">\n";
    for (const Member& m : t.members) {
      out += " ";
      if (!m.dims.empty()) out += "array ";
      out += m.type == Prim::Struct ? m.struct_name : prim_keyword(m.type);
      out += " " + m.name;
      for (const Dimension& d : m.dims) out += "[" + (d.member.empty() ? std::to_string(d.constant) : d.member) + "]";
      out += ";\n";
    }
    if (t.open) out += " [...]\n";
    out += "}\n";
  }

 private:
  void line()
  {
    out += "\n";
    out.append(size_t(depth_) * 2, ' ');
    line_started_ = true;
  }
  void indent_once()
  {
    if (!line_started_) line();
  }
  int depth_ = 0;
  bool line_started_ = true;
};

// Binary encoding: a stream of two-byte tokens, some followed by data. Numbers gather in list_ and
// go out as one counted list, so a method that writes to out between values has to flush first, or
// its bytes would land ahead of earlier numbers.
class BinarySink : public Sink {
 public:
  std::vector<uint8_t> out;
  BinarySink()
  {
    const char header[] = "xof 0303bin 0032";
    out.assign(header, header + 16);
  }
  void value(const Value& v) override
  {
    if (v.kind == Value::Text) {
      flush();
      token(2);
      put_dword(out, uint32_t(v.text.size()));
      out.insert(out.end(), v.text.begin(), v.text.end());
      token(20);
      return;
    }
    const bool real = v.kind == Value::Real;
    // A list holds integers or floats, not both: 1, 2, 0.5 become a list of two integers and a
    // list of one float.
    if (!list_.empty() && real != list_real_) flush();
    list_real_ = real;
    if (real)
      put_float(list_, float(v.real));
    else
      put_dword(list_, v.integer);
  }
  void element_end(bool) override {}
  void member_end() override {}
  void begin_object(const Node& n) override
  {
    flush();
    name(n.type);
    if (!n.name.empty()) name(n.name);
    token(10);
  }
  void end_object() override
  {
    flush();
    token(11);
  }
  void reference(const std::string& n) override
  {
    flush();
    token(10);
    name(n);
    token(11);
  }
  void declare(const Template& t) override
  {
    token(31);
    name(t.name);
    token(10);
    token(5);
    put_dword(out, t.guid.d1);
    out.push_back(uint8_t(t.guid.d2));
    out.push_back(uint8_t(t.guid.d2 >> 8));
    out.push_back(uint8_t(t.guid.d3));
    out.push_back(uint8_t(t.guid.d3 >> 8));
    out.insert(out.end(), t.guid.d4, t.guid.d4 + 8);
    for (const Member& m : t.members) {
      if (!m.dims.empty()) token(52);
      // A struct member gives its template's name where a primitive has a type token, so
      // type_token() is not asked about Struct.
      if (m.type == Prim::Struct)
        name(m.struct_name);
      else
        token(type_token(m.type));
      name(m.name);
      for (const Dimension& d : m.dims) {
        token(14);
        if (d.member.empty()) {
          token(3);
          put_dword(out, d.constant);
        } else {
          name(d.member);
        }
        token(15);
      }
      token(20);
    }
    if (t.open) {
      token(14);
      token(18);
      token(18);
      token(18);
      token(15);
    }
    token(11);
  }
  // Writes the pending numbers as token, count and raw bytes. An entry takes four bytes, so three
  // floats make 12 bytes and a count of 3.
  void flush()
  {
    if (list_.empty()) return;
    token(list_real_ ? 7 : 6);
    put_dword(out, uint32_t(list_.size() / 4));
    out.insert(out.end(), list_.begin(), list_.end());
    list_.clear();
  }

 private:
  static uint16_t type_token(Prim p)
  {
    switch (p) {
      case Prim::Word:
        return 40;
      case Prim::Dword:
        return 41;
      case Prim::Float:
        return 42;
      case Prim::Double:
        return 43;
      case Prim::Char:
        return 44;
      case Prim::Uchar:
        return 45;
      case Prim::Sword:
        return 46;
      case Prim::Sdword:
        return 47;
      default:
        return 49;
    }
  }
  void token(uint16_t t)
  {
    out.push_back(uint8_t(t));
    out.push_back(uint8_t(t >> 8));
  }
  void name(const std::string& n)
  {
    token(1);
    put_dword(out, uint32_t(n.size()));
    out.insert(out.end(), n.begin(), n.end());
  }
  std::vector<uint8_t> list_;
  bool list_real_ = false;
};

// Walks the objects and uses their templates to split raw data into values for the sink. Holds
// references, so registry and sink must outlive it.
class Writer {
 public:
  Writer(const TemplateRegistry& templates, Sink& sink) : templates_(templates), sink_(sink) {}

  void object(const Node& n)
  {
    if (n.reference) {
      sink_.reference(n.name);
      return;
    }
    sink_.begin_object(n);
    // Without a template the layout is unknown, so the data is left out while the children are
    // still written. If the data runs short, the values already sent stay and the object is closed
    // as usual.
    if (const Template* t = templates_.find(n.type)) {
      DataCursor c(n.data.data(), n.data.size());
      members(*t, c, 0);
    }
    for (const auto& child : n.children) object(*child);
    sink_.end_object();
  }

 private:
  bool members(const Template& t, DataCursor& c, int nesting)
  {
    // Ends the recursion of a template that contains itself, directly or through others.
    if (nesting > 16) return false;
    // Scalars read so far, from which a later array can take its size. A nested struct gets its
    // own set, so a dimension refers to a member of the same template.
    std::vector<uint32_t> values(t.members.size());
    for (size_t k = 0; k < t.members.size(); ++k) {
      const Member& m = t.members[k];
      uint64_t count = 1;
      // Dimensions multiply into one flat run: [4][4] gives 16 elements, and [n] gives 3 once n
      // was read as 3.
      for (const Dimension& d : m.dims) count *= d.member_index >= 0 ? values[d.member_index] : d.constant;
      const Template* inner = m.type == Prim::Struct ? templates_.find(m.struct_name) : nullptr;
      if (m.type == Prim::Struct && !inner) return false;
      for (uint64_t i = 0; i < count; ++i) {
        uint32_t v = 0;
        if (inner ? !members(*inner, c, nesting + 1) : !scalar(m.type, c, &v)) return false;
        if (m.dims.empty())
          values[k] = v;
        else
          sink_.element_end(i + 1 == count);
      }
      // An array with elements was closed by its last element_end(); an empty one still needs its
      // end here.
      if (m.dims.empty() || count == 0) sink_.member_end();
    }
    return true;
  }

  // Reads one primitive and passes it to the sink. False means the data ended and nothing was
  // sent. On success *v is the integer, or 0 for text and reals.
  bool scalar(Prim p, DataCursor& c, uint32_t* v)
  {
    Value out;
    switch (p) {
      case Prim::String:
        out.kind = Value::Text;
        if (!c.string(&out.text)) return false;
        break;
      case Prim::Float: {
        float f;
        if (!c.flt(&f)) return false;
        out.kind = Value::Real;
        out.real = f;
        break;
      }
      case Prim::Double:
        if (c.left() < 8) return false;
        // Copied bytewise because the data need not be aligned for a double.
        std::memcpy(&out.real, c.here(), 8);
        c.skip(8);
        out.kind = Value::Real;
        break;
      case Prim::Word:
      case Prim::Sword: {
        uint16_t w;
        if (!c.word(&w)) return false;
        out.kind = Value::Integer;
        out.integer = w;
        break;
      }
      case Prim::Char:
      case Prim::Uchar:
        if (c.left() < 1) return false;
        out.kind = Value::Integer;
        out.integer = *c.here();
        c.skip(1);
        break;
      default:
        out.kind = Value::Integer;
        if (!c.dword(&out.integer)) return false;
        break;
    }
    *v = out.integer;
    sink_.value(out);
    return true;
  }

  const TemplateRegistry& templates_;
  Sink& sink_;
};

// The templates the document uses that a reader does not know already.
std::vector<const Template*> templates_to_declare(const Document& doc, const TemplateRegistry& templates)
{
  const TemplateRegistry standard;
  std::set<std::string> seen;
  std::vector<const Template*> out;
  std::vector<const Node*> stack;
  for (const auto& n : doc.objects) stack.push_back(n.get());
  while (!stack.empty()) {
    const Node* n = stack.back();
    stack.pop_back();
    // The set is asked last, so it takes in non-standard types alone and lets each through once,
    // however many objects share it.
    if (!n->reference && !standard.find(n->type) && seen.insert(n->type).second)
      if (const Template* t = templates.find(n->type)) out.push_back(t);
    for (const auto& c : n->children) stack.push_back(c.get());
  }
  return out;
}

}  // namespace

std::vector<uint8_t> write(const Document& doc, const TemplateRegistry& templates, Encoding encoding, bool compressed)
{
  std::vector<uint8_t> file;
  if (encoding == Encoding::Text) {
    TextSink sink;
    for (const Template* t : templates_to_declare(doc, templates)) sink.declare(*t);
    Writer w(templates, sink);
    for (const auto& n : doc.objects) w.object(*n);
    sink.out += "\n";
    file.assign(sink.out.begin(), sink.out.end());
  } else {
    BinarySink sink;
    for (const Template* t : templates_to_declare(doc, templates)) sink.declare(*t);
    Writer w(templates, sink);
    for (const auto& n : doc.objects) w.object(*n);
    sink.flush();
    file = std::move(sink.out);
  }
  if (!compressed) return file;
  // The 16 header bytes stay uncompressed, with the four at offset 8 replaced: "txt " becomes tzip
  // and "bin " becomes bzip. What follows is deflated, in a text file from the header's newline
  // on.
  std::vector<uint8_t> out(file.begin(), file.begin() + 16);
  std::memcpy(out.data() + 8, encoding == Encoding::Text ? "tzip" : "bzip", 4);
  const std::vector<uint8_t> blocks = deflate_blocks(file.data() + 16, file.size() - 16);
  out.insert(out.end(), blocks.begin(), blocks.end());
  return out;
}

}  // namespace xfile
