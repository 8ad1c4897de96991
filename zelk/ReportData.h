#pragma once

#include "lo/ReportData.h"

#include <QSet>
#include <QString>
#include <QStringList>

namespace eng {
class LoadInfo;
}

namespace zelk {

class PhysicalDefinition;
class Zone;

// The product's report: the layer's builder with the slab's own sections
// and their order. addContent writes the opening line, then each section
// the options ask for: About, the summary with the failure mechanism (and
// the analysis options for a factor-on-strength project), the geometry with
// the solid objects, the structural definitions, the partial factors (one
// column per factor set), the loads and the free bodies of the mechanism.
class ReportData : public lo::ReportData {
public:
    using Definitions = BaseContainer<PhysicalDefinition>;

    ReportData() = default;

    void addContent() override;
    // ":format/zelkLogo.png" into the format folder, unless already there.
    bool copyLogo() override;
    // The help topic of the report window's Help.
    QString helpLatexTagName() override { return QStringLiteral("sec:report"); }

    // ---- load cases, partial factors and loads
    // Every load case with its factor set, analysis type and adequacy
    // factor; the report's own case in bold and marked "*".
    void addLoadCaseSummary() override;
    // The layer's summary, then whether the report's case is the critical one.
    void addSummary() override;
    // One whole table: a column per scenario (up to four) and a row per factor.
    void addPartialFactorHeader(Scenarios* scenarios, clf::ReportTable* table) override;
    // The solid zones' self weights (the layer's loads section asks for them).
    void addSolidLoads() override;
    virtual void addSelfWeightLoads(clf::ReportTable* table, eng::Zone* zone);
    // The first scenario of each partial factor set, in the project's order.
    bool collectLoadCases(Scenarios* scenarios) override;

    void addLoadSection();
    clf::ReportTable* loadDefinitionsTable();
    QSet<eng::LoadInfo*> collectUsedLoadDefinitions() const;
    clf::ReportTable* loadCaseLoadsTable(ult::LoadCase* loadCase);
    // Loading type and category as lo::Scenario::loadFactor takes them.
    void addFactorRow(clf::ReportTable* table, const char* label, int loadingType, int category,
                      const QList<ult::LoadCase*>& entries);
    void addMaterialFactorRow(clf::ReportTable* table, const QList<ult::LoadCase*>& entries);
    void addValueRow(clf::ReportTable* table, const QString& label, const QStringList& values);

    // ---- solids, structural definitions, About and model settings
    void addSolidObjects() override;
    virtual void addSolidRow(eng::Zone* zone, clf::ReportTable* table);
    // The definitions the zones use, in four tables by the kind of material.
    virtual void addStructuralDefinitions();
    void addFlexuralDefinitions(Definitions* definitions);
    void addRigidDefinitions(Definitions* definitions);
    void addMasonryDefinitions(Definitions* definitions);
    void addMasonryShearDefinitions(Definitions* definitions);
    void addAbout() override;
    // Nodal density and scale factor.
    void addModelSettings() override;

    // ---- free bodies
    // Every moving solid of the report's mechanism: its picture and the
    // forces on its faces.
    virtual void addFreeBodyDiagrams();

private:
    // A definitions table: heading, note, header, one row per definition
    // that passes, widths.
    struct DefinitionTable;
    void addDefinitionTable(const DefinitionTable& kind, Definitions* definitions);
};

} // namespace zelk
