/*
 * Measures with a stopwatch apart from the times of day, so markEnd does not stop elapsed.
 */
#include "eng/Stage.h"

namespace eng {

Stage::Stage()
{
    markStart();
}

Stage::~Stage() = default;

void Stage::markStart()
{
    stopwatch_.start();
    startTime_ = QTime::currentTime();
}

void Stage::markEnd()
{
    endTime_ = QTime::currentTime();
}

int Stage::elapsed() const
{
    return static_cast<int>(stopwatch_.elapsed());
}

} // namespace eng
