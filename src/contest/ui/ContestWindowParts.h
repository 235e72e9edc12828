// What the HF and the VHF contest windows show alike: the list of the contest's QSOs under the
// entry and the score table.
#pragma once

class QLabel;
class QTableWidget;
class QWidget;

namespace orvane {

class ContestSession;
struct ScoreTable;

// The QSO list: Date, UTC, Call, Band, Mode, Sent, Rcvd; read only, whole rows selected.
QTableWidget* MakeContestQsoTable(QWidget* parent);
// The QSOs of the session, the newest in view, and "QSOs: n" in the summary.
void ShowContestQsos(QTableWidget& table, QLabel& summary, const ContestSession& session);
// The score table with as many rows as it has titles.
void ShowScoreTable(QTableWidget& score, const ScoreTable& table);

}  // namespace orvane
