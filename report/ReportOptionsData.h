#pragma once

#include <QObject>

namespace clf {

// Base of the options that choose a report's sections; the layers above add
// the flags. Its meta-object names the class, for casts by name.
class ReportOptionsData : public QObject {
    Q_OBJECT

public:
    ReportOptionsData() = default;
};

} // namespace clf
