#pragma once

// Shared set-up of the batch, undo and recovery tests: application objects
// built from argument lists, one at a time, with quiet output.

#include "kernel/Application.h"

#include <QByteArray>
#include <QDomDocument>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace batchtest {

// Argument storage that outlives the application made from it.
class Arguments {
public:
    explicit Arguments(QStringList arguments);
    int& count() { return count_; }
    char** values() { return pointers_.data(); }

private:
    std::vector<QByteArray> bytes_;
    std::vector<char*> pointers_;
    int count_ = 0;
};

// Registers the framework's classes and sets the product's names once.
void prepareProcess();

// True while a test captures standard output itself; otherwise the holder
// keeps the start-up lines of the application out of the test output.
extern bool outputCaptured;
void beginQuiet();
void endQuiet();

// Makes an application of class A from the arguments (program name added);
// it is destroyed with the holder.
template <class A = clf::Application>
class ApplicationHolder {
public:
    explicit ApplicationHolder(const QStringList& arguments, bool noCommandLine = false)
        : arguments_(QStringList{QStringLiteral("zelk")} + arguments)
    {
        prepareProcess();
        beginQuiet();
        application_ = std::make_unique<A>(arguments_.count(), arguments_.values(), noCommandLine);
        endQuiet();
        quieten();
    }
    ~ApplicationHolder()
    {
        application_.reset();
        clf::Application::setBatchMode(false);
        clf::Application::setBatchLogPath(QString());
    }
    A* operator->() { return application_.get(); }
    A* get() { return application_.get(); }

private:
    static void quieten();
    Arguments arguments_;
    std::unique_ptr<A> application_;
};

void quietenOutput();

template <class A>
void ApplicationHolder<A>::quieten()
{
    quietenOutput();
}

QByteArray fileBytes(const QString& path);
void writeText(const QString& path, const QString& text);
QDomDocument readDocument(const QString& path);

} // namespace batchtest
