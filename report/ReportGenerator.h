#pragma once

#include <QColor>
#include <QObject>
#include <QString>

namespace clf {

class ReportTable;

// What every report writer offers the content builders: paragraphs,
// pictures, breaks and tables in document order, then one generateFile.
// Texts are handed over as plain text; each writer escapes them for its
// format.
class ReportGenerator : public QObject {
    Q_OBJECT

public:
    ReportGenerator() = default;

    // Renders the table with its current rows at once; the caller keeps it.
    virtual void addTable(ReportTable* table) = 0;
    // A picture that refers to its file.
    virtual void addImageLink(const QString& file) = 0;
    // A picture whose data goes into the report.
    virtual void addImage(const QString& file) = 0;
    virtual void addParagraphBreak() = 0;
    virtual void addLineBreak() = 0;
    // One paragraph; style is a ReportTextStyle code, size in points.
    virtual void addText(const QString& text, int style, const QColor& colour, int size) = 0;
    // Writes the whole report; false unless every byte reached the file.
    // A header or footer file ending in ".png" (any case) is a picture, any
    // other is inserted as it stands.
    virtual bool generateFile(const QString& fileName, const QString& headerFile, const QString& footerFile) = 0;

    // The file name of the product's logo, which reports carry beside them
    // in the format folder; empty until the product names it.
    static QString& logoFileName()
    {
        static QString name;
        return name;
    }
};

} // namespace clf
