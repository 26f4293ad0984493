/*
 * Checks that a zero offset gives the shared identity matrix and other offsets a new, 16-byte
 * aligned one.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "backends/graphics_defaults.h"
#include "backends/translation_matrix.h"

namespace {

TEST(TranslationMatrix, IdentitySharedOtherwiseNew)
{
  EXPECT_EQ(make_translation_matrix(0, 0).get(), tobiro::graphic::identity_matrix().get());
  // -0.0f compares equal to 0, so it must not lead to a new matrix.
  EXPECT_EQ(make_translation_matrix(0, 0).get(), make_translation_matrix(-0.0f, 0).get());

  const auto a = make_translation_matrix(1, 0);
  const auto b = make_translation_matrix(1, 0);
  EXPECT_NE(a.get(), b.get());
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(a.get()) % 16, 0u);
  const auto m = make_translation_matrix(3, -2);
  EXPECT_EQ(m->_41, 3.0f);
  EXPECT_EQ(m->_42, -2.0f);
  EXPECT_EQ(m->_43, 0.0f);
  EXPECT_EQ(m->_11, 1.0f);
  EXPECT_EQ(m->_44, 1.0f);
  EXPECT_EQ(m->_12, 0.0f);
}

}  // namespace
