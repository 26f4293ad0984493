/*
 * Checks what a cloned puppet handle shares with its source and what it gets for itself, and how a
 * handle behaves when its model cannot be loaded.
 */
#include "puppet/puppet.h"

#include <gtest/gtest.h>

#include "puppet/holder.h"
#include "puppet/locater.h"

namespace tobiro::puppet {
namespace {

TEST(PuppetHandle, ACloneSharesTokensAndFactorsButNotItsOrder)
{
  puppet_t source(nullptr, 'X', u"NOBODY", 1.0f, 0, true);
  EXPECT_EQ(source.raw->order, implement_t::puppet_order);
  EXPECT_EQ(source.raw->owner, &source);
  ASSERT_TRUE(source.raw->stand_token && source.raw->basic_token);
  // The factor counts while fade is held. The clone refers to the same factor, so dropping fade
  // after cloning lifts the clone's opacity from 0.5 back to 1 at its next evaluation.
  auto fade = source.add_alpha(0.5);

  const auto copy = source.clone();
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->raw->order, 0);
  EXPECT_EQ(copy->raw->owner, copy.get());
  EXPECT_EQ(copy->raw->stand_token, source.raw->stand_token);
  EXPECT_EQ(copy->raw->invert_version, 0u);
  copy->raw->evaluate_factors();
  EXPECT_EQ(copy->raw->opacity, 0.5f);
  fade.reset();
  copy->raw->evaluate_factors();
  EXPECT_EQ(copy->raw->opacity, 1.0f);
}

TEST(PuppetHandle, AModelThatDoesNotLoadStaysSilentAndCannotBeCloned)
{
  puppet_t model(nullptr, kind_model, u"NO_SUCH_MODEL", 1.0f, 0, true);
  EXPECT_FALSE(model.play("ATTACK", face_ex{}, 0.0).started);
  // With no model there is nothing to copy, and clone returns null.
  EXPECT_FALSE(model.clone());
}

}  // namespace
}  // namespace tobiro::puppet
