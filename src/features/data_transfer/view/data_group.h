#pragma once

#include <QWidget>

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
// an import skipped.
class DataGroup final : public QWidget {
    Q_OBJECT

public:
    explicit DataGroup(DataTransferBloc& bloc, QWidget* parent = nullptr);

private:
    QPushButton* _actionButton(const QString& caption, const QString& objectName);
    QWidget* _buildSalesRange();
    void _render(const DataTransferState& state);

    DataTransferBloc& _bloc;
    QDateEdit* _from = nullptr;
    QDateEdit* _to = nullptr;
    QList<QPushButton*> _actions;
    QProgressBar* _progress = nullptr;
    QPushButton* _cancel = nullptr;
    QLabel* _summary = nullptr;
    QPlainTextEdit* _details = nullptr;
};
