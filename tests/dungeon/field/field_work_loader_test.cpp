// The floor field assembly's pieces through the 3D layer's load context:
// every piece stays in the layer's model list at its place, although the
// field map keeps only the last one.
#include <gtest/gtest.h>

#include "dungeon/field/field_work_loader.h"
#include "field_fixture.h"
#include "runtime/three_d.h"

namespace tobiro::stratum {
namespace {

class FieldWorkLoaderTest : public FieldFixture {};

TEST_F(FieldWorkLoaderTest, EveryPieceJoinsTheModelListAtItsPlace)
{
  const std::u16string piece = write_file("piece.x", field_squares_x({{"Stone", 0.5f, 0.5f, 0.5f, 0, 0, 0}}));
  core::field_view_t view;
  std::vector<CModel*> models;
  auto* map = new CFieldMap();
  maps_.push_back(map);
  core::field_work_t work{view, map, models};
  field_work_loader loader(work);
  EXPECT_EQ(&loader.settings(), &view.loaded);
  EXPECT_TRUE(loader.exists(piece));
  EXPECT_FALSE(loader.exists(piece + u"x"));

  D3DXMATRIX left, right;
  D3DXMatrixTranslation(&left, -5.0f, 0.0f, 0.0f);
  D3DXMatrixTranslation(&right, 5.0f, 0.0f, 0.0f);
  EXPECT_TRUE(loader.load(piece, left));
  EXPECT_TRUE(loader.load(piece, right));
  ASSERT_EQ(models.size(), 2u);
  EXPECT_EQ(models[0]->refs, 1) << "the map has let the first piece go";
  EXPECT_EQ(models[1]->refs, 2);
  EXPECT_FLOAT_EQ(models[0]->local._41, -5.0f);
  EXPECT_FLOAT_EQ(models[1]->local._41, 5.0f);
  EXPECT_FALSE(loader.load(piece + u"x", right));
  EXPECT_EQ(models.size(), 2u);
  EXPECT_EQ(models[1]->refs, 1);
  for (CModel* model : models) model->Release();
}

}  // namespace
}  // namespace tobiro::stratum
