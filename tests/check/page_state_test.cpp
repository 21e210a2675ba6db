#include "check/page_state.h"

#include <gtest/gtest.h>

namespace orvelle::check {
namespace {

TEST(PageStateTest, ReadsBackWhatItWroteAndRefusesAFileNotWrittenWhole) {
    PageState state;
    state.address = u"http://example.org/ä?x=1";
    state.lastCheck = 1'700'000'123;
    state.result = CheckResult::Failed;
    state.detail = u"Zeit überschritten\r\nnächste Zeile";
    state.changeSize = 1234;
    state.failuresInRow = 3;
    state.unreachableReported = true;
    state.jitterPermille = 77;
    state.etag = u"W/\"abc=def\"";
    state.lastModified = u"Tue, 14 Nov 2023 22:13:20 GMT";
    state.fetchedHash = u"0123456789abcdef";

    const std::string text = ComposePageState(state);
    const auto read = ParsePageState(text);
    ASSERT_TRUE(read);
    PageState expected = state;
    expected.detail = u"Zeit überschritten  nächste Zeile";  // one value, one line
    EXPECT_EQ(*read, expected);

    for (std::size_t cut = 0; cut < text.size(); ++cut)
        EXPECT_FALSE(ParsePageState(text.substr(0, cut))) << "cut after " << cut << " bytes";
    EXPECT_TRUE(ParsePageState("unknown=1\nend=1\n"));
}

}  // namespace
}  // namespace orvelle::check
