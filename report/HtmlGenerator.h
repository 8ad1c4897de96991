#pragma once

#include "report/ReportGenerator.h"

#include <QDomDocument>
#include <QDomElement>
#include <QStringList>

namespace clf {

class HtmlTableCell;

// The HTML writer: every call adds nodes to a document in memory; the file
// is written in one go by generateFile. Pictures are named by bare file
// name, so the page lies beside its pictures. The file is ASCII, every
// other character a numeric reference, so that it reads the same whatever
// encoding a browser assumes.
class HtmlGenerator : public ReportGenerator {
    Q_OBJECT

public:
    HtmlGenerator();

    void addTable(ReportTable* table) override;
    void addImageLink(const QString& file) override;
    void addImage(const QString& file) override;
    void addParagraphBreak() override;
    void addLineBreak() override;
    void addText(const QString& text, int style, const QColor& colour, int size) override;
    bool generateFile(const QString& fileName, const QString& headerFile, const QString& footerFile) override;

    // False, with an internal-error line, when no file name was ever given.
    bool generateHtml(const QString& fileName, const QString& headerFile, const QString& footerFile);

    // The page as generateHtml writes it (header and footer added to a copy).
    QString page(const QString& headerFile, const QString& footerFile) const;
    const QDomDocument& document() const { return document_; }

private:
    QString textTag(int style) const;
    QDomNode styledText(QDomDocument& document, const QString& text, int style, int size, const QColor& colour) const;
    QDomElement image(QDomDocument& document, const QString& path) const;
    QDomElement cellElement(const HtmlTableCell& cell, int width, int style, int size);

    QStringList tags_;
    QStringList textTags_;
    QString fileName_;
    QString headerPath_;
    QString footerPath_;
    QDomDocument document_;
    QDomElement root_;
    QDomElement body_;
    QDomElement headerParagraph_;
};

} // namespace clf
