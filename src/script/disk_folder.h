#pragma once
// Where the loose files of a logical folder lie on disk.
#include <filesystem>
#include <string_view>

// The folder on disk that holds the loose files of a logical folder.
std::filesystem::path DiskFolder(std::u16string_view logicalFolder);
