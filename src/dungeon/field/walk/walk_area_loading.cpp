// Reading a walk-area file: the first mesh of a model file (depth first
// through its frames, without the frames' transforms), its polygons cut into
// fans of triangles and its material list.
#include <string>

#include "dungeon/field/walk/walk_area.h"
#include "foundation/file_layer.h"
#include "foundation/log.h"
#include "foundation/utf_text.h"
#include "platform/hresult.h"
#include "platform/xfile_format.h"

namespace {

// A reference stands for its target. One without a target is returned as it is, so callers match
// on the reference node's own type.
const xfile::Node& resolved(const xfile::Node& n) { return n.reference && n.target ? *n.target : n; }

const xfile::Node* first_mesh(const std::vector<std::unique_ptr<xfile::Node>>& nodes)
{
  for (const auto& ptr : nodes) {
    const xfile::Node& n = resolved(*ptr);
    if (n.type == "Mesh") return &n;
    if (n.type == "Frame")
      if (const xfile::Node* inner = first_mesh(n.children)) return inner;
  }
  return nullptr;
}

bool read_material(const xfile::Node& node, WalkMaterial* out)
{
  xfile::DataCursor c(node.data.data(), node.data.size());
  if (!c.flt(&out->diffuse.r) || !c.flt(&out->diffuse.g) || !c.flt(&out->diffuse.b) || !c.flt(&out->diffuse.a))
    return false;
  // Later texture children overwrite earlier ones; a material without one keeps an empty texture
  // name.
  for (const auto& child : node.children)
    if (resolved(*child).type == "TextureFilename") {
      const xfile::Node& t = resolved(*child);
      xfile::DataCursor tc(t.data.data(), t.data.size());
      tc.string(&out->texture);
    }
  return true;
}

bool read_mesh(const xfile::Node& node, WalkMesh* out)
{
  xfile::DataCursor c(node.data.data(), node.data.size());
  uint32_t vertex_count = 0, face_count = 0;
  // Twelve bytes per vertex, multiplied in 64 bits so that a huge count cannot wrap. This check
  // keeps the resize bounded by the data and lets the float reads below go untested.
  if (!c.dword(&vertex_count) || uint64_t(vertex_count) * 12 > c.left()) return false;
  out->positions.resize(vertex_count);
  for (auto& p : out->positions) c.flt(&p.x), c.flt(&p.y), c.flt(&p.z);
  if (!c.dword(&face_count) || uint64_t(face_count) * 4 > c.left()) return false;
  for (uint32_t f = 0; f < face_count; ++f) {
    uint32_t n = 0;
    if (!c.dword(&n) || uint64_t(n) * 4 > c.left()) return false;
    std::vector<uint32_t> polygon(n);
    for (uint32_t& i : polygon) c.dword(&i);
    // Fans around corner 0: a quad 0 1 2 3 gives 0 1 2 and 0 2 3. Polygons with fewer than three
    // corners add no triangle, and writing k + 1 < n keeps n = 0 from wrapping as n - 1 would.
    for (uint32_t k = 1; k + 1 < n; ++k)
      out->indices.insert(out->indices.end(), {polygon[0], polygon[k], polygon[k + 1]});
  }
  for (const auto& child_ptr : node.children) {
    const xfile::Node& child = resolved(*child_ptr);
    if (child.type != "MeshMaterialList") continue;
    for (const auto& m : child.children)
      if (resolved(*m).type == "Material") {
        WalkMaterial material;
        if (!read_material(resolved(*m), &material)) return false;
        out->materials.push_back(std::move(material));
      }
  }
  return true;
}

}  // namespace

bool ReadWalkMesh(const uint8_t* bytes, size_t size, WalkMesh* out)
{
  xfile::Document doc;
  xfile::TemplateRegistry templates;
  std::string error;
  const xfile::Node* node = nullptr;
  *out = WalkMesh();
  // The found node lives inside doc, so its data is copied into out before doc goes out of scope.
  return xfile::parse(bytes, size, templates, &doc, &error) && (node = first_mesh(doc.objects)) &&
         read_mesh(*node, out);
}

HRESULT Collision_Load(Collision** out, const char16_t* path)
{
  const char* prefix = "Collision_Load: ";
  if (out) *out = nullptr;
  // Creation already puts the area on the live list with one reference, so each failure path below
  // has to release it.
  Collision* c = Collision_Create();
  std::size_t size = 0;
  const loaded_block bytes = path ? read_data_file(path, &size) : loaded_block();
  if (!bytes.data()) {
    debug_log("Collision: %s: loading error. %s", prefix, path ? u16_to_utf8(path).c_str() : "");
    Collision_Release(c);
    return E_FAIL;
  }
  WalkMesh mesh;
  const HRESULT hr = ReadWalkMesh(bytes.data(), size, &mesh) ? SetCollisionFromMesh(c, mesh) : E_FAIL;
  if (FAILED(hr)) {
    Collision_Release(c);
    debug_log("Collision: %s: %s", prefix, HresultName(hr));
    return hr;
  }
  c->name = path;
  // Only a fully built area becomes current, so a failed load leaves the former one in place.
  SetCurrentCollision(c);
  // Without `out` the walk area lives on as the current one.
  if (out) *out = c;
  return S_OK;
}
