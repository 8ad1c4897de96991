#pragma once

#include "zelk/gui/LoadCaseRecord.h"

#include "lo/gui/SelectorToolTipOwner.h"

#include <QList>
#include <QWidget>

#include <memory>
#include <set>

class QBoxLayout;
class QComboBox;
class QFrame;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QPushButton;
class QTabBar;
class QTreeWidget;
class QVBoxLayout;

namespace clv {
class ScenarioTabsFreeze;
}

namespace eng {
class Load;
}

namespace lo {
class Scenario;
}

namespace zelk {

class LoadCaseTab;
class PSFCombo;

// Edits the scenarios (load cases) of the current project as a whole: one
// tab per scenario holding its loads and its partial-safety-factor set, and
// "New..." to add one. The tabs work on copies; applying replaces the
// project's scenarios by new ones built from the tabs, in one undo step in
// the dialog. Embedded in the wizard (host and window differ) it has no
// buttons, no undo step and leaves the main window's tabs alone.
class LoadCaseManager : public QWidget, public lo::SelectorToolTipOwner {
    Q_OBJECT

public:
    LoadCaseManager(QWidget* uiHost, QWidget* window);
    ~LoadCaseManager() override;

    // The manager's widgets and layouts, built in code; the layouts are named
    // after what they hold, the widgets keep their object names.
    struct Ui {
        QVBoxLayout* hostLayout = nullptr;
        QFrame* managerFrame = nullptr;
        QVBoxLayout* frameLayout = nullptr;
        QVBoxLayout* tabLayout = nullptr;
        QGroupBox* mainTab = nullptr;
        QGridLayout* mainTabLayout = nullptr;
        QHBoxLayout* factorsRowLayout = nullptr;
        QGroupBox* groupBoxPSF = nullptr;
        QGridLayout* factorsLayout = nullptr;
        PSFCombo* factorsCombo = nullptr;
        QPushButton* factorsButton = nullptr;
        QGroupBox* groupBoxLoads = nullptr;
        QVBoxLayout* loadsLayout = nullptr;
        QTreeWidget* loadsTree = nullptr;
        QHBoxLayout* horizontalLayoutLoads = nullptr;
        QPushButton* loadsButton = nullptr;
        QComboBox* comboBoxAction = nullptr;
        QHBoxLayout* buttonsLayout = nullptr;
        QPushButton* helpButton = nullptr;
        QPushButton* okButton = nullptr;
        QPushButton* cancelButton = nullptr;
    };
    const Ui& form() const { return ui; }

    static LoadCaseManager* instance() { return current_; }
    // Whether deleting a tab skips its question, for the rest of the run.
    static bool skipsDeleteQuestion() { return skipDeleteQuestion_; }
    static void setSkipsDeleteQuestion(bool skip) { skipDeleteQuestion_ = skip; }

    void reloadFromProject();
    // A record and its tab before "New...", made current; without a
    // scenario the next "Load Case N" with the set now chosen.
    void addScenarioTab(lo::Scenario* scenario = nullptr);
    QList<int> usedPsfIndices() const;
    QList<LoadCaseRecord>& records() { return records_; }
    int currentTabIndex() const;
    LoadCaseRecord* currentRecord();
    int shownIndex() const { return shownIndex_; }
    void hideDialogButtons();
    void setFramed(bool framed);
    QTabBar* tabBar() const { return tabs_; }
    LoadCaseTab* table() const { return table_; }
    QWidget* hostWindow() const { return window_; }
    bool isEmbedded() const { return embedded_; }

    // Loads the table built: the manager deletes them once no record refers
    // to them, unless a scenario took them.
    void adopt(eng::Load* load);
    // Takes a load out of the manager's care (the caller deletes or adopts
    // it again), so that a save in between does not delete it.
    void disown(eng::Load* load);

    // lo::SelectorToolTipOwner
    void cancelSelection() override;
    void solidsSelected(const QList<eng::Zone*>& solids, const QString& labels, QWidget* positionField) override;
    void selectionStarted(QWidget* positionField) override;

public slots:
    void donotShowDeleteLoadCaseDialog(bool skip);
    void deletePSFfromAllLoadCases(uint id);
    bool applySettings();

protected slots:
    void cancelDialog();
    void setCurrentTab(int tabIndex);
    void loadTab(int tabIndex);
    void closeTab(int tabIndex);
    void help();

private:
    void setupUi();
    void insertTab(int index, const QString& text);
    bool checkSelfWeightAndPressure();
    // Deletes the adopted loads that no record refers to any more.
    void releaseUnused();

    QWidget* uiHost_ = nullptr;
    QWidget* window_ = nullptr;
    QTabBar* tabs_ = nullptr;
    int createdCount_ = 0;
    Ui ui;
    QList<LoadCaseRecord> records_;
    LoadCaseTab* table_ = nullptr;
    int shownIndex_ = -1;
    bool suppressSave_ = false;
    bool embedded_ = false;
    std::unique_ptr<clv::ScenarioTabsFreeze> mirror_;
    std::set<eng::Load*> adopted_;

    static inline LoadCaseManager* current_ = nullptr;
    static inline bool skipDeleteQuestion_ = false;
};

} // namespace zelk
