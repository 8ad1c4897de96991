#pragma once

#include "kernelObj/KernelHooks.h"
#include "kernelObj/Product.h"

#include <QCoreApplication>

// Runs the process as the product named, with its application name and the
// record its product layer would install; the previous ones come back at
// the end of the scope.
class RunningProduct {
public:
    explicit RunningProduct(const QString& name)
        : previousName_(QCoreApplication::applicationName())
        , previousRecord_(clf::kernelHooks().product)
    {
        become(name);
    }
    ~RunningProduct()
    {
        QCoreApplication::setApplicationName(previousName_);
        clf::kernelHooks().product = previousRecord_;
    }
    RunningProduct(const RunningProduct&) = delete;
    RunningProduct& operator=(const RunningProduct&) = delete;

    void become(const QString& name)
    {
        QCoreApplication::setApplicationName(name);
        const clf::Product* record = &clf::Product::of(name);
        clf::kernelHooks().product = [record]() -> const clf::Product& { return *record; };
    }

private:
    QString previousName_;
    std::function<const clf::Product&()> previousRecord_;
};
