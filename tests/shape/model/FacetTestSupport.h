#pragma once

// Polygons over points filed in one part, and comparisons of their vertex
// cycles and of what the key registry holds.

#include "ShapeTestSupport.h"

#include "shape/Part.h"
#include "shape/Polygon.h"

#include <cmath>
#include <set>
#include <utility>
#include <vector>

namespace shapetest {

using XY = std::pair<double, double>;

class FacetTest : public ShapeTest {
protected:
    clf::Point* point(double x, double y, double z = 0)
    {
        auto* p = new clf::Point(x, y, z);
        part.addShape(p);
        return p;
    }
    // A closed polygon over new points, filed in the part; its edges are
    // found or made by the polygon.
    clf::Polygon* polygon(std::initializer_list<XY> corners)
    {
        std::vector<clf::Point*> points;
        for (const XY& c : corners)
            points.push_back(point(c.first, c.second));
        return polygon(points);
    }
    clf::Polygon* polygon(const std::vector<clf::Point*>& points)
    {
        auto* result = new clf::Polygon;
        for (clf::Point* p : points)
            result->addVertex(p);
        result->close();
        part.addShape(result);
        return result;
    }
    static std::vector<XY> cycle(const clf::Facet& facet)
    {
        std::vector<XY> list;
        for (const clf::Point* p : facet.points())
            list.emplace_back(p ? p->x() : 1e30, p ? p->y() : 1e30);
        return list;
    }
    // The same corners in the same turning order, from any start.
    static bool sameCycle(const clf::Facet& facet, const std::vector<XY>& expected)
    {
        const std::vector<XY> actual = cycle(facet);
        const std::size_t n = expected.size();
        if (actual.size() != n)
            return false;
        auto same = [](const XY& a, const XY& b) {
            return std::fabs(a.first - b.first) < 1e-9 && std::fabs(a.second - b.second) < 1e-9;
        };
        for (std::size_t start = 0; start < n; ++start) {
            bool all = true;
            for (std::size_t i = 0; i < n && all; ++i)
                all = same(actual[(start + i) % n], expected[i]);
            if (all)
                return true;
        }
        return false;
    }
    static std::string text(const std::vector<XY>& list)
    {
        std::string out;
        for (const XY& c : list)
            out += "(" + std::to_string(c.first) + "," + std::to_string(c.second) + ") ";
        return out;
    }
    // Every object in the key registry.
    static std::set<clf::Object*> registered()
    {
        std::set<clf::Object*> objects;
        const clf::List& list = clf::List::instance();
        for (int key = 0; key <= list.lastKey(); ++key)
            if (clf::Object* object = list.find(key))
                objects.insert(object);
        return objects;
    }
    // What a facet uses: itself, its vertices and its edges.
    static void addUsed(std::set<clf::Object*>& used, clf::Facet* facet)
    {
        used.insert(facet);
        for (clf::Point* p : facet->points())
            used.insert(p);
        for (clf::Line* l : facet->lines())
            used.insert(l);
    }

    clf::Part part;
};

} // namespace shapetest
