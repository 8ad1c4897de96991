#pragma once

namespace ult {

// While one lives, the violation checks read one solve's answer and nothing
// changes the model between them: an adaptive round's largest violation,
// then its violators at the thresholds it lowers. A zone may then keep what
// one check of its list found for the next check under the same scope,
// instead of measuring millions of lines again. The adaptive loop makes one
// around a round's checks; a check outside one always measures afresh.
class ChecksOfOneAnswer {
public:
    ChecksOfOneAnswer();
    ~ChecksOfOneAnswer();
    ChecksOfOneAnswer(const ChecksOfOneAnswer&) = delete;
    ChecksOfOneAnswer& operator=(const ChecksOfOneAnswer&) = delete;

    // The innermost scope's number, new for every scope made; 0 outside any.
    static long current() { return current_; }

private:
    long previous_;
    static long current_;
    static long made_;
};

} // namespace ult
