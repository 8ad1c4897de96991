/*
 * Turns the current selection into rows of properties. A selection change runs update(), which
 * refills the chooser and calls chooseType(); that copies the objects of the chosen entry, hands
 * them to the project and lets rebuildKeepingExpanded() renew the model and reopen rows by label.
 * chooseObjectOfType() narrows the same copy to one object and ends in the same rebuild. The
 * signals that start this are connected while the dock is shown, so setVisible() catches up before
 * it links.
 */
#include "clv/properties/PropertyEditor.h"

#include "clv/properties/ListDelegate.h"
#include "clv/properties/ListModel.h"
#include "clv/properties/ListView.h"

#include "kernel/Application.h"
#include "kernel/Project.h"
#include "kernel/Selection.h"
#include "kernelObj/Object.h"

#include <QComboBox>
#include <QCursor>
#include <QGuiApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QHeaderView>
#include <QMainWindow>
#include <QSplitter>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace clv {

bool PropertyEditor::categorizedSort = false;

PropertyEditor::PropertyEditor(QMainWindow* window, ListModel* model)
    : QDockWidget(window)
    , model_(model)
{
    setObjectName(QStringLiteral("PropertyEditor"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setFeatures(DockWidgetClosable | DockWidgetMovable | DockWidgetFloatable);
    if (window)
        window->addDockWidget(Qt::RightDockWidgetArea, this);

    auto* holder = new QWidget(this);
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    typeChooser_ = new QComboBox(holder);
    typeChooser_->addItem(tr("..."));
    typeChooser_->setCurrentIndex(0);
    layout->addWidget(typeChooser_);
    auto* splitter = new QSplitter(Qt::Vertical, holder);
    layout->addWidget(splitter);

    listView_ = new ListView(this);
    listView_->setAnimated(false);
    listView_->setAlternatingRowColors(true);
    listView_->setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::SelectedClicked);
    listView_->setModel(model_);
    delegate_ = new ListDelegate();
    listView_->setItemDelegate(delegate_);
    delegate_->setView(listView_);
    listView_->setRootIsDecorated(false);
    listView_->setDropIndicatorShown(true);
    listView_->header()->resizeSection(0, 135);
    splitter->addWidget(listView_);
    detailsPane_ = new QTextBrowser(holder);
    detailsPane_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    detailsPane_->setReadOnly(true);
    detailsPane_->setOpenExternalLinks(true);
    splitter->addWidget(detailsPane_);
    splitter->setStretchFactor(0, 5);
    splitter->setStretchFactor(1, 1);
    setWidget(holder);

    connect(listView_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { details(current); });
    connect(delegate_, &ListDelegate::startEdit, this, [this](const QModelIndex& index) { details(index); });
    if (QDockWidget::isVisible())
        link(true);
    setWindowTitle(tr("Property Editor"));
    update();
}

// The order matters: the signals go first, then the view lets go of the model before it is
// deleted. The view itself is a child widget and is destroyed later, by the base class.
PropertyEditor::~PropertyEditor()
{
    link(false);
    listView_->setModel(nullptr);
    delete model_;
    delete delegate_;
}

QSize PropertyEditor::sizeHint() const
{
    return QSize(250, 800);
}

void PropertyEditor::retranslate()
{
    setWindowTitle(tr("Property Editor"));
    update();
}

// The flag makes repeated calls harmless and also tells update() whether to reconnect the chooser
// after refilling it.
void PropertyEditor::link(bool on)
{
    if (on == linked_)
        return;
    linked_ = on;
    if (on) {
        connect(clf::Selection::instance(), SIGNAL(changed()), this, SLOT(update()), Qt::UniqueConnection);
        connect(typeChooser_, SIGNAL(currentIndexChanged(int)), this, SLOT(chooseType()), Qt::UniqueConnection);
    } else {
        disconnect(clf::Selection::instance(), SIGNAL(changed()), this, SLOT(update()));
        disconnect(typeChooser_, SIGNAL(currentIndexChanged(int)), this, SLOT(chooseType()));
    }
}

// "Box" becomes "Boxes", as the letter before the x is no e, while "Vertex" loses its "ex" and
// gains "ices". The size check lets a lone "x" through to the "es" branch.
QString PropertyEditor::plural(const QString& name)
{
    if (name.endsWith(QLatin1Char('x'))) {
        if (name.size() >= 2 && name.at(name.size() - 2) == QLatin1Char('e'))
            return name.left(name.size() - 2) + QStringLiteral("ices");
        return name + QStringLiteral("es");
    }
    if (name.endsWith(QLatin1Char('y')))
        return name.left(name.size() - 1) + QStringLiteral("ies");
    return name + QLatin1Char('s');
}

void PropertyEditor::update()
{
    // An open editor gives its value before the rows go.
    listView_->setCurrentIndex(QModelIndex());
    const bool chooserLinked = linked_;
    // Clearing and filling the chooser changes its index, and each change would run chooseType()
    // on a half-built list. It is called once below instead, when the entries are complete.
    disconnect(typeChooser_, SIGNAL(currentIndexChanged(int)), this, SLOT(chooseType()));
    typeChooser_->clear();
    // Must be off before chooseType() runs, or that would write the old saved caption over a newly
    // filled entry.
    browsing_ = false;
    // With no project the chooser stays empty and the model is renewed with no chosen objects.
    if (!project) {
        chosenObjects_ = nullptr;
        model_->update();
        return;
    }
    clf::Selection* selection = clf::Selection::instance();
    const int count = selection->count();
    const QList<clf::Type> kinds = selection->types();
    if (count == 0)
        typeChooser_->addItem(showsProjectWhenEmpty_ ? tr("Project") : tr("No selection"));
    // Three solids and one vertex give "All (4)", "Solids (3)" and "Vertex"; three solids alone
    // give just "Solids (3)", as entry 0.
    if (count > 1 && kinds.size() > 1)
        typeChooser_->addItem(tr("All") + QStringLiteral(" (%1)").arg(count));
    for (const clf::Type& kind : kinds) {
        const QList<clf::Object*>* objects = selection->objectsOfType(kind);
        const int c = objects ? objects->size() : 0;
        typeChooser_->addItem(c > 1 ? plural(kind.name()) + QStringLiteral(" (%1)").arg(c) : kind.name());
    }
    // The position is carried over, not the kind: index 3 with two entries left becomes 1.
    if (typeIndex_ >= typeChooser_->count())
        typeIndex_ = typeChooser_->count() - 1;
    typeChooser_->setCurrentIndex(typeIndex_);
    chooseType();
    if (chooserLinked)
        connect(typeChooser_, SIGNAL(currentIndexChanged(int)), this, SLOT(chooseType()), Qt::UniqueConnection);
}

void PropertyEditor::refresh()
{
    listView_->viewport()->update();
}

bool PropertyEditor::isVisible() const
{
    return QDockWidget::isVisible();
}

void PropertyEditor::setVisible(bool visible)
{
    QDockWidget::setVisible(visible);
    if (!visible) {
        link(false);
        return;
    }
    // Selection changes went unheard while the dock was hidden, so the rows are renewed before the
    // signals are linked again.
    update();
    link(true);
}

void PropertyEditor::chooseType()
{
    // Forgets the names of earlier choices; the rebuild below collects those of the rows open now.
    expandedNames_.clear();
    // chooseObjectOfType() may have changed this caption to an object's name and position. It is
    // restored while typeIndex_ still points at the entry being left.
    if (browsing_ && typeIndex_ >= 0 && typeIndex_ < typeChooser_->count())
        typeChooser_->setItemText(typeIndex_, savedTypeText_);
    // An empty chooser reports -1, which becomes 0 here.
    typeIndex_ = qMax(0, typeChooser_->currentIndex());
    clf::Selection* selection = clf::Selection::instance();
    const QList<clf::Type> kinds = selection->types();
    // Entry 0 stands for every selected object, whether it is "All" or the
    // one kind there is.
    const bool all = typeIndex_ == 0;
    browsing_ = false;
    browseIndex_ = -1;
    browseCount_ = 0;
    browseObjects_ = nullptr;
    const QList<clf::Object*>* objects = nullptr;
    if (all)
        objects = selection->objectsOfType(clf::Type::undefined());
    else
        objects = selection->objectsOfType(kinds.value(typeIndex_ - 1));
    // chosenObjects_ and browseObjects_ point at this member, so what they show changes with the
    // next choice.
    kindObjects_ = objects ? *objects : QList<clf::Object*>();
    chosenObjects_ = &kindObjects_;
    shareChosenObjects();
    // Browsing is only prepared here: the rows still cover all the objects until
    // chooseObjectOfType() picks the one at browseIndex_.
    if (kindObjects_.size() > 1) {
        browseObjects_ = &kindObjects_;
        browseIndex_ = 0;
        browseCount_ = static_cast<unsigned int>(kindObjects_.size());
        browsing_ = true;
        savedTypeText_ = typeChooser_->currentText();
    }
    rebuildKeepingExpanded();
}

// Does nothing unless chooseType() found several objects and the index lies within them. For index
// 0 of 3 the caption ends in "(1/3)".
void PropertyEditor::chooseObjectOfType()
{
    if (!browseObjects_ || browseIndex_ < 0 || browseIndex_ >= browseObjects_->size())
        return;
    clf::Object* object = browseObjects_->at(browseIndex_);
    ownObject_ = {object};
    chosenObjects_ = &ownObject_;
    shareChosenObjects();
    typeChooser_->setItemText(typeChooser_->currentIndex(), QStringLiteral("%1 (%2/%3)")
                                                                 .arg(object->name().toQString())
                                                                 .arg(browseIndex_ + 1)
                                                                 .arg(browseCount_));
    rebuildKeepingExpanded();
}

// The project gets a separate copy, since the members behind chosenObjects_ are overwritten by
// later choices.
void PropertyEditor::shareChosenObjects()
{
    // The model's actions (a zone's "Change...") act on all of them.
    if (project && chosenObjects_)
        project->setEditedObjects(new QList<clf::Object*>(*chosenObjects_));
}

void PropertyEditor::selectProject()
{
    clf::Selection::instance()->clear();
    if (project)
        clf::Selection::instance()->add(project, project);
}

// Leaves nothing selected; update() then offers "Project" or "No selection", depending on
// showsProjectWhenEmpty_.
void PropertyEditor::selectSettings()
{
    clf::Selection::instance()->clear();
}

void PropertyEditor::details(const QModelIndex& index)
{
    // The last help text stays when no row is current, as after update() resets the current index.
    if (!index.isValid())
        return;
    detailsPane_->setHtml(model_->itemOf(index)->helpText());
}

// Rebuilds only when the mode really changes. The flag is static and so shared by all editors, but
// just this one is rebuilt.
void PropertyEditor::sortAlphabetical()
{
    if (!categorizedSort)
        return;
    categorizedSort = false;
    chooseType();
}

void PropertyEditor::sortCategorized()
{
    if (categorizedSort)
        return;
    categorizedSort = true;
    chooseType();
}

void PropertyEditor::setWidgetsEnabled(bool on)
{
    listView_->setEnabled(on);
    typeChooser_->setEnabled(on);
    detailsPane_->setEnabled(on);
}

void PropertyEditor::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers chord = Qt::ControlModifier | Qt::AltModifier;
    const Qt::MouseButtons buttons = Qt::LeftButton | Qt::RightButton;
    // Both modifiers and both buttons must be down; a further modifier such as Shift does no harm.
    // The buttons are asked of the application because a key event does not carry them.
    if ((event->modifiers() & chord) == chord && (QGuiApplication::mouseButtons() & buttons) == buttons)
        findRowByName();
    QDockWidget::keyPressEvent(event);
}

void PropertyEditor::findRowByName()
{
    const QString first = model_->rowCount() > 0 ? model_->itemOf(model_->index(0, 0))->label() : QString();
    bool accepted = false;
    const QString name =
        QInputDialog::getText(this, tr("PE"), tr("Property Name:"), QLineEdit::Normal, first, &accepted);
    if (!accepted || name.isEmpty())
        return;
    const QModelIndex found = findRow(name, QModelIndex(), 0);
    if (!found.isValid())
        return;
    listView_->scrollTo(found);
    const QRect cell = listView_->visualRect(found.sibling(found.row(), 1));
    // visualRect() counts from the viewport, below the header, but mapToGlobal() is called on the
    // whole view, so the header's height is added.
    QCursor::setPos(listView_->mapToGlobal(cell.center() + QPoint(0, listView_->header()->height())));
}

// Each row is compared before its children, and its children before the next sibling, so the first
// match in display order wins. Rows opened on the way stay open, even when nothing is found. At
// depth 32 rows are still compared but no longer opened.
QModelIndex PropertyEditor::findRow(const QString& label, const QModelIndex& parent, int depth)
{
    // A reference that leads back to where it started would open forever.
    constexpr int deepest = 32;
    for (int row = 0; row < model_->rowCount(parent); ++row) {
        const QModelIndex index = model_->index(row, 0, parent);
        if (model_->itemOf(index)->label() == label)
            return index;
        if (depth >= deepest)
            continue;
        // The model has to fill the row first: the row count tested next decides whether there is
        // anything to open and search.
        model_->expand(index);
        if (model_->rowCount(index) == 0)
            continue;
        listView_->expand(index);
        const QModelIndex below = findRow(label, index, depth + 1);
        if (below.isValid())
            return below;
    }
    return QModelIndex();
}

// Rows are remembered by label because the indexes do not outlive the model's update. Only
// top-level rows are recorded. The names are added to those already in expandedNames_, which
// chooseType() clears but chooseObjectOfType() does not.
void PropertyEditor::rebuildKeepingExpanded()
{
    for (int row = 0; row < model_->rowCount(); ++row) {
        const QModelIndex index = model_->index(row, 0);
        if (listView_->isExpanded(index))
            expandedNames_ << model_->itemOf(index)->label();
    }
    model_->update();
    const QStringList names = expandedNames_;
    for (const QString& name : names) {
        // The list is fetched anew for every name, since opening the previous row may have added
        // rows. The first row with the label is opened, the root excepted.
        for (const QModelIndex& index : model_->columnIndexList(0)) {
            if (index.internalPointer() != model_->root() && model_->itemOf(index)->label() == name) {
                listView_->expand(index);
                break;
            }
        }
    }
}

} // namespace clv
