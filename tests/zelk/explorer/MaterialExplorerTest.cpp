// The window's "Structural Definitions" dock: where it stands and what it
// shows, its menu by selection, duplicating and deleting as undo steps with
// their questions and refusals, keys that do nothing, New, and the CSV
// export and import from the window's menus.
#include "ExplorerFixture.h"

#include "clv/explorer/ObjectsThumbnailsViewer.h"
#include "clv/explorer/ObjectsDetailsViewer.h"
#include "clv/explorer/ObjectsIconsViewer.h"
#include "lo/DefinitionCsvFile.h"
#include "lo/gui/PhysicalDefinitionModel.h"
#include "zelk/gui/MaterialExplorer.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QMainWindow>
#include <QMenu>
#include <QMetaMethod>
#include <QTest>
#include <QTreeView>

namespace {

// Runs the window's definitions explorer on the sample project. SetUp finds the explorer and its
// thumbnails view; pick() then sets the view's selection, the explorer's commands act on it, and
// the tests read the outcome from the project through named() and definitions(), and from the view
// through listed(). The two are checked apart because a command can change the project without the
// list following.
class DefinitionExplorer : public ExplorerTest {
protected:
    void SetUp() override
    {
        ExplorerTest::SetUp();
        // A fatal assertion in the base SetUp leaves only that function, so without this check the
        // lines below would go on with a null form or project.
        if (HasFatalFailure())
            return;
        explorer = dynamic_cast<zelk::MaterialExplorer*>(form->physicalDefinitionExplorer);
        ASSERT_NE(explorer, nullptr) << "the window makes the product's explorer";
        explorer->show();
        explorer->raise();
        explorer->refresh();
        QApplication::processEvents();
        view = explorer->findChild<clv::ObjectsThumbnailsViewer*>();
        ASSERT_NE(view, nullptr);
        ASSERT_NE(model(), nullptr);
        ASSERT_TRUE(folder.isValid());
    }

    lo::PhysicalDefinitionModel* model() const { return dynamic_cast<lo::PhysicalDefinitionModel*>(view->model()); }
    QStringList listed() const { return names(rowsOf(model())); }
    // A null model gives an empty list, so a failed cast in model() shows up as a wrong list, not
    // a crash.
    static QList<clf::Object*> rowsOf(const clv::ObjectsModel* shown)
    {
        QList<clf::Object*> objects;
        for (int row = 0; shown && row < shown->rowCount(); ++row)
            objects << shown->objectAt(shown->index(row));
        return objects;
    }
    // Selects the named rows in the shown view, as a user's picks would.
    void pick(const QStringList& picked)
    {
        // The picks below add to the selection, so whatever an earlier pick left must go first.
        // With no names this simply clears the selection.
        view->selectionModel()->clearSelection();
        for (const QString& name : picked) {
            const QModelIndexList found = model()->indexesOf(named(name));
            // Exactly one row must show the definition. A failure here ends pick() but not the
            // calling test, which then goes on with a partial selection.
            ASSERT_EQ(found.size(), 1) << name.toStdString();
            view->selectionModel()->select(found.first(), QItemSelectionModel::Select);
        }
    }
    // The texts of the menu a right click on the list opens (none: empty).
    QStringList menuTexts()
    {
        // The event goes to the explorer, not to the view, so the centre of the viewport is mapped
        // to the screen and back into the explorer's coordinates.
        const QPoint at = view->viewport()->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, explorer->mapFromGlobal(view->viewport()->mapToGlobal(at)),
                                view->viewport()->mapToGlobal(at));
        QApplication::sendEvent(explorer, &event);
        QApplication::processEvents();
        QStringList texts;
        // The menu is looked up as the active popup once the event has been handled, so this
        // relies on it being opened without blocking. No popup means that no menu was offered.
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return texts;
        for (QAction* action : menu->actions())
            texts << action->text();
        saveScreenshot(menu, QStringLiteral("zelk_explorer_menu_%1").arg(texts.size()));
        // Closed here so that the next call cannot find this menu as the active popup and report
        // its texts again.
        menu->close();
        QApplication::processEvents();
        return texts;
    }
    // Gives the tests an editable definition that no zone uses. The copy arrives as "Copy of Unit
    // MP Concrete" and is renamed; the refresh is needed because the project was changed without
    // the explorer, and pick() needs a row for it.
    eng::PhysicalDefinition* concrete()
    {
        eng::PhysicalDefinition* made = userCopyOf(QStringLiteral("Unit MP Concrete"));
        made->setName(clf::String("Concrete"));
        explorer->refresh();
        return made;
    }
    QString undoText() const
    {
        clf::ActionsStack* stack = clf::ActionsStack::instance();
        // The stack's position is one past the last step done, so the step before it is the one
        // that undo would take back. At least one step must have been done.
        return stack->undoTip(stack->position() - 1).toQString();
    }

    zelk::MaterialExplorer* explorer = nullptr;
    clv::ObjectsThumbnailsViewer* view = nullptr;
    QTemporaryDir folder;
};

TEST_F(DefinitionExplorer, StandsLeftAsThumbnailsThatAreDragged)
{
    EXPECT_EQ(explorer->windowTitle(), "Structural Definitions");
    EXPECT_EQ(explorer->objectName(), "Structural Definition Explorer");
    EXPECT_EQ(explorer->minimumWidth(), 180);
    EXPECT_EQ(form->window()->dockWidgetArea(explorer), Qt::LeftDockWidgetArea);
    EXPECT_EQ(explorer->sizeHint(), QSize(115, 800));
    EXPECT_TRUE(view->isVisible());
    // The other viewers must exist as well as be hidden, since findChild() would give null for a
    // missing one.
    EXPECT_FALSE(explorer->findChild<clv::ObjectsIconsViewer*>()->isVisible());
    EXPECT_FALSE(explorer->findChild<clv::ObjectsDetailsViewer*>()->isVisible());
    EXPECT_FALSE(explorer->findChild<QTreeView*>()->isVisible()) << "viewer mode 1 hides the tree";
    EXPECT_TRUE(view->isDragEnabled());
    EXPECT_TRUE(view->dragEnabled());
    EXPECT_EQ(model()->root(), project);
    // The slab's own definition first, then the eight defaults.
    ASSERT_EQ(model()->rowCount(), 9);
    EXPECT_EQ(listed().first(), "Isotropic slab");
    EXPECT_EQ(listed().at(1), "Unit MP Weightless");

    // The layer's class declares its five commands as its only slots.
    const QMetaObject& meta = lo::PhysicalDefinitionExplorer::staticMetaObject;
    QStringList declared;
    // Starting at methodOffset() leaves out the inherited methods. The list takes in signals and
    // invokable methods too, so the comparison also fails if the class declares one of those, or
    // changes the order.
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i)
        declared << QString::fromLatin1(meta.method(i).methodSignature());
    EXPECT_EQ(declared, QStringList({"newPhysicalDefinition()", "removePhysicalDefinition()",
                                  "duplicatePhysicalDefinition()", "importObjects()", "exportObjects()"}));

    const QImage shot = saveScreenshot(form->window(), QStringLiteral("zelk_explorer_structural_definitions"));
    EXPECT_GT(colourCount(shot), 20) << "the window and its swatches are drawn";
}

TEST_F(DefinitionExplorer, ItsMenuFollowsTheSelection)
{
    concrete();
    const QStringList always = {"&New structural definition...", "&Export structural definitions...",
                                "&Import structural definitions..."};
    const QString remove = QStringLiteral("&Delete user defined structural definition");
    const QString duplicate = QStringLiteral("&Duplicate structural definition");
    // Duplicate needs a selection of any kind; delete also needs every picked definition to be
    // editable. "Isotropic slab" is editable though in use, so delete is still offered for it and
    // the refusal comes when the command runs. One default among the picks, as with "Masonry",
    // takes delete away.
    const struct {
        QStringList picked;
        QStringList menu;
    } cases[] = {
        {{}, always},
        {{"Concrete"}, QStringList{remove, duplicate} + always},
        {{"Concrete", "Isotropic slab"}, QStringList{remove, duplicate} + always},
        {{"Opening"}, QStringList{duplicate} + always},
        {{"Concrete", "Masonry"}, QStringList{duplicate} + always},
    };
    for (const auto& row : cases) {
        pick(row.picked);
        EXPECT_EQ(menuTexts(), row.menu) << row.picked.join('+').toStdString();
    }
    // A click on a swatch picks it, as the menu sees it.
    pick({});
    const QModelIndex concreteRow = model()->indexesOf(named("Concrete")).value(0);
    // A row scrolled out of sight has its rectangle outside the viewport, where the click would
    // miss it.
    view->scrollTo(concreteRow);
    const QPoint at = view->visualRect(concreteRow).center();
    QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QApplication::processEvents();
    EXPECT_EQ(menuTexts(), QStringList({remove, duplicate}) + always);

    // While editing is off (a locked project) no menu opens.
    explorer->setEditingEnabled(false);
    EXPECT_TRUE(menuTexts().isEmpty());
    explorer->setEditingEnabled(true);
}

TEST_F(DefinitionExplorer, DuplicatesAreNamedFreelyEachOneUndoStep)
{
    concrete();
    // The first pass takes the name "Copy of Concrete", so the second has to find the next free
    // one. Concrete is picked anew each time so that the source is never the copy just made.
    for (const char* expected : {"Copy of Concrete", "Copy (2) of Concrete"}) {
        pick({"Concrete"});
        const int steps = undoCount();
        explorer->duplicatePhysicalDefinition();
        EXPECT_EQ(undoCount(), steps + 1);
        EXPECT_TRUE(undoText().contains("Duplicate structural definition")) << undoText().toStdString();
        auto* copy = dynamic_cast<lo::PhysicalDefinition*>(named(QLatin1String(expected)));
        ASSERT_NE(copy, nullptr) << expected;
        EXPECT_FALSE(copy->isReadOnly());
        EXPECT_TRUE(listed().contains(QLatin1String(expected))) << "listed at once";
    }
    // A default duplicated is an editable definition listed before the defaults.
    pick({"Opening"});
    explorer->duplicatePhysicalDefinition();
    // Rows 0 to 3 hold the slab's definition, Concrete and its two copies, so the new copy is row
    // 4 and the defaults begin at row 5.
    EXPECT_EQ(listed().indexOf("Copy of Opening"), 4);
    EXPECT_LT(listed().indexOf("Copy of Opening"), listed().indexOf("Unit MP Weightless"));

    // Undo takes the last copy away again, from the project and the list.
    form->undoAction->setEnabled(true);
    form->undoAction->trigger();
    QApplication::processEvents();
    // Read again from the application because named() and TearDown() work through this pointer,
    // and must see the project that is current after the undo.
    project = dynamic_cast<zelk::Project*>(application->currentProject());
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(named("Copy of Opening"), nullptr);
    EXPECT_NE(named("Copy (2) of Concrete"), nullptr);
    EXPECT_FALSE(listed().contains("Copy of Opening"));
    EXPECT_TRUE(listed().contains("Copy (2) of Concrete")) << listed().join('|').toStdString();
}

TEST_F(DefinitionExplorer, DeletingAsksAndRefusesDefaultsAndDefinitionsInUse)
{
    concrete();
    userCopyOf(QStringLiteral("Masonry"));
    explorer->refresh();
    // The real boxes are needed here: the recording hook would return 0 at once and leave Answers
    // no button to press.
    showMessages();
    // Eleven: the sample's nine, Concrete and the copy of Masonry.
    const int count = definitions()->count();

    // A default in the selection: nothing deleted, no question.
    {
        Answers answers({"OK"});
        pick({"Concrete", "Opening"});
        explorer->removePhysicalDefinition();
        // The single text shows that the refusal comes instead of the question, and that Concrete
        // is not deleted on its own.
        EXPECT_EQ(answers.texts, QStringList{"Cannot remove default structural definitions."});
        EXPECT_EQ(definitions()->count(), count);
    }
    // No keeps them.
    {
        Answers answers({"No"});
        pick({"Concrete", "Copy of Masonry"});
        const int steps = undoCount();
        explorer->removePhysicalDefinition();
        EXPECT_EQ(answers.texts,
                  QStringList{"Are you sure you want to delete the structural definition: Concrete, Copy of Masonry"});
        EXPECT_EQ(definitions()->count(), count);
        EXPECT_EQ(undoCount(), steps);
    }
    // Yes removes both in one step; the slab's definition in use stays.
    {
        // Two boxes are expected in this order: the question, then the refusal for the definition
        // in use, which does not hold back the other two.
        Answers answers({"Yes", "OK"});
        pick({"Concrete", "Isotropic slab", "Copy of Masonry"});
        const int steps = undoCount();
        explorer->removePhysicalDefinition();
        ASSERT_EQ(answers.texts.size(), 2);
        EXPECT_TRUE(answers.texts.at(0).startsWith("Are you sure you want to delete the structural definition: "));
        EXPECT_EQ(answers.texts.at(1), "Cannot delete this as it is being used in the project.");
        EXPECT_EQ(definitions()->count(), count - 2);
        EXPECT_EQ(named("Concrete"), nullptr);
        EXPECT_NE(named("Isotropic slab"), nullptr);
        // Two definitions go but the stack grows by one, so a single undo covers both.
        EXPECT_EQ(undoCount(), steps + 1);
        EXPECT_TRUE(undoText().contains("Delete structural definition")) << undoText().toStdString();
        EXPECT_FALSE(listed().contains("Concrete"));
    }
}

TEST_F(DefinitionExplorer, KeysDoNothing)
{
    concrete();
    QApplication::clipboard()->setText(QStringLiteral("kept"));
    pick({"Concrete"});
    const int count = definitions()->count();
    // Each check below catches some of these keys: the count a delete or duplicate, the clipboard
    // a copy, and the selection a select-all or an Escape that clears it.
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_Delete), QKeySequence(Qt::CTRL + Qt::Key_C),
                                     QKeySequence(Qt::CTRL + Qt::Key_A), QKeySequence(Qt::CTRL + Qt::Key_D),
                                     QKeySequence(Qt::Key_Plus), QKeySequence(Qt::Key_Minus),
                                     QKeySequence(Qt::Key_Escape)})
        QTest::keySequence(explorer, keys);
    EXPECT_EQ(definitions()->count(), count);
    EXPECT_EQ(QApplication::clipboard()->text(), "kept");
    EXPECT_EQ(view->selectionModel()->selectedIndexes().size(), 1);
}

TEST_F(DefinitionExplorer, NewRunsTheCreationDialog)
{
    showMessages();
    // Set up before the command, because the modal dialog holds up newPhysicalDefinition() until
    // something answers it.
    ModalAnswer cancel(QStringLiteral("Cancel"));
    explorer->newPhysicalDefinition();
    ASSERT_TRUE(cancel.answered);
    EXPECT_TRUE(cancel.text.isEmpty()) << "the creation dialog, not a message";
    EXPECT_EQ(model()->rowCount(), 9);
}

TEST_F(DefinitionExplorer, ExportsAndImportsFromTheWindowsMenus)
{
    concrete();
    const QString path = folder.filePath(QStringLiteral("definitions.csv"));
    // The file dialog is scripted to answer with this path, so the export runs without a user.
    ScriptedDialogs::install({{path, QString()}});
    form->exportMaterialsAct->setEnabled(true);
    form->exportMaterialsAct->trigger();
    ASSERT_EQ(ScriptedDialogs::captions, QStringList{"Export"});
    EXPECT_EQ(ScriptedDialogs::filters, QStringList{"CSV - Comma delimited (*.csv)"});
    EXPECT_EQ(ScriptedDialogs::directories.first(), form->defaultFilename() + "_structural definitions");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    file.close();
    EXPECT_TRUE(text.startsWith(lo::DefinitionCsvFile::firstLine() + "\n"));
    // The leading line break ties the match to a row that begins with exactly this name; "Unit MP
    // Concrete," would not match.
    EXPECT_TRUE(text.contains("\nConcrete,")) << text.toStdString();

    // The project's own export adds nothing; the edited one adds its row.
    QString edited = text;
    // Only this row changes. The others still match definitions in the project, so importing the
    // edited file should add one definition and not ten.
    edited.replace("\nConcrete,", "\nConcrete edited,");
    const QString editedPath = folder.filePath(QStringLiteral("edited.csv"));
    QFile out(editedPath);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(edited.toUtf8());
    out.close();
    // One answer for each import, used in turn: the untouched export first, then the edited file.
    ScriptedDialogs::install({{path, QString()}, {editedPath, QString()}});
    const int count = definitions()->count();
    form->importMaterialsAct->setEnabled(true);
    form->importMaterialsAct->trigger();
    EXPECT_EQ(definitions()->count(), count);
    form->importMaterialsAct->trigger();
    EXPECT_EQ(definitions()->count(), count + 1);
    EXPECT_TRUE(listed().contains("Concrete edited")) << "listed at once";
    // The recording hook is still in place in this test. Two messages, one for each import, also
    // show that the export before them reported nothing.
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages.at(0).startsWith("0 structural definitions(s) imported from file definitions.csv"));
    EXPECT_TRUE(messages.at(1).startsWith("1 structural definitions(s) imported from file edited.csv"));

    // A cancelled dialog writes and reads nothing, silently.
    ScriptedDialogs::install({});
    explorer->exportObjects();
    explorer->importObjects();
    EXPECT_EQ(messages.size(), 2);
    EXPECT_EQ(definitions()->count(), count + 1);
}

} // namespace
