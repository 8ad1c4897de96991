#pragma once

namespace clf {

// The text style codes of ReportGenerator::addText. Code 2 has no name and
// no HTML tag; codes 7 to 9 are the headings.
struct ReportTextStyle {
    enum Code : int {
        Plain = 0,
        Body = 1,
        Bold = 3,
        Italic = 4,
        Underline = 5,
        Paragraph = 6,
        Heading1 = 7,
        Heading2 = 8,
        Heading3 = 9,
    };
};

} // namespace clf
