/*
 * Builds the first-run page: a fixed-width card with two fields and a submit button, centred in a
 * scroll area. The button, or Enter in either field, sends SetupSubmitted to the bloc, and this is
 * ignored while a save runs. Each state change first updates the enabled states and spinner, then
 * _react compares the previous and current states to show a new error once and to move to /home on
 * the first success.
 */
#include "features/setup/view/setup_page.h"

#include "features/setup/bloc/setup_bloc.h"
#include "shared/navigation/app_navigator.h"
#include "shared/ui/app_colors.h"
#include "shared/ui/app_snackbar.h"
#include "shared/ui/busy_spinner.h"
#include "shared/ui/font_palette.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

const QString submitCaption = QStringLiteral("Save and Continue");

QLineEdit* makeField(const QString& label, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    // The label serves as placeholder and accessible name. The visible label above the field is
    // made separately by makeFieldLabel.
    field->setPlaceholderText(label);
    field->setAccessibleName(label);
    return field;
}

// The context widget supplies the font, while the parent owns the label. The page passes itself as
// context and the card as parent.
QLabel* makeFieldLabel(const QString& text, QWidget* context, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    FontPalette::apply(label, FontPalette::label14(context));
    return label;
}

} // namespace

SetupPage::SetupPage(SetupBloc& bloc, AppNavigator& navigator, QWidget* parent)
    : QWidget(parent)
    , _bloc(bloc)
    , _navigator(navigator)
{
    setObjectName(QStringLiteral("setupPage"));
    // Filling the background with the palette's window colour paints the page colour behind the
    // transparent scroll area.
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, AppColors::pageBackground);
    setPalette(background);

    auto* card = new QFrame;
    card->setObjectName(QStringLiteral("setupCard"));
    card->setProperty("card", true);
    // The card keeps its 500 px width, and the scroll area lets the page scroll in a smaller
    // window.
    card->setFixedWidth(500);

    auto* title = new QLabel(QStringLiteral("Shop Setup"), card);
    FontPalette::apply(title, FontPalette::h22w700(this));

    _shopName = makeField(QStringLiteral("Shop Name"), card);
    _shopName->setObjectName(QStringLiteral("shopNameField"));
    _mobile = makeField(QStringLiteral("Mobile Number"), card);
    _mobile->setObjectName(QStringLiteral("mobileField"));
    _mobile->setInputMethodHints(Qt::ImhDialableCharactersOnly);

    _submitButton = new QPushButton(submitCaption, card);
    _submitButton->setObjectName(QStringLiteral("setupSubmitButton"));
    _submitButton->setAccessibleName(submitCaption);
    _submitButton->setDefault(true);
    // The spinner is laid over the button and shown in place of the caption while loading.
    _spinner = new BusySpinner(Qt::white, 20, _submitButton);
    _spinner->hide();
    auto* spinnerLayout = new QHBoxLayout(_submitButton);
    spinnerLayout->setContentsMargins(0, 0, 0, 0);
    spinnerLayout->addWidget(_spinner, 0, Qt::AlignCenter);

    auto* cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(32, 32, 32, 32);
    cardLayout->setSpacing(8);
    cardLayout->addWidget(title);
    cardLayout->addSpacing(16);
    cardLayout->addWidget(makeFieldLabel(QStringLiteral("Shop Name"), this, card));
    cardLayout->addWidget(_shopName);
    cardLayout->addSpacing(8);
    cardLayout->addWidget(makeFieldLabel(QStringLiteral("Mobile Number"), this, card));
    cardLayout->addWidget(_mobile);
    cardLayout->addSpacing(24);
    cardLayout->addWidget(_submitButton);

    auto* centred = new QWidget;
    auto* centredLayout = new QVBoxLayout(centred);
    // The stretches above and below centre the card vertically when there is room.
    centredLayout->addStretch();
    centredLayout->addWidget(card, 0, Qt::AlignHCenter);
    centredLayout->addStretch();

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(centred);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);

    // Three routes lead to _submit, and its loading check stops a second submit while one is
    // saving.
    connect(_submitButton, &QPushButton::clicked, this, &SetupPage::_submit);
    connect(_shopName, &QLineEdit::returnPressed, this, &SetupPage::_submit);
    connect(_mobile, &QLineEdit::returnPressed, this, &SetupPage::_submit);
    // Rendering comes before reacting, so the fields are re-enabled before an error snackbar
    // appears or navigation happens.
    _bloc.listen(this, [this](const SetupState& previous, const SetupState& current) {
        _render(current);
        _react(previous, current);
    });
    _render(_bloc.state());
}

void SetupPage::_submit()
{
    // Example: pressing Enter again during a slow save sends nothing new.
    if (_bloc.state().isLoading) {
        return;
    }
    _bloc.add(SetupSubmitted{_shopName->text(), _mobile->text()});
}

void SetupPage::_render(const SetupState& state)
{
    _shopName->setEnabled(!state.isLoading);
    _mobile->setEnabled(!state.isLoading);
    _submitButton->setEnabled(!state.isLoading);
    _submitButton->setText(state.isLoading ? QString() : submitCaption);
    _spinner->setVisible(state.isLoading);
}

void SetupPage::_react(const SetupState& previous, const SetupState& current)
{
    // Only a changed, non-empty message is shown. Submitting twice with the name still blank
    // leaves the same text, so the second attempt shows no snackbar.
    if (current.errorMessage != previous.errorMessage && current.errorMessage &&
        !current.errorMessage->isEmpty()) {
        AppSnackbar::showError(*current.errorMessage);
    }
    // The page navigates only when success turns from false to true, not on later states that keep
    // it true.
    if (current.isSuccess && !previous.isSuccess) {
        _navigator.go(QStringLiteral("/home"));
    }
}
