#pragma once

#include "zelk/gui/LoadCaseManager.h"

#include <QList>
#include <QObject>

class QComboBox;
class QTreeWidgetItem;

namespace eng {
class Load;
class LoadInfo;
}

namespace zelk {

class PositionLineEditSolids;

// The load tree of the scenario manager: one record's loads grouped by kind
// (self-weight, pressure, line, point), a row per load, pressure and
// self-weight loads that differ only in their solid sharing a row. Rows
// choose the definition, action type and adequacy and edit the position;
// each group's last row adds a load; ticked rows are copied or deleted.
// showRecord turns a record into rows, saveToRecord builds new loads from
// the rows (the manager adopts them); nothing reaches the project here.
class LoadCaseTab : public QObject {
    Q_OBJECT

public:
    // Row kinds.
    enum Kind { Other = 0, PointKind = 1, LineKind = 2, PressureKind = 3, SelfWeightKind = 4 };

    LoadCaseTab(LoadCaseManager* manager, const LoadCaseManager::Ui& form);
    ~LoadCaseTab() override;

    void showRecord(const LoadCaseRecord& record);
    void saveToRecord(LoadCaseRecord& record);

    QTreeWidgetItem* group(int kind) const;
    // The group's rows without its add row.
    QList<QTreeWidgetItem*> loadRows(int kind) const;
    QComboBox* definitionBox(QTreeWidgetItem* row) const;
    static int kindOf(const eng::Load* load);
    // None, or a pressure or self-weight load on no solid: what a row that
    // lists no solid saves (a load, so that the row comes back when the
    // record is shown again and the apply's check can name it).
    static bool lacksSolid(const eng::Load* load);
    // "Neutral" 0 is code 2, "Unfavourable" 1 is 1, "Favourable" 2 is 0.
    static int directionOfEntry(int entry) { return entry >= 0 && entry <= 2 ? 2 - entry : 2; }

public slots:
    void comboChanged(int index);
    void showLoadsDB();
    void deleteRow();

private slots:
    void selectAction(int index);

private:
    void resetTree();
    QComboBox* buildDefinitionCombo(QTreeWidgetItem* row, const QString& text, int kind);
    void fillDefinitionCombo(QComboBox* box, QString text, int kind);
    int kindOfCombo(const QComboBox* box) const;
    QTreeWidgetItem* rowOf(const QComboBox* box) const;
    // A load without solid joins a row like it only when keepEmpty is off
    // (a row added again); shown from a record it keeps its own row.
    void addLoad(eng::Load* load, bool keepEmpty = false);
    void addLoadRow(eng::Load* load, int kind);
    PositionLineEditSolids* findMergeableSolidsEditor(const eng::Load* load, int kind) const;
    QList<eng::Load*> loadsFromRow(QTreeWidgetItem* row, int kind);
    eng::Load* newLoad(int kind, eng::LoadInfo* info, eng::Zone* solid);
    void updateGroupTexts();
    void resizeColumns();
    QList<QTreeWidgetItem*> tickedRows(int kind) const;
    void copyCheckedLoads();
    void refreshDefinitionCombos();
    void forget(QTreeWidgetItem* row);

    LoadCaseManager* manager = nullptr;
    const LoadCaseManager::Ui& form;
    QTreeWidgetItem* selfWeightGroup = nullptr;
    QTreeWidgetItem* pressureGroup = nullptr;
    QTreeWidgetItem* lineGroup = nullptr;
    QTreeWidgetItem* pointGroup = nullptr;
    QList<QComboBox*> comboRegistry;
};

} // namespace zelk
