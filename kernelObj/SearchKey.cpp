/*
 * Translates keys both ways between a file being read and the live objects, using one map per
 * direction, and tracks the largest file key.
 */
#include "kernelObj/SearchKey.h"

namespace clf {

SearchKey& SearchKey::instance()
{
    static SearchKey* table = new SearchKey;
    return *table;
}

int SearchKey::add(int fileKey, int liveKey)
{
    fileToLive_[fileKey] = liveKey;
    liveToFile_[liveKey] = fileKey;
    // The maximum starts at 0, so negative keys never change it.
    if (fileKey > largestFileKey_)
        largestFileKey_ = fileKey;
    return fileKey;
}

int SearchKey::liveKey(int fileKey) const
{
    const auto found = fileToLive_.find(fileKey);
    if (found != fileToLive_.end())
        return found->second;
    // Reached only without a recorded pair, so an entry stored for 0 takes precedence.
    return fileKey == 0 ? 0 : -1;
}

int SearchKey::fileKey(int liveKey) const
{
    const auto found = liveToFile_.find(liveKey);
    return found == liveToFile_.end() ? -1 : found->second;
}

void SearchKey::clear()
{
    fileToLive_.clear();
    liveToFile_.clear();
    largestFileKey_ = 0;
    ignoreAllMissing_ = false;
}

} // namespace clf
