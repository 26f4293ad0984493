// Our model files checked against an independent reader: the demo models in
// the text and binary encodings give it the same frames and meshes.
#include <gtest/gtest.h>

#include <assimp/cimport.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "platform/xfile_format.h"
#include "support/demo_data.h"

namespace {

// Frame names, and meshes counted once per material they use (the other
// reader splits a mesh by material).
struct Shape {
  // A set, so neither the order of the walk nor a repeated name affects the comparison.
  std::set<std::string> frames;
  unsigned meshes = 0;
};

// Walks the tree with an explicit stack. The visiting order does not matter, since names go into a
// set and meshes into a sum.
Shape ours(const xfile::Document& doc)
{
  Shape s;
  std::vector<const xfile::Node*> stack;
  for (const auto& n : doc.objects) stack.push_back(n.get());
  while (!stack.empty()) {
    const xfile::Node* n = stack.back();
    stack.pop_back();
    // A reference only points at an object that is counted where it is defined; following it would
    // count a mesh twice.
    if (n->reference) continue;
    if (n->type == "Frame") s.frames.insert(n->name);
    if (n->type == "Mesh") {
      // A mesh without a material list counts as one.
      unsigned used = 1;
      for (const auto& c : n->children)
        if (c->type == "MeshMaterialList") {
          // The list's data starts with the two counts, followed by one material index per face.
          xfile::DataCursor d(c->data.data(), c->data.size());
          uint32_t materials = 0, faces = 0;
          d.dword(&materials);
          d.dword(&faces);
          // Counts the materials that faces really use, not those declared: with three declared
          // and the face indices 0, 0, 2, the mesh counts as 2.
          std::set<uint32_t> distinct;
          for (uint32_t i = 0; i < faces; ++i) {
            uint32_t m = 0;
            d.dword(&m);
            distinct.insert(m);
          }
          used = unsigned(distinct.size());
        }
      s.meshes += used;
    }
    for (const auto& c : n->children) stack.push_back(c.get());
  }
  return s;
}

// The same summary from the other reader's scene, where meshes are already split by material and
// so need only their total.
Shape theirs(const aiScene* scene)
{
  Shape s;
  s.meshes = scene->mNumMeshes;
  std::vector<const aiNode*> stack{scene->mRootNode};
  while (!stack.empty()) {
    const aiNode* n = stack.back();
    stack.pop_back();
    const std::string name = n->mName.C_Str();
    // It names the root it makes for files with several top-level objects.
    if (!name.empty() && name[0] != '$') s.frames.insert(name);
    for (unsigned i = 0; i < n->mNumChildren; ++i) stack.push_back(n->mChildren[i]);
  }
  return s;
}

TEST(XFileAgainstAnotherReader, DemoModelsHaveTheSameFramesAndMeshes)
{
  for (const std::string name : {"box", "arm", "placed"}) {
    const std::string text = demo_model(name);
    ASSERT_FALSE(text.empty()) << name;
    xfile::TemplateRegistry templates;
    xfile::Document doc;
    std::string error;
    // Fatal on failure, because everything below compares against this document.
    ASSERT_TRUE(xfile::parse(reinterpret_cast<const uint8_t*>(text.data()), text.size(), templates, &doc, &error))
        << error;
    const Shape expected = ours(doc);
    for (const auto encoding : {xfile::Encoding::Text, xfile::Encoding::Binary}) {
      const std::vector<uint8_t> bytes = xfile::write(doc, templates, encoding, false);
      // Memory has no file name, so the hint "x" tells the importer which format to expect. The
      // flags are 0, so no post-processing step merges or splits meshes before they are counted.
      const aiScene* scene =
          aiImportFileFromMemory(reinterpret_cast<const char*>(bytes.data()), unsigned(bytes.size()), 0, "x");
      ASSERT_NE(scene, nullptr) << name << " " << int(encoding) << ": " << aiGetErrorString();
      // The names are copied into the Shape, so it stays valid after the scene is released.
      const Shape got = theirs(scene);
      EXPECT_EQ(got.frames, expected.frames) << name << " " << int(encoding);
      EXPECT_EQ(got.meshes, expected.meshes) << name << " " << int(encoding);
      aiReleaseImport(scene);
    }
  }
}

}  // namespace
