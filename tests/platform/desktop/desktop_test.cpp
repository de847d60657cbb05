// Desktop pieces: remembered state, the portrait fit, links, fonts and meshes.
#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/desktop/browser.h"
#include "platform/desktop/desktop_config.h"
#include "platform/desktop/font.h"
#include "platform/desktop/portrait.h"
#include "platform/log.h"
#include "platform/mesh.h"

namespace bg {
namespace {

// Checks the desktop layer's helpers by their results, with no window opened. State text and page
// fits are plain values compared with what is expected. The font tests share a fixture that is
// built anew for each test, so every one starts with an atlas untouched by the others, and within
// a test the order of layouts and reads of the changed rows matters. The mesh tests walk the index
// list three entries at a time and judge each triangle from its positions and normals.
TEST(DesktopState, RoundTripsAndSkipsWhatItDoesNotKnow) {
  DesktopState s;
  s.x = 40;
  s.y = 20;
  s.width = 450;
  s.height = 800;
  s.fullscreen = true;
  s.muted = true;
  // Zero is a set value here, while hostVideo is left unset. The round trip has to keep the two
  // apart, or a switch turned off would come back as one never configured.
  s.hostRating = 0;
  DesktopState back = parseDesktopState(formatDesktopState(s));
  EXPECT_EQ(back.x, 40);
  EXPECT_EQ(back.height, 800);
  EXPECT_TRUE(back.fullscreen);
  EXPECT_TRUE(back.muted);
  EXPECT_FALSE(back.hostVideo.has_value());
  EXPECT_EQ(back.hostRating, 0);

  // A value that is no number and a negative size both leave the field at 0. The valid muted line
  // stands after the bad ones, which shows that a bad line is skipped and does not end the
  // parsing.
  DesktopState odd = parseDesktopState("width=abc\nheight=-5\ncolour=7\nmuted=1\nnonsense\n");
  EXPECT_EQ(odd.width, 0);
  EXPECT_EQ(odd.height, 0);
  EXPECT_TRUE(odd.muted);
}

TEST(Portrait, FitsTheLargestCentredPictureOfTheReferenceShape) {
  struct Case {
    int w, h;
    PixelRect want;
  };
  // The shape is 9:16. In 1000x700 the height is the limit: 700 * 9 / 16 = 393.75, rounded to 394,
  // and (1000 - 394) / 2 = 303 on the left. In 720x1600 the width is the limit, leaving (1600 -
  // 1280) / 2 = 160 below. An empty window still gives a 1x1 rect, never a zero size.
  const Case cases[] = {
      {720, 1280, {0, 0, 720, 1280}},   {1080, 1920, {0, 0, 1080, 1920}}, {1000, 700, {303, 0, 394, 700}},
      {720, 1600, {0, 160, 720, 1280}}, {0, 0, {0, 0, 1, 1}},
  };
  for (const Case& c : cases) EXPECT_EQ(fitPortrait(c.w, c.h), c.want) << c.w << "x" << c.h;
}

TEST(Browser, RefusesAnythingButWebAddresses) {
  // Besides other schemes, the list holds a web scheme with nothing after it, an address with a
  // space and an empty string.
  for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "https://", "http://a b", "ftp://x.org", ""})
    EXPECT_FALSE(openInBrowser(url)) << url;
}

class Fonts : public ::testing::Test {
 protected:
  // Must stay above font_: members are built in the order they are declared, and the font's
  // constructor takes this log.
  Log log_;
  Font font_{BG_FONT_PATH, log_};
};

TEST_F(Fonts, ChineseAndLatinGlyphsComeFromTheAtlas) {
  ASSERT_TRUE(font_.ok());
  for (const char* text : {"最高分: ", "时间：", "米"}) {
    auto quads = font_.layout(text, 40, {600, 100}, TextAnchor::MiddleLeft);
    int glyphs = 0;
    // A space gets no quad: "最高分: " decodes to five code points but lays out as four quads.
    for (std::uint32_t cp : decodeUtf8(text)) glyphs += cp != ' ';
    EXPECT_EQ(int(quads.size()), glyphs) << text;
    for (const GlyphQuad& q : quads) EXPECT_GT(q.uvMax.x, q.uvMin.x) << text;
  }
  // Taken after the loop has already drawn 米, so laying it out again must find it in the atlas.
  int version = font_.atlasVersion();
  font_.layout("米米米", 40, {600, 100}, TextAnchor::MiddleLeft);
  EXPECT_EQ(font_.atlasVersion(), version) << "known glyphs are not drawn again";
}

TEST_F(Fonts, OnlyTheRowsOfNewGlyphsAreToBeUploaded) {
  ASSERT_TRUE(font_.ok());
  EXPECT_EQ(font_.takeChangedRows(), std::pair(0, Font::kAtlasSize)) << "the first upload is the whole atlas";
  // Taking the rows also clears them, so a second call with no layout in between returns an empty
  // range.
  EXPECT_EQ(font_.takeChangedRows(), std::pair(0, 0));
  font_.layout("最高分", 40, {600, 100}, TextAnchor::MiddleLeft);
  auto [first, end] = font_.takeChangedRows();
  EXPECT_GT(end, first);
  EXPECT_LT(end - first, Font::kAtlasSize / 8) << "one shelf of glyphs, not the atlas";
  // The second layout reuses the glyphs placed by the first, so its texture rows must fall inside
  // the range taken above. Half a row of slack allows for rounding when uv is scaled back to rows.
  for (const GlyphQuad& q : font_.layout("最高分", 40, {600, 100}, TextAnchor::MiddleLeft)) {
    EXPECT_GE(q.uvMin.y * Font::kAtlasSize, float(first) - 0.5f);
    EXPECT_LE(q.uvMax.y * Font::kAtlasSize, float(end) + 0.5f);
  }
  EXPECT_EQ(font_.takeChangedRows(), std::pair(0, 0)) << "known glyphs change nothing";
}

TEST_F(Fonts, LinesWrapAtTheWidthAndAlign) {
  auto one = font_.layout("Score 12", 40, {1000, 100}, TextAnchor::MiddleCenter);
  auto wrapped = font_.layout("Score 12 Score 12 Score 12", 40, {200, 400}, TextAnchor::UpperLeft);
  // Here y grows upwards, so the text's top is the first quad's max and its bottom the last quad's
  // min.
  float top = wrapped.front().max.y, bottom = wrapped.back().min.y;
  EXPECT_GT(top - bottom, 80.0f) << "three lines";
  for (const GlyphQuad& q : wrapped) EXPECT_LE(q.max.x, 205.0f);
  // Centred: as much room on the left as on the right.
  float left = one.front().min.x, right = 1000.0f - one.back().max.x;
  EXPECT_NEAR(left, right, 6.0f);
  // Chinese breaks between any two glyphs.
  auto cjk = font_.layout("最高分最高分最高分", 40, {130, 400}, TextAnchor::UpperLeft);
  // The string has no spaces: a wrap that waited for one would put all nine glyphs on a single
  // line, far past the width of 130.
  for (const GlyphQuad& q : cjk) EXPECT_LE(q.max.x, 135.0f);
}

TEST(Utf8, DecodesAndReplacesBrokenBytes) {
  EXPECT_EQ(decodeUtf8("a米"), (std::vector<std::uint32_t>{'a', 0x7C73}));
  // These are the first two of the three bytes of 米. Each stray byte gets a replacement of its
  // own, not one for the whole broken sequence.
  EXPECT_EQ(decodeUtf8("\xE7\xB1"), (std::vector<std::uint32_t>{0xFFFD, 0xFFFD}));
  // After a bad byte decoding resumes at the very next one, so the z survives.
  EXPECT_EQ(decodeUtf8("\xFFz"), (std::vector<std::uint32_t>{0xFFFD, 'z'}));
}

TEST(Meshes, DiscLeavesItsGapsOpen) {
  MeshPtr disc = makeDisc(0.5f, 2.0f, 0.3f, {{0, 60}, {300, 330}});
  ASSERT_FALSE(disc->indices.empty());
  for (std::size_t i = 0; i < disc->indices.size(); i += 3) {
    glm::vec3 c = (disc->positions[disc->indices[i]] + disc->positions[disc->indices[i + 1]] +
                   disc->positions[disc->indices[i + 2]]) /
                  3.0f;
    // atan2 gives -180 to 180, while the gaps are written as 0 to 360: a centroid at -45 becomes
    // 315 and is so compared with the second gap.
    float deg = std::fmod(glm::degrees(std::atan2(c.z, c.x)) + 360.0f, 360.0f);
    ASSERT_FALSE((deg > 1 && deg < 59) || (deg > 301 && deg < 329)) << "a triangle at " << deg << " degrees";
  }
  EXPECT_NEAR(disc->boundsMax().y, 0.15f, 1e-5f);
  // The first gap starts at angle 0, so the ring still has a corner there and reaches its full
  // outer radius along x.
  EXPECT_NEAR(disc->boundsMax().x, 2.0f, 1e-3f);
}

TEST(Meshes, DiscRimsAreRound) {
  // Each corner of a rim carries the radial normal of its own angle: the light
  // runs smoothly round the disc instead of stepping from segment to segment.
  MeshPtr disc = makeDisc(0.5f, 2.0f, 0.3f, {{0, 60}}, 24);
  int rimCorners = 0;
  for (std::size_t i = 0; i < disc->positions.size(); ++i) {
    glm::vec3 p = disc->positions[i], n = disc->normals[i];
    float r = glm::length(glm::vec2(p.x, p.z));
    // Leaves out the flat top and bottom, whose normals have a y part, and corners that lie on
    // neither the outer nor the inner radius.
    if (std::abs(n.y) > 1e-4f || (std::abs(r - 2.0f) > 1e-4f && std::abs(r - 0.5f) > 1e-4f)) continue;
    // The inner rim faces the axis, so its expected normal is the radial turned round.
    glm::vec3 radial = glm::normalize(glm::vec3(p.x, 0, p.z)) * (r > 1.0f ? 1.0f : -1.0f);
    if (glm::dot(n, radial) < 0.5f) continue;  // a cut's wall, flat on purpose
    ++rimCorners;
    EXPECT_NEAR(glm::length(n - radial), 0.0f, 1e-4f) << "corner " << i;
  }
  // Without this the test would pass if the filters above skipped every corner.
  EXPECT_GT(rimCorners, 0);
}

TEST(Meshes, OutwardWindingFacesWhereTheNormalsPoint) {
  // Two triangles of one quad facing +y, the second listed the other way round.
  auto mixed = std::make_shared<Mesh>();
  mixed->positions = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {1, 0, 1}};
  mixed->normals.assign(4, {0, 1, 0});
  mixed->indices = {0, 1, 2, 2, 1, 3};
  const std::pair<const char*, MeshPtr> cases[] = {
      {"mixed", mixed},
      {"box", makeBox({1, 2, 3})},
      {"sphere", makeSphere()},
      {"cylinder", makeCylinder()},
      {"ramp", makeRamp(2, 1, 4)},
      {"quad", makeQuad()},
      {"disc", makeDisc(0.5f, 2, 0.3f, {{0, 60}})},
  };
  for (const auto& [what, mesh] : cases) {
    const Mesh& m = *mesh;
    std::vector<std::uint32_t> wound = outwardWinding(m);
    ASSERT_EQ(wound.size(), m.indices.size()) << what;
    for (std::size_t t = 0; t < wound.size(); t += 3) {
      // The same corners, perhaps in another order.
      std::array<std::uint32_t, 3> was{m.indices[t], m.indices[t + 1], m.indices[t + 2]};
      std::array<std::uint32_t, 3> now{wound[t], wound[t + 1], wound[t + 2]};
      // Sorting both triples ignores corner order, so a triangle may be turned over but must keep
      // its corners and its place in the list.
      std::sort(was.begin(), was.end());
      std::sort(now.begin(), now.end());
      ASSERT_EQ(was, now) << what << " triangle " << t / 3;
      glm::vec3 a = m.positions[wound[t]], b = m.positions[wound[t + 1]], d = m.positions[wound[t + 2]];
      // The cross product's direction follows the winding, so its sign against the corner normals
      // tells which side the triangle faces.
      glm::vec3 face = glm::cross(b - a, d - a);
      if (glm::length(face) < 1e-8f) continue;  // a sphere's pole: no area, no side
      glm::vec3 n = m.normals[wound[t]] + m.normals[wound[t + 1]] + m.normals[wound[t + 2]];
      EXPECT_GT(glm::dot(face, n), 0.0f) << what << " triangle " << t / 3;
    }
  }
}

TEST(Meshes, ShapesHaveTheirSizesAndUnitNormals) {
  struct Case {
    const char* what;
    MeshPtr mesh;
    glm::vec3 min, max;
  };
  // Box and cylinder are centred on the origin, so a height of 2 runs from -1 to 1. The ramp is
  // centred in x and z but stands on y = 0.
  const Case cases[] = {
      {"box", makeBox({1, 2, 3}), {-0.5f, -1, -1.5f}, {0.5f, 1, 1.5f}},
      {"sphere", makeSphere(0.5f), glm::vec3(-0.5f), glm::vec3(0.5f)},
      {"cylinder", makeCylinder(0.5f, 2.0f), {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
      {"ramp", makeRamp(2, 1, 4), {-1, 0, -2}, {1, 1, 2}},
  };
  for (const Case& c : cases) {
    for (int a = 0; a < 3; ++a) {
      EXPECT_NEAR(c.mesh->boundsMin()[a], c.min[a], 1e-3f) << c.what;
      EXPECT_NEAR(c.mesh->boundsMax()[a], c.max[a], 1e-3f) << c.what;
    }
    ASSERT_EQ(c.mesh->normals.size(), c.mesh->positions.size()) << c.what;
    for (glm::vec3 n : c.mesh->normals) ASSERT_NEAR(glm::length(n), 1.0f, 1e-4f) << c.what;
    EXPECT_EQ(c.mesh->indices.size() % 3, 0u) << c.what;
  }
}

}  // namespace
}  // namespace bg
