/*
 * Keeps one optional account behind a mutex; readers get a copy made under the lock, so a later
 * replacement cannot change it.
 */
#include "foundation/user_account.h"

#include <mutex>

namespace {
std::mutex g_lock;
std::optional<user_account>& account()
{
  static std::optional<user_account> value;
  return value;
}
}  // namespace

std::optional<user_account> current_user_account()
{
  std::lock_guard guard(g_lock);
  return account();
}

void set_user_account(std::optional<user_account> value)
{
  std::lock_guard guard(g_lock);
  account() = std::move(value);
}
