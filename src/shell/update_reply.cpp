/*
 * Takes the update server's reply apart in two steps: `update_status_is_new` reads the status and
 * hands on the text behind it, which `parse_update_offer` then reads line by line. `rest` is a
 * view into the reply, so the reply must outlive it, while the offer holds copies.
 */
#include "shell/update_reply.h"

#include <array>
#include <charconv>
#include <strings.h>

namespace {

// The values index `kKeys`, so both lists must keep the same order.
enum update_key { key_name, key_major, key_minor, key_revision, key_file, key_exec, key_count };
constexpr std::array<std::string_view, key_count> kKeys = {"name", "major", "minor", "revision", "file", "exec"};

// The key a line sets and its value; false for a line that sets none.
bool split_line(std::string_view line, int& key, std::string_view& value)
{
  for (int k = 0; k < key_count; ++k) {
    const std::string_view name = kKeys[std::size_t(k)];
    // "Major=3" gives key_major and "3"; " major=3" sets nothing, since leading blanks are not
    // skipped.
    if (line.size() < name.size() || strncasecmp(line.data(), name.data(), name.size()) != 0) continue;
    // The first key that matches decides, whatever follows it.
    if (line.size() == name.size() || line[name.size()] != '=') return false;
    key = k;
    value = line.substr(name.size() + 1);
    return true;
  }
  return false;
}

std::uint16_t number_of(std::string_view text)
{
  // `from_chars` does not skip blanks itself. Text without a number, or one too large for a long,
  // leaves 0; larger values keep their low 16 bits, so 65537 becomes 1.
  long value = 0;
  std::size_t at = 0;
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
  std::from_chars(text.data() + at, text.data() + text.size(), value);
  return std::uint16_t(value);
}

}  // namespace

bool update_status_is_new(std::string_view reply, std::string_view* rest)
{
  const std::size_t start = reply.find_first_not_of(" \r\n");
  const std::size_t end = start == std::string_view::npos ? reply.size() : reply.find_first_of(" \r\n", start);
  const std::string_view token =
      start == std::string_view::npos ? std::string_view() : reply.substr(start, end - start);
  // The separator stays in `rest`: "101\nname=x" leaves "\nname=x", whose empty first line the
  // parser skips.
  if (rest) *rest = end == std::string_view::npos ? std::string_view() : reply.substr(end);
  long status = 0;
  // Reading stops at the first character that is no digit: "101a" counts as 101, "1011" does not.
  std::from_chars(token.data(), token.data() + token.size(), status);
  return status == 101;
}

update_offer parse_update_offer(std::string_view rest)
{
  update_offer offer;
  bool named = false, executable = false;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    // A last line without LF keeps its CR.
    if (end != std::string_view::npos && !line.empty() && line.back() == '\r') line.remove_suffix(1);
    int key = 0;
    std::string_view value;
    if (line.empty() || !split_line(line, key, value)) continue;
    switch (key) {
      case key_name:
        // The flag, not an empty string, marks the first line, so an empty "name=" also wins over
        // later ones.
        if (!named) offer.name = std::string(value);
        named = true;
        break;
      case key_major:
        offer.major = number_of(value);
        break;
      case key_minor:
        offer.minor = number_of(value);
        break;
      case key_revision:
        offer.revision = number_of(value);
        break;
      case key_file:
        offer.files.emplace_back(value);
        break;
      case key_exec:
        if (!executable) offer.exec = std::string(value);
        executable = true;
        break;
      default:
        break;
    }
  }
  return offer;
}
