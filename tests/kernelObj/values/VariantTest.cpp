/*
 * Checks a value holder that can contain a truth value, integer, real number, text or object
 * reference: its category, conversions, equality, display text and links between holders. A
 * variant can follow another, and an assignment then passes down the chain and tells the listeners
 * on the way. Display and parsing depend on the default locale, equality of reals on the shared
 * tolerance, and reference texts on a function set for the whole class, so tests that change one
 * of these put it back.
 */
#include "clfbase/Variant.h"

#include "clfbase/Numeric.h"
#include "kernelObj/values/LocaleScope.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <memory>
#include <sstream>
#include <vector>

namespace {

// Stand-ins for object addresses: references are only compared and passed
// to the display function here, never followed.
int firstTarget = 0;
int secondTarget = 0;
// The two pointers are distinct and not null, which is all that the comparisons and conversions
// below need.
const clf::Base* firstObject = reinterpret_cast<const clf::Base*>(&firstTarget);
const clf::Base* secondObject = reinterpret_cast<const clf::Base*>(&secondTarget);

TEST(Variant, CategoriesAndValidity)
{
    // Category and validity are separate. int and unsigned share category 4, long and long long
    // share 2. An unsigned long long has no category of its own and gets 0 like an unset variant,
    // yet it is valid because a value was given. An empty QVariant and a null reference are valid
    // for the same reason.
    const struct {
        clf::Variant variant;
        int category;
        bool valid;
        bool number;
    } cases[] = {
        {clf::Variant(), 0, false, false},
        {clf::Variant(true), 1, true, false},
        {clf::Variant(7), 4, true, true},
        {clf::Variant(7u), 4, true, true},
        {clf::Variant(7L), 2, true, true},
        {clf::Variant(7LL), 2, true, true},
        {clf::Variant(2.5), 5, true, true},
        {clf::Variant(QString("a")), 3, true, false},
        {clf::Variant(clf::String("a")), 3, true, false},
        {clf::Variant("a"), 3, true, false},
        {clf::Variant(QVariant(2.5)), 5, true, true},
        {clf::Variant(QVariant()), 0, true, false},
        {clf::Variant(7ULL), 0, true, false},
        {clf::Variant(firstObject), 6, true, false},
        {clf::Variant(static_cast<const clf::Base*>(nullptr)), 6, true, false},
    };
    int row = 0;
    for (const auto& c : cases) {
        EXPECT_EQ(c.variant.category(), c.category) << "row " << row;
        EXPECT_EQ(c.variant.isValid(), c.valid) << "row " << row;
        EXPECT_EQ(c.variant.isNumber(), c.number) << "row " << row;
        ++row;
    }
}

TEST(Variant, ConversionEdgeValuesAreExplicit)
{
    LocaleScope locale;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // 2^63 is what toULongLong returns when it cannot convert, so it cannot be told apart from a
    // real 2^63.
    const unsigned long long twoTo63 = 9223372036854775808ull;
    const struct {
        clf::Variant variant;
        // INT_MIN stands for text that is no number and for values outside the int range, such as
        // 3000000000. Fractions round up just above a half: 3.7 gives 4, 2.5 gives 2 and -2.5
        // gives -2.
        int toInt;
        // Negative and too large values give 0, so 0 may be a real value or a failed conversion.
        unsigned toUInt;
        // The stored type matters for negatives: the integer -1 wraps to 2^64 - 1, while the text
        // "-3" and the real -2.5 give 2^63.
        unsigned long long toULongLong;
        // Text that cannot be read gives 1e30, but an empty text and an unset variant give 0.
        double toDouble;
        double toDoubleOrZero;
    } cases[] = {
        {clf::Variant("abc"), INT_MIN, 0u, twoTo63, 1e30, 0.0},
        {clf::Variant(""), 0, 0u, 0ull, 0.0, 0.0},
        {clf::Variant(), 0, 0u, 0ull, 0.0, 0.0},
        {clf::Variant("12"), 12, 12u, 12ull, 12.0, 12.0},
        {clf::Variant("2.5"), 2, 2u, 2ull, 2.5, 2.5},
        {clf::Variant("-3"), -3, 0u, twoTo63, -3.0, -3.0},
        {clf::Variant("1e30"), INT_MIN, 0u, twoTo63, 1e30, 1e30},
        {clf::Variant("3000000000"), INT_MIN, 3000000000u, 3000000000ull, 3e9, 3e9},
        {clf::Variant(3.7), 4, 4u, 4ull, 3.7, 3.7},
        {clf::Variant(-2.5), -2, 0u, twoTo63, -2.5, -2.5},
        {clf::Variant(1e30), INT_MIN, 0u, twoTo63, 1e30, 1e30},
        {clf::Variant(-1e300), INT_MIN, 0u, twoTo63, -1e300, -1e300},
        {clf::Variant(nan), INT_MIN, 0u, twoTo63, nan, nan},
        {clf::Variant(1LL << 40), INT_MIN, 0u, 1ull << 40, 1099511627776.0, 1099511627776.0},
        {clf::Variant(-1), -1, 0u, 18446744073709551615ull, -1.0, -1.0},
        {clf::Variant(4000000000u), INT_MIN, 4000000000u, 4000000000ull, 4e9, 4e9},
        {clf::Variant(true), 1, 1u, 1ull, 1.0, 1.0},
    };
    int row = 0;
    for (const auto& c : cases) {
        EXPECT_EQ(c.variant.toInt(), c.toInt) << "row " << row;
        // toLong is held to the limits of int even where long is wider: 2^40 gives INT_MIN here
        // too.
        EXPECT_EQ(c.variant.toLong(), c.toInt) << "row " << row;
        EXPECT_EQ(c.variant.toUInt(), c.toUInt) << "row " << row;
        EXPECT_EQ(c.variant.toULongLong(), c.toULongLong) << "row " << row;
        // NaN is not equal to itself, so that row needs isnan in place of an equality check.
        if (std::isnan(c.toDouble)) {
            EXPECT_TRUE(std::isnan(c.variant.toDouble())) << "row " << row;
        } else {
            EXPECT_DOUBLE_EQ(c.variant.toDouble(), c.toDouble) << "row " << row;
            EXPECT_DOUBLE_EQ(c.variant.toDoubleOrZero(), c.toDoubleOrZero) << "row " << row;
        }
        ++row;
    }
}

TEST(Variant, TextsAreParsedWithTheDefaultLocale)
{
    LocaleScope german(QLocale::German, QLocale::Germany);
    EXPECT_DOUBLE_EQ(clf::Variant("2,5").toDouble(), 2.5);
    EXPECT_EQ(clf::Variant("2,5").toInt(), 2);
    // The C form is read first.
    EXPECT_DOUBLE_EQ(clf::Variant("2.5").toDouble(), 2.5);
}

TEST(Variant, ReferencesConvertToTheirAddress)
{
    const clf::Variant reference(firstObject);
    const auto address = static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(firstObject));
    EXPECT_EQ(reference.toPointer(), firstObject);
    EXPECT_EQ(reference.toULongLong(), address);
    // A reference gives 0 as int, not the INT_MIN used for other values that do not fit.
    EXPECT_EQ(reference.toInt(), 0);
    // The unsigned conversion keeps the low 32 bits of the address, so two objects can share a
    // result on a 64-bit platform.
    EXPECT_EQ(reference.toUInt(), static_cast<unsigned>(address & 0xFFFFFFFFull));
    EXPECT_DOUBLE_EQ(reference.toDouble(), static_cast<double>(address));
    EXPECT_EQ(reference.toQVariant().toULongLong(), address);
    // A plain integer is never taken for an address, even one as wide as a pointer.
    EXPECT_EQ(clf::Variant(7ULL).toPointer(), nullptr);
    EXPECT_EQ(clf::Variant(2.5).toQVariant(), QVariant(2.5));
}

TEST(Variant, Equality)
{
    // The categories must match before values are compared: 3 equals 3u, but not 3L or 3.0. Reals
    // are equal within the tolerance, so 0.1 and 0.1000005 match at 5e-7 apart and 0.100002 does
    // not. Variants of category 0 are equal to nothing, even when both hold 5.
    const struct {
        clf::Variant left;
        clf::Variant right;
        bool equal;
    } cases[] = {
        {clf::Variant(0.1), clf::Variant(0.1000005), true},
        {clf::Variant(0.1), clf::Variant(0.100002), false},
        {clf::Variant(3), clf::Variant(3u), true},
        {clf::Variant(3), clf::Variant(3L), false},
        {clf::Variant(3L), clf::Variant(3LL), true},
        {clf::Variant(3), clf::Variant(3.0), false},
        {clf::Variant("Part"), clf::Variant("part"), false},
        {clf::Variant("Part"), clf::Variant(QString("Part")), true},
        {clf::Variant(true), clf::Variant(true), true},
        {clf::Variant(true), clf::Variant(false), false},
        {clf::Variant(firstObject), clf::Variant(firstObject), true},
        {clf::Variant(firstObject), clf::Variant(secondObject), false},
        {clf::Variant(), clf::Variant(), false},
        {clf::Variant(5ULL), clf::Variant(5ULL), false},
    };
    int row = 0;
    for (const auto& c : cases) {
        EXPECT_EQ(c.left == c.right, c.equal) << "row " << row;
        EXPECT_EQ(c.left != c.right, !c.equal) << "row " << row;
        ++row;
    }
    const clf::Variant empty;
    // An unset variant differs even from itself, so a shortcut that compares addresses first would
    // break this.
    EXPECT_FALSE(empty == empty);
}

TEST(Variant, EqualityReadsTheCurrentTolerance)
{
    const double saved = clf::comparisonTolerance;
    clf::comparisonTolerance = 1e-3;
    EXPECT_TRUE(clf::Variant(0.1) == clf::Variant(0.1005));
    // The old tolerance must be back before the next check, where the same pair, 0.0005 apart, has
    // to differ again.
    clf::comparisonTolerance = saved;
    EXPECT_FALSE(clf::Variant(0.1) == clf::Variant(0.1005));
}

QString describeReference(const clf::Base* object)
{
    // Compares the address and never reads through it, because the targets are plain integers and
    // not real objects.
    return object == firstObject ? QStringLiteral("clf::Part (12)") : QStringLiteral("clf::Part");
}

TEST(Variant, DisplayTexts)
{
    LocaleScope locale;
    // Integers are shown through the int conversion, so 4000000000u appears as -2147483648. Reals
    // near zero are snapped first, which turns -4e-7 into "0", and are then written with six
    // significant digits.
    const struct {
        clf::Variant variant;
        const char* text;
    } cases[] = {
        {clf::Variant(), "unknown"},
        {clf::Variant(true), "True"},
        {clf::Variant(false), "False"},
        {clf::Variant("some text"), "some text"},
        {clf::Variant(1234567), "1234567"},
        {clf::Variant(4000000000u), "-2147483648"},
        {clf::Variant(1e-9), "0"},
        {clf::Variant(-4e-7), "0"},
        {clf::Variant(1234567.0), "1.23457e+06"},
        {clf::Variant(0.1), "0.1"},
        {clf::Variant(42L), "42"},
        {clf::Variant(7ULL), "unknown"},
        {clf::Variant(firstObject), "Base..."},
        {clf::Variant(static_cast<const clf::Base*>(nullptr)), "Base..."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.variant.toDisplayString().toStdString(), c.text);

    // The function is shared by all variants and stays set until it is replaced.
    clf::Variant::setReferenceDisplay(describeReference);
    EXPECT_EQ(clf::Variant(firstObject).toDisplayString(), "clf::Part (12)");
    EXPECT_EQ(clf::Variant(secondObject).toDisplayString(), "clf::Part");
    // A null reference shows the fixed text even while a function is set, so the function is not
    // handed a null object here.
    EXPECT_EQ(clf::Variant(static_cast<const clf::Base*>(nullptr)).toDisplayString(), "Base...");
    // Without this reset, later tests in the same process would still get the texts of
    // describeReference.
    clf::Variant::setReferenceDisplay(nullptr);
    EXPECT_EQ(clf::Variant(firstObject).toDisplayString(), "Base...");
}

TEST(Variant, DisplayUsesTheDefaultLocale)
{
    LocaleScope german(QLocale::German, QLocale::Germany);
    EXPECT_EQ(clf::Variant(2.5).toDisplayString(), "2,5");
    // No group separators appear, because LocaleScope switches them off for the German locale as
    // well.
    EXPECT_EQ(clf::Variant(1234567).toDisplayString(), "1234567");
    EXPECT_EQ(clf::Variant(1234567L).toDisplayString(), "1234567");
}

TEST(Variant, StreamOutputWritesLabelAndValue)
{
    // A line is a type label, a blank, the value and a line break. An unsigned long long is
    // labelled "Unknown" but still writes its 9, so the value is kept although it has no category.
    // An unset variant writes 0.
    const struct {
        clf::Variant variant;
        const char* line;
    } cases[] = {
        {clf::Variant(true), "bool 1\n"},       {clf::Variant(12L), "long long 12\n"}, {clf::Variant("x y"), "String x y\n"},
        {clf::Variant(-4), "int -4\n"},         {clf::Variant(2.5), "CLF_NUMBER 2.5\n"}, {clf::Variant(), "Unknown 0\n"},
        {clf::Variant(9ULL), "Unknown 9\n"},
    };
    for (const auto& c : cases) {
        std::ostringstream stream;
        stream << c.variant;
        EXPECT_EQ(stream.str(), c.line);
    }
    std::ostringstream stream;
    stream << clf::Variant(firstObject);
    // The address is written in decimal, not in the hexadecimal form common for pointers.
    EXPECT_EQ(stream.str(), "Pointer " + std::to_string(reinterpret_cast<std::uintptr_t>(firstObject)) + "\n");
}

struct RecordingListener : clf::VariantListener {
    // Stores the text and not the variant, so each entry keeps the value at the time of the call.
    void variantChanged(const clf::Variant& variant) override { seen.push_back(variant.toDisplayString().toStdString()); }
    std::vector<std::string> seen;
};

TEST(Variant, ChangesPassDownChainsOfFollowers)
{
    clf::Variant master(1);
    clf::Variant follower;
    clf::Variant followerOfFollower;
    RecordingListener listener;
    // The listener is attached before the links are made, so the list would also show a call
    // caused by follow itself. The check for a single "text" entry proves there is none.
    followerOfFollower.setListener(&listener);
    follower.follow(master);
    followerOfFollower.follow(follower);
    EXPECT_EQ(follower.master(), &master);

    // The new value has another type than the old one, and it must reach the second follower
    // through the first, which is the only link between them.
    master = clf::Variant("text");
    EXPECT_EQ(follower.toQString(), "text");
    EXPECT_EQ(followerOfFollower.toQString(), "text");
    EXPECT_TRUE(followerOfFollower.isValid());
    EXPECT_EQ(listener.seen, std::vector<std::string>{"text"});

    // Assignment keeps the target's links.
    follower = clf::Variant(2.5);
    EXPECT_EQ(follower.master(), &master);
    // Assigning to a variant in the middle of the chain still passes the value on to its own
    // follower.
    EXPECT_DOUBLE_EQ(followerOfFollower.toDouble(), 2.5);
    EXPECT_EQ(listener.seen.back(), "2.5");

    followerOfFollower.stopFollowing();
    master = clf::Variant(9);
    EXPECT_EQ(follower.toInt(), 9);
    // After the link ends the variant keeps its last value, 2.5, while the 9 still reaches the
    // direct follower.
    EXPECT_DOUBLE_EQ(followerOfFollower.toDouble(), 2.5);
}

TEST(Variant, CopiesTakeValueFlagsAndListenerButNoLinks)
{
    clf::Variant master(1);
    clf::Variant follower;
    RecordingListener listener;
    follower.setListener(&listener);
    follower.follow(master);
    master = clf::Variant(5);
    // Sets the starting count for the check further down: so far the listener has heard of one
    // change, the assignment of 5.
    ASSERT_EQ(listener.seen.size(), 1u);

    clf::Variant copy(follower);
    EXPECT_EQ(copy.master(), nullptr);
    EXPECT_EQ(copy.toInt(), 5);
    EXPECT_TRUE(copy.isValid());
    // The copy takes over the listener and reports to it once while it is made, which brings the
    // count from 1 to 2.
    EXPECT_EQ(listener.seen.size(), 2u);

    master = clf::Variant(6);
    // The copy is not linked to the master, so the 6 does not reach it.
    EXPECT_EQ(copy.toInt(), 5);
}

TEST(Variant, DestroyingEitherSideEndsTheLink)
{
    clf::Variant follower;
    {
        clf::Variant master(1);
        follower.follow(master);
        {
            clf::Variant shortLived;
            // This follower dies before the master changes. The master has to forget it at that
            // point, or the assignment below would write to a destroyed object.
            shortLived.follow(master);
        }
        master = clf::Variant(3);
        EXPECT_EQ(follower.toInt(), 3);
    }
    // The master is gone here. Its destruction must clear the follower's pointer, which would
    // otherwise dangle, and the follower stays usable on its own.
    EXPECT_EQ(follower.master(), nullptr);
    follower = clf::Variant(4);
    EXPECT_EQ(follower.toInt(), 4);
}

TEST(Variant, FollowingInALoopIsRefused)
{
    clf::Variant first(1);
    clf::Variant second;
    second.follow(first);
    testing::internal::CaptureStdout();
    // This would close a circle in which a change has no end to stop at. The call is refused with
    // a printed error and makes no link.
    first.follow(second);
    const std::string line = testing::internal::GetCapturedStdout();
    EXPECT_EQ(line.rfind("clf::Error: A variant cannot follow a variant that follows it in function clf::Variant::follow", 0),
              0u)
        << line;
    EXPECT_EQ(first.master(), nullptr);
    first = clf::Variant(2);
    // The refusal leaves the earlier link in place, so second still receives what is assigned to
    // first.
    EXPECT_EQ(second.toInt(), 2);
}

} // namespace
