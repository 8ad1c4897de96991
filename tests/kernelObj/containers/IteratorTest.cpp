/*
 * Checks BaseBaseContainer and the Iterator and ConstIterator that walk it. An iterator pairs a
 * container with an index, where an index equal to the count means the end, so it can be built at
 * any position and is checked against the container when it is used. The misuse table pairs each
 * faulty call with its exact message and is run by one loop; the remaining tests follow single
 * stores step by step. The stores hold pointers to local items and do not own them.
 */
#include "ExpectMessage.h"

#include "kernelObj/BaseBaseContainer.h"
#include "kernelObj/Iterator.h"

#include <functional>
#include <string>

namespace {

struct IteratedItem
{
    int value;
};

using Store = BaseBaseContainer<IteratedItem*>;

// One call that has to throw, with its message. Wording differs between operations that fail for
// the same reason: without a container, pre-increment ends in a line feed, post-increment does
// not, and dereferencing has a blank before it.
struct Misuse
{
    const char* name;
    std::function<void(Store& filled, Store& other)> call;
    const char* message;
};

// filled holds two items, other holds none.
const Misuse misuses[] = {
    {"add null", [](Store& s, Store&) { s.add(nullptr); }, "can`t add Null BaseBaseContainer\n"},
    {"erase through another container's iterator",
     [](Store& s, Store& o) { s.erase(Iterator<IteratedItem*>(&o, 0)); },
     "Iterater is not working on this container\n"},
    {"erase at the end", [](Store& s, Store&) { s.erase(Iterator<IteratedItem*>(&s, 2)); },
     " No thing to erase, empty BaseBaseContainer or itr at the end\n"},
    {"erase from empty", [](Store&, Store& o) { o.erase(Iterator<IteratedItem*>(&o, 0)); },
     " No thing to erase, empty BaseBaseContainer or itr at the end\n"},
    {"erase at a negative index", [](Store& s, Store&) { s.erase(Iterator<IteratedItem*>(&s, -1)); },
     " No thing to erase, empty BaseBaseContainer or itr at the end\n"},
    {"at count", [](Store& s, Store&) { s.at(2); }, "Index out of range\n"},
    {"at -1", [](Store& s, Store&) { s.at(-1); }, "Index out of range\n"},
    {"dereference without container", [](Store&, Store&) { *Iterator<IteratedItem*>(); },
     "No Container associated with this iterator \n"},
    {"dereference at the end", [](Store& s, Store&) { *Iterator<IteratedItem*>(&s, 2); },
     "Out of container range or empty Container \n"},
    {"dereference below the start", [](Store& s, Store&) { *(Iterator<IteratedItem*>(&s, 0) - 1); },
     "Out of container range or empty Container \n"},
    {"const element without container", [](Store&, Store&) { ConstIterator<IteratedItem*>().element(); },
     "No Container associated with this iterator \n"},
    {"const element at the end", [](Store& s, Store&) { ConstIterator<IteratedItem*>(&s, 2).element(); },
     "Out of container range or empty Container \n"},
    {"pre-increment without container", [](Store&, Store&) { Iterator<IteratedItem*>().next(); },
     "No Container associated with this iterator\n"},
    {"pre-increment at the end", [](Store& s, Store&) { ++Iterator<IteratedItem*>(&s, 2); },
     "Iterator at the end\n"},
    {"post-increment without container", [](Store&, Store&) { Iterator<IteratedItem*>()++; },
     "No Container associated with this iterator"},
    {"post-increment at the end", [](Store& s, Store&) { Iterator<IteratedItem*>(&s, 2)++; },
     "Iterator at the end\n"},
    {"const post-increment without container", [](Store&, Store&) { ConstIterator<IteratedItem*>()++; },
     "No Container associated with this iterator"},
    {"const post-increment at the end", [](Store& s, Store&) { ConstIterator<IteratedItem*>(&s, 2)++; },
     "ConstIterator at the end\n"},
    {"pre-decrement without container", [](Store&, Store&) { --Iterator<IteratedItem*>(); },
     "No Container associated with this iterator\n"},
    {"pre-decrement at the start", [](Store& s, Store&) { --Iterator<IteratedItem*>(&s, 0); },
     "Iterator at the begining\n"},
    {"minus without container", [](Store&, Store&) { Iterator<IteratedItem*>() - 1; },
     "No Container associated with this Iterator\n"},
    {"compare end of one with start of another",
     [](Store& s, Store& o) { (void)(Iterator<IteratedItem*>(&s, 2) == Iterator<IteratedItem*>(&o, 0)); },
     "Different Container\n"},
    {"compare const iterators of two containers",
     [](Store& s, Store& o) { (void)(ConstIterator<IteratedItem*>(&s, 0) != ConstIterator<IteratedItem*>(&o, 0)); },
     "Different Container\n"},
};

TEST(ContainerMisuse, ThrowsTheFixedMessageAndChangesNothing)
{
    for (const Misuse& misuse : misuses) {
        SCOPED_TRACE(misuse.name);
        // Built anew for each case, so a call that did change a store could not affect the next
        // one.
        IteratedItem a{1}, b{2};
        Store filled, other;
        filled.add(&a);
        filled.add(&b);
        // filled has count 2, so index 2 in the table is its end, while index 0 is already the end
        // of the empty other.
        EXPECT_TRUE(throwsMessage([&] { misuse.call(filled, other); }, misuse.message));
        ASSERT_EQ(filled.count(), 2);
        EXPECT_EQ(filled.at(0), &a);
        EXPECT_EQ(filled.at(1), &b);
        EXPECT_EQ(other.count(), 0);
    }
}

TEST(ContainerMisuse, FailedStepKeepsTheIteratorWhereItWas)
{
    IteratedItem a{1};
    Store store;
    store.add(&a);
    // Index 1 equals the count, so the iterator starts at the end.
    Iterator<IteratedItem*> it(&store, 1);
    EXPECT_TRUE(throwsMessage([&] { it.next(); }, "Iterator at the end\n"));
    EXPECT_EQ(it.index(), 1);
    Iterator<IteratedItem*> start(&store, 0);
    EXPECT_TRUE(throwsMessage([&] { --start; }, "Iterator at the begining\n"));
    EXPECT_EQ(start.index(), 0);
}

TEST(BaseBaseContainer, RemoveTakesOnlyTheFirstOfTwoEqualEntries)
{
    IteratedItem a{1}, b{2};
    Store store;
    store.add(&a);
    store.add(&b);
    store.add(&a);
    // Search goes from the front: index 0 is taken out, b moves to 0 and the second entry for a to
    // 1.
    EXPECT_EQ(store.remove(&a), &a);
    ASSERT_EQ(store.count(), 2);
    EXPECT_EQ(store.at(0), &b);
    EXPECT_EQ(store.at(1), &a);
    EXPECT_EQ(store.indexOf(&a), 1);

    IteratedItem stranger{3};
    // An item that is not held gives null and leaves the store as it is.
    EXPECT_EQ(store.remove(&stranger), nullptr);
    EXPECT_EQ(store.count(), 2);
    EXPECT_EQ(store.indexOf(&stranger), -1);
}

TEST(BaseBaseContainer, EraseLeavesTheIteratorOnTheFollowingElement)
{
    IteratedItem a{1}, b{2}, c{3};
    Store store;
    store.add(&a);
    store.add(&b);
    store.add(&c);
    Iterator<IteratedItem*> it(&store, 0);
    it.next();
    EXPECT_TRUE(store.erase(it));
    EXPECT_EQ(store.count(), 2);
    // The index stays 1 while the elements behind it move down, so it now names c. After the next
    // erase the count is 1 too and the iterator is at the end.
    EXPECT_EQ(*it, &c);
    EXPECT_TRUE(store.erase(it));
    EXPECT_TRUE(it.atEnd());
    EXPECT_EQ(store.at(0), &a);
}

TEST(Iterator, WalksForwardAndBackAndComparesByIndex)
{
    IteratedItem a{1}, b{2};
    Store store;
    store.add(&a);
    store.add(&b);
    int sum = 0;
    // Compared by index, so an end iterator built afresh each round serves as the limit.
    for (Iterator<IteratedItem*> it(&store, 0); it != Iterator<IteratedItem*>(&store, store.count()); ++it)
        sum += (*it)->value;
    EXPECT_EQ(sum, 3);

    Iterator<IteratedItem*> it(&store, 2);
    --it;
    EXPECT_EQ(*it, &b);
    // The iterator goes from 1 to 2, the end, and before keeps 1. Subtracting 2 from the end then
    // gives index 0, where a is.
    Iterator<IteratedItem*> before = it++;
    EXPECT_EQ(before.index(), 1);
    EXPECT_TRUE(it.atEnd());
    EXPECT_EQ(*(it - 2), &a);
    *before = &a;
    // Assigning through the iterator replaced the pointer in the store, which now holds a twice.
    EXPECT_EQ(store.at(1), &a);

    ConstIterator<IteratedItem*> c(&store, 0);
    ConstIterator<IteratedItem*> first = c++;
    EXPECT_TRUE(first.atBegin());
    // Index 1, but the element is a, since that slot was overwritten above.
    EXPECT_EQ(c.element(), &a);
}

} // namespace
