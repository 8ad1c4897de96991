#pragma once

#include <QString>

namespace clf {

// A piece of a report table cell's text with its own position and font: the
// writers put a cell's runs one after another, lowering a subscript, raising
// a superscript and showing a Symbol run in the Symbol font ("q" gives theta).
// The text is kept as given; escaping it is the writers' work.
class ReportTextRun {
public:
    enum Position { Normal = 0, Subscript = 1, Superscript = 2 };
    enum Font { NormalFont = 0, Symbol = 1 };

    // The font comes before the position, as the report code calls them.
    ReportTextRun(const QString& text, int font, int position);
    ReportTextRun(const QString& text, int font, bool subscript);

    QString text() const { return text_; }
    int font() const { return font_; }
    int position() const { return position_; }
    bool isSubscript() const { return position_ == Subscript; }
    bool isSuperscript() const { return position_ == Superscript; }

private:
    QString text_;
    int position_;
    int font_;
};

} // namespace clf
