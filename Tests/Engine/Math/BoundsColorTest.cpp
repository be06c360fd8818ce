/*
 * Checks boxes and colours against values worked out by hand. Boxes are built from a centre and a
 * full size, then queried with rays, points and other boxes. The growth checks change one box in
 * place, so their expected corners depend on the calls before them. The colour checks cover packed
 * and text input, blending and brightness.
 */
#include <gtest/gtest.h>

#include "Engine/Math/Bounds.h"
#include "Engine/Math/Color.h"
#include "Engine/Math/Ray.h"
#include "TestHelpers.h"

namespace eng {
namespace {

TEST(Bounds, RayHitsAndMisses) {
    const Bounds box({0, 0, 10}, {2, 2, 2});
    float distance = -1;
    // The direction has length 5, yet the result is 9, the distance to the front face at z = 9.
    // Distances are in world units, not multiples of the given direction.
    EXPECT_TRUE(box.IntersectRay(Ray({0, 0, 0}, {0, 0, 5}), distance));
    EXPECT_NEAR(distance, 9.0f, 1e-5f);
    EXPECT_TRUE(box.IntersectRay(Ray({0, 0, 10}, {1, 0, 0}), distance));  // origin inside
    EXPECT_FLOAT_EQ(distance, 0.0f);
    EXPECT_FALSE(box.IntersectRay(Ray({0, 0, 0}, {0, 0, -1}), distance));  // box behind
    EXPECT_FALSE(box.IntersectRay(Ray({0, 3, 0}, {0, 0, 1}), distance));   // parallel, outside
    EXPECT_TRUE(box.IntersectRay(Ray({-5, 0, 5}, {1, 0, 1}), distance));   // diagonal
    // The ray meets the edge at (-1, 0, 9) after moving 4 along both x and z, hence 4 times the
    // square root of 2.
    EXPECT_NEAR(distance, std::sqrt(2.0f) * 4.0f, 1e-4f);
}

TEST(Bounds, ClosestPointContainmentAndGrowth) {
    Bounds box({0, 0, 0}, {2, 4, 6});
    ExpectNear(box.min(), {-1, -2, -3});
    ExpectNear(box.ClosestPoint({5, 0, 0}), {1, 0, 0});
    ExpectNear(box.ClosestPoint({0.5f, 1, 2}), {0.5f, 1, 2});
    // The closest point is (1, 2, 0), which leaves offsets of 3 and 4.
    EXPECT_FLOAT_EQ(box.SqrDistance({4, 6, 0}), 9.0f + 16.0f);
    EXPECT_FLOAT_EQ(box.SqrDistance({0, 0, 0}), 0.0f);
    EXPECT_TRUE(box.Contains({1, 2, 3}));  // faces count
    EXPECT_FALSE(box.Contains({1.01f, 0, 0}));
    EXPECT_TRUE(box.Intersects(Bounds({2, 0, 0}, {2, 2, 2})));  // touching
    EXPECT_FALSE(box.Intersects(Bounds({3, 0, 0}, {1, 1, 1})));

    // Only the right face moves, from x = 1 to x = 5; the opposite corner has to stay put.
    box.Encapsulate(Vector3{5, 0, 0});
    ExpectNear(box.max(), {5, 2, 3});
    ExpectNear(box.min(), {-1, -2, -3});
    // This box spans y from -11 to -9, so it pulls the lower corner down to -11.
    box.Encapsulate(Bounds({0, -10, 0}, {2, 2, 2}));
    ExpectNear(box.min(), {-1, -11, -3});
    box.SetMinMax({0, 0, 0}, {2, 2, 2});
    // The amount is added to the full size, so each face moves out by 1 and the centre stays at
    // (1, 1, 1).
    box.Expand(2);
    ExpectNear(box.size(), {4, 4, 4});
    ExpectNear(box.center, {1, 1, 1});
}

TEST(Color, HexAndHtmlParsing) {
    const Color c = Color::Hex(0xE9F1F7);
    EXPECT_NEAR(c.r, 0xE9 / 255.0f, 1e-6f);
    EXPECT_NEAR(c.g, 0xF1 / 255.0f, 1e-6f);
    EXPECT_NEAR(c.b, 0xF7 / 255.0f, 1e-6f);
    EXPECT_FLOAT_EQ(c.a, 1.0f);

    Color parsed;
    ASSERT_TRUE(Color::TryParseHtml("#e9F1f7", parsed));
    EXPECT_EQ(parsed, c);
    // The last two digits are alpha: hexadecimal 80 is 128.
    ASSERT_TRUE(Color::TryParseHtml("#FF000080", parsed));
    EXPECT_EQ(parsed, Color(1, 0, 0, 128 / 255.0f));

    const Color before = Color::green();
    // Covers a missing hash, wrong digit counts, letters that are not hex digits and a trailing
    // space. A failed parse must leave the output as it was, so it is reset on each pass.
    for (const char* bad : {"", "#", "E9F1F7", "#E9F1F", "#E9F1F7A", "#GGGGGG", "#E9F1F7 "}) {
        parsed = before;
        EXPECT_FALSE(Color::TryParseHtml(bad, parsed)) << bad;
        EXPECT_EQ(parsed, before) << bad;
    }
}

TEST(Color, BlendingAndBrightness) {
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
    // The factor is clamped to 1, so 3 gives the end colour.
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 3.0f), Color::white());
    EXPECT_EQ(Color(0.5f, 1, 1, 1) * Color(0.5f, 0.5f, 0, 1), Color(0.25f, 0.5f, 0, 1));
    EXPECT_NEAR(Color::white().grayscale(), 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(Color::clear().a, 0.0f);
}

}  // namespace
}  // namespace eng
