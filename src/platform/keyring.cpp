#include "platform/keyring.h"

#include "platform/product_identity.h"

#include <libsecret/secret.h>

namespace {

const SecretSchema* account_schema()
{
  static const SecretSchema schema = {"com.TallimoWorks.Account",
                                      SECRET_SCHEMA_NONE,
                                      {{"product", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                       {"user", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                       {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
                                      0,
                                      nullptr,
                                      nullptr,
                                      nullptr,
                                      nullptr,
                                      nullptr,
                                      nullptr,
                                      nullptr};
  return &schema;
}

bool read_item(SecretRetrievable* item, std::string& user, std::string& password)
{
  GHashTable* attributes = secret_retrievable_get_attributes(item);
  const auto* name = attributes ? static_cast<const char*>(g_hash_table_lookup(attributes, "user")) : nullptr;
  if (name) user = name;
  if (attributes) g_hash_table_unref(attributes);
  GError* error = nullptr;
  SecretValue* secret = secret_retrievable_retrieve_secret_sync(item, nullptr, &error);
  if (error) g_error_free(error);
  if (!secret) return false;
  const char* text = secret_value_get_text(secret);
  if (text) password = text;
  secret_value_unref(secret);
  return text && !user.empty();
}

}  // namespace

bool lookup_keyring_account(std::string& user, std::string& password)
{
  user.clear();
  password.clear();
  GHashTable* attributes = secret_attributes_build(account_schema(), "product", kProductCode, nullptr);
  GError* error = nullptr;
  GList* items = secret_password_searchv_sync(account_schema(), attributes, SECRET_SEARCH_NONE, nullptr, &error);
  g_hash_table_unref(attributes);
  if (error) g_error_free(error);
  const bool found = items && read_item(static_cast<SecretRetrievable*>(items->data), user, password);
  g_list_free_full(items, g_object_unref);
  if (!found) {
    user.clear();
    password.clear();
  }
  return found;
}
