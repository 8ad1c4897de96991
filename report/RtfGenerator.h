#pragma once

#include "report/ReportGenerator.h"

#include <QColor>
#include <QList>
#include <QStringList>

namespace clf {

// The RTF writer: collects one block per paragraph, picture, break or table
// and writes head, colour table, page header and footer, the blocks and the
// closing brace in generateFile. The file is pure ASCII (see RtfText.h).
class RtfGenerator : public ReportGenerator {
    Q_OBJECT

public:
    RtfGenerator();

    void addTable(ReportTable* table) override;
    void addImageLink(const QString& file) override;
    void addImage(const QString& file) override;
    void addParagraphBreak() override;
    void addLineBreak() override;
    void addText(const QString& text, int style, const QColor& colour, int size) override;
    bool generateFile(const QString& fileName, const QString& headerFile, const QString& footerFile) override;

    // The colour's index in the colour table, which gains it when it is new.
    int colourIndex(const QColor& colour);
    const QList<QColor>& colours() const { return colours_; }
    const QStringList& blocks() const { return blocks_; }
    // The whole document as generateFile writes it.
    QString document(const QString& headerFile, const QString& footerFile) const;

private:
    // The content of a page header or footer file; false when there is none.
    static bool pageContent(const QString& file, QString& content);

    QList<QColor> colours_;
    QStringList blocks_;
    QString head_;
};

} // namespace clf
