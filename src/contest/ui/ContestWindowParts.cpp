/*
 * Supplies the pieces the HF and VHF contest windows share: the read-only QSO table and how it is
 * filled from a session, the score table filled from a ScoreTable, the chart window made on demand
 * and refreshed from an open contest, and the Ctrl+F1 to F11 keys for messages.
 */
#include "contest/ui/ContestWindowParts.h"
#include "contest/ui/TContChartForm.h"

#include <QKeyEvent>
#include <QHeaderView>
#include <QLabel>
#include <QStringList>
#include <QTableWidget>
#include <cstdio>

#include "base/Bands.h"
#include "base/Modes.h"
#include "base/TextHelpers.h"
#include "base/ui/QtMessages.h"
#include "contest/ContestChart.h"
#include "contest/ContestModule.h"
#include "contest/ContestSession.h"
#include "contest/ContestStats.h"
#include "base/ui/SendingKeyOf.h"
#include "contest/ContestEntryController.h"

namespace orvane {

namespace {
// Blanks are trimmed before the conversion, so padded fields show without them.
QString Text(std::string_view s) { return FromCoreText(TrimBlanks(s)); }
}  // namespace

QTableWidget* MakeContestQsoTable(QWidget* parent) {
    // Seven columns, matching the seven cells ShowContestQsos writes in each row.
    auto* table = new QTableWidget(0, 7, parent);
    table->setObjectName(QStringLiteral("ContestQsos"));
    // The table never takes keyboard focus.
    table->setFocusPolicy(Qt::NoFocus);
    table->setHorizontalHeaderLabels({QStringLiteral("Date"), QStringLiteral("UTC"), QStringLiteral("Call"),
                                      QStringLiteral("Band"), QStringLiteral("Mode"), QStringLiteral("Sent"),
                                      QStringLiteral("Rcvd")});
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->verticalHeader()->setVisible(false);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->horizontalHeader()->setStretchLastSection(true);
    return table;
}

void ShowContestQsos(QTableWidget& table, QLabel& summary, const ContestSession& session) {
    // Set to zero first, so every old item goes before the rows are made again.
    table.setRowCount(0);
    table.setRowCount(static_cast<int>(session.count()));
    int row = 0;
    for (const QsoRecord& r : session.records()) {
        // A deleted record gets no row and does not advance row.
        if (r.deleted()) continue;
        char date[16], utc[8];
        std::snprintf(date, sizeof date, "%04d-%02d-%02d", r.date.year, r.date.month, r.date.day);
        std::snprintf(utc, sizeof utc, "%02d:%02d", r.utc1.hour, r.utc1.minute);
        // A mode index beyond kModeCount shows an empty cell.
        const std::string_view mode = r.mode < kModeCount ? kModes[r.mode].display : std::string_view();
        const QString cells[] = {FromCoreText(date), FromCoreText(utc), Text(r.callSign.view()),
                                 FromCoreText(BandName(r.band)), FromCoreText(mode), Text(r.sentNr.view()),
                                 Text(r.rcvdNr.view())};
        for (int c = 0; c < 7; ++c) table.setItem(row, c, new QTableWidgetItem(cells[c]));
        ++row;
    }
    table.scrollToBottom();
    summary.setText(QStringLiteral("QSOs: %1").arg(session.count()));
}

void ShowScoreTable(QTableWidget& score, const ScoreTable& t) {
    score.setRowCount(static_cast<int>(t.rowTitles.size()));
    QStringList rows;
    for (const std::string& title : t.rowTitles) rows << FromCoreText(title);
    score.setVerticalHeaderLabels(rows);
    score.setColumnCount(static_cast<int>(t.columns.size()));
    QStringList headers;
    for (const std::string& h : t.columns) headers << FromCoreText(h);
    score.setHorizontalHeaderLabels(headers);
    // Cells are indexed column first, then row.
    for (std::size_t col = 0; col < t.cells.size(); ++col)
        for (std::size_t row = 0; row < t.cells[col].size(); ++row) {
            auto* item = new QTableWidgetItem(FromCoreText(t.cells[col][row]));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            score.setItem(static_cast<int>(row), static_cast<int>(col), item);
        }
}

void ShowContestChart(QPointer<TContChartForm>& chart, QWidget& window, const OpenContest& contest) {
    // Made once per window, as its child; when the chart is destroyed the QPointer reads null and
    // a new one is made.
    if (!chart) chart = new TContChartForm(&window);
    UpdateContestChart(*chart, contest);
    chart->show();
    chart->raise();
}

void UpdateContestChart(TContChartForm& chart, const OpenContest& contest) {
    chart.setMinutes(ChartMinutesOf(*contest.selection.descriptor, contest.session.records()),
                     ContestChartCaption(contest.selection.stem));
}

bool ContestSendingKey(ContestEntryController& c, const QKeyEvent& key) {
    // The controller's own sending keys come first; only then Ctrl+F1 to F11.
    if (c.sendingKey(SendingKeyOf(key))) return true;
    constexpr Qt::KeyboardModifiers kCtrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    if (key.key() < Qt::Key_F1 || key.key() > Qt::Key_F11 || !(key.modifiers() & Qt::ControlModifier)) return false;
    // Ctrl+Shift: the message with the "~" voice files; Ctrl alone: its text, to edit.
    if ((key.modifiers() & kCtrlShift) == kCtrlShift) c.SendKey(key.key() - Qt::Key_F1 + 1, false, true);
    else c.editMessage(key.key() - Qt::Key_F1 + 1);
    return true;
}

}  // namespace orvane
