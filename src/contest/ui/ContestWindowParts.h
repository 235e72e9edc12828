// What the HF and the VHF contest windows show alike: the list of the contest's QSOs under the
// entry, the score table and the window's own chart; and the keys they hand to the sending.
#pragma once

#include <QPointer>

class QLabel;
class QTableWidget;
class QWidget;

class QKeyEvent;

namespace orvane {

class ContestEntryController;

class ContestSession;
class TContChartForm;
struct OpenContest;
struct ScoreTable;

// The QSO list: Date, UTC, Call, Band, Mode, Sent, Rcvd; read only, whole rows selected.
QTableWidget* MakeContestQsoTable(QWidget* parent);
// The QSOs of the session, the newest in view, and "QSOs: n" in the summary.
void ShowContestQsos(QTableWidget& table, QLabel& summary, const ContestSession& session);
// The score table with as many rows as it has titles.
void ShowScoreTable(QTableWidget& score, const ScoreTable& table);
// "Show &Chart": the window's own "Contest Statistics" of its contest, made on first use.
void ShowContestChart(QPointer<TContChartForm>& chart, QWidget& window, const OpenContest& contest);
// The chart counted again from the contest's QSOs.
void UpdateContestChart(TContChartForm& chart, const OpenContest& contest);

// The keys both contest windows hand to the message sending before their own: its sending keys
// (tune, carrier, speed, ...), Ctrl+Shift with F1..F11 (the message with the "~" voice files)
// and Ctrl with F1..F11 (the message's text in the Send window, to edit). Whether the key was used.
bool ContestSendingKey(ContestEntryController& c, const QKeyEvent& key);

}  // namespace orvane
