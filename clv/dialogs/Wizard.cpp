/*
 * Runs a paged set-up dialog in which list rows, stack placeholders and the pages vector share one
 * index, with null for a row that has no page. The constructor builds an empty form; a later
 * rebuild loads the icons, lets the derived class create its list items and calls restart to show
 * row 0. From then on Back and Next change pages through the list's current row, and
 * currentPageChanged validates and saves the old page before the stack switches and currentRow
 * follows. The icon size and the tip flag are static, so they outlive a single wizard.
 */
#include "clv/dialogs/Wizard.h"

#include "clv/viewer/BaseDesignViewer.h"
#include "clv/window/Form.h"
#include "clv/dialogs/MessageDialog.h"
#include "clv/viewer/SnapGrid.h"
#include "clv/viewer/Viewer.h"
#include "clv/dialogs/WizardTabs.h"
#include "kernel/Settings.h"
#include "resources/IconResources.h"
#include "kernelObj/Product.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QSettings>
#include <QStackedWidget>

namespace clv {

int Wizard::iconWidth = 80;
int Wizard::iconHeight = 50;

namespace {

// -1 until read from the store.
int showTipValue = -1;

// Looks up the tip texts in the context "clv::Wizard", while setupUi uses "Wizard" for the form.
// Translations are stored by context, so moving a text from one to the other loses its
// translation.
QString wizardText(const char* text)
{
    return QCoreApplication::translate("clv::Wizard", text);
}

} // namespace

// rebuild can't be called from here: it needs createListItems, which is pure virtual until the
// derived class is constructed.
Wizard::Wizard(QWidget* parent)
    : QDialog(parent, Qt::Dialog)
{
    setupUi();
    connectSignals();
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
}

Wizard::~Wizard() = default;

// Widgets and layouts are owned by the dialog through their parents, so none is deleted by hand.
// Pointers needed later are kept in ui, among them the three spacers around the list, because
// restart changes their sizes.
void Wizard::setupUi()
{
    setObjectName(QStringLiteral("Wizard"));
    setWindowTitle(QCoreApplication::translate("Wizard", "Wizard"));
    resize(748, 550);
    setMinimumSize(670, 490);
    setSizeGripEnabled(true);
    setModal(true);
    setLayoutDirection(Qt::LeftToRight);

    auto* grid = new QGridLayout(this);
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);

    auto* listGrid = new QGridLayout;
    ui.listGlobalOptions = new QListWidget(this);
    QListWidget* list = ui.listGlobalOptions;
    list->setObjectName(QStringLiteral("listGlobalOptions"));
    list->setViewMode(QListView::IconMode);
    list->setFlow(QListView::TopToBottom);
    list->setMovement(QListView::Static);
    list->setWrapping(false);
    list->setLayoutMode(QListView::SinglePass);
    list->setSpacing(1);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The current row gets no selection highlight; markCurrentItem shows it with a bold font and
    // the second icon of its pair.
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->setTextElideMode(Qt::ElideNone);
    list->setLineWidth(3);
    list->setMinimumHeight(385);
    list->setMaximumWidth(90);
    list->setBaseSize(100, 100);
    list->setIconSize(QSize(80, 50));
    QSizePolicy listPolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    listPolicy.setHorizontalStretch(1);
    listPolicy.setVerticalStretch(4);
    list->setSizePolicy(listPolicy);
    ui.spacerLeft = new QSpacerItem(10, 20, QSizePolicy::Minimum, QSizePolicy::Minimum);
    ui.spacerTop = new QSpacerItem(20, 9, QSizePolicy::Minimum, QSizePolicy::Minimum);
    ui.spacerBottom = new QSpacerItem(20, 9, QSizePolicy::Minimum, QSizePolicy::Minimum);
    listGrid->addItem(ui.spacerTop, 0, 1);
    listGrid->addItem(ui.spacerLeft, 1, 0);
    listGrid->addWidget(list, 1, 1);
    listGrid->addItem(ui.spacerBottom, 2, 1);
    grid->addLayout(listGrid, 0, 0);

    ui.stackedWidgetGlobalOptions = new QStackedWidget(this);
    QStackedWidget* stackWidget = ui.stackedWidgetGlobalOptions;
    stackWidget->setObjectName(QStringLiteral("stackedWidgetGlobalOptions"));
    stackWidget->setMinimumSize(500, 400);
    stackWidget->setAutoFillBackground(true);
    QSizePolicy stackPolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    stackPolicy.setHorizontalStretch(4);
    stackPolicy.setVerticalStretch(2);
    stackWidget->setSizePolicy(stackPolicy);
    // Rows 0 to 5 have a placeholder, and placePage drops a page for any other row. The inner
    // layout and the placeholder are added in the same pass, so an index means the same page in
    // ui.pageLayouts and in the stack.
    for (int i = 0; i < 6; ++i) {
        auto* placeholder = new QWidget(stackWidget);
        placeholder->setObjectName(i == 0 ? QStringLiteral("page0") : QStringLiteral("page_%1").arg(i));
        auto* outer = new QHBoxLayout(placeholder);
        outer->setSpacing(6);
        outer->setContentsMargins(9, 9, 9, 9);
        auto* inner = new QHBoxLayout;
        inner->setSpacing(6);
        inner->setContentsMargins(0, 0, 0, 0);
        outer->addLayout(inner);
        ui.pageLayouts << inner;
        stackWidget->addWidget(placeholder);
    }
    stackWidget->setCurrentIndex(0);
    grid->addWidget(stackWidget, 0, 1);

    auto* buttons = new QHBoxLayout;
    auto makeButton = [this](const char* name, const char* text, const char* shortcut) {
        auto* button = new QPushButton(QCoreApplication::translate("Wizard", text), this);
        button->setObjectName(QLatin1String(name));
        // Push buttons in a QDialog are auto-default unless told otherwise, and Return would then
        // press the focused one.
        button->setAutoDefault(false);
        // A given shortcut replaces the one Qt takes from the ampersand in the text, so it has to
        // be set after the text: Help answers to F1 instead of Alt+H. With null the key from the
        // text stays.
        if (shortcut)
            button->setShortcut(QKeySequence(QCoreApplication::translate("Wizard", shortcut)));
        return button;
    };
    buttons->addSpacerItem(new QSpacerItem(10, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    ui.buttonHelp = makeButton("buttonHelp", "&Help", "F1");
    buttons->addWidget(ui.buttonHelp);
    buttons->addSpacerItem(new QSpacerItem(120, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    ui.buttonCancel = makeButton("buttonCancel", "&Cancel", nullptr);
    ui.buttonBack = makeButton("buttonBack", "<&Back", "Alt+B");
    ui.buttonBack->setEnabled(false);
    ui.buttonNext = makeButton("buttonNext", "&Next>", "Alt+N");
    ui.buttonOk = makeButton("buttonOk", "&OK", nullptr);
    ui.buttonFinish = makeButton("buttonFinish", "&Finish", "Alt+F");
    for (QPushButton* button : {ui.buttonCancel, ui.buttonBack, ui.buttonNext, ui.buttonOk, ui.buttonFinish})
        buttons->addWidget(button);
    buttons->addSpacerItem(new QSpacerItem(7, 10, QSizePolicy::Fixed, QSizePolicy::Minimum));
    grid->addLayout(buttons, 1, 0, 1, 2);
    grid->addItem(new QSpacerItem(16, 4, QSizePolicy::Minimum, QSizePolicy::Fixed), 2, 1);
}

// Runs from the constructor, where a virtual call reaches this version even if a derived class
// overrides it. An override takes effect only when it is called after construction.
void Wizard::connectSignals()
{
    connect(ui.listGlobalOptions, &QListWidget::currentItemChanged, this, &Wizard::currentPageChanged);
    connect(ui.buttonNext, &QPushButton::clicked, this, &Wizard::next);
    connect(ui.buttonBack, &QPushButton::clicked, this, &Wizard::back);
    connect(ui.buttonOk, &QPushButton::clicked, this, &Wizard::ok);
    connect(ui.buttonCancel, &QPushButton::clicked, this, &Wizard::cancel);
    connect(ui.buttonHelp, &QPushButton::clicked, this, &Wizard::help);
    // Covers a dialog ended through accept, reject or done. A plain hide does not emit finished,
    // so ok and finish don't end up in cancel.
    connect(this, &QDialog::finished, this, &Wizard::cancel);
}

// The order matters: addListItem reads the icon pairs, and restart needs the items to select row 0
// and to decide whether Next is enabled.
void Wizard::rebuild()
{
    loadIcons();
    createListItems();
    restart();
}

// Leaves 10 pixels beside the icon: a width of 80 gives a list at most 90 wide with a base width
// of 100.
void Wizard::sizeList()
{
    ui.listGlobalOptions->setMaximumWidth(iconWidth + 10);
    ui.listGlobalOptions->setBaseSize(iconWidth + 20, 100);
    ui.listGlobalOptions->setIconSize(QSize(iconWidth, iconHeight));
}

// An empty prefix keeps the icon size that is already set, but the pairs are still added. The size
// has to be known before createListItems runs, because scaledIcon scales each picture when the
// item is made.
void Wizard::loadIcons()
{
    const clf::Product& product = clf::product();
    const QString prefix = product.wizardIconPrefix;
    if (!prefix.isEmpty()) {
        iconHeight = 50;
        iconWidth = product.wizardIconWidth;
    }
    // Each pair holds the normal picture first and the one for the current row second. Prefix "x"
    // and kind "a" give ":/icons/xa.png" and ":/icons/xab.png".
    for (const QString& kind : product.wizardIconPages)
        pageIcons.append({QStringLiteral(":/icons/%1%2.png").arg(prefix, kind),
                          QStringLiteral(":/icons/%1%2b.png").arg(prefix, kind)});
    sizeList();
}

QIcon Wizard::scaledIcon(const QString& path) const
{
    // A missing resource gives an item without an icon.
    const QPixmap pixmap(path);
    if (pixmap.isNull())
        return QIcon();
    return QIcon(pixmap.scaled(iconWidth, iconHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

// The item appends itself to the list through its parent argument, so the order of the calls
// decides the rows. An iconPair outside pageIcons, such as -1, gives an item with text only.
QListWidgetItem* Wizard::addListItem(const QString& text, int iconPair)
{
    auto* item = new QListWidgetItem(text, ui.listGlobalOptions);
    if (iconPair >= 0 && iconPair < pageIcons.size()) {
        item->setIcon(scaledIcon(pageIcons[iconPair].first));
        // The path is kept beside the icon because a QIcon can't tell which file it came from;
        // markCurrentItem updates both together.
        item->setData(Qt::UserRole, pageIcons[iconPair].first);
    }
    return item;
}

// The layout gives the page to the placeholder widget as its parent, so pages holds plain pointers
// and doesn't own them.
void Wizard::placePage(int row, WizardTabs* page)
{
    if (row < 0 || row >= ui.pageLayouts.size() || !page)
        return;
    ui.pageLayouts[row]->addWidget(page);
    // Pages may arrive in any order. Placing row 3 first makes the vector 4 long with null in rows
    // 0 to 2, which pageAt reports as no page.
    if (int(pages.size()) <= row)
        pages.resize(size_t(row) + 1, nullptr);
    pages[size_t(row)] = page;
}

WizardTabs* Wizard::pageAt(int row) const
{
    return row >= 0 && row < int(pages.size()) ? pages[size_t(row)] : nullptr;
}

// Returns to row 0 without validating or saving the page that was open, and sets the buttons for a
// wizard with several pages: OK is hidden, Back is disabled.
void Wizard::restart()
{
    QListWidget* list = ui.listGlobalOptions;
    list->show();
    ui.buttonFinish->show();
    ui.buttonBack->show();
    ui.buttonNext->show();
    // With the slot connected, setCurrentRow would run currentPageChanged, and a page with invalid
    // input could refuse the move. Reconnecting after the disconnect leaves one connection,
    // however often restart runs.
    disconnect(list, &QListWidget::currentItemChanged, this, &Wizard::currentPageChanged);
    if (list->count() > 0) {
        list->setCurrentRow(0);
        // currentRow must still hold the old row here. If it is 3, row 3 gets its normal look back
        // before row 0 is marked; on the first run it is -1 and there is nothing to unmark. It
        // becomes 0 only afterwards.
        markCurrentItem(0, currentRow);
    }
    ui.stackedWidgetGlobalOptions->setCurrentIndex(0);
    connect(list, &QListWidget::currentItemChanged, this, &Wizard::currentPageChanged);
    currentRow = 0;
    ui.buttonOk->hide();
    ui.buttonBack->setEnabled(false);
    ui.buttonNext->setEnabled(list->count() > 1);
    ui.spacerLeft->changeSize(10, 20, QSizePolicy::Fixed, QSizePolicy::Fixed);
    ui.spacerTop->changeSize(20, 9, QSizePolicy::Fixed, QSizePolicy::Fixed);
    ui.spacerBottom->changeSize(20, 9, QSizePolicy::Fixed, QSizePolicy::Fixed);
    setMinimumSize(840, 600);
    resize(840, 600);
}

// Unmarks the old row first and marks the new one second, so a call with the same row twice ends
// with it marked. An oldRow of -1 skips the unmarking and also the change of the stack page.
void Wizard::markCurrentItem(int newRow, int oldRow)
{
    QListWidget* list = ui.listGlobalOptions;
    // Goes through iconIndexForRow, so a derived wizard whose rows and pairs differ must override
    // it to match the pairs it gave to addListItem. Null leaves the icon as it is.
    auto pair = [this](int row) -> const QPair<QString, QString>* {
        const int index = iconIndexForRow(row);
        return index >= 0 && index < pageIcons.size() ? &pageIcons[index] : nullptr;
    };
    if (oldRow != -1) {
        ui.stackedWidgetGlobalOptions->setCurrentIndex(newRow);
        if (QListWidgetItem* old = list->item(oldRow)) {
            QFont font = old->font();
            font.setBold(false);
            old->setFont(font);
            old->setForeground(Qt::black);
            old->setBackground(Qt::white);
            if (const auto* icons = pair(oldRow)) {
                old->setIcon(scaledIcon(icons->first));
                old->setData(Qt::UserRole, icons->first);
            }
        }
    }
    if (QListWidgetItem* item = list->item(newRow)) {
        QFont font = item->font();
        font.setBold(true);
        item->setFont(font);
        if (const auto* icons = pair(newRow)) {
            item->setIcon(scaledIcon(icons->second));
            item->setData(Qt::UserRole, icons->second);
        }
    }
}

// Moves in a fixed order: the old page validates, then saves, and only then do the buttons, the
// marking and currentRow change. A cleared current item gives row -1 and is ignored.
void Wizard::currentPageChanged(QListWidgetItem* currentItem, QListWidgetItem* previousItem)
{
    QListWidget* list = ui.listGlobalOptions;
    const int newRow = currentItem ? list->row(currentItem) : -1;
    const int oldRow = previousItem ? list->row(previousItem) : -1;
    if (newRow < 0)
        return;
    if (oldRow != -1) {
        WizardTabs* old = pageAt(oldRow);
        if (old && !old->validateInput()) {
            // The list has already moved when this slot runs, so a refused move is undone by
            // selecting the old row again. The blocker keeps that from calling this slot a second
            // time; the stack has not been switched yet.
            const QSignalBlocker blocker(list);
            list->setCurrentRow(oldRow);
            currentRow = oldRow;
            return;
        }
        if (old)
            old->saveData();
    }
    ui.buttonNext->setEnabled(newRow != list->count() - 1);
    ui.buttonBack->setEnabled(newRow != 0);
    markCurrentItem(newRow, oldRow);
    currentRow = newRow;
}

// Offers the step to the page's inner tabs first and changes the row only when nextTab returns
// false.
void Wizard::next()
{
    QListWidget* list = ui.listGlobalOptions;
    WizardTabs* page = pageAt(ui.stackedWidgetGlobalOptions->currentIndex());
    if (page && page->nextTab())
        return;
    if (currentRow < list->count() - 1) {
        list->setCurrentRow(currentRow + 1);
        // setCurrentRow runs currentPageChanged before it returns, so currentRow already names the
        // page now shown.
        if (WizardTabs* shown = pageAt(currentRow))
            shown->showFirstTab();
    }
    ui.buttonNext->setEnabled(currentRow != list->count() - 1);
}

// Mirrors next: from the first tab of row 2 it goes to the last tab of row 1, so that Back
// retraces the path of Next.
void Wizard::back()
{
    QListWidget* list = ui.listGlobalOptions;
    WizardTabs* page = pageAt(ui.stackedWidgetGlobalOptions->currentIndex());
    if (!page || !page->previousTab()) {
        if (list->currentItem() && list->currentRow() > 0) {
            list->setCurrentRow(list->currentRow() - 1);
            if (WizardTabs* shown = pageAt(currentRow))
                shown->showLastTab();
        } else if (!list->currentItem()) {
            ui.buttonBack->setEnabled(false);
        }
    }
    if (list->currentRow() == 0)
        ui.buttonBack->setEnabled(false);
    ui.buttonNext->setEnabled(currentRow != list->count() - 1);
}

// Applies only the page on show. Invalid input keeps the dialog open with nothing applied.
void Wizard::ok()
{
    WizardTabs* page = pageAt(ui.stackedWidgetGlobalOptions->currentIndex());
    if (page && !page->validateInput())
        return;
    if (page)
        page->apply();
    // Using hide instead of accept keeps finished, and with it cancelled, from being emitted after
    // a successful OK.
    hide();
}

// Refreshes the viewer and explorers but applies no page itself, so an override has to write the
// page values before calling it.
void Wizard::finish()
{
    Form* form = Form::currentForm;
    if (form) {
        if (Viewer* view = form->viewer()) {
            view->refreshScene();
            view->zoomAll();
        }
        form->updateMainExplorers();
        form->resetUi();
    }
    // The tips run in a modal loop, so the snap grid update and the hiding of the wizard wait
    // until the user closes them.
    showTipDialog();
    if (BaseDesignViewer* design = BaseDesignViewer::instance())
        if (design->snapGrid())
            design->snapGrid()->update();
    hide();
}

void Wizard::cancel()
{
    emit cancelled();
    hide();
}

void Wizard::help()
{
    if (Form::currentForm)
        Form::currentForm->openHelpViewer();
}

// Closing the window counts as Cancel. The ignored event makes Qt refuse the close itself, so the
// dialog is only hidden and can be shown again.
void Wizard::closeEvent(QCloseEvent* event)
{
    cancel();
    event->ignore();
}

void Wizard::keyPressEvent(QKeyEvent* event)
{
    // Return presses no default button.
    if (event->key() == Qt::Key_Escape)
        close();
    else
        QWidget::keyPressEvent(event);
}

// Reads the store on the first call only; later calls use the cached 0 or 1.
bool Wizard::showTip()
{
    if (showTipValue < 0)
        loadShowTipSetting();
    return showTipValue != 0;
}

void Wizard::loadShowTipSetting()
{
    // A missing key counts as true, so the tips appear until the user turns them off.
    showTipValue = clf::Settings::qSettings()->value(clf::Settings::key("showTip"), true).toBool() ? 1 : 0;
}

void Wizard::saveShowTipSetting()
{
    clf::Settings::qSettings()->setValue(clf::Settings::key("showTip"), showTipValue != 0);
}

// The argument is the state of the check box and has the opposite sense of the flag: checked
// stores 0. It is saved at once, without waiting for the dialog to close.
void Wizard::setShowTipDialog(bool doNotShow)
{
    showTipValue = doNotShow ? 0 : 1;
    saveShowTipSetting();
}

void Wizard::showTipDialog()
{
    if (!showTip())
        return;
    // The message names these pictures by resource path in its img tags, so they have to be
    // registered before it is displayed.
    initIconResources(); // the solve and padlock pictures
    auto* dialog = new MessageDialog(parentWidget(), 0);
    dialog->setTitle(wizardText("Quick Tips"));
    dialog->setCheckBoxEnabled(true);
    dialog->setCheckBoxChecked(false);
    const clf::Product& product = clf::product();
    QString message = wizardText("<div align=\"justify\"><h4>1) Solving the Problem</h4>");
    message += wizardText("<p>To solve the problem, click on the solve icon  <img src=\":icons/solve.PNG\" "
                          "width=\"12\" height=\"12\">&nbsp;&nbsp;in the analysis toolbar.</p>");
    message += wizardText("<h4>2) After Solving:</h4>");
    message += wizardText(
        "<p>To modify the model after solving you must \"unlock\" by clicking on the padlock icon  <img "
        "src=\":icons/lock.PNG\" width=\"12\" height=\"12\">&nbsp;&nbsp;in the analysis toolbar. The project is "
        "locked to prevent inadvertent modifications being made to the model whilst you examine the "
        "results.</p><p>Once you have unlocked your model, you can:</p>");
    message += wizardText("<em>Change the Geometry</em>");
    // This list stays open here; the first item of either branch below closes it, so each branch
    // must keep its closing tag.
    message += wizardText("<ul><li>To move any geometrical object, such as a solid, boundary or vertex, select and "
                          "drag it with the mouse or use the <a href=\"sec:graphicalInterfaceGE\">Geometry "
                          "Editor</a>.</li>");
    if (product.soilTips) {
        message += wizardText("<li>Use the blue 'Draw' buttons to add new geometrical objects, for example extra "
                              "soil layers; the maker's video tutorials show how.</li></ul>");
        message += wizardText(
            "<em>Modify Materials</em><ul><li>Built-in materials (marked with a padlock) cannot be edited, but you "
            "can <a href=\"sec:materialUserDefined\">'Duplicate'</a> them (via right click in the Materials "
            "Explorer) and then edit the duplicate copy.</li></ul>");
    } else {
        message += wizardText("<li>Use the blue <a href=\"sec:geometryDrawingFunctions\">'Draw' buttons</a> to add "
                              "new geometrical objects.</li></ul>");
        if (product.structuralDefinitions)
            message += wizardText(
                "<em>Modify Structural Properties</em><ul><li>Built-in 'Structural Definitions' (marked with a "
                "padlock) cannot be edited, but you can 'Duplicate' them (via right click in the Structural "
                "Definitions Explorer) and then edit the copy.</li></ul>");
    }
    message += wizardText("<em>Change Other Properties</em><ul><li>Non-geometrical properties can be changed using "
                          "the <a href=\"sec:graphicalInterfacePE\">Property Editor</a>.</li>");
    // Closes the last list and the div opened by the first heading.
    message += QStringLiteral("</ul></div><br/>");
    dialog->setMessage(message);
    // Connected after the box was unchecked above, so only later clicks reach the stored setting.
    connect(dialog, &MessageDialog::checkBoxClicked, this, &Wizard::setShowTipDialog);
    dialog->exec();
}

} // namespace clv
