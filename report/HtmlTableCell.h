#pragma once

#include "report/ReportTableCell.h"

namespace clf {

// A cell of an HTML table: its content is a text, a picture or lines,
// whichever was given last.
class HtmlTableCell : public ReportTableCell {
public:
    enum Content { TextContent, PictureContent, LinesContent };

    HtmlTableCell(const QString& text, int horizontalAlignment, int verticalAlignment);

    void addImage(const QString& file, int kind) override;
    // One normal run per line.
    void addLines(const QStringList& lines) override;
    // Replaces the text.
    void setText(const QString& text) override;
    QString htmlText() const { return text_; }

    Content content() const { return content_; }
    QString picturePath() const { return picturePath_; }

private:
    Content content_ = TextContent;
    QString picturePath_;
};

} // namespace clf
