/*
 * Keeps the shared violator list and threshold, and orders violators by their virtual value().
 */
#include "ult/Violator.h"

#include <algorithm>

namespace ult {

std::vector<Violator*>* violatorList = new std::vector<Violator*>;
double violationThreshold = 1.000001;

bool Violator::compareByValue(const Violator* first, const Violator* second)
{
    // Strict, because stable_sort needs equal values to count as equivalent.
    return first->value() > second->value();
}

void Violator::sortList(std::vector<Violator*>& list)
{
    std::stable_sort(list.begin(), list.end(), &Violator::compareByValue);
}

} // namespace ult
