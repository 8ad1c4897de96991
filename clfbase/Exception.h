#pragma once

#include <QByteArray>

#include <stdexcept>

namespace clf {

// A recoverable failure: a message and a numeric code (-1 when it has none).
class Exception : public std::runtime_error {
public:
    explicit Exception(const char* message);
    Exception(const char* message, int code, int detailCode);
    Exception(const Exception& other) = default;
    Exception& operator=(const Exception& other) = default;
    ~Exception() override;

    // The user-facing text: translated "Error: ", the zero-padded code, the
    // translated message and the support sentence. Rebuilt on every call; the
    // pointer stays valid until the next call on this object.
    const char* what() const noexcept override;

    int code() const { return code_; }
    int detailCode() const { return detailCode_; }
    bool hasMessage() const { return hasMessage_; }
    // The message as thrown, untranslated; empty when there is none.
    const char* message() const { return std::runtime_error::what(); }

private:
    bool hasMessage_;
    int code_;
    int detailCode_;
    mutable QByteArray whatText_;
};

} // namespace clf
