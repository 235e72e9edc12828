// The QSL windows offscreen: marking in "QSL Receive", the "Worked Countries" list and export,
// and QSL labels printed to a PDF file (read back with pdftotext) and drawn with a picture.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTableWidget>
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

struct QslStation {
    QslStation() {
        CountryTables tables;
        for (const char* p : {"DL", "F", "K"}) {
            CountryEntry e;
            e.prefix = p;
            e.name = std::string("Land ") + p;
            tables.entries.push_back(e);
        }
        t.station.countryData = std::make_shared<CountryData>(t.files, t.messages, t.startup, t.progress, t.dir.path());
        t.station.countryData->setTables(tables);
        t.station.statistics().reset(t.station.countryData->tables());
        std::uint64_t kb = 0;
        EXPECT_TRUE(t.station.worked().AllocWorked(1000, false, kb));
    }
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

QString PdfText(const std::string& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QString::fromStdString(pdf), QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

void KeepShot(const std::string& file, const char* name) {
    const QByteArray shots = qgetenv("ORVANE_SHOTS");
    if (!shots.isEmpty())
        std::filesystem::copy_file(file, shots.toStdString() + "/" + name, std::filesystem::copy_options::overwrite_existing);
}

TEST(QslReceiveForm, MarksTheChosenQsoAndCountsIt) {
    QslStation s;
    s.log(QsoRecordBuilder().call("DL1ABC").date(2026, 3, 1).time(9, 0), "DL");
    s.log(QsoRecordBuilder().call("DL1ABC").date(2026, 2, 1).time(9, 0), "DL");
    s.t.messages.clear();
    QslSession session;
    TQslReceiveForm form(s.t.station, session);
    form.Open();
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
    EXPECT_EQ(form.grid()->currentRow(), 1);
    form.cashField()->setText(QStringLiteral("$"));
    form.receivedAndAdd();
    EXPECT_EQ(session.printList.entries().size(), 1u);
    EXPECT_TRUE(form.callField()->text().isEmpty());
    EXPECT_EQ(s.t.station.statistics().cardsReceived(), 2);
    form.setCall(QStringLiteral("DL1ABC"));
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
    EXPECT_FALSE(form.callColour().isValid());  // worked on this band and class
    form.swlField()->setText(QStringLiteral("de1swl"));
    EXPECT_TRUE(form.reportField()->isEnabled());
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

TEST(WorkedCountriesForm, ListsTheWorkedEntitiesAndExports) {
    QslStation s;
    QsoRecord card = QsoRecordBuilder().call("DL1ABC").band(4).mode(0);
    card.qslFlags = qsl::kReceived | qsl::kLotw;
    s.log(card, "DL");
    s.log(QsoRecordBuilder().call("F5XYZ").band(2).mode(1), "F");
    s.log(QsoRecordBuilder().call("K1AB").band(10).mode(0), "K");  // 2 m: VHF
    TWorkedCountriesForm form(s.t.station);
    std::string shownTitle;
    std::size_t shownLines = 0;
    form.showQsos = [&](const std::string& title, std::vector<std::string> lines, std::vector<std::pair<int, int>>) {
        shownTitle = title;
        shownLines = lines.size();
    };
    form.Open(false, false);
    ASSERT_EQ(form.list()->rowCount(), 2);
    EXPECT_EQ(form.list()->item(0, 0)->text(), QStringLiteral("DL"));
    EXPECT_EQ(form.list()->columnCount(), 2 + 9);
    EXPECT_EQ(form.list()->item(0, 2 + 4)->data(Qt::UserRole).toInt(), static_cast<int>(ThirdState::Both));
    EXPECT_EQ(form.totalText(), QStringLiteral("Total: 2"));
    // A right click: every QSO of the entity.
    emit form.list()->customContextMenuRequested(form.list()->visualItemRect(form.list()->item(0, 0)).center());
    EXPECT_EQ(shownTitle, "QSOs with country DL");
    EXPECT_EQ(shownLines, 1u);
    form.Open(true, true);
    EXPECT_EQ(form.list()->rowCount(), 3);
    EXPECT_EQ(form.totalText(), QStringLiteral("Total: 1"));

    const std::string file = s.t.dir / "CntSum.TXT";
    form.chooseExportFile = [&](const QString& proposed) {
        EXPECT_EQ(proposed.toStdString(), file);
        return proposed;
    };
    s.t.messages.clear();
    ASSERT_TRUE(form.ExportCountries(CountryExportKind::Summary));
    EXPECT_EQ(s.t.messages.texts(), std::vector<std::string>{"Export file CntSum.TXT written."});
    const std::vector<std::uint8_t> bytes = ReadAll(file);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 46), "                Worked                     QSL");
}

TEST(QslPrint, TwentyFourLabelsToPdf) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    QslStation s;
    PrintList list;
    for (int i = 0; i < 24; ++i) {
        char call[16];
        std::snprintf(call, sizeof call, "DL%dA%c", i % 10, 'A' + i);
        QsoRecord r = QsoRecordBuilder().call(call).date(2026, 5, 1 + i).time(10, i).band(4).mode(0);
        r.sentRst = std::to_string(559 + 10 * (i % 5) - (i % 5 == 4 ? 1 : 0)).c_str();
        const int at = s.log(r, "DL");
        list.add({call, "DL", "", false, at, s.fileIndex, false, "", false});
    }
    QslLayout layout = DefaultQslLayout();
    layout.perRow = 2;
    layout.perColumn = 10;
    const std::string pdf = s.t.dir / "QSL.PDF";
    QPrinter printer(QPrinter::HighResolution);
    PrinterCanvas::Prepare(printer, layout);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf));
    PrintJobServices services{s.t.logs(), s.t.files, s.t.clock, s.t.dir.path()};
    PrinterCanvas canvas(printer, layout, s.t.dir.path());
    PrintJobResult r = RunPrintJob(services, list.entries(), layout, {}, &canvas);
    ASSERT_TRUE(canvas.finish());
    EXPECT_EQ(r.cards, 24);
    EXPECT_EQ(r.marked, 24);
    EXPECT_EQ(s.t.station.statistics().qslSent(), 24);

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
        if (i < 20) EXPECT_TRUE(pages[0].contains(QString::fromLatin1(call))) << call;
        else EXPECT_TRUE(pages[1].contains(QString::fromLatin1(call))) << call;
        at = c;
    }
    (void)at;
    EXPECT_EQ(all.count(QStringLiteral("PSE QSL")), 24);
    EXPECT_TRUE(all.contains(QStringLiteral("559")) && all.contains(QStringLiteral("598")));
    KeepShot(pdf, "qsl-labels.pdf");
}

TEST(QslPrint, ACardWithAPicture) {
    QslStation s;
    QImage logo(40, 30, QImage::Format_RGB32);
    logo.fill(QColor(0, 0, 255));
    ASSERT_TRUE(logo.save(QString::fromStdString(s.t.dir / "LOGO.BMP"), "BMP"));
    QslLayout layout = DefaultQslLayout();
    layout.labels = false;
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
    QImage image(1654, 400, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    PaintQslCard(p, layout, card, QPoint(0, 0), s.t.dir.path());
    p.end();
    EXPECT_EQ(image.pixelColor(1100 + 20, 5 + 15), QColor(0, 0, 255));  // the picture, at its place
    EXPECT_EQ(image.pixelColor(500, 90), QColor(Qt::black));             // the line
    int dark = 0;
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
    TQslLayoutForm form(s.t.dir.path());
    form.setQslLayout(DefaultQslLayout());
    const QImage before = form.preview();
    form.choose(kItemCall);
    form.leftBox()->setValue(300);
    EXPECT_EQ(form.layout().items[kItemCall].left, 300);
    EXPECT_NE(form.preview(), before);
    form.topBox()->setValue(120000);  // beyond what the block takes: held at its limit
    EXPECT_EQ(form.layout().items[kItemCall].top, 99999);
    form.choose(kLayoutItems);  // "Text 1"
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

TEST(QslPrintForm, CollectsFromTheDayAfterTheLastPrintAndRemovesLines) {
    QslStation s;
    s.log(QsoRecordBuilder().call("DL1ABC").date(2026, 12, 1), "DL");
    s.log(QsoRecordBuilder().call("DL1ABC").date(2026, 12, 2), "DL");
    s.log(QsoRecordBuilder().call("F5XYZ").date(2026, 12, 3), "F");
    s.log(QsoRecordBuilder().call("K1AB").date(2026, 11, 20), "K");  // before the last print
    QslSession session;
    TQslPrintForm form(s.t.station, session);
    form.Open(EncodeDate(2026, 11, 30), 2, 10, 1);
    EXPECT_EQ(form.beginField()->date(), QDate(2026, 12, 1));
    EXPECT_EQ(form.endField()->date(), QDate(2026, 12, 11));  // today
    form.collect();
    ASSERT_EQ(form.list()->count(), 2);
    EXPECT_EQ(form.list()->item(0)->text(), QStringLiteral("DL    2x DL1ABC"));
    EXPECT_EQ(form.list()->item(1)->text(), QStringLiteral("F     1x F5XYZ"));
    form.list()->item(0)->setSelected(true);
    form.removeLines(false);
    ASSERT_EQ(session.printList.entries().size(), 2u);
    EXPECT_EQ(session.printList.cards(1), 2);
    EXPECT_EQ(form.startColumn(), 1);
}

}  // namespace
}  // namespace orvane
