#pragma once
// Parses one whole JSON document. The parser throws for a number beyond
// the range of a double ("1e999"); that comes back as an error text like
// any other fault of the text, so a bad file can never end the program.
#include <picojson.h>

#include <stdexcept>
#include <string>

// Empty when the text holds a JSON value; otherwise what is wrong with it.
inline std::string ParseJson(const char* begin, const char* end, picojson::value& out)
{
  std::string error;
  try {
    picojson::parse(out, begin, end, &error);
  } catch (const std::overflow_error&) {
    out = picojson::value();
    return "a number out of range";
  }
  return error;
}
