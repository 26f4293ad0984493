// JSON sources of tdx documents. The root is an array or an object. Plain
// JSON values map as follows: null, true, false and strings as themselves;
// an integer literal as a signed integer (smallest width); any other number
// as the writer's double (written as an integer or a 32-bit real when that
// is exact). Where JSON cannot say the type, an object with one member whose
// key begins with "$" gives it:
//   {"$uint": 4294967295}   unsigned integer (a decimal string is accepted
//                           for values above the signed 64-bit range)
//   {"$float": 0.1}         32-bit real, 4 bytes
//   {"$double": 0.5}        64-bit real, 8 bytes
//   {"$binary": "0a1bff"}   byte string, in hexadecimal
// Object members keep their order; a repeated key is written as it stands.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct tdx_json_result_t {
  bool ok = false;
  std::string error;
  std::vector<std::uint8_t> bytes;
};

tdx_json_result_t tdx_from_json(std::string_view json);
