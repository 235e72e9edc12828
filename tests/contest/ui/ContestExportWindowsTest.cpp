// The export windows: "Export contest to text files: " and its choices, "Contest header values "
// with the fields each contest uses, and Contest - Export - Account Log, CSV and the statistics
// on a station with a contest file: the files written, the closing box and the header values
// kept in the settings.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "TestStation.h"
#include "app/ContestHeaderSettings.h"
#include "contest/ContestFiles.h"
#include "contest/ui/ContestMenuCommands.h"
#include "contest/ui/TContestExportForm.h"
#include "contest/ui/TContestHeaderForm.h"
#include "log/LogFiles.h"

namespace orvane {
namespace {

// Opens the window with Cabrillo 3 preselected, then switches to the plain text form to check that
// the enabled boxes swap: the duplicate list is usable only with text, and the extra-QSO box only
// without it.
TEST(ContestExportForm, ChoicesFollowTheForm) {
    ContestExportChoices start;
    start.form = ContestExportForm::Cabrillo3;
    TContestExportForm form(QStringLiteral("CQ World Wide DX"), start, QStringLiteral("/w/EXPORT/2026/WWDX26C_/"));
    EXPECT_EQ(form.windowTitle(), "Export contest to text files: CQ World Wide DX");
    EXPECT_TRUE(form.formButton(ContestExportForm::Cabrillo3)->isChecked());
    EXPECT_TRUE(form.formButton(ContestExportForm::Edi)->isEnabled());
    EXPECT_FALSE(form.dupListBox()->isEnabled());  // only with the plain text
    EXPECT_TRUE(form.xQsoBox()->isEnabled());
    form.formButton(ContestExportForm::Text)->setChecked(true);
    EXPECT_TRUE(form.dupListBox()->isEnabled());
    EXPECT_FALSE(form.xQsoBox()->isEnabled());
    form.dupListBox()->setChecked(true);
    form.bandBox()->setChecked(true);
    form.logExtension()->setText(QStringLiteral("log"));
    // choices() reads the window back. The typed "log" returns as "LOG", and the score extension,
    // which was never touched, stays "SUM".
    const ContestExportChoices c = form.choices();
    EXPECT_EQ(c.form, ContestExportForm::Text);
    EXPECT_TRUE(c.dupList);
    EXPECT_TRUE(c.perBand);
    EXPECT_EQ(c.logExtension, "LOG");
    EXPECT_EQ(c.scoreExtension, "SUM");
    EXPECT_EQ(form.destination(), "/w/EXPORT/2026/WWDX26C_/");
    // Nothing of a path in an extension.
    form.logExtension()->clear();
    // The text is typed key by key so that the field's own key handling applies. Of "../x", only
    // "x" remains.
    QTest::keyClicks(form.logExtension(), QStringLiteral("../x"));
    EXPECT_EQ(form.logExtension()->text(), "x");
}

// Checks that the header window enables only the fields the chosen contest uses, and that values()
// returns the edits together with the untouched input values.
TEST(ContestHeaderForm, FieldsTheContestUsesAndTheValuesBack) {
    ContestHeaderValues v;
    v.contest = "CQ-WW-CW";
    v.call = "DL1XYZ";
    v.name = "Anna";
    // This off time runs from 2330 to 30, across midnight; values() must hand back begin and end
    // unchanged.
    v.offTimes[0] = {2026, 11, 28, 2330, 30};
    TContestHeaderForm wwdx(ContestByName("CQ World Wide DX"), v);
    EXPECT_EQ(wwdx.windowTitle(), "Contest header values ");
    EXPECT_FALSE(wwdx.choice("CategoryMode")->isEnabled());  // the mode is in the contest's name
    EXPECT_FALSE(wwdx.choice("CategoryDxpedition")->isEnabled());
    EXPECT_FALSE(wwdx.field("HeaderSpecific")->isEnabled());
    wwdx.choice("CategoryOperator")->setCurrentText(QStringLiteral("MULTI-ONE"));
    // The umlaut text is typed as Unicode and returns as the bytes 0xFC 0xDF in soapbox[1]. The
    // literal below is split so that "e" is not read as a further hex digit of the escape.
    wwdx.field("HeaderSoapbox2")->setText(QStringLiteral("Grüße"));
    wwdx.kHzButton()->setChecked(true);
    const ContestHeaderValues back = wwdx.values();
    EXPECT_EQ(back.categoryOperator, "MULTI-ONE");
    EXPECT_EQ(back.soapbox[1], "Gr\xFC\xDF" "e");  // kept as the settings keep texts
    EXPECT_TRUE(back.kHz);
    EXPECT_EQ(back.offTimes[0].begin, 2330);
    EXPECT_EQ(back.offTimes[0].end, 30);
    EXPECT_EQ(back.name, "Anna");

    // The same input values under RSGB IOTA enable the two fields that stay disabled for CQ World
    // Wide DX.
    TContestHeaderForm iota(ContestByName("RSGB IOTA"), v);
    EXPECT_TRUE(iota.choice("CategoryDxpedition")->isEnabled());
    EXPECT_TRUE(iota.field("HeaderSpecific")->isEnabled());
}

// Fixture for the menu commands: own call DL1XYZ and a contest file WWDX26C_.ORV holding two CW
// QSOs, OH2BH and F5XYZ, with the same exchange and time.
struct Commands {
    Commands() : commands(t.station, nullptr) {
        t.station.ownCall = "DL1XYZ";
        QsoRecord rec;
        rec.ordinary = 0;
        rec.date = {28, 11, 2026};
        rec.utc1 = rec.utc2 = {5, 10};
        rec.band = 4;
        rec.frequencyHz = 14025000;
        rec.sentRst = "599";
        rec.rcvdRst = "599";
        rec.sentNr = "14";
        rec.rcvdNr = "15";
        int tableIndex = 0;
        // CreateContestFile fills tableIndex, which each WriteQso below needs.
        EXPECT_TRUE(CreateContestFile(t.logs(), "WWDX26C_.ORV", tableIndex));
        for (const char* call : {"OH2BH", "F5XYZ"}) {
            rec.callSign.assign(call);
            int index = -1;
            EXPECT_TRUE(t.logs().WriteQso(rec, "WWDX26C_.ORV", {.append = true}, index, tableIndex));
        }
        // The contest chooser always answers with this file, so no command stops to ask for one.
        commands.chooseContest = [](bool) { return std::optional<ChosenContest>({"WWDX26C_", false}); };
    }
    TestStation t;
    ContestMenuCommands commands;
};

// The hooks stand in for the windows. Export choices pass through unchanged; the header values
// gain a name and a power category.
TEST(ContestMenuCommands, AccountLogWritesTheEntryAndKeepsTheHeaderValues) {
    Commands c;
    std::string proposedDir;
    c.commands.askExportChoices = [&](const std::string& title, const ContestExportChoices& choices,
                                      const std::string& destination) {
        EXPECT_EQ(title, "CQ World Wide DX");
        EXPECT_EQ(choices.form, ContestExportForm::Cabrillo3);
        proposedDir = destination;
        // Returning the proposed choices and folder unchanged accepts the proposal.
        return std::optional<std::pair<ContestExportChoices, std::string>>({choices, destination});
    };
    c.commands.askHeader = [](const ContestDescriptor&, const ContestHeaderValues& proposed) {
        EXPECT_EQ(proposed.contest, "CQ-WW-CW");
        EXPECT_EQ(proposed.call, "DL1XYZ");
        ContestHeaderValues v = proposed;
        v.name = "Anna";
        v.categoryPower = "QRP";
        return std::optional<ContestHeaderValues>(v);
    };
    c.commands.exportAccountLog();
    // The proposed folder is built from the station folder, the year 2026 and the stem.
    EXPECT_EQ(proposedDir, c.t.dir.path() + "EXPORT/2026/WWDX26C_/");
    // The Cabrillo file is named after the own call.
    const std::string cbr = proposedDir + "DL1XYZ.CBR";
    ASSERT_TRUE(std::filesystem::exists(cbr));
    std::ifstream in(cbr, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    // The contest wants the band, not the kHz, unless the header values say so.
    EXPECT_NE(text.find("QSO: 14000 CW 2026-11-28 1005 DL1XYZ        599 14     OH2BH         599 15     0\r\n"),
              std::string::npos)
        << text;
    // The name from the header values reaches the file, with CRLF line ends like the QSO lines.
    EXPECT_NE(text.find("NAME: Anna\r\n"), std::string::npos);
    EXPECT_EQ(c.t.messages.texts().back(), "Export file(s) written.");
    // The header values are in the settings, saved at the end.
    EXPECT_TRUE(c.t.station.settingsChanged);
    EXPECT_EQ(ContestHeaderOf(c.t.station.operatorSection).name, "Anna");
    EXPECT_EQ(ContestHeaderOf(c.t.station.operatorSection).categoryPower, "QRP");

    // Cancelled header values write nothing.
    std::filesystem::remove(cbr);
    // An empty optional stands for a cancelled header window.
    c.commands.askHeader = [](const ContestDescriptor&, const ContestHeaderValues&) {
        return std::optional<ContestHeaderValues>();
    };
    c.commands.exportAccountLog();
    EXPECT_FALSE(std::filesystem::exists(cbr));
}

// CSV and statistics exports ask for a file name through chooseExportFile.
TEST(ContestMenuCommands, CsvAndStatisticsOfAContestAskForTheFile) {
    Commands c;
    // Queue of answers: first the log's own file name, which the command refuses, then "wwdx"
    // without an extension.
    std::vector<std::string> answers{c.t.dir / "LOG_2026.ORV", c.t.dir / "wwdx"};
    c.commands.chooseExportFile = [&](const std::string& proposed, ContestExportForm form) {
        EXPECT_EQ(form, ContestExportForm::Csv);
        // The proposal is the station folder plus the own call with the CSV extension.
        EXPECT_EQ(proposed, c.t.dir / "DL1XYZ.CSV");
        // Each call takes the front answer off the queue, so the second ask gets "wwdx".
        const std::string a = answers.front();
        answers.erase(answers.begin());
        return a;
    };
    c.commands.exportContestFile(ContestExportForm::Csv);
    // The log's name was refused and asked again; the chosen name got its extension.
    EXPECT_TRUE(std::filesystem::exists(c.t.dir / "wwdx.CSV"));
    // The count of 2 is the fixture's two QSOs.
    EXPECT_EQ(c.t.messages.texts().back(), "Export file wwdx.CSV written (2 QSOs).");
    // Here the answer already carries its extension, and the file keeps that name.
    c.commands.chooseExportFile = [&](const std::string&, ContestExportForm) { return c.t.dir / "hours.STA"; };
    c.commands.exportContestFile(ContestExportForm::Statistics);
    EXPECT_TRUE(std::filesystem::exists(c.t.dir / "hours.STA"));
    EXPECT_EQ(c.t.messages.texts().back(), "Statistics written to file hours.STA");
}

}  // namespace
}  // namespace orvane
