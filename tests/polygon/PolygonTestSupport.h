/*
 * Turns plain coordinates into polygon lines and runs them through the stages in order: events,
 * crossings, graph and loops, so a test can stop at the stage it checks.
 */
#pragma once

#include "polygon/Event.h"
#include "polygon/Graph.h"

#include <vector>

namespace polygontest {

inline polygon::Line line(double x0, double y0, double x1, double y1)
{
    return polygon::Line(polygon::Point(x0, y0), polygon::Point(x1, y1));
}

inline std::vector<polygon::Line> rectangle(double x0, double y0, double x1, double y1)
{
    // Each side starts where the one before ends, so the ring closes at (x0, y0).
    return {line(x0, y0, x1, y0), line(x1, y0, x1, y1), line(x1, y1, x0, y1), line(x0, y1, x0, y0)};
}

inline std::vector<polygon::Event> crossingsOf(const std::vector<polygon::Line>& lines)
{
    const polygon::Event sweep;
    return sweep.findCrossings(sweep.makeEvents(lines));
}

inline polygon::Graph graphOf(const std::vector<polygon::Line>& lines)
{
    return polygon::Graph().build(crossingsOf(lines));
}

inline std::vector<polygon::Graph::Loop> loopsOf(const std::vector<polygon::Line>& lines)
{
    return graphOf(lines).extractLoops();
}

} // namespace polygontest
