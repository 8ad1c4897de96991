// The search for the factor on strength, driven directly with outcomes
// (factor, load factor, kind): its proposals, its ends and their messages,
// recovery after unknown or contradicting outcomes, and its corrections.
#include "UltApplication.h"

#include "ult/FOSFinder.h"

#include "clfbase/Exception.h"

#include <vector>

namespace {

using ulttest::UltAppTest;

// The using declarations make these two members public here, so that a test can put the finder
// into a bracket directly instead of searching its way there.
class Finder : public ult::FOSFinder {
public:
    using ult::FOSFinder::bracketReport;
    using ult::FOSFinder::setBrackets;
};

class FOSFinderTest : public UltAppTest {
protected:
    void SetUp() override
    {
        UltAppTest::SetUp();
        // Target load factor 1, tolerance 0.01 and a step factor of 1.25. The lines are cleared
        // after reset() so that a test counts only the messages it causes itself.
        finder.reset(1.0, 0.01, false, 1.25, false);
        application->lines.clear();
    }
    Finder finder;
};

// The kind handed to stepRecord() with each outcome. A locked outcome sends the search to higher
// factors and an unstable one to lower factors, so in a consistent bracket locked belongs to the
// low end and unstable to the high end.
constexpr int locked = 0;
constexpr int solved = 1;
constexpr int unstable = 2;
constexpr int unknown = 3;

TEST_F(FOSFinderTest, LockedEverywhereStepsOutwardThenGivesUp)
{
    double a = 1.0;
    std::vector<double> proposals;
    eng::StrengthStatus record;
    // The first proposals each multiply the factor by 1.25. Eight proposals are made and the ninth
    // locked outcome ends the search, which is why nine rounds are enough.
    for (int i = 0; i < 9; ++i) {
        record = finder.stepRecord(a, 0.0, locked);
        if (!record.continues)
            break;
        proposals.push_back(record.estimate);
        a = record.estimate;
    }
    ASSERT_GE(proposals.size(), 3u);
    EXPECT_DOUBLE_EQ(proposals[0], 1.25);
    EXPECT_DOUBLE_EQ(proposals[1], 1.5625);
    EXPECT_DOUBLE_EQ(proposals[2], 1.953125);
    EXPECT_EQ(proposals.size(), 8u);
    EXPECT_FALSE(record.continues);
    EXPECT_EQ(record.status, 1);
    EXPECT_FALSE(record.usable);
    EXPECT_EQ(record.message, QStringLiteral("Problem appears to be LOCKED at any factor on strength."));
}

// Load factor 2/a: the answer is 2.
TEST_F(FOSFinderTest, SolvedOutcomesConvergeOnTheTarget)
{
    double a = 1.0;
    std::vector<double> proposals;
    eng::StrengthStatus record;
    int outcomes = 0;
    // The first two steps are held to 1.25 times the last factor; the line through the outcomes at
    // 1 and 1.25 would already give 1.625. Then the secant decides: the load factors 1.6 at 1.25
    // and 1.28 at 1.5625 fall by 1.024 per unit, so the next proposal is 1.5625 + 0.28 / 1.024 =
    // 1.8359375.
    for (; outcomes < 20; ++outcomes) {
        record = finder.stepRecord(a, 2.0 / a, solved);
        if (!record.continues)
            break;
        proposals.push_back(record.estimate);
        a = record.estimate;
    }
    ASSERT_GE(proposals.size(), 4u);
    EXPECT_DOUBLE_EQ(proposals[0], 1.25);
    EXPECT_DOUBLE_EQ(proposals[1], 1.5625);
    EXPECT_DOUBLE_EQ(proposals[2], 1.8359375);
    EXPECT_DOUBLE_EQ(proposals[3], 1.964111328125);
    // The counter holds the outcomes that led to a further proposal, so the one that ended the
    // search is added: seven proposals, eight outcomes.
    EXPECT_EQ(outcomes + 1, 8);
    EXPECT_EQ(record.status, 2);
    EXPECT_TRUE(record.usable);
    EXPECT_NEAR(record.estimate, 1.99999992, 5e-8);
    // On success the record carries the factor just solved, not a new proposal.
    EXPECT_EQ(record.estimate, a);

    Finder atOnce;
    atOnce.reset(1.0, 0.01, false, 1.25, false);
    // A load factor within 4e-7 of the target ends the search on the first outcome, with no
    // bracket needed.
    const eng::StrengthStatus exact = atOnce.stepRecord(1.7, 1.0 + 4e-7, solved);
    EXPECT_FALSE(exact.continues);
    EXPECT_EQ(exact.status, 2);
    EXPECT_EQ(exact.estimate, 1.7);
}

TEST_F(FOSFinderTest, BracketNarrowerThanTheToleranceEndsWithAReport)
{
    // The load factors 2 and 0.5 lie on either side of the target 1, so the two factors bracket
    // the answer. A width of 0.01 still continues, while the 0.009 given to the second finder is
    // below the tolerance and ends with status 3.
    EXPECT_TRUE(finder.stepRecord(1.0, 2.0, solved).continues);
    EXPECT_TRUE(finder.stepRecord(1.01, 0.5, solved).continues);

    Finder narrow;
    narrow.reset(1.0, 0.01, false, 1.25, false);
    narrow.stepRecord(1.0, 2.0, solved);
    const eng::StrengthStatus record = narrow.stepRecord(1.009, 0.5, solved);
    EXPECT_FALSE(record.continues);
    EXPECT_EQ(record.status, 3);
    EXPECT_TRUE(record.usable);
    EXPECT_TRUE(record.message.startsWith(QStringLiteral("<p>The Factor on Strength has been bracketed to lie between:"
                                                         "</p><p>Low: 1 (Load Factor = 2)<br/>High: 1.009 (Load "
                                                         "Factor = 0.5)</p>")));
    // The estimate and its margin stand between the checked start and end and are not compared by
    // value. The closing note quotes 0.5, the load factor of the last outcome given.
    EXPECT_TRUE(record.message.contains(QStringLiteral("</B> &plusmn; ")));
    EXPECT_TRUE(record.message.endsWith(
        QStringLiteral("<p>Note that the mechanism displayed corresponds to a Load Factor of 0.5</p>")));
}

TEST_F(FOSFinderTest, LimitsOfTheFactorEndTheSearch)
{
    // An unstable outcome calls for a lower factor, but 1e-6 is already the threshold, so the
    // search ends; locked at 1e6 is the same at the upper end. Status 9 is shared with the step
    // limit, where usable is false instead of true.
    eng::StrengthStatus record = finder.stepRecord(1e-6, 0.0, unstable);
    EXPECT_FALSE(record.continues);
    EXPECT_EQ(record.status, 9);
    EXPECT_TRUE(record.usable);
    EXPECT_EQ(record.message, QStringLiteral("Unable to find factor on strength solution above minimum search "
                                             "threshold of 1e-06. Last solution found is displayed."));
    finder.reset(1.0, 0.01, false, 1.25, false);
    record = finder.stepRecord(1e6, 0.0, locked);
    EXPECT_EQ(record.status, 9);
    EXPECT_TRUE(record.message.contains(QStringLiteral("below maximum search threshold of 1e+06.")));
}

TEST_F(FOSFinderTest, FiftyStepsAreTheMostASearchTakes)
{
    // A constant load factor of 2 stays above the target, so no upper end is found. Even fifty
    // steps of 1.25 reach only about 70000, below the maximum of 1e6, so it is the count that ends
    // the search, at the 51st outcome.
    double a = 1.0;
    for (int i = 0; i < 50; ++i) {
        const eng::StrengthStatus record = finder.stepRecord(a, 2.0, solved);
        ASSERT_TRUE(record.continues) << i;
        a = record.estimate;
    }
    const eng::StrengthStatus record = finder.stepRecord(a, 2.0, solved);
    EXPECT_FALSE(record.continues);
    EXPECT_EQ(record.status, 9);
    EXPECT_FALSE(record.usable);
    EXPECT_EQ(record.message, QStringLiteral("Number of solve attempts exceeded maximum allowable in Factor on "
                                             "Strength search iteration."));
}

TEST_F(FOSFinderTest, UnknownOutcomesTryFractionsAroundTheLastProposal)
{
    finder.stepRecord(1.0, 0.0, locked); // proposes 1.25 between 1.0 and 2.5
    std::vector<double> tried;
    eng::StrengthStatus record;
    // The same factor 1.25 is reported each time, so the tries stay centred on it: 5 % of the way
    // to 2.5 gives 1.3125, then 5 % of the way back to 1.0 gives 1.2375. Thirteen tries are made
    // and the fourteenth unknown ends the search.
    for (int i = 0; i < 14; ++i) {
        record = finder.stepRecord(1.25, 0.0, unknown);
        if (!record.continues)
            break;
        tried.push_back(record.estimate);
    }
    ASSERT_GE(tried.size(), 2u);
    EXPECT_DOUBLE_EQ(tried[0], 1.25 + 0.05 * (2.5 - 1.25));
    EXPECT_DOUBLE_EQ(tried[1], 1.25 + 0.05 * (1.0 - 1.25));
    EXPECT_EQ(tried.size(), 13u);
    EXPECT_EQ(record.status, 5);
    EXPECT_FALSE(record.usable);
    EXPECT_TRUE(record.message.startsWith(QStringLiteral("Solver is repeatedly finding UNKNOWN results.<br><br>")));

    // Twenty-four spread over one search end it too.
    Finder spread;
    spread.reset(1.0, 0.01, false, 1.25, false);
    double a = 1.0;
    int unknowns = 0;
    // A locked outcome before each six unknowns breaks the run, so fourteen in a row are not
    // reached; four rounds bring the total to 24. The four locked outcomes also stay short of the
    // nine that end a search as locked.
    for (int round = 0; round < 10 && unknowns < 24; ++round) {
        record = spread.stepRecord(a, 0.0, locked);
        a = record.estimate;
        for (int i = 0; i < 6 && unknowns < 24; ++i, ++unknowns)
            record = spread.stepRecord(a, 0.0, unknown);
    }
    EXPECT_EQ(record.status, 5);
}

// An outcome that contradicts the bracket is recovered from, not believed.
TEST_F(FOSFinderTest, ContradictingOutcomeIsARecoveryStep)
{
    finder.stepRecord(1.0, 0.0, unstable);
    finder.stepRecord(2.0, 0.0, locked); // a locked upper end, given out of turn
    // Secures the premise of the test: the upper end is locked, the reverse of a consistent run.
    // The solved outcome between the two ends then keeps the search going with status 0 instead of
    // ending it.
    ASSERT_EQ(finder.high().kind, locked);
    const eng::StrengthStatus record = finder.stepRecord(1.5, 0.8, solved);
    EXPECT_TRUE(record.continues);
    EXPECT_EQ(record.status, 0);
    EXPECT_TRUE(record.searching);
}

TEST_F(FOSFinderTest, BadTargetAndToleranceAreCorrectedAndTold)
{
    // The negative target is replaced by 1, not by its absolute value 2.
    finder.reset(-2.0, 0.01, false, 1.25, false);
    EXPECT_EQ(finder.target(), 1.0);
    ASSERT_EQ(application->lines.size(), 1);
    EXPECT_TRUE(application->lines.front().contains(QStringLiteral("Negative target load factor specified.")));
    // The bounds 0 and 1 are themselves refused and fall back to 0.01. Clearing the lines in each
    // round keeps the expected count at one.
    for (double tolerance : {0.0, 1.0}) {
        application->lines.clear();
        finder.reset(1.0, tolerance, false, 1.25, false);
        EXPECT_EQ(finder.tolerance(), 0.01);
        ASSERT_EQ(application->lines.size(), 1);
        EXPECT_TRUE(application->lines.front().contains(QStringLiteral("outside the range 0-100%")));
    }
}

TEST_F(FOSFinderTest, BracketsAConsistentRunNeverMakesAreErrors)
{
    const struct {
        int low;
        int high;
        int code;
    } cases[] = {{unstable, solved, 1033}, {solved, locked, 1032}, {locked, locked, 1031}};
    // The bracket from 1 to 1.005 is narrower than the tolerance of 0.01, so it is the kinds of
    // its ends that make the report throw.
    for (const auto& c : cases) {
        finder.setBrackets({1.0, 1.0, true, c.low}, {1.005, 1.0, true, c.high});
        bool usable = false;
        double proposal = 1.002;
        int code = -1;
        QString message;
        try {
            finder.bracketReport(1.0, solved, usable, proposal, code, message);
            // Reached only when nothing was thrown. It records the failure without leaving the
            // test, so the other cases still run.
            ADD_FAILURE() << c.code;
        } catch (const clf::Exception& exception) {
            EXPECT_EQ(exception.code(), c.code);
        }
    }
}

TEST(UltGcd, HalvesAndSubtracts)
{
    // Zero and n give n, in either order, and two zeros give 0. 12 and 18 share 2 * 3, 48 and 36
    // share 4 * 3, and 7 and 13 have only 1 in common.
    const int cases[][3] = {{0, 5, 5}, {5, 0, 5}, {12, 18, 6}, {7, 13, 1}, {0, 0, 0}, {48, 36, 12}};
    for (const auto& c : cases)
        EXPECT_EQ(ult::gcd(c[0], c[1]), c[2]) << c[0] << " " << c[1];
}

} // namespace
