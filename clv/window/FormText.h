#pragma once

#include <QCoreApplication>
#include <QString>

namespace clv {

// The texts of one form, translated in the context its translations were
// made under ("AddLoadBase", "WizardGeometryTab", ...), which is often not the
// class's own name. A file names its form's texts once,
//     const clv::FormText addLoadText("AddLoadBase");
// and writes addLoadText("Load") where it shows one. The name is the file's
// own, so that files built in one unity batch never share it.
class FormText {
public:
    explicit constexpr FormText(const char* context)
        : context_(context)
    {
    }

    QString operator()(const char* text) const { return QCoreApplication::translate(context_, text); }

private:
    const char* context_;
};

} // namespace clv
