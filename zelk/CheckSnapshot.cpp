/*
 * Freezes what a violation check reads again and again: the constructor copies each node's term
 * values and row axes into a hash table and each solid's loads into a list, then makes itself the
 * snapshot that current() returns. From then on the look-ups only read, so parallel loops can
 * share it. The destructor puts back the snapshot that was current before, so nested ones must end
 * in reverse order. Nodes and zones are known by address alone and must outlive the snapshot.
 */
#include "zelk/CheckSnapshot.h"

#include "zelk/Project.h"
#include "zelk/Scenario.h"
#include "zelk/Zone.h"

#include "dlo/Project.h"
#include "lo/Node.h"
#include "lo/Project.h"
#include "ult/CalculationPoint.h"
#include "ult/Solver.h"

#include "eng/Iteration.h"
#include "eng/Load.h"
#include "eng/Solution.h"

#include <typeinfo>

namespace zelk {

namespace {

// One pointer for all threads, not one per thread: the workers of a parallel loop see the snapshot
// made by the thread that started them.
const CheckSnapshot* currentSnapshot = nullptr;

std::size_t hashOf(const lo::Node* node)
{
    // Fibonacci hashing of the address; its low bits are alignment.
    return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(node) >> 4) * 0x9E3779B97F4A7C15ull);
}

} // namespace

CheckSnapshot::CheckSnapshot(const clf::Project* project)
    : previous_(currentSnapshot)
{
    const std::vector<Zone*> zones = Project::productZones(project);
    std::size_t count = 0;
    for (const Zone* zone : zones)
        if (const Container<lo::Node>* nodes = zone->nodes())
            count += static_cast<std::size_t>(nodes->count());
    // A power of two, so that the mask can stand in for a modulo, and at least twice the count, so
    // that probing meets an empty slot. For 20 nodes the size goes 16, 32, 64 and the mask is 63.
    std::size_t size = 16;
    while (size < 2 * count)
        size *= 2;
    slots_.resize(size);
    mask_ = size - 1;
    for (const Zone* zone : zones)
        if (const Container<lo::Node>* nodes = zone->nodes())
            for (int i = 0; i < nodes->count(); ++i)
                if (const lo::Node* node = nodes->at(i); node && node->calculationPoint()) {
                    Slot& slot = slots_[slotOf(node)];
                    // A node listed by two zones finds its own slot filled the second time and is
                    // not read again.
                    if (slot.node)
                        continue;
                    slot.node = node;
                    readTermValues(*node, slot.values);
                    slot.frame = currentRowFrame(node);
                }

    const double upperBound = lastUpperBound();
    // Asked only where a load needs it, as the general path does.
    bool scenarioKnown = false;
    const Scenario* scenario = nullptr;
    for (Zone* zone : zones) {
        if (zone->kind() != 3)
            continue;
        if (!scenarioKnown && !zone->generatedLoads().empty()) {
            ult::Project* current = ult::Project::current();
            scenario = current ? dynamic_cast<const Scenario*>(current->currentLoadCase()) : nullptr;
            scenarioKnown = true;
        }
        SolidLoads loads;
        loads.zone = zone;
        // The solve scales a load by its own adequacy flag: measured at 1 in
        // a region whose flag is false, its lines stayed violated and the
        // sample ran to the iteration limit without an answer.
        loads.factor = upperBound;
        // A load of another scenario gets weight 0 instead of being left out, so that index i
        // means the same generated load in both vectors.
        for (const Zone::GeneratedLoad& entry : zone->generatedLoads()) {
            loads.weights.push_back(scenario && entry.scenario == scenario ? entry.value : 0.0);
            loads.adequacy.push_back(entry.load && entry.load->adequacy());
        }
        // zelk::Zone keeps dlo::Zone's evaluation; a subclass may not.
        if (typeid(*zone) == typeid(Zone)) {
            loads.direct = true;
            // The first function belongs to no generated load; without it, functions[i] goes with
            // generated load i.
            const std::vector<clf::ZoneLoadingFunction*>& functions = zone->loadingFunctions();
            if (!zone->evaluatesNoLoadingFunction())
                loads.functions.assign(functions.begin() + 1, functions.end());
        }
        solids_.emplace_back(zone, std::move(loads));
    }
    const lo::Project* layout = lo::Project::current();
    simplificationFactor_ = layout ? layout->simplificationFactor() : 0.0;
    // Set last, so that current() never hands out a half-filled snapshot.
    currentSnapshot = this;
}

CheckSnapshot::~CheckSnapshot() { currentSnapshot = previous_; }

const CheckSnapshot* CheckSnapshot::current() { return currentSnapshot; }

geometry::TermFrame CheckSnapshot::currentRowFrame(const lo::Node* node)
{
    const auto* layout = dynamic_cast<const dlo::Project*>(ult::Project::current());
    return layout ? layout->rowFrame(node) : geometry::TermFrame();
}

double CheckSnapshot::lastUpperBound()
{
    const eng::Solution* solution = ult::Solver::instance()->solution();
    const eng::Iteration* iteration = solution ? solution->currentIteration() : nullptr;
    return iteration ? iteration->upperBound() : 1.0;
}

// Linear probing: gives the node's slot or, for a node not taken, the empty slot where the search
// ended.
std::size_t CheckSnapshot::slotOf(const lo::Node* node) const
{
    std::size_t index = hashOf(node) & mask_;
    while (slots_[index].node && slots_[index].node != node)
        index = (index + 1) & mask_;
    return index;
}

bool CheckSnapshot::termValues(const lo::Node* node, double (&values)[3], geometry::TermFrame& frame) const
{
    const Slot& slot = slots_[slotOf(node)];
    if (slot.node != node)
        return false;
    values[0] = slot.values[0];
    values[1] = slot.values[1];
    values[2] = slot.values[2];
    frame = slot.frame;
    return true;
}

void CheckSnapshot::readTermValues(const lo::Node& node, double (&values)[3])
{
    // Not tested for null: the caller makes sure that the node has a calculation point.
    const ult::CalculationPoint* point = node.calculationPoint();
    values[0] = point->firstTermValue();
    values[1] = point->secondTermValue();
    values[2] = point->thirdTermValue();
    if (const ult::CalculationPoint* extra = node.extraCalculationPoint()) {
        values[0] += extra->firstTermValue();
        values[1] += extra->secondTermValue();
        values[2] += extra->thirdTermValue();
    }
}

const CheckSnapshot::SolidLoads* CheckSnapshot::solidLoads(const lo::Zone* zone) const
{
    for (const auto& [key, loads] : solids_)
        if (key == zone)
            return &loads;
    // A pointer handed out above points into solids_ and ends with the snapshot.
    return nullptr;
}

} // namespace zelk
