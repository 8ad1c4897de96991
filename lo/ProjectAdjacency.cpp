// Which vertex zones an internal boundary joins: the chain builder of the
// void perimeters learns from it which vertices are linked through the
// interior of the slab.
#include "lo/Project.h"

#include <map>
#include <utility>

namespace lo {

eng::ZoneAdjacency Project::zoneAdjacency() const
{
    std::map<eng::Zone*, std::pair<eng::Zone*, eng::Zone*>, eng::ZoneKeyOrder> ends;
    const Container<clf::Part>* list = parts();
    for (int i = 0; list && i < list->count(); ++i) {
        auto* vertex = dynamic_cast<Zone*>(list->at(i));
        const BaseContainer<clf::Part>* bodies = vertex && vertex->isVertex() ? vertex->adjacentBodies() : nullptr;
        for (int k = 0; bodies && k < bodies->count(); ++k) {
            auto* boundary = dynamic_cast<Zone*>(bodies->at(k));
            if (!boundary || !boundary->isInternalBoundary())
                continue;
            auto entry = ends.find(boundary);
            if (entry == ends.end())
                ends.emplace(boundary, std::make_pair(vertex, nullptr));
            else
                entry->second.second = vertex;
        }
    }
    eng::ZoneAdjacency result;
    for (const auto& entry : ends) {
        eng::Zone* first = entry.second.first;
        eng::Zone* second = entry.second.second;
        // A boundary known at one end only joins nothing: the chain builder
        // must never be handed an empty vertex.
        if (!second || second == first)
            continue;
        result.emplace(first, second);
        result.emplace(second, first);
    }
    return result;
}

} // namespace lo
