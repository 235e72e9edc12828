// The contest editor's window on a station: a changed row written when the selection leaves it,
// a row that fails its checks keeping the selection, a declined deletion restored, a new QSO
// appended on the empty row, recalculation and the cross check.
#include <QTableWidget>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

#include "QsoRecordBuilder.h"
#include "TestStation.h"
#include "base/Progress.h"
#include "contest/ContestEditRows.h"
#include "contest/ui/TContEditForm.h"
#include "country/CountryData.h"
#include "country/CountryFileParser.h"
#include "log/LogFiles.h"

namespace orvane {
namespace {

QsoRecord Qso(const std::string& call, int minute, const std::string& rcvd) {
    QsoRecord r = QsoRecordBuilder().call(call).date(2024, 11, 23).time(10, minute).band(4).mode(0);
    r.ordinary = 0;
    r.country.assign("K");
    r.countryState = 0;
    r.sentNr.assign("14");
    r.rcvdNr.assign(rcvd);
    return r;
}

struct Editor {
    Editor() {
        t.station.ownCall = "DL1XYZ";
        std::ifstream in(ORVANE_TESTDATA "/../../data/COUNTRY.TXT", std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        StartupLines lines;
        NullProgress progress;
        auto data = std::make_shared<CountryData>(t.files, t.messages, lines, progress, t.dir.path());
        if (auto tables = ParseCountryText(text, "COUNTRY.TXT", {t.messages, lines, progress})) data->setTables(std::move(*tables));
        t.station.countryData = data;
        std::vector<QsoRecord> recs = {Qso("K1ABC", 0, "05"), Qso("DL1AB", 1, "001 DL"), Qso("DL1AB", 2, "012 DM")};
        int table = 0;
        EXPECT_TRUE(t.station.logs().AppendBatch("WWDX24C_.ORV", recs, table));
        t.messages.clear();
    }
    QsoRecord read(int i) {
        QsoRecord r;
        bool present = false;
        t.station.logs().ReadQsoAt(r, "WWDX24C_.ORV", i, present);
        return r;
    }
    TestStation t;
};

void Type(QTableWidget* grid, int row, ContestColumn column, const char* text) {
    grid->setCurrentCell(row, static_cast<int>(column));
    grid->item(row, static_cast<int>(column))->setText(QString::fromLatin1(text));
}

TEST(ContestEditForm, RowsWrittenWhenLeftAndChecksKeepTheSelection) {
    Editor e;
    TContEditForm form(e.t.station, "WWDX24C_", -1);
    QTableWidget* grid = form.grid();
    ASSERT_EQ(grid->rowCount(), 4);
    EXPECT_EQ(form.position(), 2);

    Type(grid, 0, ContestColumn::NrRcvd, "04");
    grid->setCurrentCell(1, 0);
    EXPECT_EQ(e.read(0).rcvdNr.str(), "04");

    Type(grid, 1, ContestColumn::Utc, "2460");
    grid->setCurrentCell(2, 0);
    EXPECT_EQ(form.position(), 1);  // kept on the row that does not pass
    EXPECT_EQ(e.read(1).utc1.minute, 1);
    form.undoRow();
    grid->setCurrentCell(2, 0);
    EXPECT_EQ(form.position(), 2);

    // Deleting asks when the row is left; No brings it back.
    grid->setCurrentCell(1, 0);
    form.deleteRow();
    e.t.messages.answers = {Answer::No};
    grid->setCurrentCell(2, 0);
    EXPECT_EQ(e.read(1).callSign.str(), "DL1AB");
    EXPECT_EQ(grid->item(1, static_cast<int>(ContestColumn::Call))->text(), "DL1AB");

    // The empty row takes a new QSO; a new empty row follows.
    const int last = grid->rowCount() - 1;
    const ContestCells cells = ContestRowCells(Qso("JA1XYZ", 5, "25"));
    for (int c = 0; c < kContestColumnCount; ++c) Type(grid, last, static_cast<ContestColumn>(c), cells[static_cast<std::size_t>(c)].c_str());
    ASSERT_TRUE(form.storeRow());
    EXPECT_EQ(e.read(3).callSign.str(), "JA1XYZ");
    EXPECT_EQ(grid->rowCount(), 5);

    // "All (further)" from the first row: points of the contest's checks.
    grid->setCurrentCell(0, 0);
    e.t.messages.clear();
    EXPECT_GE(form.recalculate(true), 1);
    EXPECT_EQ(e.read(0).points, 3);  // DL works K: another continent

    // The cross check lists the station with two different exchanges and jumps to the chosen QSO.
    form.chooseLine = [](const CrossCheckHit& hit) {
        EXPECT_EQ(hit.title, "Correct rcvd nr of  DL1AB");
        return std::optional<int>(1);
    };
    const std::optional<CrossCheckHit> hit = form.crossCheck(true);
    ASSERT_TRUE(hit);
    EXPECT_EQ(form.position(), 2);
}

// The cells that answer a key or a double click: a corrected call brings its country, the
// country cell opens the country choice, a QSL cell toggles its mark, the call cell shows the
// call's other QSOs.
TEST(ContestEditForm, CallCountryAndQslCells) {
    Editor e;
    TContEditForm form(e.t.station, "WWDX24C_", 0);
    QTableWidget* grid = form.grid();
    Type(grid, 0, ContestColumn::Call, "JA1XYZ");
    EXPECT_EQ(grid->item(0, static_cast<int>(ContestColumn::Country))->text(), "JA");

    std::string asked;
    form.countryChoice = [&](QWidget*, CountryResult& result, const std::string& call, bool&) {
        asked = call;
        result.prefix = "UA9";
        result.continent = 3;
        return true;
    };
    grid->setCurrentCell(0, static_cast<int>(ContestColumn::Country));
    QTest::keyClick(grid, Qt::Key_A);
    EXPECT_EQ(asked, "JA1XYZ");
    EXPECT_EQ(grid->item(0, static_cast<int>(ContestColumn::Country))->text(), "UA9");

    grid->setCurrentCell(0, static_cast<int>(ContestColumn::QslRcvd));
    QTest::keyClick(grid, Qt::Key_Space);
    EXPECT_EQ(grid->item(0, static_cast<int>(ContestColumn::QslRcvd))->text(), "X");
    form.toggleQsl(static_cast<int>(ContestColumn::QslSent));
    ASSERT_TRUE(form.storeRow());
    const QsoRecord stored = e.read(0);
    EXPECT_EQ(stored.callSign.str(), "JA1XYZ");
    EXPECT_EQ(stored.country.str(), "UA9");
    EXPECT_EQ(stored.continent, 3);
    EXPECT_EQ(stored.qslFlags & (qsl::kSent | qsl::kReceived), qsl::kSent | qsl::kReceived);

    std::string title;
    form.showWorkedAlso = [&](const std::string& t, std::vector<std::string>, std::vector<std::pair<int, int>>) {
        title = t;
    };
    grid->setCurrentCell(1, static_cast<int>(ContestColumn::Call));
    form.showFurtherQsos();
    EXPECT_NE(title.find("DL1AB"), std::string::npos) << title;
}

// "All (further)" on a check log offers the rename to a scored contest; the editor goes on
// under the new name.
TEST(ContestEditForm, CheckLogRenamedToAScoredContest) {
    Editor e;
    std::vector<QsoRecord> recs = {Qso("K1ABC", 0, "05")};
    int table = 0;
    ASSERT_TRUE(e.t.station.logs().AppendBatch("AB__24C_.ORV", recs, table));
    TContEditForm form(e.t.station, "AB__24C_", 0);
    int askedYear = 0;
    form.chooseScoredContest = [&](int year) {
        askedYear = year;
        return std::optional<std::string>("WWDX24C_");  // exists: refused
    };
    e.t.messages.clear();
    e.t.messages.answers = {Answer::Yes};
    EXPECT_FALSE(form.renameCheckLog());
    EXPECT_EQ(askedYear, 2024);
    EXPECT_EQ(e.t.messages.texts().back(), std::string(conteditmsg::kRenameExisting));

    form.chooseScoredContest = [](int) { return std::optional<std::string>("WPX_24C_"); };
    e.t.messages.answers = {Answer::Yes};
    form.grid()->setCurrentCell(0, 0);
    EXPECT_EQ(form.recalculate(true), 1);
    EXPECT_EQ(form.stem(), "WPX_24C_");
    EXPECT_TRUE(std::filesystem::exists(e.t.dir / "WPX_24C_.ORV"));
    EXPECT_FALSE(std::filesystem::exists(e.t.dir / "AB__24C_.ORV"));
    QsoRecord r;
    bool present = false;
    ASSERT_TRUE(e.t.station.logs().ReadQsoAt(r, "WPX_24C_.ORV", 0, present));
    EXPECT_GT(r.points, 0);  // scored by the contest's own checks
}

}  // namespace
}  // namespace orvane
