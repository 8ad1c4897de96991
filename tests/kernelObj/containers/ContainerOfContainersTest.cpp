/*
 * Checks iterators that walk the elements of several containers as one sequence, and the filtered
 * iterators that stop only on listed types or visible objects. Fixture builds the containers and
 * their numbered items, and walk collects the values an iterator passes. The central subject is
 * what happens to attached iterators when a member container is erased, when all are removed or
 * when the outer container is destroyed: they move on, end up at the end or become detached.
 */
#include "ExpectMessage.h"
#include "KernelFixture.h"

#include "kernelObj/ContainerOfContainers.h"
#include "kernelObj/FilteredIterator.h"

#include <memory>
#include <vector>

namespace {

struct Item
{
    int value;
};

using Members = ContainerOfContainers<Item>;

// A container of containers over members of the given sizes; values count up from 1.
struct Fixture
{
    // Sizes {0, 2, 0, 1} give four members, with values 1 and 2 in the second and 3 in the fourth.
    explicit Fixture(const std::vector<int>& sizes)
    {
        int value = 0;
        for (int size : sizes) {
            members.push_back(std::make_unique<BaseContainer<Item>>("member"));
            for (int i = 0; i < size; ++i) {
                items.push_back(std::make_unique<Item>(Item{++value}));
                members.back()->add(items.back().get());
            }
            // The qualified name calls the base class add directly, past any add declared nearer
            // to ContainerOfContainers.
            all.BaseBaseContainer<BaseContainer<Item>*>::add(members.back().get());
        }
    }
    std::vector<int> walk()
    {
        std::vector<int> values;
        for (IteratorOfIterators<Item> it = all.begin(); it != all.end(); it.next())
            values.push_back(it.current()->value);
        return values;
    }

    std::vector<std::unique_ptr<Item>> items;
    std::vector<std::unique_ptr<BaseContainer<Item>>> members;
    // Declared last and so destroyed first, while the member containers it points to still exist;
    // those in turn go before their items.
    Members all{"BaseContainer"};
};

TEST(IteratorOfIterators, SkipsEmptyMembersAndCountsPositions)
{
    Fixture f({0, 2, 0, 1});
    std::vector<int> positions;
    IteratorOfIterators<Item> it = f.all.begin();
    // Positions count elements across members, so the empty ones add nothing and the end position
    // is the total, 3.
    for (; it != f.all.end(); it.next())
        positions.push_back(it.position());
    EXPECT_EQ(positions, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(it.position(), 3);
    EXPECT_TRUE(it.atEnd());
    EXPECT_EQ(f.walk(), (std::vector<int>{1, 2, 3}));
}

TEST(IteratorOfIterators, EmptySequencesAreAtTheEndAtOnce)
{
    for (const std::vector<int>& sizes : {std::vector<int>{}, std::vector<int>{0, 0}}) {
        SCOPED_TRACE(sizes.size());
        Fixture f(sizes);
        IteratorOfIterators<Item> it = f.all.begin();
        EXPECT_TRUE(it.atEnd());
        EXPECT_TRUE(it == f.all.end());
        EXPECT_TRUE(throwsMessage([&] { it.current(); }, "Out of range or empty ContainerOfContainers \n"));
        EXPECT_TRUE(throwsMessage([&] { it.next(); }, " IteratorOfIterators at the end\n"));
    }
}

TEST(IteratorOfIterators, MisuseMessages)
{
    IteratorOfIterators<Item> detached;
    EXPECT_TRUE(throwsMessage([&] { detached.next(); }, "No ContainerOfContainers associated\n"));
    EXPECT_TRUE(throwsMessage([&] { detached.current(); }, "ContainerOfContainers is NULL\n"));
    EXPECT_TRUE(detached.atEnd());

    Fixture a({1}), b({1});
    // Two different sequences make the comparison throw instead of giving false.
    EXPECT_TRUE(throwsMessage([&] { (void)(a.all.begin() == b.all.begin()); },
                              "Different ContainerOfContainers\n"));
}

TEST(IteratorOfIterators, CopiesRegisterAndFollowErasures)
{
    Fixture f({2, 1});
    IteratorOfIterators<Item> it = f.all.begin();
    it.next();
    IteratorOfIterators<Item> copy(it);
    IteratorOfIterators<Item> assigned;
    assigned = it;
    // All three stand on value 2 in member 0. Erasing that member must move each of them, whether
    // made by begin, copy or assignment, to value 3.
    f.all.erase(Iterator<BaseContainer<Item>*>(&f.all, 0));
    for (IteratorOfIterators<Item>* moved : {&it, &copy, &assigned})
        EXPECT_EQ(moved->current()->value, 3);
}

TEST(ContainerOfContainers, ErasingAMemberMovesItsIteratorsOn)
{
    // On the last element of A: moves to the first element of B.
    Fixture ab({2, 1});
    IteratorOfIterators<Item> onA = ab.all.begin();
    onA.next();
    EXPECT_EQ(onA.current()->value, 2);
    EXPECT_TRUE(ab.all.erase(Iterator<BaseContainer<Item>*>(&ab.all, 0)));
    EXPECT_EQ(onA.current()->value, 3);
    EXPECT_EQ(ab.walk(), (std::vector<int>{3}));

    // The only member: the iterator ends at the end.
    Fixture only({2});
    IteratorOfIterators<Item> onOnly = only.all.begin();
    only.all.erase(Iterator<BaseContainer<Item>*>(&only.all, 0));
    EXPECT_TRUE(onOnly.atEnd());
    EXPECT_TRUE(onOnly == only.all.end());

    // In the last member, after an earlier one: ends past the last element.
    Fixture last({1, 2});
    IteratorOfIterators<Item> onLast = last.all.begin();
    onLast.next();
    // onLast stands on value 2, the first of member 1. No member follows, so it ends at the end
    // and does not fall back to value 1.
    last.all.erase(Iterator<BaseContainer<Item>*>(&last.all, 1));
    EXPECT_TRUE(onLast.atEnd());
    EXPECT_TRUE(onLast == last.all.end());
}

TEST(ContainerOfContainers, IteratorsInLaterMembersKeepTheirElement)
{
    Fixture f({1, 1, 2});
    IteratorOfIterators<Item> it = f.all.begin();
    it.next();
    it.next();
    EXPECT_EQ(it.current()->value, 3);
    // The members hold 1, then 2, then 3 and 4, and the iterator is in the third. Erasing the
    // first shifts that member from index 2 to 1, which the iterator has to follow to stay on 3.
    f.all.erase(Iterator<BaseContainer<Item>*>(&f.all, 0));
    EXPECT_EQ(it.current()->value, 3);
    it.next();
    EXPECT_EQ(it.current()->value, 4);
    it.next();
    EXPECT_TRUE(it == f.all.end());
}

TEST(ContainerOfContainers, RemoveAllLeavesAttachedIteratorsAtTheEnd)
{
    Fixture f({1, 0, 2});
    IteratorOfIterators<Item> first = f.all.begin();
    IteratorOfIterators<Item> third = f.all.begin();
    third.next();
    third.next();
    f.all.removeAll();
    EXPECT_EQ(f.all.count(), 0);
    EXPECT_TRUE(first.atEnd());
    EXPECT_TRUE(third.atEnd());
    // removeAll drops the members from the outer container but leaves their own elements alone.
    EXPECT_EQ(f.members[2]->count(), 2);
}

TEST(ContainerOfContainers, DestroyingItDetachesItsIterators)
{
    // On the heap so that it can be destroyed while the iterator lives on.
    auto f = std::make_unique<Fixture>(std::vector<int>{2});
    IteratorOfIterators<Item> it = f->all.begin();
    f.reset();
    EXPECT_EQ(it.containers(), nullptr);
    EXPECT_TRUE(it.atEnd());
    EXPECT_TRUE(throwsMessage([&] { it.next(); }, "No ContainerOfContainers associated\n"));
    EXPECT_TRUE(throwsMessage([&] { it.current(); }, "ContainerOfContainers is NULL\n"));
}

class FilteredWalk : public KernelFixture
{
};

TEST_F(FilteredWalk, StopsOnlyOnListedTypes)
{
    clf::Part part;
    auto* a = new clf::Point(0, 0, 0);
    auto* line = new TestLine;
    auto* b = new clf::Point(1, 0, 0);
    part.addShape(a);
    part.addShape(line);
    part.addShape(b);

    FilteredIteratorOfIterators<clf::Shape> none(part.allShapes(), {});
    EXPECT_TRUE(none.atEnd());

    FilteredIteratorOfIterators<clf::Shape> lines(part.allShapes(), {clf::Line::buildId()});
    EXPECT_EQ(lines.current(), line);
    lines++;
    EXPECT_TRUE(lines.atEnd());

    FilteredIteratorOfIterators<clf::Shape> both(part.allShapes(), {clf::Line::buildId(), clf::Point::buildId()});
    std::vector<clf::Shape*> seen;
    for (; !both.atEnd(); both++)
        seen.push_back(both.current());
    // The line was added second but comes last, since the part's points are walked before its
    // lines.
    EXPECT_EQ(seen, (std::vector<clf::Shape*>{a, b, line}));

    delete a;
    delete b;
    delete line;
}

} // namespace

namespace {

class FilteredIteration : public KernelFixture
{
};

TEST_F(FilteredIteration, AcceptsListedTypesAndVisibleObjects)
{
    Container<clf::Part> parts(nullptr, "parts", false);
    clf::Part visible, hidden, last;
    hidden.hide();
    parts.add(&hidden);
    parts.add(&visible);
    parts.add(&last);
    last.hide();

    FilteredIterator<clf::Part*> none(&parts);
    EXPECT_FALSE(none.first());
    EXPECT_TRUE(none.atEnd());

    FilteredIterator<clf::Part*> byType(&parts);
    byType.typeIds() << clf::Point::buildId() << clf::Part::buildId();
    EXPECT_TRUE(byType.first());
    // Type filtering ignores visibility, so the hidden part at the front is accepted.
    EXPECT_EQ(*byType, &hidden);

    FilteredActiveIterator<clf::Part*> active(&parts);
    // Already on the first visible part without a call to first; the step after it passes over the
    // hidden last one and reaches the end.
    EXPECT_EQ(*active, &visible);
    FilteredActiveIterator<clf::Part*> before = active;
    active++;
    EXPECT_TRUE(active.atEnd());
    EXPECT_EQ(*before, &visible);
    EXPECT_TRUE(throwsMessage([&] { active.next(); }, "Iterator at the end\n"));
    EXPECT_TRUE(throwsMessage([&] { FilteredIterator<clf::Part*>().first(); },
                              "No Container associated with this iterator\n"));
}

} // namespace
