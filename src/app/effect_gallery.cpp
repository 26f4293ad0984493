#include "app/effect_gallery.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>

#include "dungeon/field/scene/effect_test_scene.h"
#include "dungeon/field/scene/game_proc.h"
#include "effects/effect.h"
#include "effects/effect_spawner.h"
#include "foundation/log.h"
#include "script/scene/script_entry.h"
#include "script/script_paths.h"

using tobiro::effects::CEffect;
using tobiro::effects::effect_from_handle;
using tobiro::effects::effect_handle;
using tobiro::effects::effect_handle_t;
using tobiro::effects::kRegisterAppendIfLow;
using tobiro::effects::kRegisterReuse;

namespace {

// The ids whose effects are built: hits, bursts, smoke and explosions,
// rising hits, blasts, the battle numbers and captions, typed hits, the
// rubble crush and its grids, critical hits, the cut-ins, the world end and
// the iceberg.
constexpr int kGalleryIds[] = {
    1, 12, 18, 154, 160, 166, 169, 173, 174, 290, 291, 481, 594, 615, 686, 41, 42, 43, 45, 350, 404, 458, 460, 603, 658,
    659, 727, 264, 285, 286, 288, 289, 702, 703, 706, 707, 293, 299, 302, 409, 410, 411, 56, 456, 723, 88, 582, 508,
    509, 557, 558, 419, 425,
    // The auras, status marks and magic circles.
    9, 511, 7, 10, 129, 493, 500, 504, 570, 571, 574, 701, 423, 649, 581, 585,
    // Blade hits.
    514, 541, 543, 547, 630, 549, 551, 553, 554, 544, 182, 241, 194, 195, 196, 208, 199, 201, 310, 323, 731, 203, 204,
    725, 159, 205, 185, 197, 175, 624, 198, 202, 206, 228, 389,
    // Lightning and energy.
    107, 128, 690, 548, 631, 538, 540, 342, 679, 103, 489, 444, 424, 667, 87, 387, 602, 566, 77, 104, 105, 242, 330,
    345, 346, 394, 678, 95, 429, 400, 401, 405, 466,
    // Wind and ice.
    57, 58, 59, 341,
    100, 680, 683, 684, 699, 4, 63, 635, 724, 99, 149, 336, 337, 488, 669, 670, 688, 49, 338, 535, 671, 48, 50, 412, 51,
    53, 101,
    // Heals, cures and revivals.
    318, 319, 348, 349, 366, 27, 25, 317, 421,
    // Blunt hits: ground shocks, uppercuts and thrust skills.
    552, 608, 131, 133, 156, 607, 657, 180, 181, 184, 222, 223, 224, 433, 90, 189, 191, 385, 665, 666, 190, 575, 192,
    578,
    // Impact bursts and ground quakes, flaring blows and ring pillars,
    // shear and concentrated hits, the thunder thrust.
    130, 132, 134, 135, 136, 137, 138, 141, 144, 151, 555, 633, 188, 234, 235, 236, 715, 186, 465, 187, 386, 233,
    // Fire shots, bursts, flames and fires.
    96, 114, 115, 116, 118, 110, 119, 216, 462, 121, 123, 97, 143, 126, 98, 333, 334, 335, 60, 215, 527, 528,
    // Fire storms, bombs, fireballs and fire spirals.
    569, 210, 67, 193, 211, 212, 674, 78, 79, 80, 430, 431, 432, 428, 681, 682, 441, 442, 443,
    // Sprung traps, sparks, bubbles, webs, sigils, seals, the capture ring, coloured hits.
    279, 280, 284, 93, 388, 653, 663, 660, 662, 606, 5, 13, 15, 84,
    // Projectiles and beams: arrows, thrown projectiles, drain beams, spears
    // and talismans.
    19, 68, 73, 69, 70, 71, 74, 75, 76, 617, 271, 593, 604, 72, 81, 567, 155, 83, 314, 436, 438, 439, 440, 448, 449,
    445, 446, 447, 450,
    // Stone rain and tempest; the element rows and the resonance's impact.
    426, 427, 638, 612, 650, 644, 641, 640, 586,
    // Fire whirls, the blue fire bottle and the petal ring.
    729, 601, 730, 588,
    // Poison clouds, bubble fields and the whirlwind; the failed item, blindness
    // and downers; the cure rain, good fortune and the cross burst; the smoke
    // vortices and dark poison; the curse rain.
    29, 30, 32, 395, 34, 583, 363, 31, 35, 37, 364, 365, 38, 357, 39, 40, 391, 28, 728, 590, 94, 397, 726, 422,
    // Healing spirals and fields, the point cure, the laser, the last curse, the
    // summon and the note, petals and leaves, the thrust cone and the yin-yang.
    21, 22, 523, 213, 214, 691, 20, 23, 24, 390, 392, 393, 220, 221, 720, 618, 716, 717, 718, 719, 587, 556, 628, 721,
    589, 592, 594, 595, 596, 597,
    // The magic flash, the charge glow, the enchant sparks, the ring of
    // pillars and the wind pair in two colours.
    177, 562, 407, 689, 463, 464};
// Heals that climb to the block's value and ids that read it as their own
// number: the note's index (negative: a random note) and the spark size.
constexpr int kHealHeights[] = {21, 22, 20, 23, 24, 390, 392, 393};
constexpr float kHealHeight = 4.0f;
// Handed-back ids the gallery enters in the effect table.
constexpr int kPlayedOut[] = {110, 114, 115, 116, 118, 119, 97, 121, 123, 126, 143, 144};
// The projectiles fly to a point beside the walker, for the block's value
// in seconds.
constexpr int kFlyingIds[] = {19, 68, 73,  69,  70,  71,  74,  75,  76,  617, 271, 593,
                              72, 81, 567, 436, 439, 440, 448, 449, 445, 447, 450};
constexpr float kFlightReach = 8.0f;
constexpr float kFlightSeconds = 0.8f;
constexpr double kInterval = 2.5;  // seconds between two spawns
constexpr float kNumberHeight = 2.0f;

// Where the walker of the effect-test scene stands; false while there is no scene.
bool walker_position(D3DXVECTOR3& out)
{
  auto* process = dynamic_cast<ferrow::CGameProc*>(CProcess::Find("EffTest"));
  if (process == nullptr || process->main == nullptr) return false;
  auto* scene = dynamic_cast<ferrow::CEffTest*>(process->main.get());
  if (scene == nullptr) return false;
  const std::shared_ptr<ferrow::CObject> walker = scene->actor.lock();
  if (!walker) return false;
  out = walker->GetPosition();
  return true;
}

// An effect of the scene that spawns the next id at the walker every few
// seconds; it ends with the scene.
class effect_gallery_t : public CEffect {
 public:
  effect_gallery_t() : CEffect(16, 1, 1, 0.0, kRegisterReuse) {}

  bool Update(double) override
  {
    D3DXVECTOR3 at;
    if (!walker_position(at)) return !seen_scene_;
    seen_scene_ = true;
    if (time < next_) return true;
    next_ = time + kInterval;
    spawn(kGalleryIds[index_], at);
    index_ = (index_ + 1) % std::size(kGalleryIds);
    return true;
  }

 private:
  void spawn(int id, const D3DXVECTOR3& at)
  {
    tobiro::effects::EffectSpawnParam block;
    block.id = id;
    const bool number = id >= 702 && id <= 710;
    block.position = {at.x, at.y + (number ? kNumberHeight : 0.0f), at.z};
    block.extra1 = id >= 704 ? 123u : 0u;
    // The aura spark rings take their spark size from the block's value, the
    // pulse ring its colour from the second.
    if ((id >= 570 && id <= 574) || id == 701) block.set_value(1.0f);
    if (id == 574) block.set_value2(2.0f);
    // The lone blizzard snows for as long as the block's value says.
    if (id == 100) block.set_value(2.0f);
    // The rail gun fires for the block's value in seconds; the byako bolts
    // take it to fly to the target, a little in front of the walker.
    if (id == 104) block.set_value(1.0f);
    if (id == 400) {
      block.set_value(0.3f);
      block.target = {at.x, at.y, at.z + 8.0f};
    }
    // The falling fire starts above the walker; the fire that flies to a
    // target is given one beside it, and the travelling fire a second.
    if (id == 110 || id == 119 || (id >= 121 && id <= 125)) {
      block.position.y += 10.0f;
      block.set_value(id == 110 ? -1.0f : 0.25f);
    }
    if (id == 97 || id == 126 || id == 143) block.set_value(6.0f);
    // The fire shots fly toward +x; the arcing ones for half a second over
    // an arc of 5.
    if (id == 96 || (id >= 114 && id <= 116)) {
      block.mirror = 1.0f;
      block.set_value2(id == 96 ? 1.0f : 5.0f);
    }
    if (id == 216 || id == 462 || id == 527 || id == 528) {
      block.target = {at.x + 12.0f, at.y, at.z};
      block.set_value(1.0f);
    }
    // The fireballs fly to a point beside the walker for as long as the
    // block's value says.
    if (id == 78 || id == 79 || id == 674) {
      block.target = {at.x + 8.0f, at.y, at.z};
      block.set_value(0.6f);
    }
    if (std::find(std::begin(kFlyingIds), std::end(kFlyingIds), id) != std::end(kFlyingIds)) {
      block.target = {at.x + kFlightReach, at.y, at.z};
      block.set_value(kFlightSeconds);
    }
    // The bolt hits run their bolt (and rise) this far.
    if (id == 136 || id == 151) block.set_value(9.0f);
    if (std::find(std::begin(kHealHeights), std::end(kHealHeights), id) != std::end(kHealHeights))
      block.set_value(kHealHeight);
    if (id == 618) block.set_value(-1.0f);
    // The enchant sparks take their size from the block's value; the charge
    // glows in the colour of its type.
    if (id == 689) block.set_value(1.0f);
    if (id == 407) block.variant = 2;
    if (id == 596) block.set_value(1.0f);
    // The petals fall at the end of a blade's flight to a point beside the walker.
    if (id == 587) {
      block.target = {at.x + kFlightReach, at.y, at.z};
      block.set_value(kFlightSeconds);
    }
    debug_log("effect gallery: id %d", id);
    // The yin-yang runs until its holder lets it go: the gallery holds it
    // until the next id.
    if (CEffect* emblem = effect_from_handle(emblem_)) emblem->SetAlpha(0);
    emblem_ = {};
    CEffect* held = tobiro::effects::effect_spawn(block);
    if (id == 721 && held != nullptr && held->registered()) emblem_ = effect_handle(held);
    // What an id hands back belongs to the caller; the table keeps only what
    // is registered in it. The fire that flies or runs along the ground ends
    // on its own, so the gallery enters it to be seen whole.
    if (held != nullptr && !held->registered()) {
      if (std::find(std::begin(kPlayedOut), std::end(kPlayedOut), id) != std::end(kPlayedOut))
        held->Register(kRegisterAppendIfLow);
      else
        delete held;
    }
  }

  effect_handle_t emblem_{};
  std::size_t index_ = 0;
  double next_ = 0.0;
  bool seen_scene_ = false;
};

}  // namespace

bool effect_gallery_requested()
{
  const char* value = std::getenv("GAME_EFFECT_GALLERY");
  return value != nullptr && std::strcmp(value, "1") == 0;
}

void start_effect_gallery()
{
  std::u16string path = ScriptResourcePath(u"efftest");
  if (!ExecScriptEntry(&path, "walk")) {
    debug_log("effect gallery: the effect-test script could not be started");
    return;
  }
  new effect_gallery_t();
}
