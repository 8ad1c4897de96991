#pragma once

// A report generator that records what a content builder writes, and a
// builder of the layer that writes into it (HTML tables, so that cells keep
// their texts, runs and pictures apart).
#include "lo/ReportData.h"

#include "report/HtmlTableCell.h"
#include "report/ReportGenerator.h"
#include "report/ReportTable.h"
#include "report/ReportTableCell.h"
#include "report/ReportTableRow.h"
#include "obj/ReportTextRun.h"

#include <QColor>
#include <QFileInfo>
#include <QStringList>

#include <ostream>
#include <vector>

namespace lotest {

// Recorded lines; a type of these tests' own, so that a failure prints them
// one to a line (a printer for QStringList itself would clash with the
// printers other test files of the program instantiate).
class Lines : public QStringList {
public:
    using QStringList::QStringList;
    Lines() = default;
    Lines(const QStringList& list) : QStringList(list) {}
};

inline void PrintTo(const Lines& lines, std::ostream* os)
{
    *os << "\n  [" << lines.join(QStringLiteral("]\n  [")).toStdString() << ']';
}


// One line per call: "text<style> <text>", "para", "line", "image <file>",
// "table <n>" (n counts the tables from 0).
class RecordingGenerator : public clf::ReportGenerator {
public:
    struct Text {
        QString text;
        int style;
        QColor colour;
        int size;
    };
    struct Table {
        QList<float> widths;
        // "h: a | b{2}" for a header row, "b: ..." for a body row; a cell's
        // runs or lines are joined by "/", a picture is "<img FILE>", a span
        // follows in braces and a bold cell is marked "!".
        Lines rows;
    };

    void addTable(clf::ReportTable* table) override
    {
        Table recorded{table->columnWidths(), {}};
        for (const clf::ReportTableRow* row : table->rows()) {
            QStringList cells;
            for (const clf::ReportTableCell* cell : row->cells())
                cells << describe(*cell);
            recorded.rows << (row->kind() == 1 ? QStringLiteral("h: ") : QStringLiteral("b: ")) + cells.join(" | ");
        }
        log << QStringLiteral("table %1").arg(tables.size());
        tables.push_back(recorded);
    }
    void addImageLink(const QString& file) override { log << QStringLiteral("link ") + QFileInfo(file).fileName(); }
    void addImage(const QString& file) override { log << QStringLiteral("image ") + QFileInfo(file).fileName(); }
    void addParagraphBreak() override { log << QStringLiteral("para"); }
    void addLineBreak() override { log << QStringLiteral("line"); }
    void addText(const QString& text, int style, const QColor& colour, int size) override
    {
        texts.push_back({text, style, colour, size});
        log << QStringLiteral("text%1 ").arg(style) + text;
    }
    bool generateFile(const QString&, const QString&, const QString&) override { return true; }

    static QString describe(const clf::ReportTableCell& cell)
    {
        QString text = cell.text();
        const auto* html = dynamic_cast<const clf::HtmlTableCell*>(&cell);
        if (html && html->content() == clf::HtmlTableCell::PictureContent) {
            text = QStringLiteral("<img ") + QFileInfo(html->picturePath()).fileName() + QStringLiteral(">");
        } else if (!cell.textRuns().isEmpty()) {
            QStringList runs;
            for (const clf::ReportTextRun* run : cell.textRuns())
                runs << run->text();
            text = runs.join(QStringLiteral("/"));
        }
        if (cell.colSpan() > 0)
            text += QStringLiteral("{%1}").arg(cell.colSpan());
        if (cell.isBold())
            text += QStringLiteral("!");
        return text;
    }

    Lines log;
    std::vector<Text> texts;
    std::vector<Table> tables;
};

// The layer's builder writing into a recorder (owned by the builder).
class RecordedReport : public lo::ReportData {
public:
    RecordedReport() { record(); }

    // A fresh recorder, as a new generation would make.
    RecordingGenerator& record()
    {
        delete generator_;
        recorder = new RecordingGenerator;
        generator_ = recorder;
        format_ = Html;
        return *recorder;
    }
    const Lines& log() const { return recorder->log; }
    const RecordingGenerator::Table& table(std::size_t n) const { return recorder->tables.at(n); }
    std::size_t tableCount() const { return recorder->tables.size(); }
    QString formatFolderPath() const { return formatFolder_; }

    RecordingGenerator* recorder = nullptr;
};

} // namespace lotest
