/*
 * Converts a colour of four integer components to and from packed and text forms, and converts
 * floating-point triples between RGB and HSL. Components are stored as given; their range is
 * checked only when packing. Reading text goes through component(), which maps an index to the
 * member it returns by reference. The two triple conversions are free functions that share no
 * state with a Color.
 */
#include "clfbase/Color.h"

#include "clfbase/InternalError.h"
#include "clfbase/Numeric.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace clf {

Color::Color()
    : Color(0, 0, 0, 255)
{
}

Color::Color(const int& red, const int& green, const int& blue, const int& alpha)
    : red_(red)
    , green_(green)
    , blue_(blue)
    , alpha_(alpha)
{
}

Color::Color(const unsigned& packed)
    : red_(static_cast<int>((packed >> 24) & 0xFFu))
    , green_(static_cast<int>((packed >> 16) & 0xFFu))
    , blue_(static_cast<int>((packed >> 8) & 0xFFu))
    , alpha_(static_cast<int>(packed & 0xFFu))
{
}

unsigned Color::toUInt() const
{
    // A component beyond two hexadecimal digits would push the packed value
    // past 32 bits.
    for (int value : {red_, green_, blue_, alpha_}) {
        // Fully transparent black also packs to 0, so the result alone does not tell a refused
        // colour from that one.
        if (value < 0 || value > 255)
            return 0;
    }
    return (static_cast<unsigned>(red_) << 24) | (static_cast<unsigned>(green_) << 16) |
           (static_cast<unsigned>(blue_) << 8) | static_cast<unsigned>(alpha_);
}

QString Color::toText() const
{
    QStringList parts;
    for (int value : {red_, green_, blue_, alpha_})
        parts << QString::number(static_cast<unsigned>(value));
    return parts.join(QStringLiteral(", "));
}

void Color::fromText(const QString& text)
{
    if (text.isEmpty()) {
        red_ = green_ = blue_ = alpha_ = 0;
        return;
    }
    // Dropping empty parts moves the later ones forward: "10,,20" sets red to 10 and green to 20,
    // and leaves blue and alpha alone.
    const QStringList parts = text.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (int i = 0; i < 4 && i < parts.size(); ++i)
        component(i) = static_cast<int>(parts.at(i).trimmed().toUInt());
}

int& Color::component(int index)
{
    switch (index) {
    case 0:
        return red_;
    case 1:
        return green_;
    case 2:
        return blue_;
    case 3:
        return alpha_;
    default:
        break;
    }
    CLF_INTERNAL_ERROR(QStringLiteral("Colour component %1 does not exist").arg(index));
    // Writes through an unknown index must not change the colour.
    static int discarded;
    // The int is shared by all such calls, so it is reset to keep an earlier stray write from
    // being read back.
    discarded = 0;
    return discarded;
}

const int& Color::component(int index) const
{
    return const_cast<Color*>(this)->component(index);
}

void Color::setHue(double hue)
{
    // 179.99 rather than 180 keeps hue 2 inside the last sector.
    const double position = std::fabs(hue) * 179.99 / 60;
    // Hue 0.5 gives position 1.49992, so sector 1 with f 0.49992; the triple {0.50008, 1, 0} then
    // truncates to 127, 255, 0.
    const double sector = std::trunc(position);
    const double f = position - sector;
    ColorTriple rgb = {0, 0, 0};
    if (sector == 0)
        rgb = {1, f, 0};
    else if (sector == 1)
        rgb = {1 - f, 1, 0};
    else if (sector == 2)
        rgb = {0, 1, f};
    else if (sector == 3)
        rgb = {0, 1 - f, 1};
    else if (sector == 4)
        rgb = {f, 0, 1};
    else if (sector == 5)
        rgb = {1, 0, 1 - f};
    red_ = static_cast<int>(rgb[0] * 255);
    green_ = static_cast<int>(rgb[1] * 255);
    blue_ = static_cast<int>(rgb[2] * 255);
    alpha_ = 255;
}

namespace {

// Here p is the lowest and q the highest channel value. A single wrap is enough because the caller
// shifts a 0-1 hue by at most a third.
double hueToChannel(double p, double q, double t)
{
    if (t < 0)
        t += 1;
    if (t > 1)
        t -= 1;
    if (t < 1.0 / 6)
        return p + (q - p) * 6 * t;
    if (t < 1.0 / 2)
        return q;
    if (t < 2.0 / 3)
        return p + (q - p) * (2.0 / 3 - t) * 6;
    return p;
}

} // namespace

ColorTriple hslToRgb(const ColorTriple& hsl)
{
    const double hue = hsl[0];
    const double saturation = hsl[1];
    const double lightness = hsl[2];
    if (saturation == 0)
        return {lightness, lightness, lightness};
    // q and p lie evenly around the lightness: saturation 1 and lightness 0.5 give q = 1 and p =
    // 0.
    const double q = lightness < 0.5 ? lightness * (1 + saturation) : lightness + saturation - lightness * saturation;
    const double p = 2 * lightness - q;
    return {hueToChannel(p, q, hue + 1.0 / 3), hueToChannel(p, q, hue), hueToChannel(p, q, hue - 1.0 / 3)};
}

ColorTriple rgbToHsl(const ColorTriple& rgb)
{
    const double red = rgb[0];
    const double green = rgb[1];
    const double blue = rgb[2];
    const double max = std::max({red, green, blue});
    const double min = std::min({red, green, blue});
    const double lightness = (max + min) / 2;
    // Greys leave here, since d would be 0 and is a divisor below.
    if (max == min)
        return {0, 0, lightness};
    const double d = max - min;
    const double saturation = lightness > 0.5 ? d / (2 - max - min) : d / (max + min);
    double hue = 0;
    // Adding 6 keeps the hue from going negative: (1, 0, 0.5) gives -0.5 + 6 = 5.5, returned as
    // about 0.917.
    if (compareWithTolerance(max, "==", red))
        hue = (green - blue) / d + (green < blue ? 6 : 0);
    else if (compareWithTolerance(max, "==", green))
        hue = (blue - red) / d + 2;
    else if (compareWithTolerance(max, "==", blue))
        hue = (red - green) / d + 4;
    return {hue / 6, saturation, lightness};
}

} // namespace clf
