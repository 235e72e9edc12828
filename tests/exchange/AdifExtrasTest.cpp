// The extra fields of an imported QSO: what is kept, and what the export writes once the QSO
// has been changed since.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "exchange/AdifExtras.h"
#include "exchange/AdifWriter.h"
#include "log/QsoRecord.h"

namespace orvane {
namespace {

using Fields = std::vector<AdifField>;

TEST(AdifExtras, TakenFromTheQsoAsFromItsWrittenText) {
    // Every QSO of the real files, as the import reads it, in a log and in a contest file:
    // the extras found from the QSO itself are those found from its written and read-back text.
    long compared = 0;
    for (const auto& entry : std::filesystem::directory_iterator(ORVANE_TESTDATA "/exchange/adif")) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".adi" && ext != ".ADI") continue;
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream in(entry.path(), std::ios::binary);
        AdifReader reader;
        QsoRecord rec;
        std::string line;
        while (std::getline(in, line)) {
            bool error = false;
            while (reader.ReadAdifRecord(line, false, rec, error, "\n")) {
                line.clear();
                if (error) continue;
                for (const AdifWriteContext& context :
                     {AdifWriteContext{[](std::string_view) { return 230; }, {}}, AdifWriteContext{{}, "CQWW2026.ORV"}}) {
                    ASSERT_EQ(ExtraFieldsText(reader.fields(), rec, context),
                              AdifFieldsText(ExtraFieldsOf(reader.fields(),
                                                           AdifRecordFields(AdifRecordText(rec, AdifLayout::Log, context)))))
                        << rec.callSign.str();
                    ++compared;
                }
            }
        }
    }
    EXPECT_GT(compared, 10000);
}

TEST(AdifExtras, KeptWhileTheRecordStillGivesWhatItGaveAtTheImport) {
    const Fields file{{"CALL", "dl1abc"},  {"NAME", "Hans-Joachim"}, {"FREQ", "14.05"},
                      {"SOTA_REF", "DM/BW-001"}, {"TIME_ON", "070512"}, {"BAND", "20m"}};
    const Fields record{{"CALL", "DL1ABC"}, {"TIME_ON", "0705"}, {"BAND", "20M"}, {"FREQ", "14.050"},
                        {"NAME", "HANS-JOACHIM"}, {"RST_SENT", "599"}, {"DXCC", "230"}};
    const Fields extras = ExtraFieldsOf(file, record);
    // The call in another case is the same call; DXCC found for the call is the program's own.
    EXPECT_EQ(extras, (Fields{{"NAME", "Hans-Joachim"},
                              {"APP_ORVANE_R_NAME", "HANS-JOACHIM"},
                              {"FREQ", "14.05"},
                              {"APP_ORVANE_R_FREQ", "14.050"},
                              {"SOTA_REF", "DM/BW-001"},
                              {"TIME_ON", "070512"},
                              {"APP_ORVANE_R_TIME_ON", "0705"},
                              {"BAND", "20m"},
                              {"APP_ORVANE_R_BAND", "20M"},
                              {"APP_ORVANE_R_RST_SENT", "599"}}));
    EXPECT_EQ(AdifFieldsOfText(AdifFieldsText(extras)), extras);

    // Unchanged: the file's fields and values come back (the call as the record has it).
    EXPECT_EQ(MergeExtraFields(record, extras),
              (Fields{{"CALL", "DL1ABC"}, {"TIME_ON", "070512"}, {"BAND", "20m"}, {"FREQ", "14.05"},
                      {"NAME", "Hans-Joachim"}, {"DXCC", "230"}, {"SOTA_REF", "DM/BW-001"}}));
    // Changed in the log since: the new time, name and report win; the rest stays kept.
    const Fields changed{{"CALL", "DL1ABC"}, {"TIME_ON", "0706"}, {"BAND", "20M"}, {"FREQ", "14.050"},
                         {"NAME", "JOCHEN"}, {"RST_SENT", "579"}, {"DXCC", "230"}};
    EXPECT_EQ(MergeExtraFields(changed, extras),
              (Fields{{"CALL", "DL1ABC"}, {"TIME_ON", "0706"}, {"BAND", "20m"}, {"FREQ", "14.05"},
                      {"NAME", "JOCHEN"}, {"RST_SENT", "579"}, {"DXCC", "230"}, {"SOTA_REF", "DM/BW-001"}}));
    // A field the record gave and gives no more (the name emptied) stays away.
    const Fields noName{{"CALL", "DL1ABC"}, {"TIME_ON", "0705"}, {"BAND", "20M"}, {"FREQ", "14.050"},
                        {"RST_SENT", "599"}};
    EXPECT_EQ(MergeExtraFields(noName, extras),
              (Fields{{"CALL", "DL1ABC"}, {"TIME_ON", "070512"}, {"BAND", "20m"}, {"FREQ", "14.05"},
                      {"SOTA_REF", "DM/BW-001"}}));
    // The last of two fields of a name is the one read.
    EXPECT_EQ(ExtraFieldsOf({{"X", "1"}, {"X", "2"}}, {}), (Fields{{"X", "2"}}));
}

}  // namespace
}  // namespace orvane
