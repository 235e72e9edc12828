/*
 * Checks that Status carries a code and a message to its caller, and that Result<int> holds either
 * a value with an Ok status or a failed status. valueOr gives the fallback when there is no value.
 */
#include "base/Status.h"

#include <gtest/gtest.h>

#include <string>

namespace orvane {
namespace {

// Empty text fails with AskUser and "full" fails with DiskFull. Any other text succeeds with its
// length, so "abc" gives 3.
Result<int> Parse(const std::string& text) {
    if (text.empty()) return Status::Error(StatusCode::AskUser, "Nothing typed.");
    if (text == "full") return Status::Error(StatusCode::DiskFull, "Disk full!");
    return static_cast<int>(text.size());
}

TEST(Status, CarriesTheCodeAndTheTextToTheCaller) {
    EXPECT_TRUE(Status::Ok().ok());
    const Status full = Status::Error(StatusCode::DiskFull, "Disk full!");
    EXPECT_FALSE(full);
    EXPECT_EQ(full.code(), StatusCode::DiskFull);
    EXPECT_EQ(full.message(), "Disk full!");

    Result<int> three = Parse("abc");
    ASSERT_TRUE(three);
    EXPECT_EQ(three.value(), 3);
    EXPECT_TRUE(three.status().ok());

    Result<int> none = Parse("");
    EXPECT_FALSE(none);
    EXPECT_EQ(none.status().code(), StatusCode::AskUser);
    EXPECT_EQ(none.status().message(), "Nothing typed.");
    EXPECT_EQ(none.valueOr(-1), -1);

    // A Result made from a success status still has no value: it counts as a failure.
    Result<int> odd{Status::Ok()};
    // A Result built from an Ok status has no value, so it reports failure with the code Failed
    // instead of Ok.
    EXPECT_FALSE(odd);
    EXPECT_EQ(odd.status().code(), StatusCode::Failed);
}

}  // namespace
}  // namespace orvane
