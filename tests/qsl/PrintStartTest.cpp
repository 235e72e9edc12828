// The questions before a print job, answered from scripts: print, another printer, keep the
// job for "Repeat print", or abort with the cards of the list.
#include <gtest/gtest.h>

#include "FakeMessages.h"
#include "qsl/PrintStart.h"

namespace orvane {
namespace {

TEST(PrintStart, TheQuestionsLoopUntilAnAnswerEndsThem) {
    struct Case {
        const char* name;
        std::vector<Answer> answers;
        std::vector<bool> chooser;  // the printer dialog: chosen (true) or cancelled, in turn
        PrintStart result;
        std::string printer;        // the printer of the last question
        int questions;
    };
    const Case cases[] = {
        {"yes prints", {Answer::Yes}, {}, PrintStart::Print, "Laser", 1},
        {"no, another printer, yes", {Answer::No, Answer::Yes}, {true}, PrintStart::Print, "Inkjet", 2},
        {"cancel keeps the job", {Answer::Abort, Answer::Yes}, {}, PrintStart::KeepForRepeat, "Laser", 2},
        {"cancel, not kept, asks again", {Answer::Abort, Answer::No, Answer::Yes}, {}, PrintStart::Print, "Laser", 3},
        {"dialog cancelled, abort", {Answer::No, Answer::Yes}, {false}, PrintStart::Abort, "Laser", 2},
        {"dialog cancelled, not aborted", {Answer::No, Answer::No, Answer::Yes}, {false}, PrintStart::Print, "Laser", 3},
    };
    for (const Case& c : cases) {
        FakeMessages messages;
        messages.answers.assign(c.answers.begin(), c.answers.end());
        std::size_t chosen = 0;
        std::string printer = "Laser";
        const PrintStart r = AskPrintStart(messages, printer, [&](std::string& name) {
            const bool ok = chosen < c.chooser.size() && c.chooser[chosen];
            ++chosen;
            if (ok) name = "Inkjet";
            return ok;
        });
        EXPECT_EQ(r, c.result) << c.name;
        EXPECT_EQ(chosen, c.chooser.size()) << c.name;
        ASSERT_EQ(static_cast<int>(messages.asked.size()), c.questions) << c.name;
        const std::string last = messages.asked.back().text;
        if (r == PrintStart::Print) { EXPECT_EQ(last, "Start print to '" + c.printer + "' ?") << c.name; }
    }
    FakeMessages messages;
    messages.answers = {Answer::Abort, Answer::Yes};
    std::string printer = "Laser";
    (void)AskPrintStart(messages, printer, nullptr);
    EXPECT_EQ(messages.asked[1].text,
              "Cancel print job but keep data for later \"Repeat print\" ?\r\n(Attention: Stores only the last print job)");
}

}  // namespace
}  // namespace orvane
