// JSON sources of FLD tables: the records as an array of objects, and a
// layout that gives the header and the fields of one record:
//   {"magic": "FLD1",          "FLD1" (default), "FLD0", or "none" for a
//                              table without a header
//    "size": 12,               record size in bytes; by default the end of
//                              the last field
//    "fields": [{"name": "id", "type": "i32"},
//               {"name": "name", "type": "char[16]", "offset": 4}, ...]}
// Types: i8 u8 i16 u16 i32 u32 i64 u64 f32 f64, each also as an array
// TYPE[N] taking a JSON array of up to N numbers; char[N] (the text's bytes,
// NUL-padded) and wchar[N] (UTF-16LE, NUL-padded). A field without an
// offset follows the previous one. A field missing from a record is zero; a
// real field accepts the string "nan". Numbers that do not fit their field,
// texts that do not fit and unknown field names are errors.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct fld_json_result_t {
  bool ok = false;
  std::string error;
  std::vector<std::uint8_t> bytes;
};

fld_json_result_t fld_from_json(std::string_view records_json, std::string_view layout_json);
