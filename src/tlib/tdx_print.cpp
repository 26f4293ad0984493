#include "tlib/tdx_print.h"

#include <vector>

#include "tlib/tdx_keys.h"

namespace {

void append_ascii(std::u16string& out, std::string_view s) { out.append(s.begin(), s.end()); }

void print_slice(const tdx_value_t& node, std::u16string& out)
{
  if (node.tag() >= node.buffer_end()) {
    out += u"(unknown)";
    return;
  }
  switch (tdx_tag_type(*node.tag())) {
    case tdx_type_none:
      out += u"(unknown)";
      break;
    case tdx_type_null:
      out += u"null";
      break;
    case tdx_type_false:
      out += u"false";
      break;
    case tdx_type_true:
      out += u"true";
      break;
    case tdx_type_int:
      append_ascii(out, std::to_string(node.as_int64().value));
      break;
    case tdx_type_uint:
      append_ascii(out, std::to_string(node.as_uint64().value));
      break;
    case tdx_type_real:
      append_ascii(out, tdx_format_real(node.as_double().value));
      break;
    case tdx_type_string:
    case tdx_type_string_ref:
      out += u'"';
      out += tdx_utf8_to_wide(node.as_text().text);
      out += u'"';
      break;
    case tdx_type_array:
      out += u"(array?)";
      break;
    case tdx_type_object:
      out += u"(object?)";
      break;
    case tdx_type_binary: {
      const auto size = tdx_read_uint32(node.tag(), node.buffer_end(), nullptr, true);
      out += u"(binary:";
      append_ascii(out, std::to_string(size.value));
      out += u')';
      break;
    }
    default:
      out += u"(error)";
      break;
  }
}

// One open container: the next member to print.
struct open_t {
  const tdx_value_t* node;
  std::size_t next;
};

// Opens a container (it then sits on the stack) or prints a leaf.
void begin(const tdx_value_t& node, std::u16string& out, std::vector<open_t>& stack)
{
  if (node.is_array()) {
    out += u'[';
    stack.push_back({&node, 0});
  } else if (node.is_object()) {
    out += u'{';
    stack.push_back({&node, 0});
  } else if (node.is_slice()) {
    print_slice(node, out);
  } else {
    out += u"(empty)";
  }
}

// Walks the tree with a stack of its own, so that no nesting can exhaust
// the thread's stack.
void print(const tdx_value_t& root, std::u16string& out)
{
  std::vector<open_t> stack;
  begin(root, out, stack);
  while (!stack.empty()) {
    open_t& top = stack.back();
    const std::size_t i = top.next++;
    if (const auto* array = top.node->array()) {
      if (i == array->size()) {
        out += u']';
        stack.pop_back();
        continue;
      }
      if (i != 0) out += u',';
      begin((*array)[i], out, stack);
    } else {
      const tdx_object_t& object = *top.node->object();
      if (i == object.size()) {
        out += u'}';
        stack.pop_back();
        continue;
      }
      if (i != 0) out += u',';
      const tdx_member_t& m = object.members()[i];
      out += u'"';
      out += tdx_key_to_wide(m.key);
      out += u"\":";
      begin(m.value, out, stack);
    }
  }
}

}  // namespace

std::u16string tdx_print_string(const tdx_value_t& node)
{
  std::u16string out;
  print(node, out);
  return out;
}

void tdx_print_value(const tdx_value_t& node, std::basic_ostream<char16_t>& out)
{
  const std::u16string text = tdx_print_string(node);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}
