// The scene object list: lookups, removal, making layers and sprites, and
// merging action queues.
#include <gtest/gtest.h>

#include "scene_fixture.h"
#include "support/data_name_cases.h"

namespace {

using NameList = std::vector<std::u16string>;

// A leading star turns the clear round: it removes what does not match and keeps the name after
// the star.
TEST_F(SceneTest, ClearingKeepsOnlyWhatAStarPatternNames)
{
  for (const char16_t* name : {u"BG", u"msg", u"CHARA1", u"*MSG", u"MSG2"}) ColorLayer(name);
  // The match ignores case and takes the whole name, so msg stays while MSG2 goes. The star is not
  // read as part of a name either: the entry called *MSG is removed too.
  ClearSceneObjects(u"*MSG");
  EXPECT_EQ(Names(), (NameList{u"msg"}));
  // Without a star the named entry itself is removed, again whatever its case.
  ClearSceneObjects(u"Msg");
  EXPECT_TRUE(Names().empty());
  ColorLayer(u"A");
  ColorLayer(u"B");
  ClearSceneObjects(nullptr);
  EXPECT_TRUE(Names().empty());
}

// Entries and objects follow different rules. The entry lookup takes the beginning of a name,
// while FindLayer and FindSprite want the whole name and an object of their own kind. All of them
// ignore case.
TEST_F(SceneTest, AnEntryIsFoundByItsBeginningAndAnObjectByItsWholeName)
{
  ColorLayer(u"BG");
  CLayer* chara = ColorLayer(u"CHARA1");
  ASSERT_NE(FindSceneEntry(u"ch"), nullptr);
  EXPECT_EQ(FindSceneEntry(u"ch")->name, u"CHARA1");
  EXPECT_EQ(FindLayer(u"ch"), nullptr);
  EXPECT_EQ(FindLayer(u"chara1"), chara);
  EXPECT_EQ(FindSprite(u"chara1"), nullptr);
  EXPECT_EQ(FindEntryOfLayer(chara)->name, u"CHARA1");
}

TEST_F(SceneTest, ObjectsAreFoundAndClearedByDataName)
{
  for (const data_name_case& c : data_name_cases) {
    SCOPED_TRACE(utf8_ansi_code_page::narrow(c.a));
    CLayer* layer = ColorLayer(std::u16string(c.a).c_str());
    // When a case counts the two names as the same, lookup by whole name, lookup by beginning and
    // removal must all agree on it.
    EXPECT_EQ(FindLayer(c.b) == layer, c.same);
    EXPECT_EQ(FindSceneEntry(c.b) != nullptr, c.same);
    ClearSceneObjects(std::u16string(c.b).c_str());
    EXPECT_EQ(Names().empty(), c.same);
    // A pair that differs leaves its layer in the list, so the list is emptied here before the
    // next pair.
    ClearSceneObjects(nullptr);
  }
}

TEST_F(SceneTest, MakingAnObjectReplacesItsNamesakesAndAFailedCopyAddsNothing)
{
  ColorLayer(u"X", 5);
  ColorLayer(u"x", 6);
  EXPECT_EQ(Names(), (NameList{u"x"}));
  // A name with # in front copies a layer of the scene instead of loading a file. No BG exists
  // here, so the call fails and the list stays as it was.
  EXPECT_EQ(CreatePictureLayer(u"#BG", 0, 1, 1, false, 0, u"COPY"), E_FAIL);
  EXPECT_EQ(Names(), (NameList{u"x"}));
  EXPECT_EQ(CreatePictureLayer(u"#x", 3, 1, 1, false, 0, u"COPY"), S_OK);
  EXPECT_EQ(Names(), (NameList{u"x", u"COPY"}));
  EXPECT_EQ(FindLayer(u"COPY")->color, 0xFFFFFFFFu);
  // The old x is gone although the load failed: a failing call can leave the scene with one object
  // fewer.
  EXPECT_TRUE(FAILED(CreatePictureLayer(u"no such picture", 0, 1, 1, false, 0, u"x")));
  EXPECT_EQ(Names(), (NameList{u"COPY"}));
}

TEST_F(SceneTest, ACaptureWithoutANameEmptiesTheSceneAndCentresOneBackground)
{
  ColorLayer(u"A");
  ColorLayer(u"B");
  dev()->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF336699, 1.0f, 0);
  // With neither a name nor a source the screen itself is captured, and the layer gets the name
  // BG. Its position and origin are both the middle of a 1280 x 720 screen, (640, 360), so it
  // covers the screen exactly.
  ASSERT_EQ(CaptureToLayer(nullptr, nullptr, 1.0f, 7), S_OK);
  ASSERT_EQ(Names(), (NameList{u"BG"}));
  const CLayer* bg = FindLayer(u"BG");
  EXPECT_EQ(bg->position[0], 640.0f);
  EXPECT_EQ(bg->position[1], 360.0f);
  EXPECT_EQ(bg->origin[0], 640.0f);
  EXPECT_EQ(SceneObjects().front().priority, 7);
  // The mask leaves alpha out of the comparison.
  EXPECT_EQ(texel(bg->texture->texture, 10, 10) & 0xFFFFFF, 0x336699u);
  // A source that is not in the scene gives S_FALSE, which SUCCEEDED would accept, so callers must
  // compare with S_OK to notice it.
  EXPECT_EQ(CaptureToLayer(u"C", u"missing", 1.0f, 0), S_FALSE);
  EXPECT_EQ(Names(), (NameList{u"BG"}));
  ASSERT_EQ(CaptureToLayer(u"HALF", u"BG", 0.5f, 0), S_OK);
  EXPECT_EQ(FindLayer(u"HALF")->width, 640);
}

TEST_F(SceneTest, SpriteCopiesShareTheirDataAndOutliveTheOriginal)
{
  const std::u16string file = files_.Write("scene", R"({"tag":"SPA2","animations":[{"name":"a","text":"p1,2"}]})");
  CSprite* original = CreateSpriteObject(u"S1", file.c_str());
  ASSERT_NE(original, nullptr);
  EXPECT_EQ(SceneObjects().back().priority, 110);
  EXPECT_EQ(SceneObjects().back().kind, 2);
  CSprite* first = CreateSpriteObject(u"C1", u"#S1");
  CSprite* second = CreateSpriteObject(u"C2", u"#s1");
  ASSERT_TRUE(first && second);
  // A copy points at the same data but has an id of its own.
  EXPECT_EQ(first->data, original->data);
  EXPECT_NE(first->id, second->id);
  EXPECT_EQ(CreateSpriteObject(u"C3", u"#none"), nullptr);
  ClearSceneObjects(u"S1");
  ClearSceneObjects(u"C1");
  // With the original and the first copy removed, the second still plays, so the shared data must
  // live until its last user goes. The animation is called a in the file, so its name is matched
  // without regard to case.
  EXPECT_EQ(second->PlayByName("A", ISprite::FLAG_PLAYING, 0), 1);
  EXPECT_EQ(second->frame, 1);
}

TEST_F(SceneTest, MergingQueues)
{
  auto queue = [](std::initializer_list<int32_t> types) {
    SceneActionQueue q;
    for (int32_t type : types) q.push_back(MakeIntAction(type, 0, 1));
    return q;
  };
  auto types = [](const SceneActionQueue& q) {
    std::vector<int32_t> t;
    for (const SceneAction& a : q) t.push_back(a.type);
    return t;
  };
  struct Case {
    int32_t mode;
    std::vector<int32_t> result;
  };
  // The target holds type 4 and the source 3 and 5. Mode 0 replaces the target, 1 puts the source
  // in front, 2 appends it and 5 keeps the target alone. The source ends up empty in each of these
  // modes, even where its actions are dropped.
  for (const Case& c : {Case{0, {3, 5}}, Case{1, {3, 5, 4}}, Case{2, {4, 3, 5}}, Case{5, {4}}}) {
    SceneActionQueue target = queue({ActionFade}), source = queue({ActionMoveBy, ActionScale});
    MergeActions(target, source, c.mode);
    EXPECT_EQ(types(target), c.result) << c.mode;
    EXPECT_TRUE(source.empty()) << c.mode;
  }
  CLayer* layer = ColorLayer(u"L");
  SceneActionQueue fade = queue({ActionFade});
  // Merging a fade leaves the layer's moved mark at 0; a move action sets it.
  MergeLayerActions(*layer, fade, 2);
  EXPECT_EQ(layer->moved, 0);
  SceneActionQueue move = queue({ActionMoveBy});
  MergeLayerActions(*layer, move, 2);
  EXPECT_EQ(layer->moved, 1);
}

TEST_F(SceneTest, DrawingOrderIsByPriorityWithLayersFurtherRightFirst)
{
  const std::u16string file = files_.Write("order", R"({"tag":"SPA2"})");
  ColorLayer(u"late", 20);
  ColorLayer(u"left", 10)->position[0] = 5;
  CreateSpriteObject(u"sprite", file.c_str());
  // back() is the sprite only until the next object is made, so its default priority of 110 has to
  // be replaced before the layer on the right is added.
  SceneObjects().back().priority = 10;
  ColorLayer(u"right", 10)->position[0] = 50;
  ColorLayer(u"first", 1);
  SortSceneObjects();
  // Three objects share priority 10; the layer at x 50 comes before the one at x 5, although it
  // was added later.
  EXPECT_EQ(Names(), (NameList{u"first", u"right", u"sprite", u"left", u"late"}));
}

}  // namespace
