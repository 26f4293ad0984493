/*
 * Logs catalogue requests as entries in one deque and turns them back into text. build, play_se
 * and set_group2 each append one entry, so the deque holds the order across all three kinds. The
 * pointer build returns is the entry's own address, which call_of later matches again without
 * dereferencing it.
 */
#include "effects/recording_catalogue.h"

#include <charconv>
#include <cstdio>

namespace tobiro::effects {
namespace {

// Being a template keeps a float a float: to_chars writes the shortest text that reads back the
// same, so 1.3f prints as 1.3 and not with the extra digits it would show as a double.
template <class T>
std::string number_text(T n)
{
  char buffer[32];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, n);
  return ec == std::errc() ? std::string(buffer, end) : std::string("?");
}

void append(std::string& out, const catalogue_arg& arg)
{
  using type = catalogue_arg::type;
  switch (arg.kind) {
    case type::number:
      out += number_text(arg.number);
      return;
    case type::colour: {
      char buffer[16];
      std::snprintf(buffer, sizeof buffer, "0x%08x", arg.colour);
      out += buffer;
      return;
    }
    case type::point:
      out.append("(").append(number_text(arg.point.x)).append(", ").append(number_text(arg.point.y));
      out.append(", ").append(number_text(arg.point.z)).append(")");
      return;
    case type::text:
      out.append("'").append(arg.text).append("'");
      return;
    case type::block:
      out += "block";
      return;
    case type::derived:
      out += "~";
      return;
  }
}

}  // namespace

catalogue_result recording_catalogue::build(const catalogue_call& call)
{
  // A deque leaves its elements in place when it grows at the end, so addresses handed out earlier
  // stay valid; a vector would move them.
  recorded_entry& entry = entries_.emplace_back();
  entry.name = call.name;
  entry.args.assign(call.args.begin(), call.args.end());
  // The entry's address stands for the effect the call made; nobody reads
  // through it, it only lets a test tell which call's effect came back.
  return {.effect = reinterpret_cast<CEffect*>(&entries_.back())};
}

void recording_catalogue::play_se(std::string_view name, int volume_percent, double delay)
{
  recorded_entry& entry = entries_.emplace_back();
  entry.what = recorded_entry::type::sound;
  entry.name = name;
  entry.volume = volume_percent;
  entry.delay = delay;
}

void recording_catalogue::set_group2(bool raised)
{
  // Each request is logged, even one that repeats the current state.
  recorded_entry& entry = entries_.emplace_back();
  entry.what = recorded_entry::type::group2;
  entry.raised = raised;
}

std::vector<std::string> recording_catalogue::call_names() const
{
  // Other kinds of entry are skipped, so a position in this list need not be the same position in
  // entries().
  std::vector<std::string> names;
  for (const recorded_entry& e : entries_) {
    if (e.what == recorded_entry::type::call) names.push_back(e.name);
  }
  return names;
}

std::vector<std::string> recording_catalogue::sound_names() const
{
  std::vector<std::string> names;
  for (const recorded_entry& e : entries_) {
    if (e.what == recorded_entry::type::sound) names.push_back(e.name);
  }
  return names;
}

const recorded_entry* recording_catalogue::call_of(const CEffect* effect) const
{
  // A null effect matches no entry. Pointers from before clear() must not be looked up, as a new
  // entry may reuse the address.
  for (const recorded_entry& e : entries_) {
    if (reinterpret_cast<const CEffect*>(&e) == effect) return &e;
  }
  return nullptr;
}

std::string describe(const recorded_entry& entry)
{
  switch (entry.what) {
    case recorded_entry::type::call: {
      std::string line = entry.name;
      line += '(';
      // A call without arguments still gets its brackets, as in name().
      for (std::size_t i = 0; i < entry.args.size(); ++i) {
        if (i) line += ", ";
        append(line, entry.args[i]);
      }
      line += ')';
      return line;
    }
    case recorded_entry::type::sound: {
      std::string line = "play_se ";
      line.append(entry.name).append(" volume ").append(number_text(entry.volume));
      line.append(" delay ").append(number_text(entry.delay));
      return line;
    }
    case recorded_entry::type::group2:
      return entry.raised ? "group2 on" : "group2 off";
  }
  return {};
}

}  // namespace tobiro::effects
