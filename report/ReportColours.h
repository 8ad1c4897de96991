#pragma once

#include <QColor>

namespace clf {

// The greys of every report builder's headings (rgb 120) and of its
// sub-headings and captions (rgb 140).
struct ReportColours {
    static QColor headingGrey() { return QColor(120, 120, 120, 255); }
    static QColor subHeadingGrey() { return QColor(140, 140, 140, 255); }
};

} // namespace clf
