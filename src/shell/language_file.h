#pragma once
// Reading one language file ("lang_*.json") of the language table.
#include <picojson.h>

#include <filesystem>
#include <string>
#include <variant>

namespace INTERNATIONAL {

// One JSON file whose root must be an object: its members, or an error text.
using JsonFileResult = std::variant<picojson::object, std::string>;
JsonFileResult load_json_object(const std::filesystem::path& path);

}  // namespace INTERNATIONAL
