/*
 * Parses small model files held in memory and checks the resulting tree, the round trip through
 * each encoding, and the reasons given for refusing damaged input. The valid cases share one
 * sample text; parse_ok and parse_error wrap the parser for input that must succeed or must fail.
 * Trees are compared by flattening them to text with describe. A fresh template registry for each
 * parse keeps templates declared in one file from helping another.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/xfile_format.h"

namespace {

// A template is a declaration and not an object, so this file has three top-level objects:
// Material, ObjectPlacement and Frame. The mesh refers back to Red by name, which makes the order
// of the two matter to a reader.
const char kTriangle[] = R"(xof 0303txt 0032
template ObjectPlacement {
 <DC2BED6E-02A4-41C5-98E9-A38269DE0459>
 FLOAT sx; FLOAT sy; FLOAT sz; FLOAT rx; FLOAT ry; FLOAT rz; FLOAT tx; FLOAT ty; FLOAT tz;
}
Material Red { 1.0;0.0;0.0;1.0;; 5.0; 0.0;0.0;0.0;; 0.0;0.0;0.0;; TextureFilename { "rock#.png"; } }
ObjectPlacement { 2;2;2; 0;90;0; 0;0;5; }
Frame Root {
  FrameTransformMatrix { 1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,0,1;; }
  Mesh Tri {  // a comment
    3; 0.0;0.0;0.0;, 1.0;0.0;0.0;, 0.0;1.0;0.0;;
    1; 3;0,1,2;;
    MeshMaterialList { 1; 1; 0;; { Red } }
  }
}
)";

// A failed parse is reported but does not stop the test; the caller then gets whatever the
// document holds.
xfile::Document parse_ok(const std::string& bytes)
{
  xfile::TemplateRegistry templates;
  xfile::Document doc;
  std::string error;
  EXPECT_TRUE(xfile::parse(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), templates, &doc, &error))
      << error;
  return doc;
}

std::string parse_error(const std::string& bytes, const xfile::Limits& limits = {})
{
  xfile::TemplateRegistry templates;
  xfile::Document doc;
  std::string error;
  EXPECT_FALSE(
      xfile::parse(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), templates, &doc, &error, limits));
  return error;
}

// The tree as one line of text, to compare documents read from different encodings.
void describe(const xfile::Node& n, std::string& out)
{
  // A node of type A named b with the data bytes 1 and 2 and no children becomes A:b[1,2,]. The &
  // marks a reference; its target is not written out.
  out += n.type + ":" + n.name + (n.reference ? "&" : "") + "[";
  for (uint8_t b : n.data) out += std::to_string(b) + ",";
  for (const auto& c : n.children) describe(*c, out);
  out += "]";
}
std::string describe(const xfile::Document& doc)
{
  std::string out;
  for (const auto& n : doc.objects) describe(*n, out);
  return out;
}

TEST(XFileFormat, TextFileReadsAsTree)
{
  const xfile::Document doc = parse_ok(kTriangle);
  ASSERT_EQ(doc.objects.size(), 3u);
  const xfile::Node& frame = *doc.objects[2];
  EXPECT_EQ(frame.type, "Frame");
  EXPECT_EQ(frame.name, "Root");
  // The matrix is child 0 and the mesh child 1, in file order.
  ASSERT_EQ(frame.children.size(), 2u);
  const xfile::Node& mesh = *frame.children[1];
  EXPECT_EQ(mesh.type, "Mesh");
  // 4 + 3 vectors of 12 + 4 + one face of 4 + 3 × 4.
  EXPECT_EQ(mesh.data.size(), 4u + 36u + 4u + 16u);
  const xfile::Node& list = *mesh.children[0];
  ASSERT_EQ(list.children.size(), 1u);
  EXPECT_TRUE(list.children[0]->reference);
  // The reference must point at the very node of the first object, not at a copy of it.
  EXPECT_EQ(list.children[0]->target, doc.objects[0].get());
  EXPECT_EQ(list.children[0]->type, "Material");
  // The quoted name contains a # to show that the character stays part of the string.
  xfile::DataCursor c(doc.objects[0]->children[0]->data.data(), doc.objects[0]->children[0]->data.size());
  std::string name;
  EXPECT_TRUE(c.string(&name));
  EXPECT_EQ(name, "rock#.png");
}

TEST(XFileFormat, EveryEncodingReadsTheSame)
{
  xfile::TemplateRegistry templates;
  xfile::Document doc;
  std::string error;
  // The length leaves out the array's terminating zero, which is not part of the file.
  ASSERT_TRUE(xfile::parse(reinterpret_cast<const uint8_t*>(kTriangle), sizeof kTriangle - 1, templates, &doc, &error));
  const std::string expected = describe(doc);
  for (const auto encoding : {xfile::Encoding::Text, xfile::Encoding::Binary})
    for (const bool compressed : {false, true}) {
      // Binary and compressed output can contain zero bytes, so the string below is built from the
      // iterator range and not from a C string.
      const std::vector<uint8_t> bytes = xfile::write(doc, templates, encoding, compressed);
      // A fresh registry: the written file must declare its own templates.
      EXPECT_EQ(describe(parse_ok(std::string(bytes.begin(), bytes.end()))), expected) << int(encoding) << compressed;
    }
}

TEST(XFileFormat, DamagedFilesAreRefusedWithAReason)
{
  // Each case names a fragment its error text must contain. The mesh claiming 4000000000 vectors
  // of 12 bytes would need 48 billion bytes, so the count must be checked against the file size
  // before memory is taken. The last case gives its length, 16 header bytes plus 6, because a zero
  // byte inside would otherwise end the string early.
  struct Case {
    std::string bytes;
    const char* says;
  } cases[] = {
      {"xof 0303txt", "header"},
      {"xof 0303abc 0032", "encoding"},
      {"xof 0303txt 0032\nUnknown { }", "no template \"Unknown\""},
      {"xof 0303txt 0032\nMesh { 4000000000; }", "larger than the file"},
      {"xof 0303txt 0032\nTextureFilename { \"open", "unterminated"},
      {"xof 0303txt 0032\nMesh { 1; 1;2;3;; 1; 3; 0,0", "number expected"},
      {"xof 0303tzip0032\xff\xff\xff\x7f", "out of range"},
      {std::string("xof 0303bin 0032\x06\x00\xff\xff\xff\x0f", 22), "longer than the file"},
  };
  for (const Case& c : cases) EXPECT_NE(parse_error(c.bytes).find(c.says), std::string::npos) << c.bytes;
}

TEST(XFileFormat, NestingIsBounded)
{
  std::string deep = "xof 0303txt 0032\n";
  // The braces are balanced, so the depth of 100 is the only thing to object to; the limit is 64.
  for (int i = 0; i < 100; ++i) deep += "Frame {";
  for (int i = 0; i < 100; ++i) deep += "}";
  EXPECT_NE(parse_error(deep).find("nested deeper than 64"), std::string::npos);
  // A template with a member of its own type has no finite layout, so reading data by it would
  // never end.
  std::string selfish =
      "xof 0303txt 0032\ntemplate Loop { <00000000-0000-0000-0000-000000000001> Loop inner; }\nLoop { 1; }";
  EXPECT_NE(parse_error(selfish).find("nests itself"), std::string::npos);
}

}  // namespace
