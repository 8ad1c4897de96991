// The lines of the definitions' CSV files: plain fields as they are,
// awkward ones quoted, and both read back.
#include "lo/CsvLine.h"

#include <gtest/gtest.h>

namespace {

using lo::CsvLine;

// A comma, a quote or a line break makes a field quoted, and quotes inside it are doubled. A space
// alone does not: Von Mises stays plain.
TEST(CsvLine, JoinQuotesOnlyTheFieldsThatNeedIt)
{
    const struct {
        QStringList fields;
        const char* line;
    } cases[] = {
        {{"Opening", "Opening", "197_227_255"}, "Opening,Opening,197_227_255"},
        {{"Slab, level 2", "Von Mises"}, "\"Slab, level 2\",Von Mises"},
        {{"The \"best\" slab", "x"}, "\"The \"\"best\"\" slab\",x"},
        {{"Two\nlines", ""}, "\"Two\nlines\","},
        {{}, ""},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(CsvLine::join(row.fields), QString::fromUtf8(row.line)) << row.line;
        // No fields join to an empty line, but an empty line splits into one empty field, so that
        // case cannot make the round trip.
        if (!row.fields.isEmpty()) {
            EXPECT_EQ(CsvLine::split(CsvLine::join(row.fields)), row.fields) << row.line;
        }
    }
}

// A quote opens a quoted field only at the field's start; later in a plain field it is ordinary
// text. An unclosed quote runs to the end of the line, a trailing comma adds an empty field, and a
// trailing carriage return is dropped.
TEST(CsvLine, SplitReadsPlainAndQuotedFields)
{
    const struct {
        const char* line;
        QStringList fields;
    } cases[] = {
        {"a,b,c", {"a", "b", "c"}},
        {"a,,c,", {"a", "", "c", ""}},
        {"\"a,b\",c", {"a,b", "c"}},
        {"\"say \"\"hi\"\"\",x", {"say \"hi\"", "x"}},
        {"in\"side,x", {"in\"side", "x"}},
        {"\"open,to the end", {"open,to the end"}},
        {"a,b\r", {"a", "b"}},
        {"", {""}},
    };
    for (const auto& row : cases)
        EXPECT_EQ(CsvLine::split(QString::fromUtf8(row.line)), row.fields) << row.line;
}

TEST(CsvLine, RecordsBreakOnlyOutsideQuotesAndSkipEmptyLines)
{
    const QString text = QStringLiteral("Name,Type\r\n\n\"Two\nlines\",Opening\nlast,x");
    const QList<QStringList> records = CsvLine::records(text);
    // Stops here on a wrong count, because the indexes below would run past the end.
    ASSERT_EQ(records.size(), 3);
    EXPECT_EQ(records[0], (QStringList{"Name", "Type"}));
    EXPECT_EQ(records[1], (QStringList{"Two\nlines", "Opening"}));
    EXPECT_EQ(records[2], (QStringList{"last", "x"}));
}

} // namespace
