/*
 * Prepares what a test application needs around its construction: argument storage, one-time
 * registration of classes and names, and a capture of the start-up output. beginQuiet and endQuiet
 * work as a pair through the shared flag quiet, so they can be called even when a test holds the
 * capture itself. The remaining functions read and write whole files.
 */
#include "BatchSupport.h"

#include "shape/PointPosition.h"
#include "kernel/Settings.h"
#include "kernel/XmlFile.h"
#include "shape/ShapeClasses.h"
#include "shape/Part.h"
#include "kernelObj/Prototype.h"

#include <QCoreApplication>
#include <QFile>

#include <gtest/gtest.h>

namespace batchtest {

Arguments::Arguments(QStringList arguments)
{
    for (const QString& argument : arguments)
        bytes_.push_back(argument.toLocal8Bit());
    // bytes_ is complete before the first pointer is taken and must stay unchanged afterwards,
    // since pointers_ refers to its buffers.
    for (QByteArray& value : bytes_)
        pointers_.push_back(value.data());
    // The closing null follows the argv convention and is not part of count_.
    pointers_.push_back(nullptr);
    count_ = static_cast<int>(bytes_.size());
}

void prepareProcess()
{
    static bool prepared = [] {
        QCoreApplication::setApplicationName(QStringLiteral("zelk"));
        clf::Application::setVersionText(QStringLiteral("2.3.1.26620"));
        clf::Application::setDisplayName(QStringLiteral("Quellmarch:ZELK"));
        clf::registerShapeClasses();
        clf::installShapeHooks();
        clf::registerPrototypeOf<clf::Part>();
        return true;
    }();
    Q_UNUSED(prepared)
}

bool outputCaptured = false;
namespace {
bool quiet = false;
}

void beginQuiet()
{
    // GoogleTest allows one stdout capture at a time; starting a second would abort the test
    // program.
    if (outputCaptured || quiet)
        return;
    quiet = true;
    testing::internal::CaptureStdout();
}

void endQuiet()
{
    if (!quiet)
        return;
    quiet = false;
    testing::internal::GetCapturedStdout();
}

void quietenOutput()
{
    if (clf::Settings* settings = clf::Settings::instance())
        settings->setOutputToConsoleInGUImode(false);
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

void writeText(const QString& path, const QString& text)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(text.toUtf8());
}

QDomDocument readDocument(const QString& path)
{
    QDomDocument document;
    clf::readXmlFile(path, document);
    return document;
}

} // namespace batchtest
