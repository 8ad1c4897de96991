// The explorers' tree view on real widgets: rows and the application's
// selection, header clicks, the block and detail clipboard with hidden
// columns, "Select All", the cell editors and the sub-viewer.
#include "GuiFixture.h"

#include "clv/explorer/ObjectsDetailsViewer.h"
#include "clv/explorer/ObjectsIconsViewer.h"
#include "clv/explorer/ObjectsThumbnailsViewer.h"
#include "clv/explorer/ObjectsViewer.h"
#include "clv/explorer/Tree.h"
#include "clv/explorer/TreeModel.h"
#include "clv/explorer/TreeView.h"

#include "att/ExplorerAttrib.h"
#include "att/ExplorerAttributeEnum.h"
#include "kernel/Project.h"
#include "kernel/Selection.h"
#include "kernelObj/KernelClasses.h"
#include "kernelObj/ObjectClass.h"
#include "shape/Part.h"

#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

namespace tvt {

// A panel of the tables: two numbers, a text, a read-only text, a yes/no.
class Panel : public clf::Part {
    CLF_OBJECT_CLASS(Panel)

public:
    // Links the panel's own parts into allParts(), which the prototype constructor below does not
    // do. The qualified name calls the add of exactly that base class, whatever a derived
    // container declares under the same name.
    Panel() { allParts()->BaseBaseContainer<BaseContainer<clf::Part>*>::add(parts()); }
    explicit Panel(clf::PrototypeTag tag)
        : clf::Part(tag)
    {
    }
    double load() const { return load_; }
    void setLoad(const double& value) { load_ = value; }
    double width() const { return width_; }
    void setWidth(const double& value) { width_ = value; }
    QString note() const { return note_; }
    void setNote(const QString& value) { note_ = value; }
    // Built from the name, so a panel named "1" gives "P1". Without a setter it can only be
    // declared as a read-only attribute.
    QString code() const { return QStringLiteral("P") + name().toQString(); }
    bool fixed() const { return fixed_; }
    void setFixed(const bool& value) { fixed_ = value; }

    // Public, so that the tests can set and check values without passing through the model or the
    // setters.
    double load_ = 0.0;
    double width_ = 0.0;
    QString note_;
    bool fixed_ = false;

private:
    static void declareAttributes();
};

} // namespace tvt

CLF_DEFINE_OBJECT_CLASS(tvt::Panel, clf::Part)

namespace tvt {

// The order here is the order of the columns after the name: Load, Width, Note, Code, Fixed. The
// tab-separated texts in the tests depend on it, so a new attribute between two of these would
// shift their fields.
void Panel::declareAttributes()
{
    clf::AttributeSets& sets = classRecord().attributes;
    sets.explorer.append(new clf::ExplorerAttribute<Panel, double>(&Panel::load, &Panel::setLoad,
                                                                  QStringLiteral("Load"), QStringLiteral("M1")));
    sets.explorer.append(new clf::ExplorerAttribute<Panel, double>(&Panel::width, &Panel::setWidth,
                                                                  QStringLiteral("Width"), QStringLiteral("M2")));
    sets.explorer.append(new clf::ExplorerAttribute<Panel, QString>(&Panel::note, &Panel::setNote,
                                                                   QStringLiteral("Note"), QStringLiteral("M3")));
    sets.explorer.append(
        new clf::ExplorerAttributeReadOnly<Panel, QString>(&Panel::code, QStringLiteral("Code"), QStringLiteral("M4")));
    sets.explorer.append(new clf::ExplorerAttribute<Panel, bool>(&Panel::fixed, &Panel::setFixed,
                                                                QStringLiteral("Fixed"), QStringLiteral("M5")));
}

} // namespace tvt

namespace {

// Shows a small tree in a real view: under the project four panels named 1 to 4 and then the
// holder, and under the holder the inner panel. The tests address cells by object and column label
// and not by row number, and compare both the panels' fields and the application's selection.
class TreeViewTest : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        start();
        // The class is registered and its attributes are asked for before load() names it by its
        // id and the columns are built.
        clf::registerPrototypeOf<tvt::Panel>();
        tvt::Panel::classAttributes();
        if (!application->currentProject())
            application->createProject();
        project = application->currentProject();
        ASSERT_NE(project, nullptr);
        // Panel i gets load i, width 10 * i and note "n" with i, so panel 3 has 3, 30 and "n3". A
        // value that lands in a wrong row or column can therefore be told from the right one.
        for (int i = 1; i <= 4; ++i)
            panels << add(project, QString::number(i), i, 10 * i, QStringLiteral("n%1").arg(i));
        // A panel holding one: a row with children.
        holder = add(project, QStringLiteral("Holder"), 0, 0, QString());
        inner = add(holder, QStringLiteral("Inner"), 0, 0, QString());
        clf::Selection::instance()->setAllTypesSelectable(true);
        view = std::make_unique<clv::TreeView>(nullptr, true);
        view->resize(760, 320);
        load();
        view->show();
        // The clicks are aimed at positions on the screen, so the window has to be exposed and
        // laid out first.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    }
    // The clipboard and the selection are shared by the whole process and would carry over into
    // the next test. The view is destroyed before the base class takes down what it was showing.
    void TearDown() override
    {
        QApplication::clipboard()->clear();
        clf::Selection::instance()->clear();
        view.reset();
        GuiTest::TearDown();
    }
    // Makes a panel under a project or under another panel. The branch is chosen at compile time,
    // since the two owners take a part through different calls.
    template <class Owner>
    tvt::Panel* add(Owner* owner, const QString& name, double load, double width, const QString& note)
    {
        auto* made = new tvt::Panel;
        made->setName(name);
        // The values are written before the panel is handed to its owner, so it is complete from
        // the moment it is part of the tree.
        made->load_ = load;
        made->width_ = width;
        made->note_ = note;
        if constexpr (std::is_same_v<Owner, clf::Project>)
            owner->parts()->add(made);
        else
            owner->addPart(made);
        return made;
    }
    void load() { view->setup(project, {tvt::Panel::buildId()}, tvt::Panel::buildId(), nullptr, false); }
    clv::TreeModel* model() const { return view->treeModel(); }
    // Looks the label up in the header, so the tests do not depend on fixed column numbers. Gives
    // -1 for a label that no column has.
    int column(const QString& label) const
    {
        for (int c = 0; c < model()->columnCount(); ++c)
            if (model()->headerData(c, Qt::Horizontal).toString() == label)
                return c;
        return -1;
    }
    // The cell of an object in the named column, or its name cell for an empty label. An object
    // without a row gives an invalid index, because value(0) of an empty list is a default one.
    QModelIndex cell(const clf::Object* object, const QString& label) const
    {
        const QModelIndex name = model()->indexesOfObject(object).value(0);
        return label.isEmpty() ? name : name.sibling(name.row(), column(label));
    }
    // Selects the block of cells between the two, as a drag of the mouse would.
    void selectBlock(const QModelIndex& from, const QModelIndex& to)
    {
        view->selectionModel()->clearSelection();
        // NoUpdate moves the current cell without selecting it, so the next line alone decides
        // what is selected.
        view->selectionModel()->setCurrentIndex(from, QItemSelectionModel::NoUpdate);
        view->selectionModel()->select(QItemSelection(from, to), QItemSelectionModel::Select);
    }
    QModelIndexList selectedCells() const { return view->selectionModel()->selectedIndexes(); }
    static QString clipboard() { return QApplication::clipboard()->text(); }
    static QList<clf::Object*> selected() { return clf::Selection::instance()->selected(); }
    // The line of one panel as copyDetail writes it, for columns 1 on.
    QString details(tvt::Panel* panel, const QString& hidden = QString()) const
    {
        QStringList fields;
        const QModelIndex name = cell(panel, QString());
        for (int c = 1; c < model()->columnCount(); ++c)
            fields << (model()->headerData(c, Qt::Horizontal).toString() == hidden
                           ? QString()
                           : model()->data(name.sibling(name.row(), c)).toString());
        return fields.join(QLatin1Char('\t'));
    }

    clf::Project* project = nullptr;
    QList<tvt::Panel*> panels;
    tvt::Panel* holder = nullptr;
    tvt::Panel* inner = nullptr;
    std::unique_ptr<clv::TreeView> view;
};

TEST_F(TreeViewTest, RowsFollowTheSelectionAndAClickSelectsTheRowsObject)
{
    clf::Selection* selection = clf::Selection::instance();
    selection->add(panels[1], panels[1]);
    selection->add(inner, inner);
    // Carries the application's selection into the view. Each selected object is marked by its
    // name cell alone, hence two cells for two objects. The click further down tests the opposite
    // direction.
    view->updateSelection();
    const QModelIndexList shown = selectedCells();
    EXPECT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown.contains(cell(panels[1], QString())));
    EXPECT_TRUE(shown.contains(cell(inner, QString())));

    const QModelIndex target = cell(panels[2], QStringLiteral("Note"));
    // visualRect is in the viewport's coordinates, so the click goes to the viewport and not to
    // the view.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(target).center());
    EXPECT_EQ(selected(), QList<clf::Object*>({panels[2]}));
    // Only the clicked cell is marked, not its whole row, and the two earlier marks are gone.
    EXPECT_EQ(selectedCells(), QModelIndexList({target}));
    saveScreenshot(view.get(), QStringLiteral("tree_view_row_clicked"));
}

TEST_F(TreeViewTest, HeaderClicksSelectWholeColumnsButNotTheNameColumn)
{
    const QModelIndex first = cell(panels[0], QStringLiteral("Load"));
    selectBlock(first, first);
    QHeaderView* header = view->header();
    // Clicks the middle of a section. Its position is taken relative to the header's viewport, so
    // a scrolled header would still be hit in the right place.
    const auto clickSection = [&](int section) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                                 header->height() / 2));
    };
    // The block selected before must survive this click, which shows that the name column's header
    // selects nothing and clears nothing either.
    clickSection(0);
    EXPECT_EQ(selectedCells(), QModelIndexList({first}));

    const int width = column(QStringLiteral("Width"));
    clickSection(width);
    // Every row that shows a panel (the project's empty cell is not
    // selectable), the inner one too.
    const QModelIndexList cells = selectedCells();
    // Four panels, the holder and the inner panel.
    EXPECT_EQ(cells.size(), 6);
    for (const QModelIndex& index : cells)
        EXPECT_EQ(index.column(), width);
    EXPECT_EQ(selected().size(), 6);
    EXPECT_TRUE(selected().contains(inner));
}

TEST_F(TreeViewTest, BlockCopySkipsAHiddenColumnDetailCopyLeavesItsFieldEmpty)
{
    const int width = column(QStringLiteral("Width"));
    view->header()->hideSection(width);
    // The block runs across the hidden Width, which the plain copy drops together with its tab:
    // the line for the first panel is "1", a tab and "n1". Every row ends with a line break, the
    // last one too.
    selectBlock(cell(panels[0], QStringLiteral("Load")), cell(panels[1], QStringLiteral("Note")));
    view->copy();
    EXPECT_EQ(clipboard(), QStringLiteral("1\tn1\n2\tn2\n"));
    EXPECT_FALSE(view->copyRect().isEmpty());
    saveScreenshot(view.get(), QStringLiteral("tree_view_copied_block"));

    // Only the Note cells are selected, yet a detail copy writes the whole line of each selected
    // row.
    selectBlock(cell(panels[0], QStringLiteral("Note")), cell(panels[1], QStringLiteral("Note")));
    view->copyDetail();
    const QString copied = details(panels[0], QStringLiteral("Width")) + QLatin1Char('\n') +
                           details(panels[1], QStringLiteral("Width")) + QLatin1Char('\n');
    EXPECT_EQ(clipboard(), copied);
    // Spelled out as a check on details() as well: load 1, nothing for the hidden width, then the
    // note. Two tabs in a row mark the empty field.
    EXPECT_TRUE(copied.contains(QStringLiteral("1\t\tn1"))) << copied.toStdString();

    // Pasted back onto two other rows: the hidden width stays, the rest lands
    // in its own column.
    selectBlock(cell(panels[2], QStringLiteral("Load")), cell(panels[3], QStringLiteral("Load")));
    view->pasteDetail();
    // The lines are handed out in order: the third panel takes the first panel's and the fourth
    // takes the second's. The widths below are those SetUp gave them, 30 and 40.
    EXPECT_EQ(panels[2]->load_, 1.0);
    EXPECT_EQ(panels[3]->note_, QStringLiteral("n2"));
    EXPECT_EQ(panels[2]->width_, 30.0);
    EXPECT_EQ(panels[3]->width_, 40.0);
    view->header()->showSection(width);
}

TEST_F(TreeViewTest, PastesFillTheirTargetAField_PerTab)
{
    // Three lines on the two rows left in the block (the last panel and the
    // holder): the third is dropped, nothing below or above is touched.
    QApplication::clipboard()->setText(QStringLiteral("7\t70\n8\t80\n9\t90\n"));
    const QModelIndex fourth = cell(panels[3], QStringLiteral("Load"));
    // One cell is enough as a target. The paste grows from it to the right and downwards, here
    // over Load and Width of two rows.
    selectBlock(fourth, fourth);
    QSignalSpy changed(view.get(), &clv::TreeView::valueChanged);
    view->paste();
    EXPECT_FALSE(changed.isEmpty());
    EXPECT_EQ(panels[3]->load_, 7.0);
    EXPECT_EQ(panels[3]->width_, 70.0);
    EXPECT_EQ(holder->load_, 8.0);
    EXPECT_EQ(holder->width_, 80.0);
    // The inner panel is a child of the holder, not the next row of the same parent, so the third
    // line must not run on into it.
    EXPECT_EQ(inner->load_, 0.0);
    EXPECT_EQ(panels[2]->load_, 3.0);
    EXPECT_FALSE(view->pasteRect().isEmpty());
    saveScreenshot(view.get(), QStringLiteral("tree_view_pasted_block"));

    // A cell that shows nothing copies as an empty field; pasted, it leaves
    // its cell as it was and the later values stay in their own columns.
    panels[0]->load_ = 1e30;
    selectBlock(cell(panels[0], QStringLiteral("Load")), cell(panels[0], QStringLiteral("Note")));
    view->copy();
    EXPECT_EQ(clipboard(), QStringLiteral("\t10\tn1\n"));
    const QModelIndex second = cell(panels[1], QStringLiteral("Load"));
    selectBlock(second, second);
    view->paste();
    // The second panel keeps its own load of 2. An empty field must neither be read as 0 nor pull
    // the next value to the left, which would put 10 into the load.
    EXPECT_EQ(panels[1]->load_, 2.0);
    EXPECT_EQ(panels[1]->width_, 10.0);
    EXPECT_EQ(panels[1]->note_, QStringLiteral("n1"));

    // Two detail lines over four rows: the lines start again from the first.
    view->header()->hideSection(column(QStringLiteral("Width")));
    QApplication::clipboard()->setText(QStringLiteral("5\t\tfirst\n6\t\tsecond\n"));
    // Name cells are enough here: a detail paste goes by the selected rows, and its fields start
    // at the first column after the name.
    selectBlock(cell(panels[0], QString()), cell(panels[3], QString()));
    view->pasteDetail();
    QStringList notes;
    for (tvt::Panel* panel : panels)
        notes << panel->note_;
    EXPECT_EQ(notes, QStringList({"first", "second", "first", "second"}));
    // The fourth row takes the second line again, hence 6. Its width is the 70 from the first
    // paste of this test, because the hidden column is skipped.
    EXPECT_EQ(panels[3]->load_, 6.0);
    EXPECT_EQ(panels[3]->width_, 70.0);
    view->header()->showSection(column(QStringLiteral("Width")));
}

TEST_F(TreeViewTest, APasteOverTheCopiedAreaDropsItsOutlineAndTheClipboard)
{
    selectBlock(cell(panels[0], QStringLiteral("Load")), cell(panels[1], QStringLiteral("Load")));
    view->copy();
    // Fatal, because the check for an empty rectangle after the paste would mean nothing if the
    // copy had never set one.
    ASSERT_FALSE(view->copyRect().isEmpty());
    const QModelIndex second = cell(panels[1], QStringLiteral("Load"));
    // The copied loads 1 and 2 go into rows two and three, so the target overlaps the source in
    // row two. The third panel gets 2, the value as it was copied, and not the 1 that has just
    // been written over it.
    selectBlock(second, second);
    view->paste();
    EXPECT_EQ(panels[1]->load_, 1.0);
    EXPECT_EQ(panels[2]->load_, 2.0);
    EXPECT_TRUE(view->copyRect().isEmpty());
    EXPECT_TRUE(clipboard().isEmpty());

    // Away from the copied area both stay.
    selectBlock(cell(panels[0], QStringLiteral("Note")), cell(panels[0], QStringLiteral("Note")));
    view->copy();
    // No cell in common with the copied one. The copy stays valid and can be pasted again.
    const QModelIndex far = cell(panels[3], QStringLiteral("Note"));
    selectBlock(far, far);
    view->paste();
    EXPECT_EQ(panels[3]->note_, QStringLiteral("n1"));
    EXPECT_FALSE(view->copyRect().isEmpty());
    EXPECT_EQ(clipboard(), QStringLiteral("n1\n"));
}

TEST_F(TreeViewTest, SelectAllIsOfferedForChildlessRowsUnderOneParent)
{
    selectBlock(cell(panels[0], QStringLiteral("Load")), cell(panels[0], QStringLiteral("Load")));
    // The two cells lie in different rows and columns and form no block. What counts is that both
    // rows have no children and share the project as parent.
    view->selectionModel()->select(cell(panels[2], QStringLiteral("Note")), QItemSelectionModel::Select);
    ASSERT_TRUE(view->canSelectAll());
    view->selectAll();
    // The project's rows, every column; the holder is one of them.
    EXPECT_EQ(selectedCells().size(), 5 * model()->columnCount());
    EXPECT_EQ(selected().size(), 5);

    // Each case breaks one condition of the offer, and its text names it when the check fails.
    const struct {
        const char* why;
        QModelIndexList cells;
    } refused[] = {
        {"nothing selected", {}},
        {"a row with children", {cell(holder, QStringLiteral("Load"))}},
        {"two parents", {cell(panels[0], QStringLiteral("Load")), cell(inner, QStringLiteral("Load"))}},
    };
    for (const auto& row : refused) {
        view->selectionModel()->clearSelection();
        // Selected one by one, because the cells of the last case have different parents and
        // cannot be one range.
        for (const QModelIndex& index : row.cells)
            view->selectionModel()->select(index, QItemSelectionModel::Select);
        EXPECT_FALSE(view->canSelectAll()) << row.why;
    }
}

TEST_F(TreeViewTest, NothingToCopyOrPasteIsSaid)
{
    view->selectionModel()->clearSelection();
    // Takes the current cell away too, so that it cannot serve as a target in place of a
    // selection. Setting the current cell can change the selection, hence the second clear.
    view->setCurrentIndex(QModelIndex());
    view->selectionModel()->clearSelection();
    const struct {
        // A pointer to the member function, so that one loop can run all four commands.
        void (clv::TreeView::*run)();
        const char* text;
    } cases[] = {
        {&clv::TreeView::copy, "Cannot copy data from more than one area."},
        {&clv::TreeView::copyDetail, "Cannot copy data from more than one area."},
        {&clv::TreeView::paste, "Cannot paste data to more than one area."},
        {&clv::TreeView::pasteDetail, "Cannot paste data to more than one area."},
    };
    // There is something to paste, so the two pastes are refused for want of a target and not for
    // want of data.
    QApplication::clipboard()->setText(QStringLiteral("1\n"));
    for (const auto& row : cases) {
        // The helper has to be waiting before the command runs, since the command does not return
        // until its message box is answered.
        ModalAnswer answer(QStringLiteral("OK"));
        (view.get()->*row.run)();
        EXPECT_EQ(answer.text, QLatin1String(row.text));
    }
    EXPECT_EQ(panels[0]->load_, 1.0);
}

TEST_F(TreeViewTest, CellEditors)
{
    // A yes/no cell offers "false" and "true".
    const QModelIndex fixed = cell(panels[0], QStringLiteral("Fixed"));
    view->edit(fixed);
    auto* box = view->findChild<QComboBox*>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->count(), 2);
    EXPECT_EQ(box->itemText(0), QStringLiteral("false"));
    EXPECT_EQ(box->itemText(1), QStringLiteral("true"));
    saveScreenshot(view.get(), QStringLiteral("tree_view_bool_editor"));
    box->setCurrentIndex(1);
    // Stands for the user finishing the edit: the first signal writes the chosen entry into the
    // model, the second removes the editor. Entry 1 is "true", so the panel becomes fixed.
    emit view->itemDelegate()->commitData(box);
    emit view->itemDelegate()->closeEditor(box);
    EXPECT_TRUE(panels[0]->fixed_);

    // An editor on a copied cell makes the copy stale.
    const QModelIndex note = cell(panels[1], QStringLiteral("Note"));
    selectBlock(note, note);
    view->copy();
    ASSERT_EQ(clipboard(), QStringLiteral("n2\n"));
    // Opening the editor is enough to drop the clipboard. Nothing has been typed or committed yet.
    view->edit(note);
    EXPECT_TRUE(clipboard().isEmpty());
    auto* line = view->findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    emit view->itemDelegate()->closeEditor(line);
    // Lets the view get rid of the closed editor. Otherwise the search for a line edit at the end
    // could find this one.
    QApplication::processEvents();

    // A locked project the user keeps locked gives no editor.
    project->setLocked(true);
    {
        ModalAnswer keep(QStringLiteral("No"));
        // Editing in a locked project first asks the user. "No" keeps the lock, so no line edit
        // may appear.
        view->edit(cell(panels[2], QStringLiteral("Note")));
        EXPECT_TRUE(keep.answered);
    }
    EXPECT_EQ(view->findChild<QLineEdit*>(), nullptr);
    EXPECT_TRUE(project->isLocked());
    project->setLocked(false);
}

TEST_F(TreeViewTest, ASubViewerWithoutModelIsAnInternalError)
{
    clv::ObjectsViewer viewer(nullptr, clv::ObjectsViewer::DETAILS);
    view->setSubViewer(&viewer);
    // The error is written to standard output. Capturing starts right before the call, so earlier
    // output cannot satisfy the search.
    testing::internal::CaptureStdout();
    view->updateSubViewer(panels[0]);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("_subViewer->objectsModel() is NULL"), std::string::npos) << out;
    // The viewer is a local and dies with this test body, while the view lives on until TearDown.
    // Taking it out here keeps the view from holding a pointer to a destroyed viewer.
    view->setSubViewer(nullptr);
}

} // namespace
