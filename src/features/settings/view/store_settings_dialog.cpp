/*
 * Builds the Store Settings dialog: a header with a close button, a scrolling column of fields
 * filled once from the SettingsBloc state, and a full-width save button. The constructor builds
 * the widgets, polishes them, then sizes the multi-line fields and the dialog height, and only
 * then subscribes to the bloc, because _render uses _taxSwitch, _taxSubtitle, _save and _spinner.
 * The tax switch sends TaxEnabledChanged as soon as it is flipped, while the text fields are read
 * only by _submit, which checks the percentage before sending SaveRequested. State changes go to
 * _render and effects go to _tell, which closes the dialog on any notice that is not an error.
 */
#include "features/settings/view/store_settings_dialog.h"

#include "features/data_transfer/view/data_group.h"
#include "features/settings/bloc/settings_bloc.h"
#include "features/settings/view/payment_settings_group.h"
#include "features/settings/view/toggle_switch.h"
#include "shared/format/number_text.h"
#include "shared/ui/app_colors.h"
#include "shared/ui/app_snackbar.h"
#include "shared/ui/busy_spinner.h"
#include "shared/ui/font_palette.h"
#include "shared/ui/material_glyph.h"
#include "shared/ui/responsive.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString saveCaption = QStringLiteral("Save");
constexpr char32_t closeGlyph = 0xE5CD;
// Preferred width; the constructor narrows it when the window is too small to keep windowMargin on
// both sides.
constexpr int dialogWidth = 520;
// Room kept between the dialog and the window's edges.
constexpr int windowMargin = 24;
// Inner space of an input above and below its text, with its outline (see the theme).
constexpr int inputVerticalChrome = 2 * 14 + 2;

// Keeps the field's accessible name equal to its label.
template <typename Field>
Field* labelled(Field* field, const QString& label, const QString& objectName)
{
    field->setObjectName(objectName);
    field->setAccessibleName(label);
    return field;
}

QPlainTextEdit* multiLineField(const QString& label, const QString& objectName, const QString& text,
                               int lines)
{
    auto* field = labelled(new QPlainTextEdit(text), label, objectName);
    // Tab moves focus instead of inserting a tab character, so keyboard users can leave the
    // multi-line fields.
    field->setTabChangesFocus(true);
    // The line count is kept on the widget so fitLines can size it later, once polishing has given
    // it the theme's font.
    field->setProperty("lines", lines);
    return field;
}

// Sizes a multi-line field for its number of lines, in the font the theme gave it.
void fitLines(QPlainTextEdit* field)
{
    // Example: a line spacing of 20 px, 3 lines and a document margin of 4 give 60 + 30 + 8 = 98
    // px.
    field->setFixedHeight(field->fontMetrics().lineSpacing() * field->property("lines").toInt() +
                          inputVerticalChrome +
                          2 * static_cast<int>(field->document()->documentMargin()));
}

} // namespace

StoreSettingsDialog::StoreSettingsDialog(SettingsBloc& bloc, DataTransferBloc& dataBloc,
                                         QWidget* parent)
    : QDialog(parent)
    , _bloc(bloc)
{
    const QString title = QStringLiteral("Store Settings");
    setObjectName(QStringLiteral("storeSettingsDialog"));
    setWindowTitle(title);
    setAttribute(Qt::WA_DeleteOnClose);
    const QSize window = Responsive::windowSize(parent);
    // Example: a 500 px wide window gives 500 − 48 = 452, so the dialog is narrower than 520.
    setFixedWidth(std::min(dialogWidth, window.width() - 2 * windowMargin));

    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("storeSettingsScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    // The fields widget follows the scroll area's width, and with the horizontal bar off, only
    // vertical scrolling remains.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // This must run before fitLines and _render, which use the member pointers it sets.
    QWidget* fields = _buildFields(_bloc.state(), dataBloc);
    scroll->setWidget(fields);
    // The fields widget is matched by the object name that _buildFields gives it, so both it and
    // the scroll area paint in the surface colour.
    scroll->setStyleSheet(
        QStringLiteral("QScrollArea, QWidget#storeSettingsFields { background: %1; }")
            .arg(AppColors::surface.name()));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 24);
    layout->setSpacing(16);
    QWidget* header = _buildHeader();
    layout->addWidget(header);
    // Stretch 1 gives all spare height to the scrolling fields, not to the header or the button.
    layout->addWidget(scroll, 1);
    layout->addWidget(_buildSaveButton());

    // Sizes come from the theme's fonts and spacing, which apply once the widgets are polished.
    ensurePolished();
    fitLines(_address);
    fitLines(_thankYou);
    // As tall as the fields need, but never taller than the window; the fields scroll.
    const QMargins margins = layout->contentsMargins();
    // Three widgets in the layout leave two gaps, hence twice the spacing. With margins of 20 and
    // 24 and a spacing of 16, this is 76 px plus the header and button heights.
    const int chrome = margins.top() + margins.bottom() + 2 * layout->spacing() +
                       header->sizeHint().height() + _save->sizeHint().height();
    // Example: in a 700 px tall window the cap is 652 px, and anything beyond that scrolls.
    setFixedHeight(
        std::min(chrome + fields->sizeHint().height(), window.height() - 2 * windowMargin));

    // Only the new state matters here. The earlier state is ignored because _render sets every
    // widget it touches from scratch.
    _bloc.listen(this,
                 [this](const SettingsState&, const SettingsState& current) { _render(current); });
    _bloc.listenEffects(this, [this](const Notice& notice) { _tell(notice); });
    // Renders the current state once, so the switch, subtitle and button match it before any
    // change arrives.
    _render(_bloc.state());
}

QWidget* StoreSettingsDialog::_buildHeader()
{
    // Reuses the window title, so the constructor must set it before calling _buildHeader.
    auto* title = new QLabel(windowTitle());
    title->setObjectName(QStringLiteral("dialogTitle"));
    FontPalette::apply(title, FontPalette::h20w700(this));

    const QString closeText = QStringLiteral("Close");
    auto* close = new QToolButton;
    close->setObjectName(QStringLiteral("closeSettingsButton"));
    close->setToolTip(closeText);
    close->setAccessibleName(closeText);
    close->setCursor(Qt::PointingHandCursor);
    close->setIcon(MaterialGlyph::icon(closeGlyph, AppColors::greyText, 22));
    close->setIconSize(QSize(22, 22));
    close->setStyleSheet(QStringLiteral("QToolButton { background: transparent; border: none;"
                                        " border-radius: 8px; padding: 4px; }"
                                        "QToolButton:hover { background: %1; }")
                             .arg(AppColors::divider.name()));
    // Closing discards the typed values. Nothing is sent to the bloc, and WA_DeleteOnClose deletes
    // the dialog.
    connect(close, &QToolButton::clicked, this, &QDialog::reject);

    auto* header = new QWidget;
    auto* layout = new QHBoxLayout(header);
    layout->setContentsMargins(0, 0, 0, 0);
    // Stretch 1 on the title pushes the close button to the right edge.
    layout->addWidget(title, 1);
    layout->addWidget(close);
    return header;
}

QWidget* StoreSettingsDialog::_buildFields(const SettingsState& state, DataTransferBloc& dataBloc)
{
    // The label given here becomes the accessible name, and addField shows that same text as the
    // visible label.
    _shopName = labelled(new QLineEdit(state.shopName), QStringLiteral("Shop Name"),
                         QStringLiteral("shopNameField"));
    _address = multiLineField(QStringLiteral("Shop Address"), QStringLiteral("shopAddressField"),
                              state.address, 3);
    _mobile = labelled(new QLineEdit(state.mobile), QStringLiteral("Shop Mobile"),
                       QStringLiteral("shopMobileField"));
    // Input method hints only guide on-screen keyboards. They do not restrict what can be typed.
    _mobile->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    _thankYou = multiLineField(QStringLiteral("Thank You Note"), QStringLiteral("thankYouField"),
                               state.thankYou, 4);
    _taxPercentage =
        labelled(new QLineEdit(numbertext::wholeOrShortest(state.taxPercentage)),
                 QStringLiteral("Tax Percentage (%)"), QStringLiteral("taxPercentageField"));
    // This is only a hint, so any text can still be entered; _submit is what checks the value.
    _taxPercentage->setInputMethodHints(Qt::ImhFormattedNumbersOnly);

    auto* fields = new QWidget;
    fields->setObjectName(QStringLiteral("storeSettingsFields"));
    auto* layout = new QVBoxLayout(fields);
    // Room on the right for the scroll bar, so it never lies on the fields.
    layout->setContentsMargins(0, 0, 12, 0);
    layout->setSpacing(6);
    // Each field gets a label taken from its accessible name, buddied to the field so the label
    // can pass it focus, followed by an 8 px gap.
    const auto addField = [this, layout](QWidget* field) {
        auto* label = new QLabel(field->accessibleName());
        FontPalette::apply(label, FontPalette::label14(this));
        label->setBuddy(field);
        layout->addWidget(label);
        layout->addWidget(field);
        layout->addSpacing(8);
    };
    addField(_shopName);
    addField(_address);
    addField(_mobile);
    addField(_thankYou);
    // The switch row is added directly rather than through addField, because it carries its own
    // title and subtitle.
    layout->addWidget(_buildTaxSwitch());
    layout->addSpacing(8);
    addField(_taxPercentage);
    auto* note = new QLabel(QStringLiteral("Tax is applied to the subtotal only when enabled."));
    note->setWordWrap(true);
    FontPalette::apply(note, FontPalette::body12(this));
    layout->addWidget(note);
    // The group takes the settings once here. The dialog reads its values only when saving.
    _payments = new PaymentSettingsGroup(state);
    layout->addWidget(_payments);
    // The data group works on its own bloc, separately from this dialog's save.
    layout->addWidget(new DataGroup(dataBloc));
    return fields;
}

QWidget* StoreSettingsDialog::_buildTaxSwitch()
{
    const QString title = QStringLiteral("Enable Tax");
    _taxSwitch = new ToggleSwitch;
    _taxSwitch->setObjectName(QStringLiteral("taxSwitch"));
    _taxSwitch->setAccessibleName(title);
    // Each flip is sent at once rather than on Save. _render blocks signals when it sets the
    // switch, so a state change does not send the event back.
    connect(_taxSwitch, &ToggleSwitch::toggled, this,
            [this](bool on) { _bloc.add(SettingsEvent::TaxEnabledChanged{on}); });

    auto* titleLabel = new QLabel(title);
    FontPalette::apply(titleLabel, FontPalette::h16w600(this));
    _taxSubtitle = new QLabel;
    _taxSubtitle->setObjectName(QStringLiteral("taxSubtitle"));
    FontPalette::apply(_taxSubtitle, FontPalette::body12(this));

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(titleLabel);
    texts->addWidget(_taxSubtitle);

    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 4, 0, 4);
    // Stretch 1 on the texts keeps the switch at the right edge.
    layout->addLayout(texts, 1);
    layout->addWidget(_taxSwitch);
    return row;
}

QPushButton* StoreSettingsDialog::_buildSaveButton()
{
    _save = new QPushButton(saveCaption);
    _save->setObjectName(QStringLiteral("saveSettingsButton"));
    _save->setAccessibleName(saveCaption);
    _save->setCursor(Qt::PointingHandCursor);
    // As the default button, it is pressed by Enter in a single-line field. In the multi-line
    // fields, Enter still types a new line.
    _save->setDefault(true);
    _save->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The spinner is a child of the button and is centred over it by spinnerLayout. While saving,
    // it replaces the caption.
    _spinner = new BusySpinner(Qt::white, 20, _save);
    _spinner->hide();
    auto* spinnerLayout = new QHBoxLayout(_save);
    spinnerLayout->setContentsMargins(0, 0, 0, 0);
    spinnerLayout->addWidget(_spinner, 0, Qt::AlignCenter);
    connect(_save, &QPushButton::clicked, this, &StoreSettingsDialog::_submit);
    return _save;
}

void StoreSettingsDialog::_submit()
{
    const std::optional<double> percentage =
        numbertext::parseFinite(_taxPercentage->text().trimmed());
    // An empty result or a value outside 0 to 100 shows taxRangeMessage and sends nothing; 0 and
    // 100 themselves pass. Example: "150" is refused, while " 12.5 " is trimmed and accepted.
    if (!percentage || *percentage < 0 || *percentage > 100) {
        AppSnackbar::showError(taxRangeMessage);
        return;
    }
    // The tax flag comes from the bloc state rather than the switch, because the switch's changes
    // have already been sent as events.
    _bloc.add(SettingsEvent::SaveRequested{_shopName->text(), _mobile->text(),
                                           _address->toPlainText(), _thankYou->toPlainText(),
                                           _bloc.state().taxEnabled, *percentage,
                                           _payments->askForPayment(), _payments->upiId(),
                                           _payments->printUpiQr()});
}

void StoreSettingsDialog::_render(const SettingsState& state)
{
    // The check plus the signal blocker keep toggled from firing, which would otherwise send a
    // redundant TaxEnabledChanged back to the bloc.
    if (_taxSwitch->isChecked() != state.taxEnabled) {
        const QSignalBlocker quiet(_taxSwitch);
        _taxSwitch->setChecked(state.taxEnabled);
    }
    _taxSubtitle->setText(state.taxEnabled ? QStringLiteral("Tax is enabled")
                                           : QStringLiteral("Tax is disabled"));
    _save->setEnabled(!state.isSaving);
    // The caption is emptied while saving so that only the spinner shows inside the button.
    _save->setText(state.isSaving ? QString() : saveCaption);
    _spinner->setVisible(state.isSaving);
}

void StoreSettingsDialog::_tell(const Notice& notice)
{
    AppSnackbar::show(notice);
    // Error notices keep the dialog open with what was typed. Any other notice accepts, which
    // closes and deletes the dialog.
    if (!notice.isError()) {
        accept();
    }
}
