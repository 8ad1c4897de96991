#pragma once

#include <QString>

namespace eng {

// What the search for the factor on strength concluded for one iteration;
// copied whole. The meaning of each value is the search's.
struct StrengthStatus {
    // The search goes on with estimate next.
    bool continues = false;
    // A factor was found or estimated, or the solve was valid.
    bool usable = false;
    // The factor on strength of the solve just evaluated.
    double factor = 0.0;
    // The next proposal, or the final factor on strength.
    double estimate = 0.0;
    // The search's status codes.
    enum Code {
        SearchGoesOn = 0,
        LockedEverywhere = 1,
        ExactFactor = 2,
        BracketedBySolved = 3,
        UnstableEverywhere = 4,
        UnknownResults = 5,
        BracketedLockedSolved = 6,
        BracketedSolvedUnstable = 7,
        BracketedLockedUnstable = 8,
        NotConverged = 9,
        // A step that contradicted the bracket; never stored, it reads as
        // SearchGoesOn with searching set.
        Contradicted = 10
    };
    int status = SearchGoesOn;
    // The step told nothing usable.
    bool searching = false;
    // HTML text of the result.
    QString message;

    bool operator==(const StrengthStatus& other) const
    {
        return continues == other.continues && usable == other.usable && factor == other.factor &&
               estimate == other.estimate && status == other.status && searching == other.searching &&
               message == other.message;
    }
    bool operator!=(const StrengthStatus& other) const { return !(*this == other); }
};

} // namespace eng
