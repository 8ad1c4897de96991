// The selection: typed table, representatives, levels, filters, held
// notices and saved selections.
#include "ProjectTestSupport.h"

#include "shape/Point.h"

using namespace projecttest;

namespace {

// A part the property editor shows as several groups.
class Triple : public probe::PhaseProbe {
public:
    // A value above one changes how representatives are chosen: two selected Triples are both
    // listed, where two plain parts would share one entry.
    int selectionMultiplicity() const override { return 3; }
};

// The selection is one instance shared by all tests, so the fixture resets its objects, filters
// and level both before and after each test. It also counts the changed signals in between, which
// lets tests check how often listeners are told.
class SelectionTest : public ProjectTest {
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        project = freshProject();
        selection = clf::Selection::instance();
        selection->clear();
        selection->clearFilters();
        selection->setLevel(0);
        // The count starts and the signal is connected only after the resets above, so notices
        // they cause are not counted.
        changes = 0;
        connection = QObject::connect(selection, &clf::Selection::changed, [this] { ++changes; });
    }
    void TearDown() override
    {
        // The lambda captures this, so it is disconnected before the cleanup and before the
        // fixture goes away.
        QObject::disconnect(connection);
        selection->clear();
        selection->clearFilters();
        selection->setLevel(0);
        ProjectTest::TearDown();
    }
    template <class T>
    T* held(T* part)
    {
        // Adding the part to the project gives it a parent chain to climb. The pointer comes back
        // with its own type, so one line can create, add and keep it.
        project->parts()->add(part);
        return part;
    }

    clf::Project* project = nullptr;
    clf::Selection* selection = nullptr;
    // Number of changed signals received since SetUp.
    int changes = 0;
    QMetaObject::Connection connection;
};

TEST_F(SelectionTest, FilesObjectsBySelectionType)
{
    clf::Part* first = held(new clf::Part);
    probe::PhaseProbe* other = held(new probe::PhaseProbe);
    clf::Part* second = held(new clf::Part);
    // The casts give the list one element type, as Part* and PhaseProbe* would not deduce to a
    // common one. The probe is placed between the two parts to make order visible.
    for (clf::Object* object : {static_cast<clf::Object*>(first), static_cast<clf::Object*>(other),
                                static_cast<clf::Object*>(second)})
        ASSERT_EQ(object->select(), 0);

    EXPECT_EQ(selection->count(), 3);
    const QList<clf::Object*>* parts = selection->objectsOfType(clf::Part::buildId());
    ASSERT_NE(parts, nullptr);
    EXPECT_EQ(*parts, (QList<clf::Object*>{first, second}));
    ASSERT_NE(selection->objectsOfType(probe::PhaseProbe::buildId()), nullptr);
    EXPECT_EQ(selection->objectsOfType(probe::PhaseProbe::buildId())->size(), 1);
    // The undefined type serves as the key for the whole selection, in the order of selecting.
    EXPECT_EQ(*selection->objectsOfType(clf::Type::undefined()), (QList<clf::Object*>{first, other, second}));
    // A type with nothing filed under it gives a null pointer, not an empty list, so callers must
    // test before dereferencing. Asking for the base type does not gather derived objects.
    EXPECT_EQ(selection->objectsOfType(clf::Object::buildId()), nullptr);
    // One object stands for each type, in the order the types were first selected: first for the
    // parts, other for the probes. Once first is deselected, second takes over for the parts but
    // lands behind other.
    EXPECT_EQ(selection->representatives(), (QList<clf::Object*>{first, other}));
    EXPECT_FALSE(selection->isProjectSelected());

    // The representative of a type that stays selected is another of its objects.
    EXPECT_TRUE(first->deselect());
    EXPECT_EQ(selection->count(), 2);
    EXPECT_EQ(selection->representatives(), (QList<clf::Object*>{other, second}));
}

TEST_F(SelectionTest, ObjectsShownAsGroupsAlwaysRepresentThemselves)
{
    Triple* a = held(new Triple);
    Triple* b = held(new Triple);
    a->select();
    b->select();
    EXPECT_EQ(selection->representatives(), (QList<clf::Object*>{a, b}));
    a->deselect();
    EXPECT_EQ(selection->representatives(), QList<clf::Object*>{b});
}

TEST_F(SelectionTest, PicksClimbTheLevel)
{
    clf::Part* holder = held(new clf::Part);
    auto* inner = new clf::Part;
    holder->addPart(inner);
    selection->setLevel(1);
    // At level 1 a pick selects the parent of the picked object. The inner part is not selected
    // itself but stays available through picked().
    EXPECT_EQ(inner->select(), 0);
    EXPECT_EQ(selection->selected(), QList<clf::Object*>{holder});
    EXPECT_EQ(selection->picked(), QList<clf::Object*>{inner});
    // The holder's parent is the project: one more level reaches it.
    EXPECT_EQ(holder->select(), 0);
    EXPECT_TRUE(selection->isProjectSelected() == false);

    // Changing the level also empties the selection.
    selection->setLevel(3);
    EXPECT_TRUE(selection->isEmpty());
    EXPECT_EQ(inner->select(), 4); // the chain is too short
}

TEST_F(SelectionTest, ProjectCanBeTheOnlySelection)
{
    EXPECT_EQ(project->select(), 0);
    EXPECT_TRUE(selection->isProjectSelected());
}

TEST_F(SelectionTest, FiltersDecideWhenNotAllTypesAreSelectable)
{
    clf::Part* part = held(new clf::Part);
    part->setWritten(false);
    // From here on an object needs at least one enabled filter that matches its type and whose
    // predicate, if it has one, holds. Otherwise select returns 4.
    selection->setAllTypesSelectable(false);
    EXPECT_EQ(part->select(), 4); // no filter lets anything through

    const clf::SelectionFilter written(clf::Part::buildId(), true, &clf::Object::isWritten);
    selection->addFilter(written);
    EXPECT_EQ(part->select(), 4); // the predicate is false
    selection->addFilter(clf::SelectionFilter(clf::Part::buildId(), false));
    EXPECT_EQ(part->select(), 4); // disabled
    // Index 1 is the second filter added. One passing filter is enough, even though the first
    // still refuses the unwritten part.
    selection->setFilterEnabled(1, true);
    EXPECT_EQ(part->select(), 0);
    selection->clear();

    selection->removeFilter(clf::SelectionFilter(clf::Part::buildId()));
    EXPECT_EQ(selection->filters().size(), 1u);
    // The part is refused again, so the removed filter was the one without a predicate, and the
    // filter on isWritten is the one left.
    EXPECT_EQ(part->select(), 4);

    // Saving moves the filters away and leaves the list empty, with allTypesSelectable still
    // false. Restoring brings the one filter back and turns allTypesSelectable on, so code that
    // wants the filters to decide has to switch it off again.
    selection->saveFilters();
    EXPECT_TRUE(selection->filters().empty());
    EXPECT_FALSE(selection->allTypesSelectable());
    selection->restoreFilters();
    EXPECT_TRUE(selection->allTypesSelectable());
    EXPECT_EQ(selection->filters().size(), 1u);
}

TEST_F(SelectionTest, HeldNoticesEmitOncePerSeries)
{
    clf::Part* parts[] = {held(new clf::Part), held(new clf::Part), held(new clf::Part)};
    clf::Selection::holdNotices();
    for (clf::Part* part : parts)
        part->select();
    EXPECT_EQ(changes, 0);
    // hasChanged sends the one notice for all three selects and ends the hold. Afterwards each
    // change is announced at once, so the deselect gives 2 and update gives 3.
    selection->hasChanged();
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(clf::Selection::noticesHeld());

    parts[0]->deselect();
    EXPECT_EQ(changes, 2);
    selection->update();
    EXPECT_EQ(changes, 3);
    clf::Selection::holdNotices();
    selection->update();
    EXPECT_EQ(changes, 3);
    // The hold is static, so it is ended here and does not silence later tests.
    selection->hasChanged();
}

TEST_F(SelectionTest, BoxGrowsAroundSelectedPointsWithThePlanSize)
{
    clf::Part* part = held(new clf::Part);
    auto* origin = new clf::Point(0, 0, 0);
    auto* corner = new clf::Point(3, 4, 0);
    part->addShape(origin);
    part->addShape(corner);
    ASSERT_EQ(corner->select(), 0);
    // Before the project's box is known the point's box is not grown.
    EXPECT_NEAR(selection->boundingBox().maxX(), 3.0, 1e-12);
    selection->clear();
    // The project's box now spans (0, 0, 0) to (3, 4, 0), whose diagonal is the square root of 9 +
    // 16, that is 5. With no extent in z the project counts as 2d.
    project->updateBoundingBox();
    EXPECT_NEAR(project->boundingBoxDiagonal(), 5.0, 1e-12);
    EXPECT_TRUE(project->is2d());

    ASSERT_EQ(corner->select(), 0);
    const clf::BoundingBox box = selection->boundingBox();
    // The margin is pointSize (2 unless set) times the plan diagonal.
    const double margin = 2.0 * 5.0;
    EXPECT_NEAR(box.minX(), 3.0 - margin, 1e-5);
    EXPECT_NEAR(box.maxY(), 4.0 + margin, 1e-5);
    EXPECT_NEAR(box.maxZ(), margin, 1e-5);
    selection->clear();
    EXPECT_TRUE(selection->boundingBox().isEmpty());
    // A part does not own its points.
    for (clf::Point* point : {origin, corner}) {
        // The point is taken out of the part before it is deleted, so the part is not left with a
        // dangling pointer.
        part->removeObject(point);
        delete point;
    }
}

TEST_F(SelectionTest, SavedSelectionIsRestoredByKey)
{
    clf::Part* kept = held(new clf::Part);
    clf::Part* removed = held(new clf::Part);
    kept->select();
    removed->select();
    selection->saveSelection();
    selection->clear();
    selection->loadSelection();
    EXPECT_EQ(selection->selected(), (QList<clf::Object*>{kept, removed}));

    selection->saveSelection();
    selection->clear();
    project->parts()->remove(removed);
    // A removed part belongs to the caller again. Its saved entry now matches nothing, and loading
    // skips it while still restoring kept.
    delete removed;
    selection->loadSelection();
    EXPECT_EQ(selection->selected(), QList<clf::Object*>{kept});
    selection->clear();
    selection->loadSelection(); // emptied by the first load
    EXPECT_TRUE(selection->isEmpty());
}

TEST_F(SelectionTest, ClosingTheProjectForgetsTheSavedSelection)
{
    held(new clf::Part)->select();
    selection->saveSelection();
    ASSERT_TRUE(selection->hasSaved());
    project->close();
    EXPECT_FALSE(selection->hasSaved());
    project = freshProject();
    // A part in the new project could carry the same key as the one saved earlier, so a remembered
    // selection could wrongly pick it up.
    held(new clf::Part);
    selection->loadSelection();
    EXPECT_TRUE(selection->isEmpty());
}

} // namespace
