#pragma once

#include <QVariant>

namespace clf {

// One row of a layer's preference table: the key under "/defaultOptions/",
// the default (whose type is the preference's type), how the value is kept
// and what a stored text that is no value of that type reads as.
// clf::Settings reads, sets and saves every row by one generic path.
struct Preference {
    enum class Keeping {
        // Read once per run and kept; a setter changes the kept value and
        // only the preference's save writes it to the store.
        Cached,
        // Every read and write goes straight through the store, because
        // other code reads or writes the same key.
        Direct,
    };
    enum class Unreadable {
        // Qt's conversion; a text that does not convert reads as zero.
        Zero,
        // Qt's conversion; a text that does not convert reads as the default.
        Default,
        // Only a finite value of the type (for a flag: true, false, 1 or 0)
        // is taken; anything else reads as the default.
        Strict,
    };

    const char* name;
    QVariant defaultValue;
    Keeping keeping = Keeping::Cached;
    Unreadable unreadable = Unreadable::Zero;
    // The values allowed, both ends included; outside them the default is
    // read. Invalid where the preference has no range.
    QVariant minimum = {};
    QVariant maximum = {};

    // The value of a stored entry (invalid: none stored) by this row's rules.
    QVariant fromStored(const QVariant& stored) const;
};

} // namespace clf
