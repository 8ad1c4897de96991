#pragma once

#include <QList>
#include <QSettings>
#include <QVariant>

namespace productstart {

// One row of the settings store: its value before the start and after it.
struct StoredRow {
    const char* name;
    QVariant before;
    QVariant after;
};

// What an earlier run left in the store.
const QList<StoredRow>& earlierRun();
QSettings& store();
// Whether the constructor left a current project.
extern bool projectAfterStart;

} // namespace productstart
