/*
 * Loads models from X-file text built in the tests or taken from the demo data, and checks their
 * names, meshes, animation, skinning, vertex colours, sounds and drawing. Most tests go through
 * load(), which writes the text into the test's folder and creates a D3DObject from that path.
 * Loaded models enter a registry shared by the whole program, the one FindByName and all() look
 * into, so TearDown empties it before the device goes. Time moves only through Update, so
 * positions in an animation are exact sums of the steps a test has made.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "backends/d3d_object.h"
#include "backends/d3d_texture.h"
#include "backends/direct_sound.h"
#include "backends/skinning_pool.h"
#include "d3d_fixture.h"
#include "foundation/resource_paths.h"
#include "platform/module.h"
#include "platform/sound_device.h"
#include "platform/timer_queue.h"
#include "shell/volume_levels.h"
#include "sound_fixtures.h"
#include "support/data_name_cases.h"
#include "support/demo_data.h"
#include "support/scoped_settings.h"

namespace {

// Parses the text into a document and writes that document out again, so each variant holds the
// same data. A parse error is recorded as a test failure but does not stop the function.
std::string encode(const std::string& text, xfile::Encoding encoding, bool compressed)
{
  xfile::TemplateRegistry templates;
  xfile::Document doc;
  std::string error;
  EXPECT_TRUE(xfile::parse(reinterpret_cast<const uint8_t*>(text.data()), text.size(), templates, &doc, &error))
      << error;
  const std::vector<uint8_t> bytes = xfile::write(doc, templates, encoding, compressed);
  return std::string(bytes.begin(), bytes.end());
}

// What a loaded model is made of, for comparing loads.
std::string describe(D3DObject* o)
{
  std::string out;
  // The callback captures nothing, so the string travels through the void argument; returning 1
  // lets the walk go on. A quad mesh Q under frame Root with one unnamed, untextured material
  // reads "Root/Q:4v2f1m,;".
  o->ForEachMeshContainer(
      o->root,
      [](D3DObject*, D3DObjectFrame* f, D3DMesh* m, void* arg) -> int {
        auto& s = *static_cast<std::string*>(arg);
        s += std::string(f->Name ? f->Name : "-") + "/" + (m->Name ? m->Name : "-") + ":" +
             std::to_string(m->mesh()->GetNumVertices()) + "v" + std::to_string(m->mesh()->GetNumFaces()) + "f" +
             std::to_string(m->NumMaterials) + "m" +
             (m->pSkinInfo ? std::to_string(m->pSkinInfo->GetNumBones()) + "b" : "");
        for (size_t i = 0; i < m->NumMaterials; ++i) s += "," + m->material_names[i] + (m->textures[i] ? "+t" : "");
        s += ";";
        return 1;
      },
      &out);
  // Models without animation have no controller, and then nothing is added for sets.
  if (o->controller) out += "sets" + std::to_string(o->controller->GetNumAnimationSets());
  return out;
}

class D3DObjectTest : public D3DFixture {
 protected:
  void TearDown() override
  {
    // Models hold meshes and textures made on the device, so they are released before the base
    // class destroys it. This also frees the models a test leaves behind.
    D3DObject::ReleaseAll();
    D3DFixture::TearDown();
  }
  std::u16string put(const std::string& name, const std::string& bytes) { return write_file(name, bytes); }
  // Unlit, two-sided drawing seen from `eye` towards `at`.
  void look(D3DXVECTOR3 eye, D3DXVECTOR3 at)
  {
    const D3DXVECTOR3 up(0, 1, 0);
    D3DXMATRIX view, projection;
    D3DXMatrixLookAtLH(&view, &eye, &at, &up);
    // The aspect ratio is that of the 1280x720 back buffer, so a unit has the same length in
    // pixels across and down; the pixel positions tested below count on this and on the 0.8 field
    // of view.
    D3DXMatrixPerspectiveFovLH(&projection, 0.8f, 1280.0f / 720.0f, 0.1f, 100.0f);
    dev()->SetTransform(D3DTS_VIEW, &view);
    dev()->SetTransform(D3DTS_PROJECTION, &projection);
    dev()->SetRenderState(D3DRS_LIGHTING, FALSE);
    dev()->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  }
  // Returns null when loading fails, because the pointer starts null; the code itself is handed
  // out only to callers that pass a result.
  D3DObject* load(const std::string& name, const std::string& bytes, HRESULT* result = nullptr)
  {
    D3DObject* o = nullptr;
    const HRESULT hr = D3DObject::Create(&o, put(name, bytes).c_str(), 0);
    if (result) *result = hr;
    return o;
  }
};

const char kHeader[] = "xof 0303txt 0032\n";
const char kNames[] =
    "template MeshMaterialName { <DC475F64-B932-4f21-95D2-9254B8D0157D> DWORD nMaterials; array STRING "
    "names[nMaterials]; }\n";

// A quad mesh of `materials` materials, `extra` inside the mesh.
std::string quad(const std::string& name, int materials, const std::string& extra)
{
  // The list gives the material count, the face count 2 and one index for each face. With two or
  // more materials the second face uses material 1, otherwise both use material 0.
  std::string list =
      "MeshMaterialList { " + std::to_string(materials) + "; 2; 0," + std::to_string(materials > 1 ? 1 : 0) + ";";
  for (int i = 0; i < materials; ++i) list += " Material { 1;1;1;1;; 1; 0;0;0;; 0;0;0;; }";
  list += " }";
  return "Mesh " + name + " { 4; 0;0;0;, 0;1;0;, 1;1;0;, 1;0;0;; 2; 3;0,1,2;, 3;0,2,3;; " + list + " " + extra + " }";
}

TEST_F(D3DObjectTest, EveryEncodingOfTheDemoModelsLoadsAlike)
{
  // Written before the models load, so the box finds its texture and "+t" is part of the text
  // compared.
  write_png("box.png", 2, 2, std::vector<uint32_t>(4, 0xFF808080));
  for (const std::string name : {"box", "arm", "placed"}) {
    const std::string text = demo_model(name);
    ASSERT_FALSE(text.empty()) << name;
    D3DObject* reference = load(name + ".x", text);
    ASSERT_NE(reference, nullptr) << name;
    const std::string expected = describe(reference);
    EXPECT_NE(expected.find("v"), std::string::npos);
    int variant = 0;
    for (const auto encoding : {xfile::Encoding::Text, xfile::Encoding::Binary})
      for (const bool compressed : {false, true}) {
        // The four variants get names of their own, such as box0.x to box3.x, beside the reference
        // box.x. The description holds no file name, so it can be compared across them.
        D3DObject* o = load(name + std::to_string(variant++) + ".x", encode(text, encoding, compressed));
        ASSERT_NE(o, nullptr) << name << variant;
        EXPECT_EQ(describe(o), expected) << name << variant;
      }
  }
}

TEST_F(D3DObjectTest, MaterialNamesComeFromTopLevelMaterialsTextureNamesAndNameBlocks)
{
  // An unnamed material borrows the top-level material's name at its place; a reference gives its target's.
  const std::string referenced =
      std::string(kHeader) +
      "Material Red { 1;0;0;1;; 1; 0;0;0;; 0;0;0;; }\n"
      "Material Blue { 0;0;1;1;; 1; 0;0;0;; 0;0;0;; }\n"
      "Frame F { Mesh Body { 4; 0;0;0;, 0;1;0;, 1;1;0;, 1;0;0;; 2; 3;0,1,2;, 3;0,2,3;;"
      " MeshMaterialList { 2; 2; 0,1; Material { 1;1;1;1;; 1; 0;0;0;; 0;0;0;; } { Blue } } } }\n";
  D3DObject* o = load("ref.x", referenced);
  ASSERT_NE(o, nullptr);
  auto* body = static_cast<D3DMesh*>(o->root->pMeshContainer);
  EXPECT_EQ(body->material_names, (std::vector<std::string>{"Red", "Blue"}));

  // Texture file names name materials after '#'.
  write_png("rock.png", 2, 2, std::vector<uint32_t>(4, 0xFF102030));
  write_png("wall.png", 2, 2, std::vector<uint32_t>(4, 0xFF102030));
  D3DXMATERIAL files[3] = {};
  // What stands before '#' names the image and what follows names the material. "#glass.png" gives
  // a name and no texture, "rock#.png" loads rock.png with an empty name, and the last is named
  // "stone" and finds wall.png beside the model although its path says "sub".
  char glass[] = "#glass.png", rock[] = "rock#.png", wall[] = "sub\\wall#stone.png";
  files[0].pTextureFilename = glass;
  files[1].pTextureFilename = rock;
  files[2].pTextureFilename = wall;
  auto* t = new D3DMesh();
  // An empty file is enough, since only its path is handed to SetMaterials.
  const std::u16string model = put("any.x", "");
  ASSERT_EQ(t->SetMaterials(model.c_str(), files, 3), S_OK);
  EXPECT_EQ(t->material_names, (std::vector<std::string>{"glass", "", "stone"}));
  EXPECT_EQ(t->textures[0], nullptr);
  ASSERT_NE(t->textures[1], nullptr);
  ASSERT_NE(t->textures[2], nullptr);
  EXPECT_NE(t->textures[1]->path->find(u"rock.png"), std::u16string::npos);
  EXPECT_NE(t->textures[2]->path->find(u"wall.png"), std::u16string::npos);

  // Name blocks rename at most the mesh's materials, and only the strings they hold.
  struct Case {
    uint32_t count;
    std::vector<std::string> strings;
    size_t materials;
    std::vector<std::string> names;
  } cases[] = {
      {3, {"a", "b", "c"}, 2, {"a", "b"}},
      {5, {"a", "b"}, 5, {"a", "b", "", "", ""}},
  };
  for (const Case& c : cases) {
    auto doc = std::make_shared<xfile::Document>();
    auto node = std::make_unique<xfile::Node>();
    xfile::parse_guid("DC475F64-B932-4f21-95D2-9254B8D0157D", &node->type_guid);
    xfile::put_dword(node->data, c.count);
    for (const std::string& n : c.strings) xfile::put_string(node->data, n);
    ID3DXFileData* data = ID3DXFileEnumObject::data_of(doc, node.get());
    // Sets the number of name slots and clears what the previous case wrote. The first case offers
    // three names for two slots; the second announces five but holds two, so the last three slots
    // stay empty.
    t->material_names.assign(c.materials, "");
    D3DObjLoadUserData user(nullptr);
    EXPECT_EQ(user.LoadMeshChildData(t, data), S_OK);
    EXPECT_EQ(t->material_names, c.names);
    // Released within the pass, because the node it was made from is destroyed at the end of it.
    data->Release();
  }
  t->Release();
}

TEST_F(D3DObjectTest, PlacementBecomesTheBaseMatrix)
{
  D3DObject* o = load("placed.x", demo_model("placed"));
  ASSERT_NE(o, nullptr);
  const D3DXVECTOR3 x(1, 0, 0);
  D3DXVECTOR3 out;
  // Traced step by step: (1, 0, 0) doubles to (2, 0, 0), turns to (0, 0, -2) and moves to (0, 0,
  // 3).
  D3DXVec3TransformCoord(&out, &x, &o->base);
  // Doubled, turned a quarter about y (x goes to -z), moved 5 along z.
  EXPECT_NEAR(out.x, 0.0f, 1e-5f);
  EXPECT_NEAR(out.y, 0.0f, 1e-5f);
  EXPECT_NEAR(out.z, 3.0f, 1e-5f);
  EXPECT_EQ(static_cast<D3DMesh*>(o->root->pMeshContainer)->material_names, (std::vector<std::string>{"Red", "Blue"}));
}

TEST_F(D3DObjectTest, ModelsAreFoundByFileNameAndFramesBySuffix)
{
  const std::string text =
      std::string(kHeader) + "Frame Root { Frame L_hand { } Frame R_hand { } " + quad("Q", 1, "") + " }\n";
  std::filesystem::create_directories(folder_.path() / "Model");
  std::filesystem::create_directories(folder_.path() / "model");
  D3DObject* a = load("Model/A.x", text);
  D3DObject* b = load("model/a.X", text);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  // The key is the file name alone in upper case, so two models from different folders share
  // "A.X", and the lookup answers with the one loaded first.
  EXPECT_EQ(a->name_key, u"A.X");
  EXPECT_EQ(b->name_key, u"A.X");
  EXPECT_EQ(D3DObject::FindByName(u"a.x"), a);
  ASSERT_NE(a->FindFrame("HAND"), nullptr);
  // Both L_hand and R_hand end in "hand"; the first in file order is returned, whatever the case
  // of the letters asked for.
  EXPECT_STREQ(a->FindFrame("hand")->Name, "L_hand");
  EXPECT_EQ(a->FindFrame("foot"), nullptr);

  // An empty name takes the model out of the lookup, which lets the second one be found; a null
  // name is refused with an error.
  EXPECT_EQ(a->SetName(u""), S_OK);
  EXPECT_EQ(D3DObject::FindByName(u"a.x"), b);
  EXPECT_EQ(a->SetName(nullptr), E_OUTOFMEMORY);
}

TEST_F(D3DObjectTest, AWalkMeetsEveryMeshOnceInItsOrderHoweverManyFramesWait)
{
  // Each frame under the root holds a mesh and a child frame with one: the
  // walk takes the siblings first, so all the children wait at once.
  for (const int frames : {3, 80}) {
    std::string text = std::string(kHeader) + "Frame Root { ";
    std::vector<std::string> expected;
    for (int i = 0; i < frames; ++i) {
      const std::string n = std::to_string(i);
      text += "Frame F" + n + " { " + quad("M" + n, 1, "") + " Frame C" + n + " { " + quad("N" + n, 1, "") + " } } ";
      expected.push_back("M" + n);
    }
    // Waiting children are taken last in, first out. With 3 frames the order is M0, M1, M2, N2,
    // N1, N0.
    for (int i = frames - 1; i >= 0; --i) expected.push_back("N" + std::to_string(i));
    D3DObject* o = load("wide" + std::to_string(frames) + ".x", text + "}\n");
    ASSERT_NE(o, nullptr);
    std::vector<std::string> met;
    o->ForEachMeshContainer(
        o->root,
        [](D3DObject*, D3DObjectFrame*, D3DMesh* m, void* arg) -> int {
          static_cast<std::vector<std::string>*>(arg)->push_back(m->Name ? m->Name : "-");
          return 1;
        },
        &met);
    EXPECT_EQ(met, expected) << frames << " frames";
  }
}

TEST_F(D3DObjectTest, ModelFrameAndAnimationNamesCompareAsDataNames)
{
  const utf8_ansi_code_page utf8;
  for (const data_name_case& c : data_name_cases) {
    const std::string a = utf8_ansi_code_page::narrow(c.a), b = utf8_ansi_code_page::narrow(c.b);
    SCOPED_TRACE(a);
    // One name serves as frame name, as animation set name and as the animation's reference to the
    // frame, so each of the three lookups below meets it.
    const std::string text = std::string(kHeader) + "Frame Root { Frame " + a + " { } " + quad("Q", 1, "") +
                             " }\nAnimationSet " + a + " { Animation { { " + a +
                             " } AnimationKey { 2; 1; 0;3;0.0,0.0,0.0;;; } } }\n";
    D3DObject* o = load("names.x", text);
    ASSERT_NE(o, nullptr);
    ASSERT_EQ(o->SetName(std::u16string(c.a).c_str()), S_OK);
    EXPECT_EQ(D3DObject::FindByName(std::u16string(c.b).c_str()) == o, c.same);
    EXPECT_EQ(o->FindFrame(b.c_str()) != nullptr, c.same);
    // The file holds a single set, so a match must give index 0 and a miss gives -1.
    EXPECT_EQ(o->FindAnimationSet(b.c_str()), c.same ? 0 : -1);
    // Released in each pass, so that a later lookup by name cannot meet this model.
    o->Release();
  }
}

TEST_F(D3DObjectTest, BadFilesFailWithTheirPathInTheLog)
{
  // The skin weights name a bone, "Nope", for which the model has no frame. The file parses, so
  // the failure comes while the model is being built and not from the reader.
  const std::string missing_bone = std::string(kHeader) + "Frame Root { " +
                                   quad("Q", 1,
                                        "XSkinMeshHeader { 1; 1; 1; } SkinWeights { \"Nope\"; 1; 0; 1.0; "
                                        "1,0,0,0,0,1,0,0,0,0,1,0,0,0,0,1;; }") +
                                   " }\n";
  struct Case {
    const char* file;
    std::string bytes;
    const char* result;
  } cases[] = {
      {"bone.x", missing_bone, "E_FAIL"},
      {"cut.x", std::string(kHeader) + "Frame Root { Mesh Q { 4; 0;0;0;, 0;1", "D3DXFERR_PARSEERROR"},
      {"empty.x", "", "D3DXFERR_PARSEERROR"},
  };
  for (const Case& c : cases) {
    log_lines log;
    HRESULT hr = S_OK;
    EXPECT_EQ(load(c.file, c.bytes, &hr), nullptr);
    EXPECT_TRUE(FAILED(hr));
    const std::string lines = log.take();
    EXPECT_NE(lines.find(std::string(": ") + c.result + " \""), std::string::npos) << lines;
    EXPECT_NE(lines.find(c.file), std::string::npos) << lines;
  }
  // A failed load must leave neither a registered model nor a mesh behind, including mesh Q of the
  // bone case.
  EXPECT_TRUE(D3DObject::all().empty());
  EXPECT_EQ(D3DObject::mesh_count(), 0u);
}

TEST_F(D3DObjectTest, OutOfVideoMemoryRetriesInSystemMemory)
{
  // A budget of 1 leaves no room for the mesh in video memory, so the load can succeed only
  // through the retry.
  g_d3d_app->direct3d->SetVideoMemoryBudget(1);
  D3DObject* o = load("box.x", demo_model("box"));
  g_d3d_app->direct3d->SetVideoMemoryBudget(0);
  ASSERT_NE(o, nullptr);
  // The constant joins the vertex-buffer and index-buffer flags, so the masked options are
  // compared with the whole value: both buffers must be in system memory.
  EXPECT_EQ(o->root->pMeshContainer->MeshData.pMesh->GetOptions() & D3DXMESH_SYSTEMMEM, uint32_t(D3DXMESH_SYSTEMMEM));
}

TEST_F(D3DObjectTest, AnimationFadesHoldsAndFindsSets)
{
  D3DObject* o = load("arm.x", demo_model("arm"));
  ASSERT_NE(o, nullptr);
  ASSERT_NE(o->controller, nullptr);
  EXPECT_EQ(o->FindAnimationSet("WAVE"), 0);
  EXPECT_EQ(o->FindAnimationSet("bend"), 1);
  EXPECT_EQ(o->FindAnimationSet("run"), -1);
  EXPECT_DOUBLE_EQ(o->GetAnimationPeriod(0), 2.0);

  // The first start cuts in whatever fade is asked.
  ASSERT_EQ(o->SetAnimation(0, 0.5), S_OK);
  D3DXTRACK_DESC now, before;
  // Playback alternates between tracks 0 and 1, so current_track ^ 1 is the one that was playing
  // before.
  o->controller->GetTrackDesc(uint32_t(o->current_track), &now);
  o->controller->GetTrackDesc(uint32_t(o->current_track ^ 1), &before);
  EXPECT_TRUE(now.Enable);
  EXPECT_FLOAT_EQ(now.Weight, 1.0f);
  EXPECT_FALSE(before.Enable);
  // With -1 the period of the set just started, 2 s, comes back.
  EXPECT_DOUBLE_EQ(o->GetAnimationPeriod(-1), 2.0);

  // A fade longer than the new set is cut to its period (1 s).
  o->Update(0.5);
  ASSERT_EQ(o->SetAnimation(1, 10.0), S_OK);
  // The fade of 10 s has been cut to 1 s, so half a second into it the old track's weight is 0.5.
  // Uncut, it would still be about 0.95.
  o->Update(0.5);
  o->controller->GetTrackDesc(uint32_t(o->current_track ^ 1), &before);
  EXPECT_TRUE(before.Enable);
  EXPECT_NEAR(before.Weight, 0.5f, 0.02f);
  // The held set: its end key fires 1/30 s before the end, the track stops at
  // the end, inactive, and never loops.
  o->Update(0.45);
  o->controller->GetTrackDesc(uint32_t(o->current_track), &now);
  EXPECT_TRUE(now.Enable);
  EXPECT_EQ(o->track_active[o->current_track], 1);
  // The set stood at 0.5 + 0.45 = 0.95 s, just short of the end key at 1 - 1/30, about 0.967 s.
  // This step reaches 0.98 s and passes the key, which puts the track at exactly 1.0 and switches
  // it off.
  o->Update(0.03);
  o->controller->GetTrackDesc(uint32_t(o->current_track), &now);
  EXPECT_FALSE(now.Enable);
  EXPECT_DOUBLE_EQ(now.Position, 1.0);
  EXPECT_EQ(o->track_active[o->current_track], 0);
  o->Update(3.0);
  o->controller->GetTrackDesc(uint32_t(o->current_track), &now);
  EXPECT_DOUBLE_EQ(now.Position, 1.0);

  log_lines log;
  // Only two sets exist, so index 7 fails; the log gives the file name, the index and "(no anime)"
  // in place of a set name.
  EXPECT_TRUE(FAILED(o->SetAnimation(7, 0.1)));
  EXPECT_NE(log.take().find("D3DObject::SetAnimation: D3DERR_INVALIDCALL \"arm.x:7:(no anime)\""), std::string::npos);
}

TEST_F(D3DObjectTest, EventKeysPlaySoundsAndReachTheOwner)
{
  SetSoundRenderWithoutDevice(true);
  ASSERT_EQ(DirectSound::Initialize(nullptr), S_OK);
  const scoped_settings kept;
  // Full volume with both mutes off, so that a silent result can only mean that no sound was
  // started.
  settings::MasterVolume = settings::SoundVolume = 100;
  settings::MasterMute = settings::SoundMute = 0;
  ComputeOutputLevels();
  init_path_tables(u"maker\\product");
  const std::u16string& program = program_folder();
  const std::filesystem::path sound_folder =
      std::filesystem::path(std::string(program.begin(), program.end())) / "sound";
  using namespace sound_fixtures;
  // Sound events are looked for under the program folder and not in the test's own, which is why
  // this file is removed by hand at the end.
  WriteFile(sound_folder / "se001.wav", MakeWav(2, 44100, 16, AsBytes(SquareWave(4000, 2, 16000))));

  std::string text = demo_model("arm");
  // One more event, of a kind the owner handles, at 1.5 s of "wave".
  text.replace(text.find("AnimationEvents { \"wave\"; 0; 1; 2400,0,1; }"), 44,
               "AnimationEvents { \"wave\"; 0; 2; 2400,0,1, 7200,5,42; }");
  D3DObject* o = load("arm.x", text);
  ASSERT_NE(o, nullptr);
  struct Seen {
    std::string set;
    uint32_t kind = 0, value = 0;
    int calls = 0;
  } seen;
  // The model keeps this pointer to a local variable, so it must not be updated after the test
  // returns.
  o->event_argument = &seen;
  o->event_callback = [](D3DObject*, const char* set, void* data, void* arg) {
    auto* s = static_cast<Seen*>(arg);
    // Calls that bring no event data are left out of the count.
    if (!data) return;
    s->set = set;
    s->kind = static_cast<D3DObjectEvent*>(data)->kind;
    s->value = static_cast<D3DObjectEvent*>(data)->value;
    ++s->calls;
  };
  ASSERT_EQ(o->SetAnimation(0, 0), S_OK);
  std::vector<int16_t> out(2 * 512);
  // Renders the next 512 stereo frames, 1024 samples, and returns their highest peak. Each call
  // moves the mixer on, so it is made once for each step.
  const auto loudness = [&] {
    DirectSound::Get()->device()->Render(out.data(), 512);
    int peak = 0;
    for (int16_t v : out) peak = std::max(peak, std::abs(int(v)));
    return peak;
  };
  // Event times run at 4800 ticks a second. 0.45 s is before tick 2400 (0.5 s), so all is silent;
  // 0.55 s is past it and se001 sounds without a callback. 1.55 s is past tick 7200 (1.5 s), whose
  // kind 5 and value 42 go to the owner.
  o->Update(0.45);
  EXPECT_EQ(loudness(), 0);
  o->Update(0.1);
  EXPECT_GT(loudness(), 1000);
  EXPECT_EQ(seen.calls, 0);
  o->Update(1.0);
  EXPECT_EQ(seen.calls, 1);
  EXPECT_EQ(seen.set, "wave");
  EXPECT_EQ(seen.kind, 5u);
  EXPECT_EQ(seen.value, 42u);

  D3DObject::ReleaseAll();
  DirectSound::Release();
  SetSoundRenderWithoutDevice(false);
  std::filesystem::remove(sound_folder / "se001.wav");
}

TEST_F(D3DObjectTest, SkinningPoolSizesItselfAndMatchesSkinningAtOnce)
{
  // The sizes stay between 2, even for an input of 1, and 8 for an input of 16.
  EXPECT_EQ(skinning_pool_size(1), 2u);
  EXPECT_EQ(skinning_pool_size(3), 2u);
  EXPECT_EQ(skinning_pool_size(5), 4u);
  EXPECT_EQ(skinning_pool_size(16), 8u);

  D3DObject* a = load("a.x", demo_model("arm"));
  ASSERT_NE(a, nullptr);
  D3DObject* b = a->Duplicate();
  ASSERT_NE(b, nullptr);
  for (D3DObject* o : {a, b}) {
    o->SetAnimation(0, 0);
    // Both models get the same set and the same time, as their vertices are compared byte for byte
    // further down.
    o->Update(0.7);
  }
  auto* ma = static_cast<D3DMesh*>(a->root->pMeshContainer);
  auto* mb = static_cast<D3DMesh*>(b->root->pMeshContainer);
  // Outside a field update the mesh is skinned at once, and no thread starts.
  ASSERT_EQ(D3DObject::UpdateSkinning(a, ma), S_OK);
  EXPECT_EQ(skinning_worker_count(), 0u);
  // A depth above zero makes UpdateSkinning queue its work and start the threads. The same mesh is
  // queued twice on purpose, and the depth goes back down before the results are collected.
  ++field_update_depth;
  ASSERT_EQ(D3DObject::UpdateSkinning(b, mb), S_OK);
  ASSERT_EQ(D3DObject::UpdateSkinning(b, mb), S_OK);
  --field_update_depth;
  EXPECT_GE(skinning_worker_count(), 2u);
  // Must come before the buffers are read, since until then a worker may still be writing them.
  // Afterwards the reference count is back at 1: queued work keeps no hold on the model.
  D3DObject::FinishSkinning();
  EXPECT_FALSE(skinning_pending());
  EXPECT_EQ(b->refs, 1);
  void* va = nullptr;
  void* vb = nullptr;
  ma->mesh()->LockVertexBuffer(D3DLOCK_READONLY, &va);
  mb->mesh()->LockVertexBuffer(D3DLOCK_READONLY, &vb);
  EXPECT_EQ(std::memcmp(va, vb, size_t(ma->mesh()->GetNumVertices()) * ma->mesh()->GetNumBytesPerVertex()), 0);
  // The forearm's tip turned about z: its x shrank below 2.
  float tip[3];
  // Vertex 8 belongs to the forearm's tip, and its position is the first 12 bytes of the vertex.
  std::memcpy(tip, static_cast<uint8_t*>(va) + 8 * ma->mesh()->GetNumBytesPerVertex(), 12);
  EXPECT_LT(tip[0], 1.9f);
  EXPECT_GT(tip[1], 0.3f);
  shutdown_skinning();
  EXPECT_EQ(skinning_worker_count(), 0u);
}

TEST_F(D3DObjectTest, VertexAlphaIsClampedAndAppliedOnce)
{
  D3DObject* o = load("placed.x", demo_model("placed"));
  ASSERT_NE(o, nullptr);
  auto* mesh = static_cast<D3DMesh*>(o->root->pMeshContainer);
  EXPECT_EQ(mesh->mesh()->GetFVF() & D3DFVF_DIFFUSE, 0u);
  // Reads the declaration afresh on each call, because the mesh starts without a colour element
  // and the first SetAlpha brings one in.
  const auto first_alpha = [&] {
    D3DVERTEXELEMENT9 decl[MAX_FVF_DECL_SIZE];
    mesh->mesh()->GetDeclaration(decl);
    const D3DVERTEXELEMENT9* color = FindVertexElement(decl, D3DDECLUSAGE_COLOR, 0);
    void* v = nullptr;
    mesh->mesh()->LockVertexBuffer(D3DLOCK_READONLY, &v);
    uint32_t c = 0;
    std::memcpy(&c, static_cast<uint8_t*>(v) + color->Offset, 4);
    return c;
  };
  // 300 is clamped to 255 and -5 to 0, while 128 stays 0x80. The colour bits are white each time,
  // so only the top byte differs.
  ASSERT_EQ(o->SetAlpha(300), S_OK);
  EXPECT_EQ(first_alpha(), 0xFFFFFFFFu);
  EXPECT_EQ(mesh->vertex_alpha, 255);
  ASSERT_EQ(o->SetAlpha(-5), S_OK);
  EXPECT_EQ(first_alpha(), 0x00FFFFFFu);
  ASSERT_EQ(o->SetAlpha(128), S_OK);
  EXPECT_EQ(first_alpha(), 0x80FFFFFFu);
  // The same value again touches no vertex.
  void* v = nullptr;
  mesh->mesh()->LockVertexBuffer(0, &v);
  // A value SetAlpha would not write itself: had the second SetAlpha(128) touched the vertex, its
  // top byte would read 0x80 and not 0x12.
  const uint32_t marked = 0x12345678;
  D3DVERTEXELEMENT9 decl[MAX_FVF_DECL_SIZE];
  mesh->mesh()->GetDeclaration(decl);
  std::memcpy(static_cast<uint8_t*>(v) + FindVertexElement(decl, D3DDECLUSAGE_COLOR, 0)->Offset, &marked, 4);
  ASSERT_EQ(o->SetAlpha(128), S_OK);
  EXPECT_EQ(first_alpha(), marked);
}

TEST_F(D3DObjectTest, CopiesStartStillAndHoldTheirSource)
{
  D3DObject* o = load("arm.x", demo_model("arm"));
  ASSERT_NE(o, nullptr);
  o->SetAnimation(0, 0);
  D3DObject* copy = o->Duplicate();
  ASSERT_NE(copy, nullptr);
  // The source is playing at this point, yet each track of the copy must be off.
  for (uint32_t t = 0; t < copy->controller->GetMaxNumTracks(); ++t) {
    D3DXTRACK_DESC d;
    copy->controller->GetTrackDesc(t, &d);
    EXPECT_FALSE(d.Enable);
  }
  // Both carry the key ARM.X, and the lookup still answers with the source.
  EXPECT_EQ(D3DObject::FindByName(u"ARM.X"), o);
  EXPECT_EQ(copy->name_key, u"ARM.X");
  // The source lives on while its copy plays its sets.
  EXPECT_EQ(o->Release(), 1);
  ASSERT_EQ(copy->SetAnimation(0, 0), S_OK);
  copy->Update(2.5);
  // The copy held the last reference to its source, so dropping the copy frees both and empties
  // the registry.
  EXPECT_EQ(copy->Release(), 0);
  EXPECT_TRUE(D3DObject::all().empty());
}

TEST_F(D3DObjectTest, ADemoModelDrawsWhereItStands)
{
  write_png("box.png", 2, 2, std::vector<uint32_t>(4, 0xFFFF0000));
  D3DObject* o = load("box.x", demo_model("box"));
  ASSERT_NE(o, nullptr);
  look(D3DXVECTOR3(0, 0, -3), D3DXVECTOR3(0, 0, 0));
  dev()->SetRenderState(D3DRS_ZENABLE, TRUE);
  // A step of zero leaves the time where it is; it comes before Render here and in the other
  // drawing tests.
  o->Update(0);
  dev()->BeginScene();
  ASSERT_EQ(o->Render(), S_OK);
  dev()->EndScene();
  // The camera looks at the origin, so the box covers the middle of the picture in the red of its
  // texture, while the corner keeps the black of the clear.
  EXPECT_EQ(pixel(640, 360), 0xFFFF0000u);
  EXPECT_EQ(pixel(20, 20), 0xFF000000u);
}

TEST_F(D3DObjectTest, AMeshThatCannotDrawEndsTheWalk)
{
  const auto at = [](float x0, const char* name) {
    const std::string a = std::to_string(x0), b = std::to_string(x0 + 0.5f);
    return std::string("Mesh ") + name + " { 4; " + a + ";-0.25;0;, " + a + ";0.25;0;, " + b + ";0.25;0;, " + b +
           ";-0.25;0;; 2; 3;0,1,2;, 3;0,2,3;; }";
  };
  D3DObject* o = load("three.x", std::string(kHeader) + "Frame Root { " + at(-2.0f, "A") + " " + at(-0.25f, "B") + " " +
                                     at(1.5f, "C") + " }\n");
  ASSERT_NE(o, nullptr);
  // B's vertices lose their positions: nothing can draw them.
  auto* b = static_cast<D3DMesh*>(o->root->pMeshContainer->pNextMeshContainer);
  const D3DVERTEXELEMENT9 no_position[] = {{0, 0, D3DDECLTYPE_FLOAT2, 0, D3DDECLUSAGE_TEXCOORD, 0}, D3DDECL_END()};
  ID3DXMesh* broken = nullptr;
  ASSERT_EQ(D3DXCreateMesh(2, 4, D3DXMESH_SYSTEMMEM, no_position, dev(), &broken), S_OK);
  // The container's reference passes from the old mesh to the new one, which is then freed
  // together with the model.
  b->MeshData.pMesh->Release();
  b->MeshData.pMesh = broken;
  look(D3DXVECTOR3(0, 0, -3), D3DXVECTOR3(0, 0, 0));
  o->Update(0);
  log_lines log;
  dev()->BeginScene();
  EXPECT_TRUE(FAILED(o->Render()));
  dev()->EndScene();
  const std::string lines = log.take();
  ASSERT_NE(lines.find("D3DMesh::Draw"), std::string::npos) << lines;
  // The failing mesh writes its line first and the model reports after it.
  EXPECT_LT(lines.find("D3DMesh::Draw"), lines.find("D3DObject::Render"));
  // At distance 3 a unit spans about 360 / tan(0.4) / 3 = 284 pixels. A's middle, x = -1.75, thus
  // lies near column 143, and C's, x = 1.75, near column 1137.
  EXPECT_NE(pixel(145, 360), 0xFF000000u);   // A drew
  EXPECT_EQ(pixel(1135, 360), 0xFF000000u);  // C did not
}

TEST_F(D3DObjectTest, ASkinnedArmDrawsWhereItsAnimationTurnedIt)
{
  D3DObject* o = load("arm.x", demo_model("arm"));
  ASSERT_NE(o, nullptr);
  look(D3DXVECTOR3(1, 0.5f, -4), D3DXVECTOR3(1, 0.5f, 0));
  const auto draw = [&] {
    // Cleared on each draw, so that the first pose leaves nothing behind for the second check.
    dev()->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    dev()->BeginScene();
    EXPECT_EQ(o->Render(), S_OK);
    dev()->EndScene();
  };
  o->Update(0);
  draw();
  // At rest the forearm lies along x.
  EXPECT_NE(pixel(822, 474), 0xFF000000u);
  // From 4 units away a unit spans about 213 pixels, with (1, 0.5) in the middle. Pixel (822, 474)
  // is therefore near x = 1.86, y = 0, on the resting forearm, and (640, 269) near x = 1, y =
  // 0.93, where it stands once raised.
  EXPECT_EQ(pixel(640, 269), 0xFF000000u);
  // A second into "wave" it stands up along y.
  ASSERT_EQ(o->SetAnimation(0, 0), S_OK);
  o->Update(1.0);
  draw();
  EXPECT_EQ(pixel(822, 474), 0xFF000000u);
  EXPECT_NE(pixel(640, 269), 0xFF000000u);
}

TEST_F(D3DObjectTest, VertexColourIsWrittenOnlyWhenItChanges)
{
  D3DObject* o = load("placed.x", demo_model("placed"));
  ASSERT_NE(o, nullptr);
  auto* mesh = static_cast<D3DMesh*>(o->root->pMeshContainer);
  EXPECT_EQ(FindVertexElementOffset(mesh->mesh(), D3DDECLUSAGE_COLOR, 0), -1);
  // Without a colour element there is nothing to write, and the call answers false. SetAlpha then
  // adds the element, after the 12 bytes of the position.
  EXPECT_FALSE(set_mesh_vertex_color(mesh, 0xFF00FF00));
  ASSERT_EQ(o->SetAlpha(255), S_OK);
  const int32_t offset = FindVertexElementOffset(mesh->mesh(), D3DDECLUSAGE_COLOR, 0);
  ASSERT_GE(offset, 12);
  EXPECT_EQ(FindVertexElementOffset(mesh->mesh(), D3DDECLUSAGE_POSITION, 0), 0);
  EXPECT_TRUE(set_mesh_vertex_color(mesh, 0xFF00FF00));
  void* v = nullptr;
  mesh->mesh()->LockVertexBuffer(0, &v);
  uint32_t c = 0;
  std::memcpy(&c, static_cast<uint8_t*>(v) + offset, 4);
  EXPECT_EQ(c, 0xFF00FF00u);
  const uint32_t marked = 1;
  std::memcpy(static_cast<uint8_t*>(v) + offset, &marked, 4);
  // The colour is the one set last, so the call answers true without writing, and the marker
  // planted behind its back survives.
  EXPECT_TRUE(set_mesh_vertex_color(mesh, 0xFF00FF00));
  std::memcpy(&c, static_cast<uint8_t*>(v) + offset, 4);
  EXPECT_EQ(c, marked);
}

}  // namespace
