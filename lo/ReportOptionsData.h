#pragma once

#include "report/ReportOptionsData.h"

namespace lo {

class Scenario;

// The options of a layout-optimisation report: the scenario it describes
// and eight section flags, all on at first. They live in memory with the
// project's report builder; the options dialog edits them.
class ReportOptionsData : public clf::ReportOptionsData {
public:
    ReportOptionsData() = default;

    // The chosen scenario while it is still one of the current project's;
    // otherwise the current project's current load case when that is a
    // scenario; null when there is none.
    Scenario* scenario() const;
    // Not owned.
    void setScenario(Scenario* scenario) { scenario_ = scenario; }

    bool about() const { return about_; }
    void setAbout(bool on) { about_ = on; }
    bool summary() const { return summary_; }
    void setSummary(bool on) { summary_ = on; }
    bool geometry() const { return geometry_; }
    void setGeometry(bool on) { geometry_ = on; }
    // No section of this system reads it.
    bool water() const { return water_; }
    void setWater(bool on) { water_ = on; }
    bool materials() const { return materials_; }
    void setMaterials(bool on) { materials_ = on; }
    bool partialFactors() const { return partialFactors_; }
    void setPartialFactors(bool on) { partialFactors_ = on; }
    bool loads() const { return loads_; }
    void setLoads(bool on) { loads_ = on; }
    bool freeBodyDiagrams() const { return freeBodyDiagrams_; }
    void setFreeBodyDiagrams(bool on) { freeBodyDiagrams_ = on; }

private:
    Scenario* scenario_ = nullptr;
    bool about_ = true;
    bool summary_ = true;
    bool geometry_ = true;
    bool water_ = true;
    bool materials_ = true;
    bool partialFactors_ = true;
    bool loads_ = true;
    bool freeBodyDiagrams_ = true;
};

} // namespace lo
