#pragma once

// The small value records that the R2000 drawing writer passes to its table
// and block writers: plain values, copied.

#include <QString>

namespace dxf {

struct AttributesRecord {
    AttributesRecord() = default;
    AttributesRecord(const QString& layer, int colour, int lineWidth, const QString& lineType)
        : layer(layer), colour(colour), lineWidth(lineWidth), lineTypeName(lineType)
    {
    }
    // An empty line type reads as "BYLAYER".
    QString lineType() const { return lineTypeName.isEmpty() ? QStringLiteral("BYLAYER") : lineTypeName; }

    QString layer;
    int colour = 0;
    int lineWidth = 0;
    QString lineTypeName = QStringLiteral("BYLAYER");
};

struct LayerRecord {
    QString name;
    int flags = 0;
};

struct LineTypeRecord {
    QString name;
    int flags = 0;
};

struct BlockRecord {
    QString name;
    int flags = 0;
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

} // namespace dxf
