/*
 * Orders the free boundary lines of an evolution step end to end and collapses the loops where
 * that boundary crosses itself. evolveStep links first and repairs second; both work on the list
 * behind boundaryChain(), and the repair relies on its order. If linking throws, the repair does
 * not run. Merging points can remove lines while records still point to them, so end points are
 * read through the record's methods.
 */
#include "lo/BoundaryChain.h"

#include "lo/CurrentProject.h"
#include "lo/Project.h"
#include "lo/Zone.h"

#include "obj/GeometryManager.h"
#include "shape/Line.h"
#include "shape/Point.h"
#include "shape/StraightLine.h"

#include "clfbase/Exception.h"
#include "kernel/Application.h"
#include "kernelObj/List.h"

#include <QCoreApplication>

namespace lo {

namespace {

// Code of clf::Line::check for two segments crossing inside both.
constexpr int crossingInsideBoth = 8;

QString tr(const char* text) { return QCoreApplication::translate("lo::BoundaryChain", text); }

} // namespace

bool BoundaryChainRecord::lineExists() const
{
    // The pointer may outlive its line, so it is looked up in the list before anything is called
    // on it; key 0 means the line is gone.
    return line && clf::List::instance().keyOf(line) != 0;
}

clf::Point* BoundaryChainRecord::firstPoint() const
{
    if (!lineExists())
        return nullptr;
    return reversed ? line->lastPoint() : line->firstPoint();
}

clf::Point* BoundaryChainRecord::lastPoint() const
{
    if (!lineExists())
        return nullptr;
    return reversed ? line->firstPoint() : line->lastPoint();
}

std::vector<BoundaryChainRecord>& boundaryChain()
{
    static std::vector<BoundaryChainRecord> chain;
    return chain;
}

void evolveStep(EvolvingNodeList& list)
{
    Q_UNUSED(list)
    if (clf::GeometryManager* manager = clf::GeometryManager::existing())
        manager->clearSplitHistory();
    linkExternalBoundaries();
    repairBoundaryOverlaps();
}

void linkExternalBoundaries()
{
    boundaryChain().clear();
    Project* project = currentProject();
    std::vector<BoundaryChainRecord> working;
    const Container<clf::Part>* parts = project ? project->parts() : nullptr;
    for (int i = 0; parts && i < parts->count(); ++i) {
        auto* zone = dynamic_cast<Zone*>(parts->at(i));
        if (!zone || !zone->isFreeBoundary())
            continue;
        const std::vector<clf::Shape*> shapes = zone->regionShapes();
        auto* line = shapes.empty() ? nullptr : dynamic_cast<clf::Line*>(shapes.front());
        // A boundary without a line has nothing to link.
        if (!line || !line->firstPoint() || !line->lastPoint())
            continue;
        BoundaryChainRecord record;
        record.zone = zone;
        record.line = line;
        record.straight = dynamic_cast<clf::StraightLine*>(line) != nullptr;
        working.push_back(record);
    }
    const std::size_t count = working.size();
    // Each pass links at most one record and then starts over, because erase invalidates the
    // iterator and a record skipped earlier may fit now. With A, C, B in zone order, the passes
    // take A, then B, then C. A pass that links nothing means later ones cannot either.
    for (std::size_t pass = 0; pass < count; ++pass)
        for (auto it = working.begin(); it != working.end(); ++it)
            if (appendToBoundaryChain(*it)) {
                working.erase(it);
                break;
            }
    if (!working.empty())
        throw clf::Exception(tr("There is/are %1 external boundaries unlinked!")
                                 .arg(working.size())
                                 .toUtf8()
                                 .constData());
}

bool appendToBoundaryChain(BoundaryChainRecord record)
{
    std::vector<BoundaryChainRecord>& chain = boundaryChain();
    // The first record fixes the chain's start and direction; later ones are added only at the
    // back.
    if (chain.empty()) {
        chain.push_back(record);
        return true;
    }
    const clf::Point* end = chain.back().lastPoint();
    const clf::Point* first = record.firstPoint();
    const clf::Point* last = record.lastPoint();
    if (!end || !first || !last)
        return false;
    // Compares positions rather than pointers, so two separate point objects in the same place
    // still link.
    const geometry::Point& q = *end;
    if (static_cast<const geometry::Point&>(*first) == q) {
        chain.push_back(record);
        return true;
    }
    if (static_cast<const geometry::Point&>(*last) == q) {
        // Flipping the flag swaps the record's ends. If the chain ends at (5,0) and the line runs
        // from (9,0) to (5,0), the chain's next end is (9,0).
        record.reversed = !record.reversed;
        chain.push_back(record);
        return true;
    }
    return false;
}

void repairBoundaryOverlaps()
{
    clf::Application* application = clf::Application::existing();
    if (Project* project = currentProject())
        project->setLocked(false);
    clf::GeometryManager* manager = clf::GeometryManager::instance();
    manager->logChanges = false;
    std::vector<BoundaryChainRecord>& chain = boundaryChain();
    try {
        for (std::size_t i = 2; i < chain.size(); ++i) {
            const std::size_t first = i + 1 == chain.size() ? 1 : 0;
            for (std::size_t j = first; j + 2 <= i; ++j) {
                if (chain[j].handled)
                    continue;
                // Arcs and polylines link by their ends but are not tested.
                if (!chain[j].straight || !chain[i].straight || !chain[j].lineExists() || !chain[i].lineExists())
                    continue;
                geometry::Point crossing;
                if (chain[j].line->check(*chain[i].line, crossing) != crossingInsideBoth)
                    continue;
                // Line i now starts at the crossing, and so does the end of line i - 1 where the
                // two share that point.
                if (clf::Point* moved = chain[i].firstPoint()) {
                    moved->setCoordinates(crossing.x(), crossing.y(), crossing.z());
                    moved->updateViewer();
                }
                // Line j may go with the first merge; its first point stays.
                clf::Point* keep = chain[j].firstPoint();
                for (std::size_t k = j; k + 2 <= i; ++k) {
                    chain[k].handled = true;
                    bool merged = false;
                    try {
                        // Read anew in each round, since the previous merge may have replaced it;
                        // null when the line is gone, which counts as not merged.
                        clf::Point* remove = chain[k].lastPoint();
                        merged = keep && remove && (keep == remove || manager->mergePoints(keep, remove));
                    } catch (...) {
                        // A failed merge is reported and the remaining points are still tried;
                        // other exceptions end the whole repair.
                        merged = false;
                    }
                    if (!merged && application)
                        application->output(tr("Could not merge two points"));
                    manager->deletePending();
                }
            }
        }
    } catch (const clf::Exception& exception) {
        if (application)
            application->messageBox(tr("Could not fix boundaries overlap after evolving due to %1")
                                        .arg(QString::fromUtf8(exception.message())),
                                    clf::Application::Critical, clf::Application::Ok);
    } catch (...) {
        if (application)
            application->messageBox(tr("Could not fix boundaries overlap after evolving due to complex geometry!"),
                                    clf::Application::Critical, clf::Application::Ok);
    }
    // Reached after a failure as well, because both handlers fall through to here.
    manager->logChanges = true;
    manager->validate();
}

} // namespace lo
