// Sprites without pictures: the shared cache, playing, moving, callbacks and
// the walk over every live sprite.
#include <gtest/gtest.h>

#include <memory>

#include "script/log_capture.h"
#include "script/sprite/sprite.h"
#include "script/sprite/sprite_data.h"
#include "script/sprite/sprite_file.h"
#include "sprite_files.h"
#include "support/data_name_cases.h"

namespace {

// Builds small sprite files from JSON text, plays them and steps time by hand, in seconds, through
// Advance for one sprite or UpdateAll for the live ones. The results are read from the public
// fields of the sprite: frame, position, offset and flags. The data cache and the list of live
// sprites are shared by the whole process, so tests compare their counts with a value taken
// beforehand rather than with fixed numbers.
class SpriteAnimationTest : public testing::Test {
 protected:
  std::u16string Animations(const std::string& stem, const std::string& tag, const std::string& list)
  {
    // The list goes into the JSON as it stands, so names and texts in it must need no escaping.
    return files_.Write(stem, R"({"tag":")" + tag + R"(","animations":[)" + list + "]}");
  }
  // Writes a file with the single animation "a", creates a sprite from it and starts it. The stem
  // is the same for each call, so sprites alive at the same time share the cached data and must be
  // given the same text. A loop has to let its sprite go before the next round for a new text to
  // be read. A failed creation is reported and gives null.
  std::unique_ptr<ISprite> Playing(const std::string& text, uint32_t flags = ISprite::FLAG_PLAYING,
                                   const std::string& tag = "SPA2")
  {
    const std::u16string name = Animations("anim", tag, R"({"name":"a","text":")" + text + R"("})");
    std::unique_ptr<ISprite> sprite(ISprite::Create(name.c_str(), 1));
    EXPECT_TRUE(sprite);
    if (sprite) {
      EXPECT_EQ(sprite->PlayByName("a", flags, 0), 1);
    }
    return sprite;
  }
  SpriteFiles files_;
};

TEST_F(SpriteAnimationTest, ANameLoadedTwiceIsReadOnceAndLivesUntilBothRelease)
{
  const std::u16string name = Animations("shared", "SPA2", R"({"name":"a","text":"p1"})");
  const size_t cached = SpriteData::CachedCount();
  SpriteData* first = SpriteData::Acquire(name.c_str(), 1);
  ASSERT_NE(first, nullptr);
  // With the file gone, the second Acquire can only succeed from the cache, and the last one must
  // fail once both references are released.
  files_.Remove(name);
  std::u16string other_case = name;
  for (char16_t& c : other_case) c = char16_t(std::toupper(c));
  // Mixes the case, so that "shared" becomes "ShARED" and neither an exact nor an all-capitals
  // match would find it.
  other_case[1] = char16_t(std::tolower(other_case[1]));
  SpriteData* second = SpriteData::Acquire(other_case.c_str(), 1);
  EXPECT_EQ(second, first);
  EXPECT_EQ(SpriteData::CachedCount(), cached + 1);
  first->Release();
  EXPECT_EQ(SpriteData::CachedCount(), cached + 1);
  second->Release();
  EXPECT_EQ(SpriteData::CachedCount(), cached);
  EXPECT_EQ(SpriteData::Acquire(name.c_str(), 1), nullptr);  // the file is gone and nothing was kept
}

TEST_F(SpriteAnimationTest, SpritesAndTheirAnimationsAreFoundByDataName)
{
  const utf8_ansi_code_page utf8;
  // The files carry the process id behind the name.
  const std::string pid = files_.Tagged("");
  for (const data_name_case& c : data_name_cases) {
    const std::string a = utf8_ansi_code_page::narrow(c.a), b = utf8_ansi_code_page::narrow(c.b);
    SCOPED_TRACE(a);
    files_.Write(a, R"({"tag":"SPA2","animations":[{"name":")" + a + R"(","text":"p1"}]})");
    const std::u16string name_a = std::u16string(c.a) + std::u16string(pid.begin(), pid.end());
    const std::u16string name_b = std::u16string(c.b) + std::u16string(pid.begin(), pid.end());
    SpriteData* first = SpriteData::Acquire(name_a.c_str(), 1);
    ASSERT_NE(first, nullptr);
    // This round writes no file under the second name, so when the two names do not match the
    // result can be null. That is why its release below is guarded.
    SpriteData* second = SpriteData::Acquire(name_b.c_str(), 1);
    EXPECT_EQ(second == first, c.same);
    std::unique_ptr<ISprite> sprite(ISprite::Create(name_a.c_str(), 1));
    ASSERT_TRUE(sprite);
    // The file holds one animation, so a match is index 0.
    EXPECT_EQ(sprite->FindAnimation(b.c_str(), -1), c.same ? 0 : -1);
    first->Release();
    if (second) second->Release();
  }
}

TEST_F(SpriteAnimationTest, ARefusedFileLeavesNothingCachedAndSaysWhy)
{
  std::vector<uint8_t> bytes = spr_from_json(R"({"tag":"SPA5"})").bytes;
  // The tag is the first four bytes of the file. Changing the last of them turns a well-formed
  // SPA5 file into one tagged SPA6, so the tag is the reason for the refusal.
  bytes[3] = '6';
  const std::u16string name = files_.WriteBytes("spa6", bytes);
  const size_t cached = SpriteData::CachedCount();
  LogCapture log;
  EXPECT_EQ(ISprite::Create(name.c_str(), 1), nullptr);
  EXPECT_EQ(SpriteData::CachedCount(), cached);
  EXPECT_NE(log.Text().find("unknown sprite tag"), std::string::npos);
}

TEST_F(SpriteAnimationTest, AFrameShowsOnceItsDurationIsExceededAndTheLastStays)
{
  // Two frames of 100 milliseconds each. The clock stands at 0.1, 0.15 and then 0.25 seconds: the
  // first only reaches the end of frame 1, the second is past it, and the third is past the whole
  // 0.2 seconds, which stops the playing but leaves frame 2 showing.
  auto sprite = Playing("s100p1,2");
  EXPECT_EQ(sprite->frame, 1);
  sprite->Advance(0.1);
  EXPECT_EQ(sprite->frame, 1);  // reached, not exceeded
  sprite->Advance(0.05);
  EXPECT_EQ(sprite->frame, 2);
  EXPECT_TRUE(sprite->flags & ISprite::FLAG_PLAYING);
  sprite->Advance(0.1);
  EXPECT_EQ(sprite->frame, 2);
  EXPECT_FALSE(sprite->flags & ISprite::FLAG_PLAYING);
}

TEST_F(SpriteAnimationTest, ALoopStartsAgainAndCallsTheEndEachTime)
{
  auto sprite = Playing("s100p1,2", ISprite::FLAG_PLAYING | ISprite::FLAG_LOOP);
  // A lambda that captures nothing can serve as a plain callback, so the counter has to be static.
  // It is set to zero here because it outlives a single run of the test.
  static int ends;
  ends = 0;
  sprite->end_callback = [](ISprite*, double, uintptr_t) { return ++ends, int32_t(1); };
  sprite->Advance(0.15);
  sprite->Advance(0.1);
  EXPECT_EQ(sprite->frame, 1);
  EXPECT_EQ(ends, 1);
  // The first round ended at 0.25 seconds, 0.05 past its length of 0.2. That rest counts towards
  // the next round: 0.05 + 0.2 passes the end again, while a round begun at zero would only reach
  // it.
  sprite->Advance(0.2);
  EXPECT_EQ(ends, 2);
  EXPECT_TRUE(sprite->flags & ISprite::FLAG_PLAYING);
}

TEST_F(SpriteAnimationTest, MovesGoInWholePixelsPerFrame)
{
  struct Case {
    const char* text;
    uint32_t mirror;
    float first, last;
  };
  // A move is divided among the frames of its list and cut to whole pixels. 40 over four frames is
  // 10 a frame, ending at 40; 10 over three frames is 3 a frame, ending at 9 and not 10. The
  // mirror flags turn the sign on their own axis.
  const Case cases[] = {
      {"p1-4m40,0", 0, 10, 40},
      {"p1-4m40,0", ISprite::FLAG_MIRROR_X, -10, -40},
      {"p1-3m10,0", 0, 3, 9},
      {"p1-4m0,40", ISprite::FLAG_MIRROR_Y, -10, -40},
  };
  for (const Case& c : cases) {
    auto sprite = Playing(c.text, ISprite::FLAG_PLAYING | c.mirror);
    // Each case moves along one axis only, so the sum is the position on whichever axis that is.
    EXPECT_EQ(sprite->x + sprite->y, c.first) << c.text;
    // More steps than there are frames: once the last frame is reached, further time must not move
    // the sprite.
    for (int i = 0; i < 10; ++i) sprite->Advance(0.0201);
    EXPECT_EQ(sprite->x + sprite->y, c.last) << c.text;
  }
}

TEST_F(SpriteAnimationTest, FloatMovesGoToTheOffset)
{
  // Under this tag the move goes to the offset fields in fractions: 1 over two frames is 0.5 and
  // then 1.0. The mirror flag does not turn its sign, and x stays untouched.
  auto sprite = Playing("p1,2m1,2,3", ISprite::FLAG_PLAYING | ISprite::FLAG_MIRROR_X, "SPX4");
  EXPECT_FLOAT_EQ(sprite->offset_x, 0.5f);
  sprite->Advance(0.05);
  sprite->Advance(0.05);
  EXPECT_FLOAT_EQ(sprite->offset_x, 1.0f);
  EXPECT_FLOAT_EQ(sprite->offset_z, 3.0f);
  EXPECT_EQ(sprite->x, 0.0f);
}

TEST_F(SpriteAnimationTest, AMoveAfterAListWithoutFramesIsIgnored)
{
  // The move follows a list with no frame numbers, so its 10 pixels have no frame to be spread
  // over. The list after it still plays as usual.
  auto sprite = Playing("pam10,0p1,2");
  sprite->Advance(0.05);
  EXPECT_EQ(sprite->x, 0.0f);
  EXPECT_EQ(sprite->frame, 2);
}

TEST_F(SpriteAnimationTest, ALoopWhoseListsTakeNoTimeDoesNotHang)
{
  // With a duration of zero a round uses up none of the time given, so looping until the time is
  // spent would never come to an end.
  auto sprite = Playing("s0p1a", ISprite::FLAG_PLAYING | ISprite::FLAG_LOOP);
  EXPECT_EQ(sprite->Advance(0.05), 1);
  EXPECT_EQ(sprite->Advance(0.05), 1);
}

TEST_F(SpriteAnimationTest, UpdateAllGoesOnPastSpritesThatCallbacksDestroyed)
{
  const std::u16string name = Animations("events", "SPA2", R"({"name":"a","text":"p1b2"})");
  // The first three are plain pointers because two of them are deleted during the update, and a
  // smart pointer would delete those again. The one that stays alive is handed to kept further
  // down.
  auto* self_destroying = ISprite::Create(name.c_str(), 1);
  auto* destroying_other = ISprite::Create(name.c_str(), 1);
  auto* destroyed_by_other = ISprite::Create(name.c_str(), 1);
  std::unique_ptr<ISprite> survivor(ISprite::Create(name.c_str(), 1));
  for (ISprite* s : {self_destroying, destroying_other, destroyed_by_other, survivor.get()})
    s->PlayByName("a", ISprite::FLAG_PLAYING, 0);
  // Returning 0 from the event callback has the sprite destroyed, and code 1 is the event this
  // animation raises. The next callback returns 1 to stay alive and deletes the sprite passed in
  // its argument instead.
  self_destroying->event_callback = [](ISprite*, uint32_t code, uintptr_t) { return int32_t(code != 1); };
  destroying_other->event_callback = [](ISprite*, uint32_t, uintptr_t other) {
    delete reinterpret_cast<ISprite*>(other);
    return int32_t(1);
  };
  destroying_other->event_argument = reinterpret_cast<uintptr_t>(destroyed_by_other);
  std::unique_ptr<ISprite> kept(destroying_other);
  const size_t live = ISprite::LiveCount();
  ISprite::UpdateAll(0.03);
  EXPECT_EQ(ISprite::LiveCount(), live - 2);
  EXPECT_EQ(survivor->frame, 2);
  EXPECT_EQ(kept->frame, 2);
}

TEST_F(SpriteAnimationTest, UpdateAllWithoutTimeOnlyClearsTheDrawnFlags)
{
  auto sprite = Playing("p1,2");
  auto driven = Playing("p1,2");
  // Such a sprite gets no time from UpdateAll, so it stays on frame 1 below, but its drawn flag is
  // cleared like the other one's.
  driven->owner_driven = 1;
  sprite->drawn = driven->drawn = 1;
  ISprite::UpdateAll(0);
  EXPECT_EQ(sprite->drawn + driven->drawn, 0);
  EXPECT_EQ(sprite->frame, 1);
  ISprite::UpdateAll(0.03);
  EXPECT_EQ(sprite->frame, 2);
  EXPECT_EQ(driven->frame, 1);
}

TEST_F(SpriteAnimationTest, LookupPlayAndTransformTests)
{
  const std::u16string name = Animations("names", "SPA2", R"({"name":"Walk","text":"p1"})");
  std::unique_ptr<ISprite> sprite(ISprite::Create(name.c_str(), 1));
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->frame, 0);  // never played: frame 0
  EXPECT_EQ(sprite->FindAnimation("wALK", -1), 0);
  // A length of 4 compares only "walk" out of "walker"; -1 takes the whole string. Case is ignored
  // either way.
  EXPECT_EQ(sprite->FindAnimation("walker", 4), 0);
  EXPECT_EQ(sprite->FindAnimation("run", -1), -1);
  EXPECT_EQ(sprite->FindAnimation(nullptr, -1), -1);
  EXPECT_EQ(sprite->PlayByName("run", ISprite::FLAG_PLAYING, 0), 0);
  // A sprite without data must answer each call with its "nothing" value and not reach for the
  // data.
  ISprite empty;
  EXPECT_EQ(empty.FindAnimation("walk", -1), -1);
  EXPECT_EQ(empty.Advance(0.1), 0);
  RECT r;
  empty.GetRect(&r);
  EXPECT_EQ(r.right, -1);

  struct Case {
    float x, y, scale, rotation;
    bool transformed;
  };
  // A whole position at scale 1 without rotation is the plain case. Half a pixel, another scale or
  // a turn is each enough by itself.
  for (const Case& c : {Case{10, 20, 1, 0, false}, Case{10.5f, 20, 1, 0, true}, Case{10, 20, 2, 0, true},
                        Case{10, 20, 1, 0.5f, true}}) {
    sprite->x = c.x, sprite->y = c.y, sprite->scale_x = c.scale, sprite->rotation = c.rotation;
    EXPECT_EQ(sprite->IsTransformed(), c.transformed) << c.x << " " << c.scale << " " << c.rotation;
  }
}

TEST_F(SpriteAnimationTest, CopyToSharesTheDataAndReleasesTheTargetsOld)
{
  const std::u16string one = Animations("one", "SPA2", R"({"name":"a","text":"p1"})");
  const std::u16string two = Animations("two", "SPA2", R"({"name":"b","text":"p3"})");
  std::unique_ptr<ISprite> source(ISprite::Create(one.c_str(), 1));
  std::unique_ptr<ISprite> target(ISprite::Create(two.c_str(), 1));
  // Counts the data of both sprites. The copy drops the target's old data, whose only holder it
  // was, so the count falls by one.
  const size_t cached = SpriteData::CachedCount();
  source->x = 7;
  source->CopyTo(*target);
  EXPECT_EQ(SpriteData::CachedCount(), cached - 1);
  EXPECT_EQ(target->data, source->data);
  EXPECT_NE(target->id, source->id);
  EXPECT_EQ(target->x, 7.0f);
  // The target holds a reference of its own, so the shared data has to outlast the source.
  source.reset();
  EXPECT_EQ(target->PlayByName("a", ISprite::FLAG_PLAYING, 0), 1);
  EXPECT_EQ(target->frame, 1);
}

}  // namespace
