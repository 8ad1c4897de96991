/*
 * finish writes the derived writer's ending and then commits, in that order. Once the file is
 * committed a further call returns at once, so a derived destructor may still call finishQuietly.
 */
#include "dxf/MechanismWriter.h"

#include "kernel/Application.h"

#include <QString>

namespace clf {

MechanismWriter::MechanismWriter(const QString& fileName, const char* openMessage) : file_(fileName, openMessage)
{
    stream_ = &file_.stream();
}

MechanismWriter::~MechanismWriter() = default;

std::string MechanismWriter::coordinate(double value)
{
    return QString::number(value, 'g', 15).toStdString();
}

void MechanismWriter::finishQuietly() noexcept
{
    try {
        finish();
    } catch (...) {
    }
}

void MechanismWriter::finish()
{
    if (file_.committed())
        return;
    writeEnd();
    file_.commit();
}

} // namespace clf
