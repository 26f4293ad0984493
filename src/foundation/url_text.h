#pragma once
// Texts made fit for a web request: Base64 and URL encoding. Texts are
// bytes; a character of several bytes is escaped byte by byte.
#include <cstddef>
#include <string>
#include <string_view>

// Standard Base64, most significant bit first. With `escape`, '+' and '/'
// come out as "%2b" and "%2f". A CR LF follows whatever brings the count of
// characters written, breaks and escapes included, to a multiple of 76;
// '=' pads the symbols to a multiple of four.
std::string EncodeBase64Text(std::string_view bytes, bool escape);

// ; / ? : @ & = + , $ # % < > and the double quote, blanks, control
// characters and every byte from 0x80 up become "%XX" with upper-case
// digits; everything else is copied.
std::string UrlEncodeText(std::string_view text);
