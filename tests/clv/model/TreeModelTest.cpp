// The tree model behind the explorer docks, without a window: which parts
// and shapes make the tree, the columns and their order, the cells' values
// and the edits written through the attributes with their undo records.
#include "clv/explorer/Tree.h"
#include "clv/explorer/TreeModel.h"

#include "att/ExplorerAttrib.h"
#include "att/ExplorerAttributeEnum.h"
#include "clfbase/Exception.h"
#include "kernel/ActionsStack.h"
#include "kernel/Project.h"
#include "kernelObj/KernelClasses.h"
#include "kernelObj/KernelHooks.h"
#include "kernelObj/ObjectClass.h"
#include "shape/Part.h"
#include "shape/Point.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace tmt {

// A part of the column type: a number, a text, a read-only column and the
// yes/no column that filters.
class Slab : public clf::Part
{
    CLF_OBJECT_CLASS(Slab)

public:
    // Its parts are its sub-parts, as a zone's sub-zones are.
    Slab() { allParts()->BaseBaseContainer<BaseContainer<clf::Part>*>::add(parts()); }
    explicit Slab(clf::PrototypeTag tag)
        : clf::Part(tag)
    {
    }
    double load() const { return load_; }
    void setLoad(const double& value) { load_ = value; }
    QString note() const { return note_; }
    void setNote(const QString& value) { note_ = value; }
    QString code() const { return QStringLiteral("fixed"); }
    bool active() const { return active_; }

    double load_ = 0.0;
    QString note_;
    bool active_ = true;
    static clf::ExplorerAttrib* filter;

private:
    static void declareAttributes();
};

clf::ExplorerAttrib* Slab::filter = nullptr;

// A part of another type, and one never registered.
class Group : public clf::Part
{
    CLF_OBJECT_CLASS(Group)

public:
    Group() { allParts()->BaseBaseContainer<BaseContainer<clf::Part>*>::add(parts()); }
    explicit Group(clf::PrototypeTag tag)
        : clf::Part(tag)
    {
    }

private:
    static void declareAttributes() {}
};

class Unregistered : public clf::Part
{
    CLF_OBJECT_CLASS(Unregistered)

public:
    Unregistered() = default;
    explicit Unregistered(clf::PrototypeTag tag)
        : clf::Part(tag)
    {
    }

private:
    static void declareAttributes() {}
};

} // namespace tmt

CLF_DEFINE_OBJECT_CLASS(tmt::Slab, clf::Part)
CLF_DEFINE_OBJECT_CLASS(tmt::Group, clf::Part)
CLF_DEFINE_OBJECT_CLASS(tmt::Unregistered, clf::Part)

namespace tmt {

// Declared out of sort order; "b" and "B" differ only in case.
void Slab::declareAttributes()
{
    clf::AttributeSets& sets = classRecord().attributes;
    sets.explorer.append(new clf::ExplorerAttribute<Slab, QString>(&Slab::note, &Slab::setNote,
                                                                  QStringLiteral("Note"), QStringLiteral("b2")));
    sets.explorer.append(new clf::ExplorerAttribute<Slab, double>(&Slab::load, &Slab::setLoad,
                                                                 QStringLiteral("Load"), QStringLiteral("B2")));
    sets.explorer.append(
        new clf::ExplorerAttributeReadOnly<Slab, QString>(&Slab::code, QStringLiteral("Code"), QStringLiteral("A9")));
    filter = new clf::ExplorerAttributeFilter<Slab>(&Slab::active, QStringLiteral("Active"), QStringLiteral("C"));
    sets.explorer.append(filter);
}

} // namespace tmt

namespace {

class TreeModelTest : public testing::Test
{
protected:
    void SetUp() override
    {
        clf::KernelHooks::reset();
        clf::kernelHooks().applicationExists = true;
        clf::registerPrototypeOf<tmt::Slab>();
        clf::registerPrototypeOf<tmt::Group>();
        tmt::Slab::classAttributes();
        tmt::Slab::filter->setFilterActive(true);
        clf::ActionsStack::destroy();
    }
    void TearDown() override
    {
        clf::ActionsStack::destroy();
        clf::KernelHooks::reset();
    }
    tmt::Slab* slab(clf::Part* owner, const QString& name, double load = 0.0)
    {
        auto* made = new tmt::Slab;
        made->setName(name);
        made->load_ = load;
        owner->addPart(made);
        return made;
    }
    tmt::Slab* topSlab(const QString& name, double load = 0.0)
    {
        auto* made = new tmt::Slab;
        made->setName(name);
        made->load_ = load;
        project.parts()->add(made);
        return made;
    }
    tmt::Group* topGroup(const QString& name)
    {
        auto* made = new tmt::Group;
        made->setName(name);
        project.parts()->add(made);
        return made;
    }
    // The labels of the columns, and a column by its label.
    QStringList header() const
    {
        QStringList labels;
        for (int c = 0; c < model.columnCount(); ++c)
            labels << model.headerData(c, Qt::Horizontal).toString();
        return labels;
    }
    int column(const QString& label) const { return header().indexOf(label); }
    // The names under the project node, depth first, indented by level.
    QStringList shown(const QModelIndex& parent = QModelIndex(), int depth = 0) const
    {
        QStringList names;
        for (int row = 0; row < model.rowCount(parent); ++row) {
            const QModelIndex index = model.index(row, 0, parent);
            const clf::Object* object = clv::TreeModel::nodeOf(index)->object();
            if (object != &project)
                names << QString(depth, QLatin1Char(' ')) + object->name().toQString();
            names << shown(index, object == &project ? depth : depth + 1);
        }
        return names;
    }
    void setup(std::vector<clf::Type> types, const clf::Type& columnType, clf::InterfaceAttrib* filter = nullptr)
    {
        model.setup(&project, types, columnType, filter, 0);
    }

    clf::Project project;
    clv::TreeModel model;
};

TEST_F(TreeModelTest, TheTreeHoldsListedPartsTheirSubPartsAndShapesOfTheColumnType)
{
    tmt::Slab* first = topSlab(QStringLiteral("First"));
    slab(first, QStringLiteral("Inner"));
    first->addShape(new clf::Point(1, 2, 3));
    topSlab(QStringLiteral("Bare"));
    tmt::Group* holding = topGroup(QStringLiteral("Holding"));
    slab(holding, QStringLiteral("Held"));
    topGroup(QStringLiteral("Empty group"));
    tmt::Slab* off = topSlab(QStringLiteral("Off"));
    off->active_ = false;
    slab(off, QStringLiteral("Under off"));
    tmt::Slab* partly = topSlab(QStringLiteral("Partly"));
    slab(partly, QStringLiteral("Hidden"))->active_ = false;

    setup({tmt::Slab::buildId()}, tmt::Slab::buildId(), tmt::Slab::filter);
    // The project is the one top row; the group without a shown slab is
    // left out, the filtered slab with everything below it.
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_EQ(clv::TreeModel::nodeOf(model.index(0, 0))->object(), &project);
    EXPECT_EQ(shown(), (QStringList{"First", " Inner", "Bare", "Holding", " Held", "Partly"}));
    const QModelIndex firstRow = model.index(0, 0, model.index(0, 0));

    // Indexes of an object and of a column over the whole tree.
    EXPECT_EQ(model.indexesOfObject(holding).size(), 1);
    EXPECT_EQ(model.indexesOfObject(holding).front().parent(), model.index(0, 0));
    // Every node with an object: the project, five slabs and the group.
    EXPECT_EQ(model.columnIndexes(1).size(), 7);
    EXPECT_EQ(model.rowIndexes(firstRow).size(), model.columnCount());
    EXPECT_EQ(model.parent(firstRow), model.index(0, 0));
    EXPECT_FALSE(model.parent(model.index(0, 0)).isValid());

    // No filter: the filtered slab is back.
    setup({tmt::Slab::buildId()}, tmt::Slab::buildId());
    EXPECT_TRUE(shown().contains(QStringLiteral("Off")));
    EXPECT_TRUE(shown().contains(QStringLiteral(" Hidden")));

    // Shapes of the column type are leaves of a listed part, after its
    // sub-parts; their cells are not the slab's.
    setup({tmt::Slab::buildId()}, clf::Point::buildId());
    const QModelIndex withPoint = model.index(0, 0, model.index(0, 0));
    ASSERT_EQ(model.rowCount(withPoint), 2);
    EXPECT_TRUE(dynamic_cast<clf::Point*>(clv::TreeModel::nodeOf(model.index(1, 0, withPoint))->object()));
    EXPECT_EQ(model.rowCount(model.index(1, 0, withPoint)), 0);
}

TEST_F(TreeModelTest, ColumnsSortByKeyInUpperCaseKeepingEqualKeysInOrder)
{
    topSlab(QStringLiteral("Slab"));
    setup({tmt::Slab::buildId()}, tmt::Slab::buildId());
    const QStringList labels = header();
    // "A9" before "b2" and "B2", which keep their declared order, then "C".
    ASSERT_TRUE(labels.contains(QStringLiteral("Code")));
    EXPECT_LT(column("Code"), column("Note"));
    EXPECT_EQ(column("Load"), column("Note") + 1);
    EXPECT_EQ(column("Active"), column("Load") + 1);
    EXPECT_FALSE(model.headerData(-1, Qt::Horizontal).isValid());
    EXPECT_FALSE(model.headerData(0, Qt::Vertical).isValid());

    // No prototype of the column type: no columns and no header.
    tmt::Unregistered alone;
    setup({tmt::Slab::buildId()}, tmt::Unregistered::buildId());
    EXPECT_EQ(model.columnCount(), 0);
    EXPECT_FALSE(model.headerData(0, Qt::Horizontal).isValid());
}

TEST_F(TreeModelTest, CellsShowValuesAndTheNoValueMarkerAsEmpty)
{
    topSlab(QStringLiteral("Loaded"), 2.5);
    topSlab(QStringLiteral("Unknown"), 1e30);
    topGroup(QStringLiteral("Group"));
    slab(dynamic_cast<clf::Part*>(project.parts()->at(2)), QStringLiteral("In group"));
    setup({tmt::Slab::buildId()}, tmt::Slab::buildId());
    const QModelIndex top = model.index(0, 0);
    const int load = column("Load");
    EXPECT_EQ(model.data(model.index(0, load, top)).toDouble(), 2.5);
    EXPECT_EQ(model.data(model.index(1, load, top)), QVariant(QString()));
    EXPECT_FALSE(model.data(model.index(0, load, top), Qt::EditRole).isValid());
    // A part of another type: its name, then nothing; not editable past
    // column 0 as a container without a value.
    const QModelIndex group = model.index(2, 0, top);
    EXPECT_EQ(model.data(group).toString(), QStringLiteral("Group"));
    EXPECT_FALSE(model.data(model.index(2, load, top)).isValid());
    EXPECT_EQ(model.flags(model.index(2, load, top)), Qt::ItemIsEnabled);
    EXPECT_EQ(model.flags(model.index(0, load, top)),
              Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled);
    EXPECT_EQ(model.flags(QModelIndex()), Qt::ItemIsEnabled);
    // Past the columns a slab's cell throws, and so does a child past the
    // children.
    clv::Tree* node = clv::TreeModel::nodeOf(model.index(0, 0, top));
    EXPECT_THROW(node->data(model.columnCount()), clf::Exception);
    EXPECT_THROW(model.rootNode()->child(5), clf::Exception);
    EXPECT_EQ(node->child(0), nullptr);
}

TEST_F(TreeModelTest, AnEditWritesThroughTheAttributeWithOneUndoRecord)
{
    tmt::Slab* edited = topSlab(QStringLiteral("Edited"), 2.5);
    setup({tmt::Slab::buildId()}, tmt::Slab::buildId());
    QSignalSpy changed(&model, &clv::TreeModel::valueChanged);
    const QModelIndex top = model.index(0, 0);
    const QModelIndex load = model.index(0, column("Load"), top);
    clf::ActionsStack* stack = clf::ActionsStack::instance();

    // The value shown, a read-only column, another role: nothing.
    EXPECT_FALSE(model.setData(load, 2.5));
    EXPECT_FALSE(model.setData(model.index(0, column("Code"), top), QStringLiteral("other")));
    EXPECT_FALSE(model.setData(load, 4.0, Qt::DisplayRole));
    EXPECT_EQ(stack->count(), 0);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(model.data(model.index(0, column("Code"), top)).toString(), QStringLiteral("fixed"));

    EXPECT_TRUE(model.setData(load, 4.0));
    EXPECT_EQ(edited->load(), 4.0);
    EXPECT_EQ(stack->count(), 1);
    EXPECT_EQ(changed.count(), 1);
    // The step's tip says what undoing it does.
    EXPECT_EQ(stack->undoTip(0).toQString(), QStringLiteral("Load from 4 to 2.5"));
}

} // namespace
