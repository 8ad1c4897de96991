// The objects model behind the explorers' views and its drag payload, run
// without a window: rows of a root, columns, removals, and drops of payloads
// made by this run and of hostile ones.
#include "clv/explorer/ObjectHandles.h"
#include "clv/explorer/ObjectsModel.h"

#include "kernel/Project.h"
#include "kernelObj/KernelHooks.h"
#include "kernelObj/List.h"
#include "shape/Part.h"
#include "shape/Point.h"

#include <QDataStream>
#include <QMimeData>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The one format under which the model writes its drag data and accepts drops.
const char* const payloadType = "image/x-explorer-image";

// A project whose user keeps the lock when asked.
class KeptLockedProject : public clf::Project {
public:
    // Reports through the pointer, when there is one, that the project is still locked, while the
    // return value is true all the same. A caller must therefore read the flag and not the result.
    bool askToUnlock(bool* unlocked = nullptr) override
    {
        if (unlocked)
            *unlocked = false;
        ++asked;
        return true;
    }
    int asked = 0;
};

class ObjectsModelTest : public testing::Test {
protected:
    void SetUp() override
    {
        clf::KernelHooks::reset();
        clf::kernelHooks().applicationExists = true;
        // Collects message texts in place of showing boxes, and answers 0. The hook holds a
        // pointer to this fixture, so it must be gone before the fixture is.
        clf::kernelHooks().messageBox = [this](int, const QString& text) {
            messages << text;
            return 0;
        };
    }
    void TearDown() override
    {
        // The parts are destroyed while the hooks are still in place; the reset comes after.
        parts.clear();
        clf::KernelHooks::reset();
    }

    // A model of parts (details, icons or thumbnails) over `count` new parts.
    std::unique_ptr<clv::ObjectsModel> partsModel(int count, int viewerType = clv::ObjectsModel::IconsType)
    {
        auto model = std::make_unique<clv::ObjectsModel>(nullptr);
        // The model must know its project, object type and view type before objects are added. It
        // has no root here, since the rows come from addObject and not from fill.
        model->setup(&project, {}, clf::Part::buildId(), viewerType, nullptr);
        for (int i = 0; i < count; ++i) {
            parts.push_back(std::make_unique<clf::Part>());
            // Numbers run on over all models of a test, not per model: after a first call for two
            // parts (P1, P2), a second for three makes P3 to P5. The fixture owns the parts and
            // the model only refers to them.
            parts.back()->setName(QStringLiteral("P%1").arg(parts.size()));
            // The position is (i, 0), which lets a test recognise a row's position after it has
            // travelled in a payload.
            model->addObject(parts.back().get(), QPoint(i, 0), QPixmap(4, 4));
        }
        return model;
    }
    // Gives the bytes a drag of these rows would carry. Rows may repeat, and their order is kept.
    QByteArray payloadOf(clv::ObjectsModel& model, const QList<int>& rows)
    {
        QModelIndexList indexes;
        for (int row : rows)
            indexes << model.index(row, 0);
        // Qt leaves the returned object to the caller, hence the owning pointer.
        std::unique_ptr<QMimeData> data(model.mimeData(indexes));
        EXPECT_TRUE(data->hasFormat(payloadType));
        return data->data(payloadType);
    }
    // Offers the payload as a view would, in column 0 with no parent item; the default row of -1
    // means that no row is aimed at.
    bool drop(clv::ObjectsModel& model, const QByteArray& payload, int row = -1,
              Qt::DropAction action = Qt::CopyAction)
    {
        QMimeData data;
        data.setData(payloadType, payload);
        return model.dropMimeData(&data, action, row, 0, QModelIndex());
    }
    QStringList names(const clv::ObjectsModel& model)
    {
        QStringList list;
        for (int row = 0; row < model.rowCount(); ++row)
            list << model.data(model.index(row, 0)).toString();
        return list;
    }

    clf::Project project;
    std::vector<std::unique_ptr<clf::Part>> parts;
    QStringList messages;
};

TEST_F(ObjectsModelTest, FillListsAPartsShapesThenItsSubPartsOnAGrid)
{
    clf::Part root;
    for (int i = 0; i < 8; ++i)
        root.addShape(new clf::Point(i, 0, 0));
    for (int i = 0; i < 4; ++i)
        root.addPart(new clf::Part);
    // Declared after root, so the model is destroyed before the objects it lists.
    clv::ObjectsModel model(&root);
    model.setup(&project, {}, clf::Part::buildId(), clv::ObjectsModel::ThumbnailsType, nullptr);
    model.fill();
    ASSERT_EQ(model.rowCount(), 12);
    // The role after UserRole holds the grid position. The first line takes columns 0 to 5; later
    // lines begin at column 1 and take five, so row 6 is at (1, 1) and row 11 at (1, 2).
    const auto position = [&model](int row) { return model.data(model.index(row, 0), Qt::UserRole + 1).toPoint(); };
    EXPECT_EQ(position(0), QPoint(0, 0));
    EXPECT_EQ(position(5), QPoint(5, 0));
    EXPECT_EQ(position(6), QPoint(1, 1));
    EXPECT_EQ(position(11), QPoint(1, 2));
    // Eight shapes fill rows 0 to 7, so row 7 is the last point and row 8 the first sub-part.
    EXPECT_NE(model.objectAt(model.index(7, 0)), nullptr);
    EXPECT_TRUE(dynamic_cast<clf::Part*>(model.objectAt(model.index(8, 0))));
    EXPECT_FALSE(model.data(model.index(0, 0), Qt::UserRole).value<QPixmap>().isNull());
    // One past the last row: the index is invalid and yields null instead of an object.
    EXPECT_EQ(model.objectAt(model.index(12, 0)), nullptr);

    // The next fill starts afresh; no root or another kind of root lists nothing.
    model.fill();
    EXPECT_EQ(model.rowCount(), 12);
    clf::Point point(0, 0, 0);
    for (clf::Object* other : {static_cast<clf::Object*>(nullptr), static_cast<clf::Object*>(&point)}) {
        model.setRoot(other);
        model.fill();
        EXPECT_EQ(model.rowCount(), 0);
    }
    // A project as root lists its parts, here the single one just added.
    project.parts()->add(new clf::Part);
    model.setRoot(&project);
    model.fill();
    EXPECT_EQ(model.rowCount(), 1);
}

TEST_F(ObjectsModelTest, DetailsHaveTheExplorerColumnsTheOtherViewsOne)
{
    auto details = partsModel(2, clv::ObjectsModel::DetailsType);
    ASSERT_GE(details->columnCount(), 1);
    EXPECT_EQ(details->headerData(0, Qt::Horizontal).toString(), QStringLiteral("ID"));
    EXPECT_EQ(details->data(details->index(1, 0)).toString(), QStringLiteral("P2"));
    // A section past the last column gives an invalid value, not an empty string.
    EXPECT_FALSE(details->headerData(details->columnCount(), Qt::Horizontal).isValid());
    for (int type : {clv::ObjectsModel::IconsType, clv::ObjectsModel::ThumbnailsType}) {
        auto model = partsModel(1, type);
        EXPECT_EQ(model->columnCount(), 1);
        EXPECT_FALSE(model->headerData(0, Qt::Horizontal).isValid());
    }
    // Without a project there are no columns.
    clv::ObjectsModel bare(nullptr);
    // The details view alone would have columns, so this shows that it is the null project that
    // takes them away.
    bare.setup(nullptr, {}, clf::Part::buildId(), clv::ObjectsModel::DetailsType, nullptr);
    EXPECT_EQ(bare.columnCount(), 0);
}

TEST_F(ObjectsModelTest, RenamingWritesTheNameThroughIconsAndThroughTheAttribute)
{
    auto icons = partsModel(1, clv::ObjectsModel::IconsType);
    EXPECT_TRUE(icons->setData(icons->index(0, 0), QStringLiteral("Slab")));
    EXPECT_EQ(parts[0]->name().toQString(), QStringLiteral("Slab"));
    // Setting the name it already has counts as no change and returns false.
    EXPECT_FALSE(icons->setData(icons->index(0, 0), QStringLiteral("Slab")));
    auto details = partsModel(1, clv::ObjectsModel::DetailsType);
    // In the details view the name is column 0. The new model's part is the second one made in
    // this test, hence parts[1] below.
    EXPECT_TRUE(details->setData(details->index(0, 0), QStringLiteral("Wall")));
    EXPECT_EQ(parts[1]->name().toQString(), QStringLiteral("Wall"));
    // The default role is the edit role; a write under the display role is refused.
    EXPECT_FALSE(details->setData(details->index(0, 0), QStringLiteral("X"), Qt::DisplayRole));
}

TEST_F(ObjectsModelTest, RemovingRowsClampsToTheList)
{
    auto model = partsModel(5);
    // Takes away rows 1 to 3, so P2 to P4 go.
    EXPECT_TRUE(model->removeRows(1, 3));
    EXPECT_EQ(names(*model), QStringList({"P1", "P5"}));
    // Two rows are left, so row 2 is past the end; in the next line rows -3 to -1 all lie before
    // the start. Nothing overlaps the list and both calls return false.
    EXPECT_FALSE(model->removeRows(2, 1));
    EXPECT_FALSE(model->removeRows(-3, 3));
    // Rows -1 and 0 are asked for, only row 0 exists, and P1 goes.
    EXPECT_TRUE(model->removeRows(-1, 2));
    EXPECT_EQ(names(*model), QStringList({"P5"}));
}

TEST_F(ObjectsModelTest, CopyDropsInsertAtTheRowOnceEachAndMoveDropsAreRefused)
{
    auto source = partsModel(2);
    auto target = partsModel(3);
    // Copying is off until it is enabled, and the set of supported actions shows it.
    EXPECT_EQ(target->supportedDropActions(), Qt::MoveAction);
    target->setCopyDropEnabled(true);
    EXPECT_EQ(target->supportedDropActions(), Qt::CopyAction | Qt::MoveAction);
    EXPECT_EQ(target->mimeTypes(), QStringList({payloadType}));

    // P2 twice and then P1, so the payload has a repeated record to be caught on the drop.
    const QByteArray payload = payloadOf(*source, {1, 1, 0});
    // The drop counts as handled although nothing is moved: it returns true, shows a message and
    // leaves the rows alone.
    EXPECT_TRUE(drop(*target, payload, -1, Qt::MoveAction));
    EXPECT_EQ(messages, QStringList({"Unable to move data."}));
    EXPECT_EQ(target->rowCount(), 3);
    messages.clear();

    // Row 10 is past the three rows, so the records go to the end in payload order. The second P2
    // is turned away with the one message.
    EXPECT_TRUE(drop(*target, payload, 10));
    EXPECT_EQ(names(*target), QStringList({"P3", "P4", "P5", "P2", "P1"}));
    EXPECT_EQ(messages, QStringList({"Object already exists."}));
    // P2 keeps the position it had in the source, where it was the second part.
    EXPECT_EQ(target->data(target->index(3, 0), Qt::UserRole + 1).toPoint(), QPoint(1, 0));

    // Dropped again: every record already listed.
    messages.clear();
    EXPECT_TRUE(drop(*target, payloadOf(*source, {0}), 0));
    EXPECT_EQ(target->rowCount(), 5);
    EXPECT_EQ(messages.size(), 1);

    QMimeData other;
    // Data in another format is declined with false, unlike a handled drop that adds nothing. So
    // is a good payload aimed at column 1.
    other.setText(QStringLiteral("P1"));
    EXPECT_FALSE(target->dropMimeData(&other, Qt::CopyAction, 0, 0, QModelIndex()));
    QMimeData column;
    column.setData(payloadType, payload);
    EXPECT_FALSE(target->dropMimeData(&column, Qt::CopyAction, 0, 1, QModelIndex()));
}

TEST_F(ObjectsModelTest, ALockedProjectKeptLockedGivesAPayloadWithoutRecords)
{
    KeptLockedProject locked;
    locked.setLocked(true);
    clv::ObjectsModel source(nullptr);
    source.setup(&locked, {}, clf::Part::buildId(), clv::ObjectsModel::IconsType, nullptr);
    clf::Part part;
    source.addObject(&part, QPoint(), QPixmap(4, 4));
    const QByteArray payload = payloadOf(source, {0});
    // Building the payload asks once whether to unlock. As the answer leaves the project locked,
    // no record follows.
    EXPECT_EQ(locked.asked, 1);
    QDataStream stream(payload);
    quint64 token = 0;
    // The token is the first value in each payload, and here the only one.
    stream >> token;
    EXPECT_EQ(token, clv::ObjectHandles::token());
    EXPECT_TRUE(stream.atEnd());

    auto target = partsModel(1);
    // A payload with no records is still well formed: the drop returns true and adds nothing.
    EXPECT_TRUE(drop(*target, payload));
    EXPECT_EQ(target->rowCount(), 1);
}

TEST_F(ObjectsModelTest, HostilePayloadsResolveToNothing)
{
    auto source = partsModel(2);
    const QByteArray good = payloadOf(*source, {0, 1});
    ASSERT_EQ(clv::ObjectsModel::readPayload(good, clf::Part::buildId()).size(), 2);

    // Counts the records that resolve to living parts. The good payload has two, so any shortened
    // copy may give one at most, and a record that was cut off must not be counted.
    const auto recordsOf = [](const QByteArray& payload) {
        return clv::ObjectsModel::readPayload(payload, clf::Part::buildId()).size();
    };
    // Cut short in the token, the first picture, the first handle, the last.
    for (int size : {0, 5, 12, good.size() / 2 - 4, good.size() / 2 + 4, good.size() - 1})
        EXPECT_LE(recordsOf(good.left(size)), 1) << size;
    // Another run's token, or this run's with handles never issued.
    const auto forged = [](quint64 token, quint64 handle) {
        QByteArray payload;
        QDataStream stream(&payload, QIODevice::WriteOnly);
        // The layout of a payload: the token once, then picture, position and handle for each
        // record.
        stream << token << QPixmap(2, 2) << QPoint(1, 1) << handle;
        return payload;
    };
    EXPECT_EQ(recordsOf(forged(clv::ObjectHandles::token() + 1, 1)), 0);
    // Even with the right token, a handle counts only if this run issued it. An object's address,
    // tried below, is therefore no handle, though the object is alive.
    for (quint64 handle : {quint64(0), quint64(0xdeadbeef), ~quint64(0)})
        EXPECT_EQ(recordsOf(forged(clv::ObjectHandles::token(), handle)), 0);
    // A pointer written as another program would.
    EXPECT_EQ(recordsOf(forged(clv::ObjectHandles::token(), quint64(reinterpret_cast<quintptr>(parts[0].get())))), 0);
    EXPECT_EQ(recordsOf(QByteArray(4096, '\x7f')), 0);

    // A deleted object, and an object of another type.
    clf::Point* point = new clf::Point(0, 0, 0);
    clv::ObjectsModel points(nullptr);
    // This model holds points, so its payload is sound but of the wrong type for a view of parts.
    points.setup(nullptr, {}, clf::Point::buildId(), clv::ObjectsModel::IconsType, nullptr);
    points.addObject(point, QPoint(), QPixmap(2, 2));
    const QByteArray pointPayload = payloadOf(points, {0});
    EXPECT_EQ(recordsOf(pointPayload), 0);
    // A default type sets no filter and lets the point through, which proves that the zero above
    // came from the type.
    EXPECT_EQ(clv::ObjectsModel::readPayload(pointPayload, clf::Type()).size(), 1);
    delete point;
    // The bytes are the same as before the deletion. A record holds a handle that is looked up
    // when read, so a deleted object is not found instead of leaving a stale pointer.
    EXPECT_EQ(clv::ObjectsModel::readPayload(pointPayload, clf::Type()).size(), 0);
    // Destroys P1, and of the two records in the good payload only P2's still resolves.
    parts.erase(parts.begin());
    EXPECT_EQ(recordsOf(good), 1);

    auto target = partsModel(1);
    target->setCopyDropEnabled(true);
    // P1 is gone and the cut takes three bytes from P2's handle, so neither record resolves. The
    // drop is still handled, without rows or messages.
    EXPECT_TRUE(drop(*target, good.left(good.size() - 3)));
    EXPECT_EQ(target->rowCount(), 1);
    EXPECT_TRUE(messages.isEmpty());
}

} // namespace
