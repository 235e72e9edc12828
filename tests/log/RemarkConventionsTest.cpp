// Manager and direct-QSL notes taken out of the remarks.
#include <gtest/gtest.h>

#include "log/RemarkConventions.h"
#include "log/QsoRecord.h"

namespace orvane {
namespace {

TEST(RemarkConventions, Table) {
    struct Case {
        const char* remarks;
        const char* left;
        const char* manager;
        int cba, ok;
    };
    const Case cases[] = {
        {"nice qso", "NICE QSO", "", 0, 0},
        {" cba ", "", "", 1, 0},
        {"CBA! tnx", "TNX", "", 1, 0},
        {"via DJ9ZB! op Joe", "OP JOE", "DJ9ZB", 0, 1},
        {"via DJ9ZB !", "", "DJ9ZB", 0, 1},
        {"QSL W3HNK", "", "W3HNK", 0, 0},
        {"via EA5KB. tnx", "TNX", "EA5KB", 0, 0},          // a trailing stop is not part of the call
        {"via ABCDEFGHIJ", "", "ABCDEFGH", 0, 0},          // at most 8 characters
        {"qsl via K1ABC qsl", "QSL  QSL", "K1ABC", 0, 0},  // "VIA " before "QSL "; inner blanks stay
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remarks);
        QsoRecord r;
        r.remarks = c.remarks;
        ApplyRemarkConventions(r);
        EXPECT_EQ(r.remarks.str(), c.left);
        EXPECT_EQ(r.manager.str(), c.manager);
        EXPECT_EQ(r.cba, c.cba);
        EXPECT_EQ(r.ok, c.ok);
    }
}

}  // namespace
}  // namespace orvane
