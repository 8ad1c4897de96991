#pragma once

#include <QColor>
#include <QString>

namespace clf {

class RtfGenerator;

// One paragraph of text as RTF: style, size and colour (an index of the
// generator's colour table, which gains the colour when it is new).
class RtfParagraph {
public:
    RtfParagraph(RtfGenerator* generator, const QString& text, int style, const QColor& colour, float size);

    // "{\pard \sa180 \fs<2 size> \cf<index> <styled text>\par}" and a line feed.
    QString rtf();

private:
    QString rtf_;
    QString text_;
    float size_;
    bool bold_ = false;
    bool italic_ = false;
    int style_;
    QColor colour_;
    RtfGenerator* generator_;
};

} // namespace clf
