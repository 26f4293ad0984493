#pragma once
// Reading the JSON documents of the animated characters: members and
// elements of the expected kind, anything else counting as absent.
#include <picojson.h>

#include "platform/json_parse.h"

#include <cmath>
#include <string>

// The member of an object, or null when the value is no object or lacks it.
inline const picojson::value* JsonMember(const picojson::value* value, const char* key)
{
  if (!value || !value->is<picojson::object>()) return nullptr;
  const picojson::object& object = value->get<picojson::object>();
  const auto it = object.find(key);
  return it == object.end() ? nullptr : &it->second;
}

inline const picojson::array* JsonArray(const picojson::value* value)
{
  return value && value->is<picojson::array>() ? &value->get<picojson::array>() : nullptr;
}

// A finite number, or false.
inline bool JsonNumber(const picojson::value* value, double& out)
{
  if (!value || !value->is<double>()) return false;
  const double number = value->get<double>();
  if (!std::isfinite(number)) return false;
  out = number;
  return true;
}

inline double JsonNumberOr(const picojson::value* value, double fallback)
{
  double number = fallback;
  return JsonNumber(value, number) ? number : fallback;
}

inline std::string JsonTextOr(const picojson::value* value, const char* fallback)
{
  return value && value->is<std::string>() ? value->get<std::string>() : std::string(fallback);
}

// Parses a whole document; false for text that is not JSON.
inline bool JsonParse(const void* bytes, size_t size, picojson::value& out)
{
  const char* text = static_cast<const char*>(bytes);
  return ParseJson(text, text + size, out).empty();
}
