#pragma once

namespace dxf {

// The drawing unit of a DXF read: every coordinate is multiplied by the
// metres of one unit and by the application's scale (1000 in Vorn). Without
// a $INSUNITS the unit is the metre, or the survey foot when the
// isImperialUnits setting is on.
class UnitScale
{
public:
    UnitScale();

    // The value text in metres; text that is no number gives 0, "1e999"
    // and "nan" give what they say (the reader drops such entities).
    double toMetres(const char* text) const;
    // The plain number of a value text, read as toMetres reads it.
    static double number(const char* text);
    // Whether the text begins with a number ("nan" and "1e999" do; "", "abc"
    // and "," do not).
    static bool beginsWithNumber(const char* text);
    void setUnits(int code);
    int code() const { return code_; }
    double metresPerUnit() const { return metresPerUnit_; }
    double scale() const { return scale_; }

    // Metres of one unit of the code (the unitless code by the setting).
    static double metresOf(int code);

private:
    int code_ = 6;
    double metresPerUnit_ = 1.0;
    double scale_ = 1.0;
};

} // namespace dxf
