#pragma once
// Speech balloons belong to the battle's texts, above the toolkit; the
// toolkit reaches them through this service. Without one installed no
// balloon is made (Create answers null) and nothing is drawn.
#include "platform/font_desc.h"

#include <cstdint>

struct CBalloon;

class balloon_service_t {
 public:
  virtual ~balloon_service_t() = default;
  // A text balloon anchored at the screen point; null when it cannot be set
  // up. `font` null picks the balloon's own font.
  virtual CBalloon* Create(int x, int y, const char16_t* text, const FontDesc* font, std::uint32_t flags) = 0;
  virtual void AddFlags(CBalloon* balloon, std::uint32_t flags) = 0;
  virtual void Draw(CBalloon* balloon) = 0;
  virtual void Release(CBalloon* balloon) = 0;
};

// Installs the balloon service; null puts back the one that makes none.
void SetBalloonService(balloon_service_t* service);

namespace Balloon {
CBalloon* Create(int x, int y, const char16_t* text, const FontDesc* font, std::uint32_t flags);
void AddFlags(CBalloon* balloon, std::uint32_t flags);
void Draw(CBalloon* balloon);
void Release(CBalloon* balloon);
}  // namespace Balloon

namespace menu2 {
struct CBalloonDeleter {
  void operator()(CBalloon* balloon) const { Balloon::Release(balloon); }
};
}  // namespace menu2
