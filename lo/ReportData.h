#pragma once

#include "report/ReportColours.h"
#include "report/ReportData.h"

#include <QColor>
#include <QList>
#include <QString>

#include <map>
#include <memory>

template <class T>
class BaseContainer;

namespace clf {
class GridValues;
class Line;
class Point;
class ReportTable;
class ReportTableCell;
class ReportTableRow;
} // namespace clf

namespace eng {
class PhysicalDefinition;
class Zone;
} // namespace eng

namespace ult {
class LoadCase;
}

namespace lo {

class Project;
class ReportOptionsData;
class Scenario;

// The report content of the layout-optimisation layer: its options (the
// scenario reported and which sections to write), the opening line, and a
// catalogue of section writers, each writing one section, table or row
// through the generator. The product's builder derives from it, calls
// addContent first (the opening line) and then the writers in its own
// order, overriding the hooks that do nothing here. Every text is written
// at size 8; tables have borders and centred cells in rows 300 high.
class ReportData : public clf::ReportData {
public:
    using Scenarios = BaseContainer<ult::LoadCase>;
    using Grids = std::map<clf::GridValues*, QString>;

    ReportData();
    ~ReportData() override;

    // The opening line, in italics (nothing without a generator).
    void addContent() override;
    // An internal-error line; an empty text.
    QString helpLatexTagName() override;
    // The options dialog through the layer's report hooks.
    bool showOptionsDialog() override;
    // There is no logo at this level.
    bool copyLogo() override { return false; }

    // ---- hooks of the derived builder (nothing here)
    virtual void addLoadCaseSummary() {}
    virtual void addSolidObjects() {}

    // ---- project, summary and analysis sections
    virtual void addSummary();
    virtual void addAbout();
    virtual void addProjectDetails();
    virtual void addComments();
    virtual void addModelSettings();
    virtual void addAnalysisOptions();
    // A captioned table whose second row holds the solved picture.
    virtual void addFailureMechanism();

    // ---- partial factors
    virtual void addPartialFactors();
    // Fills the rows of one partial-factor table (nothing here).
    virtual void addPartialFactorHeader(Scenarios* scenarios, clf::ReportTable* table)
    {
        (void)scenarios, (void)table;
    }
    // One table of up to four scenarios.
    virtual void addPartialFactorSet(Scenarios* scenarios);
    // A label over two columns and one factor per scenario (empty for none).
    virtual void addUnfavourablePermanentRow(clf::ReportTable* table, ult::LoadCase* s1, ult::LoadCase* s2,
                                             ult::LoadCase* s3, ult::LoadCase* s4);
    virtual void addUnfavourableVariableRow(clf::ReportTable* table, ult::LoadCase* s1, ult::LoadCase* s2,
                                            ult::LoadCase* s3, ult::LoadCase* s4);
    virtual void addUnfavourableAccidentalRow(clf::ReportTable* table, ult::LoadCase* s1, ult::LoadCase* s2,
                                              ult::LoadCase* s3, ult::LoadCase* s4);
    virtual void addFavourablePermanentRow(clf::ReportTable* table, ult::LoadCase* s1, ult::LoadCase* s2,
                                           ult::LoadCase* s3, ult::LoadCase* s4);
    virtual void addFavourableVariableRow(clf::ReportTable* table, ult::LoadCase* s1, ult::LoadCase* s2,
                                          ult::LoadCase* s3, ult::LoadCase* s4);
    virtual void addFavourableAccidentalRow(clf::ReportTable* table, ult::LoadCase* s1, ult::LoadCase* s2,
                                            ult::LoadCase* s3, ult::LoadCase* s4);

    // ---- geometry, boundaries and loads
    virtual void addGeometry();
    virtual void addPhysicalDefinitions(eng::Zone* zone, clf::ReportTable* table);
    virtual void addBoundaryObjects();
    virtual void addBoundaryHeader(clf::ReportTable* table);
    virtual void addBoundaryRow(clf::ReportTable* table, eng::Zone* zone);
    virtual void addLoadRows(clf::ReportTable* table, eng::Zone* zone);
    virtual void addLoadHeader(clf::ReportTable* table);
    virtual void addLoads();
    virtual void addSolidLoads() {}
    virtual void addBoundaryLoads();

    // ---- pictures and grids
    // The solved model from the top (or the front, by the product) into the cell,
    // or after the text without one.
    virtual void addSolvedImage(clf::ReportTableCell* cell = nullptr);
    virtual void addDisplacementsImage();
    // Each grid in tables of at most ten columns, in key order.
    virtual void addGridValues(Grids grids);
    // Columns first to last (from 1) of the grid; "Index out of range\n"
    // when the grid holds fewer values than it names.
    virtual void addGridValuesTable(clf::GridValues* grid, const QString& name, int& first, int& last, int& page,
                                    int& pages, int& perPage);

    // Appends the current project's load cases in order; false.
    virtual bool collectLoadCases(Scenarios* scenarios);

    // ---- texts the sections share
    // "V1 (0, 2.5)": the vertex of the line's first (last) point and its
    // coordinates rounded to two significant digits.
    QString startVertexText(const clf::Line* line) const;
    QString endVertexText(const clf::Line* line) const;
    // "V1 (0,2.5)".
    QString pointText(const clf::Point* point) const;
    QString boolText(bool flag) const;
    // A centred cell holding the definition's icon at 16 x 16 pixels.
    clf::ReportTableCell* keyCell(eng::PhysicalDefinition* definition);

    ReportOptionsData* options() const;
    // Widths 1 for so many columns.
    static QList<float> equalWidths(int columns);
    int tabulatedScenarioCount() const { return tabulatedScenarioCount_; }

    static QString tr(const char* text);
    // Heading grey, sub-heading grey, the notes' blue-black and black.
    static QColor headingColour() { return clf::ReportColours::headingGrey(); }
    static QColor subHeadingColour() { return clf::ReportColours::subHeadingGrey(); }
    static QColor noteColour() { return QColor(QRgb(8)); }
    static QColor black() { return QColor(0, 0, 0, 255); }

protected:
    // The current project seen as this layer's.
    static Project* project();
    void text(const QString& text, int style, const QColor& colour);
    // A bordered table of this report's format; released on every exit.
    std::unique_ptr<clf::ReportTable> table() const;
    // A body or header row of centred cells, one per text.
    clf::ReportTableRow* row(clf::ReportTable* table, const QStringList& texts, int kind) const;
    clf::ReportTableCell* cell(const QString& text, int span = 0) const;
    // Equal widths for the columns, then the table written.
    void writeTable(clf::ReportTable* table, int columns);

private:
    using FactorOf = double (*)(const ult::LoadCase& scenario);
    void addFactorRow(clf::ReportTable* table, const char* label, FactorOf factor, ult::LoadCase* s1,
                      ult::LoadCase* s2, ult::LoadCase* s3, ult::LoadCase* s4);
    QString vertexText(const clf::Point* point, const QString& separator) const;

    int tabulatedScenarioCount_ = 0;
    // Numbers the key pictures of one report.
    int keyCount_ = 0;
};

} // namespace lo
