/*
 * Gives field tests a device, a fixed camera and the field renderer, and turns short lists of
 * coloured squares into models on disk. A test calls field with its squares; their X text is
 * written out, loaded into a map and kept in maps_ until TearDown releases it. Materials, renderer
 * and shader service are installed for the life of one test, and what was there before is put back
 * afterwards.
 */
#pragma once
// A device with the field renderer installed, and models of coloured squares
// written as text X files with a material text beside them.
#include <string>
#include <vector>

#include "backends/d3d_fixture.h"
#include "backends/shader_device_service.h"
#include "backends/d3d_object.h"
#include "backends/field_map.h"
#include "backends/field_model.h"
#include "backends/material_draw.h"
#include "dungeon/field/field_map.h"
#include "dungeon/field/field_material_hook.h"
#include "dungeon/field/field_renderer.h"
#include "shell/null_services.h"
#include "shell/shell_services.h"

// One square of a test model: its material's name and colour, its centre
// and half size; upright squares face the camera (-z), the others face up.
struct field_square {
  // Written into the X file without quotes, and the name an @material line of the text refers to.
  std::string material;
  float r, g, b;
  float x, y, z;
  // Half the side, so the default makes a square of 2 x 2 units.
  float half = 1.0f;
  bool upright = true;
};

// Writes four corners, two triangles, one normal and one material per square. The list must not be
// empty, because the closing semicolon of each array is written by the last square.
inline std::string field_squares_x(const std::vector<field_square>& squares)
{
  std::string positions, faces, normals, face_normals, indices, materials;
  const size_t n = squares.size();
  for (size_t i = 0; i < n; ++i) {
    const field_square& q = squares[i];
    const float h = q.half;
    for (int k = 0; k < 4; ++k) {
      // The corners run (-h, -h), (-h, h), (h, h), (h, -h), clockwise as seen from the side the
      // normal points to. Direct3D takes that as the front, so another order could get the square
      // culled.
      const float a = (k == 0 || k == 1) ? -h : h, b = (k == 1 || k == 2) ? h : -h;
      const float x = q.x + a, y = q.upright ? q.y + b : q.y, z = q.upright ? q.z : q.z + b;
      positions += std::to_string(x) + ";" + std::to_string(y) + ";" + std::to_string(z) + ";" +
                   ((i + 1 == n && k == 3) ? ";" : ",");
    }
    const size_t v = i * 4;
    // Square 1 starts at vertex 4 and becomes the triangles 4,5,6 and 4,6,7.
    faces += "3;" + std::to_string(v) + "," + std::to_string(v + 1) + "," + std::to_string(v + 2) + ";,3;" +
             std::to_string(v) + "," + std::to_string(v + 2) + "," + std::to_string(v + 3) + ";" +
             (i + 1 == n ? ";" : ",");
    normals += std::string(q.upright ? "0;0;-1;" : "0;1;0;") + (i + 1 == n ? ";" : ",");
    face_normals += "3;" + std::to_string(i) + "," + std::to_string(i) + "," + std::to_string(i) + ";,3;" +
                    std::to_string(i) + "," + std::to_string(i) + "," + std::to_string(i) + ";" +
                    (i + 1 == n ? ";" : ",");
    // Both triangles take material i, so materials follow the order of the squares.
    indices += std::to_string(i) + "," + std::to_string(i) + (i + 1 == n ? ";" : ",");
    materials += "Material " + q.material + " { " + std::to_string(q.r) + ";" + std::to_string(q.g) + ";" +
                 std::to_string(q.b) + ";1;; 1; 0;0;0;; 0;0;0;; }\n";
  }
  return "xof 0303txt 0032\nFrame Root { Mesh Squares { " + std::to_string(n * 4) + "; " + positions + " " +
         std::to_string(n * 2) + "; " + faces + " MeshNormals { " + std::to_string(n) + "; " + normals + " " +
         std::to_string(n * 2) + "; " + face_normals + " } MeshMaterialList { " + std::to_string(n) + "; " +
         std::to_string(n * 2) + "; " + indices + " " + materials + "} } }\n";
}

class FieldFixture : public D3DFixture {
 protected:
  void SetUp() override
  {
    D3DFixture::SetUp();
    // install returns the service it replaces, which TearDown needs to put back.
    previous_device_ = &shell_device().install(shaders_);
    field_material = field_material_inputs();
    const D3DXVECTOR3 eye(0, 0, -10), at(0, 0, 0), up(0, 1, 0);
    D3D_SetLookAt(&eye, &at, &up);
    // From ten units back, the planes at 0.5 and 100 show squares with z from -9.5 to 90.
    D3D_SetPerspective(0.8f, 1280.0f / 720.0f, 0.5f, 100.0f);
    // Unlit but coloured: every material shows its ambient colour.
    dev()->SetRenderState(D3DRS_LIGHTING, TRUE);
    dev()->SetRenderState(D3DRS_AMBIENT, 0xFFFFFFFFu);
  }
  void TearDown() override
  {
    // Maps go first, while the device and the remaining objects they may use still exist.
    for (CFieldMap* map : maps_) map->Release();
    maps_.clear();
    field_pass_hook = {};
    shell_device().install(*previous_device_);
    D3DObject::ReleaseAll();
    D3DFixture::TearDown();
  }
  // A field map loaded from the squares with the material text beside them.
  CFieldMap* field(const std::string& name, const std::vector<field_square>& squares, const std::string& text = "")
  {
    const std::u16string path = write_file(name + ".x", field_squares_x(squares));
    if (!text.empty()) write_file(name + ".txt", text);
    auto* map = new CFieldMap();
    // The fixture keeps the reference, so callers must not release the map they get back.
    maps_.push_back(map);
    const std::unique_ptr<CXFileExtend> parser = load_xfile_extend(path.c_str());
    EXPECT_NE(map->Load(path.c_str(), parser.get(), nullptr, nullptr, false, 0), nullptr) << name;
    return map;
  }
  // Reaches into the mesh of the root frame. The index is not checked, and the reference is good
  // only while the map lives.
  D3DMeshMaterialRecord& record(CFieldMap* map, uint32_t i)
  {
    return static_cast<D3DMesh*>(map->model->object->root->pMeshContainer)->material_records[i];
  }

  std::vector<CFieldMap*> maps_;
  scoped_install<field_materials_t> installed_materials_{field_materials(), field_definition_materials()};
  field_scene_renderer_t renderer_;
  // Declared after renderer_, so it is destroyed first and the installed renderer never outlives
  // its object.
  scoped_install<field_renderer_t> installed_renderer_{field_renderer(), renderer_};
  shader_device_service shaders_;
  device_service* previous_device_ = nullptr;
};
