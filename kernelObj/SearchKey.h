#pragma once

#include <map>

namespace clf {

// While a file is read: the keys written in the file (file keys) and the
// keys of the objects made for them (live keys).
class SearchKey {
public:
    static SearchKey& instance();

    // Records the pair, replacing earlier values; answers fileKey.
    int add(int fileKey, int liveKey);
    // The recorded live key; 0 for 0; -1 when never recorded.
    int liveKey(int fileKey) const;
    // The recorded file key, or -1.
    int fileKey(int liveKey) const;
    int largestFileKey() const { return largestFileKey_; }
    void clear();
    // The user chose "Ignore All" for missing references during this read.
    void setIgnoreAllMissing(bool ignore) { ignoreAllMissing_ = ignore; }
    bool ignoreAllMissing() const { return ignoreAllMissing_; }

private:
    SearchKey() = default;

    std::map<int, int> fileToLive_;
    std::map<int, int> liveToFile_;
    int largestFileKey_ = 0;
    bool ignoreAllMissing_ = false;
};

} // namespace clf
