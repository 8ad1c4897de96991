/*
 * Fills a tab bar from an installed name source and lets a tab be renamed through a line edit laid
 * over it. Tab changes pass from QTabBar's currentChanged through changeCurrentTab to
 * currentTabChanged, a link that can be cut while tabs are replaced. A double click leads to
 * renameScenario, which opens the editor; editingFinished commits the text to the tab and the
 * project's current load case.
 */
#include "clv/window/ScenarioTabs.h"

#include "kernel/Application.h"
#include "kernel/Project.h"
#include "kernelObj/Object.h"

#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace clv {

namespace {

ScenarioTabs::NameSource& nameSource()
{
    static ScenarioTabs::NameSource source;
    return source;
}

} // namespace

void ScenarioTabs::setNameSource(NameSource source)
{
    nameSource() = std::move(source);
}

ScenarioTabs::ScenarioTabs(QWidget* parent) : QTabBar(parent)
{
    setShape(QTabBar::TriangularSouth);
    // The bar filters its own events, so eventFilter sees its moves and resizes.
    installEventFilter(this);
    setExpanding(false);
    connect(this, &QTabBar::tabBarDoubleClicked, this, &ScenarioTabs::renameScenario);
    connectTabChanges();
    setFocusPolicy(Qt::StrongFocus);
    setVisible(scenarioTabFlags & 1);
}

ScenarioTabs::~ScenarioTabs()
{
    delete renameEdit_;
}

void ScenarioTabs::rebuildTabs()
{
    // Removing and adding tabs changes the current index; with the link cut, none of these changes
    // is passed on as currentTabChanged.
    disconnectTabChanges();
    while (count() > 0)
        removeTab(0);
    clf::Application* application = clf::Application::instance();
    const QStringList names =
        application && application->currentProject() && nameSource() ? nameSource()() : QStringList();
    // Three names give three tabs, while a single name leaves the bar empty.
    if (names.size() > 1)
        for (const QString& name : names)
            addTab(name);
    connectTabChanges();
}

void ScenarioTabs::disconnectTabChanges()
{
    disconnect(this, &QTabBar::currentChanged, this, &ScenarioTabs::changeCurrentTab);
}

void ScenarioTabs::connectTabChanges()
{
    // The unique connection makes repeated calls harmless: a tab change is still reported once.
    connect(this, &QTabBar::currentChanged, this, &ScenarioTabs::changeCurrentTab, Qt::UniqueConnection);
}

bool ScenarioTabs::eventFilter(QObject* watched, QEvent* event)
{
    // A rename in progress is committed before the tab moves from under it.
    if (watched == this && (event->type() == QEvent::Move || event->type() == QEvent::Resize) && renameEdit_ &&
        renameEdit_->isVisible())
        editingFinished();
    return QTabBar::eventFilter(watched, event);
}

void ScenarioTabs::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Beside the tabs tabAt gives -1, which renameScenario ignores.
    emit tabBarDoubleClicked(tabAt(event->pos()));
}

void ScenarioTabs::renameScenario(int index)
{
    if (index < 0 || index >= count())
        return;
    editIndex_ = index;
    delete renameEdit_;
    QWidget* host = window();
    // The editor is a child of the window, not of the bar, hence the mapping of the tab's corner
    // to window coordinates below.
    renameEdit_ = new QLineEdit(host);
    renameEdit_->setFrame(false);
    renameEdit_->setAlignment(Qt::AlignCenter);
    connect(renameEdit_, &QLineEdit::editingFinished, this, &ScenarioTabs::editingFinished);
    renameEdit_->show();
    renameEdit_->setText(tabText(index));
    renameEdit_->selectAll();
    renameEdit_->setFocus(Qt::ActiveWindowFocusReason);
    const QRect tab = tabRect(index);
    const QPoint corner = mapTo(host, tab.topLeft());
    // Inset by 10 pixels at each side: a tab 100 wide and 24 high gets an editor 80 by 22.
    renameEdit_->setGeometry(corner.x() + 10, corner.y(), tab.width() - 20, tab.height() - 2);
}

void ScenarioTabs::editingFinished()
{
    // Return, loss of focus and eventFilter can all lead here; once the editor is hidden, further
    // calls do nothing.
    if (!renameEdit_ || !renameEdit_->isVisible())
        return;
    const QString text = renameEdit_->text();
    setTabText(editIndex_, text);
    clf::Application* application = clf::Application::instance();
    if (clf::Project* project = application ? application->currentProject() : nullptr)
        if (clf::Object* scenario = project->currentLoadCase())
            scenario->setName(clf::String(text));
    renameEdit_->hide();
    editIndex_ = 0;
}

void ScenarioTabs::changeCurrentTab(int index)
{
    emit currentTabChanged(index);
}

} // namespace clv
