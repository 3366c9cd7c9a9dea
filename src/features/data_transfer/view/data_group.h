#pragma once

#include <QWidget>

#include <functional>

class DataTransferBloc;
class QDateEdit;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
struct DataTransferState;

// The "Data" group of the Store Settings dialog: exports of sales (over a date range) and
// products, an import of products and its preview, and a backup of the database. While work runs
// the buttons wait, a progress bar moves and Cancel stops it; then a summary shows, with the rows
// an import skipped. A restore from a backup is asked for once the backup has passed the checks,
// and then ends the program, which applies it when it starts again.
class DataGroup final : public QWidget {
    Q_OBJECT

public:
    // Ends the event loop, so main returns and lets the data folder go.
    static void leaveEventLoop();

    explicit DataGroup(DataTransferBloc& bloc, QWidget* parent = nullptr,
                       std::function<void()> endProgram = leaveEventLoop);

private:
    QPushButton* _actionButton(const QString& caption, const QString& objectName);
    QWidget* _buildSalesRange();
    void _render(const DataTransferState& state);
    void _react(const DataTransferState& previous, const DataTransferState& current);
    void _askToRestore();

    DataTransferBloc& _bloc;
    std::function<void()> _endProgram;
    QDateEdit* _from = nullptr;
    QDateEdit* _to = nullptr;
    QList<QPushButton*> _actions;
    QProgressBar* _progress = nullptr;
    QPushButton* _cancel = nullptr;
    QLabel* _summary = nullptr;
    QPlainTextEdit* _details = nullptr;
};
