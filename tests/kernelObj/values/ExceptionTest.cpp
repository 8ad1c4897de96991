/*
 * Checks the text an exception shows and the codes it carries, also after a copy has been thrown
 * and caught as std::exception. The full text is a prefix, a code if there is one, the message and
 * a closing support sentence. Expected texts append that sentence from one shared constant, except
 * where the message already contains it.
 */
#include "clfbase/Exception.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The two leading line breaks and the space are part of the expected text, since the comparisons
// are exact.
const std::string support = "\n\n Please contact Quellmarch support for assistance.";

TEST(Exception, WhatShowsZeroPaddedCodeMessageAndSupport)
{
    // A code of -1 leaves the number out, while 0 is a real code and shows as 00000. Padding is to
    // five digits and never cuts, so 120001 keeps all six. With a code there are two spaces after
    // "Error:", without one there is a single space. A null message is replaced by a fixed text.
    const struct {
        const char* message;
        int code;
        std::string text;
    } cases[] = {
        {"Cannot open file", -1, "Error: Cannot open file" + support},
        {"Cannot open file", 1025, "Error:  01025: Cannot open file" + support},
        {"x", 7, "Error:  00007: x" + support},
        {"x", 0, "Error:  00000: x" + support},
        {"x", 120001, "Error:  120001: x" + support},
        {nullptr, -1, "Error: Unknown exception" + support},
        {nullptr, 513, "Error:  00513: Unknown exception" + support},
        {"Index out of range \n", -1, "Error: Index out of range \n" + support},
    };
    for (const auto& c : cases) {
        const clf::Exception exception(c.message, c.code, 0);
        // The null check is for the failure output: a null char pointer must not be streamed.
        EXPECT_EQ(std::string(exception.what()), c.text) << (c.message ? c.message : "(null)") << " " << c.code;
    }
}

TEST(Exception, MessageOnlyConstructorHasNoCode)
{
    const clf::Exception exception("Error in argumentOptions\n");
    EXPECT_EQ(exception.code(), -1);
    EXPECT_EQ(exception.detailCode(), 0);
    EXPECT_EQ(std::string(exception.what()), "Error: Error in argumentOptions\n" + support);
}

TEST(Exception, SupportSentenceIsNotRepeated)
{
    const clf::Exception exception("Failed. Please contact Quellmarch support for assistance.", 4001, 0);
    EXPECT_EQ(std::string(exception.what()), "Error:  04001: Failed. Please contact Quellmarch support for assistance.");
}

TEST(Exception, CopiesKeepCodesAndCatchAsStandardException)
{
    try {
        try {
            throw clf::Exception("write failed", 1026, 3);
        } catch (const clf::Exception& caught) {
            // Throwing a new object made from the caught one runs the copy constructor, which a
            // plain rethrow would not do.
            throw clf::Exception(caught);
        }
    } catch (const std::exception& rethrown) {
        // The outer handler catches by reference, so the object keeps its real type and this cast
        // can succeed.
        const auto* exception = dynamic_cast<const clf::Exception*>(&rethrown);
        ASSERT_NE(exception, nullptr);
        EXPECT_EQ(exception->code(), 1026);
        EXPECT_EQ(exception->detailCode(), 3);
        EXPECT_STREQ(exception->message(), "write failed");
        EXPECT_EQ(std::string(rethrown.what()), "Error:  01026: write failed" + support);
    }
}

TEST(Exception, NonLatinTextStaysReadable)
{
    const clf::Exception exception("Fläche", -1, 0);
    // The text is Latin-1, so "ä" is one byte.
    EXPECT_EQ(std::string(exception.what()), "Error: Fl\xE4" "che" + support);
}

} // namespace
