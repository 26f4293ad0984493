// The demo floor as a player sees it: a core with a 3D layer loads the
// floor model and its field text, glides its camera, fogs the distance,
// darkens the ground under a round shadow and shows its developer overlay.
#include "runtime/core_fixture.h"

#include "backends/d3d_texture.h"
#include "backends/device_lifetime.h"
#include "backends/field_map.h"
#include "dungeon/field/field_map.h"
#include "dungeon/field/field_material_hook.h"
#include "dungeon/field/field_renderer.h"
#include "backends/overlay_text.h"
#include "backends/text_startup.h"
#include "platform/input/virtual_keys.h"
#include "runtime/process_body.h"
#include "runtime/three_d.h"
#include "shell/window_proc.h"
#include "support/demo_data.h"
#include "support/offscreen_device.h"
#include "support/temp_folder.h"

using namespace tobiro;

namespace {

struct field_core : core::has_3d_t, core::core_t {
  field_core(const std::shared_ptr<field_core>& self, std::u16string floor_)
      : core::has_3d_t(), core::core_t(self, static_cast<core::has_3d_t*>(this), nullptr), floor(std::move(floor_))
  {
    token = std::make_shared<int>(1);
    busy.add(token);
    loaded = impl->load_map([this](core::field_work_t& work) {
      const std::unique_ptr<CXFileExtend> materials = load_xfile_extend(floor.c_str());
      const std::u16string env = floor.substr(0, floor.size() - 2) + u"_env.txt";
      return work.map->Load(floor.c_str(), materials.get(), nullptr, nullptr, false, 0) != nullptr &&
             work.view.loaded.Load(env);
    });
  }
  std::u16string floor;
  std::shared_ptr<int> token;
  bool loaded = false;
};

class FieldDemo : public CoreFixture {
 protected:
  void SetUp() override
  {
    CoreFixture::SetUp();
    ASSERT_TRUE(create_offscreen_device());
    for (const char* file : {"mesh/map/demo.x", "mesh/map/demo_env.txt", "bmp/battle/shadow.png"}) {
      const std::string bytes = demo_source(file);
      ASSERT_FALSE(bytes.empty()) << file;
      const std::filesystem::path path = folder_.path() / std::filesystem::path(file).filename();
      temp_folder::write(path, bytes);
    }
    clear_typed_characters();
    text_engine::Initialize();
  }
  void TearDown() override
  {
    clear_typed_characters();
    ReleaseOverlayText();
    text_engine::Shutdown();
    D3DObject::ReleaseAll();
    D3DApp::Destroy();
    CoreFixture::TearDown();
  }
  std::u16string path(const char* name) const
  {
    const std::string p = (folder_.path() / name).string();
    return std::u16string(p.begin(), p.end());
  }
  void frame(CProcess& body, field_core& core, const std::shared_ptr<core::ROUND_SHADOW::shadow_t>& shadow)
  {
    ++input_.poll_counter;
    body.Update(1.0 / 60);
    // A character's shadow of size 60 at the origin, opaque.
    const uint16_t base = uint16_t(shadow->vertices.size());
    for (int i = 0; i < 4; ++i) {
      graphic::textured_vertex_t v;
      v.x = (i & 1) ? 30.0f : -30.0f;
      v.y = 0.2f;
      v.z = (i & 2) ? 30.0f : -30.0f;
      v.diffuse = 0xFFFFFFFFu;
      v.u = (i & 1) ? 1.0f : 0.0f;
      v.v = (i & 2) ? 1.0f : 0.0f;
      shadow->vertices.push_back(v);
    }
    for (uint16_t i : {0, 2, 1, 3, 1, 2}) shadow->indices.push_back(uint16_t(base + i));
    d3d_device()->BeginScene();
    core.core_t::draw(body);
    d3d_device()->EndScene();
    snapshot();
  }
  // The whole back buffer once: reading it pixel by pixel copies it each time.
  void snapshot() { shot = back_buffer_picture(); }
  uint32_t pixel(int x, int y) const { return shot[size_t(y) * 1280 + size_t(x)] & 0xFFFFFF; }
  static int brightness(uint32_t rgb) { return int((rgb >> 16) & 0xFF) + int((rgb >> 8) & 0xFF) + int(rgb & 0xFF); }

  temp_folder folder_;
  std::vector<uint32_t> shot;
  scoped_install<field_materials_t> installed_materials_{field_materials(), field_definition_materials()};
  field_scene_renderer_t renderer_;
  scoped_install<field_renderer_t> installed_renderer_{field_renderer(), renderer_};
};

TEST_F(FieldDemo, TheFloorShowsUnderAGlidingCameraWithFogShadowAndOverlay)
{
  // The glare would spread the floor's light over the sky this test reads.
  scoped_setting no_glare(settings::GlareEnable, 0);
  process::immediate::process_t field("Field");
  std::shared_ptr<field_core> core;
  const std::u16string floor = path("demo.x");
  ASSERT_EQ(field.start([&] {
    core = pre_shared::make<field_core>(floor);
    return core;
  }),
            1);
  ASSERT_TRUE(core->loaded);
  core->core_t::activate();
  D3DTexture* texture = nullptr;
  ASSERT_EQ(D3DTexture::GetByPath(&texture, path("shadow.png").c_str(), 0, 0, D3DFMT_UNKNOWN, D3DPOOL_MANAGED), S_OK);
  auto shadow = std::make_shared<core::ROUND_SHADOW::shadow_t>(texture_ref(texture));
  core->shadows->push_back(shadow);
  CProcess& body = *field.body;

  frame(body, *core, shadow);
  // The sky is the field's background colour; the floor fills the lower half.
  EXPECT_EQ(pixel(8, 8), 0x181C28u);
  const uint32_t ground = pixel(640, 600);
  EXPECT_NE(ground, 0x181C28u);
  // The round shadow darkens the ground at the look-at point.
  EXPECT_LT(brightness(pixel(640, 360)), brightness(ground) - 100);

  // The camera glides toward a new yaw: a twelfth of the way per frame.
  core::field_view_t& view = **core->view;
  view.camera_target_for_write().yaw = view.live.camera.yaw + 1.2f;
  const float yaw = view.live.camera.yaw;
  frame(body, *core, shadow);
  EXPECT_NEAR(view.live.camera.yaw - yaw, 0.1f, 1e-4f);

  // The overlay shows the camera lines in green over half-black, bottom left.
  input_.keys[vk::APPS] = 0x80;
  for (char c : std::string("developer")) MainWindowProc(WM_CHAR, WPARAM(c), 0);
  frame(body, *core, shadow);
  input_.keys[vk::APPS] = 0;
  frame(body, *core, shadow);
  int green = 0;
  for (int y = 720 - 28; y < 720; ++y)
    for (int x = 0; x < 400; ++x) {
      const uint32_t p = pixel(x, y);
      if (((p >> 8) & 0xFF) > 150 && ((p >> 16) & 0xFF) < 80) ++green;
    }
  EXPECT_GT(green, 50);
  EXPECT_LT(brightness(pixel(1270, 712)), brightness(ground)) << "the panel dims the floor";
  delete field.body;
}

}  // namespace
