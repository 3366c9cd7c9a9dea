/*
 * Builds the Data group's controls and ties them to a DataTransferBloc. Each action button adds a
 * Requested event with its kind, and Cancel adds CancelRequested. The answer to the restore
 * question adds RestoreConfirmed or RestoreDeclined. The view keeps no work state of its own:
 * _render draws every bloc state, and _react compares it with the previous one to open the restore
 * question or end the program. The function that ends the program is passed in and defaults to
 * leaving the event loop.
 */
#include "features/data_transfer/view/data_group.h"

#include "features/data_transfer/bloc/data_transfer_bloc.h"
#include "shared/ui/app_colors.h"
#include "shared/ui/confirm_dialog.h"
#include "shared/ui/font_palette.h"
#include "shared/ui/show_app_dialog.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

void DataGroup::leaveEventLoop()
{
    // Not quit(): that asks every window to close first, and the kiosk's window asks "Quit
    // Tillora?" with a way back, while the backup is already staged.
    QCoreApplication::exit(0);
}

DataGroup::DataGroup(DataTransferBloc& bloc, QWidget* parent, std::function<void()> endProgram)
    : QWidget(parent)
    , _bloc(bloc)
    , _endProgram(std::move(endProgram))
{
    setObjectName(QStringLiteral("dataGroup"));
    auto* title = new QLabel(QStringLiteral("Data"));
    FontPalette::apply(title, FontPalette::h16w600(this));

    QPushButton* exportSales = _actionButton(QStringLiteral("Export sales…"),
                                             QStringLiteral("exportSalesButton"));
    // The dates are read when the button is clicked, so the export uses whatever range is shown
    // then.
    connect(exportSales, &QPushButton::clicked, this, [this] {
        _bloc.add(DataTransferEvent::Requested{
            {TransferRequest::Kind::exportSales, _from->date(), _to->date()}});
    });
    // The other requests carry no dates; the button is returned so it can be placed in a layout
    // within the same expression.
    const auto requestOnClick = [this](QPushButton* button, TransferRequest::Kind kind) {
        connect(button, &QPushButton::clicked, this,
                [this, kind] { _bloc.add(DataTransferEvent::Requested{{kind, {}, {}}}); });
        return button;
    };
    auto* catalogue = new QHBoxLayout;
    for (QPushButton* button :
         {requestOnClick(_actionButton(QStringLiteral("Export products…"),
                                       QStringLiteral("exportProductsButton")),
                         TransferRequest::Kind::exportProducts),
          requestOnClick(_actionButton(QStringLiteral("Import products…"),
                                       QStringLiteral("importProductsButton")),
                         TransferRequest::Kind::importProducts),
          requestOnClick(_actionButton(QStringLiteral("Preview import…"),
                                       QStringLiteral("previewImportButton")),
                         TransferRequest::Kind::previewImport)}) {
        catalogue->addWidget(button);
    }
    QPushButton* backUp = requestOnClick(
        _actionButton(QStringLiteral("Back up now…"), QStringLiteral("backUpButton")),
        TransferRequest::Kind::backUp);
    // This only asks for the backup to be checked; staging follows the dialog that _react opens
    // once a checked backup appears in the state.
    QPushButton* restore = requestOnClick(
        _actionButton(QStringLiteral("Restore from backup…"), QStringLiteral("restoreButton")),
        TransferRequest::Kind::checkRestore);
    auto* backups = new QHBoxLayout;
    backups->addWidget(backUp);
    backups->addWidget(restore);

    _progress = new QProgressBar;
    _progress->setObjectName(QStringLiteral("dataProgress"));
    _progress->setAccessibleName(QStringLiteral("Progress"));
    _cancel = new QPushButton(QStringLiteral("Cancel"));
    _cancel->setObjectName(QStringLiteral("cancelDataButton"));
    _cancel->setAccessibleName(_cancel->text());
    // _render disables Cancel while a stop is pending, so further clicks add no more events.
    connect(_cancel, &QPushButton::clicked, this,
            [this] { _bloc.add(DataTransferEvent::CancelRequested{}); });
    auto* running = new QHBoxLayout;
    running->addWidget(_progress, 1);
    running->addWidget(_cancel);

    _summary = new QLabel;
    _summary->setObjectName(QStringLiteral("dataSummary"));
    // Plain text, since summaries carry file paths and reasons taken from the imported file.
    _summary->setTextFormat(Qt::PlainText);
    _summary->setWordWrap(true);
    FontPalette::apply(_summary, FontPalette::body14(this));
    _details = new QPlainTextEdit;
    _details->setObjectName(QStringLiteral("dataDetails"));
    _details->setAccessibleName(QStringLiteral("Details"));
    _details->setReadOnly(true);
    // Fixed at about five lines, so a long list of skipped rows scrolls instead of growing the
    // group.
    _details->setFixedHeight(_details->fontMetrics().lineSpacing() * 5 + 24);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 8, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(title);
    layout->addWidget(_buildSalesRange());
    layout->addWidget(exportSales);
    layout->addLayout(catalogue);
    layout->addLayout(backups);
    layout->addLayout(running);
    layout->addWidget(_summary);
    layout->addWidget(_details);

    _bloc.listen(this, [this](const DataTransferState& previous, const DataTransferState& current) {
        _render(current);
        _react(previous, current);
    });
    // The listener gets each new state; this call draws the state the bloc already holds, so the
    // group is right before anything changes.
    _render(_bloc.state());
}

QPushButton* DataGroup::_actionButton(const QString& caption, const QString& objectName)
{
    auto* button = new QPushButton(caption);
    button->setObjectName(objectName);
    button->setAccessibleName(caption);
    button->setCursor(Qt::PointingHandCursor);
    // Every button made here is disabled while work runs; Cancel is made elsewhere and stays
    // usable.
    _actions << button;
    return button;
}

QWidget* DataGroup::_buildSalesRange()
{
    const QDate today = QDate::currentDate();
    auto* range = new QWidget;
    auto* layout = new QHBoxLayout(range);
    layout->setContentsMargins(0, 0, 0, 0);
    const auto dateField = [this, layout](const QString& label, const QString& objectName,
                                          QDate date) {
        auto* field = new QDateEdit(date);
        field->setObjectName(objectName);
        field->setAccessibleName(label);
        field->setCalendarPopup(true);
        field->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        auto* caption = new QLabel(label);
        FontPalette::apply(caption, FontPalette::label14(this));
        // Making the field the label's buddy ties the caption to it for keyboard focus.
        caption->setBuddy(field);
        layout->addWidget(caption);
        layout->addWidget(field, 1);
        return field;
    };
    // The range starts on the first of the current month and ends today; on the 17th, for example,
    // it covers days 1 to 17.
    _from = dateField(QStringLiteral("Sales from"), QStringLiteral("salesFromField"),
                      QDate(today.year(), today.month(), 1));
    _to = dateField(QStringLiteral("to"), QStringLiteral("salesToField"), today);
    return range;
}

void DataGroup::_render(const DataTransferState& state)
{
    for (QPushButton* action : std::as_const(_actions)) {
        action->setEnabled(!state.isRunning);
    }
    _progress->setVisible(state.isRunning);
    _cancel->setVisible(state.isRunning);
    _cancel->setEnabled(!state.isCancelling);
    // Until the work knows its size the bar just shows that it is busy.
    _progress->setRange(0, state.total > 0 ? 1000 : 0);
    // Per mille of the work: done 3 of a total of 7 gives 3000 / 7 = 428 of 1000.
    _progress->setValue(state.total > 0 ? static_cast<int>(state.done * 1000 / state.total) : 0);

    // An error takes precedence over a summary, and it also selects the error colour below.
    const std::optional<QString> message = state.errorMessage ? state.errorMessage : state.summary;
    _summary->setVisible(message.has_value());
    _summary->setText(message.value_or(QString()));
    _summary->setStyleSheet(QStringLiteral("color: %1;").arg(
        (state.errorMessage ? AppColors::error : AppColors::darkText).name()));
    _details->setVisible(!state.details.isEmpty());
    _details->setPlainText(state.details.join(QLatin1Char('\n')));
}

void DataGroup::_react(const DataTransferState& previous, const DataTransferState& current)
{
    // Only a new, different backup opens the dialog, so redrawing the same state does not ask
    // twice.
    if (current.restoreToConfirm && current.restoreToConfirm != previous.restoreToConfirm) {
        _askToRestore();
    }
    // Only the change of restartNeeded to true ends the program, so the call happens once even if
    // later states keep the flag.
    if (current.restartNeeded && !previous.restartNeeded) {
        _endProgram();
    }
}

void DataGroup::_askToRestore()
{
    auto* dialog = new ConfirmDialog(
        {QStringLiteral("Restore from backup?"),
         // Short enough for the dialog's three lines; the summary beneath names the file.
         QStringLiteral("The shop's data will be replaced by this backup and kept as a "
                        "before-restore copy. Tillora then closes: start it again to go on."),
         QStringLiteral("Cancel"), QStringLiteral("Restore and close")},
        Qt::PlainText, true, this);
    QCoro::connect(showAppDialog(dialog, false), this, [this](std::optional<int> answer) {
        // No answer at all leaves the optional empty, which is not Accepted, so closing the dialog
        // any other way declines.
        if (answer == QDialog::Accepted) {
            _bloc.add(DataTransferEvent::RestoreConfirmed{});
        } else {
            _bloc.add(DataTransferEvent::RestoreDeclined{});
        }
    });
}
