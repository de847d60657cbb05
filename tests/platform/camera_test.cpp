// The layers of a camera that draws in painter's order: which layer a point
// lies in and where each layer begins and ends, the two sides the renderer
// relies on to agree (a sliced mesh is cut at the spans, everything else is
// placed by the index).
#include <gtest/gtest.h>

#include "platform/camera.h"

namespace bg {
namespace {

TEST(PaintLayers, IndexAndSpanAgreeAcrossPeriodsAndBelowTheFirstBound) {
  Camera cam;
  cam.paintPeriod = 2.0f;
  cam.paintBounds = {1.0f, 1.5f};  // two layers a period: [1, 1.5) and [1.5, 3)
  struct Case {
    float along;
    int layer;
    float from, to;
  };
  const Case cases[] = {
      {1.0f, 0, 1.0f, 1.5f},   {1.2f, 0, 1.0f, 1.5f},   {1.5f, 1, 1.5f, 3.0f},   {2.9f, 1, 1.5f, 3.0f},
      {3.0f, 2, 3.0f, 3.5f},   {3.7f, 3, 3.5f, 5.0f},   {0.9f, -1, -0.5f, 1.0f}, {-0.6f, -2, -1.0f, -0.5f},
      {-1.1f, -3, -2.5f, -1.0f},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cam.paintLayerAt(c.along), c.layer) << c.along;
    const auto [from, to] = cam.paintLayerSpan(c.layer);
    EXPECT_FLOAT_EQ(from, c.from) << c.along;
    EXPECT_FLOAT_EQ(to, c.to) << c.along;
    EXPECT_LE(from, c.along);
    EXPECT_LT(c.along, to);
  }
}

TEST(PaintLayers, WithoutAPeriodAllIsOneEndlessLayer) {
  Camera cam;
  EXPECT_EQ(cam.paintLayerAt(-1e6f), 0);
  EXPECT_EQ(cam.paintLayerAt(1e6f), 0);
  const auto [from, to] = cam.paintLayerSpan(0);
  EXPECT_LT(from, -1e30f);
  EXPECT_GT(to, 1e30f);
}

}  // namespace
}  // namespace bg
