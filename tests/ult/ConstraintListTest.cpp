// Constraint lists: the rows one object made, withdrawn from the live matrix
// when the list goes, and the maker's key in the project file.
#include "UltMatrix.h"

#include "ult/ConstraintList.h"

#include "kernelObj/KernelClasses.h"
#include "kernelObj/KernelHooks.h"
#include "kernelObj/List.h"
#include "kernelObj/Prototype.h"
#include "kernelObj/SearchAttributeList.h"
#include "kernelObj/SearchKey.h"

#include <gtest/gtest.h>

#include <QDomDocument>

#include <algorithm>
#include <memory>
#include <vector>

using ulttest::FreshMatrix;

namespace {

// Writes the list to a detached element. The search attribute list is shared by the whole process,
// so it is emptied before and after to keep the entries of one write out of the next.
QDomElement written(ult::ConstraintList& list, QDomDocument& document)
{
    clf::SearchAttributeList::instance().clear();
    const QDomElement element = list.writeXml(document, QDomElement(), false);
    clf::SearchAttributeList::instance().clear();
    return element;
}

// Reads the element into a new list with the file keys mapped as given.
std::unique_ptr<ult::ConstraintList> readBack(const QDomElement& element, int fileKey, int liveKey)
{
    clf::SearchAttributeList::instance().clear();
    clf::SearchKey::instance().add(fileKey, liveKey);
    // The object is made by class name, as when a project file is read, so the prototype of the
    // class must be registered before this helper is called.
    std::unique_ptr<ult::ConstraintList> list(
        dynamic_cast<ult::ConstraintList*>(clf::Prototype::createByClassName(QStringLiteral("ult::ConstraintList"))));
    EXPECT_NE(list, nullptr);
    if (list) {
        EXPECT_TRUE(list->readXml(element, true));
        // References are complete only after this second step, which is why the key map is filled
        // before and emptied after it.
        list->readAttributes();
    }
    clf::SearchKey::instance().clear();
    clf::SearchAttributeList::instance().clear();
    return list;
}

} // namespace

// The list writes the registry key of its creator, and reading looks up that key in the key map to
// find the live object. A list without a creator leaves the attribute out.
TEST(UltConstraintList, CreatorIsWrittenAsItsKeyAndReadBackThroughTheKeyMap)
{
    clf::registerPrototypeOf<ult::ConstraintList>();
    // Objects get registry keys only while an application exists.
    const bool hadApplication = clf::kernelHooks().applicationExists;
    // A process-wide flag, so the former value is put back at the end of the test for the tests
    // that follow.
    clf::kernelHooks().applicationExists = true;
    ult::ConstraintList list;
    EXPECT_EQ(list.creator(), nullptr);
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.className().toQString(), QStringLiteral("ult::ConstraintList"));
    EXPECT_TRUE(list.id().inherits(clf::Object::buildId()));

    QDomDocument document;
    const QDomElement withoutCreator = written(list, document);
    EXPECT_EQ(withoutCreator.tagName(), QStringLiteral("ult_ConstraintList"));
    EXPECT_FALSE(withoutCreator.hasAttribute(QStringLiteral("creator")));
    EXPECT_EQ(withoutCreator.firstChildElement().tagName(), QStringLiteral("clf_Object"));

    clf::Object maker;
    // A second object with a key of its own. The file holds the key of the first one, so ending up
    // at this one shows that the key went through the map and was not used as it stood.
    clf::Object madeAgain;
    list.creator(&maker);
    const QDomElement element = written(list, document);
    EXPECT_EQ(element.attribute(QStringLiteral("creator")), QString::number(maker.key()));

    // In the file the maker had the key written; it now lives under another.
    const std::unique_ptr<ult::ConstraintList> read = readBack(element, maker.key(), madeAgain.key());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->creator(), &madeAgain);
    clf::kernelHooks().applicationExists = hadApplication;
}

// Destroying a list only marks its rows, and the next solve takes them out. The objective is to
// minimise -x with x at most 10. While the rows 4, 5, 6 and 8 are in force, x stops at 4 and the
// result is -4; with the list gone only the row at 8 is left, and the result is -8.
TEST(UltConstraintList, DestroyedListWithdrawsItsRowsAtTheNextSolve)
{
    // Both solvers are run, since each has to drop the marked rows from its own model.
    for (int code : {mpl::Clp, mpl::Mosek}) {
        SCOPED_TRACE(code);
        FreshMatrix fresh(4);
        ult::Matrix* m = ult::Matrix::instance();
        m->setSolver(code);
        mpl::Variable* x = m->addVariable(0.0, 10.0);
        m->addCoefficient(x, m->objectiveRow(), -1.0);
        auto list = std::make_unique<ult::ConstraintList>();
        std::vector<mpl::Constraint*> rows;
        for (double limit : {4.0, 5.0, 6.0}) {
            // add() hands back the row it was given, so making a row and listing it fit in one
            // expression.
            mpl::Constraint* row = list->add(m->addConstraint('L', limit));
            m->addCoefficient(x, row, 1.0);
            rows.push_back(row);
        }
        // Added to the matrix but not to the list, so it has to survive when the list is
        // destroyed.
        mpl::Constraint* kept = m->addConstraint('L', 8.0);
        m->addCoefficient(x, kept, 1.0);
        // The list notes the generation of the matrix that its rows belong to.
        EXPECT_EQ(list->matrixGeneration(), m->generation());
        EXPECT_NEAR(m->solve(), -4.0, 1e-7);

        list.reset();
        for (const mpl::Constraint* row : rows) {
            // Nothing has been solved since the list went, so the rows are marked but still in
            // place.
            EXPECT_EQ(row->state(), mpl::Constraint::MarkedForRemoval);
            EXPECT_FALSE(row->isRemoved());
        }
        EXPECT_NEAR(m->solve(), -8.0, 1e-7);
        for (const mpl::Constraint* row : rows) {
            // A removed row is gone from the matrix list, yet the object can still be asked for
            // its state through the pointers kept here.
            EXPECT_TRUE(row->isRemoved());
            EXPECT_EQ(std::count(m->constraints().begin(), m->constraints().end(), row), 0);
        }
        EXPECT_FALSE(kept->isRemoved());
    }
}

// The rows of a deleted or cleared matrix went with it: a list that outlives
// them touches nothing, makes no matrix and leaves a newer matrix alone.
TEST(UltConstraintList, ListOutlivingItsMatrixTouchesNothing)
{
    FreshMatrix fresh(4);
    // This list is kept until the end of the test, when a newer matrix has taken the place of its
    // own.
    auto list = std::make_unique<ult::ConstraintList>();
    ult::Matrix* old = ult::Matrix::instance();
    for (int i = 0; i < 3; ++i)
        list->add(old->addConstraint('E', 0.0));
    ult::Matrix::deleteInstance();

    auto second = std::make_unique<ult::ConstraintList>();
    second->add(ult::Matrix::instance()->addConstraint('E', 0.0));
    ult::Matrix::deleteInstance();
    // Destroyed while no matrix exists at all: withdrawing the rows must not create one.
    second.reset();
    EXPECT_EQ(ult::Matrix::existing(), nullptr);

    ult::Matrix* newer = ult::Matrix::instance();
    auto cleared = std::make_unique<ult::ConstraintList>();
    cleared->add(newer->addConstraint('E', 0.0));
    // Here the matrix object stays the same and only its content goes, so comparing matrix
    // addresses would not be enough to tell that the rows are stale.
    newer->clear();
    cleared.reset();
    mpl::Constraint* newRow = newer->addConstraint('E', 0.0);
    // The oldest list goes last, with a newer matrix and a new row in place. The checks below make
    // sure that neither of them was touched on its behalf.
    list.reset();
    EXPECT_EQ(ult::Matrix::existing(), newer);
    EXPECT_FALSE(newer->rowsRemoved());
    EXPECT_EQ(newRow->state(), mpl::Constraint::InStep);
}
