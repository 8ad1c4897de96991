/*
 * Checks how an internal error becomes one line on standard output, naming the function, the line
 * and the source file. The function name is cut out of a compiler signature, which is checked
 * first on its own and then through the reporting function and the macro. The output tests capture
 * standard output, and each capture has to be fetched before the next one starts.
 */
#include "clfbase/InternalError.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(InternalError, QualifiedNameFromCompilerSignatures)
{
    // The return type, specifiers, parameters and anything after them are dropped, but not every
    // space or bracket is a boundary. The space in "std::map<int, double>" belongs to the return
    // type, the one in "operator QString" to the name, and the first brackets of "operator()(int)"
    // are part of the operator. Both spellings of the anonymous namespace are kept as they come,
    // and a text without brackets is returned whole.
    const struct {
        const char* signature;
        const char* name;
    } cases[] = {
        {"void clf::Part::show()", "clf::Part::show"},
        {"clf::Part::Part(int)", "clf::Part::Part"},
        {"virtual bool clf::Part::isVisible(const clf::Object*) const", "clf::Part::isVisible"},
        {"static clf::Type clf::Part::buildId()", "clf::Part::buildId"},
        {"const char* clf::Exception::what() const", "clf::Exception::what"},
        {"std::map<int, double> clf::Table::values(std::vector<int>)", "clf::Table::values"},
        {"clf::String clf::XmlAttrib<T>::get() const [with T = double]", "clf::XmlAttrib<T>::get"},
        {"bool clf::Variant::operator==(const clf::Variant&) const", "clf::Variant::operator=="},
        {"bool clf::Less::operator<(int) const", "clf::Less::operator<"},
        {"int clf::Functor::operator()(int)", "clf::Functor::operator()"},
        {"clf::Variant::operator QString() const", "clf::Variant::operator QString"},
        {"void {anonymous}::helper()", "{anonymous}::helper"},
        {"void (anonymous namespace)::helper()", "(anonymous namespace)::helper"},
        {"clf::Application::Application", "clf::Application::Application"},
        {"main", "main"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(clf::qualifiedFunctionName(c.signature), c.name) << c.signature;
}

TEST(InternalError, WritesOneLineToStandardOutput)
{
    testing::internal::CaptureStdout();
    clf::internalError("You cannot add variant from different types", "bool clf::VariantsList::add(const clf::Variant&)",
                       170, "clfbase/VariantsList.cpp");
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "clf::Error: You cannot add variant from different types in function clf::VariantsList::add in line 170 "
              "of file clfbase/VariantsList.cpp\n");
}

namespace probe {
struct Reporter {
    int report(int) const
    {
        // The return must stay on the very next line: __LINE__ - 1 there is the line of this
        // macro. Anything inserted between the two makes the test expect a wrong number.
        CLF_INTERNAL_ERROR("Some classes were not registered");
        return __LINE__ - 1;
    }
};
} // namespace probe

TEST(InternalError, MacroNamesTheEnclosingFunctionLineAndFile)
{
    testing::internal::CaptureStdout();
    const int line = probe::Reporter().report(0);
    // The expected path is __FILE__ cut at its last "tests/", so the result does not depend on the
    // folder of the build. If the path had no such part, substr would throw.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "clf::Error: Some classes were not registered in function {anonymous}::probe::Reporter::report in line " +
                  std::to_string(line) + " of file " + std::string(__FILE__).substr(std::string(__FILE__).rfind("tests/")) +
                  "\n");
}

TEST(InternalError, NamesTheFileFromTheSourceTreeWhateverFolderItWasCompiledFrom)
{
    // Leading "./" and any number of "../" steps are removed, so one source file has one name
    // wherever the compiler was started. A null path gives an empty name, and the line is still
    // written in full.
    const struct {
        const char* given;
        const char* shown;
    } cases[] = {{"shape/Line.cpp", "shape/Line.cpp"},
                 {"../shape/Line.cpp", "shape/Line.cpp"},
                 {"../../shape/Line.cpp", "shape/Line.cpp"},
                 {"./shape/Line.cpp", "shape/Line.cpp"},
                 {nullptr, ""}};
    for (const auto& c : cases) {
        testing::internal::CaptureStdout();
        clf::internalError(QStringLiteral("m"), "void f()", 1, c.given);
        EXPECT_EQ(testing::internal::GetCapturedStdout(),
                  std::string("clf::Error: m in function f in line 1 of file ") + c.shown + "\n")
            << (c.given ? c.given : "null");
    }
}

} // namespace
