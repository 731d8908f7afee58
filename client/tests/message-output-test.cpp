// The program's Qt message handler: each message on standard output in the
// colour of its kind, then the reset code, and nothing else.
#include "message-handler.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

std::string printed(QtMsgType type, const QString& message)
{
    testing::internal::CaptureStdout();
    messageOutput(type, QMessageLogContext(), message);
    std::fflush(stdout);
    return testing::internal::GetCapturedStdout();
}

TEST(MessageOutput, EachKindIsPrintedInItsColourAndReset)
{
    struct Case {
        QtMsgType type;
        const char* colour;
    };
    for (const Case& c : {Case{QtDebugMsg, "\033[34m"}, Case{QtInfoMsg, "\033[32m"}, Case{QtWarningMsg, "\033[33m"},
                          Case{QtCriticalMsg, "\033[31m"}, Case{QtFatalMsg, "\033[31m"}}) {
        SCOPED_TRACE(int(c.type));
        EXPECT_EQ(printed(c.type, "board connected"), std::string(c.colour) + "board connected\033[0m");
    }
}

TEST(MessageOutput, TextIsWrittenAsUtf8Whole)
{
    // Not a C string: a NUL inside does not cut the message short.
    const QString message = QString::fromUtf8("Gr\u00fcn 50\u00b0") + QChar(0) + "end";
    EXPECT_EQ(printed(QtWarningMsg, message), "\033[33m" + message.toUtf8().toStdString() + "\033[0m");
}

}  // namespace
