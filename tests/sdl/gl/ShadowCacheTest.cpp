/*
 * Drives a ShadowCache through simulated frames and checks which casters it reports as kept and
 * when it asks for a redraw. Scene builds each frame's caster list, Step hands that list to Plan,
 * and Settle runs the frames needed before still casters are kept, so that one change can then be
 * judged alone. The kept flags follow the order of the list: crate1, the arm, then crate2 if it is
 * shown.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "sdl/gl/ShadowCache.h"

namespace sdl {
namespace {

using Matrix = ShadowCache::Matrix;

constexpr Matrix kLight{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
const int kMeshA = 1, kMeshB = 2;

// Two crates and a soldier's arm that swings every frame.
struct Scene {
  // Casters are told apart by the addresses of these ints, so the same Scene object has to serve
  // all frames of one cache.
  int crate1 = 0, crate2 = 0, arm = 0;
  Matrix crate1Model = kLight, crate2Model = kLight, armModel = kLight;
  const void* crate2Mesh = &kMeshA;
  bool crate2Shown = true;
  Matrix light = kLight;

  std::vector<ShadowCache::Caster> Casters() {
    // Every call moves the arm, so Casters must be called once per frame; crate2 gets the same
    // value each time and stays still.
    armModel[12] += 0.1f;
    crate2Model[12] = 4;
    std::vector<ShadowCache::Caster> casters{{&crate1, 0, &kMeshA, crate1Model.data()},
                                             {&arm, 0, &kMeshA, armModel.data()}};
    // crate2 goes last, so hiding it shortens the list without shifting the other flags.
    if (crate2Shown) casters.push_back({&crate2, 0, crate2Mesh, crate2Model.data()});
    return casters;
  }
};

struct Frame {
  bool redraw;
  std::vector<bool> kept;
};

Frame Step(ShadowCache& cache, Scene& scene) {
  Frame frame;
  frame.redraw = cache.Plan(scene.light, scene.Casters(), frame.kept);
  return frame;
}

// Runs the scene until its crates have settled into the kept map and it stopped being redrawn.
void Settle(ShadowCache& cache, Scene& scene) {
  // The loop runs kSettledFrames + 1 times, because the redraw that takes in the crates comes one
  // frame after the settling count.
  for (int frame = 0; frame <= ShadowCache::kSettledFrames; ++frame) Step(cache, scene);
}

TEST(ShadowCacheTest, StillCastersAreKeptAfterSettlingAndTheMapIsThenLeftAlone) {
  ShadowCache cache;
  Scene scene;
  for (int frame = 0; frame < ShadowCache::kSettledFrames; ++frame) {
    const Frame early = Step(cache, scene);
    EXPECT_EQ(early.kept, (std::vector<bool>{false, false, false})) << "frame " << frame;
  }
  const Frame settled = Step(cache, scene);
  EXPECT_TRUE(settled.redraw);
  EXPECT_EQ(settled.kept, (std::vector<bool>{true, false, true}));
  for (int frame = 0; frame < 3; ++frame) {
    const Frame later = Step(cache, scene);
    EXPECT_FALSE(later.redraw);
    EXPECT_EQ(later.kept, (std::vector<bool>{true, false, true}));
  }
}

TEST(ShadowCacheTest, TheKeptMapIsRedrawnWithoutACasterThatChanged) {
  struct Case {
    const char* change;
    std::function<void(Scene&)> apply;
    std::vector<bool> kept;
  };
  // A changed crate loses its flag while the other keeps its own; a moved light keeps both crates
  // but still costs a redraw.
  const Case cases[] = {
      {"a kept crate moves", [](Scene& s) { s.crate1Model[13] = 2; }, {false, false, true}},
      {"a kept crate changes its mesh", [](Scene& s) { s.crate2Mesh = &kMeshB; }, {true, false, false}},
      {"a kept crate is hidden", [](Scene& s) { s.crate2Shown = false; }, {true, false}},
      {"the sun's view moves", [](Scene& s) { s.light[12] = 1; }, {true, false, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    ShadowCache cache;
    Scene scene;
    Settle(cache, scene);
    c.apply(scene);
    const Frame changed = Step(cache, scene);
    EXPECT_TRUE(changed.redraw);
    EXPECT_EQ(changed.kept, c.kept);
    EXPECT_FALSE(Step(cache, scene).redraw) << "one redraw per change";
  }
}

}  // namespace
}  // namespace sdl
