// Unit markers: what shows a marker, which units are recorded, the watcher
// that reveals a unit once its holders have gone, and the recorded set as
// the battle document's "marker" member.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "battle/kit/stage_kit.h"
#include "battle/stage/marker.h"
#include "battle/stage/marker_refresh.h"
#include "tlib/tdx_value.h"
#include "tlib/tdx_writer.h"

namespace {

using namespace tobiro;
using namespace tobiro::Interface;

// Checks when a unit's marker shows and when its unit enters the recorded set, then carries that
// set through a document and back. Actors are added with a chosen marker kind; the tests then
// change the watch, the holders or the stage's marker mode and let `update` or a frame settle what
// shows. Showing and being recorded are separate states, and the tests read them apart. The set
// lives in the stage implementation, where saving reads it and loading empties it and hands the
// ids to the caller.
class UnitMarkers : public battle_kit::StageFixture {
 protected:
  // The kind is put into the init before the actor is added, so it replaces whatever `init_of`
  // chose. It is still not final: with record 13, a requested kind 13 comes out as kind 3.
  std::shared_ptr<actor_t> actor_of_kind(std::int32_t unit, std::int32_t kind, std::int32_t record = 1)
  {
    auto init = init_of(unit, record);
    init->marker_kind = kind;
    return impl.add_actor(init);
  }
  const std::set<std::int32_t>& recorded() { return impl.recorded_markers.get(); }

  // The battle document with the recorded set saved into it.
  std::vector<std::uint8_t> saved_document()
  {
    tdx_writer_t root = tdx_writer_begin_object();
    save_markers(impl, root);
    std::vector<std::uint8_t> bytes;
    root.finish(bytes);
    return bytes;
  }
  std::set<std::int32_t> load(const std::vector<std::uint8_t>& document)
  {
    tdx_cursor cursor = document.data();
    const tdx_value_t root = tdx_parse(cursor, document.data() + document.size(), false);
    return load_markers(impl, root);
  }
};

TEST_F(UnitMarkers, TheModeShowsWholeKindsAndKindThirteenAlwaysShows)
{
  // A kind shows when its bit is in the mode. 0x7B is 0x7F without 0x04, so kind 1 stays hidden
  // although the other six low bits are set. Kinds 5 and 6 share 0x40, and kinds 7 and 12 share
  // 0x02; kind 0 shows for none of the bits in 0x7F.
  struct row {
    std::int32_t kind;
    std::int32_t mode;
    bool shown;
  } rows[] = {{0, 0x7F, false}, {1, 0x04, true}, {1, 0x7B, false}, {2, 0x20, true},  {3, 0x10, true}, {4, 0x08, true},
              {5, 0x40, true},  {6, 0x40, true}, {7, 0x02, true},  {12, 0x02, true}, {12, 0, false},  {13, 0, true}};
  std::int32_t unit = 1;
  for (const row& r : rows) {
    auto actor = actor_of_kind(unit++, r.kind);
    impl.marker_mode = r.mode;
    actor->marker.update(impl);
    EXPECT_EQ(actor->marker.shown, r.shown) << "kind " << r.kind << " mode " << r.mode;
  }
}

TEST_F(UnitMarkers, AWatchedUnitIsRevealedOnceItsHoldersHaveGone)
{
  auto revealed = actor_of_kind(4, 4);
  revealed->marker.watched = true;
  revealed->marker.update(impl);
  EXPECT_TRUE(revealed->marker.shown);
  EXPECT_EQ(recorded(), (std::set<std::int32_t>{4}));
  // Ending the watch does not hide a unit that has already been revealed.
  revealed->marker.watched = false;
  revealed->marker.update(impl);
  EXPECT_TRUE(revealed->marker.shown);

  auto held = actor_of_kind(9, 9);
  held->marker.watched = true;
  auto holder = std::make_shared<int>(0);
  held->hold_marker(holder);
  EXPECT_FALSE(held->marker.shown);
  // The mode shows a held unit without revealing it for good: once the bit is cleared the marker
  // hides again, and the holder still decides.
  impl.marker_mode = 0x02;
  held->marker.update(impl);
  EXPECT_TRUE(held->marker.shown);
  impl.marker_mode = 0;
  held->marker.update(impl);
  EXPECT_FALSE(held->marker.shown);
  frame();
  EXPECT_FALSE(held->marker.shown);
  // From here no `update` is called by hand; the next frame has to notice that the holder is gone.
  holder.reset();
  frame();
  EXPECT_TRUE(held->marker.shown);
  // Kind 9 is not one that records.
  EXPECT_EQ(recorded(), (std::set<std::int32_t>{4}));
}

TEST_F(UnitMarkers, ForgettingLeavesTheSetButKindThirteenStaysRecorded)
{
  auto known = actor_of_kind(2, 2);
  known->marker.watched = true;
  known->marker.update(impl);
  known->marker.forget(impl);
  EXPECT_FALSE(known->marker.shown);
  EXPECT_TRUE(recorded().empty());
  auto always = actor_of_kind(13, 13);
  always->marker.forget(impl);
  EXPECT_FALSE(always->marker.shown);
  EXPECT_TRUE(always->marker.recorded);
  always->marker.update(impl);
  EXPECT_TRUE(always->marker.shown);
  // Records without gauge take kind 3 and start unrecorded.
  EXPECT_EQ(actor_of_kind(14, 13, 13)->marker.kind, 3);
  EXPECT_FALSE(impl.find_actor(14)->marker.recorded);
}

TEST_F(UnitMarkers, RestartingWatchesTheRestoredUnitsAndRefreshes)
{
  struct recording_refresher_t : marker_refresher_t {
    void refresh_markers(implement_t&, bool keep) override { calls.push_back(keep); }
    std::vector<bool> calls;
  } refresher;
  scoped_install<marker_refresher_t> installed(marker_refresher(), refresher);

  auto one = actor_of_kind(1, 1);
  auto two = actor_of_kind(2, 1);
  auto three = actor_of_kind(3, 1);
  // Unit 2 is watched but missing from the list below, so the restart must end its watch. Id 9 is
  // in both the set and the list but has no actor.
  two->marker.watched = true;
  impl.recorded_markers.for_change().insert(9);

  stage.restart_markers({1, 3, 9}, true);
  EXPECT_EQ(recorded(), (std::set<std::int32_t>{1, 3})) << "a unit without actor is not kept";
  EXPECT_TRUE(one->marker.shown && one->marker.recorded);
  EXPECT_FALSE(two->marker.watched);
  EXPECT_FALSE(two->marker.shown);
  EXPECT_TRUE(three->marker.shown && three->marker.recorded);
  EXPECT_EQ(refresher.calls, (std::vector<bool>{true}));

  stage.restart_markers({}, false);
  EXPECT_TRUE(recorded().empty());
  EXPECT_EQ(refresher.calls, (std::vector<bool>{true, false}));
}

TEST_F(UnitMarkers, TheRecordedSetRoundTripsThroughTheDocument)
{
  EXPECT_TRUE(load(saved_document()).empty());
  impl.recorded_markers.for_change() = {-7, 3, 1000000};
  // Saving must leave the set as it was, hence the size check after it. Loading then returns the
  // ids and leaves the recorded set empty, so a caller has to keep the result.
  const std::vector<std::uint8_t> document = saved_document();
  EXPECT_EQ(impl.recorded_markers.get().size(), 3u);
  EXPECT_EQ(load(document), (std::set<std::int32_t>{-7, 3, 1000000}));
  EXPECT_TRUE(recorded().empty());

  tdx_writer_t empty = tdx_writer_begin_object();
  std::vector<std::uint8_t> without;
  empty.finish(without);
  EXPECT_TRUE(load(without).empty());
}

TEST_F(UnitMarkers, ACutOrForeignMarkerMemberGivesNoMoreThanItHolds)
{
  const std::set<std::int32_t> whole{1, 2, 3};
  impl.recorded_markers.for_change() = whole;
  std::vector<std::uint8_t> document = saved_document();
  tdx_cursor cursor = document.data();
  const tdx_value_t root = tdx_parse(cursor, document.data() + document.size(), false);
  const auto [begin, end] = root.find("marker")->binary_range();
  std::vector<std::uint8_t> blob(begin, end);
  // Tries every length short of the whole member, from no bytes up to one byte missing. A cut may
  // lose ids, but an id read from half its bytes would show up as one outside the whole set.
  for (std::size_t cut = 0; cut < blob.size(); ++cut) {
    tdx_writer_t writer = tdx_writer_begin_object();
    writer.key("marker");
    writer.binary(blob.data(), blob.data() + cut);
    std::vector<std::uint8_t> truncated;
    writer.finish(truncated);
    const std::set<std::int32_t> ids = load(truncated);
    EXPECT_TRUE(std::includes(whole.begin(), whole.end(), ids.begin(), ids.end())) << "cut at " << cut;
  }
  tdx_writer_t foreign = tdx_writer_begin_object();
  foreign.key("marker");
  // An integer under the same key, where the loader expects binary data, reads as no ids.
  tdx_writer_put_int(foreign, 5);
  std::vector<std::uint8_t> bytes;
  foreign.finish(bytes);
  EXPECT_TRUE(load(bytes).empty());
}

}  // namespace
