#pragma once
// The text encodings of the online requests: Base64, URL encoding and URL
// decoding. Texts are bytes; a multi-byte character is escaped byte by byte.
#include <cstddef>
#include <string>
#include <string_view>

// Standard Base64, most significant bit first. With `escape`, "+" and "/"
// come out as "%2b" and "%2f". A CR LF follows every character that brings
// the count of characters written (breaks and escapes included) to a
// multiple of 76; "=" pads the symbols to a multiple of four.
std::string base64_encode(const void* data, std::size_t size, bool escape);

// Reserved characters (; / ? : @ & = + , $ # % < > and the double quote),
// blanks, control characters and every byte from 0x80 up become "%XX" with
// upper-case digits; the rest is copied.
std::string url_encode(std::string_view text);

// "%" and two hexadecimal digits become that byte; anything else, a "%"
// without two digits and "+" included, is copied as it is.
std::string url_decode(std::string_view text);
