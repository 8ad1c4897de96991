#pragma once

#include <algorithm>
#include <iterator>
#include <list>
#include <map>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

namespace eng {

class Zone;

// One node of a chain with the elements it was given; nothing is owned.
// A two-ended link carries two elements, an open link one.
template <class Node, class Element>
struct ChainLink {
    Node* node = nullptr;
    Element* first = nullptr;
    Element* second = nullptr;
    // Walked from second to first.
    bool reversed = false;
    // How many elements the node was given.
    int degree = 0;

    bool isTwoEnded() const { return first && second; }
    Element* entryEnd() const
    {
        if (!isTwoEnded())
            return first ? first : second;
        return reversed ? second : first;
    }
    Element* exitEnd() const
    {
        if (!isTwoEnded())
            return first ? first : second;
        return reversed ? first : second;
    }
};

// A run of links in walk order, each link's exit end the next one's entry
// end. kind: 0 unclassified; for void perimeters 1 when every neighbour
// off the chain lies inside it, 2 otherwise.
template <class Node, class Element>
struct Chain {
    std::vector<ChainLink<Node, Element>> links;
    int kind = 0;

    std::size_t size() const { return links.size(); }
    Node* node(unsigned int index) const { return link(index).node; }
    // The link's exit end.
    Element* element(unsigned int index) const { return link(index).exitEnd(); }
    int degree(unsigned int index) const { return link(index).degree; }

private:
    const ChainLink<Node, Element>& link(unsigned int index) const
    {
        if (index >= links.size())
            throw std::out_of_range("invalid vector<T> subscript");
        return links[index];
    }
};

// Kind 1 or 2 of a closed chain of vertex zones against the zone-adjacency
// map (see Chain). A node or tested neighbour that is no vertex zone makes
// kind 2 with an internal-error line; a null neighbour is passed over.
int classifyVoidChain(const std::vector<Zone*>& nodes, const std::map<Zone*, Zone*>& neighbours);

// Joins nodes into chains, each node sharing an element with the next. The
// void-perimeter search chains vertex zones over their free boundaries; the
// drawing import asks whether a loop of lines closes on a junction. Made on
// the stack, filled by add, asked once through one of the two operations
// (which consume the pending links), then dropped.
template <class Node, class Element>
class ChainBuilder {
public:
    using Link = ChainLink<Node, Element>;
    using Result = Chain<Node, Element>;

    // The node with its elements in the caller's order. None gives nothing;
    // two give one two-ended link; one or three and more give an open link
    // each and make the builder unchainable. Null elements are no elements,
    // and a null node adds nothing.
    void add(Node* node, const std::vector<Element*>& elements)
    {
        if (!node)
            return;
        std::vector<Element*> given;
        for (Element* element : elements)
            if (element)
                given.push_back(element);
        const int degree = static_cast<int>(given.size());
        if (degree == 2) {
            pend(Link{node, given[0], given[1], false, degree});
            return;
        }
        for (Element* element : given)
            pend(Link{node, element, nullptr, false, degree});
        if (degree != 0)
            chainable_ = false;
    }

    // Every closed chain, classified against the neighbour map (node to
    // node, in any order: the project's zone adjacency). An unchainable
    // builder answers none with an internal-error line and keeps its
    // pending links. Instantiated for zones only.
    template <class NeighbourMap>
    std::vector<Result> generateCloseChains(const NeighbourMap& neighbours);

    // Whether a chain comes back to the node where it started, as a loop
    // hanging on a junction does.
    bool hasSelfClosingChain()
    {
        std::vector<Result> chains;
        while (!pending_.empty()) {
            auto start = pending_.begin();
            for (auto link = pending_.begin(); link != pending_.end(); ++link)
                if (!link->isTwoEnded()) {
                    start = link;
                    break;
                }
            chains.push_back(walkFrom(start));
        }
        int selfClosing = 0;
        for (const Result& chain : chains) {
            if (chain.links.front().node != chain.links.back().node)
                continue;
            ++selfClosing;
            int excess = 0;
            for (std::size_t i = 0; i + 1 < chain.links.size(); ++i)
                excess += chain.links[i].degree - 2;
            if (excess == 0 || excess == 1)
                return true;
        }
        return selfClosing == 1;
    }

    bool isChainable() const { return chainable_; }
    std::size_t numberOfPendingLinks() const { return pending_.size(); }

private:
    // The chain from the start link on: each step takes the first pending
    // link that continues it (backwards if need be) until none does or an
    // open link was taken. The start link is not entered again, so a loop
    // is walked once around.
    Result walkFrom(typename std::list<Link>::iterator start)
    {
        Result chain;
        chain.links.push_back(*start);
        take(start);
        for (;;) {
            Element* exit = chain.links.back().exitEnd();
            // The pending links holding the element, the first pending one
            // taken: a search of the whole list per step made a chain of n
            // links cost n².
            const auto holding = byElement_.find(exit);
            if (holding == byElement_.end() || holding->second.empty())
                return chain;
            const auto first = std::min_element(holding->second.begin(), holding->second.end(),
                                                [](const auto& a, const auto& b) { return a.first < b.first; });
            const auto next = first->second;
            Link link = *next;
            link.reversed = exit != next->entryEnd();
            take(next);
            chain.links.push_back(link);
            if (!link.isTwoEnded())
                return chain;
        }
    }

    using Place = typename std::list<Link>::iterator;
    void pend(const Link& link)
    {
        pending_.push_back(link);
        const Place place = std::prev(pending_.end());
        for (Element* element : {link.first, link.second}) {
            if (!element)
                continue;
            auto& places = byElement_[element];
            if (places.empty() || places.back().second != place)
                places.emplace_back(added_, place);
        }
        ++added_;
    }
    void take(Place place)
    {
        for (Element* element : {place->first, place->second}) {
            const auto holding = byElement_.find(element);
            if (holding == byElement_.end())
                continue;
            auto& places = holding->second;
            places.erase(std::remove_if(places.begin(), places.end(),
                                        [place](const auto& entry) { return entry.second == place; }),
                         places.end());
        }
        pending_.erase(place);
    }

    std::list<Link> pending_;
    // For every element the pending links holding it, with the order in
    // which they were added.
    std::unordered_map<Element*, std::vector<std::pair<std::size_t, Place>>> byElement_;
    std::size_t added_ = 0;
    bool chainable_ = true;
};

} // namespace eng

#include "clfbase/InternalError.h"

namespace eng {

template <class Node, class Element>
template <class NeighbourMap>
std::vector<Chain<Node, Element>> ChainBuilder<Node, Element>::generateCloseChains(const NeighbourMap& neighbours)
{
    std::vector<Result> chains;
    if (!chainable_) {
        clf::internalError(QStringLiteral("You have more than two void perimeters connected at the same point"),
                           "eng::ChainBuilder::generateCloseChains", __LINE__, __FILE__);
        return chains;
    }
    while (!pending_.empty())
        chains.push_back(walkFrom(pending_.begin()));
    const std::map<Zone*, Zone*> byZone(neighbours.begin(), neighbours.end());
    for (Result& chain : chains) {
        std::vector<Zone*> nodes;
        for (const Link& link : chain.links)
            nodes.push_back(link.node);
        chain.kind = classifyVoidChain(nodes, byZone);
    }
    return chains;
}

} // namespace eng
