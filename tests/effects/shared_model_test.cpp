// The shared crush model is taken with its reference under the model
// registry's lock: a model already named is shared with one more reference,
// and one whose last reference is already gone is never handed out.
#include <gtest/gtest.h>

#include "backends/d3d_object.h"
#include "effects/effect_models.h"

using tobiro::effects::load_effect_model;
using tobiro::effects::model_ref;

namespace {

TEST(SharedModelTest, ANamedModelIsSharedWithOneMoreReferenceAndADyingOneIsNot)
{
  auto* shared = new D3DObject();
  ASSERT_TRUE(SUCCEEDED(shared->SetName(u"crush_break")));
  {
    model_ref holder;
    ASSERT_TRUE(load_effect_model(holder, u"crush_break", u"crush_break"));
    EXPECT_EQ(holder.get(), shared);
    EXPECT_EQ(shared->refs, 2);
  }
  EXPECT_EQ(shared->refs, 1);
  shared->refs = 0;  // its last release under way on another thread
  EXPECT_EQ(D3DObject::AcquireByName(u"crush_break"), nullptr);
  EXPECT_EQ(shared->refs, 0);
  shared->refs = 1;
  shared->Release();
  EXPECT_EQ(D3DObject::AcquireByName(u"crush_break"), nullptr);
}

}  // namespace
