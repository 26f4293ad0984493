/*
 * Turns the battle memories of the player and of AI units into flat arrays and back. Values carry
 * no names, only positions, so each writer and its reader must go through the fields in the same
 * order: write_pc_memory with read_pc_memory, write_ai_memory with read_ai_fields. A null stands
 * in for an absent part so that the values after it keep their places. The readers fill a newly
 * made memory and normalise tri_value, and the AI reader then advances generators by the clock in
 * memory_clock(). rules_memory_backup() offers the four functions through the unit side's
 * interface.
 */
#include "battle/logic/memory_backup.h"

#include <cmath>

#include "battle/unit/battle_memory.h"
#include "battle/unit/unit_stream.h"
#include "game_data/store/random_draws.h"
#include "platform/clock.h"
#include "tlib/tdx_format.h"
#include "tlib/tdx_value.h"
#include "tlib/tdx_writer.h"
#include "foundation/null_object_slot.h"
#include "foundation/slot_listing.h"

namespace tobiro::battle::logic {

namespace {

// Inserting or moving a value shifts the ones after it, so a change of layout needs another number
// here.
constexpr std::int32_t format_version = 1;

// -- writing

void put_int_as_uint(tdx_writer_t& w, std::int32_t v)
{
  // The width follows the signed range so that a reader can sign-extend.
  const unsigned sc = v == 0 ? 0 : (v >= -128 && v <= 127) ? 1 : (v >= -32768 && v <= 32767) ? 2 : 3;
  // -5 gets size class 1, but 200 gets class 2: it would fit an unsigned byte, yet read back
  // through int8_t it would turn negative.
  w.put_tag(tdx_type_uint, sc);
  w.put_field(static_cast<std::uint32_t>(v), sc);
}

void put_u64(tdx_writer_t& w, const generator_t& g)
{
  // The size class is fixed at 4 whatever the value, so the generator's whole 64-bit state goes
  // out.
  w.put_tag(tdx_type_uint, 4);
  w.put_field(g.value(), 4);
}

void put_optional_u64(tdx_writer_t& w, const generator_t* g)
{
  if (g)
    put_u64(w, *g);
  else
    tdx_writer_put_null(w);
}

void put_queue(tdx_writer_t& w, const std::deque<std::int32_t>& queue)
{
  tdx_writer_t a = tdx_writer_child_array(w);
  for (const std::int32_t v : queue) put_int_as_uint(a, v);
  tdx_writer_end(a);
}

// -- reading: each reader leaves the field as it is when the value does not
// decode as its kind.

using elements_t = tdx_value_t::array_t;

bool is_null(const tdx_value_t& v)
{
  return v.is_slice() && v.tag() < v.buffer_end() && tdx_tag_type(*v.tag()) == tdx_type_null;
}

bool read_int(const tdx_value_t& v, std::int32_t& out)
{
  if (!v.is_slice()) return false;
  const auto r = tdx_read_int32(v.tag(), v.buffer_end(), v.string_table());
  if (r.valid) out = r.value;
  return r.valid;
}

bool read_uint(const tdx_value_t& v, std::uint32_t& out)
{
  if (!v.is_slice()) return false;
  const auto r = tdx_read_uint32(v.tag(), v.buffer_end(), v.string_table(), false);
  if (r.valid) out = r.value;
  return r.valid;
}

// For signed fields written through a cast to unsigned: -1 goes out as 4294967295 and the cast
// here brings back -1.
bool read_uint(const tdx_value_t& v, std::int32_t& out)
{
  std::uint32_t u = 0;
  if (!read_uint(v, u)) return false;
  out = static_cast<std::int32_t>(u);
  return true;
}

// A signed value written with an unsigned tag of its signed width.
bool read_int_as_uint(const tdx_value_t& v, std::int32_t& out)
{
  // Any tag other than unsigned is read as an ordinary signed integer.
  if (!v.is_slice() || v.tag() >= v.buffer_end() || tdx_tag_type(*v.tag()) != tdx_type_uint) return read_int(v, out);
  const auto r = tdx_read_uint64(v.tag(), v.buffer_end(), v.string_table());
  if (!r.valid) return false;
  // The size class tells which bit is the sign: 0xFB in class 1 becomes -5, while the same value
  // in class 2 stays 251.
  switch (tdx_tag_size_class(*v.tag())) {
    case 1:
      out = static_cast<std::int8_t>(r.value);
      break;
    case 2:
      out = static_cast<std::int16_t>(r.value);
      break;
    default:
      out = static_cast<std::int32_t>(r.value);
  }
  return true;
}

void read_bool(const tdx_value_t& v, bool& out)
{
  if (!v.is_slice()) return;
  if (const auto b = tdx_read_bool(v.tag(), v.buffer_end(), v.string_table()); b.valid) {
    out = b.value;
    return;
  }
  // A number is accepted in place of a bool, and any value but 0 counts as true.
  if (std::int32_t n = 0; read_int(v, n)) out = n != 0;
}

bool read_u64(const tdx_value_t& v, generator_t& g)
{
  // A null counts as a failure, and g is set only on success, so the caller decides what replaces
  // an unreadable state.
  if (!v.is_slice() || is_null(v)) return false;
  const auto r = tdx_read_uint64(v.tag(), v.buffer_end(), v.string_table());
  if (r.valid) g.set(r.value);
  return r.valid;
}

// A generator element that does not decode starts from the units' default
// high word, never from an all-zero state.
generator_t unreadable_generator()
{
  generator_t g;
  g.words[1] = unit::default_stream().words[1];
  return g;
}

void read_generator(const tdx_value_t& v, generator_t& g)
{
  if (!read_u64(v, g)) g = unreadable_generator();
}

// Appends to what the queue already holds. An element that does not decode becomes -1 and keeps
// its place: 4, unreadable, 7 gives 4, -1, 7, or just 4, 7 with skip_unset, which also drops a
// stored -1.
void read_queue(const tdx_value_t& v, std::deque<std::int32_t>& queue, bool skip_unset)
{
  const elements_t* a = v.array();
  if (!a) return;
  for (const tdx_value_t& e : *a) {
    std::int32_t n = -1;
    if (!read_int_as_uint(e, n)) n = -1;
    if (skip_unset && n == -1) continue;
    queue.push_back(n);
  }
}

// Walks the array in order; past its end every element reads as missing.
class element_reader_t {
 public:
  // Only iterators are kept, so the array has to outlive the reader.
  explicit element_reader_t(const elements_t& elements) : position_(elements.begin()), end_(elements.end()) {}
  const tdx_value_t& next()
  {
    // Static because a reference to it is returned.
    static const tdx_value_t missing;
    return position_ != end_ ? *position_++ : missing;
  }
  // A null empties the generator, a number makes or sets it, anything else
  // leaves it.
  void next_shared(std::shared_ptr<generator_t>& holder)
  {
    // Works on the iterators rather than on one value; the fields after it line up only when
    // exactly one element is consumed.
    Xorshift::read_optional_xorshift_state(holder, position_, end_);
  }

 private:
  Xorshift::tdx_element_iterator_t position_;
  Xorshift::tdx_element_iterator_t end_;
};

// Only the sign survives: 1 becomes 2, -7 becomes -2 and 0 stays 0.
std::int32_t normalised_tri(std::int32_t v) { return v > 0 ? 2 : v < 0 ? -2 : 0; }

// The version check of both arrays: the values after it are read only for
// format 1.
const elements_t* versioned(const tdx_value_t& saved)
{
  const elements_t* a = saved.array();
  if (!a || a->empty()) return nullptr;
  return a;
}

bool is_current_format(const elements_t& a)
{
  std::int32_t version = 0;
  return read_int(a.front(), version) && version == format_version;
}

// Each generator skips a small number of draws that depends on its own modulus. At 12.5 seconds t
// is 125, so rng0 skips 8, rng1 11, rng2 10, rng3 9 and extra_rng 4. shared_rng and the generator
// in extra_state are left as restored.
void stir_by_clock(ai_t& ai)
{
  const double seconds = memory_clock()->seconds() * 10.0;
  // The bounds keep the conversion to an integer defined; a NaN fails both comparisons and gives
  // 0, which skips nothing.
  const std::int64_t t = seconds >= 0.0 && seconds < 9.0e18 ? static_cast<std::int64_t>(seconds) : 0;
  ai.rng0.discard(std::uint64_t(t % 13));
  ai.rng1.discard(std::uint64_t(t % 19));
  ai.rng2.discard(std::uint64_t(t % 23));
  ai.rng3.discard(std::uint64_t(t % 29));
  if (ai.extra_rng) ai.extra_rng->discard(std::uint64_t(t % 11));
}

// Each in.next() uses up one element even when its value does not decode, so one bad value does
// not disturb the fields after it. The sequence has to mirror write_ai_memory line by line.
void read_ai_fields(element_reader_t& in, ai_t& ai)
{
  read_bool(in.next(), ai.route_fresh);
  read_int(in.next(), ai.counter);
  read_bool(in.next(), ai.busy);
  read_bool(in.next(), ai.ai_flag1);
  read_int_as_uint(in.next(), ai.mark);
  read_generator(in.next(), ai.rng0);
  read_generator(in.next(), ai.rng1);
  read_queue(in.next(), ai.ai_queue, false);
  read_queue(in.next(), ai.queue, false);
  read_generator(in.next(), ai.rng2);
  // Unlike the other generators, this one may be absent: null removes it, and so does a value that
  // does not decode, instead of falling back to the default high word. A missing element leaves it
  // alone.
  if (const tdx_value_t& e = in.next(); is_null(e)) {
    ai.extra_rng.reset();
  } else if (e.is_slice()) {
    generator_t g;
    if (read_u64(e, g))
      ai.extra_rng = std::make_unique<generator_t>(g);
    else
      ai.extra_rng.reset();
  }
  read_bool(in.next(), ai.ai_flag3);
  read_bool(in.next(), ai.ai_flag2);
  read_bool(in.next(), ai.has_ended_turn);
  read_int(in.next(), ai.ai_value2);
  read_int(in.next(), ai.ai_value3);
  read_int(in.next(), ai.ai_value1);
  read_int(in.next(), ai.ai_value4);
  read_int(in.next(), ai.ai_value5);
  read_bool(in.next(), ai.ai_flag4);
  read_int(in.next(), ai.ai_value7);
  read_int(in.next(), ai.ai_value6);
  read_bool(in.next(), ai.ai_flag5);
  read_bool(in.next(), ai.ai_flag6);
  read_int(in.next(), ai.tri_value);
  // The writer puts null here when there is no extra state, and then the field is left alone. An
  // array always creates one, however short: an empty array gives the fallback generator and the
  // value 0.
  if (const elements_t* extra = in.next().array()) {
    auto state = std::make_unique<extra_state_t>();
    state->generator = unreadable_generator();
    if (!extra->empty()) read_generator((*extra)[0], state->generator);
    if (extra->size() < 2 || !read_int((*extra)[1], state->value)) state->value = 0;
    ai.extra_state = std::move(state);
  }
  read_int(in.next(), ai.ai_value8);
  read_bool(in.next(), ai.ai_flag7);
  read_int(in.next(), ai.ai_value10);
  read_uint(in.next(), ai.ai_value11);
  in.next_shared(ai.shared_rng);
  read_generator(in.next(), ai.rng3);
  read_int(in.next(), ai.uses_a);
  read_bool(in.next(), ai.ai_flag8);
  read_uint(in.next(), ai.ai_value14);
  // Unset entries are dropped for this queue only; the writer stores it as null when it is empty.
  read_queue(in.next(), ai.ai_queue2, true);
  read_int(in.next(), ai.uses_b);
  read_int(in.next(), ai.route_reset_turn);
  read_uint(in.next(), ai.route_reset_seen);
  read_int_as_uint(in.next(), ai.ai_value9);
  read_uint(in.next(), ai.ai_value12);
  read_uint(in.next(), ai.ai_value13);
  read_bool(in.next(), ai.ids_valid);
  // Zeros and unreadable elements are left out. ids_valid was read just before but is not
  // consulted here, because the writer already stores null when it is false.
  if (const elements_t* ids = in.next().array()) {
    for (const tdx_value_t& e : *ids)
      if (std::int32_t n = 0; read_int(e, n) && n != 0) ai.ids.insert(n);
  }
  read_uint(in.next(), ai.ai_value15);
  read_uint(in.next(), ai.ai_value16);
  // Six values in the writer's order: second, third, first of target_a, then the same of target_b.
  // In a shorter array the remaining members keep their initial values.
  if (const elements_t* t = in.next().array()) {
    const auto word = [&](std::size_t i) -> const tdx_value_t& {
      static const tdx_value_t missing;
      return i < t->size() ? (*t)[i] : missing;
    };
    read_int(word(0), ai.target_a.second);
    read_uint(word(1), ai.target_a.third);
    read_int_as_uint(word(2), ai.target_a.first);
    read_int(word(3), ai.target_b.second);
    read_uint(word(4), ai.target_b.third);
    read_int_as_uint(word(5), ai.target_b.first);
  }
  read_uint(in.next(), ai.ai_value17);
}

// Stateless adapter: the unit side calls it through the interface, and the work is done by the
// free functions.
class rules_backup_t final : public unit::memory_backup_t {
 public:
  void write_pc(tdx_writer_t& array, const pc_t& pc) override { write_pc_memory(array, pc); }
  void write_ai(tdx_writer_t& array, const ai_t& ai) override { write_ai_memory(array, ai); }
  std::shared_ptr<pc_t> read_pc(const tdx_value_t& saved) override { return read_pc_memory(saved); }
  std::shared_ptr<ai_t> read_ai(const tdx_value_t& saved) override { return read_ai_memory(saved); }
};

}  // namespace

// Writes straight into the caller's array and does not end it; only the nested arrays are opened
// and ended here.
void write_pc_memory(tdx_writer_t& w, const pc_t& pc)
{
  tdx_writer_put_int(w, format_version);
  tdx_writer_put_bool(w, pc.route_fresh);
  tdx_writer_put_int(w, pc.counter);
  tdx_writer_put_bool(w, pc.pc_flag);
  put_queue(w, pc.queue);
  tdx_writer_put_bool(w, pc.has_ended_turn);
  put_int_as_uint(w, pc.pc_value);
  put_optional_u64(w, pc.shared_rng.get());
  tdx_writer_put_int(w, pc.route_reset_turn);
  tdx_writer_put_uint(w, static_cast<std::uint32_t>(pc.route_reset_seen));
  tdx_writer_put_int(w, pc.tri_value);
}

void write_ai_memory(tdx_writer_t& w, const ai_t& ai)
{
  tdx_writer_put_int(w, format_version);
  tdx_writer_put_bool(w, ai.route_fresh);
  tdx_writer_put_int(w, ai.counter);
  tdx_writer_put_bool(w, ai.busy);
  tdx_writer_put_bool(w, ai.ai_flag1);
  put_int_as_uint(w, ai.mark);
  put_u64(w, ai.rng0);
  put_u64(w, ai.rng1);
  put_queue(w, ai.ai_queue);
  put_queue(w, ai.queue);
  put_u64(w, ai.rng2);
  put_optional_u64(w, ai.extra_rng.get());
  tdx_writer_put_bool(w, ai.ai_flag3);
  tdx_writer_put_bool(w, ai.ai_flag2);
  tdx_writer_put_bool(w, ai.has_ended_turn);
  tdx_writer_put_int(w, ai.ai_value2);
  tdx_writer_put_int(w, ai.ai_value3);
  tdx_writer_put_int(w, ai.ai_value1);
  tdx_writer_put_int(w, ai.ai_value4);
  tdx_writer_put_int(w, ai.ai_value5);
  tdx_writer_put_bool(w, ai.ai_flag4);
  tdx_writer_put_int(w, ai.ai_value7);
  tdx_writer_put_int(w, ai.ai_value6);
  tdx_writer_put_bool(w, ai.ai_flag5);
  tdx_writer_put_bool(w, ai.ai_flag6);
  tdx_writer_put_int(w, ai.tri_value);
  // Either branch writes exactly one element, which keeps ai_value8 and what follows in position.
  if (ai.extra_state) {
    tdx_writer_t a = tdx_writer_child_array(w);
    put_u64(a, ai.extra_state->generator);
    tdx_writer_put_int(a, ai.extra_state->value);
    tdx_writer_end(a);
  } else {
    tdx_writer_put_null(w);
  }
  tdx_writer_put_int(w, ai.ai_value8);
  tdx_writer_put_bool(w, ai.ai_flag7);
  tdx_writer_put_int(w, ai.ai_value10);
  tdx_writer_put_uint(w, ai.ai_value11);
  put_optional_u64(w, ai.shared_rng.get());
  put_u64(w, ai.rng3);
  tdx_writer_put_int(w, ai.uses_a);
  tdx_writer_put_bool(w, ai.ai_flag8);
  tdx_writer_put_uint(w, ai.ai_value14);
  if (ai.ai_queue2.empty())
    tdx_writer_put_null(w);
  else
    put_queue(w, ai.ai_queue2);
  tdx_writer_put_int(w, ai.uses_b);
  tdx_writer_put_int(w, ai.route_reset_turn);
  tdx_writer_put_uint(w, static_cast<std::uint32_t>(ai.route_reset_seen));
  put_int_as_uint(w, ai.ai_value9);
  tdx_writer_put_uint(w, ai.ai_value12);
  tdx_writer_put_uint(w, ai.ai_value13);
  tdx_writer_put_bool(w, ai.ids_valid);
  // Ids held while ids_valid is false are not saved.
  if (!ai.ids_valid || ai.ids.empty()) {
    tdx_writer_put_null(w);
  } else {
    tdx_writer_t a = tdx_writer_child_array(w);
    for (const std::int32_t id : ai.ids) tdx_writer_put_int(a, id);
    tdx_writer_end(a);
  }
  tdx_writer_put_uint(w, ai.ai_value15);
  tdx_writer_put_uint(w, static_cast<std::uint32_t>(ai.ai_value16));
  // second is -1 in both targets when there is nothing to store, and their other members are then
  // dropped. If only one is set, both are still written, so the reader can rely on fixed
  // positions.
  if (ai.target_a.second == -1 && ai.target_b.second == -1) {
    tdx_writer_put_null(w);
  } else {
    tdx_writer_t a = tdx_writer_child_array(w);
    for (const triple_t* t : {&ai.target_a, &ai.target_b}) {
      tdx_writer_put_int(a, t->second);
      tdx_writer_put_uint(a, static_cast<std::uint32_t>(t->third));
      put_int_as_uint(a, t->first);
    }
    tdx_writer_end(a);
  }
  tdx_writer_put_uint(w, static_cast<std::uint32_t>(ai.ai_value17));
}

std::shared_ptr<pc_t> read_pc_memory(const tdx_value_t& saved)
{
  const elements_t* a = versioned(saved);
  if (!a) return nullptr;
  auto pc = std::make_shared<pc_t>();
  pc->loading = true;
  // With another version the memory is still returned, holding its initial values; null is kept
  // for a value that is no array or an empty one.
  if (is_current_format(*a)) {
    element_reader_t in(*a);
    // Steps over the version, which was checked through front() without moving this reader.
    in.next();
    read_bool(in.next(), pc->route_fresh);
    read_int(in.next(), pc->counter);
    read_bool(in.next(), pc->pc_flag);
    read_queue(in.next(), pc->queue, false);
    read_bool(in.next(), pc->has_ended_turn);
    read_int_as_uint(in.next(), pc->pc_value);
    in.next_shared(pc->shared_rng);
    read_int(in.next(), pc->route_reset_turn);
    read_uint(in.next(), pc->route_reset_seen);
    read_int(in.next(), pc->tri_value);
  }
  // Outside the version check, so that tri_value is -2, 0 or 2 in every memory returned.
  pc->tri_value = normalised_tri(pc->tri_value);
  pc->loading = false;
  return pc;
}

std::shared_ptr<ai_t> read_ai_memory(const tdx_value_t& saved)
{
  const elements_t* a = versioned(saved);
  if (!a) return nullptr;
  auto ai = std::make_shared<ai_t>();
  ai->loading = true;
  // Done before the version check: an array of another version skips read_ai_fields, and its
  // generators would otherwise miss the default high word.
  for (generator_t* g : {&ai->rng0, &ai->rng1, &ai->rng2, &ai->rng3}) *g = unreadable_generator();
  if (is_current_format(*a)) {
    element_reader_t in(*a);
    in.next();
    read_ai_fields(in, *ai);
  }
  ai->tri_value = normalised_tri(ai->tri_value);
  // Has to follow the reading, which would overwrite the advanced states. Restoring one array at
  // two different times can therefore give different draws.
  stir_by_clock(*ai);
  ai->loading = false;
  return ai;
}

service_slot<memory_clock_t>& memory_clock() { return null_object_slot<memory_clock_t, null_memory_clock_t>(); }
const slot_listing listed_memory_clock{memory_clock};

namespace {

class precise_clock_t final : public memory_clock_t {
 public:
  double seconds() override { return GetPreciseTime(); }
};

}  // namespace

memory_clock_t& precise_memory_clock()
{
  // Built on the first call and kept until the program ends, so the returned reference can be held
  // by a slot.
  static precise_clock_t precise;
  return precise;
}

unit::memory_backup_t& rules_memory_backup()
{
  static rules_backup_t backup;
  return backup;
}

}  // namespace tobiro::battle::logic
