#pragma once

#include <QString>

#include <array>

namespace clf {

// Red, green, blue and alpha, 0-255 expected and not clamped; alpha 255 is
// opaque. Written as "r, g, b, a" in files and packed as 0xRRGGBBAA for the
// scene graph.
class Color {
public:
    // Opaque black.
    Color();
    Color(const int& red, const int& green, const int& blue, const int& alpha);
    explicit Color(const unsigned& packed);

    // 0xRRGGBBAA; 0 when a component lies outside 0-255.
    unsigned toUInt() const;
    // The four components joined by ", ".
    QString toText() const;
    // Reads "r, g, b, a": empty parts are skipped, unreadable ones give 0 and
    // missing ones keep their value; an empty text makes every component 0.
    void fromText(const QString& text);

    // 0 red, 1 green, 2 blue, 3 alpha.
    int& component(int index);
    const int& component(int index) const;

    int red() const { return red_; }
    int green() const { return green_; }
    int blue() const { return blue_; }
    int alpha() const { return alpha_; }
    void setRed(const int& red) { red_ = red; }
    void setGreen(const int& green) { green_ = green; }
    void setBlue(const int& blue) { blue_ = blue; }

    // An opaque, fully saturated colour from 0 (red) around the hue circle to
    // 2 (red again); the sign of hue is ignored and beyond 2 gives black.
    void setHue(double hue);

private:
    int red_;
    int green_;
    int blue_;
    int alpha_;
};

// Triples of hue (fraction of the full circle), saturation and lightness, or
// of red, green and blue, all 0-1.
using ColorTriple = std::array<double, 3>;

ColorTriple hslToRgb(const ColorTriple& hsl);
ColorTriple rgbToHsl(const ColorTriple& rgb);

} // namespace clf
