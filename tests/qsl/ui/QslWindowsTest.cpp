// The QSL windows offscreen: marking in "QSL Receive", the "Worked Countries" list and export,
// and QSL labels printed to a PDF file (read back with pdftotext) and drawn with a picture.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QPrinter>
#include <QPushButton>
#include <QProcess>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTest>
#include <filesystem>

#include "QsoRecordBuilder.h"
#include "TestStation.h"
#include "base/DateTime.h"
#include "base/ui/DateField.h"
#include "country/CountryData.h"
#include "log/LogFiles.h"
#include "qsl/QslPrintJob.h"
#include "qsl/QslSession.h"
#include "qsl/ui/QslCardPainter.h"
#include "qsl/ui/TQslLayoutForm.h"
#include "qsl/ui/TQslPrintForm.h"
#include "qsl/ui/TQslReceiveForm.h"
#include "qsl/ui/TWorkedCountriesForm.h"
#include "qso/WorkedIndex.h"

namespace orvane {
namespace {

// Test station with a country table of the three prefixes DL, F and K. The statistics are reset to
// that table, so counters exist for exactly these entities. The worked index is allocated before
// any QSO is logged; the third argument is an out value the tests do not check.
struct QslStation {
    QslStation() {
        CountryTables tables;
        for (const char* p : {"DL", "F", "K"}) {
            CountryEntry e;
            e.prefix = p;
            e.name = std::string("Land ") + p;
            tables.entries.push_back(e);
        }
        // The country data must hold its tables before the statistics reset, because the reset is
        // given the tables read back from it.
        t.station.countryData = std::make_shared<CountryData>(t.files, t.messages, t.startup, t.progress, t.dir.path());
        t.station.countryData->setTables(tables);
        t.station.statistics().reset(t.station.countryData->tables());
        std::uint64_t kb = 0;
        EXPECT_TRUE(t.station.worked().AllocWorked(1000, false, kb));
    }
    // Stamps the given country on the record and appends it to the yearly log "LOG_2026.ORV",
    // creating the file on first use. Returns the QSO's position in that file. The file's table
    // number is kept in fileIndex only when the write reports one above zero, so a zero keeps the
    // last known value.
    int log(QsoRecord r, const char* country) {
        r.country = country;
        int index = 0, table = 0;
        EXPECT_TRUE(t.logs().WriteQso(r, "LOG_2026.ORV", {.create = true, .append = true}, index, table));
        if (table > 0) fileIndex = table;
        return index;
    }
    TestStation t;
    int fileIndex = 0;
};

// Converts the PDF to text with pdftotext, keeping the page layout and writing to standard output.
// It waits at most 30 seconds. If the tool cannot run, the result is an empty string, and the page
// count checks below then fail.
QString PdfText(const std::string& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QString::fromStdString(pdf), QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Copies a produced file into the directory named by ORVANE_SHOTS so it can be looked at. When the
// variable is unset or empty, nothing happens.
void KeepShot(const std::string& file, const char* name) {
    const QByteArray shots = qgetenv("ORVANE_SHOTS");
    if (!shots.isEmpty())
        std::filesystem::copy_file(file, shots.toStdString() + "/" + name, std::filesystem::copy_options::overwrite_existing);
}

// The two QSOs are logged with the March one first. Clearing the messages here means the final
// check of asked questions only sees what the form itself asked.
TEST(QslReceiveForm, MarksTheChosenQsoAndCountsIt) {
    QslStation s;
    s.log(QsoRecordBuilder().call("DL1ABC").date(2026, 3, 1).time(9, 0), "DL");
    s.log(QsoRecordBuilder().call("DL1ABC").date(2026, 2, 1).time(9, 0), "DL");
    s.t.messages.clear();
    QslSession session;
    TQslReceiveForm form(s.t.station, session);
    form.Open();
    // A lowercase call still finds both QSOs. The grid sorts by date, so the February QSO, though
    // logged second, is row 0 and gets the cursor.
    form.setCall(QStringLiteral("dl1abc"));
    ASSERT_EQ(form.grid()->rowCount(), 2);
    EXPECT_EQ(form.grid()->item(0, 3)->text(), QStringLiteral("2026-02-01"));  // by date
    EXPECT_EQ(form.grid()->currentRow(), 0);
    form.toggleReceived();
    EXPECT_EQ(form.grid()->item(0, 2)->text(), QStringLiteral("Rcvd"));
    EXPECT_EQ(s.t.station.statistics().cardsReceived(), 1);
    EXPECT_EQ(s.t.station.statistics().cell(1, 4, 0).card, 1);

    // Received and onto the print list: the last unreceived QSO clears the window for the next card.
    form.setCall(QStringLiteral("DL1ABC"));
    // Once the February QSO is received, the cursor now starts on the only unreceived one, row 1.
    EXPECT_EQ(form.grid()->currentRow(), 1);
    form.cashField()->setText(QStringLiteral("$"));
    // This marks the last unreceived QSO received, stores the cash text in it and adds it to the
    // print list. Because nothing unreceived is left, the call field is cleared for the next card.
    form.receivedAndAdd();
    EXPECT_EQ(session.printList.entries().size(), 1u);
    EXPECT_TRUE(form.callField()->text().isEmpty());
    EXPECT_EQ(s.t.station.statistics().cardsReceived(), 2);
    form.setCall(QStringLiteral("DL1ABC"));
    // Entering the call again shows that the cash text was written into the logged record and that
    // the QSO carries the PRINT mark.
    EXPECT_EQ(form.shown().qsos[0].record.cash.str(), "$");
    EXPECT_EQ(form.grid()->item(1, 0)->text(), QStringLiteral("PRINT"));
    EXPECT_TRUE(s.t.messages.asked.empty());
}

TEST(QslReceiveForm, AListenersCardMarksNoQsoAndTheCallShowsANewEntity) {
    QslStation s;
    s.log(QsoRecordBuilder().call("F5XYZ").band(4).mode(0), "F");
    QslSession session;
    TQslReceiveForm form(s.t.station, session);
    form.Open();
    form.setCall(QStringLiteral("F5XYZ"));
    // No colour means the F QSO on this band and mode already counts for the entity.
    EXPECT_FALSE(form.callColour().isValid());  // worked on this band and class
    // Typing a listener's call in lowercase enables the report field.
    form.swlField()->setText(QStringLiteral("de1swl"));
    EXPECT_TRUE(form.reportField()->isEnabled());
    for (QPushButton* b : form.findChildren<QPushButton*>())  // no QSO behind a listener's card
        if (b->text() == QStringLiteral("&Edit QSO") || b->text() == QStringLiteral("Extra print")) {
            EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
        }
    // The entry is stored with the call in uppercase, the route "--" and the typed report. The
    // listener fields are then emptied and the report field is disabled again. No received card or
    // sent QSL is counted, because no QSO is marked.
    form.reportField()->setText(QStringLiteral("579"));
    form.addToPrintList();
    ASSERT_EQ(session.printList.entries().size(), 1u);
    const PrintEntry& e = session.printList.entries()[0];
    EXPECT_TRUE(e.swl);
    EXPECT_EQ(e.call, "DE1SWL");
    EXPECT_EQ(e.route, "--");
    EXPECT_EQ(e.report, "579");
    EXPECT_TRUE(form.swlField()->text().isEmpty());
    EXPECT_FALSE(form.reportField()->isEnabled());
    EXPECT_EQ(s.t.station.statistics().cardsReceived(), 0);
    EXPECT_EQ(s.t.station.statistics().qslSent(), 0);

    // Counters that know nothing of the entity: the call field turns pink.
    s.t.station.statistics().reset(s.t.station.countryData->tables());
    form.setCall(QStringLiteral("F5XYZ"));
    EXPECT_EQ(form.callColour(), QColor(0xFF, 0x60, 0xFF));
}

TEST(QslReceiveForm, KeysInTheGridTheEditorsTheStartLabelAndThePrintListView) {
    QslStation s;
    s.log(QsoRecordBuilder().call("DL1ABC").date(2026, 2, 1).time(9, 0), "DL");
    const int second = s.log(QsoRecordBuilder().call("DL1ABC").date(2026, 3, 1).time(9, 0), "DL");
    s.log(QsoRecordBuilder().call("F5XYZ").date(2026, 3, 2).time(9, 0), "F");
    QslSession session;
    TQslReceiveForm form(s.t.station, session);
    std::vector<std::pair<int, int>> edited;
    int contests = 0;
    // The editor, contest and print hooks are replaced by recorders, so the test sees which of
    // them each button reaches and with which arguments.
    form.editQso = [&](int file, int record) { edited.emplace_back(file, record); };
    form.editContest = [&] { ++contests; };
    std::pair<int, int> printedFrom;
    form.print = [&](int column, int row) { printedFrom = {column, row}; };

    // A single label per row: no start column to choose; ten rows of labels.
    form.Open(1, 10, 1);
    EXPECT_FALSE(form.startColumnField()->isEnabled());
    EXPECT_TRUE(form.startRowField()->isEnabled());
    EXPECT_EQ(form.startRowField()->maximum(), 10);

    // Nothing listed: the yearly log without a position, or a contest to choose.
    form.editQsoClicked();
    form.editContestClicked();
    ASSERT_EQ(edited.size(), 1u);
    EXPECT_EQ(edited[0], std::make_pair(0, -1));
    EXPECT_EQ(contests, 1);

    // Letters typed in the grid go on in the call field; "-" becomes "/", Ctrl+letter does not.
    form.setCall(QStringLiteral("DL1AB"));
    // The key press is appended to the call and the grid is refilled for "DL1ABC": two rows, F5XYZ
    // not matching.
    QTest::keyClick(form.grid(), Qt::Key_C);
    EXPECT_EQ(form.callField()->text(), QStringLiteral("DL1ABC"));
    ASSERT_EQ(form.grid()->rowCount(), 2);
    QTest::keyClick(form.grid(), Qt::Key_Minus);
    QTest::keyClick(form.grid(), Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(form.callField()->text(), QStringLiteral("DL1ABC/"));
    form.setCall(QStringLiteral("DL1ABC"));

    // With a QSO listed both buttons open the editor at the QSO under the cursor.
    form.grid()->setCurrentCell(1, 2);
    form.editContestClicked();
    ASSERT_EQ(edited.size(), 2u);
    EXPECT_EQ(edited[1], std::make_pair(s.fileIndex, second));
    EXPECT_EQ(contests, 1);

    // One QSO per card: two cards of DL1ABC, one of F5XYZ; Delete takes a call's line away.
    form.allReceivedAndAddUnsent();
    form.setCall(QStringLiteral("F5XYZ"));
    form.addToPrintList();
    ASSERT_EQ(form.printListView()->count(), 2);
    EXPECT_TRUE(form.printListView()->item(0)->text().contains(QStringLiteral("2x DL1ABC")));
    EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("CardCount"))->text(), QStringLiteral("Cards: 3"));
    form.printListView()->setCurrentRow(0);
    // Delete on the DL1ABC line removes both of its entries. The grid, now showing F5XYZ, marks
    // that call's QSO PRINT.
    QTest::keyClick(form.printListView(), Qt::Key_Delete);
    ASSERT_EQ(session.printList.entries().size(), 1u);
    EXPECT_EQ(session.printList.entries()[0].call, "F5XYZ");
    EXPECT_EQ(form.grid()->item(0, 0)->text(), QStringLiteral("PRINT"));

    // The start column field is disabled, so the print hook gets column 1 together with the chosen
    // start row 4.
    form.startRowField()->setValue(4);
    form.findChild<QPushButton*>(QStringLiteral("PrintButton"))->click();
    EXPECT_EQ(printedFrom, std::make_pair(1, 4));
}

TEST(WorkedCountriesForm, ListsTheWorkedEntitiesAndExports) {
    QslStation s;
    // The DL QSO carries both the received and the LoTW flag. The K QSO on 2 m is left out of the
    // first list, which has two rows.
    QsoRecord card = QsoRecordBuilder().call("DL1ABC").band(4).mode(0);
    card.qslFlags = qsl::kReceived | qsl::kLotw;
    s.log(card, "DL");
    s.log(QsoRecordBuilder().call("F5XYZ").band(2).mode(1), "F");
    s.log(QsoRecordBuilder().call("K1AB").band(10).mode(0), "K");  // 2 m: VHF
    TWorkedCountriesForm form(s.t.station);
    std::string shownTitle;
    std::size_t shownLines = 0;
    // The hook records the title and the number of lines that the right-click handler passes,
    // instead of opening a window.
    form.showQsos = [&](const std::string& title, std::vector<std::string> lines, std::vector<std::pair<int, int>>) {
        shownTitle = title;
        shownLines = lines.size();
    };
    form.Open(false, false);
    ASSERT_EQ(form.list()->rowCount(), 2);
    EXPECT_EQ(form.list()->item(0, 0)->text(), QStringLiteral("DL"));
    EXPECT_EQ(form.list()->columnCount(), 2 + 9);
    // The DL QSO was logged on band 4 with both flags, and its cell at column 2 + 4 stores
    // ThirdState::Both as user data.
    EXPECT_EQ(form.list()->item(0, 2 + 4)->data(Qt::UserRole).toInt(), static_cast<int>(ThirdState::Both));
    EXPECT_EQ(form.totalText(), QStringLiteral("Total: 2"));
    // A right click: every QSO of the entity.
    emit form.list()->customContextMenuRequested(form.list()->visualItemRect(form.list()->item(0, 0)).center());
    EXPECT_EQ(shownTitle, "QSOs with country DL");
    EXPECT_EQ(shownLines, 1u);
    // With both options set the K entity is listed too, three rows, while the total drops to 1.
    form.Open(true, true);
    EXPECT_EQ(form.list()->rowCount(), 3);
    EXPECT_EQ(form.totalText(), QStringLiteral("Total: 1"));
    // The arrows go to the list from anywhere in the window.
    auto* rule = form.findChildren<QComboBox*>().front();
    rule->setFocus();
    // The Down key pressed in the combo box moves focus to the list.
    QTest::keyClick(rule, Qt::Key_Down);
    EXPECT_EQ(form.focusWidget(), form.list());

    const std::string file = s.t.dir / "CntSum.TXT";
    // The proposed export name lies in the data directory. Returning it unchanged stands for the
    // user accepting the file dialog.
    form.chooseExportFile = [&](const QString& proposed) {
        EXPECT_EQ(proposed.toStdString(), file);
        return proposed;
    };
    s.t.messages.clear();
    ASSERT_TRUE(form.ExportCountries(CountryExportKind::Summary));
    EXPECT_EQ(s.t.messages.texts(), std::vector<std::string>{"Export file CntSum.TXT written."});
    const std::vector<std::uint8_t> bytes = ReadAll(file);
    // The first 46 bytes of the summary are the column header line.
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 46), "                Worked                     QSL");
}

TEST(QslPrint, TwentyFourLabelsToPdf) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    QslStation s;
    PrintList list;
    // Each call is built from the loop index, so i = 0 gives "DL0AA" and i = 23 gives "DL3AX".
    // Each QSO also gets its own date, from 2026-05-01 to 2026-05-24.
    for (int i = 0; i < 24; ++i) {
        char call[16];
        std::snprintf(call, sizeof call, "DL%dA%c", i % 10, 'A' + i);
        QsoRecord r = QsoRecordBuilder().call(call).date(2026, 5, 1 + i).time(10, i).band(4).mode(0);
        // The sent RST cycles with i % 5 through 559, 569, 579, 589 and 598, the last being 599
        // minus 1. So 559 and 598 are the lowest and highest values the PDF must show.
        r.sentRst = std::to_string(559 + 10 * (i % 5) - (i % 5 == 4 ? 1 : 0)).c_str();
        const int at = s.log(r, "DL");
        list.add({call, "DL", "", false, at, s.fileIndex, false, "", false});
    }
    QslLayout layout = DefaultQslLayout();
    // Two labels per row and ten per column make 20 labels a sheet, so the 24 cards need two
    // pages.
    layout.perRow = 2;
    layout.perColumn = 10;
    const std::string pdf = s.t.dir / "QSL.PDF";
    QPrinter printer(QPrinter::HighResolution);
    // The printer is prepared for the layout before the PDF output format and the file name are
    // set on it.
    PrinterCanvas::Prepare(printer, layout);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf));
    PrintJobServices services{s.t.logs(), s.t.files, s.t.clock, s.t.dir.path()};
    PrinterCanvas canvas(printer, layout, s.t.dir.path());
    PrintJobResult r = RunPrintJob(services, list.entries(), layout, {}, &canvas);
    // finish() must succeed before the file is read, so that the PDF is complete on disk.
    ASSERT_TRUE(canvas.finish());
    EXPECT_EQ(r.cards, 24);
    EXPECT_EQ(r.marked, 24);
    EXPECT_EQ(s.t.station.statistics().qslSent(), 24);

    // pdftotext separates pages with form feeds. SkipEmptyParts drops the empty piece after the
    // last one.
    const QStringList pages = PdfText(pdf).split(QChar('\f'), Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), 2);  // 20 labels a sheet
    const QString all = pages.join(QString());
    int at = 0;
    for (int i = 0; i < 24; ++i) {
        char call[16], date[16];
        std::snprintf(call, sizeof call, "DL%dA%c", i % 10, 'A' + i);
        std::snprintf(date, sizeof date, "2026-05-%02d", 1 + i);
        const int c = all.indexOf(QString::fromLatin1(call), 0);
        ASSERT_GE(c, 0) << call;
        EXPECT_TRUE(all.contains(QString::fromLatin1(date))) << date;
        // Labels are filled in list order, so the first 20 calls must sit on page 0 and the
        // remaining 4 on page 1.
        if (i < 20) EXPECT_TRUE(pages[0].contains(QString::fromLatin1(call))) << call;
        else EXPECT_TRUE(pages[1].contains(QString::fromLatin1(call))) << call;
        at = c;
    }
    (void)at;
    // The text appears once per label, so the count matches the 24 cards.
    EXPECT_EQ(all.count(QStringLiteral("PSE QSL")), 24);
    EXPECT_TRUE(all.contains(QStringLiteral("559")) && all.contains(QStringLiteral("598")));
    KeepShot(pdf, "qsl-labels.pdf");
}

TEST(QslPrint, ACardWithAPicture) {
    QslStation s;
    QImage logo(40, 30, QImage::Format_RGB32);
    logo.fill(QColor(0, 0, 255));
    // The file is saved as "LOGO.BMP", while the layout names the picture "logo". The picture is
    // still found, so the lookup ignores case.
    ASSERT_TRUE(logo.save(QString::fromStdString(s.t.dir / "LOGO.BMP"), "BMP"));
    QslLayout layout = DefaultQslLayout();
    layout.labels = false;
    // The pixel check below reads this picture entry at y = 5 + 15 and x = 1100 + 20, which is
    // inside the 40 by 30 picture drawn at scale 1.0.
    layout.pictures[0] = {5, 1100, 1.0, "logo"};
    layout.lines[0] = {20, 90, 1000, 0, 3, 0};
    layout.freeTexts[0].text = "TNX FER QSO";
    layout.freeTexts[0].top = 250;
    layout.freeTexts[0].left = 30;
    layout.freeTexts[0].height = 30;
    CardData card;
    card.callText = "DL0ABC via DL1XYZ";
    QsoRecord q = QsoRecordBuilder().call("DL0ABC").date(2026, 5, 17);
    card.rows.push_back(CardRowOf(q, layout));
    // The card is painted at the origin of a white image, so layout coordinates can be checked as
    // pixel positions.
    QImage image(1654, 400, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    PaintQslCard(p, layout, card, QPoint(0, 0), s.t.dir.path());
    p.end();
    EXPECT_EQ(image.pixelColor(1100 + 20, 5 + 15), QColor(0, 0, 255));  // the picture, at its place
    EXPECT_EQ(image.pixelColor(500, 90), QColor(Qt::black));             // the line
    int dark = 0;
    // The call text is checked by counting dark pixels in the band where it is drawn, not by
    // reading the glyphs.
    for (int y = 10; y < 74; ++y)
        for (int x = 30; x < 600; ++x) dark += image.pixelColor(x, y).lightness() < 128;
    EXPECT_GT(dark, 200);  // the call
    const std::string png = s.t.dir / "card.png";
    image.save(QString::fromStdString(png));
    KeepShot(png, "qsl-card.png");
}

TEST(QslLayoutForm, EditsGoIntoTheLayoutAndThePreview) {
    QslStation s;
    QImage logo(40, 30, QImage::Format_RGB32);
    logo.fill(QColor(255, 0, 0));
    ASSERT_TRUE(logo.save(QString::fromStdString(s.t.dir / "Logo.bmp"), "BMP"));
    // The form gets the data directory, where it looks for pictures such as "Logo.bmp".
    TQslLayoutForm form(s.t.dir.path());
    form.setQslLayout(DefaultQslLayout());
    const QImage before = form.preview();
    form.choose(kItemCall);
    form.leftBox()->setValue(300);
    EXPECT_EQ(form.layout().items[kItemCall].left, 300);
    EXPECT_NE(form.preview(), before);
    // A top of 120000 is stored as 99999.
    form.topBox()->setValue(120000);  // beyond what the block takes: held at its limit
    EXPECT_EQ(form.layout().items[kItemCall].top, 99999);
    form.choose(kLayoutItems);  // "Text 1"
    // setText does not emit textEdited in Qt, so the signal is emitted by hand to run the form's
    // handler as a typed edit would.
    form.textField()->setText(QStringLiteral("73 ES GL"));
    emit form.textField()->textEdited(form.textField()->text());
    EXPECT_EQ(form.layout().freeTexts[0].text, "73 ES GL");
    // A picture of the data directory, chosen by its name in any case, shows in the preview.
    form.choose(kLayoutItems + kLayoutFreeTexts + kLayoutLines);
    auto* picture = form.findChildren<QComboBox*>().at(0);
    for (QComboBox* c : form.findChildren<QComboBox*>())
        if (c->findText(QStringLiteral("Logo")) >= 0) picture = c;
    picture->setCurrentIndex(picture->findText(QStringLiteral("Logo")));
    form.leftBox()->setValue(1200);
    form.topBox()->setValue(400);
    EXPECT_EQ(form.layout().pictures[0].name, "Logo");
    // Left 1200 and top 400 place the red picture over pixel (1210, 410) in the preview.
    EXPECT_EQ(form.preview().pixelColor(1210, 410), QColor(255, 0, 0));
    const std::string png = s.t.dir / "designer.png";
    form.preview().save(QString::fromStdString(png));
    KeepShot(png, "qsl-designer-preview.png");
    // What the designer made survives the settings block.
    const std::optional<QslLayout> stored = DecodeQslLayout(EncodeQslLayout(form.layout()), 46000);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->items[kItemCall].left, 300);
    EXPECT_EQ(stored->pictures[0].name, "Logo");
}

TEST(QslLayoutForm, PaperPitchAndSentNumber) {
    QslStation s;
    TQslLayoutForm form(s.t.dir.path());
    // The printer hook reports A4 paper of 210 by 297 mm, so the test does not depend on an
    // installed printer.
    form.printerPaperMm = [] { return std::pair<int, int>{210, 297}; };
    int printerSetups = 0;
    form.setPrinter = [&] { ++printerSetups; };
    QslLayout start = DefaultQslLayout();
    start.perRow = 2;
    start.perColumn = 10;
    form.setQslLayout(start);
    // A shift with a comma, smaller than the room on A4: taken as the pitch.
    form.shiftHField()->setText(QStringLiteral("70,5"));
    emit form.shiftHField()->textEdited(form.shiftHField()->text());
    EXPECT_EQ(form.layout().pitchH, 705);
    // Wider than the paper takes: the largest label instead; not a number: the pitch stays.
    form.shiftHField()->setText(QStringLiteral("120"));
    emit form.shiftHField()->textEdited(form.shiftHField()->text());
    EXPECT_EQ(form.layout().pitchH, 950);
    form.shiftHField()->setText(QStringLiteral("7x"));
    emit form.shiftHField()->textEdited(form.shiftHField()->text());
    EXPECT_EQ(form.layout().pitchH, 950);
    EXPECT_TRUE(form.labelSizeText().startsWith(QStringLiteral("max. 95.0 x 27.7")));

    // Our own paper size, twisted to landscape: the room follows.
    for (QCheckBox* b : form.findChildren<QCheckBox*>()) {
        if (b->text() == QStringLiteral("Use printer settings")) b->setChecked(false);
        if (b->text() == QStringLiteral("Twist paper")) b->setChecked(true);
    }
    EXPECT_FALSE(form.layout().printerPaper);
    EXPECT_TRUE(form.layout().twist);
    EXPECT_TRUE(form.labelSizeText().startsWith(QStringLiteral("max. 138.5 x 19.0"))) << form.labelSizeText().toStdString();

    for (QPushButton* b : form.findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("Set printer")) b->click();
    EXPECT_EQ(printerSetups, 1);
    form.findChild<QSpinBox*>(QStringLiteral("SentNrMax"))->setValue(3);
    EXPECT_EQ(form.layout().sentNrMax, 3);
    const std::optional<QslLayout> stored = DecodeQslLayout(EncodeQslLayout(form.layout()), 46000);
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->twist);
    EXPECT_FALSE(stored->printerPaper);
}

TEST(QslPrintForm, CollectsFromTheDayAfterTheLastPrintAndRemovesLines) {
    QslStation s;
    s.log(QsoRecordBuilder().call("DL1ABC").date(2026, 12, 1), "DL");
    s.log(QsoRecordBuilder().call("DL1ABC").date(2026, 12, 2), "DL");
    s.log(QsoRecordBuilder().call("F5XYZ").date(2026, 12, 3), "F");
    s.log(QsoRecordBuilder().call("K1AB").date(2026, 11, 20), "K");  // before the last print
    QslSession session;
    TQslPrintForm form(s.t.station, session);
    // The first argument is the date of the last print, so collecting starts the day after it. The
    // end date is today by the test clock, 2026-12-11. K1AB, logged before the start, is left out.
    form.Open(EncodeDate(2026, 11, 30), 2, 10, 1);
    EXPECT_EQ(form.beginField()->date(), QDate(2026, 12, 1));
    EXPECT_EQ(form.endField()->date(), QDate(2026, 12, 11));  // today
    form.collect();
    ASSERT_EQ(form.list()->count(), 2);
    EXPECT_EQ(form.list()->item(0)->text(), QStringLiteral("DL    2x DL1ABC"));
    EXPECT_EQ(form.list()->item(1)->text(), QStringLiteral("F     1x F5XYZ"));
    form.list()->item(0)->setSelected(true);
    // With false, the lines that are not selected go: the F5XYZ line is removed, and the two
    // DL1ABC entries, one QSO per card, stay as two cards.
    form.removeLines(false);
    ASSERT_EQ(session.printList.entries().size(), 2u);
    EXPECT_EQ(session.printList.cards(1), 2);
    EXPECT_EQ(form.startColumn(), 1);
}

TEST(QslPrintForm, TheCallsQsosToggleNowPrintTheMarksAndDelete) {
    QslStation s;
    // DL1ABC has a sent QSO and an unsent one on the same band and mode. F5XYZ has a sent QSO
    // before the collect range and an unsent one on another band.
    QsoRecord sent = QsoRecordBuilder().call("DL1ABC").date(2026, 12, 1).band(4).mode(0);
    sent.qslFlags = qsl::kSent;
    s.log(sent, "DL");
    s.log(QsoRecordBuilder().call("DL1ABC").date(2026, 12, 2).band(4).mode(0), "DL");
    QsoRecord sentF = QsoRecordBuilder().call("F5XYZ").date(2026, 11, 20).band(4).mode(0);
    sentF.qslFlags = qsl::kSent;
    s.log(sentF, "F");
    s.log(QsoRecordBuilder().call("F5XYZ").date(2026, 12, 3).band(3).mode(0), "F");
    QslSession session;
    TQslPrintForm form(s.t.station, session);
    form.Open(EncodeDate(2026, 11, 30), 1, 1, 5);
    form.collect();
    ASSERT_EQ(form.list()->count(), 2);

    // The first line's call: both its QSOs, the one on the list marked.
    ASSERT_EQ(form.callQsos()->rowCount(), 2);
    EXPECT_EQ(form.callQsos()->item(0, 1)->text(), QStringLiteral("Sent"));
    EXPECT_EQ(form.callQsos()->item(1, 0)->text(), QStringLiteral("PRINT"));

    // DL1ABC was sent a card for 20 m CW, the band and mode it wants one for; F5XYZ not for 40 m.
    form.markAllBandModesSent();
    EXPECT_TRUE(form.list()->item(0)->isSelected());
    EXPECT_FALSE(form.list()->item(1)->isSelected());
    // markAnySent also selects F5XYZ, because it has a sent QSO on some band.
    form.markAnySent();
    EXPECT_TRUE(form.list()->item(1)->isSelected());

    // The sent QSO onto the list and off again.
    form.callQsos()->setCurrentCell(0, 0);
    // Toggling the sent QSO adds it to the call's line, which goes from 1x to 2x. A second toggle
    // takes it off again, leaving two entries on the list.
    form.toggleNowPrint();
    EXPECT_EQ(form.list()->item(0)->text(), QStringLiteral("DL    2x DL1ABC"));
    EXPECT_EQ(form.callQsos()->item(0, 0)->text(), QStringLiteral("PRINT"));
    form.toggleNowPrint();
    EXPECT_EQ(form.list()->item(0)->text(), QStringLiteral("DL    1x DL1ABC"));
    EXPECT_EQ(session.printList.entries().size(), 2u);

    // Delete removes the selected lines.
    form.list()->clearSelection();
    form.list()->item(1)->setSelected(true);
    // Delete in the list removes only the selected F5XYZ line, so DL1ABC's entry is the one left.
    QTest::keyClick(form.list(), Qt::Key_Delete);
    ASSERT_EQ(form.list()->count(), 1);
    EXPECT_EQ(session.printList.entries()[0].call, "DL1ABC");
}

}  // namespace
}  // namespace orvane
