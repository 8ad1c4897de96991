#pragma once

#include <QString>

#include <vector>

namespace clf {

// One message of the pre-solve checks. level: 0 information, 1 warning,
// 2 error. The text may hold HTML with "sec:" help links.
class DiagnosticEntry {
public:
    DiagnosticEntry(const QString& text, int level) : text_(text), level_(level) {}

    QString text() const { return text_; }
    int level() const { return level_; }

private:
    QString text_;
    int level_;
};

// The messages of the pre-solve checks in the order they were added; the
// diagnostics dialog groups them by level.
class DiagnosticList {
public:
    void add(const QString& text, int level);
    // A copy of the entry; an index outside 0 .. size() - 1 throws
    // std::out_of_range.
    DiagnosticEntry entry(int index) const;
    // The number of entries of the level.
    int count(int level) const;
    int size() const { return static_cast<int>(entries_.size()); }

private:
    std::vector<DiagnosticEntry> entries_;
};

} // namespace clf
