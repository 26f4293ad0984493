// Accessories: which slots take one, when it shows, and how it plays its
// animation sets.
#include <gtest/gtest.h>

#include "backends/d3d_object.h"
#include "backends/field_model.h"
#include "puppet/accessory.h"
#include "puppet_fixture.h"
#include "support/demo_data.h"

namespace {

using tobiro::puppet::accessory_list_t;

// Adds to the puppet fixture an accessory list, its attach points and a finder that stands in for
// the puppet's frames.
class AccessoryTest : public PuppetFixture {
 protected:
  void SetUp() override
  {
    // The base fixture is set up first, then the mesh is stored under the name that set() asks
    // for.
    PuppetFixture::SetUp();
    put_text("mesh/pup_arm.x", demo_model("arm"));
  }
  void TearDown() override
  {
    // The accessories go before the base fixture is torn down; left to the destructor, they would
    // outlive it.
    accessories.reset();
    PuppetFixture::TearDown();
  }
  // Sets slot `slot` to "pup_arm" on a puppet whose accessory points are {1, none, 0}.
  void set(uint32_t slot, const std::u16string& name = u"pup_arm")
  {
    tobiro::puppet::set_accessory(accessories, slot, name, &accessory_points, points, find, nullptr);
  }

  std::vector<std::string> points{"HAND", "BACK"};
  // Each slot holds an index into points: slot 0 leads to BACK, slot 1 to nothing and slot 2 to
  // HAND.
  std::vector<uint32_t> accessory_points{1, 0xFFFFFFFF, 0};
  // Only BACK has a frame, two units up. HAND gives null, as for a point the model does not have.
  tobiro::puppet::find_locater_fn find = [](const std::string& point) {
    return point == "BACK" ? fixed_at(0, 2, 0) : nullptr;
  };
  std::unique_ptr<accessory_list_t> accessories;
};

TEST_F(AccessoryTest, OnlyASlotWithAFoundPointTakesAnAccessory)
{
  set(0);
  ASSERT_TRUE(accessories);
  ASSERT_EQ(accessories->size(), 1u);
  ASSERT_TRUE((*accessories)[0]);
  ASSERT_NE((*accessories)[0]->model, nullptr);
  for (uint32_t emptying : {1u, 2u, 7u}) {  // no point; a point without a frame; beyond the points
    set(emptying);
    // A refused slot must not lengthen the list, not even slot 7.
    EXPECT_EQ(accessories->size(), 1u) << emptying;
  }
  set(0, u"");
  // Removal empties the entry but keeps its place, so the size stays 1.
  EXPECT_EQ(accessories->size(), 1u);
  EXPECT_FALSE((*accessories)[0]) << "an empty name removes it";
}

TEST_F(AccessoryTest, ShowsWhileATokenLivesAndOnlyFromTheFrameAfter)
{
  set(0);
  tobiro::puppet::accessory_t& sword = *(*accessories)[0];
  ASSERT_NE(sword.model, nullptr);
  // The accessory shows for as long as one of its tokens lives. It must not own them itself, or
  // the resets below could never hide it.
  auto first = std::make_shared<int>(0), second = std::make_shared<int>(0);
  sword.show({0, 0, 0}, {0, 0, 0}, {1, 1, 1}, first);
  sword.show({0, 0, 0}, {0, 0, 0}, {1, 1, 1}, second);
  EXPECT_EQ(sword.transform, nullptr) << "a plain show sits on the point itself";
  // Reads the flag on the model, which render() is expected to set or clear on each call.
  const auto drawn = [&] { return (sword.model->flags & CModel::FLAG_DRAWN) != 0; };
  sword.render(255);
  EXPECT_TRUE(sword.shown);
  EXPECT_FALSE(drawn()) << "not placed yet";
  sword.render(255);
  EXPECT_TRUE(drawn());
  // The height of 2 comes from the finder's BACK point and shows that the model was placed before
  // it was drawn.
  EXPECT_FLOAT_EQ(sword.model->world._42, 2.0f) << "on the attach point";

  first.reset();
  sword.render(255);
  EXPECT_TRUE(drawn()) << "the second token still holds it";
  sword.render(0);
  EXPECT_FALSE(drawn()) << "a transparent puppet hides it";
  // Two calls are needed: after being hidden, the accessory has to be placed again before it is
  // drawn.
  sword.render(255);
  sword.render(255);
  EXPECT_TRUE(drawn()) << "its token lives: back one frame later";
  second.reset();
  sword.render(255);
  EXPECT_FALSE(drawn());
  EXPECT_FALSE(sword.shown);
}

TEST_F(AccessoryTest, AMissingSetIsLoggedAndTheNextOnePlays)
{
  set(0);
  ASSERT_NE((*accessories)[0]->model, nullptr);
  D3DObject* object = (*accessories)[0]->model->object;
  ASSERT_NE(object->controller, nullptr);
  // Without a file name the log line reads "(no name)", which keeps the expected text independent
  // of the mesh path.
  object->file_name.reset();
  const std::string nope = "NOPE", wave = "WAVE";
  log_lines log;
  // The first name is the set to play now, the second the one to follow. As NOPE does not exist,
  // WAVE must start at once.
  tobiro::puppet::anime_accessory(accessories.get(), 0, &nope, &wave);
  const std::string lines = log.take();
  EXPECT_NE(lines.find("D3DObject::SetAnimation: E_FAIL \"(no name):NOPE\""), std::string::npos) << lines;
  EXPECT_EQ(object->current_set, object->FindAnimationSet("WAVE"));
  // The follower's name is kept although it is already playing.
  EXPECT_EQ(*(*accessories)[0]->next_anime, "WAVE");

  tobiro::puppet::anime_accessory(accessories.get(), 0, nullptr, nullptr);
  EXPECT_EQ(object->event_callback, nullptr) << "nothing to play: the handler goes";
  tobiro::puppet::anime_accessory(accessories.get(), 5, &wave, nullptr);  // no such slot: nothing
}

}  // namespace
