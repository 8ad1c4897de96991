#pragma once

#include <QString>

namespace lo {

// The fourteen snap and grid options of the drawing viewer, in the order in
// which they are copied, written and reset. The program keeps them in the
// settings store under "/defaultOptions/<key>"; a layout-optimisation
// project keeps a copy so that its file carries the options it was drawn
// with. Lengths are in metres. The values here are the store's defaults.
struct DrawSettings {
    bool snap = true;
    int snapTypes = 22;
    double snapSensitivity = 0.1;
    int snapMarkerSize = 1;
    bool showGrid = false;
    bool autoCalculateExtents = false;
    double xSpacing = 0.2;
    double ySpacing = 0.2;
    double minExtentX = -1.0;
    double minExtentY = -1.0;
    double maxExtentX = 1.0;
    double maxExtentY = 1.0;
    int xIntervals = 4;
    int yIntervals = 4;

    // Calls f(declared text, settings key, member pointer) for each option
    // in table order; the project's XML name is the declared text as an
    // identifier ("<i>x</i> Spacing" → "_i_x__i_Spacing").
    template <class F>
    static void forEachOption(F&& f)
    {
        f("snap", "snap", &DrawSettings::snap);
        f("snap Types", "snapTypes", &DrawSettings::snapTypes);
        f("snap Sensitivity", "snapSensitivity", &DrawSettings::snapSensitivity);
        f("snap Marker Size", "snapMarkerSize", &DrawSettings::snapMarkerSize);
        f("show Grid", "showGrid", &DrawSettings::showGrid);
        f("Auto calculate Grid extents", "autoCalculateExtents", &DrawSettings::autoCalculateExtents);
        f("<i>x</i> Spacing", "xSpacing", &DrawSettings::xSpacing);
        f("<i>y</i> Spacing", "ySpacing", &DrawSettings::ySpacing);
        f("min x of grid", "minExtentX", &DrawSettings::minExtentX);
        f("min y of grid", "minExtentY", &DrawSettings::minExtentY);
        f("max x of grid", "maxExtentX", &DrawSettings::maxExtentX);
        f("max y of grid", "maxExtentY", &DrawSettings::maxExtentY);
        f("<i>x</i> intervals", "xIntervals", &DrawSettings::xIntervals);
        f("<i>y</i> intervals", "yIntervals", &DrawSettings::yIntervals);
    }

    // The program's options: each read from the store on first use (the
    // default above when the key is absent), then cached.
    static DrawSettings program();
    // Sets every option of the program in table order: cache and store.
    static void setProgram(const DrawSettings& settings);
    // The factory values: SI, or imperial in the current unit of length
    // (spacing 3, extents 0 to 15, intervals 3), converted to metres.
    static DrawSettings factory(bool imperial);
    // Forgets the cache, so that the next read goes to the store again.
    static void forgetCache();
};

} // namespace lo
