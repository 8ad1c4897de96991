/*
 * Gives each kernel test the same starting state: cleared registries and overrides, and hooks that
 * collect messages and questions in members of the fixture. The hooks and registries are shared by
 * the whole process, so SetUp and TearDown both reset them. Readable QString output in failed
 * expectations comes from the PrintTo overloads.
 */
#pragma once

#include "KernelTestClasses.h"

#include "kernelObj/ElementTags.h"
#include "kernelObj/KernelHooks.h"
#include "kernelObj/List.h"
#include "kernelObj/SearchAttributeList.h"
#include "kernelObj/SearchKey.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <functional>
#include <ostream>

// GoogleTest finds PrintTo by argument-dependent lookup, so the overloads must sit in the
// namespace of the Qt types.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << '[' << list.join(QStringLiteral("|")).toStdString() << ']';
}
QT_END_NAMESPACE

// An application that exists, an empty registry, and message boxes that
// record what they were asked instead of showing anything.
class KernelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        kt::registerTestClasses();
        clf::KernelHooks::reset();
        clf::KernelHooks& hooks = clf::kernelHooks();
        hooks.applicationExists = true;
        // The hooks are global but capture this fixture, so they must not outlive it; TearDown
        // resets them.
        hooks.messageBox = [this](int type, const QString& text) {
            messageTypes << type;
            messages << text;
            return 0;
        };
        hooks.messageBoxButtons = [this](int, const QString& text, const QStringList& buttons) {
            questions << text;
            questionButtons = buttons;
            // The question is already appended, so the first call passes 1.
            return answer ? answer(questions.size()) : 0;
        };
        clf::List::instance().clear();
        clf::SearchKey::instance().clear();
        clf::SearchAttributeList::instance().clear();
        clf::clearUnrecognizedProperties();
        clf::clearPropertyOverrides();
    }
    void TearDown() override
    {
        clf::KernelHooks::reset();
        clf::clearPropertyOverrides();
        clf::clearUnrecognizedProperties();
    }

    QStringList messages;
    QList<int> messageTypes;
    QStringList questions;
    QStringList questionButtons;
    // The button index answered to the n-th question (from 1); default "Ignore".
    std::function<int(int)> answer;
};
