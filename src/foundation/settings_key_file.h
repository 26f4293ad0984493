#pragma once
// Where the settings store (settings_store.h) keeps a key.
#include <filesystem>
#include <string_view>

// The file that holds a key, or an empty path when the key path is not one
// the store can hold.
std::filesystem::path settings_key_file(std::u16string_view key_path);
