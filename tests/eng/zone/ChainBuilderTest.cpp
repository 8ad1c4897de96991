/*
 * Checks the builder that links nodes through the edges they share. Callers first add each node
 * with its edges, then ask one question: whether a drawing has a chain closing on itself, or which
 * closed chains its links form. The perimeter tests use zones as both nodes and edges, and each
 * resulting chain is given a kind that depends on where its neighbours lie. Links wait in the
 * builder until a search uses them, so the tests watch the pending count as well as the chains.
 * Errors go to standard output, which the fixture captures.
 */
#include "ZoneFixture.h"

#include "eng/ChainBuilder.h"

#include <functional>
#include <stdexcept>
#include <string>

namespace {

// The drawing import's use: end points and lines of a drawing.
struct End {
};
struct Wire {
};

TEST(ChainBuilder, SelfClosingChainsOfADrawing)
{
    End t, j, n1, n2, k, c, d;
    Wire a, b, p, q, r, tail, loop, other;
    using Ends = std::vector<std::pair<End*, std::vector<Wire*>>>;
    // In the third case, leaving j by p leads through n1, r and n2 and back to j by q, so the
    // answer is true. A loop whose points all have two lines gives false, because no junction
    // starts it, and so do two loops that share a four-line junction. With one loop and two tails
    // on that junction the answer is true again. A line that no second point lists counts as
    // closing when it hangs on a junction.
    const struct {
        const char* what;
        Ends ends;
        bool closes;
    } cases[] = {
        {"nothing added", {}, false},
        {"a closed loop of two-line points",
         {{&j, {&a, &b}}, {&n1, {&b, &p}}, {&n2, {&p, &q}}, {&k, {&q, &a}}}, false},
        {"a loop hanging on a three-line junction",
         {{&t, {&tail}}, {&j, {&tail, &p, &q}}, {&n1, {&p, &r}}, {&n2, {&r, &q}}}, true},
        {"two loops through a four-line junction",
         {{&j, {&a, &b, &p, &q}}, {&n1, {&a, &b}}, {&n2, {&p, &q}}}, false},
        {"one loop on a four-line junction, two tails",
         {{&j, {&a, &b, &p, &q}}, {&n1, {&a, &b}}, {&c, {&p}}, {&d, {&q}}}, true},
        {"a point given one line twice", {{&j, {&loop, &loop}}}, true},
        {"a line listed only by its junction", {{&j, {&a, &b, &other}}, {&c, {&a}}, {&d, {&b}}}, true},
        {"an open run of lines", {{&c, {&a}}, {&j, {&a, &b}}, {&d, {&b}}}, false},
        {"null lines are no lines", {{&j, {&a, nullptr, &b}}, {&n1, {&b, &a}}}, false},
    };
    for (const auto& c : cases) {
        // The addresses are reused by the cases, so a shared builder would join ends from
        // different drawings.
        eng::ChainBuilder<End, Wire> builder;
        for (const auto& end : c.ends)
            builder.add(end.first, end.second);
        EXPECT_EQ(builder.hasSelfClosingChain(), c.closes) << c.what;
        // The count is read after the question has been asked and is zero in each case: asking
        // uses the links up, whatever the answer.
        EXPECT_EQ(builder.numberOfPendingLinks(), 0u) << c.what;
    }
}

class ChainBuilderTest : public ZoneTest
{
protected:
    // A void perimeter through the corners, its vertices in order and the
    // free boundary from each corner to the next.
    struct Perimeter {
        // vertices[i] and edges[i] belong together: edge i runs from corner i to corner i + 1, and
        // the last edge returns to corner 0.
        std::vector<eng::Zone*> vertices;
        std::vector<eng::Zone*> edges;
        // The edges at corner i: the one arriving, then the one leaving.
        std::vector<eng::Zone*> at(std::size_t i) const
        {
            // The size is added before 1 is taken away because the index is unsigned. For corner 0
            // of a square this gives (0 + 4 - 1) % 4 = 3, the edge that closes the perimeter.
            return {edges[(i + edges.size() - 1) % edges.size()], edges[i]};
        }
    };

    Perimeter perimeter(std::initializer_list<std::pair<double, double>> corners)
    {
        Perimeter result;
        const std::vector<std::pair<double, double>> points(corners);
        for (const auto& c : points)
            result.vertices.push_back(vertexAt(c.first, c.second));
        for (std::size_t i = 0; i < points.size(); ++i) {
            const auto& from = points[i];
            const auto& to = points[(i + 1) % points.size()];
            result.edges.push_back(lineZone(from.first, from.second, to.first, to.second));
        }
        return result;
    }

    // Adds the corners in order, each with its arriving edge first, so that successive links match
    // without being turned round.
    static void addAll(eng::ChainBuilder<eng::Zone, eng::Zone>& builder, const Perimeter& perimeter)
    {
        for (std::size_t i = 0; i < perimeter.vertices.size(); ++i)
            builder.add(perimeter.vertices[i], perimeter.at(i));
    }

    // The chains, and the internal-error lines written meanwhile.
    std::vector<eng::Chain<eng::Zone, eng::Zone>> generate(eng::ChainBuilder<eng::Zone, eng::Zone>& builder,
                                                          const std::map<eng::Zone*, eng::Zone*>& neighbours,
                                                          std::string& errors)
    {
        // Taken before the call, because classifying a chain draws a temporary outline that enters
        // this global list. An equal size afterwards shows that nothing was left behind.
        const std::size_t live = clf::List::instance().size();
        testing::internal::CaptureStdout();
        auto chains = builder.generateCloseChains(neighbours);
        errors = testing::internal::GetCapturedStdout();
        // The outline drawn to classify a chain is gone again.
        EXPECT_EQ(clf::List::instance().size(), live);
        return chains;
    }
};

TEST_F(ChainBuilderTest, ASquareVoidIsOneClosedChain)
{
    const Perimeter square = perimeter({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
    eng::ChainBuilder<eng::Zone, eng::Zone> builder;
    addAll(builder, square);
    std::string errors;
    const auto chains = generate(builder, {}, errors);
    EXPECT_TRUE(errors.empty()) << errors;
    ASSERT_EQ(chains.size(), 1u);
    const auto& chain = chains[0];
    ASSERT_EQ(chain.size(), 4u);
    EXPECT_EQ(chain.kind, 1);
    for (unsigned int i = 0; i < 4; ++i) {
        EXPECT_EQ(chain.node(i), square.vertices[i]) << i;
        EXPECT_EQ(chain.degree(i), 2) << i;
        // element(i) is the edge leading from node i to the next node, so it must equal the edge
        // by which the next link is entered. The remainder makes the last node compare with the
        // first.
        EXPECT_EQ(chain.element(i), chain.links[(i + 1) % 4].entryEnd()) << i;
    }
    EXPECT_EQ(builder.numberOfPendingLinks(), 0u);
    // Index 4 is one past the end of a four-node chain. The three accessors check their index and
    // throw, so a caller need not fear a stray read.
    for (auto accessor : {0, 1, 2}) {
        EXPECT_THROW(
            {
                if (accessor == 0)
                    chain.node(4);
                else if (accessor == 1)
                    chain.element(4);
                else
                    chain.degree(4);
            },
            std::out_of_range)
            << accessor;
    }
}

TEST_F(ChainBuilderTest, ALinkMatchedBackwardsIsStoredReversed)
{
    const Perimeter square = perimeter({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
    eng::ChainBuilder<eng::Zone, eng::Zone> builder;
    builder.add(square.vertices[0], square.at(0));
    // Given leaving edge first.
    builder.add(square.vertices[1], {square.edges[1], square.edges[0]});
    builder.add(square.vertices[2], square.at(2));
    builder.add(square.vertices[3], square.at(3));
    std::string errors;
    const auto chains = generate(builder, {}, errors);
    ASSERT_EQ(chains.size(), 1u);
    ASSERT_EQ(chains[0].size(), 4u);
    EXPECT_FALSE(chains[0].links[0].reversed);
    EXPECT_TRUE(chains[0].links[1].reversed);
    // In a reversed link the way out is its first edge, here edges[1], which leads on to corner 2
    // as before. The walk is the same as for a square added in the usual order.
    EXPECT_EQ(chains[0].element(1), chains[0].links[1].first);
    EXPECT_EQ(chains[0].element(1), square.edges[1]);
    EXPECT_EQ(chains[0].node(2), square.vertices[2]);
}

TEST_F(ChainBuilderTest, TwoVoidsGiveTwoChainsInTheOrderOfAdding)
{
    const Perimeter first = perimeter({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
    const Perimeter second = perimeter({{10, 0}, {12, 0}, {12, 2}, {10, 2}});
    eng::ChainBuilder<eng::Zone, eng::Zone> builder;
    // The second perimeter's third corner comes first of its own.
    builder.add(first.vertices[0], first.at(0));
    // Added between corners of the first perimeter, to show that links are matched by shared edges
    // and not by their place in the sequence.
    builder.add(second.vertices[2], second.at(2));
    for (std::size_t i : {1, 2, 3})
        builder.add(first.vertices[i], first.at(i));
    for (std::size_t i : {0, 1, 3})
        builder.add(second.vertices[i], second.at(i));
    std::string errors;
    const auto chains = generate(builder, {}, errors);
    ASSERT_EQ(chains.size(), 2u);
    EXPECT_EQ(chains[0].node(0), first.vertices[0]);
    // A chain begins at the earliest link added that no previous chain has used, so the second one
    // starts at the third corner of its perimeter.
    EXPECT_EQ(chains[1].node(0), second.vertices[2]);
    EXPECT_EQ(chains[1].size(), 4u);
}

TEST_F(ChainBuilderTest, NeighboursOffThePerimeterDecideItsKind)
{
    const Perimeter square = perimeter({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
    // The square spans 0 to 4 in both directions: (2, 2) is its middle, (-5, 0) lies beyond its
    // left side and (2, 0) sits on its bottom edge. The zone from newZone() has no vertex position
    // to test.
    eng::Zone* inside = vertexAt(2, 2);
    eng::Zone* outside = vertexAt(-5, 0);
    eng::Zone* onOutline = vertexAt(2, 0);
    eng::Zone* noVertex = newZone();
    eng::Zone* corner = square.vertices[0];
    // Each map leads from a corner to the far end of an internal boundary. The kind is 1 unless a
    // far end lies outside or on the outline, and a single such end is enough for 2 even when
    // another is inside. Far ends that are null or are themselves corners do not count, nor do
    // keys that are not on the perimeter. A far end without a vertex gives 2 and writes an error.
    const struct {
        const char* what;
        std::map<eng::Zone*, eng::Zone*> neighbours;
        int kind;
        bool error;
    } cases[] = {
        {"no internal boundary", {}, 1, false},
        {"far end inside", {{corner, inside}}, 1, false},
        {"far end outside", {{corner, outside}}, 2, false},
        {"one inside, one outside", {{corner, inside}, {square.vertices[2], outside}}, 2, false},
        {"far end on the outline", {{corner, onOutline}}, 2, false},
        {"far end on the perimeter itself", {{corner, square.vertices[2]}}, 1, false},
        {"a null far end", {{corner, nullptr}}, 1, false},
        {"a far end that is no vertex zone", {{corner, noVertex}}, 2, true},
        {"a key off the perimeter", {{outside, inside}}, 1, false},
    };
    for (const auto& c : cases) {
        eng::ChainBuilder<eng::Zone, eng::Zone> builder;
        addAll(builder, square);
        std::string errors;
        const auto chains = generate(builder, c.neighbours, errors);
        ASSERT_EQ(chains.size(), 1u) << c.what;
        EXPECT_EQ(chains[0].kind, c.kind) << c.what;
        EXPECT_EQ(errors.find("clf::Error") != std::string::npos, c.error) << c.what << errors;
    }

    // The project's map keeps its own order.
    const std::map<eng::Zone*, eng::Zone*, std::greater<eng::Zone*>> reordered{{corner, inside},
                                                                             {square.vertices[2], outside}};
    eng::ChainBuilder<eng::Zone, eng::Zone> builder;
    addAll(builder, square);
    // Called directly because the fixture's helper accepts just the default map order, while the
    // builder also takes a map with its own comparison.
    const auto chains = builder.generateCloseChains(reordered);
    ASSERT_EQ(chains.size(), 1u);
    EXPECT_EQ(chains[0].kind, 2);
}

TEST_F(ChainBuilderTest, ANodeThatIsNoVertexZoneMakesKindTwo)
{
    Perimeter square = perimeter({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
    // Replaced after the edges were made, so the corners still share them. The chain closes with
    // four nodes as usual, which shows that linking looks at the edges and that the vertex matters
    // just for the kind.
    square.vertices[1] = newZone();
    eng::ChainBuilder<eng::Zone, eng::Zone> builder;
    addAll(builder, square);
    std::string errors;
    const auto chains = generate(builder, {}, errors);
    ASSERT_EQ(chains.size(), 1u);
    EXPECT_EQ(chains[0].size(), 4u);
    EXPECT_EQ(chains[0].kind, 2);
    // One line for the chain.
    EXPECT_EQ(errors.find("clf::Error"), errors.rfind("clf::Error"));
    EXPECT_NE(errors.find("clf::Error"), std::string::npos);
}

TEST_F(ChainBuilderTest, NodesWithOneOrThreeEdgesStopTheSearch)
{
    const Perimeter square = perimeter({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
    // A third edge at the first corner, leading away from the square.
    eng::Zone* spur = lineZone(0, 0, -1, -1);
    // The other three corners add one link each. An edge count of zero adds none, so 3 are
    // pending; one edge adds a link and makes 4; three edges add three and make 6. Null edges are
    // dropped before counting, so two of them equal no edges.
    const struct {
        const char* what;
        std::vector<eng::Zone*> atFirst;
        bool chainable;
        std::size_t pending;
    } cases[] = {
        {"no edges", {}, true, 3},
        {"one edge", {square.edges[0]}, false, 4},
        {"three edges", {square.edges[3], square.edges[0], spur}, false, 6},
        {"null edges only", {nullptr, nullptr}, true, 3},
    };
    for (const auto& c : cases) {
        eng::ChainBuilder<eng::Zone, eng::Zone> builder;
        builder.add(square.vertices[0], c.atFirst);
        for (std::size_t i : {1, 2, 3})
            builder.add(square.vertices[i], square.at(i));
        EXPECT_EQ(builder.isChainable(), c.chainable) << c.what;
        EXPECT_EQ(builder.numberOfPendingLinks(), c.pending) << c.what;
        std::string errors;
        const auto chains = generate(builder, {}, errors);
        const bool written =
            errors.find("You have more than two void perimeters connected at the same point") != std::string::npos;
        EXPECT_EQ(written, !c.chainable) << c.what;
        if (!c.chainable) {
            EXPECT_TRUE(chains.empty()) << c.what;
            // A refused search leaves the links where they were, so the count is the same as
            // before the call.
            EXPECT_EQ(builder.numberOfPendingLinks(), c.pending) << c.what;
        } else {
            // The first corner gave no link, yet the other three are still joined through their
            // shared edges and come back as one chain.
            EXPECT_EQ(chains.size(), 1u) << c.what;
        }
    }

    eng::ChainBuilder<eng::Zone, eng::Zone> empty;
    std::string errors;
    EXPECT_TRUE(generate(empty, {}, errors).empty());
    EXPECT_TRUE(errors.empty());
    eng::ChainBuilder<eng::Zone, eng::Zone> nullNode;
    // Both edges are valid here, so it is the null node alone that makes the builder ignore the
    // call.
    nullNode.add(nullptr, square.at(0));
    EXPECT_EQ(nullNode.numberOfPendingLinks(), 0u);
}

} // namespace
