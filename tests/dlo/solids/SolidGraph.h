#pragma once

// Line graphs of active discontinuities for the solid tests: each line is a
// line contact on points the graph owns (a fresh point per end, so that
// coincident ends of different lines are different objects, as the
// calculation points of two zones can be).
#include "dlo/LineContact.h"
#include "dlo/LineContactList.h"
#include "dlo/Solid.h"

#include "geometry/Point.h"
#include "geometry/Transformation.h"

#include <gtest/gtest.h>

#include <QString>

#include <memory>
#include <vector>

namespace solidtest {

struct Motions {
    const clf::Transformation* transformation = nullptr;
    const clf::Transformation* discontinuityTransformation = nullptr;
    const clf::Transformation* potentialTransformation = nullptr;
};

inline clf::Transformation* copied(const clf::Transformation* t)
{
    return t ? new clf::Transformation(*t) : nullptr;
}

class Graph {
public:
    // Deletes the faces the list made (they have no container here) before
    // the list, then the points.
    ~Graph()
    {
        if (list) {
            const std::vector<dlo::Solid*> faces = list->polygons();
            for (dlo::Solid* face : faces)
                delete face;
        }
        list.reset();
    }

    geometry::Point* point(double x, double y)
    {
        points_.push_back(std::make_unique<geometry::Point>(x, y, 0.0));
        return points_.back().get();
    }
    dlo::LineContact* line(double x1, double y1, double x2, double y2, const Motions& motions = {})
    {
        auto* contact = new dlo::LineContact(point(x1, y1), point(x2, y2), copied(motions.transformation),
                                             copied(motions.discontinuityTransformation),
                                             copied(motions.potentialTransformation), nullptr);
        lines.push_back(contact);
        return contact;
    }
    // The four sides of the axis-aligned square from (x, y) with side s.
    void square(double x, double y, double s, const Motions& motions = {})
    {
        line(x, y, x + s, y, motions);
        line(x + s, y, x + s, y + s, motions);
        line(x + s, y + s, x, y + s, motions);
        line(x, y + s, x, y, motions);
    }
    // The list over the lines, traced, assigned, checked and grounded.
    dlo::LineContactList& build(bool ground = true)
    {
        list = std::make_unique<dlo::LineContactList>(lines);
        list->findPolygonAntiClockWise(nullptr, nullptr);
        list->assignSolids();
        list->verifyLineContactSolids();
        if (ground)
            list->fixOuterSolids();
        return *list;
    }
    std::vector<dlo::Solid*> faces(bool bounded) const
    {
        std::vector<dlo::Solid*> found;
        for (dlo::Solid* face : list->polygons())
            if ((face->area() > 0.0) == bounded)
                found.push_back(face);
        return found;
    }

    std::vector<dlo::LineContact*> lines;
    std::unique_ptr<dlo::LineContactList> list;

private:
    std::vector<std::unique_ptr<geometry::Point>> points_;
};

// The internal-error lines an action writes, one entry per line.
template <class Action>
QStringList errorLines(Action action)
{
    testing::internal::CaptureStdout();
    action();
    const QString text = QString::fromStdString(testing::internal::GetCapturedStdout());
    QStringList lines;
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        if (line.startsWith(QStringLiteral("clf::Error: ")))
            lines << line.mid(12).section(QStringLiteral(" in function "), 0, 0);
    return lines;
}

} // namespace solidtest
