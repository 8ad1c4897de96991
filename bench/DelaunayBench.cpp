// Times the Delaunay triangulation of scattered nodes through qhull, as the
// coloured grid runs it for values given at points: a fresh cloud of random
// nodes in a square, triangulated (and its faces rebuilt) several times.
//
// Usage: bench_cg [nodes] [runs]
#include "cg/DelaunayTriangulation.h"
#include "cg/Node.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

namespace {

class BenchNode : public cg::Node
{
public:
    BenchNode(double x, double y) : position_(x, y, 0.0) {}
    const geometry::Point& point() const override { return position_; }
    const geometry::Point& location() const override { return position_; }

private:
    geometry::Point position_;
};

} // namespace

int main(int argc, char** argv)
{
    const int count = argc > 1 ? std::atoi(argv[1]) : 3000;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 5;
    if (count < 1 || runs < 1) {
        std::fprintf(stderr, "usage: bench_cg [nodes >= 1] [runs >= 1]\n");
        return 2;
    }

    std::mt19937 random(1);
    std::uniform_real_distribution<double> coordinate(0.0, 10.0);
    std::vector<std::unique_ptr<BenchNode>> nodes;
    for (int i = 0; i < count; ++i)
        nodes.push_back(std::make_unique<BenchNode>(coordinate(random), coordinate(random)));

    cg::DelaunayTriangulation triangulation;
    double best = 1e30;
    double total = 0.0;
    for (int run = 0; run < runs; ++run) {
        triangulation.clearNodes();
        triangulation.reserveNodes(count);
        for (const auto& node : nodes)
            triangulation.addNode(node.get());
        const auto start = std::chrono::steady_clock::now();
        triangulation.triangulate();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        best = seconds < best ? seconds : best;
        total += seconds;
    }
    std::printf("%d nodes: %zu faces, best %.4f s, mean %.4f s over %d runs\n", count,
                triangulation.faces().size(), best, total / runs, runs);
    return 0;
}
