/*
 * Checks colours built from a packed integer, from four channels, from text or from a hue, and the
 * conversion between RGB and HSL triples. Most tests read a colour back through one helper that
 * returns the four channels as an array, so a failed comparison shows them together. Bad input has
 * a fixed outcome here: channels outside 0 to 255 pack to 0, an unknown hue gives opaque black,
 * and an index past the last channel prints an error and leaves the colour alone.
 */
#include "clfbase/Color.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

namespace {

std::array<int, 4> components(const clf::Color& color)
{
    return {color.component(0), color.component(1), color.component(2), color.component(3)};
}

TEST(Color, DefaultIsOpaqueBlack)
{
    EXPECT_EQ(components(clf::Color()), (std::array<int, 4>{0, 0, 0, 255}));
}

TEST(Color, PackedValues)
{
    // Red sits in the highest byte and alpha in the lowest, so 0xFF alone sets just alpha.
    EXPECT_EQ(components(clf::Color(0x11223344u)), (std::array<int, 4>{0x11, 0x22, 0x33, 0x44}));
    EXPECT_EQ(components(clf::Color(0xFFu)), (std::array<int, 4>{0, 0, 0, 255}));
    EXPECT_EQ(components(clf::Color(0xFFFFFFFFu)), (std::array<int, 4>{255, 255, 255, 255}));

    const struct {
        std::array<int, 4> rgba;
        unsigned packed;
    } cases[] = {
        {{1, 2, 3, 255}, 0x010203FFu}, {{0, 0, 0, 0}, 0u},   {{255, 255, 255, 255}, 0xFFFFFFFFu},
        {{256, 0, 0, 255}, 0u},        {{0, -1, 0, 255}, 0u}, {{0, 0, 0, 1000}, 0u},
    };
    for (const auto& c : cases) {
        const clf::Color color(c.rgba[0], c.rgba[1], c.rgba[2], c.rgba[3]);
        EXPECT_EQ(color.toUInt(), c.packed) << color.toText().toStdString();
        // Rows with 256, -1 or 1000 also pack to 0, so 0 does not say which channels it came from.
        // The way back is checked for the other values.
        if (c.packed != 0) {
            EXPECT_EQ(components(clf::Color(c.packed)), c.rgba);
        }
    }
}

TEST(Color, TextForms)
{
    EXPECT_EQ(clf::Color(255, 0, 0, 255).toText(), "255, 0, 0, 255");
    // A channel of -1 is kept unclamped and written as an unsigned 32-bit number, 2^32 - 1 =
    // 4294967295.
    EXPECT_EQ(clf::Color(-1, 0, 0, 255).toText(), "4294967295, 0, 0, 255");

    // Empty fields are skipped, so in "10,,20" the 20 lands in green. A field that is no number,
    // or is negative, gives 0, and a fifth number is ignored. Channels without a field keep their
    // old value, but an entirely empty text clears all four.
    const struct {
        const char* text;
        std::array<int, 4> expected;
    } cases[] = {
        {"255, 0, 0, 255", {255, 0, 0, 255}}, {"10,,20", {10, 20, 3, 4}},    {"", {0, 0, 0, 0}},
        {" 7 ,x, 9", {7, 0, 9, 4}},           {"5", {5, 2, 3, 4}},           {"1,2,3,4,5", {1, 2, 3, 4}},
        {"-5, 6", {0, 6, 3, 4}},
    };
    for (const auto& c : cases) {
        // Four different starting values make a channel that was left untouched visible in the
        // result.
        clf::Color color(1, 2, 3, 4);
        color.fromText(c.text);
        EXPECT_EQ(components(color), c.expected) << c.text;
    }

    clf::Color restored;
    const clf::Color original(12, 34, 56, 78);
    restored.fromText(original.toText());
    EXPECT_EQ(components(restored), components(original));
}

TEST(Color, ComponentsAndSetters)
{
    clf::Color color;
    color.setRed(10);
    color.setGreen(20);
    color.setBlue(30);
    color.component(3) = 40;
    EXPECT_EQ(components(color), (std::array<int, 4>{10, 20, 30, 40}));
    EXPECT_EQ(color.green(), 20);

    testing::internal::CaptureStdout();
    // Valid indexes are 0 to 3. The write to index 4 must still have somewhere to go, and the
    // check below shows that it is not one of the colour's own channels.
    color.component(4) = 99;
    const std::string line = testing::internal::GetCapturedStdout();
    // Searching backwards from position 0 can match at the start only, so this is a prefix test
    // that ignores the rest of the printed line.
    EXPECT_EQ(line.rfind("clf::Error: Colour component 4 does not exist in function clf::Color::component", 0), 0u)
        << line;
    EXPECT_EQ(components(color), (std::array<int, 4>{10, 20, 30, 40}));
}

TEST(Color, HueCircle)
{
    // A full turn of the hue is 2, not 1: green is at 2/3, blue at 4/3, and 2 is red again. The
    // values 2.5 and NaN give black. Alpha becomes 255 in every row although the colour starts
    // with 4.
    const struct {
        double hue;
        std::array<int, 4> expected;
    } cases[] = {
        {0, {255, 0, 0, 255}},     {2, {255, 0, 0, 255}},   {2.5, {0, 0, 0, 255}},
        {1.0 / 3, {255, 254, 0, 255}}, {2.0 / 3, {0, 255, 0, 255}}, {1, {0, 255, 254, 255}},
        {4.0 / 3, {0, 0, 255, 255}}, {std::numeric_limits<double>::quiet_NaN(), {0, 0, 0, 255}},
    };
    for (const auto& c : cases) {
        clf::Color color(1, 2, 3, 4);
        color.setHue(c.hue);
        EXPECT_EQ(components(color), c.expected) << c.hue;
    }
    clf::Color negative;
    clf::Color positive;
    // A hue of -1 is one full turn of 2 away from 1, so both must give the same colour.
    negative.setHue(-1);
    positive.setHue(1);
    EXPECT_EQ(components(negative), components(positive));
}

TEST(Color, HslAndRgbConversions)
{
    // Hue here runs from 0 to 1, so green is 1/3. For {0.2, 0.4, 0.3} the extremes are 0.4 and
    // 0.2: lightness is 0.6 / 2 = 0.3, saturation 0.2 / 0.6 = 1/3 and hue (2 + 0.1 / 0.2) / 6 =
    // 5/12. Grey has no hue and is expected to report 0.
    const struct {
        clf::ColorTriple rgb;
        clf::ColorTriple hsl;
    } cases[] = {
        {{0.5, 0.5, 0.5}, {0, 0, 0.5}},        {{1, 0, 0}, {0, 1, 0.5}},         {{0, 1, 0}, {1.0 / 3, 1, 0.5}},
        {{0, 0, 1}, {2.0 / 3, 1, 0.5}},        {{1, 0, 1}, {5.0 / 6, 1, 0.5}},   {{0.75, 0.25, 0.25}, {0, 0.5, 0.5}},
        {{0.2, 0.4, 0.3}, {5.0 / 12, 1.0 / 3, 0.3}}, {{0.9, 0.8, 0.6}, {1.0 / 9, 0.6, 0.75}},
    };
    for (const auto& c : cases) {
        const clf::ColorTriple hsl = clf::rgbToHsl(c.rgb);
        const clf::ColorTriple rgb = clf::hslToRgb(c.hsl);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(hsl[i], c.hsl[i], 1e-12) << "rgbToHsl component " << i;
            EXPECT_NEAR(rgb[i], c.rgb[i], 1e-12) << "hslToRgb component " << i;
        }
    }
}

} // namespace
