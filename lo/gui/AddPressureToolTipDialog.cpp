/*
 * Runs a picking of solids in the viewer through one floating dialog shared by the whole process.
 * An owner calls toggle, which stores it and hands over to setActive; setActive alone changes the
 * cursor, filters, mouse selection, status line and window, and undoes them again. While the
 * picking runs, changes of the global selection reach updateText, which shows the labels from
 * selectedSolidsText and drops what is not a solid. Enter and Escape both call setActive(false)
 * before the owner hears of the result, and the active flag makes a repeated call of either do
 * nothing.
 */
#include "lo/gui/AddPressureToolTipDialog.h"

#include "clv/viewer/BaseDesignViewer.h"
#include "clv/viewer/Viewer.h"
#include "clv/window/Form.h"
#include "clv/window/FormText.h"
#include "clv/window/MainWidget.h"
#include "clv/window/QForm.h"
#include "eng/Zone.h"
#include "kernel/Application.h"
#include "kernel/Project.h"
#include "kernel/Selection.h"
#include "kernelObj/Container.h"
#include "lo/Zone.h"
#include "lo/gui/SelectorToolTipOwner.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpacerItem>

namespace lo {

namespace {

const clv::FormText toolTipText("AddLoadToolTip");

// Stays null until instance() is first called and is not reset after that.
AddPressureToolTipDialog* existing = nullptr;

} // namespace

// Reads the pointer directly rather than through instance(), which would build a dialog just to
// tell it that an owner is gone.
SelectorToolTipOwner::~SelectorToolTipOwner()
{
    // An owner that goes while its picking runs is told nothing more.
    if (existing)
        existing->forgetOwner(this);
}

AddPressureToolTipDialog* AddPressureToolTipDialog::instance()
{
    if (!existing)
        existing = new AddPressureToolTipDialog;
    return existing;
}

AddPressureToolTipDialog::AddPressureToolTipDialog()
    : QDialog(nullptr, Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
{
    setupUi();
    connect(clf::Selection::instance(), &clf::Selection::changed, this, &AddPressureToolTipDialog::updateText);
}

AddPressureToolTipDialog::~AddPressureToolTipDialog()
{
    disconnect(clf::Selection::instance(), &clf::Selection::changed, this, &AddPressureToolTipDialog::updateText);
}

void AddPressureToolTipDialog::setupUi()
{
    setObjectName(QStringLiteral("AddLoadToolTip"));
    resize(311, 129);
    setMinimumSize(250, 75);
    ui.gridLayout = new QGridLayout(this);
    ui.gridLayout->setObjectName(QStringLiteral("gridLayout"));
    ui.label = new QLabel(this);
    ui.label->setObjectName(QStringLiteral("label"));
    ui.label->setTextFormat(Qt::RichText);
    ui.gridLayout->addWidget(ui.label, 0, 0);
    ui.plainTextEdit_selectedSolids = new QPlainTextEdit(this);
    ui.plainTextEdit_selectedSolids->setObjectName(QStringLiteral("plainTextEdit_selectedSolids"));
    ui.plainTextEdit_selectedSolids->setReadOnly(true);
    ui.gridLayout->addWidget(ui.plainTextEdit_selectedSolids, 1, 0);
    ui.horizontalLayout = new QHBoxLayout;
    ui.horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    // Takes the member pointer by reference, so one call both creates the button and fills its
    // place in ui.
    auto button = [this](QPushButton*& member, const char* name) {
        member = new QPushButton(this);
        member->setObjectName(QLatin1String(name));
        // Enter belongs to the window's own handling, not to a default button.
        member->setAutoDefault(false);
    };
    button(ui.pushButtonAll, "pushButtonAll");
    button(ui.pushButtonOk, "pushButtonOk");
    button(ui.pushButtonCancel, "pushButtonCancel");
    ui.horizontalLayout->addWidget(ui.pushButtonAll);
    ui.horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    ui.horizontalLayout->addWidget(ui.pushButtonOk);
    ui.horizontalLayout->addWidget(ui.pushButtonCancel);
    ui.gridLayout->addLayout(ui.horizontalLayout, 2, 0);
    connect(ui.pushButtonAll, &QPushButton::clicked, this, &AddPressureToolTipDialog::selectAllSolids);
    connect(ui.pushButtonOk, &QPushButton::clicked, this, &AddPressureToolTipDialog::enterPressed);
    connect(ui.pushButtonCancel, &QPushButton::clicked, this, &AddPressureToolTipDialog::escapePressed);
    retranslateUi();
}

void AddPressureToolTipDialog::retranslateUi()
{
    setWindowTitle(toolTipText("Add New Load"));
    ui.label->setText(QStringLiteral("<p>%1</p>").arg(toolTipText("Select solids (hold CRTL for multi-select).")));
    ui.pushButtonAll->setText(toolTipText("Select All"));
    ui.pushButtonOk->setText(toolTipText("OK"));
    ui.pushButtonCancel->setText(toolTipText("Cancel"));
}

// A call during a picking only ends it: the new arguments are dropped and the former owner stays
// stored, so starting for another owner takes a second call.
void AddPressureToolTipDialog::toggle(SelectorToolTipOwner* newOwner, bool silent, QWidget* field)
{
    if (active) {
        setActive(false);
        return;
    }
    owner = newOwner;
    silentCancel = silent;
    positionField = field;
    if (owner)
        owner->selectionStarted(positionField);
    setActive(true);
}

// Acts only for the owner currently stored, so the end of some other owner leaves a running
// picking alone. The pointers are cleared even when no picking runs, so that no later call reaches
// the destroyed owner.
void AddPressureToolTipDialog::forgetOwner(SelectorToolTipOwner* gone)
{
    if (owner != gone)
        return;
    setActive(false);
    owner = nullptr;
    positionField = nullptr;
}

void AddPressureToolTipDialog::setActive(bool on)
{
    // Each state is entered once: the cursor and the filters are saved and
    // restored in pairs, never twice.
    if (on == active)
        return;
    // Set before anything else changes, because hide() below re-enters setVisible, which would
    // call setActive(false) again if the flag were still true.
    active = on;
    clv::Form* form = clv::Form::currentForm;
    clf::Selection* selection = clf::Selection::instance();
    clv::BaseDesignViewer* designViewer = clv::BaseDesignViewer::instance();
    if (!on) {
        if (designViewer)
            designViewer->setMouseSelectionEnabled(savedMouseSelection);
        if (form)
            form->showMessage(QString(), 0);
        QApplication::restoreOverrideCursor();
        selection->restoreFilters();
        hide();
        return;
    }
    if (form)
        form->showMessage(toolTipText("Select solid(s) then press 'Enter' when finished."), 0);
    QApplication::setOverrideCursor(Qt::PointingHandCursor);
    selection->saveFilters();
    selection->addFilter(clf::SelectionFilter(clf::Type(Zone::buildId().typeInfo(), toolTipText("Solid")), true));
    if (designViewer) {
        // Remember the viewer's setting before switching it off, so that the end of the picking
        // puts back what was there, be it on or off.
        savedMouseSelection = designViewer->mouseSelectionEnabled();
        designViewer->setMouseSelectionEnabled(false);
    }
    if (isVisible())
        updateText();
    if (form && form->window()) {
        // The dialog goes near the top right corner of the view: for a view 1200 wide and a dialog
        // 311 wide, x is 1200 - 311 - 100 = 789 and y is 100, in the view's coordinates before
        // mapping to the screen. A window without a central widget serves as the view itself.
        QWidget* view = form->window()->centralWidget();
        if (!view)
            view = form->window();
        move(view->mapToGlobal(QPoint(view->width() - width() - 100, 100)));
    }
    show();
    if (form)
        if (clv::Viewer* viewer = form->viewer())
            viewer->selectByClick(true);
}

// Reading the text changes the selection: with solids labelled S1 and S2 and a vertex selected,
// the result is "S1, S2" and the vertex gets deselected. An empty selection gives an empty string.
// The list passed in is appended to, not cleared.
QString AddPressureToolTipDialog::selectedSolidsText(QList<eng::Zone*>* solids)
{
    QStringList labels;
    QList<clf::Object*> others;
    const QList<clf::Object*> selected = clf::Selection::instance()->selected();
    for (clf::Object* object : selected) {
        auto* zone = dynamic_cast<eng::Zone*>(object);
        if (zone && zone->isSolid()) {
            labels << zone->shortLabel();
            if (solids)
                solids->append(zone);
        } else {
            others << object;
        }
    }
    for (clf::Object* object : others)
        object->deselect();
    return labels.join(QStringLiteral(", "));
}

void AddPressureToolTipDialog::setVisible(bool visible)
{
    // Hidden by any other way, the picking ends too: no cursor or filter
    // stays behind.
    if (!visible && active)
        setActive(false);
    // After setActive(false) the window is already hidden by the nested call, and this second hide
    // has no effect.
    QDialog::setVisible(visible);
    if (visible)
        updateText();
}

void AddPressureToolTipDialog::enterPressed()
{
    if (!active)
        return;
    // End the picking first, so that the owner is called with cursor and filters restored and may
    // start a new picking from its handler.
    setActive(false);
    QList<eng::Zone*> solids;
    const QString labels = selectedSolidsText(&solids);
    if (owner)
        owner->solidsSelected(solids, labels, positionField);
}

void AddPressureToolTipDialog::escapePressed()
{
    if (!active)
        return;
    setActive(false);
    if (owner && !silentCancel)
        owner->cancelSelection();
}

// Hidden, the dialog must not call selectedSolidsText: the selection signal stays connected
// outside a picking, and ordinary selections of other objects would be undone.
void AddPressureToolTipDialog::updateText()
{
    if (isVisible())
        ui.plainTextEdit_selectedSolids->setPlainText(selectedSolidsText());
}

void AddPressureToolTipDialog::selectAllSolids()
{
    clf::Selection* selection = clf::Selection::instance();
    // Start from nothing, so that an earlier choice is not mixed in; with no project the selection
    // stays empty.
    selection->clear();
    clf::Application* app = clf::Application::existing();
    clf::Project* project = app ? app->currentProject() : nullptr;
    if (project && project->parts()) {
        for (clf::Part* part : *project->parts()) {
            auto* zone = dynamic_cast<eng::Zone*>(part);
            if (zone && zone->isSolid())
                zone->selectInViewer();
        }
    }
    updateText();
}

// QDialog::reject is not called: setActive(false) does the hiding, and without a running picking
// nothing happens.
void AddPressureToolTipDialog::reject()
{
    // Escape in the window itself and a close end the picking as Cancel does.
    escapePressed();
}

void AddPressureToolTipDialog::closeEvent(QCloseEvent* event)
{
    escapePressed();
    event->accept();
}

} // namespace lo
