/*
 * Shows messages through one SnackbarView per host window, reached through a function-static
 * QPointer so the show functions need no widget. setHost replaces the view when the host changes.
 * present sizes, places, shows and raises the strip and restarts its hide timer, while the host's
 * resize events keep it at the bottom.
 */
#include "shared/ui/app_snackbar.h"

#include "shared/ui/app_colors.h"
#include "shared/ui/font_palette.h"
#include "shared/ui/ui_logging.h"

#include <QAccessible>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QTimer>

namespace {

QColor backgroundOf(SnackbarKind kind)
{
    switch (kind) {
    case SnackbarKind::success:
        return AppColors::success;
    case SnackbarKind::error:
        return AppColors::error;
    case SnackbarKind::info:
        return AppColors::primary;
    }
    Q_UNREACHABLE();
    return AppColors::primary;
}

// The message strip: a child of the host window, kept above the host's other children and
// placed at the bottom whenever the host is resized.
class SnackbarView final : public QLabel {
public:
    explicit SnackbarView(QWidget* host)
        : QLabel(host)
        , _message{QString(), SnackbarKind::info}
    {
        setObjectName(QStringLiteral("appSnackbar"));
        setTextFormat(Qt::PlainText);
        setWordWrap(true);
        setContentsMargins(16, 14, 16, 14);
        QPalette palette = this->palette();
        // White in every colour group: the window is inactive while a dialog is open above it.
        for (const QPalette::ColorGroup group :
             {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            palette.setColor(group, QPalette::WindowText, AppColors::surface);
        }
        setPalette(palette);
        _timer.setSingleShot(true);
        // Restarting this single-shot timer in present gives each new message the full
        // displayDuration before the strip hides.
        connect(&_timer, &QTimer::timeout, this, &QWidget::hide);
        host->installEventFilter(this);
        // Starts hidden, so current() reports nothing before the first message.
        hide();
    }

    void present(const SnackbarMessage& message)
    {
        _message = message;
        setFont(FontPalette::body14(parentWidget()).font);
        setText(message.text);
        // Placed before it is shown, so it appears at its final size; raise keeps it above any
        // children the host gained since.
        _place();
        show();
        raise();
        _timer.start(AppSnackbar::displayDuration);
        QAccessibleEvent announcement(this, QAccessible::Alert);
        QAccessible::updateAccessibility(&announcement);
    }

    std::optional<SnackbarMessage> shown() const
    {
        if (isHidden()) {
            return std::nullopt;
        }
        return _message;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only while visible; a hidden strip is placed again when it is next presented.
        if (watched == parentWidget() && event->type() == QEvent::Resize && !isHidden()) {
            _place();
        }
        return false;
    }

    void paintEvent(QPaintEvent* event) override
    {
        {
            QPainter painter(this);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(backgroundOf(_message.kind));
            painter.drawRoundedRect(QRectF(rect()), 4, 4);
        }
        QLabel::paintEvent(event);
    }

private:
    void _place()
    {
        const QWidget* host = parentWidget();
        // On a 1000 by 700 host the strip is 968 wide; if the wrapped text needs 48 pixels, it
        // sits at y = 700 - 80 - 48 = 572.
        const int width = std::max(0, host->width() - 2 * AppSnackbar::sideMargin);
        const int height = heightForWidth(width);
        setGeometry(AppSnackbar::sideMargin, host->height() - AppSnackbar::bottomOffset - height,
                    width, height);
    }

    SnackbarMessage _message;
    QTimer _timer;
};

QPointer<SnackbarView>& view()
{
    // The QPointer turns null when the host destroys the view along with itself, so later messages
    // are only logged.
    static QPointer<SnackbarView> instance;
    return instance;
}

void showMessage(const QString& text, SnackbarKind kind)
{
    SnackbarView* snackbar = view();
    if (snackbar == nullptr) {
        qCWarning(lcUi) << "no window to show the message" << text;
        return;
    }
    snackbar->present({text, kind});
}

} // namespace

namespace AppSnackbar {

void setHost(QWidget* window)
{
    // Same host: keep the view and the message on it.
    if (view() != nullptr && view()->parentWidget() == window) {
        return;
    }
    // Deleting a null pointer does nothing; the old view goes before one is made for the new host.
    delete view();
    view() = window != nullptr ? new SnackbarView(window) : nullptr;
}

void showSuccess(const QString& message) { showMessage(message, SnackbarKind::success); }

void showError(const QString& message) { showMessage(message, SnackbarKind::error); }

void showInfo(const QString& message) { showMessage(message, SnackbarKind::info); }

void show(const Notice& notice)
{
    showMessage(notice.text, notice.isError() ? SnackbarKind::error : SnackbarKind::success);
}

std::optional<SnackbarMessage> current()
{
    const SnackbarView* snackbar = view();
    return snackbar != nullptr ? snackbar->shown() : std::nullopt;
}

} // namespace AppSnackbar
