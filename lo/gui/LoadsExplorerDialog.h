#pragma once

#include <QDialog>
#include <QList>
#include <QSet>
#include <QString>

class QDialogButtonBox;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;

namespace eng {
class LoadInfo;
}

namespace lo {

// "Loads Database": the project's point, line and pressure load definitions
// as three groups of a tree, one editable row each (name, value in the
// current unit, load type, delete). Rows may be added, renamed, changed and
// deleted (a definition that loads use cannot be); nothing reaches the
// project until OK, which refuses two names alike within one group.
class LoadsExplorerDialog : public QDialog {
    Q_OBJECT

public:
    // Kinds 1, 2 and 3 open the point, line or pressure group with a new
    // row whose name is being edited; any other kind expands every group.
    // The parent is the main window.
    explicit LoadsExplorerDialog(int kind);
    ~LoadsExplorerDialog() override;

    // Every definition name any loads database has shown or generated in
    // this run; new rows take a default name that is not among them.
    static QSet<QString> usedLoadNames;

    QTreeWidget* tree() const { return treeWidget; }
    QDialogButtonBox* buttonBox() const { return buttons; }
    // The group of a kind (1 point, 2 line, 3 pressure).
    QTreeWidgetItem* group(int kind) const;
    // The definition a row shows; null for a row added here.
    static eng::LoadInfo* definitionOf(const QTreeWidgetItem* row);

public slots:
    // A row for each of the project's definitions, in the project's order.
    void readProject();
    // OK: names unique per group, then every row into its definition (new
    // ones made and appended), deleted ones removed and destroyed.
    void applySettings();
    // Takes out the row whose delete button was pressed.
    void deleteRow();
    QTreeWidgetItem* addPointRow();
    QTreeWidgetItem* addLineRow();
    QTreeWidgetItem* addPressureRow();
    void donotShowDeleteLoadDialog(bool show);
    // A double click in a row's name makes it editable; elsewhere not.
    void onItemDoubleClicked(QTreeWidgetItem* item, int column);

private:
    QTreeWidgetItem* addRow(const eng::LoadInfo& shown, eng::LoadInfo* stored);
    QTreeWidgetItem* addNewRow(int kind);
    void addGroup(int kind);
    void updateGroupTexts();
    bool namesAreUnique(QTreeWidgetItem* group) const;
    void writeRow(QTreeWidgetItem* row, eng::LoadInfo* definition) const;
    void resizeColumns();

    QVBoxLayout* verticalLayout = nullptr;
    QTreeWidget* treeWidget = nullptr;
    QDialogButtonBox* buttons = nullptr;
    QTreeWidgetItem* pressureGroup = nullptr;
    QTreeWidgetItem* lineGroup = nullptr;
    QTreeWidgetItem* pointGroup = nullptr;
    QList<eng::LoadInfo*> deletedLoadInfos;
};

} // namespace lo
