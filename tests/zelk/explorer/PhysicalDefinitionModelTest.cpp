// The definitions model and viewer: what a project and a zone list, in which
// order and where, what a drop onto a zone's list and a removal from it
// assign, and the roots it refuses.
#include "ExplorerFixture.h"

#include "clfbase/Exception.h"
#include "shape/Part.h"
#include "lo/gui/PhysicalDefinitionModel.h"
#include "clv/explorer/ObjectsDetailsViewer.h"
#include "clv/explorer/ObjectsIconsViewer.h"
#include "clv/explorer/ObjectsThumbnailsViewer.h"
#include "lo/gui/PhysicalDefinitionViewer.h"

#include <QMimeData>

#include <memory>

namespace {

class DefinitionModel : public ExplorerTest {
protected:
    // A thumbnails model of the root's definitions, set up as the viewer does.
    std::unique_ptr<lo::PhysicalDefinitionModel> modelOf(clf::Object* root,
                                                         const clf::Type& type = eng::PhysicalDefinition::buildId())
    {
        auto model = std::make_unique<lo::PhysicalDefinitionModel>(root);
        model->setup(project, {}, type, clv::ObjectsModel::ThumbnailsType, nullptr);
        model->setCopyDropEnabled(true);
        model->fill();
        return model;
    }
    static QList<clf::Object*> rows(const clv::ObjectsModel& model)
    {
        QList<clf::Object*> objects;
        for (int row = 0; row < model.rowCount(); ++row)
            objects << model.objectAt(model.index(row));
        return objects;
    }
    static QList<clf::Object*> held(const zelk::Zone* zone)
    {
        QList<clf::Object*> objects;
        for (int i = 0; i < zone->physicalDefinitions()->count(); ++i)
            objects << zone->physicalDefinitions()->at(i);
        return objects;
    }
    // The payload a drag of these rows of the project's list carries.
    std::unique_ptr<QMimeData> dragOf(const QStringList& names)
    {
        projectModel = modelOf(project);
        QModelIndexList indexes;
        for (const QString& name : names)
            indexes << projectModel->indexesOf(named(name));
        return std::unique_ptr<QMimeData>(projectModel->mimeData(indexes));
    }
    std::unique_ptr<lo::PhysicalDefinitionModel> projectModel;
};

TEST_F(DefinitionModel, AProjectListsItsEditableDefinitionsFirstOnTheGrid)
{
    // The sample holds the eight read-only defaults, then the slab's own
    // definition; a user definition added after it follows it, and both
    // stand before the defaults.
    ASSERT_EQ(definitions()->count(), 9);
    eng::PhysicalDefinition* slabs = definitions()->at(8);
    ASSERT_EQ(held(slab), QList<clf::Object*>{slabs});
    eng::PhysicalDefinition* copy = userCopyOf(QStringLiteral("Von Mises"));
    ASSERT_TRUE(copy);
    auto model = modelOf(project);
    const QList<clf::Object*> listed = rows(*model);
    ASSERT_EQ(listed.size(), 10);
    EXPECT_EQ(listed.mid(0, 2), (QList<clf::Object*>{slabs, copy}));
    for (int i = 2; i < 10; ++i)
        EXPECT_EQ(listed.at(i), definitions()->at(i - 2)) << "defaults keep their order, row " << i;

    // Six on the first row, five on each later one, from column 1.
    const QList<QPoint> grid = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {1, 1}, {2, 1}};
    for (int row = 0; row < grid.size(); ++row)
        EXPECT_EQ(model->data(model->index(row), Qt::UserRole + 1).toPoint(), grid.at(row)) << "row " << row;
    // Each row shows the definition's own swatch, in its colour.
    const QImage swatch = model->data(model->index(1), Qt::UserRole).value<QPixmap>().toImage();
    EXPECT_EQ(swatch, copy->iconImage().convertToFormat(swatch.format()));
    EXPECT_EQ(model->data(model->index(1)).toString(), "Copy of Von Mises");
}

TEST_F(DefinitionModel, OfATypeListsThatClassAndItsDerivedOnes)
{
    // A plain engine definition is no layer definition: left out of the
    // layer's list, kept in the engine's, and never read-only.
    BaseContainer<eng::PhysicalDefinition> mixed(clf::String("mixed"));
    auto engine = std::make_unique<eng::PhysicalDefinition>();
    mixed.add(definitions()->at(0));
    mixed.add(engine.get());
    using Model = lo::PhysicalDefinitionModel;
    EXPECT_EQ(Model::definitionsOfType(&mixed, clf::Type::root()),
              (QList<eng::PhysicalDefinition*>{engine.get(), definitions()->at(0)}));
    EXPECT_EQ(Model::definitionsOfType(&mixed, eng::PhysicalDefinition::buildId()).size(), 2);
    EXPECT_EQ(Model::definitionsOfType(&mixed, lo::PhysicalDefinition::buildId()),
              (QList<eng::PhysicalDefinition*>{definitions()->at(0)}));
    EXPECT_TRUE(Model::definitionsOfType(nullptr, clf::Type::root()).isEmpty());

    // A model of the layer's type lists no definition of another class.
    auto model = modelOf(project, zelk::Zone::buildId());
    EXPECT_EQ(model->rowCount(), 0);
}

TEST_F(DefinitionModel, ChangesToTheProjectsListLeaveItsDefinitions)
{
    auto model = modelOf(project);
    ASSERT_TRUE(model->removeRows(0, 2));
    EXPECT_EQ(model->rowCount(), 7);
    EXPECT_EQ(definitions()->count(), 9);
    model->dataDropped();
    EXPECT_EQ(definitions()->count(), 9);
}

TEST_F(DefinitionModel, ADropOntoAZoneAssignsOnceAndRemovedRowsUnassign)
{
    const QList<clf::Object*> before = held(slab);
    ASSERT_EQ(before.size(), 1) << "the sample's slab has its one definition";
    auto zoneModel = modelOf(slab);
    ASSERT_EQ(rows(*zoneModel), before);

    auto payload = dragOf({"Von Mises", "Masonry"});
    EXPECT_TRUE(zoneModel->dropMimeData(payload.get(), Qt::CopyAction, -1, 0, QModelIndex()));
    const QList<clf::Object*> three = {before.at(0), named("Von Mises"), named("Masonry")};
    EXPECT_EQ(held(slab), three);
    EXPECT_EQ(rows(*zoneModel), three);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();

    // The same again: refused one by one, nothing assigned twice.
    EXPECT_TRUE(zoneModel->dropMimeData(payload.get(), Qt::CopyAction, -1, 0, QModelIndex()));
    EXPECT_EQ(messages, QStringList({"Object already exists.", "Object already exists."}));
    EXPECT_EQ(held(slab), three);

    // Two adjacent rows removed: both leave the zone.
    ASSERT_TRUE(zoneModel->removeRows(0, 2));
    EXPECT_EQ(held(slab), QList<clf::Object*>{named("Masonry")});
    EXPECT_EQ(definitions()->count(), 9) << "unassigned, not deleted";

    // A move drop assigns nothing.
    auto other = dragOf({"Opening"});
    EXPECT_TRUE(zoneModel->dropMimeData(other.get(), Qt::MoveAction, -1, 0, QModelIndex()));
    EXPECT_EQ(messages.last(), "Unable to move data.");
    EXPECT_EQ(held(slab), QList<clf::Object*>{named("Masonry")});
}

TEST_F(DefinitionModel, ARootNeitherZoneNorProjectIsRefused)
{
    clf::Part part;
    for (clf::Object* root : {static_cast<clf::Object*>(&part), static_cast<clf::Object*>(definitions()->at(0))}) {
        lo::PhysicalDefinitionModel model(root);
        model.setup(project, {}, eng::PhysicalDefinition::buildId(), clv::ObjectsModel::IconsType, nullptr);
        try {
            model.fill();
            ADD_FAILURE() << "no exception";
        } catch (const clf::Exception& error) {
            EXPECT_STREQ(error.message(), "_parentPart must be either Zone or Project");
        }
        EXPECT_EQ(model.rowCount(), 0);
    }
    // No root yet: nothing listed, nothing thrown.
    lo::PhysicalDefinitionModel empty(nullptr);
    EXPECT_NO_THROW(empty.fill());
    EXPECT_EQ(empty.rowCount(), 0);
}

TEST_F(DefinitionModel, TheViewerLoadsADefinitionsModelThatTakesCopies)
{
    lo::PhysicalDefinitionViewer viewer(nullptr, clv::ObjectsViewer::THUMBNAILS);
    viewer.loadModel(project, {}, eng::PhysicalDefinition::buildId(), nullptr, nullptr);
    auto* model = dynamic_cast<lo::PhysicalDefinitionModel*>(viewer.objectsModel());
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(model->supportedDropActions() & Qt::CopyAction);
    EXPECT_EQ(model->rowCount(), 0) << "no root until the explorer gives it one";
    model->setRoot(project);
    model->fill();
    EXPECT_EQ(model->rowCount(), 9);

    // A model handed in is used, and it too takes copies.
    auto* given = new lo::PhysicalDefinitionModel(slab);
    viewer.loadModel(project, {}, eng::PhysicalDefinition::buildId(), given, nullptr);
    EXPECT_EQ(viewer.objectsModel(), given);
    EXPECT_TRUE(given->supportedDropActions() & Qt::CopyAction);
    EXPECT_EQ(given->rowCount(), 1);
}

} // namespace
